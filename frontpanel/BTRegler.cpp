/*
 * Reads a knob or slider and puts its position out, as one analog signal or as eight bits. A
 * single class does the work for the four kinds; a constant TReglerArt supplies what differs,
 * including the function that reads the element. Berechne pushes only changes, and SimStart can
 * spoil the remembered value to force a push.
 */
#include "BTRegler.h"

#include <algorithm>
#include <cmath>

#include "Poti.h"
#include "Slider.h"

namespace {
using S = TSymbolTeil;

constexpr TSymbolTeil kPoti[] = {
    {S::Ellipse, 1, false, true, -20, -32, 21, 9},
    {S::Linie, 3, true, false, 10, -22, -10, -2},
    {S::Linie, 3, true, false, 0, -22, 10, -22},
    {S::Linie, 3, true, false, 10, -12, 10, -22},
};
// The knob's dial and pointer again at twice the size, for the kind with eight outputs.
constexpr TSymbolTeil kDPoti[] = {
    {S::Ellipse, 2, false, true, -40, -50, 41, 31},
    {S::Linie, 4, true, false, 20, -30, -20, 10},
    {S::Linie, 4, true, false, 4, -30, 20, -30},
    {S::Linie, 4, true, false, 20, -14, 20, -30},
};
constexpr TSymbolTeil kSlider[] = {
    {S::Rechteck, 1, false, true, -28, -16, 28, -12},
    {S::Rechteck, 1, true, true, -14, -22, -4, -6},
};
// The track runs upright here, from 96 above the centre to 68 below it.
constexpr TSymbolTeil kDSlider[] = {
    {S::Rechteck, 1, false, true, -4, -96, 4, 68},
    {S::Rechteck, 1, true, true, -14, -22, 14, -6},
};

// Leaves v untouched when it returns false, so a caller may use v only after true.
bool PotiWert(const TFP_Element* e, double& v) {
  auto* p = dynamic_cast<const TPoti*>(e);
  if (p) v = p->PWert();
  return p;
}

bool SliderWert(const TFP_Element* e, double& v) {
  auto* s = dynamic_cast<const TSlider*>(e);
  if (s) v = s->Wert();
  return s;
}

// The two flags are digital and startVergisst, in that order. The components hold a reference to
// these constants, which must therefore outlive them.
const TReglerArt kPotiArt{"PT", "TPoti", false, true, kPoti, PotiWert};
// The digital knob forgets its value only when it is made, not at each start.
const TReglerArt kDPotiArt{"DPT", "TPoti", true, false, kDPoti, PotiWert};
const TReglerArt kSliderArt{"SR", "TSlider", false, true, kSlider, SliderWert};
const TReglerArt kDSliderArt{"DSR", "TSlider", true, true, kDSlider, SliderWert};
}  // namespace

TBTRegler::TBTRegler(const TReglerArt& art) : art_(art) {
  Bezeichner = QString::fromLatin1(art.bezeichner);
  ElementKlasse = QString::fromLatin1(art.elementKlasse);
  SetAusgangsAnz(art.digital ? 8 : 1);
}

TBTPoti::TBTPoti() : TBTRegler(kPotiArt) {}
TBTDPoti::TBTDPoti() : TBTRegler(kDPotiArt) {}
TBTSlider::TBTSlider() : TBTRegler(kSliderArt) {}
TBTDSlider::TBTDSlider() : TBTRegler(kDSliderArt) {}

void TBTRegler::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(0, art_.digital ? 8 : 1);
}

void TBTRegler::BenenneAusgaenge() {
  // The digital kinds show the high bit first.
  for (size_t i = 0; i < Ausgaenge.size(); ++i)
    Ausgaenge[i]->Name = art_.digital ? QStringLiteral("A%1").arg(int(Ausgaenge.size() - 1 - i)) : QString();
}

void TBTRegler::SimStart() {
  if (!art_.startVergisst) return;
  // An element resting at 0 differs from both 1.0E-8 and -1, so the next Berechne pushes it
  // although nobody moved it.
  wert_ = 1.0E-8L;
  zahl_ = -1;
}

void TBTRegler::Berechne() {
  double v;
  if (!art_.wert(Element, v)) return;
  if (!art_.digital) {
    if (TSignal(v) == wert_) return;
    wert_ = v;
    SetAusgangAnalog(0, v);
    return;
  }
  // Only the low 8 bits are shown; a value beyond an int must not overflow the conversion.
  int n = int(std::nearbyint(std::clamp(std::isnan(v) ? 0.0 : v, -2147483648.0, 2147483647.0)));
  if (n == zahl_) return;
  // The whole rounded number is kept, not just its low byte: a step from 0 to 256 writes the
  // outputs again with the same levels.
  zahl_ = n;
  const int letzte = int(Ausgaenge.size()) - 1;
  // Bit 0 goes to the last output: 5, binary 101, raises outputs 7 and 5 of the eight.
  for (int k = 0; k <= letzte; ++k) SetAusgangDigital(letzte - k, (n >> k) & 1);
}

void TBTRegler::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneSymbol(c, Koerper.Center(), Markiert ? clRed : Farbe, art_.symbol);
}
