/*
 * Implements multiplexers and demultiplexers of 2 to 16 channels, each class differing only in its
 * table row. Both kinds share the pin order "EN", then the select inputs, and the helpers that
 * decode and name them. A multiplexer recomputes its output pair in every pass, while a
 * demultiplexer remembers its last selection and writes only on a change.
 */
#include "Multiplexer.h"

#include "ClassRegistry.h"
#include "FestePins.h"

namespace {
// In each row the channel count is 2 to the power of the select bits, so every select code hits an
// existing channel. The components keep a reference to their row, which must therefore outlive
// them.
const TMuxTyp kMux2{"2MUX", 2, 1, "Mux (2)"};
const TMuxTyp kMux4{"4MUX", 4, 2, "Mux (4)"};
const TMuxTyp kMux8{"8MUX", 8, 3, "Mux (8)"};
const TMuxTyp kMux16{"16MUX", 16, 4, "Mux (16)"};
const TMuxTyp kDMux2{"2DMX", 2, 1, "DMux"};
const TMuxTyp kDMux4{"4DMX", 4, 2, "DMux (4)"};
const TMuxTyp kDMux8{"8DMX", 8, 3, "DMux (8)"};
const TMuxTyp kDMux16{"16DMX", 16, 4, "DMux (16)"};

// The binary number of the select inputs 1.. ("S0" is bit 0).
int Gewaehlt(const TIOBauteil& b, int bits) {
  // "S0" and "S2" high give 1 + 4 = 5.
  int k = 0;
  for (int i = 0; i < bits; ++i)
    if (b.GetEingangDigital(1 + i)) k |= 1 << i;
  return k;
}

// "EN", then "S0".., then the data inputs; by position, so any count is named.
QString EingangsName(int i, int bits) {
  if (i == 0) return QStringLiteral("EN");
  if (i <= bits) return QStringLiteral("S%1").arg(i - 1);
  // With two select bits, input 3 is the first data input: 3 - 1 - 2 = 0, "D0".
  return QStringLiteral("D%1").arg(i - 1 - bits);
}
}  // namespace

TBTMultiplexer::TBTMultiplexer(const TMuxTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  SetEingangsAnz(1 + typ.Bits + typ.Kanaele);
  SetAusgangsAnz(2);
}

TBTMUX2::TBTMUX2() : TBTMultiplexer(kMux2) {}
TBTMUX4::TBTMUX4() : TBTMultiplexer(kMux4) {}
TBTMUX8::TBTMUX8() : TBTMultiplexer(kMux8) {}
TBTMUX16::TBTMUX16() : TBTMultiplexer(kMux16) {}

void TBTMultiplexer::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, QString::fromLatin1(typ_.Text));
}

void TBTMultiplexer::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

void TBTMultiplexer::Berechne() {
  if (GetEingangDigital(0)) {
    // Data inputs follow "EN" and the select inputs: in a 4MUX with only "S1" high the selection
    // is 2, which reads input 1 + 2 + 2 = 5, "D2".
    const bool q = GetEingangDigital(1 + typ_.Bits + Gewaehlt(*this, typ_.Bits));
    SetAusgangDigital(0, !q);
    SetAusgangDigital(1, q);
  } else {
    // Disabled means "Q" low and "/Q" high, the same state as at the start of a run.
    SetAusgangDigital(0, true);
    SetAusgangDigital(1, false);
  }
}

void TBTMultiplexer::SimStart() {
  SetAusgangDigital(0, true);
  SetAusgangDigital(1, false);
}

void TBTMultiplexer::BenenneEingaenge() {
  for (size_t i = 0; i < Eingaenge.size(); ++i) SetPinName(*Eingaenge[i], EingangsName(int(i), typ_.Bits));
}

void TBTMultiplexer::BenenneAusgaenge() {
  static const char* const namen[] = {"/Q", "Q"};
  for (size_t i = 0; i < Ausgaenge.size() && i < 2; ++i) SetPinName(*Ausgaenge[i], QString::fromLatin1(namen[i]));
}

TBTDemultiplexer::TBTDemultiplexer(const TMuxTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  // There is no data input: "EN" itself is the signal that appears at the chosen output.
  SetEingangsAnz(1 + typ.Bits);
  SetAusgangsAnz(typ.Kanaele);
}

TBTDMUX2::TBTDMUX2() : TBTDemultiplexer(kDMux2) {}
TBTDMUX4::TBTDMUX4() : TBTDemultiplexer(kDMux4) {}
TBTDMUX8::TBTDMUX8() : TBTDemultiplexer(kDMux8) {}
TBTDMUX16::TBTDMUX16() : TBTDemultiplexer(kDMux16) {}

void TBTDemultiplexer::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, QString::fromLatin1(typ_.Text));
}

void TBTDemultiplexer::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

void TBTDemultiplexer::Berechne() {
  // -1 stands for "EN" low; it matches no channel, so the loop below then sets all outputs low.
  const int neu = GetEingangDigital(0) ? Gewaehlt(*this, typ_.Bits) : -1;
  if (neu == Auswahl) return;
  const int n = typ_.Kanaele;
  // Channels run against the output order: in a 4DMX, selection 1 raises output 4 - 1 - 1 = 2 and
  // lowers the others.
  for (int k = 0; k < n; ++k) SetAusgangDigital(n - 1 - k, k == neu);
  Auswahl = neu;
}

void TBTDemultiplexer::SimStart() {
  for (int i = 0; i < AusgangsAnz; ++i) SetAusgangDigital(i, false);
  // Must be reset along with the outputs; a selection left from the last run would make Berechne
  // return early and leave the chosen output low.
  Auswahl = -1;
}

void TBTDemultiplexer::BenenneEingaenge() {
  for (size_t i = 0; i < Eingaenge.size(); ++i) SetPinName(*Eingaenge[i], EingangsName(int(i), typ_.Bits));
}

void TBTDemultiplexer::BenenneAusgaenge() {
  const int n = int(Ausgaenge.size());
  // Mirrors the order used in Berechne: of four outputs, the first is "Q3" and the last "Q0".
  for (int i = 0; i < n; ++i) SetPinName(*Ausgaenge[size_t(i)], QStringLiteral("Q%1").arg(n - 1 - i));
}

void RegisterMultiplexer() {
  RegisterClass<TBTMUX2>();
  RegisterClass<TBTMUX4>();
  RegisterClass<TBTMUX8>();
  RegisterClass<TBTMUX16>();
  RegisterClass<TBTDMUX2>();
  RegisterClass<TBTDMUX4>();
  RegisterClass<TBTDMUX8>();
  RegisterClass<TBTDMUX16>();
}
