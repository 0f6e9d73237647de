/*
 * Paints the plot area and turns mouse input into zooms and annotations. Every conversion between
 * values and pixels goes through Abbildung(), built anew from the current range and widget size,
 * so nothing pixel-based has to be kept in step with a zoom. SetRange is the way in for a new
 * range: it stores the range, then derives the grid steps and label positions from it, but
 * requests no repaint itself. The rubber band lives in a sibling widget that reads Selector, which
 * exists from press to release. Annotations are deleted by a timer tick, outside their own events.
 */
#include "Raster.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "Canvas.h"
#include "Cursors.h"
#include "Kommentar.h"
#include "Linie.h"
#include "Selector.h"

namespace {
// Lies over the curves and shows the rubber band, which the platform drew
// on top of everything in the plot panel.
class TBandEbene : public QWidget {
 public:
  TBandEbene(QWidget* parent, const TRaster* raster) : QWidget(parent), raster_(raster) {
    // The band covers the whole plot area, so without this it would take the mouse events meant
    // for the raster.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Between drags there is no Selector and the layer stays transparent.
    if (!raster_->Selector) return;
    QPainter p(this);
    raster_->Selector->PaintOverlay(p);
  }

 private:
  const TRaster* raster_;
};

// Lines of the screen may reach far outside; they are cut well outside the widget.
QRectF Schnitt(const QWidget* w) { return QRectF(w->rect()).adjusted(-10000, -10000, 10000, 10000); }
}  // namespace

TRaster::TRaster(QWidget* plotPanel) : QWidget(plotPanel) {
  setCursor(ScreenCursor(crCross));
  LoeschTimer = new QTimer(this);
  LoeschTimer->setInterval(50);
  connect(LoeschTimer, &QTimer::timeout, this, [this] { LoeschTimerTick(); });
  // The band is a child of the panel, not of the raster, so that it can lie above the curves. Both
  // then share one coordinate system and the same geometry() fits both.
  band_ = new TBandEbene(plotPanel, this);
  band_->setGeometry(geometry());
}

// Defined here because the unique_ptr needs the complete TSelector, which the header only
// declares.
TRaster::~TRaster() = default;

// A sibling does not follow by itself, so size and position are passed on.
void TRaster::resizeEvent(QResizeEvent*) { band_->setGeometry(geometry()); }
void TRaster::moveEvent(QMoveEvent*) { band_->setGeometry(geometry()); }

void TRaster::SetRange(double x0, double x1, double y0, double y1) {
  // The values may come in either order; OrdneBereich swaps and widens these copies. If it refuses
  // them, the old range, steps and labels stay.
  if (!OrdneBereich(x0, x1, y0, y1)) return;
  xmin = x0;
  xmax = x1;
  ymin = y0;
  ymax = y1;
  ComputeGridSteps();
  PlaceKommentare();
}

void TRaster::ComputeGridSteps() {
  const TGrafAbbildung a = Abbildung();
  const bool zeit = ZeitSchritte(TimeMode, xmin, xmax);
  // Differences are taken as long long because limited pixel values lie close to the bounds of
  // int.
  XGitter = XGitterSchritt(zeit, std::fabs(xmax - xmin),
                           [&](double s) { return (long long)a.Spalte(xmin + s) - a.Spalte(xmin); });
  // Rows fall as y rises, so the distance needs its absolute value.
  YGitter = YSchritt(std::fabs(ymax - ymin),
                     [&](double s) { return std::llabs((long long)a.Zeile(ymin + s) - a.Zeile(ymin)); });
}

void TRaster::PlaceKommentare() {
  // Labels are placed in panel coordinates, hence the raster's own position is added.
  for (TKommentar* k : Kommentare) k->move(XToPixel(k->LabelX) + x(), YToPixel(k->LabelY) + y());
}

