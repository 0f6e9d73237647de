/*
 * Turns a value into a row of lit LEDs that can lag behind it. SetWert scales the value to a
 * percentage, SetLEDProzent turns that into a target LED, and the two timers move the shown
 * position towards the target, with Zeige switching the LEDs after each step. Positions are LED
 * numbers counted from the full end, so a smaller number means a higher value. Changes to count,
 * form, size or zone colours reach the LEDs when they are rebuilt.
 */
#include "LEDBar.h"

#include <QTimer>
#include <algorithm>
#include <bit>
#include <cmath>

#include "Codecs.h"
#include "DialogHost.h"
#include "LedbarDialog.h"

namespace {
void PutDouble(uint8_t* p, double v) {
  uint64_t bits = std::bit_cast<uint64_t>(v);
  // The low half of the bit pattern goes first; GetDouble joins the halves in the same order.
  PutInt32(p, int32_t(uint32_t(bits)));
  PutInt32(p + 4, int32_t(uint32_t(bits >> 32)));
}

double GetDouble(const uint8_t* p) {
  // Each half becomes unsigned before it is widened, otherwise a low half with its top bit set
  // would spread its sign over the high half.
  uint64_t bits = uint64_t(uint32_t(GetInt32(p))) | (uint64_t(uint32_t(GetInt32(p + 4))) << 32);
  return std::bit_cast<double>(bits);
}
}  // namespace

TLEDBAR::TLEDBAR(QWidget* parent) : TFP_Element(parent) {
  BreiteVeraenderbar = HoeheVeraenderbar = false;
  // The timers must exist before SetLEDAttack and SetLEDDecay, which start or stop them.
  attackTimer_ = new QTimer(this);
  decayTimer_ = new QTimer(this);
  connect(attackTimer_, &QTimer::timeout, this, [this] { AttackTimerTimer(); });
  connect(decayTimer_, &QTimer::timeout, this, [this] { DecayTimerTimer(); });
  SetLEDAttack(attack_);
  SetLEDDecay(decay_);
  // A new bar keeps the single LED's colour until it is rebuilt.
  Erzeuge(10, false);
}

TLEDBAR::~TLEDBAR() = default;

void TLEDBAR::SetLEDAnzahl(int n) { BaueLEDs(n); }

void TLEDBAR::BaueLEDs(int n) { Erzeuge(n, true); }

// The last threshold reached wins, so T1 to T3 are expected to rise. With ten LEDs and 40, 60, 80,
// LEDs 1 and 2 get Farbe3, 3 and 4 Farbe2, 5 and 6 Farbe1, and the rest Grundfarbe.
TColor TLEDBAR::ZonenFarbe(int i, int n) const {
  // p = (n - i) x 100 / n compared with the thresholds without rounding.
  int p100 = (n - i) * 100;
  TColor c = Grundfarbe;
  if (p100 >= T1 * n) c = Farbe1;
  if (p100 >= T2 * n) c = Farbe2;
  if (p100 >= T3 * n) c = Farbe3;
  return c;
}

void TLEDBAR::Erzeuge(int n, bool zonenFarben) {
  for (TPLED* led : leds_) delete led;
  leds_.clear();
  n = std::clamp(n, kMinAnzahl, kMaxAnzahl);
  for (int i = 1; i <= n; ++i) {
    auto* led = new TPLED(this);
    led->SetForm(LEDForm);
    if (zonenFarben) led->SetLEDFarbe(ZonenFarbe(i, n));
    led->SetGroesse(LEDGroesse);
    led->SetBisteTransparent(BisteTransparent);
    led->show();
    leds_.push_back(led);
  }
  Platziere();
  // The target is an LED number and depends on the count, so the unchanged percentage is worked
  // out again for the new row.
  SetLEDProzent(prozent_);
}

void TLEDBAR::Platziere() {
  const int G = LEDGroesse, n = LEDAnzahl();
  const bool senkrecht = orientation_ == LBoben || orientation_ == LBunten;
  // Along the bar each LED takes its length; across it the bar is one LED wide.
  int laenge = LEDForm == (senkrecht ? TPLED::Quer : TPLED::Hoch) ? G / 2 : G;
  int quer = LEDForm == (senkrecht ? TPLED::Hoch : TPLED::Quer) ? G / 2 : G;
  // The extra 2 pixels are a margin of one on each side. Ten round LEDs of size 15 in an upright
  // bar give 17 x 152; in form Quer each is 7 long, which gives 17 x 72.
  int W = senkrecht ? quer + 2 : n * laenge + 2;
  int H = senkrecht ? n * laenge + 2 : quer + 2;
  resize(W, H);
  double s = double(senkrecht ? H - 2 : W - 2) / n;
  for (int i = 1; i <= n; ++i) {
    // Two mirrored offsets: with ten LEDs of length 15, LED 1 has vorne = 1 and hinten = 136, so
    // the orientation decides which end shows 100 %.
    int vorne = int(std::nearbyint((i - 1) * s)) + 1, hinten = int(std::nearbyint(s * (n - i))) + 1;
    switch (orientation_) {
      case LBoben: LED(i)->move(1, vorne); break;
      case LBunten: LED(i)->move(1, hinten); break;
      case LBrechts: LED(i)->move(hinten, 1); break;
      case LBlinks: LED(i)->move(vorne, 1); break;
    }
  }
}

