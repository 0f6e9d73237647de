/*
 * Models a rotary knob whose real state is the step schritt_, from 0 to n_; the value and the
 * pointer's place are derived from it. Mouse moves, range, resolution and curve changes all end in
 * ZeigerNeu, which recomputes both, repaints and reports through OnChange. Setting a value works
 * backwards, by searching for the step that fits.
 */
#include "Poti.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "DialogHost.h"
#include "PotiDlg.h"
#include "ReglerBilder.h"
#include "RohFelder.h"

using namespace rohfeld;

TPoti::TPoti(QWidget* parent) : TFP_Element(parent), bild_(PotiBild()), maske_(PotiMaske()) {
  BreiteVeraenderbar = HoeheVeraenderbar = false;
  resize(Groesse, Groesse);
  ZeigerNeu();
}

// The logarithmic curves bend the step but keep both ends, since 10^0 - 1 is 0 and (10^1 - 1) / 9
// is 1. With 100 steps from 0 to 10, step 50 gives 5 on the linear curve, about 2.4 with
// psRechtsLog and about 7.6 with psLinksLog.
double TPoti::WertBeiSchritt(int s) const {
  const double N = n_, L = links_, R = rechts_;
  double k = s;
  switch (typ_) {
    case psLinear: break;
    case psRechtsLog: k = (std::pow(10.0, s / N) - 1) * N / 9; break;
    case psLinksLog: k = N - (std::pow(10.0, (N - s) / N) - 1) * N / 9; break;
  }
  return L + (R - L) / N * k;
}

// The angle runs from -4.0 to 0.8 radians around the centre (20, 20). As y grows downwards, step 0
// lies at the lower left (15, 26), the middle at the top (20, 12) and the last step at the lower
// right (26, 26).
QPoint TPoti::ZeigerPunkt(int s) const {
  const double halb = n_ / 2.0;
  double a = ((s - halb) / halb) * 2.4 - 1.6;
  return {20 + int(std::trunc(9 * std::cos(a))), 20 + int(std::trunc(9 * std::sin(a)))};
}

// wert_ is set before the early return, so it is current even when the pointer stays on its pixel
// and neither a repaint nor OnChange follows. gezeichnet_ lets the first call through.
void TPoti::ZeigerNeu() {
  wert_ = WertBeiSchritt(schritt_);
  QPoint p = ZeigerPunkt(schritt_);
  if (gezeichnet_ && p == zeiger_) return;
  zeiger_ = p;
  gezeichnet_ = true;
  update();
  if (OnChange) OnChange();
}

void TPoti::SetSchritt(int s) {
  schritt_ = std::clamp(s, 0, n_);
  ZeigerNeu();
}

void TPoti::SetPLinks(double v) { SetBereich(v, rechts_); }
void TPoti::SetPRechts(double v) { SetBereich(links_, v); }

bool TPoti::SetBereich(double links, double rechts) {
  // Refused ends leave the old range in force. A left end above the right one is allowed and makes
  // the value fall as the knob turns up.
  if (!std::isfinite(links) || !std::isfinite(rechts) || std::fabs(links - rechts) < 1e-16) return false;
  links_ = links;
  rechts_ = rechts;
  ZeigerNeu();
  update();
  return true;
}

void TPoti::SetPAufloesung(int n) {
  n_ = std::clamp(n, 10, 1000);
  // The step number is kept, not the value: step 500 of 1000 becomes 255 when the resolution drops
  // to 255.
  SetSchritt(schritt_);
}

void TPoti::SetPTyp(TPotiTyp t) {
  typ_ = t <= psLinksLog ? t : psLinear;
  ZeigerNeu();
}

