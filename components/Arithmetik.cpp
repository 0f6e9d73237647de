/*
 * Implements binary adders and magnitude comparators for several word widths. A type record
 * supplies width and texts, and the two base classes derive pin counts, names and calculation from
 * it, so the concrete classes consist of a constructor alone. Berechne reads both operands from
 * the inputs as integers, calculates, and writes the result bit by bit. Input and output positions
 * are fixed by convention, so calculation and naming must be changed together.
 */
#include "Arithmetik.h"

#include "ClassRegistry.h"
#include "FestePins.h"
#include "Sprache.h"

namespace {
// The width decides the pin counts: 2 bits give the adder 5 inputs and 3 outputs.
const TRechenTyp kAdd2{2, "2ADD", "2ADD", "Addierer (2)", "Full Adder"};
const TRechenTyp kAdd4{4, "4ADD", "4ADD", "Addierer (4)", "Full adder (4)"};
const TRechenTyp kAdd8{8, "8ADD", "8ADD", "Addierer (8)", "Full Adder (8)"};
const TRechenTyp kVgl4{4, "VGL", "CMP", "Vergleicher (4)", "Comparator (4)"};
const TRechenTyp kVgl8{8, "VGL", "CMP", "Vergleicher (8)", "Comparator (8)"};

// The binary number of `bits` inputs from `erster` on (bit 0 first).
int Zahl(const TIOBauteil& b, int erster, int bits) {
  // Inputs high, low, high from `erster` on give 1 + 4 = 5.
  int z = 0;
  for (int i = 0; i < bits; ++i)
    if (b.GetEingangDigital(erster + i)) z |= 1 << i;
  return z;
}

// "A0".., then "B0"..; by position, so any count is named.
QString OperandName(int i, int bits) {
  // With 4 bits, position 3 is "A3" and position 5 is "B1".
  return i < bits ? QStringLiteral("A%1").arg(i) : QStringLiteral("B%1").arg(i - bits);
}

QString Text(const TRechenTyp& t) { return Tr(QString::fromUtf8(t.TextDeutsch), QString::fromUtf8(t.TextEnglisch)); }

void AlleAus(TIOBauteil& b) {
  for (int i = 0; i < b.AusgangsAnz; ++i) b.SetAusgangDigital(i, false);
}
}  // namespace

TBTAddierer::TBTAddierer(const TRechenTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = Tr(QString::fromLatin1(typ.BezeichnerDeutsch), QString::fromLatin1(typ.BezeichnerEnglisch));
  SetEingangsAnz(2 * typ.Bits + 1);
  SetAusgangsAnz(typ.Bits + 1);
}

TBTADD2::TBTADD2() : TBTAddierer(kAdd2) {}
TBTADD4::TBTADD4() : TBTAddierer(kAdd4) {}
TBTADD8::TBTADD8() : TBTAddierer(kAdd8) {}

void TBTAddierer::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, Text(typ_));
}

void TBTAddierer::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

void TBTAddierer::Berechne() {
  const int n = typ_.Bits;
  // The inputs are A, then B, then the carry. With 4 bits, 9 + 8 + 1 = 18, binary 10010: the carry
  // output is high and the sum bits read 0010.
  const int summe = Zahl(*this, 0, n) + Zahl(*this, n, n) + (GetEingangDigital(2 * n) ? 1 : 0);
  SetAusgangDigital(0, (summe >> n) & 1);
  // Sum bits go out in reverse, the highest on output 1 and the lowest on output n;
  // BenenneAusgaenge names them in that order.
  for (int j = 0; j < n; ++j) SetAusgangDigital(n - j, (summe >> j) & 1);
}

void TBTAddierer::SimStart() { AlleAus(*this); }

void TBTAddierer::BenenneEingaenge() {
  const int n = typ_.Bits;
  for (size_t i = 0; i < Eingaenge.size(); ++i)
    SetPinName(*Eingaenge[i], int(i) < 2 * n ? OperandName(int(i), n) : QStringLiteral("C0"));
}

void TBTAddierer::BenenneAusgaenge() {
  const int n = typ_.Bits;
  for (size_t i = 0; i < Ausgaenge.size(); ++i)
    SetPinName(*Ausgaenge[i], i == 0 ? QStringLiteral("C%1").arg(n) : QStringLiteral("S%1").arg(n - int(i)));
}

TBTVergleicher::TBTVergleicher(const TRechenTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = Tr(QString::fromLatin1(typ.BezeichnerDeutsch), QString::fromLatin1(typ.BezeichnerEnglisch));
  // Two operands and three cascade inputs.
  SetEingangsAnz(2 * typ.Bits + 3);
  SetAusgangsAnz(3);
}

TBTVGL4::TBTVGL4() : TBTVergleicher(kVgl4) {}
TBTVGL8::TBTVGL8() : TBTVergleicher(kVgl8) {}

void TBTVergleicher::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, Text(typ_));
}

void TBTVergleicher::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

void TBTVergleicher::Berechne() {
  // The order must match the names in BenenneAusgaenge.
  enum { Gleich, Groesser, Kleiner };  // outputs
  const int n = typ_.Bits;
  // All outputs are cleared first, so the unequal cases need to set just one.
  AlleAus(*this);
  const int a = Zahl(*this, 0, n), b = Zahl(*this, n, n);
  if (a < b) {
    SetAusgangDigital(Kleiner, true);
  } else if (a > b) {
    SetAusgangDigital(Groesser, true);
  } else {
    // Equal numbers: the cascade inputs of the less significant stage decide.
    const bool iKleiner = GetEingangDigital(2 * n), iGroesser = GetEingangDigital(2 * n + 1),
               iGleich = GetEingangDigital(2 * n + 2);
    // Exactly one output ends up high. "A=B" takes precedence, then "A>B", then "A<B"; with no
    // cascade input high the result is equal, so a single stage works by itself.
    SetAusgangDigital(Gleich, iGleich || (!iGroesser && !iKleiner));
    SetAusgangDigital(Kleiner, iKleiner && !iGleich && !iGroesser);
    SetAusgangDigital(Groesser, iGroesser && !iGleich);
  }
}

void TBTVergleicher::SimStart() { AlleAus(*this); }

void TBTVergleicher::BenenneEingaenge() {
  // This order differs from that of the outputs, where "A=B" comes first.
  static const char* const kaskade[] = {"A<B", "A>B", "A=B"};
  const int n = typ_.Bits;
  for (size_t i = 0; i < Eingaenge.size(); ++i) {
    const int k = int(i) - 2 * n;
    // With 4 bits, input 8 gives k = 0 and the name "A<B"; inputs beyond the third cascade pin get
    // an empty name.
    SetPinName(*Eingaenge[i], k < 0 ? OperandName(int(i), n) : k < 3 ? QString::fromLatin1(kaskade[k]) : QString());
  }
}

void TBTVergleicher::BenenneAusgaenge() {
  static const char* const namen[] = {"A=B", "A>B", "A<B"};
  for (size_t i = 0; i < Ausgaenge.size() && i < 3; ++i) SetPinName(*Ausgaenge[i], QString::fromLatin1(namen[i]));
}

// Only the concrete widths are registered, since the base classes need a type record to be
// constructed.
void RegisterArithmetik() {
  RegisterClass<TBTADD2>();
  RegisterClass<TBTADD4>();
  RegisterClass<TBTADD8>();
  RegisterClass<TBTVGL4>();
  RegisterClass<TBTVGL8>();
}
