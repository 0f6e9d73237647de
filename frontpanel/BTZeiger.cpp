/*
 * Passes an analog input on to a pointer meter, but only when it differs from the last value
 * passed, which wert_ holds.
 */
#include "BTZeiger.h"

#include "BTSymbol.h"
#include "Meter.h"

namespace {
using S = TSymbolTeil;
// Drawn in this order: the filled box first, then the white arc and needle on top of it.
constexpr TSymbolTeil kSymbol[] = {
    {S::Rechteck, 2, false, true, -28, -28, 28, 6},
    {S::Bogen, 2, true, false, -22, -22, 22, 16, 22, -10, -22, -10},
    {S::Linie, 2, true, false, 0, 2, -18, -20},
};
// Far below any range: the needle goes to the left end.
constexpr TSignal kLinksAussen = -1.0E8L;
}  // namespace

TBTZeiger::TBTZeiger() {
  Bezeichner = QStringLiteral("M");
  ElementKlasse = QStringLiteral("TMeter");
  SetEingangsAnz(1);
}

void TBTZeiger::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(1, 0);
}

void TBTZeiger::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name.clear();
}

TMeter* TBTZeiger::Meter() const { return dynamic_cast<TMeter*>(Element); }

void TBTZeiger::SimStart() {
  // The remembered value and the meter are set together; otherwise the comparison in Berechne
  // could hold back a value that the meter does not show.
  wert_ = kLinksAussen;
  if (TMeter* m = Meter()) m->SetMWert(double(kLinksAussen));
}

void TBTZeiger::Berechne() {
  TSignal v = GetEingangAnalog(0);
  if (v == wert_) return;
  wert_ = v;
  if (TMeter* m = Meter()) m->SetMWert(double(v));
}

void TBTZeiger::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneSymbol(c, Koerper.Center(), Markiert ? clRed : Farbe, kSymbol);
}
