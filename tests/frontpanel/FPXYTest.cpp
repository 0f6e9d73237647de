/*
 * Checks an x-y plotter that keeps at most one point per pixel column of its plot panel.
 * ResetState lays out the columns from the current width and x range, so it has to follow a change
 * of either before points are added. AddPoint finds the column of an x through ColumnOf and marks
 * it in Gesetzt, and the curve then lists the marked columns from left to right. The remaining
 * tests cover the marker, the range dialog, the menu and the stored record, whose x and y ranges
 * are put in ascending order when they are taken over.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "FPXY.h"
#include "Graf.h"
#include "GrafLabel.h"
#include "Kommentar.h"
#include "Kurve.h"
#include "PaintBox.h"
#include "Raster.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "XYDlg.h"
#include "Xscale.h"

namespace {
// A plotter whose plot panel is 200 pixels wide (plot area 196 x 200), reset once.
struct Plotter : testing::Test {
  // The size comes before the reset, because the reset derives the number of columns from it. A
  // new plotter has no columns until then.
  void SetUp() override {
    e.resize(260, 241);
    e.Graf->FillParent();
    e.ResetState();
  }
  // The display list as (x, y) pairs.
  std::vector<std::pair<double, double>> Kurve() const {
    std::vector<std::pair<double, double>> r;
    for (const TKurvenPunkt* p : e.Graf->Kurven[0]->Punkte) r.emplace_back(p->x, p->y);
    return r;
  }

  ScriptedDialogHost host;
  TFPXY e;
};

// Writes the element's record and reads it into `ziel`; gives what is left unread.
auto Uebertrage(TFP_Element& quelle, TFP_Element& ziel) {
  TMemoryStream m;
  TWriter w(m);
  quelle.WriteData(m, w);
  // Back to the start, since the reader shares the position that the writer left at the end.
  m.SetPosition(0);
  TReader r(m);
  ziel.ReadData(m, r, 2);
  return m.Remaining();
}

TEST(FPXY, StartsWithOneRedCurveAndNoZoomOrPanning) {
  TFPXY e;
  EXPECT_EQ(e.size(), QSize(300, 200));
  ASSERT_EQ(e.Graf->Kurven.size(), 1u);
  EXPECT_EQ(e.Graf->Kurven[0]->Farbe, clRed);
  EXPECT_FALSE(e.Graf->TimeMode());
  EXPECT_TRUE(e.Graf->Raster->ZoomLock);
  for (TPaintBox* r : {e.Graf->RandLinks, e.Graf->RandRechts, e.Graf->RandOben, e.Graf->RandUnten})
    EXPECT_FALSE(r->isEnabled());
  EXPECT_EQ(e.Graf->YEinheit->Caption(), "mA");
  EXPECT_EQ(e.Graf->XEinheit->Caption(), "mV");
  const TRaster* r = e.Graf->Raster;
  EXPECT_EQ((std::vector<double>{r->xmin, r->xmax, r->ymin, r->ymax}), (std::vector<double>{-10, 10, -10, 10}));
  EXPECT_EQ(e.Graf->XScale->xmin, -10) << "the axis strip shows the plot's range";
  EXPECT_TRUE(e.Spalten.empty()) << "columns come with the first reset";
  EXPECT_TRUE(e.BreiteVeraenderbar && e.HoeheVeraenderbar);
  EXPECT_EQ(e.Marker->size(), QSize(8, 8));
}

TEST_F(Plotter, AResetMakesOneColumnPerPixelOfThePlotPanel) {
  ASSERT_EQ(e.SpaltenAnz, 200);
  ASSERT_EQ(e.Spalten.size(), 200u);
  EXPECT_EQ(e.Spalten[0]->x, -10);
  EXPECT_EQ(e.Spalten[100]->x, 0);
  // A column is 20 / 200 = 0.1 wide, so the last one lies at -10 + 199 * 0.1, one step short of
  // the right end of the range.
  EXPECT_DOUBLE_EQ(e.Spalten[199]->x, 9.9);
  // The column is (x + 10) / 0.1, rounded: 0.04 gives 100.4 and so 100, 0.06 gives 100.6 and so
  // 101. The right end gives 200, one past the last column, so a caller has to check the upper
  // bound too. Outside the range the result is -1.
  struct {
    double x;
    int spalte;
  } faelle[] = {{0, 100}, {-10, 0}, {10, 200}, {10.5, -1}, {-10.01, -1}, {9.9, 199}, {0.04, 100}, {0.06, 101}};
  for (const auto& f : faelle) EXPECT_EQ(e.ColumnOf(f.x), f.spalte) << f.x;
}

TEST_F(Plotter, PointsAreKeptOnePerColumnAndDrawnFromLeftToRight) {
  // -10 and -9.96 share column 0, and 0 and 0.04 share column 100, so three of the seven points
  // remain. They are added out of order to show that the curve follows the columns and not the
  // time of arrival.
  struct {
    double x, y;
  } punkte[] = {{5, 1}, {0, 2}, {-10, 3}, {10, 4}, {10.5, 5}, {0.04, 6}, {-9.96, 7}};
  for (const auto& p : punkte) e.AddPoint(p.x, p.y);
  // x = 10 and 10.5 lie beyond the last column; later points in a column replace earlier ones.
  EXPECT_EQ(Kurve(), (std::vector<std::pair<double, double>>{{-9.96, 7}, {0.04, 6}, {5, 1}}));
  // The same y again leaves the column as it is, even its x.
  e.AddPoint(0.02, 6);
  EXPECT_EQ(Kurve()[1], std::make_pair(0.04, 6.0));
  // A different y replaces the whole point, so the x moves along from 0.04 to 0.02.
  e.AddPoint(0.02, 8);
  EXPECT_EQ(Kurve()[1], std::make_pair(0.02, 8.0));
}

TEST_F(Plotter, ClearEmptiesTheColumnsAndRemovesAnnotations) {
  e.AddPoint(1, 1);
  e.Graf->Raster->AddKommentar(20, 20);
  e.MenuItems[0]->trigger();  // "Reset"
  EXPECT_TRUE(Kurve().empty());
  EXPECT_TRUE(e.Graf->Raster->Kommentare.empty());
  // Null marks a column without a point. The column objects themselves stay, and column 110 still
  // lies at -10 + 110 * 0.1 = 1.
  for (TKurvenPunkt* g : e.Gesetzt) EXPECT_EQ(g, nullptr);
  EXPECT_EQ(e.Spalten[110]->x, 1) << "the columns keep their x values";
  EXPECT_EQ(e.Spalten[110]->y, 0);
}

TEST_F(Plotter, AResetKeepsThePointsInTheColumnsOfTheNewWidth) {
  e.AddPoint(-10, 1);
  e.AddPoint(0, 2);
  e.AddPoint(9.9, 3);
  // First a reset at the same width: it lays out the columns again and must put the old points
  // back.
  e.ResetState();
  EXPECT_EQ(Kurve(), (std::vector<std::pair<double, double>>{{-10, 1}, {0, 2}, {9.9, 3}}));
  ASSERT_TRUE(e.Gesetzt[100]);
  EXPECT_EQ(e.Gesetzt[100]->y, 2);
  // Twice as wide: twice the columns, each point in the column of its x.
  e.resize(460, 241);
  e.Graf->FillParent();
  e.ResetState();
  ASSERT_EQ(e.Spalten.size(), 400u);
  EXPECT_EQ(Kurve(), (std::vector<std::pair<double, double>>{{-10, 1}, {0, 2}, {9.9, 3}}));
  ASSERT_TRUE(e.Gesetzt[200] && e.Gesetzt[398]);
  EXPECT_EQ(e.Gesetzt[200]->y, 2);
  EXPECT_EQ(e.Gesetzt[398]->y, 3);
  // Column 199 held the point at 9.9 before; now it is free and must lie at -10 + 199 * 0.05 =
  // -0.05.
  EXPECT_EQ(e.Spalten[199]->x, e.ColumnX(199)) << "the other columns at their own x";
}

TEST_F(Plotter, TheMarkerLiesOnThePlotPixelOfItsPosition) {
  // The range is spread over columns 0 to 195 and rows 0 to 199, with the largest y at the top.
  // The marker's corner lies two pixels to the left of and above that pixel: column 97.5 rounds to
  // 98 and gives 96, row 99.5 rounds to 100 and gives 98.
  struct {
    double x, y;
    QPoint pos;
  } faelle[] = {
      {-10, 10, {-2, -2}},      // top left
      {10, -10, {193, 197}},    // column 195, row 199
      {0, 0, {96, 98}},         // column 97.5 and row 99.5 round to even
  };
  for (const auto& f : faelle) {
    e.MoveMarker(f.x, f.y);
    EXPECT_EQ(e.Marker->pos(), f.pos) << f.x << "," << f.y;
  }
  const QRect sichtbar = e.Graf->Raster->geometry();
  // Positions outside the range must put the marker out of sight. 1e300 fits in no pixel
  // coordinate, so it has to be limited before it becomes an integer.
  for (auto [x, y] : {std::pair{100.0, 0.0}, std::pair{0.0, -50.0}, std::pair{1e300, -1e300}}) {
    e.MoveMarker(x, y);
    EXPECT_FALSE(sichtbar.intersects(e.Marker->geometry())) << x << "," << y;
  }
  // Moving the marker records no point.
  EXPECT_TRUE(Kurve().empty());
}

TEST_F(Plotter, RangeDialogIsFilledAndItsOkClearsThePoints) {
  e.AddPoint(1, 1);
  std::vector<std::string> gezeigt;
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TXYDlg&>(d);
    for (QLineEdit* f : {dlg.yvon, dlg.ybis, dlg.yEinheit, dlg.xVon, dlg.XBis, dlg.xEinheit})
      gezeigt.push_back(f->text().toStdString());
    return mrOk;
  });
  e.MenuItems[2]->trigger();  // "Messbereich..."
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"-10", "10", "mA", "-10", "10", "mV"}));
  EXPECT_TRUE(Kurve().empty()) << "OK clears the points also when nothing changed";

  e.AddPoint(1, 1);
  // "2,5" is read with a decimal comma, and the unit is cut to ten characters, so "Milliampere"
  // loses its last letter.
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TXYDlg&>(d);
    dlg.yvon->setText("0");
    dlg.ybis->setText("2,5");
    dlg.yEinheit->setText("Milliampere");
    dlg.xVon->setText("0");
    dlg.XBis->setText("100");
    dlg.xEinheit->setText("Grad");
    return mrOk;
  });
  e.ShowProperties();
  EXPECT_EQ((std::vector<double>{e.xmin, e.xmax, e.ymin, e.ymax}), (std::vector<double>{0, 100, 0, 2.5}));
  EXPECT_EQ(e.YEinheit, "Milliamper");
  EXPECT_EQ(e.Graf->YEinheit->Caption(), "Milliamper");
  EXPECT_EQ(e.Graf->XEinheit->Caption(), "Grad");
  const TRaster* r = e.Graf->Raster;
  EXPECT_EQ((std::vector<double>{r->xmin, r->xmax, r->ymin, r->ymax}), (std::vector<double>{0, 100, 0, 2.5}));
  EXPECT_TRUE(Kurve().empty());
  EXPECT_EQ(e.Spalten[100]->x, 50) << "the columns follow the new x range";
  // -1 was inside the old range and is outside the new one, so the lookup uses the new limits as
  // well.
  EXPECT_EQ(e.ColumnOf(-1), -1);

  e.AddPoint(50, 1);
  e.ShowProperties();  // cancelled
  EXPECT_EQ(Kurve().size(), 1u);
}

TEST_F(Plotter, AReversedRangeIsStoredInOrderAsTheChartShowsIt) {
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TXYDlg&>(d);
    for (auto [feld, text] : {std::pair{dlg.yvon, "5"}, {dlg.ybis, "-5"}, {dlg.xVon, "10"}, {dlg.XBis, "-10"}})
      feld->setText(text);
    return mrOk;
  });
  // The ends are swapped before they are stored, so the element and its chart agree. With xmin
  // above xmax the column width would be negative.
  e.ShowProperties();
  EXPECT_EQ((std::vector<double>{e.xmin, e.xmax, e.ymin, e.ymax}), (std::vector<double>{-10, 10, -5, 5}));
  const TRaster* r = e.Graf->Raster;
  EXPECT_EQ((std::vector<double>{r->xmin, r->xmax, r->ymin, r->ymax}), (std::vector<double>{-10, 10, -5, 5}));
  e.AddPoint(0, 1);
  e.AddPoint(-9, 2);
  EXPECT_EQ(Kurve(), (std::vector<std::pair<double, double>>{{-9, 2}, {0, 1}}));
  EXPECT_EQ(e.Spalten[100]->x, 0);

  // A record from before, with its ends the other way round, works as well.
  TFPXY alt;
  // Set directly, past the dialog, so that the record really holds the ends in reverse; reading it
  // has to swap them.
  alt.xmin = 10;
  alt.xmax = -10;
  TFPXY gelesen;
  Uebertrage(alt, gelesen);
  EXPECT_EQ((std::vector<double>{gelesen.xmin, gelesen.xmax}), (std::vector<double>{-10, 10}));
  // Reading lays out no columns that this test could rely on, so the reset comes before the first
  // point.
  gelesen.ResetState();
  gelesen.AddPoint(0, 1);
  EXPECT_EQ(gelesen.Graf->Kurven[0]->Punkte.size(), 1u);
}

TEST(FPXY, DialogTextsInEnglish) {
  // The dialog takes its texts when it is constructed. The global language can therefore go back
  // at once, which also keeps the later tests in German.
  Sprache = 1;
  TXYDlg dlg;
  Sprache = 0;
  EXPECT_EQ(dlg.windowTitle(), "Range");
  EXPECT_EQ(dlg.GroupBox1->title(), "Y-Range");
  EXPECT_EQ(dlg.GroupBox2->title(), "X-Range");
  EXPECT_EQ(dlg.Label3->text(), "Unit:");
  EXPECT_EQ(dlg.Button1->text(), "&Cancel");
  EXPECT_EQ(dlg.Button2->text(), "&OK");
  EXPECT_TRUE(dlg.Button2->isDefault());
  TXYDlg de;
  EXPECT_EQ(de.windowTitle(), "Messbereich");
  EXPECT_EQ(de.GroupBox1->title(), "Y-Skale");
  EXPECT_EQ(de.Label6->text(), "Einheit:");
}

TEST(FPXY, MenuItemsAndTheirTags) {
  TFPXY e;
  // The second value is the tag, 0 for a separator here. Tags do not follow the positions:
  // "Messbereich..." is at index 2 with tag 4.
  const std::vector<std::pair<const char*, int>> erwartet = {
      {"Reset", 1}, {"-", 0}, {"Messbereich...", 4}, {"-", 0}, {"Drucken", 2}, {"Zwischenablage", 3}};
  ASSERT_EQ(e.MenuItems.size(), erwartet.size());
  for (size_t i = 0; i < erwartet.size(); ++i) {
    if (erwartet[i].second == 0) {
      EXPECT_TRUE(e.MenuItems[i]->isSeparator());
      continue;
    }
    EXPECT_EQ(e.MenuItems[i]->text().toStdString(), erwartet[i].first);
    EXPECT_EQ(e.MenuItems[i]->data().toInt(), erwartet[i].second);
    EXPECT_TRUE(e.MenuItems[i]->isEnabled());
  }
}

QByteArray Satz(TFP_Element& e) {
  TMemoryStream m;
  TWriter w(m);
  e.WriteData(m, w);
  // The base record comes first in the stream, so the last RecordSize bytes are the plotter's own.
  return QByteArray(reinterpret_cast<const char*>(m.Memory()), qsizetype(m.Size())).right(TFPXY::RecordSize);
}

TEST_F(Plotter, RecordHoldsSizeRangesAndUnits) {
  // The y range and its unit come before those of x. Sizes have the low byte first, 0x04 + 256 *
  // 0x01 = 260, and each unit is a length byte with ten characters, 50 bytes in all.
  const unsigned char golden[TFPXY::RecordSize] = {
      0x04, 0x01, 0xF1, 0x00,                              // 260 x 241
      0x84, 0x00, 0x00, 0x00, 0x00, 0xA0,                  // ymin -10
      0x84, 0x00, 0x00, 0x00, 0x00, 0x20,                  // ymax 10
      0x02, 'm',  'A',  0,    0,    0,    0, 0, 0, 0, 0,   // y unit
      0x84, 0x00, 0x00, 0x00, 0x00, 0xA0,                  // xmin -10
      0x84, 0x00, 0x00, 0x00, 0x00, 0x20,                  // xmax 10
      0x02, 'm',  'V',  0,    0,    0,    0, 0, 0, 0, 0,   // x unit
  };
  EXPECT_EQ(Satz(e), QByteArray(reinterpret_cast<const char*>(golden), sizeof golden));

  // The new values differ from the defaults of the element that reads them, so a field that was
  // skipped would show. ymin stays at -10.
  e.xmin = 0;
  e.xmax = 20;
  e.ymax = 5;
  e.XEinheit = "s";
  e.YEinheit = "V";
  TFPXY r;
  EXPECT_EQ(Uebertrage(e, r), 0);
  EXPECT_EQ(r.size(), QSize(260, 241));
  EXPECT_EQ((std::vector<double>{r.xmin, r.xmax, r.ymin, r.ymax}), (std::vector<double>{0, 20, -10, 5}));
  EXPECT_EQ(r.Graf->XEinheit->Caption(), "s");
  EXPECT_EQ(r.Graf->YEinheit->Caption(), "V");
  const TRaster* q = r.Graf->Raster;
  EXPECT_EQ((std::vector<double>{q->xmin, q->xmax, q->ymin, q->ymax}), (std::vector<double>{0, 20, -10, 5}));
  EXPECT_EQ(Satz(r), Satz(e));
  // The width read from the record gives 200 columns again, now over 0 to 20, so column 100 lies
  // at 100 * 0.1 = 10.
  r.ResetState();
  EXPECT_EQ(r.Spalten.size(), 200u);
  EXPECT_EQ(r.Spalten[100]->x, 10);
}
}  // namespace
