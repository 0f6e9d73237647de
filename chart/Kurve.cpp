#include "Kurve.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "Canvas.h"
#include "Linie.h"

TKurve::TKurve(QWidget* parent) : QWidget(parent) {
  // Mouse input goes to the plot area below.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TKurve::SetRange(double x0, double x1, double y0, double y1) {
  xmin = x0;
  xmax = x1;
  ymin = y0;
  ymax = y1;
}

TGrafAbbildung TKurve::Abbildung() const { return {xmin, xmax, ymin, ymax, width(), height()}; }

void TKurve::paintEvent(QPaintEvent*) {
  if (Punkte.size() < 2) return;
  QPainter p(this);
  TCanvas c(&p);
  c.Pen.Color = Farbe;
  c.Pen.Width = 1;
  const TGrafAbbildung a = Abbildung();
  // Far-away ends are cut before they reach the painter, so far out that the
  // visible part is drawn as without the cut.
  const QRectF grenze = QRectF(rect()).adjusted(-10000, -10000, 10000, 10000);
  double x0 = a.Spalte(Punkte[0]->x), y0 = a.Zeile(Punkte[0]->y);
  // A point that is no number leaves a gap; infinities lie far outside like other values.
  bool gueltig0 = !std::isnan(Punkte[0]->x) && !std::isnan(Punkte[0]->y);
  for (size_t i = 1; i < Punkte.size(); ++i) {
    const double x1 = a.Spalte(Punkte[i]->x), y1 = a.Zeile(Punkte[i]->y);
    const bool gueltig1 = !std::isnan(Punkte[i]->x) && !std::isnan(Punkte[i]->y);
    if (gueltig0 && gueltig1) ZeichneLinie(c, x0, y0, x1, y1, grenze);
    x0 = x1;
    y0 = y1;
    gueltig0 = gueltig1;
  }
}

void TKurve::DrawLastSegment() {
  if (Punkte.size() < 2) return;
  const TGrafAbbildung a = Abbildung();
  const TKurvenPunkt* p0 = Punkte[Punkte.size() - 2];
  const TKurvenPunkt* p1 = Punkte.back();
  double x0 = a.Spalte(p0->x), y0 = a.Zeile(p0->y), x1 = a.Spalte(p1->x), y1 = a.Zeile(p1->y);
  if (!SchneideLinie(x0, y0, x1, y1, QRectF(rect()).adjusted(-1, -1, 1, 1))) return;
  QRect r = QRect(QPoint(int(std::floor(std::min(x0, x1))), int(std::floor(std::min(y0, y1)))),
                  QPoint(int(std::ceil(std::max(x0, x1))), int(std::ceil(std::max(y0, y1)))));
  update(r.adjusted(-1, -1, 1, 1));
}

void TKurve::RenderTo(TCanvas& c, int left, int top, bool sw, double s) const {
  if (Punkte.size() < 2) return;
  constexpr double grenze = 2147483647.0;
  const int ox = int(std::nearbyint(s * left)), oy = int(std::nearbyint(s * top));
  // Device units: one logical unit is one device pixel.
  c.SetMapping(1, 1, QPoint(-ox, -oy));
  c.SetClipRect(TRect(int(std::trunc(s * left)), int(std::trunc(s * top)), int(std::trunc(s * (left + width()))),
                      int(std::trunc(s * (top + height())))).Offset(-ox, -oy));
  c.Pen.Color = sw ? clBlack : Farbe;
  c.Pen.Width = int(std::nearbyint(s));
  c.Pen.Style = TPenStyle::Solid;
  const double fx = width() * s / (xmax - xmin), fy = height() * s / (ymax - ymin);
  auto wert = [&](double v) {
    // Beyond the integer range (and NaN) becomes the one value that marks a skipped segment.
    if (!(v > -grenze && v < grenze)) return grenze;
    return std::trunc(v);
  };
  auto punkt = [&](const TKurvenPunkt* p) {
    return QPointF(wert((p->x - xmin) * fx), wert(height() * s - (p->y - ymin) * fy));
  };
  // The clip in logical units, with room so that cut ends never show.
  const QRectF schnitt(-s * 20 - 10000, -s * 20 - 10000, width() * s + 20000 + s * 40, height() * s + 20000 + s * 40);
  QPointF a = punkt(Punkte[0]);
  for (size_t i = 1; i < Punkte.size(); ++i) {
    const QPointF b = punkt(Punkte[i]);
    if (a.x() != grenze && a.y() != grenze && b.x() != grenze && b.y() != grenze)
      ZeichneLinie(c, a.x(), a.y(), b.x(), b.y(), schnitt);
    a = b;
  }
  c.Pen.Width = 1;
  if (c.Painter()) c.Painter()->setClipping(false);
}
