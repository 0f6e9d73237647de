/*
 * Tests the counter element, its settings dialog and the component that drives it. The element
 * holds the digits, the start value and the count; the component turns falling edges at its inputs
 * into CountUp and CountDown and puts the count out as its output value. A low reset takes the
 * count back to the start value, as do ResetState and reading a record. The number of digits sets
 * the largest count, the width of the element and the range that the dialog accepts.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "BTCounter.h"
#include "CountDlg.h"
#include "Counter.h"
#include "DialogTexte.h"
#include "Zahlen.h"

using namespace zahlentest;

namespace {
// The digits as they are shown, read from left to right, so leading zeros are part of the result.
QString Anzeige(const TCounter& z) {
  QString s;
  for (int b = 0; b < z.CStellen(); ++b) s += z.Ziffern()->Ziffer(b);
  return s;
}

// The largest count has as many nines as there are digits. One step past it gives 0, and one step
// below 0 gives the largest: with 2 digits 99 becomes "00" and 0 becomes "99".
TEST(Counter, WrapsInBothDirectionsWithinItsDigits) {
  struct {
    int stellen, stand;
    bool auf;
    const char* danach;
  } faelle[] = {{2, 99, true, "00"}, {2, 0, false, "99"}, {1, 9, true, "0"}, {3, 41, true, "042"},
                {8, 99999999, true, "00000000"}, {8, 0, false, "99999999"}};
  for (auto& f : faelle) {
    TCounter z;
    z.SetCStellen(f.stellen);
    z.SetCZaehlerstand(f.stand);
    f.auf ? z.CountUp() : z.CountDown();
    EXPECT_EQ(Anzeige(z), f.danach) << f.stellen << " " << f.stand;
  }
  TCounter z;
  z.SetCStellen(3);
  // Setting a count does not wrap by the excess: with 3 digits -5 gives 999, not 995, and 5000
  // gives 0.
  z.SetCZaehlerstand(-5);
  EXPECT_EQ(z.CZaehlerstand(), 999);
  z.SetCZaehlerstand(5000);
  EXPECT_EQ(z.CZaehlerstand(), 0);
  z.SetCStellen(0);
  EXPECT_EQ(z.CStellen(), 1);
  z.SetCStellen(12);
  EXPECT_EQ(z.CStellen(), 8);
}

TEST(Counter, FewerDigitsShowTheLastOnesUntilTheCountChanges) {
  TCounter z;
  EXPECT_EQ(z.CStellen(), 4);
  z.SetCZaehlerstand(1234);
  // Taking away digits leaves the count at 1234 and changes only the display. The limit of 999 is
  // applied with the next change: 1235 is above it and becomes 0.
  z.SetCStellen(3);
  EXPECT_EQ(z.CZaehlerstand(), 1234);
  EXPECT_EQ(Anzeige(z), "234");
  z.CountUp();
  EXPECT_EQ(Anzeige(z), "000") << "1235 lies above 999";
}

TEST(Counter, WidthFollowsTheDigitsAndTheHeight) {
  QWidget fenster;
  fenster.resize(600, 200);
  // The window owns the counter and deletes it, so there is no delete here.
  TCounter& z = *new TCounter(&fenster);
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  EXPECT_EQ(z.height(), 34);
  EXPECT_FALSE(z.BreiteVeraenderbar);
  EXPECT_TRUE(z.HoeheVeraenderbar);
  auto pruefe = [&](const char* wann) {
    // The pitch is read anew at each check because it changes with the height. Four pixels are
    // added to the pitches for the width, and the digit field keeps a margin of 3 pixels on each
    // side.
    const int p = z.Ziffern()->Teilung();
    EXPECT_EQ(z.width(), p * z.CStellen() + 4) << wann;
    EXPECT_EQ(z.Ziffern()->geometry(), QRect(3, 3, z.width() - 6, z.height() - 6)) << wann;
  };
  pruefe("new");
  const int vier = z.width();
  z.SetCStellen(6);
  pruefe("six digits");
  EXPECT_GT(z.width(), vier);
  // The width of 500 is only a request: the element works out its own from the new height.
  z.resize(500, 60);
  pruefe("taller");
  EXPECT_LT(z.width(), 500);
}

TEST(Counter, CellsAreBlackWithWhiteDigits) {
  TCounter z;
  z.SetCStellen(3);
  z.SetCZaehlerstand(7);
  QImage bild = z.Ziffern()->grab().toImage();
  const int p = z.Ziffern()->Teilung();
  for (int b = 0; b < 3; ++b) {
    bool weiss = false;
    // The last two pixel columns of each pitch are left out, so the search stays within the cell
    // of digit b.
    for (int x = b * p; x < b * p + p - 2; ++x)
      for (int y = 0; y < bild.height(); ++y) weiss |= bild.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(weiss) << b;
    EXPECT_EQ(bild.pixelColor(b * p, bild.height() - 1), QColor(Qt::black)) << b;
  }
}

TEST(Counter, RecordRoundTripAndReset) {
  TCounter z;
  z.SetCStellen(3);
  z.SetStartwert(42);
  z.SetCZaehlerstand(7);
  const QByteArray satz = Schreibe(z);
  QByteArray breite(2, '\0');
  // The width depends on the digit pitch, so it is taken from the element, low byte first. The
  // rest is fixed: 3 base bytes, the digits 3, the start value 42 (2a) in four bytes and the
  // height 34 (22). The count 7 is not stored.
  breite[0] = char(z.width() & 0xFF);
  breite[1] = char(z.width() >> 8);
  EXPECT_EQ(satz.toHex(), (QByteArray::fromHex("020008" "0300" "2a000000" "2200") + breite).toHex());

  TCounter neu;
  Lies(neu, satz);
  EXPECT_EQ(neu.CStellen(), 3);
  EXPECT_EQ(neu.Startwert(), 42);
  EXPECT_EQ(neu.CZaehlerstand(), 42) << "reading sets the count to the start value";
  EXPECT_EQ(neu.size(), z.size());
  neu.CountUp();
  neu.ResetState();
  EXPECT_EQ(neu.CZaehlerstand(), 42);
  // Eight bytes end inside the start value, which takes up bytes 5 to 8, so reading must fail.
  EXPECT_THROW(Lies(neu, satz.left(8)), EReadError);
}

TEST(CountDlg, TakesDigitsAndStartValueAndRefusesAStartThatIsNoInteger) {
  ScriptedDialogHost host;
  TCounter z;
  z.userEdit = true;
  z.SetCStellen(3);
  z.SetStartwert(42);
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TCountDlg&>(d);
    EXPECT_EQ(dlg.Stellen->value(), 3);
    EXPECT_EQ(dlg.Stand->text(), "42");
    EXPECT_EQ(dlg.Stellen->minimum(), 1);
    EXPECT_EQ(dlg.Stellen->maximum(), 8);
    dlg.Stellen->setValue(5);
    // Blanks around the number are accepted.
    dlg.Stand->setText(" 17 ");
    return int(mrOk);
  });
  z.ShowProperties();
  EXPECT_EQ(z.CStellen(), 5);
  EXPECT_EQ(z.Startwert(), 17);
  EXPECT_EQ(z.CZaehlerstand(), 17);
  EXPECT_TRUE(host.messages.empty());

  // A default that two digits cannot show is refused like one that is no
  // whole number; the dialog comes again and Cancel leaves everything.
  for (const char* falsch : {"1,5", "abc", "", "99999999999", "-1", "100"}) {
    host.dialogs.push_back([falsch](QDialog& d) {
      auto& dlg = dynamic_cast<TCountDlg&>(d);
      // The limit comes from the digits chosen in the dialog, not from the element's 5: with 2
      // digits "100" is refused. "99999999999" does not even fit into 32 bits. Neither field may
      // be taken over when one is refused.
      dlg.Stellen->setValue(2);
      dlg.Stand->setText(falsch);
      return int(mrOk);
    });
    z.ShowProperties();
    ASSERT_FALSE(host.messages.empty()) << falsch;
    EXPECT_TRUE(host.messages.back().text.startsWith(QStringLiteral("Das Feld „Default“"))) << falsch;
    EXPECT_TRUE(host.messages.back().text.endsWith(QStringLiteral("eine ganze Zahl von 0 bis 99."))) << falsch;
    EXPECT_EQ(z.CStellen(), 5) << falsch;
    EXPECT_EQ(z.Startwert(), 17) << falsch;
  }
  host.dialogs.push_back([](QDialog& d) {
    dynamic_cast<TCountDlg&>(d).Stand->setText("3");
    return int(mrCancel);
  });
  z.ShowProperties();
  EXPECT_EQ(z.Startwert(), 17);
}

struct CounterPass : testing::Test {
  void SetUp() override {
    z.SetCStellen(2);
    z.SetStartwert(5);
    b.Element = &z;
    b.Quellen = {&up, &dn, &rst};
    // The element goes back to its start value first, because SimStart puts the count it finds
    // there on the output.
    z.ResetState();
    b.SimStart();
  }
  // One pass with the levels given as "H" or "L"; the count afterwards.
  int Pass(const char* pegel) {
    up = pegel[0] == 'H' ? 5 : 0;
    dn = pegel[1] == 'H' ? 5 : 0;
    rst = pegel[2] == 'H' ? 5 : 0;
    b.Berechne();
    EXPECT_EQ(b.Ausgangswerte[0], z.CZaehlerstand()) << pegel;
    return z.CZaehlerstand();
  }
  TCounter z;
  TBTCounter b;
  TSignal up = 0, dn = 0, rst = 0;
};

TEST_F(CounterPass, FallingEdgesCountUpAndDownAndALowResetHoldsTheStart) {
  EXPECT_EQ(b.Ausgangswerte[0], 5) << "the start puts the element's count out";
  // Only a change from high to low counts, so the second "LHH" adds nothing. "LLH" after "HHH" has
  // both edges, and up and down cancel out at 6. With reset low the count is 5, and the UP edge in
  // "LHL" is lost rather than made up for later.
  struct {
    const char* pegel;
    int stand;
  } schritte[] = {{"HHH", 5}, {"LHH", 6}, {"LHH", 6}, {"HLH", 5}, {"LHH", 6}, {"HHH", 6},
                  {"LLH", 6}, {"HHL", 5}, {"LHL", 5}, {"HHH", 5}, {"LHH", 6}};
  int n = 0;
  for (auto& s : schritte) EXPECT_EQ(Pass(s.pegel), s.stand) << "pass " << n++ << " " << s.pegel;
}

TEST_F(CounterPass, AnOpenResetCountsAndTheCountWraps) {
  // Without a source the reset reads high, so the third letter in the passes below has no effect
  // and counting goes on.
  b.Quellen[2] = nullptr;
  // Each count needs a high pass before the low one. From 98 the UP edges lead to 99 and then 0,
  // and the DN edge leads from 0 back to 99.
  z.SetCZaehlerstand(98);
  Pass("HHL");
  EXPECT_EQ(Pass("LHL"), 99);
  Pass("HHL");
  EXPECT_EQ(Pass("LHL"), 0);
  Pass("HHL");
  EXPECT_EQ(Pass("HLL"), 99);
}

TEST(BTCounter, PinsAndOneOutputWhateverIsAsked) {
  TBTCounter b;
  EXPECT_EQ(b.Bezeichner, "CO");
  EXPECT_EQ(b.ElementKlasse, "TCounter");
  ASSERT_EQ(b.EingangsAnz, 3);
  EXPECT_EQ(b.Eingaenge[0]->Name, "|UP");
  EXPECT_EQ(b.Eingaenge[1]->Name, "|DN");
  EXPECT_EQ(b.Eingaenge[2]->Name, "/RST");
  ASSERT_EQ(b.AusgangsAnz, 1);
  EXPECT_TRUE(b.Ausgaenge[0]->Name.isEmpty());
  // The request for three outputs is ignored, and the list of output values keeps its size as
  // well.
  b.SetAusgangsAnz(3);
  EXPECT_EQ(b.AusgangsAnz, 1);
  EXPECT_EQ(b.Ausgangswerte.size(), 1u);
  b.SimStart();
  b.Berechne();  // without an element
  EXPECT_EQ(b.Ausgangswerte[0], 0);
}
TEST(CountDlg, TextsInBothLanguages) {
  ErwarteDialogTexte(
      [] {
        TCounter e;
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"Zähler", "Counter"},
          {"Stellen", "Digits"},
          {"Default", "Default"},
          {"&OK", "&OK"},
          {"&Abbrechen", "&Cancel"},
      });
}
}  // namespace
