/*
 * Checks a rotary knob whose place is a step number; its value is worked out from that step, the
 * two ends and the characteristic. Setting a value, dragging with the mouse, loading a record and
 * accepting the dialog all end in a step, and PWert returns the value of that step, not the number
 * passed in. A new knob stands on step 0 of 200 over a range of 0 to 100, and many expected
 * numbers rest on that.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>

#include "Codecs.h"
#include "DialogTexte.h"
#include "Poti.h"
#include "PotiDlg.h"
#include "ScriptedDialogHost.h"

namespace {
QByteArray Bytes(const TMemoryStream& s) { return QByteArray(reinterpret_cast<const char*>(s.Memory()), int(s.Size())); }

TEST(Poti, ValueOfAStepFollowsTheCharacteristic) {
  // Linear steps are evenly spaced: from -10 to 10 in 10 steps, step 3 gives -10 + 3 * 2 = -4. The
  // right-log middle fits (10^0.5 - 1) / 9 = 0.240253 of the range, and the left-log middle
  // mirrors it: 100 - 24.0253 = 75.9747.
  struct {
    TPoti::TPotiTyp typ;
    double l, r;
    int n, s;
    double wert;
  } faelle[] = {
      {TPoti::psLinear, 0, 100, 200, 0, 0.0},         {TPoti::psLinear, 0, 100, 200, 66, 33.0},
      {TPoti::psLinear, 0, 100, 200, 200, 100.0},     {TPoti::psLinear, 100, 0, 200, 50, 75.0},
      {TPoti::psLinear, -10, 10, 10, 3, -4.0},        {TPoti::psRechtsLog, 0, 100, 200, 0, 0.0},
      {TPoti::psRechtsLog, 0, 100, 200, 100, 24.0253}, {TPoti::psRechtsLog, 0, 100, 200, 200, 100.0},
      {TPoti::psLinksLog, 0, 100, 200, 0, 0.0},       {TPoti::psLinksLog, 0, 100, 200, 100, 75.9747},
      {TPoti::psLinksLog, 0, 100, 200, 200, 100.0},
  };
  for (auto& f : faelle) {
    TPoti p;
    p.SetBereich(f.l, f.r);
    p.SetPAufloesung(f.n);
    p.SetPTyp(f.typ);
    EXPECT_NEAR(p.WertBeiSchritt(f.s), f.wert, 1e-4) << int(f.typ) << " step " << f.s;
  }
}

TEST(Poti, SettingAValueTakesTheLargestStepNotAboveIt) {
  // With 200 steps over 0 to 100 a step is worth 0.5, so 33.3 lies between step 66 (33.0) and step
  // 67 (33.5) and takes the lower value. On the falling range the same value is 100 - 0.5 * 134,
  // so the rule goes by value, not by step number.
  struct {
    double l, r;
    int n;
    TPoti::TPotiTyp typ;
    double vorher, x;
    int schritt;
    double wert;
  } faelle[] = {
      {0, 100, 200, TPoti::psLinear, 0, 33.3, 66, 33.0},     // from below
      {0, 100, 200, TPoti::psLinear, 100, 33.3, 66, 33.0},   // from above
      {0, 100, 200, TPoti::psLinear, 50, 33.0, 66, 33.0},    // exactly on a step
      {0, 100, 200, TPoti::psLinear, 0, 150, 200, 100.0},    // clamped to the range
      {0, 100, 200, TPoti::psLinear, 50, -5, 0, 0.0},
      {100, 0, 200, TPoti::psLinear, 0, 33.3, 134, 33.0},    // a falling knob turns the other way
      {100, 0, 200, TPoti::psLinear, 100, 33.3, 134, 33.0},
      {0, 255, 255, TPoti::psLinear, 0, 127.6, 127, 127.0},  // digital
      {0, 255, 255, TPoti::psLinear, 255, 127.6, 127, 127.0},
      {0, 100, 200, TPoti::psRechtsLog, 0, 24.0, 99, -1},
      {0, 100, 200, TPoti::psRechtsLog, 100, 24.0, 99, -1},
  };
  for (auto& f : faelle) {
    TPoti p;
    p.SetBereich(f.l, f.r);
    p.SetPAufloesung(f.n);
    p.SetPTyp(f.typ);
    p.SetPWert(f.vorher);
    p.SetPWert(f.x);
    EXPECT_EQ(p.Schritt(), f.schritt) << f.l << ".." << f.r << " from " << f.vorher << " to " << f.x;
    // A wert of -1 marks the log rows, whose expected value is taken from the step; no real value
    // in the table is negative. There 24.0 lands on step 99, because step 100 already gives
    // 24.0253.
    EXPECT_DOUBLE_EQ(p.PWert(), f.wert >= 0 ? f.wert : p.WertBeiSchritt(f.schritt));
  }
}

TEST(Poti, EndsStepsAndTheDigitalRange) {
  TPoti p;
  p.SetPWert(40);
  p.SetPRechts(0.0);
  EXPECT_DOUBLE_EQ(p.PRechts(), 100.0) << "an end equal to the other is refused";
  EXPECT_DOUBLE_EQ(p.PWert(), 40.0);
  p.SetPLinks(100.0);
  EXPECT_DOUBLE_EQ(p.PLinks(), 0.0);
  // A new end keeps the step and gives it a new value.
  p.SetPRechts(200.0);
  // 40 was step 80 of 200. Over 0 to 200 that step is worth 80, and over 100 to 0 it is worth 100
  // - 80 * 0.5 = 60.
  EXPECT_EQ(p.Schritt(), 80);
  EXPECT_DOUBLE_EQ(p.PWert(), 80.0);
  EXPECT_TRUE(p.SetBereich(100, 0)) << "both ends at once may change places";
  EXPECT_DOUBLE_EQ(p.PWert(), 60.0);
  EXPECT_FALSE(p.SetBereich(5, 5));
  EXPECT_FALSE(p.SetBereich(NAN, 5));

  // Step counts outside 10 to 1000 move to the nearer limit, whereas equal ends are refused.
  for (auto [ein, aus] : {std::pair{5000, 1000}, {3, 10}, {10, 10}, {1000, 1000}, {-7, 10}}) {
    p.SetPAufloesung(ein);
    EXPECT_EQ(p.PAufloesung(), aus) << ein;
  }
  p.SetPAufloesung(1000);
  // The range still falls from 100 to 0, so the value 0 sits on the last step, 1000. With 10 steps
  // that number would lie outside the range, so it is cut to 10, again the right end.
  p.SetPWert(0);
  p.SetPAufloesung(10);
  EXPECT_EQ(p.Schritt(), 10) << "the step stays within the fewer steps";
  EXPECT_DOUBLE_EQ(p.PWert(), 0.0);

  TPoti d;
  d.SetBisteDigital(true);
  EXPECT_DOUBLE_EQ(d.PLinks(), 0.0);
  EXPECT_DOUBLE_EQ(d.PRechts(), 255.0);
  EXPECT_EQ(d.PAufloesung(), 255);
  d.SetPWert(127.6);
  EXPECT_DOUBLE_EQ(d.PWert(), 127.0);
}

TEST(Poti, PointerSweepsFromLowerLeftOverTheTopToLowerRight) {
  TPoti p;
  EXPECT_EQ(p.size(), QSize(40, 40));
  EXPECT_FALSE(p.BreiteVeraenderbar || p.HoeheVeraenderbar);
  // Step 100 of 200 points straight up. The ends are not exact mirror images: the dot lies 5
  // pixels left of x = 20 at one and 6 pixels right of it at the other.
  EXPECT_EQ(p.ZeigerPunkt(0), QPoint(15, 26));
  EXPECT_EQ(p.ZeigerPunkt(100), QPoint(20, 12));
  EXPECT_EQ(p.ZeigerPunkt(200), QPoint(26, 26));
  int changes = 0;
  p.OnChange = [&] { ++changes; };
  p.SetPWert(50);
  EXPECT_EQ(p.Zeiger(), QPoint(20, 12));
  EXPECT_EQ(changes, 1);
  // 50.2 falls on step 100 again, since step 101 is worth 50.5.
  p.SetPWert(50.2);
  EXPECT_EQ(changes, 1) << "no change without a new place of the dot";
  p.SetKnopfFarbe(clRed);
  QImage bild = p.grab().toImage();
  EXPECT_EQ(bild.pixelColor(20, 12), QColor(255, 0, 0));
  EXPECT_EQ(bild.pixelColor(0, 0), ToQColor(clBtnFace)) << "the knob lies over the background";
}

// A knob on a shown window, driven through the window's mouse events.
struct PotiMaus : testing::Test {
  void SetUp() override {
    fenster.resize(200, 200);
    poti = new TPoti(&fenster);
    poti->move(50, 50);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  }
  // The events go to the window, and Qt passes them on to the knob, so points in the knob's own
  // coordinates are converted first: (20, 20) becomes (70, 70).
  QPoint An(QPoint p) const { return poti->mapTo(&fenster, p); }
  void Druecke(QPoint p, Qt::KeyboardModifiers m = {}) {
    QTest::mousePress(fenster.windowHandle(), Qt::LeftButton, m, An(p));
  }
  void Ziehe(QPoint p) { QTest::mouseMove(fenster.windowHandle(), An(p)); }
  void Loese(QPoint p) { QTest::mouseRelease(fenster.windowHandle(), Qt::LeftButton, {}, An(p)); }

  QWidget fenster;
  TPoti* poti = nullptr;
};

TEST_F(PotiMaus, PressTurnsOneStepAndRightOrUpTurnsUpOneStepPerPixel) {
  Druecke({20, 20});
  EXPECT_TRUE(poti->Zieht());
  EXPECT_EQ(poti->Schritt(), 1);
  // From step 1 at (20, 20), 10 pixels right give 11 and 5 up give 16; then 3 left and 2 down give
  // 16 - 5 = 11, worth 11 * 0.5 = 5.5.
  Ziehe({30, 20});
  EXPECT_EQ(poti->Schritt(), 11);
  Ziehe({30, 15});
  EXPECT_EQ(poti->Schritt(), 16);
  Ziehe({27, 17});
  EXPECT_EQ(poti->Schritt(), 11) << "left and down turn it back";
  EXPECT_DOUBLE_EQ(poti->PWert(), 5.5);
  Loese({27, 17});
  EXPECT_FALSE(poti->Zieht());
  Ziehe({60, 0});
  EXPECT_EQ(poti->Schritt(), 11) << "moves after the release do nothing";

  // With a modifier the press itself does not turn; the ends hold.
  Druecke({20, 20}, Qt::ShiftModifier);
  EXPECT_EQ(poti->Schritt(), 11);
  // 170 pixels to the left are far more than the 11 steps left, so the knob stops at 0. The
  // surplus is dropped: each move counts from the one before it, and one pixel back to the right
  // gives step 1 at once.
  Ziehe({-150, 20});
  EXPECT_EQ(poti->Schritt(), 0);
  Ziehe({-149, 20});
  EXPECT_EQ(poti->Schritt(), 1);
  Ziehe({-149, -400});
  EXPECT_EQ(poti->Schritt(), 200);
  Loese({-149, -400});
}

TEST_F(PotiMaus, ThePressAfterTheDialogIsSwallowed) {
  ScriptedDialogHost host;
  poti->userEdit = true;
  // The dialog leaves a flag behind that uses up one click: the first press and release keep step
  // 0 and clear it, the second pair turns the knob to 1.
  poti->ShowProperties();
  EXPECT_TRUE(poti->Ueberspringen());
  Druecke({20, 20});
  Loese({20, 20});
  EXPECT_EQ(poti->Schritt(), 0);
  EXPECT_FALSE(poti->Ueberspringen());
  Druecke({20, 20});
  Loese({20, 20});
  EXPECT_EQ(poti->Schritt(), 1);
}

TEST(Poti, RecordOf31BytesAndAFallingRangeComesBack) {
  TPoti p;
  p.ElementNummer = 3;
  p.SetKnopfFarbe(0x00112233);
  p.SetBereich(100, 0);
  p.SetPAufloesung(300);
  p.SetPTyp(TPoti::psLinksLog);
  p.Startwert = 0.5;
  TMemoryStream m;
  TWriter w(m);
  p.WriteData(m, w);
  // Number 3, not transparent; colour, 100.0, 0.0, 300 steps, left-log, start 0.5.
  EXPECT_EQ(Bytes(m).toHex(), QByteArray("020308"
                                         "33221100"
                                         "0000000000005940"
                                         "0000000000000000"
                                         "2c01"
                                         "02"
                                         "000000000000e03f"));

  TPoti neu;
  neu.SetPWert(70);
  m.SetPosition(0);
  TReader r(m);
  neu.ReadData(m, r, 2);
  EXPECT_EQ(m.Remaining(), 0);
  EXPECT_EQ(neu.ElementNummer, 3);
  EXPECT_EQ(neu.KnopfFarbe(), 0x00112233);
  EXPECT_DOUBLE_EQ(neu.PLinks(), 100.0);
  EXPECT_DOUBLE_EQ(neu.PRechts(), 0.0);
  EXPECT_EQ(neu.PAufloesung(), 300);
  EXPECT_EQ(neu.PTyp(), TPoti::psLinksLog);
  EXPECT_DOUBLE_EQ(neu.Startwert, 0.5);
  // Reading puts the knob on its start value: the largest step value not above it.
  EXPECT_LE(neu.PWert(), 0.5);
  // On a falling range the step before is worth more, so it must lie above 0.5. Together the two
  // checks leave just one possible step.
  EXPECT_GT(neu.WertBeiSchritt(neu.Schritt() - 1), 0.5);
}

TEST(Poti, DamagedRecordsKeepASoundKnob) {
  // Equal ends, no numbers and an unknown characteristic are not taken.
  uint8_t rec[TPoti::RecordSize] = {};
  // The ends fill bytes 4 to 19, the steps 20 and 21, the characteristic 22 and the start value 23
  // to 30. The zeroed ends are equal and leave 0 to 100 in place, -5 steps become 10, and type 9
  // and the NaN start value end as linear and 0.
  PutInt16(rec + 20, -5);
  rec[22] = 9;
  const uint64_t nan = 0x7ff8000000000000ull;
  for (int i = 0; i < 8; ++i) rec[23 + i] = uint8_t(nan >> (8 * i));
  TMemoryStream m;
  TWriter w(m);
  w.WriteInteger(1);
  w.WriteBoolean(false);
  w.Write(rec, sizeof rec);
  m.SetPosition(0);
  TReader r(m);
  TPoti p;
  p.ReadData(m, r, 2);
  EXPECT_DOUBLE_EQ(p.PLinks(), 0.0);
  EXPECT_DOUBLE_EQ(p.PRechts(), 100.0);
  EXPECT_EQ(p.PAufloesung(), 10);
  EXPECT_EQ(p.PTyp(), TPoti::psLinear);
  EXPECT_DOUBLE_EQ(p.Startwert, 0.0);
}

TEST(PotiDlg, FillsFromTheKnobAndTakesItsSettings) {
  ScriptedDialogHost host;
  TPoti p;
  p.userEdit = true;
  p.SetBereich(-1.5, 2.25);
  p.SetPAufloesung(40);
  p.SetPTyp(TPoti::psRechtsLog);
  p.Startwert = 0.125;
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TPotiDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Potentiometer");
    EXPECT_EQ(dlg.ED_Links->text(), "-1.5");
    EXPECT_EQ(dlg.ED_Rechts->text(), "2.25");
    EXPECT_EQ(dlg.SE_Schritte->value(), 40);
    EXPECT_TRUE(dlg.RB_RechtsLog->isChecked());
    EXPECT_EQ(dlg.ED_Start->text(), "0.125");
    EXPECT_TRUE(dlg.GB_Bereich->isEnabled());
    // Only a number with a point can be typed.
    dlg.ED_Links->clear();
    QTest::keyClicks(dlg.ED_Links, "1a0,5x");
    EXPECT_EQ(dlg.ED_Links->text(), "105");
    dlg.ED_Links->setText("10");
    dlg.ED_Rechts->setText("-10");
    dlg.SE_Schritte->setValue(20);
    dlg.RB_Linear->setChecked(true);
    dlg.ED_Start->setText("2,5");
    dlg.SetKnopfFarbe(clRed);
    return int(mrOk);
  });
  p.ShowProperties();
  EXPECT_DOUBLE_EQ(p.PLinks(), 10.0) << "the ends may change places in one go";
  EXPECT_DOUBLE_EQ(p.PRechts(), -10.0);
  EXPECT_EQ(p.PAufloesung(), 20);
  EXPECT_EQ(p.PTyp(), TPoti::psLinear);
  EXPECT_DOUBLE_EQ(p.Startwert, 2.5) << "the start value takes a comma as a point";
  // From 10 down to -10 in 20 steps each step is worth 1, so 2.5 takes step 8: 10 - 8 = 2.
  EXPECT_DOUBLE_EQ(p.PWert(), 2.0) << "the knob goes to its start value";
  EXPECT_EQ(p.KnopfFarbe(), clRed);
  EXPECT_TRUE(p.Ueberspringen());
  EXPECT_EQ(host.dialogs.size(), 0u);

  // Cancel changes nothing; outside edit mode no dialog opens.
  host.dialogs.push_back([](QDialog& d) {
    dynamic_cast<TPotiDlg&>(d).ED_Start->setText("7");
    return int(mrCancel);
  });
  p.ShowProperties();
  EXPECT_DOUBLE_EQ(p.Startwert, 2.5);
  p.userEdit = false;
  p.ShowProperties();
  EXPECT_EQ(host.dialogTitles.size(), 2u);
}

TEST(PotiDlg, OkRefusesATextThatIsNoNumberAndTheDigitalRangeIsFixed) {
  ScriptedDialogHost host;
  TPoti p;
  p.userEdit = true;
  p.SetBisteDigital(true);
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TPotiDlg&>(d);
    EXPECT_FALSE(dlg.GB_Bereich->isEnabled());
    dlg.ED_Start->setText("viel");
    dlg.BT_OK->click();
    EXPECT_EQ(dlg.result(), 0) << "the dialog stays open";
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages.back().caption, "Potentiometer");
    EXPECT_EQ(host.messages.back().text,
              "Das Feld „Simulationsstart, Startwert“ nimmt „viel“ nicht an. Es nimmt eine Zahl von 0 bis 255.");
    // A lone minus sign may begin a number but is none, so OK refuses it too, which makes the
    // second message.
    dlg.ED_Start->setText("-");
    dlg.BT_OK->click();
    EXPECT_EQ(dlg.result(), 0);
    dlg.ED_Start->setText("99.7");
    dlg.BT_OK->click();
    EXPECT_EQ(dlg.result(), int(mrOk));
    return dlg.result();
  });
  p.ShowProperties();
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_DOUBLE_EQ(p.PRechts(), 255.0);
  EXPECT_EQ(p.PAufloesung(), 255);
  // The digital range has one step per whole number, so a start value of 99.7 puts the knob on 99.
  EXPECT_DOUBLE_EQ(p.PWert(), 99.0);
}
TEST(PotiDlg, TextsInBothLanguages) {
  // Ampersands are part of the expected texts: "&linear" has a shortcut letter in German, "Linear"
  // has none in English.
  ErwarteDialogTexte(
      [] {
        TPoti e;
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"Potentiometer", "Potentiometer"},
          {"Einstellbereich", "Range"},
          {"Endwert links:", "Left:"},
          {"Endwert rechts:", "Right:"},
          {"Schritte:", "Steps:"},
          {"Charakteristik", "Characteristic"},
          {"&linear", "Linear"},
          {"logarithmisch, &rechts", "Logarithmic (right)"},
          {"logarithmisch, &links", "Logarithmic (left)"},
          {"Knopffarbe", "Colour"},
          {"Simulationsstart", "Simulation"},
          {"Startwert:", "Start value:"},
          {"&OK", "&OK"},
          {"&Abbrechen", "&Cancel"},
      });
}
}  // namespace
