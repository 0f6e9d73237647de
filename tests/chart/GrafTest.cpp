/*
 * Drives a whole TGraf and checks its range, layout, time mode, panning, mouse routing and soft
 * scrolling. Groesse gives the chart the size on which the expected pixels rest; a test then sets
 * a view and reads the result back from the plot area, g.Raster. Panning is tested by pressing an
 * edge strip and calling the timer's tick by hand, so the number of steps is exact. The mouse and
 * scrolling tests need a window on the screen, because they depend on which widget lies on top and
 * on the pixels really shown.
 */
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <vector>

#include "GrafLabel.h"
#include "GrafTestHelfer.h"
#include "Kurve.h"
#include "PaintBox.h"
#include "Raster.h"
#include "Xscale.h"
#include "Yscale.h"

using namespace grafttest;

namespace {
struct Bereich {
  double xmin, xmax, ymin, ymax;
};

Bereich Von(const TGraf& g) { return {g.Raster->xmin, g.Raster->xmax, g.Raster->ymin, g.Raster->ymax}; }

// Reversed ends are swapped, so 5..1 becomes 1..5, while ends that are equal or not finite are
// refused. 3 + 1e-16 counts as equal, because a double near 3 cannot hold so small a difference. A
// view of 1000..1001 is 1 wide, less than 1 % of 1000, so xmax moves out to 1010.
TEST(GrafSetRange, OrdersClampsWidensAndRefuses) {
  struct {
    Bereich ein;
    bool angenommen;
    // Read only for accepted rows; refused rows leave it at zero.
    Bereich aus;
  } faelle[] = {
      {{5, 1, 0, 10}, true, {1, 5, 0, 10}},
      {{0, 10, 8, -2}, true, {0, 10, -2, 8}},
      {{1, 1, 0, 10}, false, {}},
      {{0, 10, 3, 3 + 1e-16}, false, {}},
      {{1000, 1001, 0, 10}, true, {1000, 1010, 0, 10}},  // at least 1 % of |xmin|
      {{-1000, -999.5, 0, 10}, true, {-1000, -990, 0, 10}},
      {{0, 2e40, 0, 1}, false, {}},  // clamped to 1e33, then too wide
      {{0, 10, -1e30, 1e30}, false, {}},
      {{0, 10, -1e10, 0}, true, {0, 10, -1e10, 0}},
      {{0, std::nan(""), 0, 1}, false, {}},
      {{0, INFINITY, 0, 1}, false, {}},
  };
  for (auto& f : faelle) {
    TGraf g;
    Groesse(g);
    // A known view to fall back on: a refused call must leave exactly this range.
    g.SetRange(-3, 7, -2, 2);
    int meldungen = 0;
    // Set after the first SetRange, so that only the call under test is counted.
    g.OnZoomChanged = [&] { ++meldungen; };
    g.SetRange(f.ein.xmin, f.ein.xmax, f.ein.ymin, f.ein.ymax);
    SCOPED_TRACE(testing::Message() << f.ein.xmin << " " << f.ein.xmax << " " << f.ein.ymin << " " << f.ein.ymax);
    const Bereich soll = f.angenommen ? f.aus : Bereich{-3, 7, -2, 2};
    const Bereich ist = Von(g);
    EXPECT_DOUBLE_EQ(ist.xmin, soll.xmin);
    EXPECT_DOUBLE_EQ(ist.xmax, soll.xmax);
    EXPECT_DOUBLE_EQ(ist.ymin, soll.ymin);
    EXPECT_DOUBLE_EQ(ist.ymax, soll.ymax);
    EXPECT_EQ(meldungen, f.angenommen ? 1 : 0);
    // Every part shows the same range.
    EXPECT_DOUBLE_EQ(g.XScale->xmin, ist.xmin);
    EXPECT_DOUBLE_EQ(g.XScale->xmax, ist.xmax);
    EXPECT_DOUBLE_EQ(g.YScale->ymin, ist.ymin);
    EXPECT_DOUBLE_EQ(g.YScale->ymax, ist.ymax);
  }
}

TEST(GrafSetRange, WorldLimitsBoundTheView) {
  TGraf g;
  Groesse(g);
  TKurve* k = g.AddKurve();
  // The limits are plain fields and act on the next SetRange: -50..2000 is cut to 0..1000 and
  // -500..500 to -20..100. The curve must receive the cut range, not the requested one.
  g.YUpperLimit = 100;
  g.YLowerLimit = -20;
  g.XLowerLimit = 0;
  g.XUpperLimit = 1000;
  g.SetRange(-50, 2000, -500, 500);
  const Bereich b = Von(g);
  EXPECT_EQ(b.xmin, 0);
  EXPECT_EQ(b.xmax, 1000);
  EXPECT_EQ(b.ymin, -20);
  EXPECT_EQ(b.ymax, 100);
  EXPECT_EQ(k->xmax, 1000);
  EXPECT_EQ(k->ymin, -20);
}

TEST(GrafLayout, PartsLieWhereTheSizeGivesThem) {
  TGraf g;
  Groesse(g);
  // With W = 565 and H = 242 the panel is 505 x 205. The plot area keeps 2 pixels free on each
  // side, which leaves 501 x 201, and the x-axis strip starts at 48 = 46 + 2 to line up with it.
  EXPECT_EQ(g.PlotPanel->geometry(), QRect(46, 11, W - 60, H - 37));
  EXPECT_EQ(g.Raster->geometry(), QRect(2, 2, W - 64, H - 41));
  EXPECT_EQ(g.XAchsenPanel->geometry(), QRect(48, H - 26, W - 64, 15));
  EXPECT_EQ(g.XScale->geometry(), QRect(0, 0, W - 64, 15));
  EXPECT_EQ(g.YScale->geometry(), QRect(6, 1, 36, H - 17));
  EXPECT_EQ(g.RandLinks->geometry(), QRect(26, 11, 20, H - 37));
  // The right and the top strip, 20 wide from W - 14 and from -9, are cut at the widget's edges.
  EXPECT_EQ(g.RandRechts->geometry(), QRect(W - 14, 11, 14, H - 37));
  EXPECT_EQ(g.RandOben->geometry(), QRect(46, 0, W - 60, 11));
  EXPECT_EQ(g.RandUnten->geometry(), QRect(46, H - 26, W - 60, 20));
  EXPECT_EQ(g.RandLinks->Tag, 1);
  EXPECT_EQ(g.RandRechts->Tag, 2);
  EXPECT_EQ(g.RandOben->Tag, 4);
  EXPECT_EQ(g.RandUnten->Tag, 3);
  TKurve* k = g.AddKurve();
  EXPECT_EQ(k->geometry(), g.Raster->geometry());
  EXPECT_EQ(k->Name, "Kurve");
  EXPECT_EQ(k->Farbe, clRed);
  EXPECT_TRUE(k->Einheit.isEmpty());
  // The unit labels: font height H div 30 + 9, at the plot's top left and bottom right.
  EXPECT_EQ(g.YEinheit->Font.Height, H / 30 + 9);
  EXPECT_EQ(g.XEinheit->Font.Height, H / 30 + 9);
  EXPECT_EQ(g.YEinheit->Caption(), "mAh");
  EXPECT_EQ(g.XEinheit->Caption(), "t");
  EXPECT_EQ(g.YEinheit->pos(), QPoint(3, 3));
  EXPECT_EQ(g.XEinheit->pos(), QPoint(g.PlotPanel->width() - g.XEinheit->width() - 5,
                                      g.PlotPanel->height() - g.XEinheit->height() - 5));
  // A longer text must grow to the left: the label's right edge stays 5 pixels from the panel's.
  g.SetXEinheit(QStringLiteral("Sekunden"));
  EXPECT_EQ(g.XEinheit->x() + g.XEinheit->width(), g.PlotPanel->width() - 5);

  // A new size lays the parts out again and the steps follow it.
  g.SetRange(0, 1000, 0, 1);
  // Kept for comparison: the same view on about twice the columns has room for a finer grid.
  const double schritt = g.Raster->XGitter;
  int meldungen = 0;
  g.OnZoomChanged = [&] { ++meldungen; };
  g.resize(2 * W, H);
  // Qt holds back the resize event of a widget that is not shown, so the layout is called
  // directly.
  g.Resize();
  EXPECT_EQ(g.Raster->width(), 2 * W - 64);
  EXPECT_EQ(k->width(), 2 * W - 64);
  EXPECT_LT(g.Raster->XGitter, schritt);
  EXPECT_EQ(meldungen, 0) << "a new size fires no event";
}

TEST(GrafLayout, ANewChartIs200By100AndFillsItsParent) {
  TGraf frei;
  EXPECT_EQ(frei.size(), QSize(200, 100));
  EXPECT_TRUE(frei.TimeMode());
  EXPECT_TRUE(frei.SoftScrolling);
  EXPECT_FALSE(frei.Busy);
  EXPECT_EQ(frei.PrintZoom, 1.0);
  QWidget eltern;
  eltern.resize(300, 200);
  // Owned by the parent, which deletes it. The chart takes the parent's size at construction,
  // before anything is shown.
  auto* g = new TGraf(&eltern);
  EXPECT_EQ(g->geometry(), QRect(0, 0, 300, 200));
  // Shown before the second resize, so that Qt delivers the resize event the chart has to follow.
  eltern.show();
  eltern.resize(420, 250);
  QCoreApplication::processEvents();
  EXPECT_EQ(g->geometry(), QRect(0, 0, 420, 250));
  EXPECT_EQ(g->Raster->size(), QSize(420 - 64, 250 - 41));
}

TEST(GrafTimeMode, IsCopiedIntoTheStripAndThePlotArea) {
  TGraf g;
  // A new chart starts in time mode, so switching it off comes first; otherwise the first check
  // could pass without any copying.
  g.SetTimeMode(false);
  EXPECT_FALSE(g.XScale->TimeMode);
  EXPECT_FALSE(g.Raster->TimeMode);
  g.SetTimeMode(true);
  EXPECT_TRUE(g.XScale->TimeMode);
  EXPECT_TRUE(g.Raster->TimeMode);
}

class Pan : public ::testing::Test {
 protected:
  void SetUp() override {
    Groesse(g);
    g.SetRange(0, 100, 0, 10);
    // The grid steps of the starting view. Panning keeps the view's width, so they stay valid as
    // long as a test returns to this range.
    xs = g.Raster->XGitter;
    ys = g.Raster->YGitter;
  }
  // Sent straight to the strip in its own coordinates, so it does not matter here what covers the
  // strip.
  void Druecken(TPaintBox* rand) { QTest::mousePress(rand, Qt::LeftButton, {}, QPoint(5, 5)); }
  void Loslassen(TPaintBox* rand) { QTest::mouseRelease(rand, Qt::LeftButton, {}, QPoint(5, 5)); }
  TGraf g;
  double xs = 0, ys = 0;
};

TEST_F(Pan, EachTickWhileAStripIsHeldMovesTheViewByOneGridStep) {
  struct {
    TPaintBox* TGraf::*rand;
    int richtung;
    double dx, dy;
  } faelle[] = {
      {&TGraf::RandLinks, 1, -1, 0},
      {&TGraf::RandRechts, 2, 1, 0},
      {&TGraf::RandUnten, 3, 0, -1},
      {&TGraf::RandOben, 4, 0, 1},
  };
  for (auto& f : faelle) {
    // Back to the starting view, because the expected ends are counted from 0..100 and 0..10.
    g.SetRange(0, 100, 0, 10);
    Druecken(g.*f.rand);
    EXPECT_EQ(g.PanRichtung, f.richtung);
    g.RandTimerTick();
    g.RandTimerTick();
    Bereich b = Von(g);
    // Two ticks shift both ends by two steps. For the left strip dx is -1, so the view becomes -2
    // * xs .. 100 - 2 * xs while y stays.
    EXPECT_DOUBLE_EQ(b.xmin, 2 * f.dx * xs);
    EXPECT_DOUBLE_EQ(b.xmax, 100 + 2 * f.dx * xs);
    EXPECT_DOUBLE_EQ(b.ymin, 2 * f.dy * ys);
    EXPECT_DOUBLE_EQ(b.ymax, 10 + 2 * f.dy * ys);
    Loslassen(g.*f.rand);
    EXPECT_EQ(g.PanRichtung, 0);
    // After the release the direction is 0, so a late tick must leave the view alone.
    g.RandTimerTick();
    EXPECT_DOUBLE_EQ(Von(g).xmin, b.xmin);
  }
}

TEST_F(Pan, StopsAtTheWorldLimits) {
  // The view already begins at this limit, so a single tick to the left has nowhere to go.
  g.XLowerLimit = 0;
  g.YUpperLimit = 10;
  Druecken(g.RandLinks);
  g.RandTimerTick();
  EXPECT_EQ(Von(g).xmin, 0);
  Loslassen(g.RandLinks);
  Druecken(g.RandOben);
  g.RandTimerTick();
  EXPECT_EQ(Von(g).ymax, 10);
}

TEST_F(Pan, BusyBlocksPanningAlsoWhenItBeganWhileAStripWasHeld) {
  g.Busy = true;
  Druecken(g.RandRechts);
  EXPECT_EQ(g.PanRichtung, 0);
  g.Busy = false;
  Druecken(g.RandRechts);
  // Busy now begins in the middle of a hold, and the strips are disabled along with it.
  g.Busy = true;
  for (TPaintBox* r : {g.RandLinks, g.RandRechts, g.RandOben, g.RandUnten}) r->setEnabled(false);
  g.RandTimerTick();
  EXPECT_EQ(Von(g).xmin, 0);
  g.Busy = false;
  // Busy is over but nobody pressed again: the old hold must not resume the panning.
  g.RandTimerTick();
  EXPECT_EQ(Von(g).xmin, 0) << "the strip was let go while busy";
}

// Mouse input through the window, so that what lies over what decides.
TEST(GrafMaus, ClicksReachThePlotAreaAndTheEdgeStripsThroughTheLayersAbove) {
  TGraf g;
  Groesse(g);
  g.AddKurve();
  g.SetRange(0, 501, 0, 201);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  // Events go to the window and Qt picks the widget under the point. This tests stacking and mouse
  // transparency, which the direct presses of Pan bypass.
  QWindow* w = g.windowHandle();
  struct {
    QPoint wo;
    int richtung;
  } faelle[] = {
      {{48 + 250, H - 20}, 3},  // over the x-axis strip: the bottom strip below it
      {{48 + 250, 3}, 4},
      {{30, 100}, 1},           // over the y-axis strip
      {{W - 8, 100}, 2},
  };
  for (auto& f : faelle) {
    QTest::mousePress(w, Qt::LeftButton, {}, f.wo);
    EXPECT_EQ(g.PanRichtung, f.richtung) << f.wo.x() << "," << f.wo.y();
    QTest::mouseRelease(w, Qt::LeftButton, {}, f.wo);
    EXPECT_EQ(g.PanRichtung, 0);
  }
  // Through the curve and the unit label to the plot area: a rubber band begins.
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(46 + 2 + 5, 11 + 2 + 5));
  EXPECT_TRUE(g.Raster->Selector);
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(46 + 2 + 5, 11 + 2 + 5));
  EXPECT_FALSE(g.Raster->Selector);
}

