/*
 * Checks the arithmetic behind the axes: grid and label steps, tick positions, number and time
 * texts, and the mapping between values and pixels. The axis tests set a view on a TGraf and ask
 * the strips for their marks, so they need no painting; the text and mapping tests call the
 * functions directly. The decimal separator is shared state, so tests that change it reset it at
 * the end.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

#include "Canvas.h"
#include "GrafTestHelfer.h"
#include "NumberText.h"
#include "Teilung.h"
#include "Xscale.h"
#include "Yscale.h"

using namespace grafttest;

namespace {
struct Fall {
  // The view and time mode come first, and everything after them is expected output.
  double xmin, xmax, ymin, ymax;
  bool timeMode;
  double xGitter, yGitter, xStep, yStep;
  std::vector<int> xSpalten;
  QStringList xTexte;
  // Tops of the labels, 7 more than the plot row they mark: the top value on row 0 gives 7, the
  // bottom one on row 200 gives 207.
  std::vector<int> yOben;
  QStringList yTexte;
};

TEST(Achsen, GridAndLabelStepsTicksAndTextsFollowTheView) {
  // The y labels stand on the plot's rows, so they step as its grid does.
  const QStringList yZehn = {"-10", "-5", "0", "5", "10"};
  const std::vector<int> yZehnOben = {207, 157, 107, 57, 7};
  const QStringList yEins = {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"};
  const std::vector<int> yEinsOben = {207, 187, 167, 147, 127, 107, 87, 67, 47, 27, 7};
  // Ticks are multiples of the step, starting with the first one inside the view. For -500..0 with
  // step 60 that is -480, at column 20 * 500 / 500 = 20. For 3600..7200 with step 500 it is 4000,
  // at 400 * 500 / 3600 = 55.6, so column 56, with the text 1:06:40.
  const Fall faelle[] = {
      // Time mode, but xmin inside (-60, 60): decimal steps, times as labels.
      {0, 600, -10, 10, true, 20, 5, 100, 5, {0, 83, 167, 250, 333, 417, 500},
       {"0", "1:40", "3:20", "5:00", "6:40", "8:20", "10:00"}, yZehnOben, yZehn},
      // Both ends inside (-60, 60): plain numbers.
      {0, 30, -10, 10, true, 1, 5, 5, 5, {0, 83, 167, 250, 333, 417, 500},
       {"0", "5", "10", "15", "20", "25", "30"}, yZehnOben, yZehn},
      // xmin outside, xmax inside: whole minutes.
      {-500, 0, -10, 10, true, 20, 5, 60, 5, {20, 80, 140, 200, 260, 320, 380, 440, 500},
       {"-8:00", "-7:00", "-6:00", "-5:00", "-4:00", "-3:00", "-2:00", "-1:00", "0"}, yZehnOben, yZehn},
      {-150, 30, 0, 1, true, 10, 0.1, 30, 0.1, {0, 83, 167, 250, 333, 417, 500},
       {"-2:30", "-2:00", "-1:30", "-1:00", "-30", "0", "30"}, yEinsOben, yEins},
      // Both ends outside: decimal steps with times of hours.
      {3600, 7200, 0, 1, true, 100, 0.1, 500, 0.1, {56, 125, 194, 264, 333, 403, 472},
       {"1:06:40", "1:15:00", "1:23:20", "1:31:40", "1:40:00", "1:48:20", "1:56:40"}, yEinsOben, yEins},
      {-3700, -3600, 0, 100, true, 10, 20, 20, 20, {0, 100, 200, 300, 400, 500},
       {"-1:01:40", "-1:01:20", "-1:01:00", "-1:00:40", "-1:00:20", "-1:00:00"}, {207, 167, 127, 87, 47, 7},
       {"0", "20", "40", "60", "80", "100"}},
      // Time mode off.
      {-1.2, 11.2, -1.5, 11.2, false, 1, 2, 2, 2, {48, 129, 210, 290, 371, 452}, {"0", "2", "4", "6", "8", "10"},
       {183, 152, 120, 89, 57, 26}, {"0", "2", "4", "6", "8", "10"}},
      {1000, 1010, -1, 1, false, 1, 0.5, 2, 0.5, {0, 100, 200, 300, 400, 500},
       {"1000", "1002", "1004", "1006", "1008", "1010"}, yZehnOben, {"-1", "-0.5", "0", "0.5", "1"}},
  };
  SetDecimalSeparator('.');
  for (const Fall& f : faelle) {
    TGraf g;
    Groesse(g);
    g.SetTimeMode(f.timeMode);
    g.SetRange(f.xmin, f.xmax, f.ymin, f.ymax);
    SCOPED_TRACE(testing::Message() << f.xmin << " .. " << f.xmax << (f.timeMode ? " time" : ""));
    EXPECT_DOUBLE_EQ(g.Raster->XGitter, f.xGitter);
    EXPECT_DOUBLE_EQ(g.Raster->YGitter, f.yGitter);
    EXPECT_DOUBLE_EQ(g.XScale->XStep, f.xStep);
    EXPECT_DOUBLE_EQ(g.YScale->YStep, f.yStep);
    // Only measures text widths; nothing is painted on it.
    TCanvas messung;
    std::vector<int> spalten;
    QStringList texte;
    for (const TXMarke& m : g.XScale->Marken(messung)) {
      spalten.push_back(m.Spalte);
      texte << m.Text;
      // A label is drawn only where it fits left of its tick.
      EXPECT_EQ(m.Beschriftet(), m.Spalte - messung.TextWidth(m.Text) - 3 >= 0) << m.Text.toStdString();
    }
    EXPECT_EQ(spalten, f.xSpalten);
    EXPECT_EQ(texte, f.xTexte);
    std::vector<int> oben;
    QStringList yTexte;
    for (const TYMarke& m : g.YScale->Marken(true)) {
      oben.push_back(m.Oben);
      yTexte << m.Text;
    }
    EXPECT_EQ(oben, f.yOben);
    EXPECT_EQ(yTexte, f.yTexte);
  }
  SetDecimalSeparator(QChar());
}

TEST(Achsen, LabelsStandOnTheRowsAndColumnsOfThePlot) {
  // Each label's row and each tick's column, in the chart's own pixels, are the plot area's for its value.
  struct {
    int w, h;
    double xmin, xmax, ymin, ymax;
  } faelle[] = {
      {W, H, 0, 501, -3, 7},  {W, H, -1.2, 11.2, -1.5, 11.2}, {300, 200, 0, 30, -10, 10},
      {700, 157, -500, 0, 0, 1}, {433, 389, 1000, 1010, -1, 1},
  };
  for (const auto& f : faelle) {
    TGraf g;
    g.resize(f.w, f.h);
    g.Resize();
    g.SetTimeMode(false);
    g.SetRange(f.xmin, f.xmax, f.ymin, f.ymax);
    SCOPED_TRACE(testing::Message() << f.w << " x " << f.h << ", y " << f.ymin << " .. " << f.ymax);
    // The plot area's corner in the chart's pixels. The strips are siblings of the panel, so both
    // sides are brought to this common origin before they are compared.
    const QPoint plot = g.PlotPanel->pos() + g.Raster->pos();
    // The i-th multiple of s from the first one not below `von`, as the strips count them.
    auto vielfaches = [](double von, double s, size_t i) {
      double k = std::nearbyint(von / s);
      if (k * s < von) k += 1;
      return (k + double(i)) * s;
    };
    const std::vector<TYMarke> yMarken = g.YScale->Marken(false);
    // Without marks the loop below would check nothing and pass.
    ASSERT_GE(yMarken.size(), 2u);
    for (size_t i = 0; i < yMarken.size(); ++i) {
      const double v = vielfaches(f.ymin, g.YScale->YStep, i);
      // A label's row lies 5 pixels below its top. For a label on plot row 0 both sides are 13: 1
      // + 7 + 5 and 11 + 2 + 0.
      EXPECT_EQ(g.YScale->y() + yMarken[i].Oben + 5, plot.y() + g.Raster->YToPixel(v)) << "y " << v;
    }
    TCanvas messung;
    const std::vector<TXMarke> xMarken = g.XScale->Marken(messung);
    ASSERT_GE(xMarken.size(), 2u);
    for (size_t i = 0; i < xMarken.size(); ++i) {
      const double v = vielfaches(f.xmin, g.XScale->XStep, i);
      EXPECT_EQ(g.XAchsenPanel->x() + g.XScale->x() + xMarken[i].Spalte, plot.x() + g.Raster->XToPixel(v)) << "x " << v;
    }
  }
}

TEST(Achsen, TheLabelAtTheLeftEdgeIsLeftOut) {
  TGraf g;
  Groesse(g);
  g.SetRange(0, 600, -10, 10);
  TCanvas messung;
  auto marken = g.XScale->Marken(messung);
  ASSERT_FALSE(marken.empty());
  // The text would have to end 3 pixels left of column 0, outside the strip. The mark itself stays
  // in the list.
  EXPECT_FALSE(marken.front().Beschriftet()) << "the label of column 0 has no room";
  EXPECT_TRUE(marken.back().Beschriftet());
}

TEST(Achsen, NearZeroYLabelsReadZeroOnScreenOnly) {
  EXPECT_EQ(YLabelText(1e-17, -1, 1), "0");
  // For a view 2 wide the limit for showing 0 lies between 1.9e-5 and 2.1e-5. It hides rounding
  // leftovers of a tick at zero; Zahl4 knows no view and keeps them.
  EXPECT_EQ(YLabelText(-1.9e-5, -1, 1), "0");
  EXPECT_EQ(YLabelText(2.1e-5, -1, 1), "2.1E-5");
  EXPECT_EQ(Zahl4(1e-17), "1E-17");
}

TEST(Achsen, NumberTextsUseTheSystemSeparatorAndFourDigits) {
  struct {
    double v;
    QChar sep;
    const char* text;
  } faelle[] = {
      {2.5, '.', "2.5"}, {2.5, ',', "2,5"}, {1234.5678, '.', "1235"}, {12345, '.', "1.235E4"},
      {0.000123456, ',', "0,0001235"}, {-0.5, '.', "-0.5"},
  };
  for (auto& f : faelle) {
    SetDecimalSeparator(f.sep);
    EXPECT_EQ(Zahl4(f.v), f.text) << f.v;
  }
  SetDecimalSeparator(',');
  // Time mode alone does not make a time: the view 0..30 lies inside (-60, 60), so the value stays
  // a number. With 0..300 one end lies outside, and 90.5 becomes 1:30.500.
  EXPECT_EQ(XText(2.5, true, 0, 30), "2,5");
  EXPECT_EQ(XText(90.5, true, 0, 300), "1:30.500") << "times always write a point";
  EXPECT_EQ(XText(90.5, false, 0, 300), "90,5");
  SetDecimalSeparator(QChar());
}

// Milliseconds appear as soon as the value given is not whole, even if rounding makes it so:
// 0.9996 reads 1.000, while 45 reads 45. Rounding must come before splitting, or 59.9996 would
// read 60.000 instead of 1:00.000.
TEST(TimeText, SecondsAsHoursMinutesAndSeconds) {
  struct {
    double x;
    const char* text;
  } faelle[] = {
      {75, "1:15"},          {3725.5, "1:02:05.500"}, {45, "45"},        {-90, "-1:30"},   {0.25, "0.250"},
      {0, "0"},              {-0.25, "-0.250"},       {600, "10:00"},    {65, "1:05"},     {36000, "10:00:00"},
      {3605, "1:00:05"},     {3600, "1:00:00"},       {-3660, "-1:01:00"}, {59.125, "59.125"},
      // Rounded to milliseconds first, then split into hours, minutes and seconds.
      {0.9996, "1.000"},     {59.9996, "1:00.000"},   {-0.9996, "-1.000"}, {-119.99996, "-2:00.000"},
      {3599.9999, "1:00:00.000"}, {0.0004, "0.000"},  {59.9994, "59.999"}, {-90.0626, "-1:30.063"},
  };
  for (auto& f : faelle) EXPECT_EQ(TimeText(f.x), f.text) << f.x;
  // Far beyond any integer: digits, no overflow.
  EXPECT_TRUE(TimeText(1e33).contains(':'));
  EXPECT_TRUE(TimeText(-1e33).startsWith('-'));
}

TEST(Abbildung, ValuesToPixelsAndBack) {
  // 101 columns over 10 units make 10 steps per unit, and 51 rows make 5, counted down from the
  // top value 5. So 0.06 gives 0.6 and column 1, and 0.11 gives 4.89 * 5 = 24.45 and row 24.
  // Values just outside simply continue: -1 is column -10.
  const TGrafAbbildung a{0, 10, -5, 5, 101, 51};
  struct {
    double x;
    int spalte;
    double y;
    int zeile;
  } faelle[] = {
      {0, 0, 5, 0}, {10, 100, -5, 50}, {5, 50, 0, 25}, {0.04, 0, 0.09, 25}, {0.06, 1, 0.11, 24}, {-1, -10, 6, -5},
  };
  for (auto& f : faelle) {
    EXPECT_EQ(a.Spalte(f.x), f.spalte) << f.x;
    EXPECT_EQ(a.Zeile(f.y), f.zeile) << f.y;
  }
  // Back from pixels the width, not the width - 1, divides.
  EXPECT_DOUBLE_EQ(a.XVon(0), 0);
  EXPECT_DOUBLE_EQ(a.XVon(101), 10);
  // Not the exact inverse of Spalte: value 5 maps to column 50, but column 50 maps back to about
  // 4.95.
  EXPECT_DOUBLE_EQ(a.XVon(50), 500.0 / 101);
  EXPECT_DOUBLE_EQ(a.YVon(51), -5);
  EXPECT_DOUBLE_EQ(a.YVon(0), 5);
  // Far outside the view: the largest pixel, on the side where the value lies.
  EXPECT_EQ(a.Spalte(1e30), GrafPixelGrenze);
  EXPECT_EQ(a.Spalte(-1e30), -GrafPixelGrenze);
  // Rows count downwards, so a huge value ends at the negative limit, above the view.
  EXPECT_EQ(a.Zeile(1e30), -GrafPixelGrenze);
  EXPECT_EQ(a.Zeile(-1e30), GrafPixelGrenze);
  EXPECT_EQ(a.Zeile(std::nan("")), GrafPixelGrenze);
}

TEST(Abbildung, HalvesRoundToEven) {
  // Value 1 gives 0.5, 3 gives 1.5 and 5 gives 2.5; ties go to the even column, so 0, 2 and 2.
  // Rounding halves up would give 1, 2 and 3.
  const TGrafAbbildung a{0, 4, 0, 1, 3, 2};  // half a column per unit
  EXPECT_EQ(a.Spalte(1), 0);
  EXPECT_EQ(a.Spalte(3), 2);
  EXPECT_EQ(a.Spalte(5), 2);
}
}  // namespace