void TRaster::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  TCanvas c(&p);
  const TGrafAbbildung a = Abbildung();
  const QRectF schnitt = Schnitt(this);
  c.Brush.Color = Color;
  c.FillRect(TRect(0, 0, width(), height()));
  c.Pen.Color = clSilver;
  JedesVielfache(
      xmin, XGitter, [&](double v) { return v < xmax; },
      [&](double v) { ZeichneLinie(c, a.Spalte(v), 0, a.Spalte(v), height(), schnitt); });
  JedesVielfache(
      ymin, YGitter, [&](double v) { return v < ymax; },
      [&](double v) { ZeichneLinie(c, a.Spalte(xmin), a.Zeile(v), a.Spalte(xmax), a.Zeile(v), schnitt); });
  c.Pen.Color = clBlack;
  // The axes come after the grid so that black covers a silver line at 0. With 0 outside the range
  // they land outside the widget.
  ZeichneLinie(c, a.Spalte(0), a.Zeile(ymax), a.Spalte(0), a.Zeile(ymin), schnitt);
  ZeichneLinie(c, a.Spalte(xmin), a.Zeile(0), a.Spalte(xmax), a.Zeile(0), schnitt);
  for (const TKommentar* k : Kommentare)
    ZeichneLinie(c, a.Spalte(k->PunktX), a.Zeile(k->PunktY), a.Spalte(k->LabelX) + k->width() / 2,
                 a.Zeile(k->LabelY) + k->height() / 2, schnitt);
  // The flag survives a paint that misses the last column, so the request is not lost.
  if (neuesteSpalte_ && e->region().intersects(QRect(width() - 1, 0, 1, height()))) {
    neuesteSpalte_ = false;
    NeuesteSpalte(c);
  }
}

void TRaster::NeuesteSpalte(TCanvas& c) const {
  // What scrolling adds in the last column, which a full paint draws differently
  // (lines end before their last pixel there).
  const TGrafAbbildung a = Abbildung();
  const int W = width();
  c.Brush.Color = Color;
  c.FillRect(TRect(W - 1, 0, W, height()));
  c.Pen.Color = clSilver;
  // The nearest multiple may reach or pass xmax, where the full paint stops. With range 0 to 10,
  // step 2 and W = 101, it is 10 in column 100, the last one, and gets its line here.
  if (XGitter > 0 && a.Spalte(std::nearbyint(xmax / XGitter) * XGitter) + 1 == W) c.Line(W - 1, 0, W - 1, height() + 1);
  if (YGitter > 0) {
    // The nearest multiple may lie below ymin; the row test in the loop drops what falls outside.
    double k = std::nearbyint(ymin / YGitter);
    for (int n = 0; n < 100000 && k * YGitter < ymax; ++n, k += 1) {
      const int z = a.Zeile(k * YGitter);
      if (z >= -1 && z <= height()) c.Line(W - 1, z, W, z);
    }
  }
  c.Pen.Color = clBlack;
  if (a.Spalte(0) + 1 == W) c.Line(W - 1, 0, W - 1, height() + 1);
  const int null = a.Zeile(0);
  if (null >= -1 && null <= height()) c.Line(W - 1, null, W, null);
}

void TRaster::DrawNewestColumn() {
  // The flag must be set before the paint that update() only schedules; several calls before that
  // paint merge into one.
  neuesteSpalte_ = true;
  update(QRect(width() - 1, 0, 1, height()));
}

void TRaster::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || Busy || ZoomLock) return;
  Selector = std::make_unique<TSelector>(band_, nullptr, nullptr);
  // Annotation labels created later are stacked above the band until it is raised again.
  band_->raise();
  Selector->StartAt(e->position().toPoint());
}

void TRaster::mouseMoveEvent(QMouseEvent* e) {
  if (Selector) Selector->MoveTo(e->position().toPoint());
}

void TRaster::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !Selector) return;
  Selector->Finish();
  // Copied because the Selector is destroyed before the range changes.
  const TRect r = Selector->Rechteck;
  // All four edges are converted under the old range, before SetRange replaces it. At width 200
  // and range 0 to 10, columns 20 and 120 give 1 and 6.
  const double x1 = PixelToX(r.Left), x2 = PixelToX(r.Right), y1 = PixelToY(r.Top), y2 = PixelToY(r.Bottom);
  Selector.reset();
  // A click without dragging is refused here, but still reported.
  SetRange(x1, x2, y1, y2);
  if (OnChange) OnChange();
}

void TRaster::mouseDoubleClickEvent(QMouseEvent* e) {
  // ZoomLock does not stop annotating; Busy stops both this and the rubber band.
  if (!Busy) AddKommentar(int(e->position().x()), int(e->position().y()));
  // The second press of a double-click is also a button down.
  mousePressEvent(e);
}

TKommentar* TRaster::AddKommentar(int a, int b) {
  const double px = PixelToX(a), py = PixelToY(b);
  // The same choice between number and time as XText makes for the axis labels.
  const bool zahl = !TimeMode || (xmin > -60 && xmin < 60 && xmax > -60 && xmax < 60);
  const QString text = (zahl ? QStringLiteral("x=") + Zahl4(px) : TimeText(px)) + QStringLiteral(" ; ") +
                       QStringLiteral("y=") + Zahl4(py);
  auto* k = new TKommentar(parentWidget());
  k->SetCaption(text);
  k->PunktX = px;
  k->PunktY = py;
  // The label starts 10 pixels right of and below the point. Its place is kept as values, so
  // PlaceKommentare can find it again after a zoom.
  k->LabelX = PixelToX(a + 10);
  k->LabelY = PixelToY(b + 10);
  k->move(XToPixel(k->LabelX) + x(), YToPixel(k->LabelY) + y());
  k->OnPosChange = [this](TKommentar* kk) { KommentarMoved(kk); };
  k->OnDelete = [this](TKommentar*) { DeleteMarked(); };
  k->show();
  Kommentare.push_back(k);
  update();
  return k;
}

