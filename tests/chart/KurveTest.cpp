/*
 * Paints curves into an image and counts coloured pixels to see where their lines run. Each test
 * hands the curve pointers to local points, which must live until the picture is taken. Bild then
 * paints the whole panel, and Flaeche turns plot coordinates into the picture's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GrafTestHelfer.h"
#include "Kurve.h"
#include "Raster.h"

using namespace grafttest;

namespace {
// The plot panel as drawn: the plot area lies 2 pixels inside it.
class Kurven : public ::testing::Test {
 protected:
  void SetUp() override {
    Groesse(g);
    // 501 columns have 500 steps between them, so here one unit is exactly one pixel: value 40
    // lies on row 200 - 40 = 160.
    g.SetRange(0, 500, 0, 200);
    k = g.AddKurve();
  }
  QImage Bild() { return g.PlotPanel->grab().toImage(); }
  QRect Flaeche(int x, int y, int w, int h) { return QRect(g.Raster->x() + x, g.Raster->y() + y, w, h); }
  TGraf g;
  TKurve* k = nullptr;
};

TEST_F(Kurven, APolylineThroughTheDisplayPointsInTheCurvesColour) {
  TKurvenPunkt a{0, 100}, b{250, 100}, c{250, 40}, d{500, 40};
  k->Punkte = {&a, &b, &c, &d};
  const int z100 = g.Raster->YToPixel(100), z40 = g.Raster->YToPixel(40), s250 = g.Raster->XToPixel(250);
  QImage bild = Bild();
  // A count equal to the strip's length means an unbroken line on exactly this row.
  EXPECT_EQ(Zaehle(bild, Flaeche(10, z100, 200, 1), Rot), 200);
  EXPECT_EQ(Zaehle(bild, Flaeche(s250, z100 + 10, 1, 40), Rot), 40);
  EXPECT_EQ(Zaehle(bild, Flaeche(300, z40, 150, 1), Rot), 150);
  EXPECT_EQ(Zaehle(bild, Flaeche(10, z40, 200, 1), Rot), 0);
  // Another colour; the grid and axes lie below the curve.
  k->Farbe = clBlue;
  bild = Bild();
  EXPECT_EQ(Zaehle(bild, Flaeche(10, z100, 200, 1), [](QColor q) { return q == QColor(0, 0, 255); }), 200);
  EXPECT_EQ(Zaehle(bild, Flaeche(0, 0, 501, 201), Rot), 0);
}

TEST_F(Kurven, FewerThanTwoPointsDrawNothing) {
  TKurvenPunkt a{250, 100};
  k->Punkte = {&a};
  EXPECT_EQ(Zaehle(Bild(), Flaeche(0, 0, 501, 201), Rot), 0);
  k->Punkte.clear();
  EXPECT_EQ(Zaehle(Bild(), Flaeche(0, 0, 501, 201), Rot), 0);
}

TEST_F(Kurven, LinesTowardsValuesFarOutsideLeaveOnTheirSide) {
  // From inside the view to a value ever so far above it: the line runs up.
  TKurvenPunkt a{200, 100}, b{200.0001, INFINITY}, c{300, 100}, d{300.0001, -1e15};
  k->Punkte = {&a, &b};
  QImage bild = Bild();
  const int z100 = g.Raster->YToPixel(100);
  EXPECT_GT(Zaehle(bild, Flaeche(195, 0, 11, z100 - 5), Rot), z100 - 10);
  EXPECT_EQ(Zaehle(bild, Flaeche(195, z100 + 5, 11, 201 - z100 - 5), Rot), 0);
  k->Punkte = {&c, &d};
  bild = Bild();
  EXPECT_GT(Zaehle(bild, Flaeche(295, z100 + 5, 11, 201 - z100 - 5), Rot), 201 - z100 - 15);
  EXPECT_EQ(Zaehle(bild, Flaeche(295, 0, 11, z100 - 5), Rot), 0);
}

TEST_F(Kurven, PointsThatAreNoNumbersLeaveAGap) {
  // The point that is no number must break the line, not be skipped: b and d may not be joined
  // across columns 100 to 200.
  TKurvenPunkt a{0, 100}, b{100, 100}, c{150, std::nan("")}, d{200, 100}, e{500, 100};
  k->Punkte = {&a, &b, &c, &d, &e};
  const QImage bild = Bild();
  const int z = g.Raster->YToPixel(100);
  EXPECT_EQ(Zaehle(bild, Flaeche(10, z, 80, 1), Rot), 80);
  EXPECT_EQ(Zaehle(bild, Flaeche(0, 0, 501, 201).intersected(Flaeche(110, 0, 80, 201)), Rot), 0);
  EXPECT_EQ(Zaehle(bild, Flaeche(210, z, 280, 1), Rot), 280);
}

TEST_F(Kurven, SetRangeOfTheWidgetReachesEveryCurve) {
  // One curve from SetUp and one added later: both must take over the new view.
  TKurve* zweite = g.AddKurve();
  g.SetRange(-5, 5, 1, 2);
  for (TKurve* kk : {k, zweite}) {
    EXPECT_EQ(kk->xmin, -5);
    EXPECT_EQ(kk->xmax, 5);
    EXPECT_EQ(kk->ymin, 1);
    EXPECT_EQ(kk->ymax, 2);
  }
}
}  // namespace
