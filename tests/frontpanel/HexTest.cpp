/*
 * Checks the hex digit controls, their stored records, their properties dialog, and the simulation
 * elements that connect a digit to four signals. The input control steps its digit with two
 * buttons, while the display shows what it is given; both share the digit area and colours of
 * THexZiffer. Dialog tests queue a script in the host before the dialog opens, and the script runs
 * inside it. The element tests set Element first, since SimStart and Berechne act on the digit of
 * that control.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "BTHex.h"
#include "DialogTexte.h"
#include "HexInputDlg.h"
#include "HexZiffer.h"
#include "Zahlen.h"

using namespace zahlentest;

namespace {
TEST(HexInput, ButtonsStepTheDigitRoundAndTheResetTakesTheDefault) {
  THexInput h;
  EXPECT_EQ(h.size(), QSize(27, 41));
  EXPECT_FALSE(h.BreiteVeraenderbar || h.HoeheVeraenderbar);
  EXPECT_EQ(h.Plus->geometry(), QRect(0, 27, 14, 14));
  // The buttons fill the strip below the digit, 27 + 14 = 41, and share pixel column 13, because
  // two widths of 14 exceed the 27 available.
  EXPECT_EQ(h.Minus->geometry(), QRect(13, 27, 14, 14));
  EXPECT_EQ(h.ZeichenFarbe(), clLime);
  EXPECT_EQ(h.BKFarbe(), clBlack);
  QString folge;
  // The digit is noted before the click, so 17 rounds show all 16 digits and the wrap back to 0.
  // The last click leaves 1, from which two steps down pass 0 and reach 15.
  for (int i = 0; i < 17; ++i) {
    folge += THexZiffer::Zeichen(h.Stand());
    QTest::mouseClick(h.Plus, Qt::LeftButton);
  }
  EXPECT_EQ(folge, "0123456789ABCDEF0");
  QTest::mouseClick(h.Minus, Qt::LeftButton);
  QTest::mouseClick(h.Minus, Qt::LeftButton);
  EXPECT_EQ(h.Stand(), 15);
  h.DefaultStand = 9;
  h.ResetState();
  EXPECT_EQ(h.Stand(), 9);
  // Setting a digit clamps it to 0 to 15, whereas the buttons wrap round.
  h.SetStand(40);
  EXPECT_EQ(h.Stand(), 15);
  h.SetStand(-1);
  EXPECT_EQ(h.Stand(), 0);
}

TEST(HexDigit, DigitAreaOnItsBackgroundInAThinSunkenFrame) {
  // The cases are held by base pointer, so one body tests both controls. The value flaeche is the
  // height of the digit area, whose last row is 25; in the input the buttons follow below it.
  struct {
    std::unique_ptr<THexZiffer> e;
    int flaeche;
  } faelle[] = {{std::make_unique<THexInput>(), 26}, {std::make_unique<THexDisplay>(), 26}};
  for (auto& f : faelle) {
    f.e->SetBKFarbe(clNavy);
    f.e->SetZeichenFarbe(clYellow);
    f.e->SetStand(11);
    QImage bild = f.e->grab().toImage();
    const int w = f.e->width();
    EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(bild.pixelColor(0, f.flaeche - 2), QColor(Qt::black));
    // Light at the right and bottom with dark at the left and top makes the frame look sunken.
    EXPECT_EQ(bild.pixelColor(w - 1, f.flaeche - 1), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(2, f.flaeche - 3), ToQColor(clNavy));
    bool gelb = false;
    for (int y = 3; y < f.flaeche - 1; ++y)
      for (int x = 1; x < w - 1; ++x) gelb |= bild.pixelColor(x, y) == ToQColor(clYellow);
    EXPECT_TRUE(gelb) << f.e->ClassName();
  }
  EXPECT_EQ(THexDisplay().size(), QSize(21, 26));
}

TEST(HexRecords, ColoursAndTheInputsDefault) {
  THexInput h;
  h.SetZeichenFarbe(clRed);
  h.SetBKFarbe(RGBColor(1, 2, 3));
  h.DefaultStand = 12;
  const QByteArray satz = Schreibe(h);
  // Colours are stored with the low byte first, so red 0x0000FF becomes ff 00 00 00. The last byte
  // is the input's default digit, 0c for 12.
  EXPECT_EQ(satz.toHex(), QByteArray("020008" "ff000000" "01020300" "020c"));
  THexInput neu;
  Lies(neu, satz);
  EXPECT_EQ(neu.ZeichenFarbe(), clRed);
  EXPECT_EQ(neu.BKFarbe(), RGBColor(1, 2, 3));
  EXPECT_EQ(neu.DefaultStand, 12);
  QByteArray kaputt = satz;
  // Overwrites the default digit with 99; reading limits it to 15 and does not fail.
  kaputt[kaputt.size() - 1] = char(99);
  Lies(neu, kaputt);
  EXPECT_EQ(neu.DefaultStand, 15);

  THexDisplay d;
  d.SetZeichenFarbe(clAqua);
  const QByteArray anzeige = Schreibe(d);
  // The display's record ends after the two colours, 11 bytes against the input's 13.
  EXPECT_EQ(anzeige.toHex(), QByteArray("020008" "00ffff00" "00000000"));
  THexDisplay d2;
  Lies(d2, anzeige);
  EXPECT_EQ(d2.ZeichenFarbe(), clAqua);
  // Six bytes end inside the first colour, and a short record throws.
  EXPECT_THROW(Lies(d2, anzeige.left(6)), EReadError);
}

TEST(HexInputDlg, SwatchesPreviewAndDefault) {
  FarbHost host;
  THexInput h;
  h.userEdit = true;
  h.DefaultStand = 3;
  // Two answers are queued for the colour chooser, so the third request below finds none and
  // counts as cancelled.
  host.farben = {clFuchsia, clTeal};
  host.dialogs.push_back([&host](QDialog& d) {
    // The cast to a reference throws if a different dialog opened.
    auto& dlg = dynamic_cast<THexInputDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "HEX-Eingabe");
    EXPECT_FALSE(dlg.GB_Default->isHidden());
    EXPECT_EQ(dlg.Default->value(), 3);
    dlg.S_Zeichen->click();
    dlg.S_BK->click();
    EXPECT_EQ(host.gefragt, (std::vector<int>{clLime, clBlack}));
    EXPECT_EQ(dlg.ZeichenFarbe(), clFuchsia);
    EXPECT_EQ(dlg.BKFarbe(), clTeal);
    dlg.S_Zeichen->click();  // cancelled: keeps the colour
    EXPECT_EQ(dlg.ZeichenFarbe(), clFuchsia);
    dlg.Default->setValue(10);
    return int(mrOk);
  });
  h.ShowProperties();
  EXPECT_EQ(h.ZeichenFarbe(), clFuchsia);
  EXPECT_EQ(h.BKFarbe(), clTeal);
  EXPECT_EQ(h.DefaultStand, 10);
  // Accepting the dialog also moves the current digit to the new default.
  EXPECT_EQ(h.Stand(), 10);
  // Without userEdit the input opens no dialog, so the count of titles stays at 1.
  h.userEdit = false;
  h.ShowProperties();
  EXPECT_EQ(host.dialogTitles.size(), 1u);
}

TEST(HexInputDlg, TheDisplaysDialogHasNoDefaultAndOpensDuringARun) {
  FarbHost host;
  THexDisplay d;
  d.userEdit = false;
  d.SetStand(4);
  host.farben = {clRed};
  host.dialogs.push_back([](QDialog& dd) {
    auto& dlg = dynamic_cast<THexInputDlg&>(dd);
    EXPECT_EQ(dlg.windowTitle(), "HEX-Display");
    EXPECT_TRUE(dlg.GB_Default->isHidden());
    dlg.S_BK->click();
    return int(mrOk);
  });
  // Unlike the input, the display opens its dialog while userEdit is false, and its digit survives
  // the change of colour.
  QTest::mouseDClick(&d, Qt::LeftButton);
  ASSERT_EQ(host.dialogTitles.size(), 1u);
  EXPECT_EQ(d.BKFarbe(), clRed);
  EXPECT_EQ(d.Stand(), 4);
}

TEST(BTHexInput, PutsTheDigitOutAsFourBitsOnlyWhenItChanges) {
  TBTHexInput b;
  EXPECT_EQ(b.Bezeichner, "HI");
  EXPECT_EQ(b.ElementKlasse, "THexInput");
  EXPECT_EQ(b.EingangsAnz, 0);
  ASSERT_EQ(b.AusgangsAnz, 4);
  QStringList namen;
  for (auto& pin : b.Ausgaenge) namen << pin->Name;
  EXPECT_EQ(namen, QStringList({"A3", "A2", "A1", "A0"}));
  b.Berechne();  // without an element

  THexInput h;
  b.Element = &h;
  h.SetStand(7);
  // Values of 5 make it visible that SimStart clears the outputs.
  b.Ausgangswerte = {5, 5, 5, 5};
  b.SimStart();
  EXPECT_EQ(h.Stand(), 0);
  EXPECT_EQ(b.Ausgangswerte, (std::vector<TSignal>{0, 0, 0, 0}));
  // The highest bit comes first, at 5 for one and 0 for zero: 10 is binary 1010 and gives 5, 0, 5,
  // 0. Neighbouring cases differ, so each one forces an output.
  struct {
    int stand;
    std::vector<TSignal> aus;  // A3, A2, A1, A0
  } faelle[] = {{5, {0, 5, 0, 5}}, {10, {5, 0, 5, 0}}, {15, {5, 5, 5, 5}}, {1, {0, 0, 0, 5}}, {8, {5, 0, 0, 0}}};
  for (auto& f : faelle) {
    h.SetStand(f.stand);
    b.Berechne();
    EXPECT_EQ(b.Ausgangswerte, f.aus) << f.stand;
    EXPECT_EQ(b.AltStand, f.stand);
  }
  // An unchanged digit leaves the outputs alone.
  b.Ausgangswerte = {1, 2, 3, 4};
  // AltStand still holds 8 from the last case, equal to the digit, so the marker values must
  // survive.
  b.Berechne();
  EXPECT_EQ(b.Ausgangswerte, (std::vector<TSignal>{1, 2, 3, 4}));
}

TEST(BTHexDisplay, ShowsTheFourInputsAsOneDigit) {
  TBTHexDisplay b;
  EXPECT_EQ(b.Bezeichner, "HD");
  EXPECT_EQ(b.ElementKlasse, "THexDisplay");
  ASSERT_EQ(b.EingangsAnz, 4);
  EXPECT_EQ(b.Eingaenge[0]->Name, "E0");
  EXPECT_EQ(b.AusgangsAnz, 0);
  THexDisplay d;
  b.Element = &d;
  d.SetStand(9);
  b.SimStart();
  EXPECT_EQ(d.Stand(), 0);
  b.Berechne();
  EXPECT_EQ(d.Stand(), 15) << "open inputs are high";
  // A level of 2.49 still reads as low.
  TSignal h = 5, l = 0, knapp = 2.49L;
  struct {
    std::vector<const TSignal*> ein;
    int stand;
  } faelle[] = {{{&l, &l, &l, &l}, 0}, {{&h, &l, &l, &l}, 1}, {{&l, &h, &l, &h}, 10},
                {{&knapp, &h, &h, &l}, 6}, {{&h, nullptr, &l, &l}, 3}};
  for (auto& f : faelle) {
    b.Quellen = f.ein;
    b.Berechne();
    EXPECT_EQ(d.Stand(), f.stand);
  }
}
TEST(HexInputDlg, TextsInBothLanguages) {
  ErwarteDialogTexte(
      [] {
        THexInput e;
        // Needed for the input's dialog to open at all.
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"HEX-Eingabe", "HEX Selector"},
          {"Farben", "Colours"},
          {"Zeichenfarbe:", "Digit"},
          {"Hintergrund:", "Background"},
          {"Vorschau", "Preview"},
          {"Default", "Default"},
          {"&OK", "&OK"},
          {"&Abbruch", "&Cancel"},
      });
}

// The hex display's dialog is the same without its default.
TEST(HexInputDlg, TextsOfTheDisplaysDialogInBothLanguages) {
  ErwarteDialogTexte(
      [] {
        THexDisplay e;
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"HEX-Display", "HEX-Display"},
          {"Farben", "Colours"},
          {"Zeichenfarbe:", "Digit"},
          {"Hintergrund:", "Background"},
          {"Vorschau", "Preview"},
          {"&OK", "&OK"},
          {"&Abbruch", "&Cancel"},
      });
}
}  // namespace
