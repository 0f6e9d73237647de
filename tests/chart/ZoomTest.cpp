#include <gtest/gtest.h>

#include <QTest>

#include "GrafTestHelfer.h"
#include "Raster.h"
#include "Selector.h"
#include "Xscale.h"

using namespace grafttest;

namespace {
// A chart whose plot area maps 0..501 x 0..201 one unit to a pixel:
// PixelToX(c) = c, PixelToY(r) = 201 - r.
class Zoom : public ::testing::Test {
 protected:
  void SetUp() override {
    Groesse(g);
    g.SetRange(0, 501, 0, 201);
    g.OnZoomChanged = [this] { ++meldungen; };
  }
  void Ziehen(QPoint von, QPoint bis, Qt::MouseButton knopf = Qt::LeftButton) {
    QTest::mousePress(g.Raster, knopf, {}, von);
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(bis), g.Raster->mapToGlobal(QPointF(bis)), Qt::NoButton, knopf, {});
    QCoreApplication::sendEvent(g.Raster, &bewegung);
    QTest::mouseRelease(g.Raster, knopf, {}, bis);
  }
  TGraf g;
  int meldungen = 0;
};

TEST_F(Zoom, ARectangleDraggedInAnyDirectionBecomesTheView) {
  struct {
    QPoint von, bis;
  } faelle[] = {
      {{100, 50}, {300, 150}}, {{300, 150}, {100, 50}}, {{300, 50}, {100, 150}}, {{100, 150}, {300, 50}},
  };
  for (auto& f : faelle) {
    g.SetRange(0, 501, 0, 201);
    meldungen = 0;
    Ziehen(f.von, f.bis);
    EXPECT_DOUBLE_EQ(g.Raster->xmin, 100);
    EXPECT_DOUBLE_EQ(g.Raster->xmax, 300);
    EXPECT_DOUBLE_EQ(g.Raster->ymin, 51);
    EXPECT_DOUBLE_EQ(g.Raster->ymax, 151);
    EXPECT_DOUBLE_EQ(g.XScale->xmin, 100) << "the widget takes the plot area's range";
    EXPECT_EQ(meldungen, 1);
    EXPECT_FALSE(g.Raster->Selector);
  }
  // Zooming in again works on the new view.
  Ziehen({1, 1}, {250, 100});
  EXPECT_NEAR(g.Raster->xmin, 100 + 200.0 / 501, 1e-9);
  EXPECT_NEAR(g.Raster->xmax, 100 + 200.0 * 250 / 501, 1e-9);
}

TEST_F(Zoom, AClickWithoutDraggingKeepsTheViewButStillReports) {
  QTest::mouseClick(g.Raster, Qt::LeftButton, {}, QPoint(120, 80));
  EXPECT_EQ(g.Raster->xmin, 0);
  EXPECT_EQ(g.Raster->xmax, 501);
  EXPECT_EQ(g.Raster->ymin, 0);
  EXPECT_EQ(g.Raster->ymax, 201);
  EXPECT_EQ(meldungen, 1);
  // A line (no height) is refused the same way.
  Ziehen({100, 80}, {300, 80});
  EXPECT_EQ(g.Raster->xmax, 501);
  EXPECT_EQ(meldungen, 2);
}

TEST_F(Zoom, BusyZoomLockAndOtherButtonsDrawNoRubberBand) {
  struct {
    bool busy, lock;
    Qt::MouseButton knopf;
  } faelle[] = {{true, false, Qt::LeftButton}, {false, true, Qt::LeftButton}, {false, false, Qt::RightButton}};
  for (auto& f : faelle) {
    g.Raster->Busy = f.busy;
    g.Raster->ZoomLock = f.lock;
    QTest::mousePress(g.Raster, f.knopf, {}, QPoint(100, 50));
    EXPECT_FALSE(g.Raster->Selector);
    Ziehen({100, 50}, {300, 150}, f.knopf);
    EXPECT_EQ(g.Raster->xmax, 501);
    EXPECT_EQ(meldungen, 0);
  }
}

TEST_F(Zoom, TheRubberBandShowsOverTheCurvesWhileDragged) {
  // A red curve right under the band's left edge, which lies one pixel left of the rectangle.
  TKurve* k = g.AddKurve();
  TKurvenPunkt a{99, 0}, b{99 * 501.0 / 500, 201};
  k->Punkte = {&a, &b};
  ASSERT_EQ(g.Raster->XToPixel(b.x), 99);
  QTest::mousePress(g.Raster, Qt::LeftButton, {}, QPoint(100, 50));
  QMouseEvent bewegung(QEvent::MouseMove, QPointF(300, 150), g.Raster->mapToGlobal(QPointF(300, 150)), Qt::NoButton,
                       Qt::LeftButton, {});
  QCoreApplication::sendEvent(g.Raster, &bewegung);
  ASSERT_TRUE(g.Raster->Selector);
  const QRect kante(g.Raster->pos() + QPoint(99, 60), QSize(1, 80));
  auto cyan = [](QColor c) { return c.red() < 80 && c.green() > 200 && c.blue() > 200; };
  const QImage bild = g.PlotPanel->grab().toImage();
  // Dotted and in XOR: red turns cyan where the band runs over the curve.
  EXPECT_GT(Zaehle(bild, kante, cyan), 20);
  EXPECT_GT(Zaehle(bild, kante, Rot), 20) << "dotted";
  // The top edge over white turns black.
  EXPECT_GT(Zaehle(bild, QRect(g.Raster->pos() + QPoint(120, 49), QSize(100, 1)), Dunkel), 20);
  QTest::mouseRelease(g.Raster, Qt::LeftButton, {}, QPoint(300, 150));
  EXPECT_EQ(Zaehle(g.PlotPanel->grab().toImage(), kante, cyan), 0) << "no band after the zoom";
}
}  // namespace