void TPoti::SetPWert(double x) {
  const double L = links_, R = rechts_;
  if (std::fabs(L - R) < kMinSpanne || std::isnan(x)) return;
  x = std::clamp(x, std::min(L, R), std::max(L, R));
  // The direction in which the value grows, which is downwards in steps when the range is
  // reversed.
  const int aufwaerts = R > L ? 1 : -1;
  int s = schritt_;
  auto gueltig = [this](int k) { return k >= 0 && k <= n_; };
  // The first loop may go one step past x and the second then comes back, so the result is the
  // step whose value is nearest without exceeding x. From 0 to 10 in 10 linear steps, 3.4 climbs
  // to step 4 and returns to 3.
  if (x > WertBeiSchritt(s))
    while (WertBeiSchritt(s) < x && gueltig(s + aufwaerts)) s += aufwaerts;
  if (x < WertBeiSchritt(s))
    while (WertBeiSchritt(s) > x && gueltig(s - aufwaerts)) s -= aufwaerts;
  schritt_ = s;
  ZeigerNeu();
}

// 255 steps over 0 to 255 make each step worth exactly 1 on the linear curve. Switching off leaves
// range and resolution as they are.
void TPoti::SetBisteDigital(bool d) {
  digital_ = d;
  if (!d) return;
  SetBereich(0, 255);
  SetPAufloesung(255);
}

void TPoti::SetKnopfFarbe(TColor c) {
  knopfFarbe_ = c;
  update();
}

void TPoti::ResetState() { SetPWert(Startwert); }

void TPoti::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  if (QPainter* p = c.Painter()) {
    p->save();
    // The order matters: the AND clears the background where the mask is black, and the XOR then
    // puts the picture there. Where the mask is white and the picture black, the background shows
    // through.
    p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p->drawImage(0, 0, maske_);
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->drawImage(0, 0, bild_);
    p->restore();
  }
  const int x = zeiger_.x(), y = zeiger_.y();
  c.Pen = TPenData{knopfFarbe_, 1, TPenStyle::Solid, TPenMode::Copy};
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = knopfFarbe_;
  c.Ellipse(x - 2, y - 2, x + 2, y + 2);
  c.Pen.Color = clWhite;
  c.Line(x, y + 2, x + 2, y + 2);
}

void TPoti::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return TFP_Element::mousePressEvent(e);
  e->accept();
  if (ueberspringen_) {
    ueberspringen_ = false;
    return;
  }
  zieht_ = true;
  // Remembered so that the release can put the mouse pointer back where the drag began.
  druckGlobal_ = e->globalPosition().toPoint();
  unsetCursor();
  letzte_ = e->position().toPoint();
  if (e->modifiers() == Qt::NoModifier)
    SetSchritt(schritt_ + 1);
  else
    ZeigerNeu();
}

void TPoti::mouseMoveEvent(QMouseEvent* e) {
  TFP_Element::mouseMoveEvent(e);
  if (!zieht_) return;
  QPoint p = e->position().toPoint();
  // Right or up turns the knob up, one step per pixel.
  int s = schritt_ + (p.x() - letzte_.x()) + (letzte_.y() - p.y());
  // Movement counts from the last event, not from the press. Pulling beyond an end is therefore
  // not stored up, and turning back acts at once.
  letzte_ = p;
  SetSchritt(s);
}

void TPoti::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return TFP_Element::mouseReleaseEvent(e);
  e->accept();
  if (!zieht_) return;
  zieht_ = false;
  unsetCursor();
  QCursor::setPos(druckGlobal_);
}

void TPoti::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t r[RecordSize];
  PutInt32(r, knopfFarbe_);
  PutDouble(r + 4, links_);
  PutDouble(r + 12, rechts_);
  PutInt16(r + 20, int16_t(n_));
  r[22] = typ_;
  PutDouble(r + 23, Startwert);
  W.Write(r, RecordSize);
}

void TPoti::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t r[RecordSize];
  R.Read(r, RecordSize);
  knopfFarbe_ = GetInt32(r);
  SetBereich(GetDouble(r + 4), GetDouble(r + 12));
  SetPAufloesung(GetInt16(r + 20));
  SetPTyp(TPotiTyp(r[22]));
  double start = GetDouble(r + 23);
  if (std::isfinite(start)) Startwert = start;
  // Has to come after range, resolution and curve, because the search for the starting step uses
  // all three.
  ResetState();
  update();
}

void TPoti::ShowProperties() {
  if (!userEdit) return;
  TPotiDlg dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*this);
  // The press that follows the closing belongs to the dialog, not to the knob.
  zieht_ = false;
  ueberspringen_ = true;
  ZeigerNeu();
}
