/*
 * Implements six logic gates as one class driven by a constant table row, which holds the rule,
 * the negation, whether the input count can be chosen, and the symbol. Berechne counts the high
 * inputs, applies the rule and sets output 0. PassRegel hands out the same rule and negation as
 * data, so the two must stay in step. The subclasses only pick their row, and Paint draws from it
 * too.
 */
#include "Gatter.h"

#include "ClassRegistry.h"
#include "E_Anz_dlg.h"
#include "Quellen.h"

namespace {
// With a single input Oder passes the level through and the negation turns it over, so a high
// input gives low. Each gate keeps a reference to its row, not a copy, so the rows must outlive
// the gates.
const TGatterTyp kInverter{"INV", TGatterRegel::Oder, true, false, TGatterSymbol::Eins};
const TGatterTyp kAnd{"AND", TGatterRegel::Und, false, true, TGatterSymbol::Und};
const TGatterTyp kNand{"NAND", TGatterRegel::Und, true, true, TGatterSymbol::Und};
const TGatterTyp kOr{"OR", TGatterRegel::Oder, false, true, TGatterSymbol::Oder};
const TGatterTyp kNor{"NOR", TGatterRegel::Oder, true, true, TGatterSymbol::Oder};
const TGatterTyp kExor{"EXOR", TGatterRegel::Exor, false, true, TGatterSymbol::Exor};
}  // namespace

TBTGatter::TBTGatter(const TGatterTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  HatEigenschaften = typ.Variabel;
  SetEingangsAnz(typ.Variabel ? 2 : 1);
  SetAusgangsAnz(1);
}

void TBTGatter::LoadFromStream(TStream& stream, TReader& r, uint8_t version) {
  // The pin counts are checked once the base has loaded: 2 to 16 inputs for a variable gate,
  // exactly one otherwise, and one output in both cases.
  TGrundBT::LoadFromStream(stream, r, version);
  if (typ_.Variabel)
    PruefeAnschluesse(2, 16, 1, 1);
  else
    PruefeAnschluesse(1, 1);
}

TBTInverter::TBTInverter() : TBTGatter(kInverter) {}
TBTAnd::TBTAnd() : TBTGatter(kAnd) {}
TBTNand::TBTNand() : TBTGatter(kNand) {}
TBTOr::TBTOr() : TBTGatter(kOr) {}
TBTNor::TBTNor() : TBTGatter(kNor) {}
TBTExor::TBTExor() : TBTGatter(kExor) {}

void TBTGatter::Berechne() {
  const int n = EingangsAnz;
  int hoch = 0;
  for (int i = 0; i < n; ++i) hoch += GetEingangDigital(i) ? 1 : 0;
  bool aus = false;
  switch (typ_.Regel) {
    case TGatterRegel::Und: aus = hoch == n; break;
    case TGatterRegel::Oder: aus = hoch > 0; break;
    case TGatterRegel::Exor: aus = (hoch & 1) != 0; break;  // odd parity, for any n
  }
  // The comparison inverts only when Negiert is set: a NAND with 2 of 3 inputs high has aus false,
  // and false != true gives a high output.
  SetAusgangDigital(0, aus != typ_.Negiert);
}

TPassArt TBTGatter::PassRegel(bool& negiert) const {
  negiert = typ_.Negiert;
  switch (typ_.Regel) {
    case TGatterRegel::Und: return TPassArt::Und;
    case TGatterRegel::Oder: return TPassArt::Oder;
    case TGatterRegel::Exor: return TPassArt::Exor;
  }
  return TPassArt::Aufruf;
}

void TBTGatter::Eigenschaften() {
  if (typ_.Variabel) EingangsAnzahlWaehlen(*this);
}

void TBTGatter::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name.clear();
}

void TBTGatter::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name.clear();
}

void TBTGatter::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const TColor farbe = Markiert ? clRed : Farbe;
  const int cx = (Koerper.Left + Koerper.Right) / 2;
  const int my = (Koerper.Top + Koerper.Bottom) / 2;
  // The canvas flag is put back after the text is drawn; the font and pen settings stay as they
  // are left here.
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Color = farbe;
  auto text = [&c](int height, int x, int y, const QString& s) {
    c.Font.Height = height;
    c.TextOut(x, y, s);
  };
  switch (typ_.Symbol) {
    case TGatterSymbol::Eins:
      text(48, cx - 10, my - 34, QStringLiteral("1"));
      break;
    case TGatterSymbol::Und:
      text(60, cx - 20, my - 30, QStringLiteral("&"));
      break;
    case TGatterSymbol::Oder:
      // ">" over "=" reads as a greater-or-equal sign before the 1.
      text(60, cx - 5, my - 30, QStringLiteral("1"));
      text(40, cx - 28, my - 28, QStringLiteral(">"));
      text(40, cx - 28, my - 10, QStringLiteral("="));
      break;
    case TGatterSymbol::Exor:
      text(60, cx - 5, my - 30, QStringLiteral("1"));
      text(40, cx - 28, my - 20, QStringLiteral("="));
      break;
  }
  c.TransparentText = transparent;
  // The wedge belongs to the output side, which is the left edge when the gate is mirrored.
  if (typ_.Negiert) {
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Width = 5;
    c.Pen.Color = farbe;
    if (Gespiegelt)
      c.Line(Koerper.Left - 17, my, Koerper.Left, my - 16);
    else
      c.Line(Koerper.Right + 16, my, Koerper.Right, my - 16);
  }
}

void RegisterGatter() {
  RegisterClass<TBTInverter>();
  RegisterClass<TBTAnd>();
  RegisterClass<TBTNand>();
  RegisterClass<TBTOr>();
  RegisterClass<TBTNor>();
  RegisterClass<TBTExor>();
  RegisterClass<TBTMasse>();
  RegisterClass<TBTVcc>();
}
