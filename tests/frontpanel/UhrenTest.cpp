/*
 * Tests a stopwatch and a time switch, each made of a component and the front-panel element bound
 * to it. The fixtures join the pair with BindeElement and then act as the simulation: they set
 * input signals, call Berechne or TimerTick, and read the outcome from the element or from
 * Ausgangswerte[0]. The stopwatch counts ticks, while the time switch reads a clock that the test
 * sets by hand, so elapsed time is under the test's control. Other tests compare element records
 * byte for byte and answer the dialogs through a scripted host.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <memory>
#include <string>

#include "BTSchaltUhr.h"
#include "BTStopUhr.h"
#include "ClassRegistry.h"
#include "Codecs.h"
#include "ElementBindung.h"
#include "FarbQuadrat.h"
#include "Frontplatte.h"
#include "RohFelder.h"
#include "SchaltUhr.h"
#include "SltUhrDlg.h"
#include "Sprache.h"
#include "StopUhr.h"
#include "TabelleUhrBauteile.h"
#include "Tageszeit.h"
#include "TestUhr.h"
#include "UhrDlg.h"
#include "Zahlen.h"

using namespace zahlentest;

namespace {
// Expected start of both element records below, ahead of their raw fields. Both tests set
// ElementNummer to 1 before comparing with it.
const QByteArray kBasis("\x02\x01\x08", 3);

// Builds expected bytes for a size. The cast narrows to 16 bits, so a value outside -32768 to
// 32767 would not survive.
QByteArray Le16(int v) {
  uint8_t b[2];
  PutInt16(b, int16_t(v));
  return QByteArray(reinterpret_cast<const char*>(b), 2);
}
QByteArray Le32(int v) {
  uint8_t b[4];
  PutInt32(b, v);
  return QByteArray(reinterpret_cast<const char*>(b), 4);
}
// The alarm time is compared as the eight bytes of its double, so even a rounding difference in
// the last bit would show.
QByteArray LeDouble(double v) {
  uint8_t b[8];
  rohfeld::PutDouble(b, v);
  return QByteArray(reinterpret_cast<const char*>(b), 8);
}

TEST(StopUhr, TextOfACount) {
  // The count is in tenths of a second: 12345 is 1234.5 s, that is 20 min 34 s and 5 tenths. Hours
  // do not wrap at a day and may take three digits, as 3600000 shows.
  const std::pair<int, const char*> faelle[] = {{0, "00:00:00:0"},     {12345, "00:20:34:5"},
                                                {27, "00:00:02:7"},    {35999, "00:59:59:9"},
                                                {360000, "10:00:00:0"}, {3600000, "100:00:00:0"}};
  for (auto [n, text] : faelle) EXPECT_EQ(TStopUhr::ZeitText(n), text) << n;
}

// A stopwatch component bound to its element, its inputs driven by the test.
struct Stoppuhr : testing::Test {
  void SetUp() override {
    RegisterTabelleUhrBauteile();
    b.Element = &e;
    BindeElement(&b, &e);
    // The component reads its inputs through these pointers, so a test changes an input by
    // assigning to run, stp or rst. The order must match the numbers Flanke takes.
    b.Quellen = {&run, &stp, &rst};
    b.SimStart();
  }
  // A falling edge at one input (0 run, 1 stop, 2 reset).
  void Flanke(int i) {
    // The input is first evaluated high, so that the following low is a real change from high to
    // low whatever was seen before. It ends high again, ready for the next edge.
    TSignal* s[] = {&run, &stp, &rst};
    *s[i] = 5;
    b.Berechne();
    *s[i] = 0;
    b.Berechne();
    *s[i] = 5;
    b.Berechne();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) b.TimerTick();
  }
  double Ausgang() const { return double(b.Ausgangswerte[0]); }

  // Declared before the component, so it is destroyed after it and still exists when the component
  // lets go of it.
  TStopUhr e;
  TBTStopUhr b;
  TSignal run = 5, stp = 5, rst = 5;
};

TEST_F(Stoppuhr, CountsTenthsOfASecondEveryOtherTick) {
  EXPECT_EQ(b.Bezeichner, "Stp");
  EXPECT_TRUE(b.MitTimer);
  Ticks(10);
  EXPECT_EQ(e.Count, 0) << "idle until started";
  Flanke(0);
  // Two ticks make one tenth: 55 ticks give 27 counts and leave half a count over.
  Ticks(55);
  Flanke(1);
  EXPECT_EQ(e.Count, 27);
  EXPECT_EQ(TStopUhr::ZeitText(e.Count), "00:00:02:7");
  // The output carries the time in seconds, a tenth of the count.
  EXPECT_DOUBLE_EQ(Ausgang(), 2.7);
  Ticks(20);
  EXPECT_EQ(e.Count, 27) << "stopped";
  // Started again it goes on from there, the toggle having been cleared by the stop.
  Flanke(0);
  // Three ticks give one more count, 28. With the half count left from the 55 ticks it would have
  // been 29.
  Ticks(3);
  EXPECT_EQ(e.Count, 28);
  Flanke(2);
  EXPECT_EQ(e.Count, 0);
  EXPECT_EQ(Ausgang(), 0);
  Ticks(4);
  EXPECT_EQ(e.Count, 0) << "a reset also stops";
}

TEST_F(Stoppuhr, TheEndOfARunStopsTheWatchAndKeepsItsTimeTheNextStartResetsIt) {
  Flanke(0);
  // Nine ticks are four whole counts; the odd tick does not show.
  Ticks(9);
  b.SimStop();
  EXPECT_FALSE(b.Laeuft);
  EXPECT_EQ(e.Count, 4);
  EXPECT_EQ(TStopUhr::ZeitText(e.Count), "00:00:00:4");
  Ticks(6);
  EXPECT_EQ(e.Count, 4) << "stopped";
  // The start clears the output as well as the count, so neither begins a run with the old time.
  b.SimStart();
  EXPECT_EQ(e.Count, 0);
  EXPECT_EQ(Ausgang(), 0);
}

TEST_F(Stoppuhr, TheElementsMenuDrivesTheComponent) {
  // The separator takes index 2, so Reset is triggered as entry 3.
  ASSERT_EQ(e.MenuItems.size(), 4u);
  EXPECT_EQ(e.MenuItems[0]->text(), "Start");
  EXPECT_EQ(e.MenuItems[1]->text(), "Stop");
  EXPECT_TRUE(e.MenuItems[2]->isSeparator());
  EXPECT_EQ(e.MenuItems[3]->text(), "Reset");
  e.MenuItems[0]->trigger();
  Ticks(8);
  EXPECT_EQ(e.Count, 4);
  e.MenuItems[1]->trigger();
  Ticks(8);
  EXPECT_EQ(e.Count, 4);
  e.MenuItems[3]->trigger();
  EXPECT_EQ(e.Count, 0);
  // Once the component is gone the menu calls nothing.
  {
    TStopUhr e2;
    auto b2 = std::make_unique<TBTStopUhr>();
    b2->Element = &e2;
    BindeElement(b2.get(), &e2);
    // The component goes first while its element lives on, and must take its handlers out of it. A
    // handler left in OnStart would call into the destroyed component.
    b2.reset();
    EXPECT_FALSE(e2.OnStart);
    e2.MenuItems[0]->trigger();
  }
}

TEST(StopUhr, RecordPaintAndDialog) {
  TStopUhr u;
  EXPECT_EQ(u.size(), QSize(111, 26));
  // Values that differ from a new element's size and colours make sure that the second element
  // really got them from the record.
  u.ElementNummer = 1;
  u.resize(120, 30);
  u.Zeitfarbe = clYellow;
  u.Hintergrundfarbe = clNavy;
  const QByteArray satz = Schreibe(u);
  EXPECT_EQ(satz, kBasis + Le16(120) + Le16(30) + Le32(clYellow) + Le32(clNavy));
  TStopUhr v;
  Lies(v, satz);
  EXPECT_EQ(v.size(), QSize(120, 30));
  EXPECT_EQ(v.Zeitfarbe, clYellow);
  EXPECT_EQ(v.Hintergrundfarbe, clNavy);
  // A point close to the top right corner of the 120 by 30 element, where the background is
  // expected.
  EXPECT_EQ(v.grab().toImage().pixelColor(110, 4), ToQColor(clNavy));

  // Cancel has to come first: both rounds use the same element, and each expects the dialog to
  // open with yellow. After OK the colour is red.
  for (bool ok : {false, true}) {
    FarbHost host;
    // Answers for the colour dialogs in the order they are opened: red for the characters, then
    // white for the background.
    host.farben = {clRed, clWhite};
    v.userEdit = true;
    host.dialogs.push_back([&](QDialog& d) {
      // The reference cast throws if some other dialog is opened, so the script cannot go on with
      // the wrong one.
      auto& dlg = dynamic_cast<TUhr_Dlg&>(d);
      EXPECT_EQ(dlg.S_Zeichen->Farbe(), clYellow);
      EXPECT_EQ(dlg.L_Vorschau->text(), "00:00:00:0");
      dlg.S_Zeichen->Waehlen();
      dlg.S_BK->Waehlen();
      EXPECT_EQ(dlg.L_Vorschau->palette().color(QPalette::WindowText), ToQColor(clRed));
      return int(ok ? mrOk : mrCancel);
    });
    v.ShowProperties();
    EXPECT_EQ(host.dialogTitles, std::vector<QString>{"Stopuhr"});
    EXPECT_EQ(v.Zeitfarbe, ok ? clRed : clYellow);
    EXPECT_EQ(v.Hintergrundfarbe, ok ? clWhite : clNavy);
  }
}

// A time switch component bound to its element, on the test's clock.
struct Schaltuhr : testing::Test {
  void SetUp() override {
    RegisterTabelleUhrBauteile();
    b.Element = &e;
    BindeElement(&b, &e);
    // SimStart is left to the tests, because the clock must be set first: the first check is
    // compared with the time of the start.
    b.Quellen = {&rst};
  }
  void Um(int h, int m, int s, QDate tag = QDate(2024, 3, 4)) { uhr.Setze(tag, QTime(h, m, s)); }
  // High means above 2.5, halfway between the levels 0 and 5 used for the inputs.
  bool Q() const { return b.Ausgangswerte[0] > 2.5L; }

  TTestUhr uhr;
  TSchaltUhr e;
  TBTSchaltUhr b;
  TSignal rst = 5;
};

TEST_F(Schaltuhr, ChecksWhetherTheAlarmWasPassedSinceTheLastCheck) {
  // The alarm counts when it lies after the last check and not later than this one. So 8:00:00
  // fires from 7:59:59 to 8:00:00 but not again from 8:00:00 to 8:00:01. When the clock has gone
  // past midnight the span runs over the end of the day: 23:59:59 to 0:00:31 holds 0:00:30 but not
  // 12:00:00.
  struct {
    int alarm[3], vorher[3], jetzt[3];
    bool q;
  } faelle[] = {
      {{8, 0, 0}, {7, 59, 58}, {7, 59, 59}, false}, {{8, 0, 0}, {7, 59, 59}, {8, 0, 0}, true},
      {{8, 0, 0}, {7, 59, 58}, {8, 0, 5}, true},    {{8, 0, 0}, {8, 0, 0}, {8, 0, 1}, false},
      {{23, 59, 59}, {23, 59, 58}, {0, 0, 0}, true}, {{0, 0, 30}, {23, 59, 59}, {0, 0, 31}, true},
      {{0, 0, 30}, {23, 59, 59}, {0, 0, 29}, false}, {{12, 0, 0}, {23, 59, 59}, {0, 0, 1}, false},
  };
  for (auto& f : faelle) {
    e.Alarmzeit = ZeitAus(f.alarm[0], f.alarm[1], f.alarm[2]);
    Um(f.vorher[0], f.vorher[1], f.vorher[2]);
    // Takes the earlier time as the last check and clears the output; without that the fourth row
    // would still see the high of the third.
    b.SimStart();
    Um(f.jetzt[0], f.jetzt[1], f.jetzt[2]);
    b.Pruefe();
    EXPECT_EQ(Q(), f.q) << f.alarm[0] << ":" << f.alarm[1] << " " << f.vorher[0] << ":" << f.vorher[1] << ":"
                        << f.vorher[2] << " -> " << f.jetzt[0] << ":" << f.jetzt[1] << ":" << f.jetzt[2];
  }
}

TEST_F(Schaltuhr, ChecksOnceASecondAndStaysHighUntilReset) {
  EXPECT_EQ(b.Bezeichner, "TI");
  EXPECT_EQ(b.Eingaenge[0]->Name, "|RST");
  EXPECT_EQ(b.Ausgaenge[0]->Name, "Q");
  e.Alarmzeit = ZeitAus(8, 0, 0);
  Um(7, 59, 58);
  b.SimStart();
  for (int s = 0; s < 2; ++s) {
    uhr.Weiter(1);
    // A check falls on every twentieth tick. In the second round the clock already shows 8:00:00,
    // yet the output stays low for 19 ticks and rises with the twentieth.
    for (int i = 0; i < 19; ++i) b.TimerTick();
    EXPECT_FALSE(Q()) << s;
    b.TimerTick();
  }
  EXPECT_TRUE(Q()) << "high at the check of 08:00:00";
  uhr.Weiter(3600);
  for (int i = 0; i < 20; ++i) b.TimerTick();
  EXPECT_TRUE(Q());
  b.Berechne();  // the start took the reset input as low
  rst = 0;
  b.Berechne();
  EXPECT_FALSE(Q()) << "a falling edge at |RST";
  rst = 5;
  b.Berechne();
  // The clock still stands at 9:00:00, as at the check before, so no alarm lies in between and the
  // output stays reset.
  for (int i = 0; i < 20; ++i) b.TimerTick();
  EXPECT_FALSE(Q());
}

TEST_F(Schaltuhr, OnOneWeekdayOnly) {
  e.Alarmzeit = ZeitAus(0, 0, 0);
  // Weekdays run from 1 for Sunday to 7 for Saturday, and 0 means daily. Qt's own dayOfWeek starts
  // with 1 for Monday.
  e.Alarmtag = 2;  // Monday
  // Sunday 3 March 2024 late, then Monday midnight.
  Um(23, 59, 58, QDate(2024, 3, 3));
  b.SimStart();
  Um(23, 59, 59, QDate(2024, 3, 3));
  // The alarm at midnight has not been reached on Sunday. At the next check the span begins on
  // Sunday, but the day that counts is Monday, where the alarm lies.
  b.Pruefe();
  EXPECT_FALSE(Q());
  Um(0, 0, 0, QDate(2024, 3, 4));
  b.Pruefe();
  EXPECT_TRUE(Q()) << "compared with 23:59:59 of Sunday";
  // A Tuesday alarm never fires on Monday.
  e.Alarmzeit = ZeitAus(10, 0, 0);
  e.Alarmtag = 3;
  Um(9, 0, 0);
  b.SimStart();
  Um(11, 0, 0);
  b.Pruefe();
  EXPECT_FALSE(Q());
  // This check makes 9:00 on Tuesday the last one, so that the next spans 9:00 to 11:00 and holds
  // the alarm.
  Um(9, 0, 0, QDate(2024, 3, 5));
  b.Pruefe();
  Um(11, 0, 0, QDate(2024, 3, 5));
  b.Pruefe();
  EXPECT_TRUE(Q());
}

TEST(SchaltUhr, RecordWithAndWithoutTheWeekday) {
  TSchaltUhr u;
  EXPECT_EQ(u.size(), QSize(138, 50));
  u.ElementNummer = 1;
  u.Alarmzeit = ZeitAus(8, 30, 15);
  u.Alarmtag = 6;
  u.Zeitfarbe = clYellow;
  const QByteArray satz = Schreibe(u);
  // Two sizes, three colours and the alarm time, without the weekday, so that the same block
  // serves both format versions. Black and red are the colours a new element has.
  const QByteArray roh = Le16(138) + Le16(50) + Le32(clYellow) + Le32(clBlack) + Le32(clRed) + LeDouble(u.Alarmzeit);
  EXPECT_EQ(satz, kBasis + roh + QByteArray("\x02\x06", 2));
  TSchaltUhr v;
  Lies(v, satz);
  EXPECT_EQ(v.Alarmtag, 6);
  EXPECT_DOUBLE_EQ(v.Alarmzeit, ZeitAus(8, 30, 15));
  EXPECT_EQ(v.Zeitfarbe, clYellow);
  // Format version 1: no weekday follows, the alarm is daily.
  TSchaltUhr w;
  // Set to something other than 0, so that the daily alarm afterwards is seen to come from
  // reading.
  w.Alarmtag = 4;
  TMemoryStream m;
  const QByteArray alt = kBasis + roh + QByteArray("\x7f", 1);
  m.Write(alt.constData(), alt.size());
  m.SetPosition(0);
  TReader r(m);
  w.ReadData(m, r, 1);
  EXPECT_EQ(w.Alarmtag, 0);
  // The extra byte put after the record must remain: reading a weekday in version 1 would eat into
  // whatever follows.
  EXPECT_EQ(m.Remaining(), 1);
}

TEST(SchaltUhr, DialogTakesColoursAlarmTimeAndWeekday) {
  const std::pair<int, const char*> tage[] = {{0, "täglich"}, {1, "So"}, {2, "Mo"}, {4, "Mi"}, {7, "Sa"}};
  for (auto [tag, text] : tage) {
    FarbHost host;
    host.farben = {clFuchsia};
    TSchaltUhr u;
    u.userEdit = true;
    u.Alarmzeit = ZeitAus(6, 5, 4);
    // The day and its text are copied into the lambda under new names, since structured bindings
    // cannot be captured before C++20.
    host.dialogs.push_back([&, t = tag, name = text](QDialog& d) {
      auto& dlg = dynamic_cast<TSltUhr_Dlg&>(d);
      EXPECT_EQ(dlg.STD->value(), 6);
      EXPECT_EQ(dlg.MIN->value(), 5);
      EXPECT_EQ(dlg.SEK->value(), 4);
      EXPECT_TRUE(dlg.RB_taeglich->isChecked());
      EXPECT_EQ(dlg.TagKnopf(t)->text(), QString::fromUtf8(name));
      dlg.TagKnopf(t)->setChecked(true);
      dlg.STD->setValue(23);
      dlg.MIN->setValue(59);
      dlg.SEK->setValue(30);
      dlg.S_Alarm->Waehlen();
      return int(mrOk);
    });
    u.ShowProperties();
    EXPECT_EQ(host.dialogTitles, std::vector<QString>{"Schaltuhr"});
    EXPECT_EQ(u.Alarmtag, tag);
    // Compared in whole seconds, 86370 here, to keep the rounding of the double out of it.
    EXPECT_EQ(SekundeDesTages(u.Alarmzeit), 23 * 3600 + 59 * 60 + 30);
    EXPECT_EQ(u.Alarmfarbe, clFuchsia);
  }
  // The element's menu opens the same dialog.
  ScriptedDialogHost host;
  TSchaltUhr u;
  u.userEdit = true;
  ASSERT_EQ(u.MenuItems.size(), 1u);
  EXPECT_EQ(u.MenuItems[0]->text(), "Alarmzeit");
  u.MenuItems[0]->trigger();
  EXPECT_EQ(host.dialogTitles, std::vector<QString>{"Schaltuhr"});
}

TEST(Uhren, EnglishDialogTexts) {
  // The dialogs take their texts while they are constructed. The language can therefore go back
  // before the comparisons, and later tests find it at 0.
  Sprache = 1;
  TUhr_Dlg s;
  TSltUhr_Dlg t;
  Sprache = 0;
  EXPECT_EQ(s.windowTitle(), "Stop watch");
  EXPECT_EQ(s.L_Zeichen->text(), "Time:");
  EXPECT_EQ(s.BT_Abbrechen->text(), "&Cancel");
  EXPECT_EQ(t.windowTitle(), "Timer");
  EXPECT_EQ(t.L_Zeichen->text(), "System time:");
  EXPECT_EQ(t.L_Alarm->text(), "Alarm time:");
  EXPECT_EQ(t.GB_Alarm->title(), "Alarm time");
  EXPECT_EQ(t.RB_taeglich->text(), "&daily");
  EXPECT_EQ(t.RB_Di->text(), "Tu");
  EXPECT_EQ(t.RB_So->text(), "Su");
  EXPECT_EQ(t.RB_Fr->text(), "Fr");
}

TEST(Uhren, RegisteredWithTheirElements) {
  RegisterTabelleUhrBauteile();
  RegisterElementKlassen();
  for (const char* klasse : {"TBTStopUhr", "TBTSchaltUhr", "TBTTabelle"}) {
    std::unique_ptr<TPersistent> p(CreateByName(QString::fromLatin1(klasse)));
    auto* b = dynamic_cast<TIOBauteil*>(p.get());
    ASSERT_TRUE(b) << klasse;
    std::unique_ptr<TPersistent> e(CreateByName(b->ElementKlasse));
    EXPECT_TRUE(dynamic_cast<TFP_Element*>(e.get())) << klasse;
  }
  // The time switch's element event reaches the component's start.
  TTestUhr uhr;
  TSchaltUhr e;
  TBTSchaltUhr b;
  b.Element = &e;
  BindeElement(&b, &e);
  // Set high first, so that the zero at the end can only come from the event.
  b.SetAusgangDigital(0, true);
  ASSERT_TRUE(e.OnAlarmChange);
  e.OnAlarmChange();
  EXPECT_EQ(b.Ausgangswerte[0], 0.0L);
}
}  // namespace
