/*
 * Hands one logic level from the circuit to a lamp on the panel. SimStart darkens the lamp and
 * clears zustand_ together, because Berechne compares the input with zustand_ and never asks the
 * lamp.
 */
#include "BTLampe.h"

#include "BTSymbol.h"
#include "Lampe.h"

namespace {
using S = TSymbolTeil;
// The LED's symbol.
constexpr TSymbolTeil kSymbol[] = {
    {S::Ellipse, 3, false, false, -20, -32, 21, 9},
    {S::Linie, 3, false, false, -8, -20, 8, -4},
    {S::Linie, 3, false, false, -8, -4, 8, -20},
};
}  // namespace

TBTLampe::TBTLampe() {
  Bezeichner = QStringLiteral("LA");
  ElementKlasse = QStringLiteral("TPLampe");
  SetEingangsAnz(1);
}

void TBTLampe::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(1, 0);
}

void TBTLampe::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name.clear();
}

TPLampe* TBTLampe::Lampe() const { return dynamic_cast<TPLampe*>(Element); }

void TBTLampe::SimStart() {
  zustand_ = false;
  if (TPLampe* l = Lampe()) l->SetEingeschaltet(false);
}

void TBTLampe::Berechne() {
  bool an = GetEingangDigital(0);
  if (an == zustand_) return;
  // Recorded before the lookup and even without a lamp, so the dynamic_cast runs only in a pass
  // that sees a change.
  zustand_ = an;
  if (TPLampe* l = Lampe()) l->SetEingeschaltet(an);
}

void TBTLampe::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneSymbol(c, Koerper.Center(), Markiert ? clRed : Farbe, kSymbol);
}
