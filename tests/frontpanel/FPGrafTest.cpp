/*
 * Drives a strip chart recorder with four channels through its public operations and checks the
 * chart it leaves behind. Samples go in by AddWerte and stay in full in Kanaele, while the curves
 * of the chart hold pointers to the thinned selection that the current view needs. The fixture
 * writes the callbacks into one string of letters, so the tests can check their order as well as
 * their number. Dialogs, file dialogs and messages go through a scripted host, which a test must
 * load before it triggers the menu entry. A second fixture adds a temporary directory for saving,
 * loading and damaging files.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "FPGraf.h"
#include "FPXY.h"
#include "Graf.h"
#include "GrafDatei.h"
#include "GrafLabel.h"
#include "Kommentar.h"
#include "Kurve.h"
#include "PaintBox.h"
#include "Raster.h"
#include "ScriptedDialogHost.h"
#include "YRangeDlg.h"

namespace {
// A recorder whose plot area is 500 pixels wide, with its events counted.
struct Schreiber : testing::Test {
  // The margins take 64 pixels, so a width of 564 leaves 500 for the plot. The callbacks are
  // attached last, so the string holds nothing from the layout and each test starts with it empty.
  void SetUp() override {
    e.resize(564, 241);
    e.Graf->FillParent();
    e.Graf->Auslegen();
    e.OnStart = [this] { ereignisse += 'S'; };
    e.OnStop = [this] { ereignisse += 'P'; };
    e.OnTBChange = [this] { ereignisse += 'T'; };
  }
  // The x values start at 0 in every call and use the time step of that moment. Set Zeitschritt
  // before filling, and call Clear before filling the same channel again, or its x values run
  // backwards.
  void Fuelle(int kanal, int n, double y = 1.0) {
    for (int i = 0; i < n; ++i) e.AddWerte(kanal, i * e.Zeitschritt, y);
  }
  // The indexes of the display list, for points recorded at i * time step.
  std::vector<long long> Anzeige(int kanal) const {
    // Rounding takes away the error of products such as 3 * 0.1. The result is an index only while
    // the time step is still the one used for filling.
    std::vector<long long> r;
    for (const TKurvenPunkt* p : e.Graf->Kurven[size_t(kanal)]->Punkte) r.push_back(std::llround(p->x / e.Zeitschritt));
    return r;
  }
  // The order is left, right, bottom, top, as in the arguments of SetRange.
  std::vector<double> Sicht() const {
    const TRaster* r = e.Graf->Raster;
    return {r->xmin, r->xmax, r->ymin, r->ymax};
  }

  // Declared before the recorder, so it is constructed first and destroyed last.
  ScriptedDialogHost host;
  TFPGraf e;
  // S for start, P for stop and T for a new time step, in the order in which they arrive.
  std::string ereignisse;
};

TEST(FPGraf, StartsWithFourColouredChannelsAndAScrolledEmptyView) {
  TFPGraf e;
  EXPECT_EQ(e.size(), QSize(300, 200));
  EXPECT_EQ(e.Graf->geometry(), e.rect());
  ASSERT_EQ(e.Graf->Kurven.size(), 4u);
  const TColor farben[] = {clRed, clBlue, clGreen, clFuchsia};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(e.Graf->Kurven[i]->Farbe, farben[i]);
  EXPECT_EQ(e.Graf->YEinheit->Caption(), "mV");
  EXPECT_TRUE(e.Graf->TimeMode());
  EXPECT_EQ(e.Zeitschritt, 0.1);
  EXPECT_EQ(e.Zeitbasis, 0);
  EXPECT_FALSE(e.Recording);
  EXPECT_TRUE(e.BreiteVeraenderbar && e.HoeheVeraenderbar);
  // The plot area of a 300-pixel chart is 236 pixels wide: the empty view ends one step before 0.
  EXPECT_EQ(e.Graf->Raster->width(), 236);
  // 236 columns of 0.1 s each: the left edge is 0 - 236 * 0.1 = -23.6 and the right edge 0 - 0.1.
  // This is the formula of ScrollToEnd with no samples.
  EXPECT_DOUBLE_EQ(e.Graf->Raster->xmin, -23.6);
  EXPECT_DOUBLE_EQ(e.Graf->Raster->xmax, -0.1);
  EXPECT_EQ(e.Graf->Raster->ymin, -10);
  EXPECT_EQ(e.Graf->Raster->ymax, 10);
}

TEST(FPGraf, TimeBasesGiveTheirSeconds) {
  const double sekunden[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 30, 60, 120, 300, 600, 1200, 1800};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(TFPGraf::ZeitbasisSekunden(i), sekunden[i]) << i;
  // An index outside 0 to 13 gives a result that tests as false, which lets SetTimebase tell it
  // from a valid one.
  EXPECT_FALSE(TFPGraf::ZeitbasisSekunden(-1));
  EXPECT_FALSE(TFPGraf::ZeitbasisSekunden(14));
  // The range dialog offers as many time bases.
  EXPECT_EQ(TYRangeDlg::ZeitbasisTexte().size(), 14);
}

TEST_F(Schreiber, TheSixteenThousandthPointStopsTheRecordingAndIsKept) {
  Fuelle(0, 15999);
  EXPECT_EQ(ereignisse, "");
  // The indexes 0 to 15998 are already in, so this is point number 16000. It raises the stop
  // callback, and so does each later point, but the points are stored all the same.
  e.AddWerte(0, 1599.9, 2.0);
  EXPECT_EQ(ereignisse, "P");
  e.AddWerte(0, 1600.0, 3.0);
  EXPECT_EQ(ereignisse, "PP");
  EXPECT_EQ(e.Kanaele[0].size(), 16001u);
  EXPECT_EQ(e.Kanaele[0].back().y, 3.0);
  // Another channel counts on its own; a channel that does not exist takes nothing.
  e.AddWerte(1, 0, 1);
  e.AddWerte(4, 0, 1);
  e.AddWerte(-1, 0, 1);
  EXPECT_EQ(ereignisse, "PP");
  EXPECT_EQ(e.Kanaele[1].size(), 1u);
}

TEST_F(Schreiber, ScrollToEndShowsTheNewestSampleAtTheRightEdge) {
  Fuelle(0, 10);
  Fuelle(2, 4);
  // The longest channel decides: ten samples end at 0.9, and 500 columns of 0.1 s put the left
  // edge at 1 - 50 = -49. The four samples of channel 2 have no influence, and the y range stays.
  e.ScrollToEnd();
  EXPECT_EQ(Sicht(), (std::vector<double>{10 * 0.1 - 500 * 0.1, 10 * 0.1 - 0.1, -10, 10}));
  // The display lists follow the new view.
  EXPECT_EQ(Anzeige(0).back(), 9);
}

TEST_F(Schreiber, DisplayListsAreThinnedToAboutOnePointPerColumn) {
  // With a step of 1 the x of a sample equals its index, so the view limits in the table can be
  // read as sample numbers.
  e.Zeitschritt = 1;
  // The stride is the number of samples in view per pixel column, at least 1. For 5000 to 15000 it
  // is 10000 / 500 = 20, which gives 501 points, and one neighbour on each side makes 503. The
  // neighbours let the line run to the edges of the plot: a view from 2.1 to 2.4 holds no sample,
  // yet needs 2 and 3 for its segment.
  struct {
    const char* fall;
    int anzahl;
    double xmin, xmax;
    size_t groesse;
    std::vector<long long> anfang, ende;
  } faelle[] = {
      {"three points in view are all drawn", 3, 0, 499, 3, {0, 1, 2}, {0, 1, 2}},
      {"stride 20 with one point before and one after the view", 20000, 5000, 15000, 503, {4999, 5000, 5020},
       {14980, 15000, 15001}},
      {"near the end no point lies beyond", 20000, 19990, 20500, 11, {19989, 19990, 19991}, {19998, 19999}},
      {"a view before the first point draws nothing", 20000, -100, -1, 0, {}, {}},
      {"a view after the last point draws nothing", 20000, 20000.5, 20100, 0, {}, {}},
      // Stride 1: every sample in view, and the first one too.
      {"the first sample in view is drawn", 10, 2.6, 8, 8, {2, 3, 4}, {8, 9}},
      {"a view between two samples draws their segment", 10, 2.1, 2.4, 2, {2, 3}, {2, 3}},
      {"a view around one sample draws both its segments", 10, 2.6, 3.4, 3, {2, 3, 4}, {2, 3, 4}},
      {"a view around a midpoint joins its neighbours only", 10, 2.4, 2.6, 2, {2, 3}, {2, 3}},
      {"view edges on samples keep the samples beside them", 10, 2, 5, 6, {1, 2, 3}, {5, 6}},
  };
  // Clear comes first because Fuelle appends. The display list is read right after SetRange, so a
  // change of the view has to rebuild it without a call of UpdateKurven.
  for (const auto& f : faelle) {
    e.Clear();
    Fuelle(0, f.anzahl);
    e.Graf->SetRange(f.xmin, f.xmax, -10, 10);
    const std::vector<long long> a = Anzeige(0);
    EXPECT_EQ(a.size(), f.groesse) << f.fall;
    // The slices below would reach outside a list that is too short. The wrong size has been
    // reported by then, so the loop goes on with the next case.
    if (a.size() < f.anfang.size() || a.size() < f.ende.size()) continue;
    EXPECT_EQ(std::vector<long long>(a.begin(), a.begin() + long(f.anfang.size())), f.anfang) << f.fall;
    EXPECT_EQ(std::vector<long long>(a.end() - long(f.ende.size()), a.end()), f.ende) << f.fall;
  }
  // A channel with fewer than two points keeps its display list.
  e.Clear();
  Fuelle(1, 1);
  // A point that belongs to no channel: if UpdateKurven rebuilt the list, this pointer would be
  // gone from it.
  TKurvenPunkt fremd{7, 7};
  e.Graf->Kurven[1]->Punkte = {&fremd};
  e.UpdateKurven();
  EXPECT_EQ(e.Graf->Kurven[1]->Punkte, std::vector<TKurvenPunkt*>{&fremd});
  // The curve holds a bare pointer to a local variable and the chart outlives this function, so
  // the list must be emptied before the test ends.
  e.Graf->Kurven[1]->Punkte.clear();
}

// A flat curve would give a y range of no height, so it gets 100000 on either side: 2.5 becomes
// -99997.5 to 100002.5. The limits are taken over all channels, and as soon as the y values differ
// nothing is added.
TEST_F(Schreiber, ZoomAllTakesEveryPointAndWidensAFlatCurve) {
  e.Zeitschritt = 1;
  e.Graf->SetRange(100, 200, 0, 1);
  e.ZoomAll();
  EXPECT_EQ(Sicht(), (std::vector<double>{100, 200, 0, 1})) << "without points the view stays";
  Fuelle(0, 10, 2.5);
  Fuelle(3, 4, 2.5);
  e.ZoomAll();
  EXPECT_EQ(Sicht(), (std::vector<double>{0, 9, -99997.5, 100002.5}));
  e.AddWerte(1, -5, -3);
  e.AddWerte(1, 20, 8);
  e.ZoomAll();
  EXPECT_EQ(Sicht(), (std::vector<double>{-5, 20, -3, 8}));
}

TEST_F(Schreiber, AChangeOfTheTimeBaseClearsAndRestartsARunningRecording) {
  Fuelle(0, 5);
  e.Graf->Raster->AddKommentar(10, 10);
  // Index 4 is 2 s. The recorder is not running here, so the time step is announced but no stop
  // and start follow.
  e.Zeitbasis = 4;
  e.SetTimebase();
  EXPECT_EQ(e.Zeitschritt, 2.0);
  EXPECT_EQ(ereignisse, "T");
  EXPECT_TRUE(e.Kanaele[0].empty());
  EXPECT_TRUE(e.Graf->Raster->Kommentare.empty());
  EXPECT_TRUE(e.Graf->Kurven[0]->Punkte.empty());

  ereignisse.clear();
  // SetRunning raises no callback itself: the string was just cleared and later holds just the
  // three letters of SetTimebase. Those show the order, first the new step, then stop, then start.
  e.SetRunning(true);
  Fuelle(0, 5);
  e.Zeitbasis = 99;  // no time base: the step stays
  e.SetTimebase();
  EXPECT_EQ(e.Zeitschritt, 2.0);
  EXPECT_EQ(ereignisse, "TPS");
  EXPECT_TRUE(e.Kanaele[0].empty());
}

TEST_F(Schreiber, RecordingMakesTheChartBusyAndLocksItsEdges) {
  // True comes first, so that the second pass shows the locks being released again and not merely
  // the initial state.
  for (bool an : {true, false}) {
    e.SetRunning(an);
    EXPECT_EQ(e.Recording, an);
    EXPECT_EQ(e.Graf->Busy, an);
    EXPECT_EQ(e.Graf->Raster->Busy, an);
    for (TPaintBox* r : {e.Graf->RandLinks, e.Graf->RandRechts, e.Graf->RandOben, e.Graf->RandUnten})
      EXPECT_EQ(r->isEnabled(), !an);
  }
}

TEST_F(Schreiber, TheMenuOffersWhatTheRecordingStateAllows) {
  // The number is the tag of the entry, with 0 marking a separator in this table. Tag and position
  // differ: "Laden..." is at index 7 with tag 8 and "Speichern..." at index 8 with tag 7. The
  // other tests trigger entries by index, so a new entry in the middle shifts them.
  const std::vector<std::pair<const char*, int>> erwartet = {
      {"Start", 1}, {"Stop", 2},       {"-", 0},        {"Messbereich...", 9}, {"-", 0},
      {"Zoom alles", 5}, {"-", 0}, {"Laden...", 8}, {"Speichern...", 7}, {"Drucken...", 6}, {"Zwischenablage", 10}};
  ASSERT_EQ(e.MenuItems.size(), erwartet.size());
  for (size_t i = 0; i < erwartet.size(); ++i) {
    QAction* a = e.MenuItems[i];
    if (erwartet[i].second == 0) {
      EXPECT_TRUE(a->isSeparator()) << i;
      continue;
    }
    EXPECT_EQ(a->text().toStdString(), erwartet[i].first);
    EXPECT_EQ(a->data().toInt(), erwartet[i].second);
  }
  for (bool an : {false, true}) {
    e.SetRunning(an);
    e.PopupMenuPopup();
    // One digit per entry without the separators, from Start to Zwischenablage. During a recording
    // "01100001" leaves Stop, Messbereich and Zwischenablage; otherwise everything but Stop is
    // enabled.
    std::string frei;
    for (QAction* a : e.MenuItems)
      if (!a->isSeparator()) frei += a->isEnabled() ? '1' : '0';
    EXPECT_EQ(frei, an ? "01100001" : "10111111") << "recording " << an;
  }
}

TEST_F(Schreiber, StartAndStopFromTheMenu) {
  Fuelle(0, 5);
  // The menu clears the chart as well as starting, which SetRunning alone does not do.
  e.MenuItems[0]->trigger();
  EXPECT_EQ(ereignisse, "S");
  EXPECT_TRUE(e.Kanaele[0].empty()) << "Start clears the chart";
  e.MenuItems[1]->trigger();
  EXPECT_EQ(ereignisse, "SP");
}

TEST_F(Schreiber, RangeDialogIsFilledAndItsOkClearsTheChartAndTakesTheValues) {
  Fuelle(0, 5);
  std::vector<std::string> gezeigt;
  // Each queued function answers one dialog, and what it returns is the result of that dialog. The
  // cast to a reference throws if a dialog of another type opens.
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TYRangeDlg&>(d);
    gezeigt = {dlg.von->text().toStdString(), dlg.bis->text().toStdString(), dlg.Einheit->text().toStdString(),
               std::to_string(dlg.CB_Timebase->currentIndex()), dlg.CB_SoftScroll->isChecked() ? "soft" : "hart"};
    return mrOk;
  });
  e.MenuItems[3]->trigger();
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"-10", "10", "mV", "0", "soft"}));
  EXPECT_TRUE(e.Kanaele[0].empty()) << "OK without changes empties the chart";
  // OK announces the time step even when the index is still 0.
  EXPECT_EQ(ereignisse, "T");

  // The second round changes every field. A comma counts as a decimal point, a unit is cut to ten
  // characters ("Kilovoltmeter" to "Kilovoltme"), and index 8 is 60 s.
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TYRangeDlg&>(d);
    dlg.von->setText("-2.5");
    dlg.bis->setText("7,5");
    dlg.Einheit->setText("Kilovoltmeter");
    dlg.CB_Timebase->setCurrentIndex(8);
    dlg.CB_SoftScroll->setChecked(false);
    return mrOk;
  });
  e.ShowProperties();
  EXPECT_EQ(e.Zeitbasis, 8);
  EXPECT_EQ(e.Zeitschritt, 60.0);
  EXPECT_FALSE(e.Graf->SoftScrolling);
  EXPECT_EQ(e.ymin, -2.5);
  EXPECT_EQ(e.ymax, 7.5);
  EXPECT_EQ(e.YEinheit, "Kilovoltme");
  EXPECT_EQ(e.Graf->YEinheit->Caption(), "Kilovoltme");
  EXPECT_EQ(e.Graf->Raster->ymin, -2.5);
  EXPECT_EQ(e.Graf->Raster->ymax, 7.5);

  // The last OK emptied the chart, so new points are needed to show that a cancelled dialog leaves
  // them alone. Both queued functions are used up, so the next dialog ends without OK.
  Fuelle(0, 5);
  e.ShowProperties();  // cancelled
  EXPECT_EQ(e.Kanaele[0].size(), 5u);
  EXPECT_EQ(e.Zeitbasis, 8);
}

// The element's record after its base record.
QByteArray Satz(TFP_Element& e) {
  // WriteData puts the base record in front, so the element's own part is the last RecordSize
  // bytes, whatever the length of the base. The bytes are copied, so the result outlives the
  // stream.
  TMemoryStream m;
  TWriter w(m);
  e.WriteData(m, w);
  const QByteArray alles(reinterpret_cast<const char*>(m.Memory()), qsizetype(m.Size()));
  return alles.right(TFPGraf::RecordSize);
}

TMemoryStream Strom(TFP_Element& e) {
  TMemoryStream m;
  TWriter w(m);
  e.WriteData(m, w);
  // Writing leaves the position at the end; a reader needs it back at the start.
  m.SetPosition(0);
  return m;
}

TEST(FPGraf, RecordHoldsSizeTimeStepRangeUnitSoftScrollAndTimeBase) {
  TFPGraf e;
  e.resize(400, 250);
  e.ymin = -5;
  e.ymax = 20;
  e.YEinheit = "V";
  e.Graf->SoftScrolling = false;
  e.Zeitbasis = 5;
  e.SetTimebase();
  // Numbers stand with the low byte first: 0x90 + 256 * 0x01 = 400. The unit takes a length byte
  // and ten characters, filled up with zeros. The fields add up to 36 bytes, and their order is
  // fixed by the records already stored.
  const unsigned char golden[TFPGraf::RecordSize] = {
      0x90, 0x01, 0xFA, 0x00,                    // 400 x 250
      0x83, 0x00, 0x00, 0x00, 0x00, 0x20,        // 5 s
      0x83, 0x00, 0x00, 0x00, 0x00, 0xA0,        // -5
      0x85, 0x00, 0x00, 0x00, 0x00, 0x20,        // 20
      0x01, 'V',  0,    0,    0,    0,    0, 0, 0, 0, 0,  // unit
      0x00,                                      // no soft scrolling
      0x05, 0x00,                                // time base 5
  };
  EXPECT_EQ(Satz(e), QByteArray(reinterpret_cast<const char*>(golden), sizeof golden));

  TFPGraf r;
  TMemoryStream m = Strom(e);
  TReader rd(m);
  r.ReadData(m, rd, 2);
  // Nothing may be left over, or whatever follows this record in the stream would be read from the
  // wrong place.
  EXPECT_EQ(m.Remaining(), 0);
  EXPECT_EQ(r.size(), QSize(400, 250));
  EXPECT_EQ(r.Graf->size(), QSize(400, 250));
  EXPECT_EQ(r.ymin, -5);
  EXPECT_EQ(r.ymax, 20);
  EXPECT_EQ(r.Graf->Raster->ymin, -5);
  EXPECT_EQ(r.Graf->Raster->ymax, 20);
  EXPECT_EQ(r.YEinheit, "V");
  EXPECT_EQ(r.Graf->YEinheit->Caption(), "V");
  EXPECT_FALSE(r.Graf->SoftScrolling);
  EXPECT_EQ(r.Zeitbasis, 5);
  EXPECT_EQ(r.Zeitschritt, 5.0);
  // Writing what was read gives the same bytes, so no field is lost or rounded on the way.
  EXPECT_EQ(Satz(r), Satz(e));
}

// A base record followed by the given element record.
TMemoryStream StromMit(const QByteArray& satz) {
  TMemoryStream m;
  // The integer and the boolean form the base record that Satz cuts off.
  TWriter w(m);
  w.WriteInteger(0);
  w.WriteBoolean(false);
  w.Write(satz.constData(), satz.size());
  m.SetPosition(0);
  return m;
}

TEST(FPGraf, RecordWithoutATimeBaseKeepsItsTimeStepAndDamagedSizesAreIgnored) {
  TFPGraf e;
  // Index -1 names no time base, so the step must come from its own field. 0.25 has an exact
  // binary form, so it can be compared without a tolerance.
  e.Zeitschritt = 0.25;
  e.Zeitbasis = -1;
  const QByteArray satz = Satz(e);
  // One bad side discards both: a height of 100 would do, but with a width of 0, -5 or 30000 the
  // size stays at the 300 x 200 of a new element. The other fields are still read.
  struct {
    int16_t w, h;
    QSize erwartet;
  } faelle[] = {{0, 100, {300, 200}}, {-5, 100, {300, 200}}, {30000, 100, {300, 200}}, {120, 80, {120, 80}}};
  for (const auto& f : faelle) {
    QByteArray s = satz;
    // The way through uint16_t keeps the bit pattern of a negative size: -5 becomes 0xFFFB, stored
    // as FB FF.
    s[0] = char(uint16_t(f.w) & 0xFF);
    s[1] = char(uint16_t(f.w) >> 8);
    s[2] = char(uint16_t(f.h) & 0xFF);
    s[3] = char(uint16_t(f.h) >> 8);
    TMemoryStream m = StromMit(s);
    TFPGraf r;
    TReader rd(m);
    r.ReadData(m, rd, 2);
    EXPECT_EQ(r.size(), f.erwartet) << f.w << "x" << f.h;
    EXPECT_EQ(r.Zeitschritt, 0.25);
    EXPECT_EQ(r.Zeitbasis, -1);
  }
  // A record cut short is a read error, not a crash.
  TMemoryStream m = StromMit(satz.left(TFPGraf::RecordSize - 3));
  TFPGraf r;
  TReader rd(m);
  EXPECT_THROW(r.ReadData(m, rd, 2), EReadError);
}

// Files of the recorder through its own operations.
struct SchreiberDatei : Schreiber {
  void SetUp() override {
    // The override replaces the base version, so the recorder has to be set up from here.
    Schreiber::SetUp();
    name = dir.filePath("aufnahme.GRF");
  }
  // Four channels, texts, limits, a view and an annotation.
  void Beschreibe() {
    // Channel k gets 20 + k points with values from 10 * k upwards, so swapped channels would be
    // noticed. Channel 3 ends at x = 22 * 0.5 = 11 and y = 30 + 22 * 0.25 = 35.5. Halves and
    // quarters are exact in binary, which allows plain comparisons after loading.
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 20 + k; ++i) e.AddWerte(k, i * 0.5, k * 10 + i * 0.25);
    e.Graf->Headline = "Versuch 1";
    e.Graf->Kommentarzeilen = QStringList{"warm", "trocken"};
    e.Graf->Kurven[1]->Name = "Temperatur";
    e.Graf->Kurven[1]->Einheit = QString::fromUtf8("°C");
    e.Graf->XLowerLimit = -1000;
    e.Graf->SetXEinheit("s");
    e.Graf->SetYEinheit("V");
    e.Graf->SetRange(1, 9, -4, 40);
    TKommentar* k = e.Graf->Raster->AddKommentar(100, 50);
    k->SetCaption("Spitze");
  }
  void Schreibe(const QByteArray& text) {
    QFile f(name);
    // A failed assertion leaves just this function; the test that called it goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QByteArray Inhalt() {
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  QTemporaryDir dir;
  QString name;
};

TEST_F(SchreiberDatei, ASavedFileLoadsBackAsItWas) {
  Beschreibe();
  ASSERT_TRUE(e.SaveToFile(name));
  const QByteArray gespeichert = Inhalt();

  TFPGraf r;
  // The same size as the source, because the pixel position of the annotation is compared below.
  r.resize(e.size());
  r.Graf->FillParent();
  for (int mal = 0; mal < 2; ++mal) {
    ASSERT_TRUE(r.LoadFromFile(name));
    EXPECT_EQ(r.Graf->Headline, "Versuch 1");
    EXPECT_EQ(r.Graf->Kommentarzeilen, (QStringList{"warm", "trocken"})) << "loading twice duplicates nothing";
    EXPECT_EQ(r.Graf->XLowerLimit, -1000);
    EXPECT_EQ(r.Graf->XEinheit->Caption(), "s");
    EXPECT_EQ(r.Graf->YEinheit->Caption(), "V");
    EXPECT_EQ(r.Graf->Kurven[1]->Name, "Temperatur");
    EXPECT_EQ(r.Graf->Kurven[1]->Einheit, QString::fromUtf8("°C"));
    EXPECT_EQ(r.Graf->Kurven[3]->Farbe, clFuchsia);
    const TRaster* q = r.Graf->Raster;
    EXPECT_EQ((std::vector<double>{q->xmin, q->xmax, q->ymin, q->ymax}), (std::vector<double>{1, 9, -4, 40}));
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(r.Kanaele[size_t(k)].size(), size_t(20 + k));
      EXPECT_EQ(r.Kanaele[size_t(k)].back().x, (19 + k) * 0.5);
      EXPECT_EQ(r.Kanaele[size_t(k)].back().y, k * 10 + (19 + k) * 0.25);
    }
    EXPECT_FALSE(r.Graf->Kurven[0]->Punkte.empty()) << "the display lists are rebuilt";
    ASSERT_EQ(q->Kommentare.size(), 1u);
    const TKommentar* k = q->Kommentare[0];
    const TKommentar* o = e.Graf->Raster->Kommentare[0];
    EXPECT_EQ(k->Caption(), "Spitze");
    EXPECT_EQ((std::vector<double>{k->LabelX, k->LabelY, k->PunktX, k->PunktY}),
              (std::vector<double>{o->LabelX, o->LabelY, o->PunktX, o->PunktY}));
    EXPECT_EQ(k->pos(), o->pos());
    EXPECT_FALSE(r.Recording);
  }
  ASSERT_TRUE(r.SaveToFile(name));
  // Saving what was loaded gives the same file byte for byte, which also covers the fields not
  // compared one by one.
  EXPECT_EQ(Inhalt(), gespeichert);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SchreiberDatei, TheFileSetsTheTimeBaseBeforeItsPoints) {
  Beschreibe();
  ASSERT_TRUE(e.SaveToFile(name));
  TGrafDatei d;
  QString fehler;
  ASSERT_TRUE(TGrafDatei::Lade(name, d, fehler));
  struct {
    int index;
    double schritt;
  } faelle[] = {{0, 0.1}, {5, 5}, {7, 30}, {13, 1800}, {14, 0.7}, {-1, 0.7}, {70003, 0.7}};
  for (const auto& f : faelle) {
    d.Zeitbasis = f.index;
    ASSERT_TRUE(d.Speichere(name, fehler));
    // 0.7 is in no time base, so it shows whether the step was taken from the file or left alone.
    // Indexes 14, -1 and 70003 name none and leave it.
    e.Zeitschritt = 0.7;
    ereignisse.clear();
    ASSERT_TRUE(e.LoadFromFile(name));
    EXPECT_EQ(e.Zeitschritt, f.schritt) << f.index;
    EXPECT_EQ(ereignisse.substr(0, 1), "T") << "the component hears of the time step";
    // SetTimebase empties the channels, so loading has to call it before it adds the points.
    EXPECT_EQ(e.Kanaele[0].size(), 20u) << "the clearing of the time base erased no loaded point";
  }
}

TEST_F(SchreiberDatei, SavedFileHoldsAllRecordedPointsNotTheThinnedOnes) {
  e.Zeitschritt = 1;
  Fuelle(0, 3000);
  e.Graf->SetRange(0, 2999, -10, 10);
  // Makes sure that the view really is thinned; otherwise the count of 3000 below would prove
  // nothing.
  ASSERT_LT(e.Graf->Kurven[0]->Punkte.size(), 1000u);
  ASSERT_TRUE(e.SaveToFile(name));
  TGrafDatei d;
  QString fehler;
  ASSERT_TRUE(TGrafDatei::Lade(name, d, fehler));
  ASSERT_EQ(d.Kurven.size(), 4u);
  EXPECT_EQ(d.Kurven[0].Punkte.size(), 3000u);
  EXPECT_EQ(d.Kurven[0].Name, "Kurve");
  // The file keeps colours as decimal numbers with red in the lowest byte: 255 is 0x0000FF for red
  // and 16711680 is 0xFF0000 for blue.
  EXPECT_EQ((std::vector<int>{d.Kurven[0].Farbe, d.Kurven[1].Farbe, d.Kurven[2].Farbe, d.Kurven[3].Farbe}),
            (std::vector<int>{255, 16711680, 32768, 16711935}));
}

TEST_F(SchreiberDatei, ADamagedFileLeavesTheRecordingAsItWas) {
  Beschreibe();
  ASSERT_TRUE(e.SaveToFile(name));
  const QByteArray gut = Inhalt();
  QList<QByteArray> zeilen = gut.split('\n');
  // Lines count from 1. They end in CR LF, and splitting at LF leaves the CR on each line, so the
  // replacement needs its own. Each call works on a copy, so every case has one damaged line.
  auto mit = [&](int zeile, const QByteArray& text) {
    QList<QByteArray> z = zeilen;
    z[zeile - 1] = text + '\r';
    return z.join('\n');
  };
  TGrafDatei fuenf;
  QString fehler;
  ASSERT_TRUE(TGrafDatei::Lies(gut, fuenf, fehler));
  // The text stays well formed; it has just one curve more than the recorder has channels.
  fuenf.Kurven.push_back(fuenf.Kurven[0]);
  const struct {
    const char* fall;
    QByteArray text;
  } faelle[] = {
      {"truncated", gut.left(gut.size() / 2)},
      {"empty", QByteArray()},
      {"letters", mit(4, "eins")},
      {"huge count", mit(13, "2000000000")},
      {"count beyond 32 bits", mit(16, "123456789012")},
      {"five curves", fuenf.Text()},
  };
  // Another recording is on the chart when the damaged file comes.
  e.Clear();
  Fuelle(2, 7, 4.0);
  e.Graf->Headline = "jetzt";
  for (const auto& f : faelle) {
    Schreibe(f.text);
    host.messages.clear();
    EXPECT_FALSE(e.LoadFromFile(name)) << f.fall;
    ASSERT_EQ(host.messages.size(), 1u) << f.fall;
    EXPECT_TRUE(host.messages[0].text.contains(name)) << host.messages[0].text.toStdString();
    EXPECT_TRUE(host.messages[0].text.contains("unverändert")) << host.messages[0].text.toStdString();
    EXPECT_EQ(e.Kanaele[2].size(), 7u) << f.fall;
    EXPECT_EQ(e.Graf->Headline, "jetzt") << f.fall;
    // Not even the time step was announced, so a file is checked to its end before anything in the
    // recorder changes.
    EXPECT_EQ(ereignisse, "") << f.fall;
  }
  host.messages.clear();
  EXPECT_FALSE(e.LoadFromFile(dir.filePath("fehlt.GRF")));
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_FALSE(e.SaveToFile(dir.filePath("fehlt/neu.GRF")));
  // The messages are not cleared between the two calls: one is from the missing file, one from the
  // directory that does not exist.
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(e.Kanaele[2].size(), 7u);
}

TEST_F(SchreiberDatei, LoadAndSaveFromTheMenuGoThroughTheFileDialogs) {
  Beschreibe();
  host.files = {name};
  e.MenuItems[8]->trigger();  // "Speichern..."
  ASSERT_TRUE(QFile::exists(name));
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].Filter, "Graph (*.GRF)|*.GRF");
  EXPECT_EQ(host.fileRequests[0].DefaultExt, "GRF");

  TFPGraf r;
  // Each name answers one file dialog. The second "Laden..." finds the list empty, which counts as
  // cancelled and keeps the 20 + 3 points of channel 3.
  host.files = {name};
  r.MenuItems[7]->trigger();  // "Laden..."
  EXPECT_EQ(r.Kanaele[3].size(), 23u);
  r.MenuItems[7]->trigger();  // cancelled
  EXPECT_EQ(r.Kanaele[3].size(), 23u);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SchreiberDatei, LoadedPointsBeyondTheLimitAreAllStored) {
  TGrafDatei d = TGrafDatei::VonGraf(*e.Graf);
  // The points numbered 16000, 16001 and 16002 each raise the stop callback, hence three P after
  // the T of the time base. Loading does not end at the first of them.
  for (int i = 0; i < 16002; ++i) d.Kurven[0].Punkte.push_back({i * 0.1, 1});
  QString fehler;
  ASSERT_TRUE(d.Speichere(name, fehler));
  ASSERT_TRUE(e.LoadFromFile(name));
  EXPECT_EQ(e.Kanaele[0].size(), 16002u);
  EXPECT_EQ(ereignisse, "TPPP");
}
}  // namespace

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

namespace {
// A right click anywhere on the chart of a running panel opens the element's
// menu without waiting for it; the plotter's too.
TEST(FPGraf, ARightClickOnThePlotOpensTheMenuWithoutBlocking) {
  // The panel owns both elements and deletes them when it goes out of scope.
  QWidget panel;
  panel.resize(400, 300);
  auto* graf = new TFPGraf(&panel);
  auto* xy = new TFPXY(&panel);
  xy->move(0, 200);
  panel.show();
  for (auto [element, menu] : {std::pair<QWidget*, QMenu*>{graf, graf->Menu}, std::pair<QWidget*, QMenu*>{xy, xy->Menu}}) {
    QWidget* raster = element == graf ? static_cast<QWidget*>(graf->Graf->Raster) : xy->Graf->Raster;
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(20, 20), raster->mapToGlobal(QPoint(20, 20)));
    // sendEvent returns when the handler is done. A menu that waited for a choice would hold the
    // test here.
    QApplication::sendEvent(raster, &ev);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
  }
  // Nothing here calls PopupMenuPopup, so the entries are right only if opening the menu updates
  // them.
  graf->SetRunning(true);
  QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(20, 20), graf->mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(graf->Graf->Raster, &ev);
  EXPECT_FALSE(graf->MenuItems[0]->isEnabled()) << "the menu opens with the state of the recording";
  EXPECT_TRUE(graf->MenuItems[1]->isEnabled());
  graf->Menu->hide();
}
}  // namespace