// The plot panel as it is on the screen, scrolled pixels included.
QImage Bildschirm(TGraf& g) {
  // Lets pending paints reach the screen before it is read.
  QCoreApplication::processEvents();
  // Reads what the window shows. QWidget::grab would paint afresh and hide a scrolling error.
  QPixmap p = g.screen()->grabWindow(g.winId());
  return p.toImage().copy(g.PlotPanel->geometry()).convertToFormat(QImage::Format_RGB32);
}

TEST(GrafSoftScroll, ScrolledPixelsShowWhatAFullRepaintShows) {
  for (bool soft : {true, false}) {
    TGraf g;
    Groesse(g);
    g.SoftScrolling = soft;
    TKurve* k = g.AddKurve();
    std::vector<TKurvenPunkt> punkte;
    // The curve keeps pointers into this vector, so it must not reallocate. The 340 samples pushed
    // below stay within the 1000 reserved.
    punkte.reserve(1000);
    const double T = 0.5;
    // A new sample per column, as the recorders scroll: the view ends at the newest one.
    auto schritt = [&] {
      const int n = int(punkte.size());
      punkte.push_back({n * T, 60 + 50 * std::sin(n / 7.0)});
      k->Punkte.push_back(&punkte.back());
      const int Wp = g.Raster->width();
      // The view is (Wp - 1) * T wide, so neighbouring samples lie one column apart: with 501
      // columns it spans 250 and each step shifts it by 0.5, exactly one column.
      g.SetRange(n * T - (Wp - 1) * T, n * T, -10, 110);
    };
    for (int i = 0; i < 300; ++i) schritt();
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QCoreApplication::processEvents();
    // The recorders step from a timer: the event loop runs between the steps.
    for (int i = 0; i < 40; ++i) {
      schritt();
      g.SoftScroll();
      QCoreApplication::processEvents();
    }
    QImage gezeigt = Bildschirm(g);
    // The reference: grab paints the panel anew instead of reading the scrolled pixels.
    QImage neu = g.PlotPanel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(gezeigt.size(), neu.size());
    if (soft) {
      // The lines of a full paint stop before the plot's last column, where
      // scrolling draws the grid's stubs: that column, now and 40 steps ago, is left out.
      const int letzte = g.Raster->x() + g.Raster->width() - 1;
      for (QImage* bild : {&gezeigt, &neu})
        for (int x : {letzte, letzte - 40})
          for (int y = 0; y < bild->height(); ++y) bild->setPixel(x, y, 0);
    }
    EXPECT_EQ(gezeigt, neu) << (soft ? "soft" : "repaint");
    // Two empty pictures would also be equal. One sample per column over 340 columns must leave
    // more than 300 red pixels.
    EXPECT_GT(Zaehle(neu, QRect(QPoint(0, 0), neu.size()), Rot), 300);
  }
}
}  // namespace
