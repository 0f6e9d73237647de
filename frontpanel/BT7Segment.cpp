/*
 * Circuit component that shows seven digital inputs on a seven-segment display. Berechne packs the
 * inputs into a bit pattern and passes it to the linked front panel element only when it differs
 * from the last one. That works because SimStart clears the remembered pattern and the display
 * together.
 */
#include "BT7Segment.h"

#include "BTSymbol.h"
#include "LcdDisplay.h"
#include "Seg7.h"

namespace {
using S = TSymbolTeil;
// Each row pairs a segment's bar with its letter, a to g. Paint places them relative to the body's
// centre.
constexpr TSymbolTeil kSymbol[] = {
    {S::Linie, 6, false, false, -25, -78, 25, -78},  {S::Buchstabe, 6, false, false, -6, -110, 0, 0, 0, 0, 0, 0, "a"},
    {S::Linie, 6, false, false, 31, -72, 31, -12},   {S::Buchstabe, 6, false, false, 39, -48, 0, 0, 0, 0, 0, 0, "b"},
    {S::Linie, 6, false, false, 31, 0, 31, 60},      {S::Buchstabe, 6, false, false, 39, 12, 0, 0, 0, 0, 0, 0, "c"},
    {S::Linie, 6, false, false, -25, 66, 25, 66},    {S::Buchstabe, 6, false, false, -6, 68, 0, 0, 0, 0, 0, 0, "d"},
    {S::Linie, 6, false, false, -31, 0, -31, 60},    {S::Buchstabe, 6, false, false, -51, 12, 0, 0, 0, 0, 0, 0, "e"},
    {S::Linie, 6, false, false, -31, -72, -31, -12}, {S::Buchstabe, 6, false, false, -51, -48, 0, 0, 0, 0, 0, 0, "f"},
    {S::Linie, 6, false, false, -25, -6, 25, -6},    {S::Buchstabe, 6, false, false, -6, -44, 0, 0, 0, 0, 0, 0, "g"},
};
}  // namespace

TBT7Segment::TBT7Segment() {
  Bezeichner = QStringLiteral("7Seg");
  ElementKlasse = QStringLiteral("T7Segment");
  SetEingangsAnz(7);
}

void TBT7Segment::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  // Checked after the base class has loaded the pins, as Muster reads inputs 0 to 6 by number.
  PruefeAnschluesse(7, 0);
}

void TBT7Segment::BenenneEingaenge() {
  for (size_t i = 0; i < Eingaenge.size(); ++i) Eingaenge[i]->Name = QString(QChar('a' + int(i % 7)));
}

// Null when no element is linked or it is of another class; Zeige then does nothing.
T7Segment* TBT7Segment::Anzeige() const { return dynamic_cast<T7Segment*>(Element); }

uint8_t TBT7Segment::Muster() const {
  uint8_t m = 0;
  // Inputs a, b and c high give 0x07, which shows a 1 with its top bar, a 7.
  for (int k = 0; k < 7; ++k)
    if (GetEingangDigital(k)) m |= uint8_t(1 << k);
  return m;
}

void TBT7Segment::Zeige(uint8_t muster) {
  if (T7Segment* a = Anzeige()) {
    a->Anzeige()->SetSegmente(muster);
    a->Anzeige()->update();
  }
}

void TBT7Segment::SimStart() {
  // Cleared along with the display, so inputs that are already high at the start differ from 0 and
  // get drawn by the first Berechne.
  muster_ = 0;
  Zeige(0);
}

void TBT7Segment::Berechne() {
  uint8_t m = Muster();
  if (m == muster_) return;
  muster_ = m;
  Zeige(m);
}

void TBT7Segment::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneSymbol(c, Koerper.Center(), Markiert ? clRed : Farbe, kSymbol);
}
