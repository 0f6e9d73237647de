/*
 * Paints a lamp of selectable shape inside a bevelled border. The setters store a value, limited
 * where needed, and request a repaint; all geometry is worked out afresh when painting. Innen
 * takes border and gap off the widget's area, Form fits the turned outline into that, and
 * paintEvent draws from the outside inwards.
 */
#include "AgaloLED.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

// Tells Qt not to clear the background, so paintEvent has to cover the whole widget itself.
TIAgaloLED::TIAgaloLED(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TIAgaloLED::SetLedOn(bool on) {
  on_ = on;
  update();
}

void TIAgaloLED::SetLedPlasticColor(TColor c) {
  farbe_ = c;
  update();
}

void TIAgaloLED::SetLedClass(TLedClass k) {
  // Values past the last shape become a rectangle, since the switch in Form has no default and
  // would leave the path empty.
  klasse_ = k <= ialcTrapezium ? k : ialcRect;
  update();
}

void TIAgaloLED::SetAngle(int a) {
  winkel_ = a;
  update();
}

void TIAgaloLED::SetOuterBorderDepth(int d) {
  // The depth is also the number of rings paintEvent draws, so the clamp bounds that loop.
  tiefe_ = std::clamp(d, 0, kMaxTiefe);
  update();
}

void TIAgaloLED::SetOuterBorderStyle(TBorderStyle s) {
  stil_ = s <= iablsNone ? s : iablsDown;
  update();
}

void TIAgaloLED::SetGap(int g) {
  gap_ = std::clamp(g, 0, 100);
  update();
}

void TIAgaloLED::SetGapColor(TColor c) {
  gapFarbe_ = c;
  update();
}

// Dark lamps keep two fifths of each channel: 255 becomes 102, and 128 becomes 51.
QColor TIAgaloLED::Leuchtfarbe(TColor plastik, bool an) {
  QColor c = ToQColor(plastik);
  if (an) return c;
  // Dark plastic still shows its colour.
  return QColor(c.red() * 2 / 5, c.green() * 2 / 5, c.blue() * 2 / 5);
}

// Without a border its depth does not count. A 40 by 40 widget with depth 2 and gap 3 leaves 30 by
// 30; a small widget may leave an empty rectangle.
QRect TIAgaloLED::Innen() const {
  int rand = (stil_ == iablsNone ? 0 : tiefe_) + gap_;
  return rect().adjusted(rand, rand, -rand, -rand);
}

// Builds the shape around the origin, then turns it and moves it to the middle of Innen. An Angle
// of 2700 is 270 degrees, leaving a rest of 90, so width and height are swapped and the turned
// shape fills the box again. Exactly 45 degrees does not swap.
QPainterPath TIAgaloLED::Form() const {
  const QRectF innen = Innen();
  // Turned by a quarter or three, the shape takes the box's other side as its width.
  double grad = winkel_ / 10.0;
  double rest = std::fmod(std::fabs(grad), 180.0);
  bool quer = rest > 45.0 && rest < 135.0;
  double w = quer ? innen.height() : innen.width(), h = quer ? innen.width() : innen.height();
  QRectF box(-w / 2, -h / 2, w, h);
  QPainterPath p;
  switch (klasse_) {
    case ialcRect: p.addRect(box); break;
    case ialcRound: p.addEllipse(box); break;
    case ialcRomb:
      p.moveTo(0, box.top());
      p.lineTo(box.right(), 0);
      p.lineTo(0, box.bottom());
      p.lineTo(box.left(), 0);
      p.closeSubpath();
      break;
    case ialcHalfCircle:
      p.moveTo(box.right(), box.bottom());
      // The ellipse is twice the box's height, so its upper half just fills the box. The arc
      // starts at the bottom right corner, and closing the path draws the flat base.
      p.arcTo(QRectF(box.left(), box.top(), w, 2 * h), 0, 180);
      p.closeSubpath();
      break;
    case ialcTriangle:
      p.moveTo(0, box.top());
      p.lineTo(box.right(), box.bottom());
      p.lineTo(box.left(), box.bottom());
      p.closeSubpath();
      break;
    case ialcTrapezium:
      p.moveTo(box.left() + w / 4, box.top());
      p.lineTo(box.right() - w / 4, box.top());
      p.lineTo(box.right(), box.bottom());
      p.lineTo(box.left(), box.bottom());
      p.closeSubpath();
      break;
  }
  // Qt applies the call made last first, so the shape turns about its own centre before it moves.
  // The minus sign is needed because positive angles turn clockwise on screen.
  QTransform t;
  t.translate(innen.center().x(), innen.center().y());
  t.rotate(-grad);
  return t.map(p);
}

void TIAgaloLED::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(clBtnFace));
  if (stil_ != iablsNone) {
    QColor hell = ToQColor(clBtnHighlight), dunkel = ToQColor(clBtnShadow);
    QColor oben = stil_ == iablsUp ? hell : dunkel, unten = stil_ == iablsUp ? dunkel : hell;
    // Each pass draws a ring one pixel further in; swapping the light and dark sides makes the
    // border look raised or sunken.
    for (int i = 0; i < tiefe_; ++i) {
      int r = width() - 1 - i, b = height() - 1 - i;
      p.setPen(oben);
      p.drawLine(i, i, r, i);
      p.drawLine(i, i, i, b);
      p.setPen(unten);
      p.drawLine(i, b, r, b);
      p.drawLine(r, i, r, b);
    }
  }
  const QRect innen = Innen();
  if (gap_ > 0) p.fillRect(innen.adjusted(-gap_, -gap_, gap_, gap_), ToQColor(gapFarbe_));
  // With no room for the lamp, background, border and gap are still painted.
  if (innen.isEmpty()) return;
  const QPainterPath form = Form();
  const QColor flaeche = Leuchtfarbe(farbe_, on_);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(flaeche.darker(160), 1));
  p.setBrush(flaeche);
  p.drawPath(form);
  // A glint on the plastic, stronger when lit, kept off the lamp's middle.
  p.setClipPath(form);
  QColor glanz = Qt::white;
  glanz.setAlpha(on_ ? 170 : 70);
  p.setPen(Qt::NoPen);
  p.setBrush(glanz);
  const QRectF b = form.boundingRect();
  // For a 100 by 100 outline the glint spans 15 to 40 across and 12 to 34 down.
  p.drawEllipse(QRectF(b.left() + b.width() * 0.15, b.top() + b.height() * 0.12, b.width() * 0.25, b.height() * 0.22));
}
