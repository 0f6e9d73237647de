/*
 * Lays out a chart from child widgets and keeps them on one visible range. A new range, whether
 * from the owner, the plot area's OnChange or a held edge strip, goes through SetRange, which
 * clamps it and hands it to the plot area, both axis strips and the curves. The plot area's xmin
 * to ymax serve as the stored range that other methods read back. SoftScroll can shift the
 * existing picture by one pixel instead of redrawing it. Resize places the parts and has to run
 * before their sizes are used.
 */
#include "Graf.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QTimer>
#include <algorithm>

#include "Cursors.h"
#include "GrafCursors.h"
#include "GrafLabel.h"
#include "Kommentar.h"
#include "Kurve.h"
#include "PaintBox.h"
#include "Raster.h"
#include "Teilung.h"
#include "Xscale.h"
#include "Yscale.h"

TGraf::TGraf(QWidget* parent) : TBevelPanel(parent) {
  BevelOuter = bvRaised;
  BevelInner = bvLowered;
  BevelWidth = 1;
  BorderWidth = 4;
  resize(200, 100);
  LadeGrafCursors();

  PlotPanel = new TBevelPanel(this);
  PlotPanel->BevelOuter = bvNone;
  PlotPanel->BevelInner = bvLowered;
  PlotPanel->BorderWidth = 1;
  Raster = new TRaster(PlotPanel);
  Raster->OnChange = [this] { UpdateRange(); };

  XAchsenPanel = new TBevelPanel(this);
  XAchsenPanel->BevelOuter = bvNone;
  // Clicks over the x axis reach the bottom edge strip below it, as on the platform.
  XAchsenPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
  XScale = new TXScale(XAchsenPanel);
  YScale = new TYScale(this);

  struct Rand {
    TPaintBox** box;
    int tag, cursor;
  };
  for (Rand r : {Rand{&RandLinks, 1, 24}, Rand{&RandRechts, 2, 25}, Rand{&RandOben, 4, 26}, Rand{&RandUnten, 3, 27}}) {
    auto* b = new TPaintBox(this);
    b->Tag = r.tag;
    b->setCursor(ScreenCursor(r.cursor));
    // A press only stores the direction; the movement comes from RandTimer, so it repeats every 50
    // ms until the release sets 0.
    b->OnMouseDown = [this](TPaintBox* s, Qt::MouseButton, QPoint) {
      if (!Busy) PanRichtung = s->Tag;
    };
    b->OnMouseUp = [this](TPaintBox*, Qt::MouseButton, QPoint) {
      if (!Busy) PanRichtung = 0;
    };
    *r.box = b;
  }
  // Windowed controls lie above the edge strips on the platform.
  PlotPanel->raise();
  XAchsenPanel->raise();

  RandTimer = new QTimer(this);
  RandTimer->setInterval(50);
  connect(RandTimer, &QTimer::timeout, this, [this] { RandTimerTick(); });
  RandTimer->start();

  for (TGrafLabel** l : {&XEinheit, &YEinheit}) {
    auto* label = new TGrafLabel(PlotPanel);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->Font.Name = QStringLiteral("Arial");
    label->Font.Style = fsBold;
    label->Font.Color = clGray;
    label->Color = clWhite;
    *l = label;
  }
  XEinheit->SetCaption(QStringLiteral("t"));
  YEinheit->SetCaption(QStringLiteral("mAh"));

  FillParent();
  if (parent) parent->installEventFilter(this);
  SetTimeMode(true);
  // Comes last because it uses the panels, strips and labels made above. It is called directly,
  // since Qt holds back the resize events of a widget that is not shown yet.
  Resize();
}

// Defined here, where QImage is a complete type, as the unique_ptr member needs for deleting it.
TGraf::~TGraf() = default;

void TGraf::SetTimeMode(bool on) {
  timeMode_ = on;
  XScale->TimeMode = on;
  Raster->TimeMode = on;
}

void TGraf::FillParent() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
}

bool TGraf::eventFilter(QObject* watched, QEvent* e) {
  if (watched == parentWidget() && e->type() == QEvent::Resize) FillParent();
  return TBevelPanel::eventFilter(watched, e);
}

void TGraf::resizeEvent(QResizeEvent*) {
  if (size() != gelegt_) Resize();
}

void TGraf::Resize() {
  const int W = width(), H = height();
  gelegt_ = size();
  PlotPanel->setGeometry(46, 11, W - 60, H - 37);
  // The plot panel's border and inner bevel take 1 + 1 = 2 pixels a side. At a width of 200 the
  // panel is 140 wide and the grid 136, and the x-axis strip starts at 46 + 2 = 48 to stay in line
  // with the grid.
  const QRect innen(2, 2, W - 64, H - 41);
  Raster->setGeometry(innen);
  for (TKurve* k : Kurven) k->setGeometry(innen);
  XAchsenPanel->setGeometry(48, H - 26, W - 64, 15);
  XScale->setGeometry(0, 0, W - 64, 15);
  YScale->setGeometry(6, 1, 36, H - 17);
  // The strips reach past the widget's edges by design; only their part
  // inside it can be pressed, so they are cut to it.
  RandLinks->setGeometry(QRect(26, 11, 20, H - 37).intersected(rect()));
  RandRechts->setGeometry(QRect(W - 14, 11, 20, H - 37).intersected(rect()));
  RandOben->setGeometry(QRect(46, -9, W - 60, 20).intersected(rect()));
  RandUnten->setGeometry(QRect(46, H - 26, W - 60, 20).intersected(rect()));
  const int fh = H / 30 + 9;
  for (TGrafLabel* l : {XEinheit, YEinheit}) {
    l->Font.Height = fh;
    l->AutoSize();
  }
  YEinheit->move(3, 3);
  PlaceXEinheit();
  // The ranges are unchanged; they are set again because the parts now have other pixel sizes.
  Raster->SetRange(Raster->xmin, Raster->xmax, Raster->ymin, Raster->ymax);
  XScale->SetRange(XScale->xmin, XScale->xmax);
  YScale->SetRange(YScale->ymin, YScale->ymax);
}