void TRaster::KommentarMoved(TKommentar* k) {
  // The reverse of PlaceKommentare: without it the next zoom would put a dragged label back.
  k->LabelY = PixelToY(k->y() - y());
  k->LabelX = PixelToX(k->x() - x());
  update();
}

void TRaster::DeleteMarked() {
  // Never within the label's own event: the timer frees it.
  if (!LoeschTimer->isActive()) LoeschTimer->start();
}

void TRaster::LoeschTimerTick() {
  for (auto it = Kommentare.begin(); it != Kommentare.end(); ++it) {
    if (!(*it)->Loeschen) continue;
    TKommentar* k = *it;
    // The pointer leaves the list before the object dies. erase() invalidates the iterator, so the
    // method returns instead of looping on.
    Kommentare.erase(it);
    delete k;
    LoeschTimer->stop();
    update();
    return;
  }
  LoeschTimer->stop();
}

void TRaster::FreeKommentare() {
  // Deletes directly, without the timer, so it must not run inside an annotation's own event.
  for (TKommentar* k : Kommentare) delete k;
  Kommentare.clear();
  update();
}

void TRaster::RenderTo(TCanvas& c, int left, int top, bool sw, double s) const {
  const TGrafAbbildung a = Abbildung();
  // The scale is passed on in whole hundredths: 2.347 becomes 235 to 100.
  c.SetMapping(100, int(std::nearbyint(100 * s)), QPoint(-left, -top));
  c.Pen = TPenData{};
  c.Brush.Color = clWhite;
  c.Brush.Style = TBrushStyle::Solid;
  c.Rectangle(0, 0, width(), height());
  c.Pen.Color = sw ? clBlack : clSilver;
  c.Pen.Width = 0;
  JedesVielfache(
      xmin, XGitter, [&](double v) { return v < xmax; },
      [&](double v) {
        const int sp = a.Spalte(v);
        // Column 0 already carries the frame of the rectangle.
        if (sp > 0) c.Line(sp, a.Zeile(ymax), sp, a.Zeile(ymin));
      });
  JedesVielfache(
      ymin, YGitter, [&](double v) { return v < ymax; },
      [&](double v) { c.Line(a.Spalte(xmin), a.Zeile(v), a.Spalte(xmax), a.Zeile(v)); });
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  // Nothing clips here yet, so an axis is drawn only if 0 lies within the range.
  if (xmin <= 0 && 0 <= xmax) c.Line(a.Spalte(0), a.Zeile(ymax), a.Spalte(0), a.Zeile(ymin));
  if (ymin <= 0 && 0 <= ymax) c.Line(a.Spalte(xmin), a.Zeile(0), a.Spalte(xmax), a.Zeile(0));
  QPainter* p = c.Painter();
  // Leader lines and labels may reach beyond the plot, so they alone are clipped. The rectangle is
  // scaled by hand: s = 2, left = 10 and width 100 give columns 20 to 219.
  if (p)
    p->setClipRect(QRect(QPoint(int(std::trunc(s * left)), int(std::trunc(s * top))),
                         QPoint(int(std::trunc(s * (left + width()))) - 1, int(std::trunc(s * (top + height()))) - 1)));
  for (const TKommentar* k : Kommentare) {
    // Only points strictly inside the range are shown; one exactly on the edge is left out with
    // its label.
    if (!(k->PunktX > xmin && k->PunktX < xmax && k->PunktY > ymin && k->PunktY < ymax)) continue;
    ZeichneLinie(c, a.Spalte(k->PunktX), a.Zeile(k->PunktY), a.Spalte(k->LabelX) + k->width() / 2,
                 a.Zeile(k->LabelY) + k->height() / 2, Schnitt(this));
    c.Font = k->Font;
    c.Brush.Color = clWhite;
    // The opaque text background hides the end of the leader line, which runs to the label's
    // centre.
    c.TransparentText = false;
    c.TextOut(k->x() - x(), k->y() - y(), k->Caption());
  }
  // Lifted again so that later drawing on the same canvas is not cut.
  if (p) p->setClipping(false);
}
