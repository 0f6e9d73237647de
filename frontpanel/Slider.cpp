/*
 * Shows a value as the position of a child knob on a track; no separate value is stored, Wert()
 * computes it from the knob's centre. A size change runs NeuAufteilen, which lays out the track,
 * derives the scale factors and puts the knob back to DefaultWert. Mouse events reach the knob
 * first, which passes them on in slider coordinates. Range setters rescale without moving the
 * knob, so callers finish with ResetState or NeuAufteilen.
 */
#include "Slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "ReglerBilder.h"
#include "RohFelder.h"
#include "SliderDlg.h"

using namespace rohfeld;

namespace {
// The scale factors are kept as 6-byte reals.
double AlsReal48(double v) { return DecodeReal48(EncodeReal48(v).data()); }

// Saturates instead of wrapping: 40000 becomes 32767.
int16_t Auf16Bit(int v) { return int16_t(std::clamp(v, -32768, 32767)); }

// A pixel offset from a value; far beyond any panel for values that would not fit.
int Pixel(double v) { return std::isnan(v) ? 0 : int(std::nearbyint(std::clamp(v, -1.0e6, 1.0e6))); }
}  // namespace

TSliderKnopf::TSliderKnopf(TSlider* slider) : QWidget(slider), slider_(slider) {
  // Qt then skips erasing the background; the image must cover the widget, which SetBild ensures
  // by resizing to it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSliderKnopf::SetBild(const QImage& bild) {
  bild_ = bild;
  resize(bild.size());
  update();
}

void TSliderKnopf::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, bild_);
}

void TSliderKnopf::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  slider_->KnopfGedrueckt();
  e->accept();
}

void TSliderKnopf::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  // The knob moves under the pointer, so its own coordinates would shift during the drag; the
  // parent's stay fixed.
  if (slider_->zieht_) slider_->KnopfGezogen(mapToParent(e->position().toPoint()));
}

void TSliderKnopf::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  slider_->KnopfGeloest();
  e->accept();
}

TSlider::TSlider(QWidget* parent) : TFP_Element(parent) {
  // The knob must exist before Groesse, whose layout ends by moving it.
  knopf_ = new TSliderKnopf(this);
  knopf_->setObjectName("Knopf");
  knopf_->SetBild(SliderKnopfBild(true));
  knopf_->move(5, 15);
  SetzeRechte();
  Groesse(knopf_->width() + 10, 15 * knopf_->height());
}

void TSlider::SetzeRechte() {
  // Just the length along the track may be changed by the user.
  BreiteVeraenderbar = !senkrecht_;
  HoeheVeraenderbar = senkrecht_;
}

void TSlider::Groesse(int w, int h) {
  resize(w, h);
  // Qt delays the resize event of a hidden widget, so the layout is done here at once. Because
  // aufgeteilt_ records the size, the later event does not lay out again and throw the knob back
  // to its default.
  if (size() != aufgeteilt_) NeuAufteilen();
}

void TSlider::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  if (e->size() != aufgeteilt_) NeuAufteilen();
}

// Upright with H = 200 the track runs from 3 to 196, maxEnde_ is 9 and minEnde_ 191, leaving 182
// pixels of travel. Lying, the maximum is at the right.
void TSlider::NeuAufteilen() {
  aufgeteilt_ = size();
  const int W = width(), H = height();
  if (senkrecht_) {
    bahn_ = TRect(W / 2 - 2, 3, W / 2 + 1, H - 4);
    maxEnde_ = bahn_.Top + 6;
    minEnde_ = bahn_.Bottom - 5;
  } else {
    bahn_ = TRect(3, H / 2 - 2, W - 4, H / 2 + 1);
    maxEnde_ = bahn_.Right - 5;
    minEnde_ = bahn_.Left + 6;
  }
  BerechneSkala();
  ResetState();
}

// The first matching threshold wins, so they must descend. Down to 0.02 pixels per unit the marks
// stay at least 4 pixels apart: 1.82 gives step 5, about 9 pixels.
int TSlider::MarkenschrittFuer(double u) {
  struct {
    double ab;
    int schritt;
  } const stufen[] = {{4, 1}, {2, 2}, {1, 5}, {0.4, 10}, {0.2, 20}, {0.1, 50}, {0.04, 100}, {0.02, 200}};
  for (auto& s : stufen)
    if (u >= s.ab) return s.schritt;
  return 500;
}

void TSlider::BerechneSkala() {
  // Counts both ends: -50 to 50 gives 101 values but 100 intervals, hence the anzahl_ - 1 below.
  anzahl_ = std::abs(min_ - max_) + 1;
  const int laenge = std::abs(minEnde_ - maxEnde_);
  // A slider of one value or a track of no length has no scale to divide.
  pixelProEinheit_ = anzahl_ > 1 ? AlsReal48(double(laenge) / (anzahl_ - 1)) : 0.0;
  einheitenProPixel_ = laenge > 0 ? AlsReal48(double(anzahl_ - 1) / laenge) : 0.0;
  markenschritt_ = MarkenschrittFuer(pixelProEinheit_);
}

int TSlider::KnopfMitte() const {
  return senkrecht_ ? knopf_->y() + knopf_->height() / 2 : knopf_->x() + knopf_->width() / 2;
}

// Halves the knob size with the same integer division as KnopfMitte, so a centre set here reads
// back exactly.
void TSlider::SetKnopfMitte(int m) {
  if (senkrecht_)
    knopf_->move(knopf_->x(), m - knopf_->height() / 2);
  else
    knopf_->move(m - knopf_->width() / 2, knopf_->y());
}