// With ten LEDs, 100 % gives t = 1 and lights all, 75 % gives 3 and lights LEDs 3 to 10, and 0 %
// gives 11, past the last LED, so none is lit.
void TLEDBAR::SetLEDProzent(int p) {
  prozent_ = std::clamp(p, 0, 100);
  const int n = LEDAnzahl();
  // trunc((100 - p) / 100 x n) + 1, in whole numbers so that no rounding moves a boundary.
  int t = (100 - prozent_) * n / 100 + 1;
  // This compares with the previous target and so must come before ziel_ is overwritten. The peak
  // follows a rise and stays put on a fall: 80, 20, 50 % on ten LEDs puts it at 3, 3, then 6.
  if (ziel_ >= t) peak_ = t;
  ziel_ = t;
  // An inertia of 0 has no running timer, so the position has to jump here; otherwise the timer
  // steps do the moving.
  if (attack_ == 0 && t < aktuell_) aktuell_ = t;
  if (decay_ == 0 && t > aktuell_) aktuell_ = t;
  Zeige(aktuell_);
}

void TLEDBAR::Zeige(int a) {
  const int n = LEDAnzahl();
  for (int i = 1; i <= n; ++i) {
    bool an = modus_ == Balken ? (i >= a || (i == peak_ && peakHold_)) : i == a;
    LED(i)->SetEingeschaltet(an);
  }
}

void TLEDBAR::AttackTimerTimer() {
  // A distance of 45 moves 4 LEDs; below 10 the division gives 0, and the minimum of 1 lets the
  // position still arrive without passing the target.
  if (ziel_ < aktuell_) aktuell_ -= std::max((aktuell_ - ziel_) / 10, 1);
  Zeige(aktuell_);
}

void TLEDBAR::DecayTimerTimer() {
  if (ziel_ > aktuell_) aktuell_ += std::max((ziel_ - aktuell_) / 10, 1);
  Zeige(aktuell_);
}

void TLEDBAR::SetLEDModus(TModus m) {
  modus_ = m <= Punkt ? m : Balken;
  SetLEDProzent(prozent_);
}

void TLEDBAR::SetLEDPeakHold(bool b) {
  peakHold_ = b;
  SetLEDProzent(prozent_);
}

namespace {
void Stelle(QTimer* t, int ms) {
  // A timer with interval 0 does not run.
  if (ms > 0)
    t->start(ms);
  else
    t->stop();
}
}  // namespace

void TLEDBAR::SetLEDAttack(int ms) {
  attack_ = std::max(ms, 0);
  Stelle(attackTimer_, attack_);
}

void TLEDBAR::SetLEDDecay(int ms) {
  decay_ = std::max(ms, 0);
  Stelle(decayTimer_, decay_);
}

void TLEDBAR::SetWert(long double v) {
  long double bereich = std::fabs((long double)Bis - (long double)Von);
  long double x = (v - (long double)Von) / bereich * 100.0L;
  // No range, or a value that is no number, shows an empty bar; the clamp comes before the rounding.
  if (!(bereich > 0) || std::isnan(x)) x = 0;
  // Converting a long double outside the int range is undefined, so the limit has to apply before
  // the cast.
  x = std::clamp(x, 0.0L, 100.0L);
  SetLEDProzent(int(std::nearbyint(x)));
}

void TLEDBAR::SetBisteTransparent(bool value) {
  TFP_Element::SetBisteTransparent(value);
  for (TPLED* led : leds_) led->SetBisteTransparent(value);
}

void TLEDBAR::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  // Packed by hand without padding: the last double starts at 42 and ends the record at 50 bytes.
  // ReadData uses the same offsets, so a moved field must move in both.
  uint8_t r[RecordSize] = {};
  PutInt32(r + 0, Farbe1);
  PutInt32(r + 4, Farbe2);
  PutInt32(r + 8, Farbe3);
  PutInt32(r + 12, Grundfarbe);
  PutInt16(r + 16, int16_t(T1));
  PutInt16(r + 18, int16_t(T2));
  PutInt16(r + 20, int16_t(T3));
  r[22] = LEDForm;
  PutInt16(r + 23, int16_t(LEDAnzahl()));
  r[25] = modus_;
  r[26] = peakHold_ ? 1 : 0;
  PutInt16(r + 27, int16_t(attack_));
  PutInt16(r + 29, int16_t(decay_));
  r[31] = orientation_;
  PutInt16(r + 32, int16_t(LEDGroesse));
  PutDouble(r + 34, Von);
  PutDouble(r + 42, Bis);
  W.Write(r, RecordSize);
}

void TLEDBAR::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t r[RecordSize];
  R.Read(r, RecordSize);
  Farbe1 = GetInt32(r + 0);
  Farbe2 = GetInt32(r + 4);
  Farbe3 = GetInt32(r + 8);
  Grundfarbe = GetInt32(r + 12);
  T1 = GetInt16(r + 16);
  T2 = GetInt16(r + 18);
  T3 = GetInt16(r + 20);
  LEDForm = r[22] <= TPLED::Hoch ? TPLED::TForm(r[22]) : TPLED::Rund;
  int anzahl = GetInt16(r + 23);
  modus_ = r[25] <= Punkt ? TModus(r[25]) : Balken;
  SetLEDOrientation(TOrientation(r[31]));
  // An LED size the LEDs would refuse keeps the bar's, so bar and LEDs agree.
  int groesse = GetInt16(r + 32);
  if (groesse >= TPLED::kMinGroesse && groesse <= TPLED::kMaxGroesse) LEDGroesse = groesse;
  Von = GetDouble(r + 34);
  Bis = GetDouble(r + 42);
  // Set directly, since the setter would refresh the old LEDs halfway through loading.
  peakHold_ = r[26] != 0;
  SetLEDAttack(GetInt16(r + 27));
  SetLEDDecay(GetInt16(r + 29));
  // Comes last because the rebuild uses the colours, thresholds, form, size and orientation read
  // above, then shows the present percentage again.
  BaueLEDs(anzahl);
}

void TLEDBAR::ShowProperties() {
  if (!userEdit) return;
  TLedbarDialog dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*this);
}
