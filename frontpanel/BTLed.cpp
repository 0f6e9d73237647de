/*
 * Drives a single LED from a logic input and an LED bar from an analog one. Each component keeps
 * the last value it passed on and compares the input with that, not with its element. SimStart
 * must therefore set the element and the stored value to the same dark state before the first
 * Berechne.
 */
#include "BTLed.h"

#include "LEDBar.h"
#include "PLED.h"

namespace {
constexpr TSignal kDunkel = -1.0E8L;  // far below any range: every LED dark

// The box reaches r1 to the upper left and r2 to the lower right: 12 and 13 make it 25 wide and
// high.
void Kreis(TCanvas& c, int x, int y, int r1, int r2) { c.Ellipse(x - r1, y - r1, x + r2, y + r2); }
}  // namespace

TBTLed::TBTLed() {
  Bezeichner = QStringLiteral("LED");
  ElementKlasse = QStringLiteral("TPLed");
  SetEingangsAnz(1);
}

// Both read their one input by number; a record with other pin counts is damage.
void TBTLed::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(1, 0);
}

void TBTLed::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name.clear();
}

TPLED* TBTLed::Led() const { return dynamic_cast<TPLED*>(Element); }

void TBTLed::SimStart() {
  zustand_ = false;
  if (TPLED* led = Led()) led->SetEingeschaltet(false);
}

void TBTLed::Berechne() {
  bool an = GetEingangDigital(0);
  if (an == zustand_) return;
  zustand_ = an;
  if (TPLED* led = Led()) led->SetEingeschaltet(an);
}

void TBTLed::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  QPoint m = Koerper.Center();
  int cx = m.x(), cy = m.y();
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Color = Markiert ? clRed : Farbe;
  c.Pen.Width = 3;
  // Without fill, so the body drawn by the base class stays visible inside the circle.
  c.Brush.Style = TBrushStyle::Clear;
  c.Ellipse(cx - 20, cy - 32, cx + 21, cy + 9);
  c.Line(cx - 8, cy - 20, cx + 8, cy - 4);
  c.Line(cx - 8, cy - 4, cx + 8, cy - 20);
  c.Brush.Style = TBrushStyle::Solid;
}

TBTLedBar::TBTLedBar() {
  Bezeichner = QStringLiteral("LB");
  ElementKlasse = QStringLiteral("TLEDBAR");
  SetEingangsAnz(1);
}

void TBTLedBar::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(1, 0);
}

void TBTLedBar::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name.clear();
}

TLEDBAR* TBTLedBar::Bar() const { return dynamic_cast<TLEDBAR*>(Element); }

void TBTLedBar::SimStart() {
  // The same value goes to the bar below; an input that differs from it, 0 included, is pushed in
  // the first pass.
  wert_ = kDunkel;
  TLEDBAR* bar = Bar();
  if (!bar) return;
  // Without inertia and peak, so that the bar is dark at once.
  int attack = bar->LEDAttack(), decay = bar->LEDDecay();
  bool peak = bar->LEDPeakHold();
  bar->SetLEDAttack(0);
  bar->SetLEDDecay(0);
  bar->SetLEDPeakHold(false);
  // Set while attack, decay and peak hold are off. The saved settings return only afterwards, or
  // they would already act on this jump to dark.
  bar->SetWert(kDunkel);
  bar->SetLEDAttack(attack);
  bar->SetLEDDecay(decay);
  bar->SetLEDPeakHold(peak);
}

void TBTLedBar::Berechne() {
  TSignal v = GetEingangAnalog(0);
  if (v == wert_) return;
  wert_ = v;
  if (TLEDBAR* bar = Bar()) bar->SetWert(v);
}

void TBTLedBar::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  QPoint m = Koerper.Center();
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Color = Markiert ? clRed : Farbe;
  c.Brush.Style = TBrushStyle::Clear;
  for (int dx : {-26, 0, 26}) {
    // Three crossed circles, 26 apart: their boxes span -38 to -13, -12 to 13 and 14 to 39 around
    // the centre, which leaves a gap of 1 before the pen width counts.
    int x = m.x() + dx, y = m.y() - 14;
    c.Pen.Width = 3;
    Kreis(c, x, y, 12, 13);
    c.Pen.Width = 2;
    c.Line(x - 5, y - 5, x + 5, y + 5);
    c.Line(x - 5, y + 5, x + 5, y - 5);
  }
  c.Brush.Style = TBrushStyle::Solid;
}