void TGraf::PlaceXEinheit() {
  // Anchored at the right, so a text of another width needs a new place; YEinheit sits at the
  // upper left and does not.
  XEinheit->move(PlotPanel->width() - XEinheit->width() - 5, PlotPanel->height() - XEinheit->height() - 5);
}

void TGraf::SetXEinheit(const QString& text) {
  XEinheit->SetCaption(text);
  PlaceXEinheit();
}

void TGraf::SetYEinheit(const QString& text) { YEinheit->SetCaption(text); }

void TGraf::Auslegen() {
  if (size() != gelegt_) Resize();
}

void TGraf::SetRange(double xmin, double xmax, double ymin, double ymax) {
  // A size given while hidden has not been laid out yet.
  Auslegen();
  // Each end is clamped by itself, so the range is cut and not moved: -5 to 10 with a lower limit
  // of 0 becomes 0 to 10.
  ymax = std::min(ymax, YUpperLimit);
  ymin = std::max(ymin, YLowerLimit);
  xmax = std::min(xmax, XUpperLimit);
  xmin = std::max(xmin, XLowerLimit);
  // A refused range leaves the shown one as it was, and OnZoomChanged is not called.
  if (!OrdneBereich(xmin, xmax, ymin, ymax)) return;
  Raster->SetRange(xmin, xmax, ymin, ymax);
  XScale->SetRange(xmin, xmax);
  YScale->SetRange(ymin, ymax);
  for (TKurve* k : Kurven) k->SetRange(xmin, xmax, ymin, ymax);
  if (OnZoomChanged) OnZoomChanged();
}

TKurve* TGraf::AddKurve() {
  auto* k = new TKurve(PlotPanel);
  // A curve added later takes over the current place and range so that it lies exactly on the
  // grid. A child made after its parent was shown stays hidden until show is called.
  k->setGeometry(Raster->geometry());
  k->SetRange(Raster->xmin, Raster->xmax, Raster->ymin, Raster->ymax);
  k->show();
  Kurven.push_back(k);
  return k;
}

void TGraf::NeuZeichnen() {
  PlotPanel->update();
  XAchsenPanel->update();
  YScale->update();
}

void TGraf::UpdateRange() {
  SetRange(Raster->xmin, Raster->xmax, Raster->ymin, Raster->ymax);
  NeuZeichnen();
}

void TGraf::SoftScroll() {
  if (!SoftScrolling) {
    PlotPanel->update();
    XAchsenPanel->update();
    return;
  }
  // The platform's window scrolling moves what is shown; only the new column
  // is drawn. Paints still pending would make the scroll a full repaint.
  QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
  PlotPanel->scroll(-1, 0, QRect(2, 2, PlotPanel->width() - 3, PlotPanel->height() - 3));
  XAchsenPanel->scroll(-1, 0);
  Raster->DrawNewestColumn();
  for (TKurve* k : Kurven)
    if (k->Punkte.size() >= 2) k->DrawLastSegment();
  // Labels keep their places: what the scroll moved of them is drawn again.
  std::vector<QWidget*> labels = {XEinheit, YEinheit};
  labels.insert(labels.end(), Raster->Kommentare.begin(), Raster->Kommentare.end());
  // Each label's image has moved one pixel left, so the repaint starts one pixel before its place.
  for (QWidget* w : labels)
    if (w->isVisible()) PlotPanel->update(w->geometry().adjusted(-1, 0, 0, 0));
  XScale->DrawNewestColumn();
}

void TGraf::RandTimerTick() {
  // Busy blocks panning, also when it began while a strip was held.
  if (Busy) PanRichtung = 0;
  const double xs = Raster->XGitter, ys = Raster->YGitter;
  const double x0 = Raster->xmin, x1 = Raster->xmax, y0 = Raster->ymin, y1 = Raster->ymax;
  switch (PanRichtung) {
    case 1:
      if (x0 > XLowerLimit) SetRange(x0 - xs, x1 - xs, y0, y1);
      break;
    case 2:
      if (x1 < XUpperLimit) SetRange(x0 + xs, x1 + xs, y0, y1);
      break;
    case 3:
      if (y0 > YLowerLimit) SetRange(x0, x1, y0 - ys, y1 - ys);
      break;
    case 4:
      if (y1 < YUpperLimit) SetRange(x0, x1, y0 + ys, y1 + ys);
      break;
    // Without a direction the tick ends here and repaints nothing.
    default: return;
  }
  NeuZeichnen();
}