float TSlider::Wert() const {
  // Measured from the minimum's end; y grows downward, so the upright difference is reversed. With
  // 182 pixels for -50 to 50, centre 100 is 91 pixels from 191 and gives 0.
  double abstand = senkrecht_ ? minEnde_ - KnopfMitte() : KnopfMitte() - minEnde_;
  float w = float(min_ + einheitenProPixel_ * abstand);
  return GanzWert ? std::nearbyint(w) : w;
}

void TSlider::SetWert(double d) {
  int start = senkrecht_ ? maxEnde_ : minEnde_;
  // Without a scale the factor is 0; the knob then rests at the start and the division is avoided.
  SetKnopfMitte(einheitenProPixel_ > 0 ? start + Pixel(d / einheitenProPixel_) : start);
}

void TSlider::KnopfGezogen(QPoint q) {
  // The ends swap order with the orientation, and std::clamp needs the lower bound first.
  int p = std::clamp(senkrecht_ ? q.y() : q.x(), std::min(maxEnde_, minEnde_), std::max(maxEnde_, minEnde_));
  if (GanzWert)
    SetWert(std::nearbyint(einheitenProPixel_ * (p - (senkrecht_ ? maxEnde_ : minEnde_))));
  else
    SetKnopfMitte(p);
}

// Turns the value into a distance from the scale's start: default 0 in -50 to 50 is 50 units.
void TSlider::ResetState() { SetWert(senkrecht_ ? max_ - DefaultWert : DefaultWert - min_); }

void TSlider::SetMaxWert(int v) {
  max_ = Auf16Bit(v);
  BerechneSkala();
  update();
}

void TSlider::SetMinWert(int v) {
  min_ = Auf16Bit(v);
  BerechneSkala();
  update();
}

void TSlider::SetSkalenFarbe(TColor c) {
  skalenFarbe_ = c;
  update();
}

void TSlider::SetBKFarbe(TColor c) {
  bkFarbe_ = c;
  update();
}

void TSlider::SetSenkrecht(bool s) {
  if (s == senkrecht_) return;
  senkrecht_ = s;
  const int w = width(), h = height();
  // The new picture may change the knob's size; the moves below then fix its position across the
  // track, while the layout sets the one along it.
  knopf_->SetBild(SliderKnopfBild(s));
  if (s)
    knopf_->move(5, knopf_->y());
  else
    knopf_->move(knopf_->x(), 5);
  SetzeRechte();
  Groesse(h, w);
  update();
}

void TSlider::SetBisteDigital(bool d) {
  digital_ = d;
  // Switching digital off leaves range and GanzWert as they are.
  if (!d) return;
  SetMaxWert(255);
  SetMinWert(0);
  GanzWert = true;
}

void TSlider::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  if (!BisteTransparent) {
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = bkFarbe_;
    c.FillRect(TRect(0, 0, width(), height()));
  }
  c.Pen = TPenData{skalenFarbe_, 1, TPenStyle::Solid, TPenMode::Copy};
  const int start = senkrecht_ ? maxEnde_ : minEnde_;
  for (int i = 1; i <= anzahl_; ++i) {
    int wert = senkrecht_ ? max_ - (i - 1) : min_ + (i - 1);
    // Tests the value, not the index, so marks fall on multiples of the step and 0 is marked
    // whenever it is in range.
    if (wert % markenschritt_ != 0) continue;
    // Computed afresh from the index, so rounding errors do not add up along the scale.
    int pos = start + Pixel(pixelProEinheit_ * (i - 1));
    int d = wert == 0 ? 12 : 5;
    if (senkrecht_)
      c.Line(bahn_.Left - d, pos, bahn_.Right + 1 + d, pos);
    else
      c.Line(pos, bahn_.Top - d, pos, bahn_.Bottom + 1 + d);
  }
  const int l = bahn_.Left, t = bahn_.Top, r = bahn_.Right, b = bahn_.Bottom;
  c.Brush.Color = clGray;
  // bahn_ includes its last row and column, hence the + 1.
  c.FillRect(TRect(l, t, r + 1, b + 1));
  c.Pen.Color = clBlack;
  c.MoveTo(l, b);
  c.LineTo(l, t);
  c.LineTo(r + 1, t);
  c.Pen.Color = clWhite;
  c.MoveTo(r, t + 1);
  c.LineTo(r, b);
  c.LineTo(l, b);
}

void TSlider::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t r[RecordSize];
  PutInt32(r, skalenFarbe_);
  PutInt32(r + 4, bkFarbe_);
  r[8] = GanzWert ? 1 : 0;
  PutInt16(r + 9, int16_t(max_));
  PutInt16(r + 11, int16_t(min_));
  r[13] = senkrecht_ ? 1 : 0;
  PutInt16(r + 14, Auf16Bit(height()));
  PutInt16(r + 16, Auf16Bit(width()));
  W.Write(r, RecordSize);
  W.WriteInteger(DefaultWert);
}

void TSlider::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t r[RecordSize];
  R.Read(r, RecordSize);
  // Follows the raw record in the stream, so it is read before any setter runs.
  int standard = R.ReadInteger();
  SetSkalenFarbe(GetInt32(r));
  SetBKFarbe(GetInt32(r + 4));
  GanzWert = r[8] != 0;
  SetMaxWert(GetInt16(r + 9));
  SetMinWert(GetInt16(r + 11));
  // Must precede the stored size, because a change of orientation swaps width and height.
  SetSenkrecht(r[13] != 0);
  DefaultWert = Auf16Bit(standard);
  const int h = GetInt16(r + 14), w = GetInt16(r + 16);
  if (GroesseOk(w, h)) resize(w, h);
  // Called even if the size is unchanged, as range and default are new; the knob goes to the
  // default, its position not being stored.
  NeuAufteilen();
  update();
}

void TSlider::ShowProperties() {
  if (!userEdit) return;
  TSliderDlg dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*this);
}
