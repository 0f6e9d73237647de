/*
 * Checks an LED bar from the value it is given to the LEDs it lights, along with its record, its
 * dialog and the simulation element that feeds it. A value becomes a percentage, the percentage a
 * target LED, and the shown position reaches that target at once or by timer ticks. LED 1 is the
 * 100 % end, so a higher level means a lower number, and a target one past the last LED means
 * dark. The tests call the tick methods directly and need no running event loop.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "BTLed.h"
#include "Codecs.h"
#include "DialogTexte.h"
#include "LEDBar.h"
#include "LedbarDialog.h"
#include "ScriptedDialogHost.h"

namespace {
// The LEDs from 1 (the 100 % end) to n: '1' lit, '0' dark.
std::string Leds(const TLEDBAR& bar) {
  // LEDs are numbered from 1, so the first character of the string stands for LED 1.
  std::string s;
  for (int i = 1; i <= bar.LEDAnzahl(); ++i) s += bar.LED(i)->Eingeschaltet() ? '1' : '0';
  return s;
}

// A bar that follows at once, without a peak LED.
void Sofort(TLEDBAR& bar) {
  // An interval of 0 switches off gradual movement in that direction. A new bar starts full with a
  // decay running, so without this call a lower target would not show until ticks had passed.
  bar.SetLEDAttack(0);
  bar.SetLEDDecay(0);
  bar.SetLEDPeakHold(false);
}

// With ten LEDs the target is 11 less a tenth of the percentage, rounded up: 9 % gives 11 - 1 = 10
// and 99 % gives 11 - 10 = 1. Any level above 0 therefore lights at least one LED. Percentages
// outside 0 to 100 act like the nearer limit.
TEST(LEDBar, PercentLightsTheLEDsFromTheTarget) {
  TLEDBAR bar;
  Sofort(bar);
  struct {
    int prozent, ziel;
    const char* leds;
  } faelle[] = {
      {50, 6, "0000011111"}, {100, 1, "1111111111"}, {0, 11, "0000000000"}, {30, 8, "0000000111"},
      {9, 10, "0000000001"}, {10, 10, "0000000001"}, {99, 1, "1111111111"}, {150, 1, "1111111111"},
      {-4, 11, "0000000000"},
  };
  for (auto& f : faelle) {
    bar.SetLEDProzent(f.prozent);
    EXPECT_EQ(bar.Ziel(), f.ziel) << f.prozent;
    EXPECT_EQ(Leds(bar), f.leds) << f.prozent;
  }
}

TEST(LEDBar, DecayFallsOneTenthOfTheDistancePerTickAtLeastOne) {
  TLEDBAR bar;
  Sofort(bar);
  bar.SetLEDDecay(50);
  bar.SetLEDProzent(100);
  EXPECT_EQ(Leds(bar), "1111111111") << "no attack interval: up at once";
  bar.SetLEDProzent(0);
  EXPECT_EQ(Leds(bar), "1111111111");
  std::string folge;
  // The distance is 10 at first, so each step is one LED. Ten ticks darken the bar, and the
  // eleventh shows that it stays at 0.
  for (int tick = 0; tick < 11; ++tick) {
    bar.DecayTimerTimer();
    std::string leds = Leds(bar);
    folge += std::to_string(std::count(leds.begin(), leds.end(), '1'));
  }
  EXPECT_EQ(folge, "98765432100");

  bar.SetLEDAnzahl(100);
  bar.SetLEDProzent(100);
  bar.SetLEDProzent(0);
  std::vector<int> gezeigt;
  for (int tick = 0; tick < 6; ++tick) {
    bar.DecayTimerTimer();
    gezeigt.push_back(bar.Aktuell());
  }
  // The target is 101 and the start 1. A tenth of the remaining distance, rounded down, is added
  // per tick: 100 gives 10 and position 11, 90 gives 9 and 20, 81 gives 8 and 28, then 7, 6 and 6.
  EXPECT_EQ(gezeigt, (std::vector<int>{11, 20, 28, 35, 41, 47}));
}

TEST(LEDBar, AttackRisesByTicksAndAZeroIntervalDoesNotRun) {
  TLEDBAR bar;
  Sofort(bar);
  bar.SetLEDAttack(100);
  EXPECT_TRUE(bar.AttackTimer()->isActive());
  EXPECT_EQ(bar.AttackTimer()->interval(), 100);
  EXPECT_FALSE(bar.DecayTimer()->isActive());
  bar.SetLEDProzent(100);
  EXPECT_EQ(Leds(bar), "0000000000");
  // From the dark position 11, two ticks lead to 10 and then 9, so the last two LEDs are lit.
  bar.AttackTimerTimer();
  bar.AttackTimerTimer();
  EXPECT_EQ(Leds(bar), "0000000011");
  bar.SetLEDProzent(0);
  EXPECT_EQ(Leds(bar), "0000000000") << "no decay interval: down at once";
  // A negative interval is stored as 0 and stops the timer.
  bar.SetLEDAttack(-20);
  EXPECT_EQ(bar.LEDAttack(), 0);
  EXPECT_FALSE(bar.AttackTimer()->isActive());
}

TEST(LEDBar, PeakStaysAtTheLastRiseAndPointModeShowsOneLED) {
  TLEDBAR bar;
  Sofort(bar);
  bar.SetLEDPeakHold(true);
  // 80 % sets target and peak to LED 3; the fall to 20 % moves the target to 9 and leaves the peak
  // behind.
  bar.SetLEDProzent(80);
  bar.SetLEDProzent(20);
  EXPECT_EQ(Leds(bar), "0010000011") << "the LED of the 80 % target stays lit";
  // Any rise moves the peak, even one that stays below the old peak: from 20 to 30 % it drops from
  // LED 3 to LED 8.
  bar.SetLEDProzent(30);
  EXPECT_EQ(bar.Peak(), 8);
  EXPECT_EQ(Leds(bar), "0000000111");
  bar.SetLEDProzent(10);
  EXPECT_EQ(Leds(bar), "0000000101");
  bar.SetLEDModus(TLEDBAR::Punkt);
  EXPECT_EQ(Leds(bar), "0000000001") << "one LED, no peak";
  bar.SetLEDProzent(60);
  EXPECT_EQ(Leds(bar), "0000100000");
  bar.SetLEDProzent(0);
  EXPECT_EQ(Leds(bar), "0000000000");
}

// Halves round to the even number: 3 of 200 is 1.5 % and gives 2, and 5 of 200 is 2.5 % and also
// gives 2. With Von 10 and Bis 0, a value of 15 gives 50 and 5 gives 0. A range of no width and a
// value that is not a number both give 0, while infinity gives 100.
TEST(LEDBar, ValueMapsTheRangeToPercent) {
  struct {
    double von, bis;
    long double wert;
    int prozent;
  } faelle[] = {
      {0, 10, 5, 50},     {0, 10, 12, 100},   {0, 10, -3, 0},    {0, 200, 1, 0},     {0, 200, 3, 2},
      {0, 200, 5, 2},     {-5, 5, 0, 50},     {10, 0, 5, 0},     {10, 0, 15, 50},    {4, 4, 4, 0},
      {4, 4, 100, 0},     {0, 10, std::numeric_limits<long double>::quiet_NaN(), 0},
      {0, 10, std::numeric_limits<long double>::infinity(), 100},
      {0, 10, -1.0E8L, 0},
  };
  for (auto& f : faelle) {
    TLEDBAR bar;
    Sofort(bar);
    bar.Von = f.von;
    bar.Bis = f.bis;
    // A starting level that no case expects, so a result of 0 must come from SetWert.
    bar.SetLEDProzent(77);
    bar.SetWert(f.wert);
    EXPECT_EQ(bar.LEDProzent(), f.prozent) << f.von << ".." << f.bis << " value " << double(f.wert);
  }
  TLEDBAR leer;
  Sofort(leer);
  leer.Von = leer.Bis = 3;
  leer.SetWert(3);
  EXPECT_EQ(Leds(leer), "0000000000") << "a range of no width shows nothing lit";
}

TEST(LEDBar, NewBarIsLimeUntilRebuiltInZoneColours) {
  TLEDBAR bar;
  EXPECT_EQ(bar.LEDAnzahl(), 10);
  EXPECT_EQ(bar.Aktuell(), 1);
  EXPECT_EQ(Leds(bar), "1111111111") << "it starts full and sweeps down with its decay";
  EXPECT_TRUE(bar.DecayTimer()->isActive());
  EXPECT_EQ(bar.DecayTimer()->interval(), 50);
  EXPECT_FALSE(bar.BreiteVeraenderbar || bar.HoeheVeraenderbar);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(bar.LED(i)->LEDFarbe(), clLime);
  // Building the LEDs applies the zone colours. LED i stands for (11 - i) x 10 %, and a zone
  // begins above its threshold of 40, 60 or 80: LED 2 at 90 % is red, LED 3 at exactly 80 % still
  // has the colour below.
  bar.BaueLEDs(10);
  const TColor soll[] = {clRed,         clRed,         RGBColor(255, 128, 0), RGBColor(255, 128, 0),
                         clYellow,      clYellow,      RGBColor(128, 255, 0), RGBColor(128, 255, 0),
                         RGBColor(128, 255, 0), RGBColor(128, 255, 0)};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(bar.LED(i)->LEDFarbe(), soll[i - 1]) << i;
}

// The orientation names the side where LED 1, the 100 % end, lies. Ten LEDs of 15 pixels plus a
// margin of 1 on both sides give 152, and the last one starts at 1 + 9 x 15 = 136. The flat and
// upright forms halve one side to 7, which gives 72 or 9 instead.
TEST(LEDBar, SizeAndPlacesFollowOrientationAndForm) {
  struct {
    TLEDBAR::TOrientation o;
    TPLED::TForm form;
    QSize size;
    QPoint erste, letzte;  // LED 1 and LED 10
  } faelle[] = {
      {TLEDBAR::LBoben, TPLED::Rund, {17, 152}, {1, 1}, {1, 136}},
      {TLEDBAR::LBunten, TPLED::Rund, {17, 152}, {1, 136}, {1, 1}},
      {TLEDBAR::LBrechts, TPLED::Rund, {152, 17}, {136, 1}, {1, 1}},
      {TLEDBAR::LBlinks, TPLED::Rund, {152, 17}, {1, 1}, {136, 1}},
      {TLEDBAR::LBoben, TPLED::Quer, {17, 72}, {1, 1}, {1, 64}},
      {TLEDBAR::LBoben, TPLED::Hoch, {9, 152}, {1, 1}, {1, 136}},
      {TLEDBAR::LBrechts, TPLED::Hoch, {72, 17}, {64, 1}, {1, 1}},
      {TLEDBAR::LBlinks, TPLED::Quer, {152, 9}, {1, 1}, {136, 1}},
  };
  for (auto& f : faelle) {
    TLEDBAR bar;
    bar.SetLEDOrientation(f.o);
    // LEDForm is a plain field and shows its effect when the LEDs are built, so BaueLEDs has to
    // follow it.
    bar.LEDForm = f.form;
    bar.BaueLEDs(10);
    SCOPED_TRACE(testing::Message() << int(f.o) << " form " << int(f.form));
    EXPECT_EQ(bar.size(), f.size);
    EXPECT_EQ(bar.LED(1)->pos(), f.erste);
    EXPECT_EQ(bar.LED(10)->pos(), f.letzte);
    EXPECT_EQ(bar.LED(1)->Form(), f.form);
  }
  TLEDBAR bar;
  bar.SetBisteTransparent(true);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(bar.LED(i)->BisteTransparent);
  // A count outside 3 to 100 is moved to the nearer limit, and the newly built LEDs take over the
  // bar's transparency.
  bar.BaueLEDs(1);
  EXPECT_EQ(bar.LEDAnzahl(), 3);
  EXPECT_TRUE(bar.LED(3)->BisteTransparent);
  bar.BaueLEDs(1000);
  EXPECT_EQ(bar.LEDAnzahl(), 100);
}

// Returns a bar's record as bytes, copied out of the stream before that is destroyed. WriteData is
// not const, hence the cast; it is well defined because the callers pass bars that are not const
// themselves.
QByteArray Satz(const TLEDBAR& bar) {
  TMemoryStream m;
  TWriter w(m);
  const_cast<TLEDBAR&>(bar).WriteData(m, w);
  return QByteArray(reinterpret_cast<const char*>(m.Memory()), int(m.Size()));
}

TEST(LEDBar, FiftyByteRecordInItsOrder) {
  TLEDBAR bar;
  bar.ElementNummer = 1;
  bar.Farbe1 = 0x00010203;
  bar.Farbe2 = 0x00040506;
  bar.Farbe3 = 0x00070809;
  bar.Grundfarbe = 0x000A0B0C;
  bar.T1 = 20;
  bar.T2 = 50;
  bar.T3 = 90;
  bar.LEDForm = TPLED::Quer;
  bar.LEDGroesse = 20;
  bar.BaueLEDs(12);
  bar.SetLEDModus(TLEDBAR::Punkt);
  bar.SetLEDPeakHold(false);
  bar.SetLEDAttack(150);
  bar.SetLEDDecay(300);
  bar.SetLEDOrientation(TLEDBAR::LBlinks);
  bar.Von = -1.5;
  bar.Bis = 250.0;
  QByteArray s = Satz(bar);
  // Three bytes precede the bar's own record, the second of them the element number.
  ASSERT_EQ(s.size(), 3 + TLEDBAR::RecordSize);
  EXPECT_EQ(s.left(3).toHex(), "020108");
  QByteArray r = s.mid(3);
  // Numbers are stored with the low byte first: 300 is 0x012C and becomes 2c 01. The order is four
  // colours, three thresholds, form, count, mode, peak hold, attack, decay, orientation and LED
  // size, 34 bytes in all. The two range limits follow with 8 bytes each, making 50.
  EXPECT_EQ(r.left(34).toHex(), QByteArray("03020100" "06050400" "09080700" "0c0b0a00" "1400" "3200" "5a00" "01"
                                           "0c00" "01" "00" "9600" "2c01" "03" "1400"));
  auto* b = reinterpret_cast<const uint8_t*>(r.constData());
  uint64_t von = 0, bis = 0;
  // Puts the doubles together from the highest byte down, so the check does not depend on the byte
  // order of the machine.
  for (int i = 7; i >= 0; --i) {
    von = (von << 8) | b[34 + i];
    bis = (bis << 8) | b[42 + i];
  }
  EXPECT_EQ(std::bit_cast<double>(von), -1.5);
  EXPECT_EQ(std::bit_cast<double>(bis), 250.0);

  TLEDBAR neu;
  TMemoryStream m;
  m.Write(s.constData(), s.size());
  m.SetPosition(0);
  TReader rd(m);
  neu.ReadData(m, rd, 2);
  EXPECT_EQ(m.Remaining(), 0);
  // Writing the bar again must give the same bytes, which covers fields that are not compared
  // singly.
  EXPECT_EQ(Satz(neu), s);
  EXPECT_EQ(neu.LEDAnzahl(), 12);
  EXPECT_EQ(neu.LED(12)->LEDFarbe(), 0x000A0B0C) << "read bars take their zone colours";
  EXPECT_EQ(neu.LED(1)->Groesse(), 20);
  // Twelve LEDs of 20 pixels plus 2 give the length 242; the flat form halves the other side to
  // 10, plus 2.
  EXPECT_EQ(neu.size(), QSize(12 * 20 + 2, 12));
}

// The two fields are treated differently. A count out of range goes to the nearer limit, 3 or 100,
// but a size out of range is replaced by 15, while 200 is still accepted.
TEST(LEDBar, StoredCountsAndSizesAreKeptInBounds) {
  struct {
    int anzahl, groesse;
    int leds, ledGroesse;
  } faelle[] = {{5, 15, 5, 15}, {0, 15, 3, 15}, {-7, 15, 3, 15}, {500, 15, 100, 15}, {10, 0, 10, 15},
                {10, -300, 10, 15}, {10, 30000, 10, 15}, {10, 200, 10, 200}};
  for (auto& f : faelle) {
    TLEDBAR vorlage;
    QByteArray s = Satz(vorlage);
    auto* r = reinterpret_cast<uint8_t*>(s.data()) + 3;
    // Offset 23 follows four colours (16), three thresholds (6) and the form (1). The LED size
    // lies at 32, after the count, two single bytes, both intervals and the orientation.
    PutInt16(r + 23, int16_t(f.anzahl));
    PutInt16(r + 32, int16_t(f.groesse));
    TLEDBAR bar;
    TMemoryStream m;
    m.Write(s.constData(), s.size());
    m.SetPosition(0);
    TReader rd(m);
    bar.ReadData(m, rd, 2);
    EXPECT_EQ(bar.LEDAnzahl(), f.leds) << f.anzahl;
    EXPECT_EQ(bar.LEDGroesse, f.ledGroesse) << f.groesse;
    EXPECT_EQ(bar.LED(1)->Groesse(), f.ledGroesse) << f.groesse;
  }
}

TEST(BTLedBar, StartDarkensAtOnceAndPassesPushOnlyChanges) {
  TBTLedBar b;
  EXPECT_EQ(b.Bezeichner, "LB");
  EXPECT_EQ(b.ElementKlasse, "TLEDBAR");
  ASSERT_EQ(b.EingangsAnz, 1);
  EXPECT_TRUE(b.Eingaenge[0]->Name.isEmpty());
  TLEDBAR bar;
  b.Element = &bar;
  bar.SetLEDAttack(100);
  bar.SetLEDDecay(50);
  bar.SetLEDPeakHold(true);
  bar.SetLEDProzent(90);
  bar.AttackTimerTimer();
  // With these intervals a change to 0 would normally fall tick by tick and keep the peak lit. The
  // start bypasses both, yet the settings must be as before afterwards.
  b.SimStart();
  EXPECT_EQ(Leds(bar), "0000000000") << "dark at once, peak included";
  EXPECT_EQ(bar.LEDAttack(), 100);
  EXPECT_EQ(bar.LEDDecay(), 50);
  EXPECT_TRUE(bar.LEDPeakHold());

  TSignal wert = 40;
  b.Quellen[0] = &wert;
  b.Berechne();
  EXPECT_EQ(bar.LEDProzent(), 40);
  // Changes the bar without the element knowing, so a repeated push of 40 would be noticed.
  bar.SetLEDProzent(10);
  b.Berechne();
  EXPECT_EQ(bar.LEDProzent(), 10) << "an unchanged input is not pushed again";
  // The open input counts as a change from 40 to 0, so this time the value is pushed.
  b.Quellen[0] = nullptr;
  b.Berechne();
  EXPECT_EQ(bar.LEDProzent(), 0) << "an open input reads 0.0";
  // The bar is declared after the element and destroyed before it, so the pointer is cleared
  // first.
  b.Element = nullptr;
}

TEST(LedbarDialog, RangeThresholdsAndTheLastPage) {
  ScriptedDialogHost host;
  TLEDBAR bar;
  bar.userEdit = true;
  // The cases build on one another, because a refused pair leaves the bar's previous range in
  // place. Refused are equal limits, limits only 0.00005 apart, text that is no number, and a
  // minimum above the maximum. Both point and comma are read as the decimal sign.
  struct {
    const char *min, *max;
    double von, bis;
  } bereiche[] = {{"5", "5", 0, 100},        {"5", "5.00005", 0, 100}, {"1.5", "3,5", 1.5, 3.5},
                  {"abc", "10", 1.5, 3.5},   {"-2", "1E3", -2, 1000},  {"7", "3", -2, 1000}};
  for (auto& f : bereiche) {
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TLedbarDialog&>(d);
      dlg.ED_Min->setText(f.min);
      dlg.ED_Max->setText(f.max);
      return int(mrOk);
    });
    bar.ShowProperties();
    EXPECT_EQ(bar.Von, f.von) << f.min << " " << f.max;
    EXPECT_EQ(bar.Bis, f.bis) << f.min << " " << f.max;
  }

  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TLedbarDialog&>(d);
    EXPECT_EQ(dlg.Seiten->currentWidget()->objectName(), "LEDs");
    EXPECT_EQ(dlg.ED_Min->text(), "-2");
    EXPECT_EQ(dlg.ED_Max->text(), "1000");
    EXPECT_EQ(dlg.SB_T1->value(), 40);
    int breiten[4];
    dlg.ZonenBreiten(breiten);
    // The strip is 160 pixels wide and divided by the thresholds 40, 60 and 80: 40 % is 64 pixels,
    // and three steps of 20 % are 32 each.
    EXPECT_EQ(std::vector<int>(breiten, breiten + 4), (std::vector<int>{64, 32, 32, 32}));
    // The thresholds keep their order: the moved one pushes the others.
    dlg.SB_T1->setValue(70);
    EXPECT_EQ(dlg.SB_T2->value(), 70);
    EXPECT_EQ(dlg.SB_T3->value(), 80);
    // Pulling the highest threshold down to 10 drags both others with it. Raising the middle one
    // to 55 afterwards pushes only the upper one, since 10 is already below it.
    dlg.SB_T3->setValue(10);
    EXPECT_EQ(dlg.SB_T1->value(), 10);
    EXPECT_EQ(dlg.SB_T2->value(), 10);
    dlg.SB_T2->setValue(55);
    EXPECT_EQ(dlg.SB_T1->value(), 10);
    EXPECT_EQ(dlg.SB_T3->value(), 55);
    dlg.RB_Punkt->setChecked(true);
    // Point mode shows no peak, so the option is disabled with it.
    EXPECT_FALSE(dlg.CB_Peakhold->isEnabled());
    dlg.SE_Abfall->setValue(4);
    dlg.SE_Anzahl->setValue(20);
    dlg.SE_Groesse->setValue(12);
    dlg.RB_Hoch->setChecked(true);
    dlg.RB_Rechts->setChecked(true);
    dlg.Seiten->setCurrentIndex(3);
    return int(mrOk);
  });
  bar.ShowProperties();
  EXPECT_EQ(bar.T1, 10);
  EXPECT_EQ(bar.T2, 55);
  EXPECT_EQ(bar.T3, 55);
  EXPECT_EQ(bar.LEDModus(), TLEDBAR::Punkt);
  // The dialog counts the decay in units of 50, so 4 becomes 200.
  EXPECT_EQ(bar.LEDDecay(), 200);
  EXPECT_EQ(bar.LEDAnzahl(), 20);
  EXPECT_EQ(bar.LEDOrientation(), TLEDBAR::LBrechts);
  // Upright LEDs of size 12 are 6 wide, so 20 of them side by side take 120 plus 2.
  EXPECT_EQ(bar.size(), QSize(20 * 6 + 2, 14));
  // The page open at OK is remembered by name, and the next dialog starts on it.
  EXPECT_EQ(bar.LetzteSeite, "Bereich");
  host.dialogs.push_back([](QDialog& d) {
    EXPECT_EQ(dynamic_cast<TLedbarDialog&>(d).Seiten->currentWidget()->objectName(), "Bereich");
    return int(mrCancel);
  });
  bar.ShowProperties();
  // An empty queue proves that each scripted dialog was really opened.
  EXPECT_TRUE(host.dialogs.empty());
}
// The three labels with a percentage show the thresholds of a new bar, so changing those defaults
// changes the expected texts too.
TEST(LedbarDialog, TextsInBothLanguages) {
  ErwarteDialogTexte(
      [] {
        TLEDBAR e;
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"LED-Bar", "LED-Bar"},
          {"Farben", "Colours"},
          {"Optionen", "Options"},
          {"LED's", "LEDs"},
          {"Bereich", "Range"},
          {"Messbereich", "Range"},
          {"Min:", "Min:"},
          {"Max:", "Max:"},
          {"Darstellungsart", "Style"},
          {"&Leuchtbalken", "&Beam"},
          {"Leucht&punkt", "&Point"},
          {"&Peakhold", "&Peak hold"},
          {"Trägheit", "Slowness"},
          {"&Anstiegszeit:", "&Ascent"},
          {"&Abfallzeit:", "&Descent"},
          {"Grundfarbe", "Basic colour"},
          {"Farbe1", "Col. 1"},
          {"Farbe2", "Col. 2"},
          {"Farbe3", "Col. 3"},
          {"0%", "0%"},
          {"100%", "100%"},
          {"> 40%", "> 40%"},
          {"> 60%", "> 60%"},
          {"> 80%", "> 80%"},
          {"Richtung", "Orientation"},
          {"&rechts", "Right"},
          {"&links", "Left"},
          {"&oben", "Top"},
          {"&unten", "Bottom"},
          {"Form", "Shape"},
          {"&rund", "Circle"},
          {"&quer", "Horiz."},
          {"&hoch", "Vert."},
          {"Anzahl", "LEDs"},
          {"Groesse", "Size"},
          {"&OK", "&OK"},
          {"&Abbruch", "&Cancel"},
      });
}
}  // namespace
