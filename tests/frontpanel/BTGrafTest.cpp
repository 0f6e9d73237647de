/*
 * Runs the time recorder and the XY plotter without a simulation around them: the tests point
 * Quellen at their own levels, then call Berechne for a pass and TimerTick for a tick. Passes
 * detect falling edges, which start or stop a recording or store a plot point, while ticks take
 * the samples or move the marker. The collected points live in the front panel element, so most
 * results are read there. SimStart begins a run with empty data; SimStop ends it and keeps the
 * data. The last tests cover creation by class name, damaged records and the drawn symbols.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "BTGraf.h"
#include "BTXY.h"
#include "Canvas.h"
#include "ClassRegistry.h"
#include "ElementBindung.h"
#include "FPGraf.h"
#include "FPXY.h"
#include "Frontplatte.h"
#include "Graf.h"
#include "Kurve.h"
#include "Raster.h"
#include "SchreiberBauteile.h"

namespace {
// A recorder component bound to its element, with "E1" and "E3" connected.
struct Aufzeichnung : testing::Test {
  // The element is bound before SimStart, so the start already reaches it. A null entry in Quellen
  // is an open input, here "E2" and "E4".
  void SetUp() override {
    RegisterSchreiberBauteile();
    b.Element = &e;
    BindeElement(&b, &e);
    b.Quellen = {&run, &stp, &e1, nullptr, &e3, nullptr};
    b.SimStart();
  }
  // One pass with these levels at "|RUN" and "|STP".
  void Pass(TSignal r, TSignal s) {
    // The sources point at these members, so the levels must be set before Berechne reads them.
    run = r;
    stp = s;
    b.Berechne();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) b.TimerTick();
  }
  // A start needs an edge, hence two passes: "|RUN" high first, then low, with "|STP" high
  // throughout.
  void Starte() {
    Pass(5, 5);
    Pass(0, 5);
    ASSERT_TRUE(b.Recording);
  }
  // The sample times of one channel, counted from 0, so "E1" is channel 0 and "E3" is channel 2.
  std::vector<double> Zeiten(int kanal) const {
    std::vector<double> t;
    for (const TKurvenPunkt& p : e.Kanaele[size_t(kanal)]) t.push_back(p.x);
    return t;
  }

  // Declared before b and so destroyed after it: the component clears its handlers in the element
  // when it goes, and the element must still exist then.
  TFPGraf e;
  TBTGraf b;
  TSignal run = 5, stp = 5, e1 = 0, e3 = 0;
};

TEST(BTGraf, HasSixInputsAndTheRecorderElement) {
  TBTGraf b;
  std::vector<std::string> namen;
  for (auto& pin : b.Eingaenge) namen.push_back(pin->Name.toStdString());
  EXPECT_EQ(namen, (std::vector<std::string>{"|RUN", "|STP", "E1", "E2", "E3", "E4"}));
  EXPECT_EQ(b.AusgangsAnz, 0);
  EXPECT_EQ(b.Bezeichner, "YT");
  EXPECT_EQ(b.ElementKlasse, "TFPGraf");
  EXPECT_TRUE(b.MitTimer);
  // 0.1 s in 2 ticks means a tick of 50 ms, on which the tick counts in the tests below rest.
  EXPECT_EQ(b.Intervall, 0.1);
  EXPECT_EQ(b.TicksProMessung, 2);
}

// Each case: the levels of "|RUN" and "|STP" per pass ('h' high, 'l' low,
// 'o' open) and whether the recorder records after each pass.
TEST_F(Aufzeichnung, FallingEdgesStartAndStop) {
  // The three strings of a case must have the same length, because the loop runs to the end of
  // runPegel and indexes stpPegel with the same i. Example "hllll" with "hhhlh": RUN falls in pass
  // 1 and starts, STP falls in pass 3 and stops, and in pass 4 RUN is still low, which is no new
  // edge, so the result is "01100".
  struct {
    const char* fall;
    const char *runPegel, *stpPegel, *aufnahme;
  } faelle[] = {
      {"a falling RUN starts", "hlh", "hhh", "011"},
      {"a rising RUN does nothing", "lhh", "hhh", "000"},
      {"the first pass after the start sees no edge", "lll", "hhh", "000"},
      {"a falling STP stops", "hllll", "hhhlh", "01100"},
      {"STP is ignored while not recording", "hhhl", "hlhh", "0001"},
      {"RUN is ignored while recording", "hlhlh", "hhhhh", "01111"},
      {"both falling while not recording starts", "hl", "hl", "01"},
      {"both falling while recording stops", "hlhl", "hhhl", "0110"},
      {"open inputs read high", "ool", "ooo", "001"},
  };
  for (const auto& f : faelle) {
    // A new start per case keeps the recording state and the last levels of the previous case out
    // of this one.
    b.SimStart();
    std::string aufnahme;
    for (size_t i = 0; f.runPegel[i]; ++i) {
      auto pegel = [](char c) { return c == 'l' ? 0.0L : 5.0L; };
      // An open input gets no source at all; the 5 that pegel returns for 'o' is then not read
      // through that pin.
      b.Quellen[0] = f.runPegel[i] == 'o' ? nullptr : &run;
      b.Quellen[1] = f.stpPegel[i] == 'o' ? nullptr : &stp;
      Pass(pegel(f.runPegel[i]), pegel(f.stpPegel[i]));
      aufnahme += b.Recording ? '1' : '0';
      EXPECT_EQ(e.Recording, b.Recording) << f.fall;
    }
    EXPECT_EQ(aufnahme, f.aufnahme) << f.fall;
  }
}

// With 2 ticks per sample the first tick already samples, at time 0. The times are compared
// exactly, so the expected values are written as products: 0.1 * 3 is not the same double as 0.3.
TEST_F(Aufzeichnung, ConnectedChannelsAreSampledEveryTwoTicksFromTimeZero) {
  Starte();
  std::vector<double> werte;
  for (int tick = 1; tick <= 7; ++tick) {
    e1 = tick;
    e3 = -tick;
    b.TimerTick();
  }
  // Samples on ticks 1, 3, 5 and 7.
  EXPECT_EQ(Zeiten(0), (std::vector<double>{0, 0.1, 0.1 * 2, 0.1 * 3}));
  for (const TKurvenPunkt& p : e.Kanaele[0]) werte.push_back(p.y);
  EXPECT_EQ(werte, (std::vector<double>{1, 3, 5, 7}));
  EXPECT_EQ(e.Kanaele[2].size(), 4u);
  EXPECT_EQ(e.Kanaele[2].back().y, -7);
  EXPECT_TRUE(e.Kanaele[1].empty() && e.Kanaele[3].empty()) << "open channels take no samples";
  EXPECT_EQ(b.Messung, 4);
  // The view follows the newest sample.
  EXPECT_DOUBLE_EQ(e.Graf->Raster->xmax, 4 * 0.1 - 0.1);

  b.Quellen[2] = b.Quellen[4] = nullptr;
  b.StopRecording();
  Ticks(4);
  EXPECT_EQ(e.Kanaele[0].size(), 4u) << "nothing while not recording";
}

TEST_F(Aufzeichnung, WithoutConnectedChannelsNothingIsRecordedButSamplesAreCounted) {
  b.Quellen = {&run, &stp, nullptr, nullptr, nullptr, nullptr};
  Starte();
  // Five ticks give sample times on ticks 1, 3 and 5, so Messung reaches 3 although no channel is
  // connected.
  Ticks(5);
  for (const auto& k : e.Kanaele) EXPECT_TRUE(k.empty());
  EXPECT_EQ(b.Messung, 3);
}

TEST_F(Aufzeichnung, TheTimeBaseSetsTheTicksPerSample) {
  // Ticks are the time step divided by 50 ms: index 3 stands for 1 s and gives 20, index 13 for
  // 1800 s and gives 36000.
  struct {
    int index, ticks;
  } faelle[] = {{0, 2}, {1, 4}, {2, 10}, {3, 20}, {7, 600}, {13, 36000}};
  for (const auto& f : faelle) {
    e.Zeitbasis = int16_t(f.index);
    e.SetTimebase();
    EXPECT_EQ(b.Intervall, *TFPGraf::ZeitbasisSekunden(f.index));
    EXPECT_EQ(b.TicksProMessung, f.ticks) << f.index;
  }
  // At 1800 s the second sample comes 36000 ticks after the first.
  Starte();
  Ticks(1);
  EXPECT_EQ(e.Kanaele[0].size(), 1u);
  // Tick 1 took the first sample, so 35999 more make 36000 ticks in total and the second is due
  // one tick later.
  Ticks(35999);
  EXPECT_EQ(e.Kanaele[0].size(), 1u);
  Ticks(1);
  EXPECT_EQ(Zeiten(0), (std::vector<double>{0, 1800}));
}

TEST_F(Aufzeichnung, TimeStepsFromADamagedRecordStillGiveWholeTicks) {
  // Zero and negative steps, one far beyond the range of an int, and one shorter than a 50 ms tick
  // must each still end at one tick or more.
  for (double s : {0.0, -3.0, 1e300, 0.01}) {
    e.Zeitbasis = -1;
    e.SetInterval(s);
    EXPECT_GE(b.TicksProMessung, 1) << s;
  }
}

TEST_F(Aufzeichnung, AChangedTimeBaseRestartsTheRecordingEmpty) {
  Starte();
  Ticks(5);
  ASSERT_EQ(b.Messung, 3);
  // Changing the time base while recording drops the samples taken so far, but the recording goes
  // on without a new edge. At 20 ticks per sample, the 21 ticks below sample on ticks 1 and 21, at
  // 0 s and 1 s.
  e.Zeitbasis = 3;
  e.SetTimebase();
  EXPECT_TRUE(b.Recording);
  EXPECT_TRUE(e.Recording);
  EXPECT_EQ(b.Messung, 0);
  EXPECT_TRUE(e.Kanaele[0].empty());
  Ticks(21);
  EXPECT_EQ(Zeiten(0), (std::vector<double>{0, 1}));
}

TEST_F(Aufzeichnung, TheSixteenThousandthSampleStopsTheRecording) {
  Starte();
  // Filling the channel directly saves some 32000 ticks. Tick 1 adds sample 15999 and recording
  // goes on; tick 3 adds sample 16000, which is kept, and then recording stops.
  for (int i = 0; i < 15998; ++i) e.Kanaele[0].push_back({i * 0.1, 0});
  Ticks(1);
  EXPECT_TRUE(b.Recording);
  Ticks(2);
  EXPECT_FALSE(b.Recording);
  EXPECT_FALSE(e.Recording);
  EXPECT_EQ(e.Kanaele[0].size(), 16000u);
}

TEST_F(Aufzeichnung, MenuStartAndStopReachTheComponent) {
  // The menu entries call the element's handlers, which reach the component without any edge at
  // "|RUN" or "|STP".
  e.MenuClick(1);
  EXPECT_TRUE(b.Recording);
  Ticks(1);
  EXPECT_EQ(e.Kanaele[0].size(), 1u);
  e.MenuClick(2);
  EXPECT_FALSE(b.Recording);
}

TEST_F(Aufzeichnung, TheEndOfARunStopsTheRecordingAndKeepsItTheNextStartClearsIt) {
  Starte();
  e1 = 2;
  // Three ticks sample on ticks 1 and 3, so two points per connected channel must survive the
  // stop.
  Ticks(3);
  e.Graf->Raster->AddKommentar(10, 10);
  ASSERT_EQ(e.Kanaele[0].size(), 2u);
  b.SimStop();
  EXPECT_FALSE(b.Recording);
  EXPECT_FALSE(e.Recording);
  EXPECT_FALSE(e.Graf->Busy) << "zoom, load, save and print are open again";
  ASSERT_EQ(Zeiten(0), (std::vector<double>{0, 0.1}));
  EXPECT_EQ(e.Kanaele[0].back().y, 2);
  EXPECT_EQ(e.Kanaele[2].size(), 2u);
  EXPECT_EQ(e.Graf->Raster->Kommentare.size(), 1u);
  Ticks(4);
  EXPECT_EQ(e.Kanaele[0].size(), 2u) << "no samples after the end";
  b.SimStart();
  EXPECT_FALSE(b.Recording);
  for (const auto& k : e.Kanaele) EXPECT_TRUE(k.empty());
  EXPECT_TRUE(e.Graf->Raster->Kommentare.empty());
}

TEST_F(Aufzeichnung, AnElementThatOutlivesItsComponentDoesNotCallIt) {
  // On the heap, so that the component can be destroyed before its element, the reverse of the
  // fixture's order.
  auto eigen = std::make_unique<TBTGraf>();
  TFPGraf el;
  eigen->Element = &el;
  BindeElement(eigen.get(), &el);
  ASSERT_TRUE(el.OnStart && el.OnStop && el.OnTBChange);
  eigen.reset();
  EXPECT_FALSE(el.OnStart || el.OnStop || el.OnTBChange);
  // With the handlers empty, these calls must do nothing rather than reach the destroyed
  // component.
  el.MenuClick(1);
  el.SetTimebase();
}

// A plotter component with its element, whose plot panel is 200 pixels wide, reset once.
struct XYLauf : testing::Test {
  // The element gets its size first, because the plot assigns points to pixel columns: with 200
  // columns, x = 0 falls into column 100.
  XYLauf() {
    e.resize(260, 241);
    e.Graf->FillParent();
    e.ResetState();
    b.Element = &e;
  }
  TFPXY e;
  TBTXY b;
};

TEST_F(XYLauf, FallingAddEdgesStorePointsAndTicksMoveTheMarker) {
  std::vector<std::string> namen;
  for (auto& pin : b.Eingaenge) namen.push_back(pin->Name.toStdString());
  EXPECT_EQ(namen, (std::vector<std::string>{"Xin", "Yin", "|Add"}));
  EXPECT_EQ(b.Bezeichner, "XY");
  EXPECT_EQ(b.ElementKlasse, "TFPXY");
  EXPECT_TRUE(b.MitTimer);

  TSignal x = 0, y = 2, add = 5;
  b.Quellen = {&x, &y, &add};
  b.SimStart();
  auto pass = [&](TSignal a) {
    add = a;
    b.Berechne();
  };
  pass(5);
  pass(0);  // falling: (0, 2)
  // New values alone store nothing: "|Add" stays low in the next pass, and only the later fall
  // from 5 to 0 adds the point (5, 3).
  x = 5;
  y = 3;
  pass(0);
  pass(5);  // rising: nothing
  ASSERT_EQ(e.Graf->Kurven[0]->Punkte.size(), 1u);
  EXPECT_EQ(e.Graf->Kurven[0]->Punkte[0]->x, 0);
  EXPECT_EQ(e.Graf->Kurven[0]->Punkte[0]->y, 2);
  pass(0);
  EXPECT_EQ(e.Graf->Kurven[0]->Punkte.size(), 2u);

  // The marker follows the inputs on every tick, without a point.
  x = -10;
  y = 10;
  b.TimerTick();
  // The inputs -10 and 10 are the top left corner of the plot, pixel (0, 0); the marker's own
  // position lies 2 pixels further left and up, which centres it there.
  EXPECT_EQ(e.Marker->pos(), QPoint(-2, -2));
  EXPECT_EQ(e.Graf->Kurven[0]->Punkte.size(), 2u);

  // Open value inputs read 0; an open "|Add" reads high and never falls.
  b.Quellen = {nullptr, nullptr, &add};
  // The open inputs give the point (0, 0). Column 100 already holds (0, 2) and takes one point, so
  // y is replaced and the curve still has 2 points at the end.
  pass(5);
  pass(0);
  EXPECT_EQ(e.Gesetzt[100]->y, 0);
  b.Quellen = {&x, &y, nullptr};
  x = 8;
  for (int i = 0; i < 3; ++i) b.Berechne();
  EXPECT_EQ(e.Graf->Kurven[0]->Punkte.size(), 2u);
}

TEST_F(XYLauf, TheEndOfARunKeepsThePointsTheNextStartClearsThem) {
  TSignal x = 0, y = 2, add = 5;
  b.Quellen = {&x, &y, &add};
  b.SimStart();
  // Each round makes one high and one low pass, so it stores exactly one point; the three x values
  // fall into different columns and none replaces another.
  for (TSignal px : {-5, 0, 5}) {
    x = px;
    add = 5;
    b.Berechne();
    add = 0;
    b.Berechne();
  }
  e.Graf->Raster->AddKommentar(10, 10);
  ASSERT_EQ(e.Graf->Kurven[0]->Punkte.size(), 3u);
  // The end of a run: the component stops, then the front panel resets every element.
  b.SimStop();
  e.ResetState();
  ASSERT_EQ(e.Graf->Kurven[0]->Punkte.size(), 3u);
  EXPECT_EQ(e.Graf->Kurven[0]->Punkte[1]->x, 0);
  EXPECT_EQ(e.Gesetzt[100], e.Graf->Kurven[0]->Punkte[1]) << "each point in its column";
  EXPECT_EQ(e.Graf->Raster->Kommentare.size(), 1u);
  b.SimStart();
  e.ResetState();
  EXPECT_TRUE(e.Graf->Kurven[0]->Punkte.empty());
  EXPECT_TRUE(e.Graf->Raster->Kommentare.empty());
}

// A component record with the pin counts given.
TMemoryStream Satz(const TIOBauteil& b, int ein, int aus) {
  // The fields must come in the order in which LoadFromStream reads them. The stream goes back
  // rewound, so a reader starts at the first field.
  TMemoryStream m;
  TWriter w(m);
  w.WriteInteger(b.Art);
  w.WriteInteger(b.X);
  w.WriteInteger(b.Y);
  w.WriteInteger(ein);
  w.WriteInteger(aus);
  w.WriteBoolean(false);
  m.SetPosition(0);
  return m;
}

TEST(SchreiberRegistrierung, ComponentsAndElementsAreFoundByName) {
  RegisterElementKlassen();
  RegisterSchreiberBauteile();
  for (const char* klasse : {"TBTGraf", "TBTXY"}) {
    std::unique_ptr<TIOBauteil> b(dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(klasse))));
    ASSERT_TRUE(b) << klasse;
    std::unique_ptr<TPersistent> e(CreateByName(b->ElementKlasse));
    EXPECT_TRUE(dynamic_cast<TFP_Element*>(e.get())) << klasse;
    const int ein = b->EingangsAnz;
    // The passes read their pins by number: other pin counts are damage.
    for (int n : {ein - 1, ein + 1}) {
      // A fresh component for each damaged record, so that a load broken off halfway cannot affect
      // the next one.
      std::unique_ptr<TIOBauteil> c(dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(klasse))));
      TMemoryStream m = Satz(*c, n, 0);
      TReader r(m);
      EXPECT_THROW(c->LoadFromStream(m, r, 2), EReadError) << klasse << " " << n;
    }
    TMemoryStream m = Satz(*b, ein, 0);
    TReader r(m);
    EXPECT_NO_THROW(b->LoadFromStream(m, r, 2)) << klasse;
  }
}

// Finds the symbol by difference: the component is painted once in full and once by the base class
// alone, and the pixels that differ are the symbol. They are counted inside and outside the body,
// whose right and bottom edges do not belong to it.
TEST(SchreiberRegistrierung, BothSymbolsDrawInsideTheBody) {
  const TLogPalette palette{{QColor(230, 240, 248), QColor(255, 255, 246), QColor(230, 230, 230), QColor(210, 210, 250)}};
  std::unique_ptr<TGrundBT> bauteile[] = {std::make_unique<TBTGraf>(), std::make_unique<TBTXY>()};
  for (auto& b : bauteile) {
    b->Palette = &palette;
    b->X = 100;
    b->Y = 100;
    b->LayoutPins();
    // One logical unit is one pixel here.
    auto zeichne = [&](bool symbol) {
      QImage bild(600, 600, QImage::Format_RGB32);
      bild.fill(Qt::white);
      QPainter p(&bild);
      TCanvas c(&p);
      c.SetMapping(254, 254);
      // The qualified call in the other branch bypasses the virtual Paint, so the drawing lacks
      // the symbol.
      if (symbol)
        b->Paint(c);
      else
        b->TGrundBT::Paint(c);
      // The painter must let go of the image before the image is returned.
      p.end();
      return bild;
    };
    const QImage bild = zeichne(true), ohne = zeichne(false);
    const TRect k = b->Koerper;
    int innen = 0, aussen = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x)
        if (bild.pixel(x, y) != ohne.pixel(x, y))
          ++(x >= k.Left && x < k.Right && y >= k.Top && y < k.Bottom ? innen : aussen);
    EXPECT_GT(innen, 100) << b->ClassName();
    EXPECT_EQ(aussen, 0) << b->ClassName();
  }
}
}  // namespace
