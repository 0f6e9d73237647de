/*
 * Tests the logger's recorder chart without a window around it: sampling, paging and scrolling,
 * zoom, recorder files and the range dialog. No event loop runs while a test samples; it calls
 * TimerTick itself, so that time on the chart is the number of ticks times the interval. The
 * fixture's device supplies the values, and its counters show how often the chart reported a start
 * or a stop.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "Fehleingaben.h"
#include "Graf.h"
#include "IOInterface.h"
#include "PaintBox.h"
#include "Raster.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "YRangeDlg.h"
#include "YTGraf.h"

using Tarvilog::TYTGraf;

namespace {
// A device whose first reading the test sets.
class TFesterMesswert : public TIOInterface {
 public:
  long double Wert = 0;
  long double GetMesswert(int i) override { return i == 0 ? Wert : 0; }
};

struct YTGraf : testing::Test {
  void SetUp() override {
    graf = std::make_unique<TYTGraf>();
    // The size fixes the raster's width in pixels, and with it the time span of a page.
    graf->resize(600, 400);
    auto d = std::make_unique<TFesterMesswert>();
    // The chart owns the device; this pointer is good only while the chart keeps it.
    device = d.get();
    graf->Device = std::move(d);
    graf->OnStart = [this] { ++starts; };
    graf->OnStop = [this] { ++stops; };
  }
  QString Datei(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // A recorder file of `n` points in curve 0 with the time-base index `zeitbasis`.
  QString SchreibeDatei(const char* name, int zeitbasis, int n) {
    // A second chart writes the file, so the one under test stays untouched until it loads.
    TYTGraf quelle;
    quelle.resize(600, 400);
    for (int i = 0; i < n; ++i) quelle.AddWert(0, i * 0.5, i);
    quelle.Graf->Kommentarzeilen = QStringList{"Zeile 1", "Zeile 2"};
    // Assigned directly and not through a button, so that an index the logger doesn't offer, such
    // as 8, can get into a file.
    quelle.Zeitbasis = zeitbasis;
    const QString pfad = Datei(name);
    EXPECT_TRUE(quelle.SaveToFile(pfad));
    return pfad;
  }
  QTemporaryDir dir;
  ScriptedDialogHost dialogs;
  std::unique_ptr<TYTGraf> graf;
  TFesterMesswert* device = nullptr;
  int starts = 0, stops = 0;
};
}  // namespace

TEST_F(YTGraf, SamplesTheFirstReadingUntil16000Points) {
  graf->Fliessend = true;
  graf->Start();
  EXPECT_TRUE(graf->Recording);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(graf->Timer->isActive());
  EXPECT_EQ(graf->Timer->interval(), 100);
  // The last of these ticks brings the 16000th point and ends the recording. Sample 10 has the
  // value 10 % 7 = 3, and sample 15999 lies at 15999 * 0.1 = 1599.9 s.
  for (int i = 0; i < 16000; ++i) {
    device->Wert = i % 7;
    graf->TimerTick();
  }
  const auto& k = graf->Kanaele[0];
  ASSERT_EQ(k.size(), 16000u);
  EXPECT_DOUBLE_EQ(k[0].x, 0);
  EXPECT_DOUBLE_EQ(k[9].x, 0.9);
  EXPECT_DOUBLE_EQ(k[15999].x, 1599.9);
  EXPECT_DOUBLE_EQ(k[10].y, 3);
  EXPECT_FALSE(graf->Recording);
  EXPECT_FALSE(graf->Timer->isActive());
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(graf->Kanaele[1].empty());
}

TEST_F(YTGraf, PagedDisplayJumpsOnePageAhead) {
  // One second per sample makes one sample per pixel, so a page of W pixels spans W seconds.
  graf->SetInterval(1.0);
  const int W = graf->Graf->Raster->width();
  ASSERT_GT(W, 10);
  EXPECT_DOUBLE_EQ(graf->Graf->Raster->xmin, 0);
  EXPECT_DOUBLE_EQ(graf->Graf->Raster->xmax, W);
  graf->Start();
  for (int i = 0; i < W; ++i) graf->TimerTick();
  EXPECT_DOUBLE_EQ(graf->Graf->Raster->xmin, 0);  // the sample at t = W - 1 still fits
  graf->TimerTick();                               // t = W
  EXPECT_DOUBLE_EQ(graf->Graf->Raster->xmin, W);
  EXPECT_DOUBLE_EQ(graf->Graf->Raster->xmax, 2.0 * W);
}

TEST_F(YTGraf, ScrollingKeepsTheNewestSampleAtTheRightEdge) {
  graf->Fliessend = true;
  graf->Start();
  // Fifty ticks at 0.1 s end at sample 49, hence 4.9.
  for (int i = 0; i < 50; ++i) graf->TimerTick();
  EXPECT_NEAR(graf->Graf->Raster->xmax, 4.9, 1e-9);
}

TEST_F(YTGraf, ZoomButtonsScaleTheHalfSpan) {
  // Both limits take the same factor, so a range around 0 stays centred on 0.
  graf->ToolClick(10);
  graf->ToolClick(10);
  graf->ToolClick(9);
  EXPECT_DOUBLE_EQ(graf->Graf->Raster->ymin, -3.75);
  EXPECT_DOUBLE_EQ(graf->Graf->Raster->ymax, 3.75);
  const double x0 = graf->Graf->Raster->xmin;
  graf->ToolClick(0);
  graf->ToolClick(11);
  EXPECT_DOUBLE_EQ(graf->Graf->Raster->xmin, x0);
}

TEST_F(YTGraf, RecordingLocksTheSideStripsOnly) {
  graf->ToolClick(1);
  EXPECT_FALSE(graf->Graf->RandLinks->isEnabled());
  EXPECT_FALSE(graf->Graf->RandRechts->isEnabled());
  EXPECT_TRUE(graf->Graf->RandOben->isEnabled());
  EXPECT_TRUE(graf->Graf->Busy);
  graf->ToolClick(2);
  EXPECT_TRUE(graf->Graf->RandLinks->isEnabled());
  EXPECT_FALSE(graf->Graf->Busy);
}

TEST_F(YTGraf, ANewIntervalRestartsARecordingEmpty) {
  graf->Start();
  for (int i = 0; i < 5; ++i) graf->TimerTick();
  // The five points were taken at another spacing; they are dropped, and counting starts again at
  // 0 without the recording ending.
  graf->SetInterval(2.0);
  EXPECT_TRUE(graf->Recording);
  EXPECT_TRUE(graf->Kanaele[0].empty());
  EXPECT_EQ(graf->SampleNr, 0);
  EXPECT_EQ(graf->Timer->interval(), 2000);
}

TEST_F(YTGraf, AFileWithAForeignTimeBaseKeepsTheLoggersOwn) {
  // The logger's own indexes run from 0 to 7. With 8 the handler is not called and the chart keeps
  // its index, but the points still load.
  const QString pfad = SchreibeDatei("fremd.grf", 8, 30);
  graf->Zeitbasis = 3;
  int tbLoads = 0;
  graf->OnTBLoad = [&] { ++tbLoads; };
  ASSERT_TRUE(graf->LoadFromFile(pfad));
  EXPECT_EQ(tbLoads, 0);
  EXPECT_EQ(graf->Zeitbasis, 3);
  EXPECT_EQ(graf->Kanaele[0].size(), 30u);
}

TEST_F(YTGraf, AFileWithTheLoggersTimeBaseSetsItBeforeThePoints) {
  const QString pfad = SchreibeDatei("eigen.grf", 5, 30);
  // A value the load can't produce, so that 0 below proves the handler ran and found the curve
  // empty.
  size_t punkteBeimLaden = 99;
  graf->OnTBLoad = [&] {
    punkteBeimLaden = graf->Kanaele[0].size();
    // A new interval can empty the curves, so the handler has to run before the points arrive.
    graf->SetInterval(5.0);
  };
  ASSERT_TRUE(graf->LoadFromFile(pfad));
  EXPECT_EQ(punkteBeimLaden, 0u);
  EXPECT_EQ(graf->Zeitbasis, 5);
  EXPECT_EQ(graf->Kanaele[0].size(), 30u);
  // Loading again replaces the contents: 30 points and two comment lines, not 60 and four.
  ASSERT_TRUE(graf->LoadFromFile(pfad));
  EXPECT_EQ(graf->Graf->Kommentarzeilen, QStringList({"Zeile 1", "Zeile 2"}));
  EXPECT_EQ(graf->Kanaele[0].size(), 30u);
}

TEST_F(YTGraf, ADamagedFileLeavesTheChartAsItWas) {
  graf->AddWert(0, 0, 1);
  graf->AddWert(0, 0.1, 2);
  QFile f(Datei("kaputt.grf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The bad line comes after two readable ones, so the chart must not be cleared before the whole
  // file has been understood.
  f.write("0\r\nV\r\nnot a number\r\n");
  f.close();
  EXPECT_FALSE(graf->LoadFromFile(Datei("kaputt.grf")));
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(graf->Kanaele[0].size(), 2u);
}

TEST_F(YTGraf, RangeDialogSetsRangeAndUnit) {
  // Exponents are accepted in either case, and the unit is cut to ten characters.
  struct Fall {
    const char *von, *bis, *einheit;
    double ymin, ymax;
    const char* unit;
  } faelle[] = {
      {"-2.5", "7.25", "mV", -2.5, 7.25, "mV"},
      {"-1e2", "1E3", "Ampere pro Meter", -100, 1000, "Ampere pro"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.von);
    QString vonText;
    dialogs.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<Tarvilog::TYRangeDlg&>(d);
      vonText = dlg.von->text();
      dlg.von->setText(QString::fromLatin1(f.von));
      dlg.bis->setText(QString::fromLatin1(f.bis));
      dlg.Einheit->setText(QString::fromLatin1(f.einheit));
      return mrOk;
    });
    graf->ToolClick(3);
    // In the second case the field shows the -2.5 left by the first, so a decimal comma would be
    // seen here.
    EXPECT_FALSE(vonText.contains(','));
    EXPECT_DOUBLE_EQ(graf->Graf->Raster->ymin, f.ymin);
    EXPECT_DOUBLE_EQ(graf->Graf->Raster->ymax, f.ymax);
    EXPECT_EQ(graf->YEinheit, QString::fromLatin1(f.unit));
  }
}

TEST(YTGrafBereich, TheRangeDialogRefusesEveryEntryThatIsNoNumber) {
  TYTGraf graf;
  graf.resize(600, 400);
  // "12abc" begins with a number, which a lenient conversion would take as 12, and "1e309" is
  // beyond the range of a double.
  const TFeldFall fall{"logger range minimum", [&] { graf.ToolClick(3); },
                       [](QDialog& d) { return static_cast<Tarvilog::TYRangeDlg&>(d).von; }, "Bereich, Min",
                       "Range, Min", fehleingaben::kDoubleVon, fehleingaben::kDoubleBis,
                       [&] { return QString::number(graf.Graf->Raster->ymin); }, {"12abc", "1e309"}};
  fehleingaben::Pruefe(fall);
}

TEST(YTGrafTexte, NumbersAndTheEnglishRangeDialog) {
  EXPECT_EQ(TYTGraf::FloatToText(-10), "-10");
  EXPECT_EQ(TYTGraf::FloatToText(0.125), "0.125");
  // The dialog takes its texts while it is built, so the language can go back before the checks.
  // No fixture would restore it here.
  Sprache = 1;
  Tarvilog::TYRangeDlg dlg;
  Sprache = 0;
  EXPECT_EQ(dlg.windowTitle(), "Y-Range");
  EXPECT_EQ(dlg.Button2->text(), "&Cancel");
  EXPECT_EQ(dlg.Button1->text(), "&OK");
}
