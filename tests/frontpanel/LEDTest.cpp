/*
 * Drives the LED element in its round, wide and tall forms together with its logic block, and pins
 * down sizes, painted colours, stored bytes, dialog behaviour and the switching level. Setters are
 * called on an element, then its size, a grabbed picture or the written record is compared. Dialog
 * tests queue a function in the scripted host before ShowProperties runs; that function works the
 * controls and returns the button result. The block is bound to an element, fed through a source
 * pointer and judged by the lamp state after Berechne.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "BTLed.h"
#include "DialogTexte.h"
#include "LEDDialog.h"
#include "PLED.h"
#include "ScriptedDialogHost.h"

namespace {
QByteArray Bytes(const TMemoryStream& s) { return QByteArray(reinterpret_cast<const char*>(s.Memory()), int(s.Size())); }

// One size number gives both sides: the round form uses it twice, the other two halve one side
// with integer division. 15 gives 15/2 = 7, and 1 gives 0, so a wide LED of size 1 has no height.
// Sizes outside 1 to 200 are refused and leave the old one.
TEST(PLED, SizeFollowsGroesseAndTheForm) {
  struct {
    TPLED::TForm form;
    int g;
    QSize size;
  } faelle[] = {
      {TPLED::Rund, 15, {15, 15}}, {TPLED::Quer, 15, {15, 7}}, {TPLED::Hoch, 15, {7, 15}},
      {TPLED::Rund, 200, {200, 200}}, {TPLED::Quer, 1, {1, 0}},
  };
  for (auto& f : faelle) {
    TPLED led;
    led.SetForm(f.form);
    led.SetGroesse(f.g);
    EXPECT_EQ(led.size(), f.size) << int(f.form) << " " << f.g;
  }
  TPLED led;
  EXPECT_EQ(led.size(), QSize(15, 15));
  EXPECT_TRUE(led.BreiteVeraenderbar && led.HoeheVeraenderbar);
  for (int falsch : {0, -5, 201}) {
    led.SetGroesse(falsch);
    EXPECT_EQ(led.Groesse(), 15) << falsch;
  }
}

// Two limits apply: SetGroesse accepts 150, but a resize from outside is capped at 100, so 160
// becomes 100. The resize to 40 x 30 takes the 40, and the round form then makes the widget square
// again.
TEST(PLED, ResizeFromOutsideSetsGroesseUpTo100AndOwnSizesStay) {
  QWidget host;
  host.resize(300, 300);
  auto* led = new TPLED(&host);
  // Set while hidden: the resize event comes with the showing and must not shrink it.
  led->SetGroesse(150);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_EQ(led->Groesse(), 150);
  led->resize(40, 30);
  EXPECT_EQ(led->Groesse(), 40);
  EXPECT_EQ(led->size(), QSize(40, 40));
  led->resize(160, 20);
  EXPECT_EQ(led->Groesse(), 100);
  led->SetForm(TPLED::Hoch);
  EXPECT_EQ(led->size(), QSize(50, 100));
  EXPECT_EQ(led->Groesse(), 100);
}

TEST(PLED, LitAndDarkFillInEachForm) {
  for (TPLED::TForm form : {TPLED::Rund, TPLED::Quer, TPLED::Hoch}) {
    TPLED led;
    led.SetForm(form);
    led.SetGroesse(40);
    led.SetLEDFarbe(clRed);
    led.SetHintergrundfarbe(clBlue);
    QPoint mitte(led.width() / 2, led.height() / 2);
    EXPECT_EQ(led.grab().toImage().pixelColor(mitte), QColor(128, 128, 128)) << int(form);
    led.SetEingeschaltet(true);
    EXPECT_EQ(led.grab().toImage().pixelColor(mitte), QColor(255, 0, 0)) << int(form);
    if (form == TPLED::Rund) {
      EXPECT_EQ(led.grab().toImage().pixelColor(0, 0), QColor(0, 0, 255)) << "the corner shows the background";
    }
  }
}

TEST(PLED, RecordRoundTripAndANegativeBackgroundKeepsTheHoldersColour) {
  TFP_Element holder;
  TPLED* led = new TPLED(&holder);
  led->ElementNummer = 2;
  led->SetLEDFarbe(0x00102030);
  led->SetForm(TPLED::Hoch);
  led->SetGroesse(-1);
  led->SetGroesse(30);
  TMemoryStream m;
  TWriter w(m);
  // The colour 0x00102030 is stored low byte first as 30 20 10 00, and 1e 00 is the size 30 as a
  // 16-bit number.
  led->WriteData(m, w);
  // Number 2, not transparent; LED colour, the holder's face (a system colour), vertical, 30.
  EXPECT_EQ(Bytes(m).toHex(), QByteArray("020208" "30201000" "0f000080" "02" "1e00"));

  TFP_Element anderer;
  // The second holder is yellow, so the background read back shows whether it comes from the new
  // holder or was copied from the first.
  anderer.Color = clYellow;
  auto* neu = new TPLED(&anderer);
  m.SetPosition(0);
  TReader r(m);
  neu->ReadData(m, r, 2);
  EXPECT_EQ(neu->LEDFarbe(), 0x00102030);
  EXPECT_EQ(neu->Form(), TPLED::Hoch);
  EXPECT_EQ(neu->Groesse(), 30);
  EXPECT_EQ(neu->size(), QSize(15, 30));
  EXPECT_TRUE(neu->ParentColor);
  EXPECT_EQ(neu->Hintergrundfarbe(), clYellow);

  // A colour of its own is stored and read as such.
  led->SetHintergrundfarbe(clAqua);
  TMemoryStream m2;
  TWriter w2(m2);
  led->WriteData(m2, w2);
  m2.SetPosition(0);
  TReader r2(m2);
  neu->ReadData(m2, r2, 2);
  EXPECT_FALSE(neu->ParentColor);
  EXPECT_EQ(neu->Hintergrundfarbe(), clAqua);
}

TEST(LEDDialog, PreviewAndTakingTheSettings) {
  ScriptedDialogHost host;
  TPLED led;
  led.userEdit = true;
  // The slider runs 10 below the size: 40 shows as 30, and 90 set below comes back as 100. The
  // preview stays centred on (66, 70), since 56 + 20/2 and 16 + 100/2 are both 66.
  led.SetGroesse(40);
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TLEDDialog&>(d);
    EXPECT_EQ(dlg.TB_Groesse->value(), 30);
    EXPECT_TRUE(dlg.RB_Rund->isChecked());
    dlg.RB_Hochkant->setChecked(true);
    EXPECT_EQ(dlg.VorschauRect(), QRect(56, 50, 20, 40));
    EXPECT_EQ(dlg.LB_Pixel->text(), "20 Pixel");
    dlg.TB_Groesse->setValue(90);
    dlg.RB_Quer->setChecked(true);
    EXPECT_EQ(dlg.VorschauRect(), QRect(16, 45, 100, 50));
    dlg.SetLEDFarbe(clYellow);
    dlg.SetHintergrund(clNavy);
    return int(mrOk);
  });
  led.ShowProperties();
  EXPECT_EQ(led.Groesse(), 100);
  EXPECT_EQ(led.Form(), TPLED::Quer);
  EXPECT_EQ(led.size(), QSize(100, 50));
  EXPECT_EQ(led.LEDFarbe(), clYellow);
  EXPECT_EQ(led.Hintergrundfarbe(), clNavy);
  EXPECT_FALSE(led.ParentColor);
}

TEST(BTLed, LitFromTwoPointFiveAndOpenAndPushedOnlyOnChange) {
  TBTLed b;
  EXPECT_EQ(b.Bezeichner, "LED");
  EXPECT_EQ(b.ElementKlasse, "TPLed");
  ASSERT_EQ(b.EingangsAnz, 1);
  EXPECT_TRUE(b.Eingaenge[0]->Name.isEmpty());
  EXPECT_EQ(b.AusgangsAnz, 0);
  TPLED led;
  b.Element = &led;
  led.SetEingeschaltet(true);
  b.SimStart();
  EXPECT_FALSE(led.Eingeschaltet()) << "the start switches the LED off";

  TSignal wert = 0;
  struct {
    bool offen;
    TSignal v;
    bool an;
  } zeilen[] = {{false, 2.49L, false}, {false, 2.5L, true}, {false, 0.0L, false}, {true, 0.0L, true},
                {false, 5.0L, true},   {false, -1.0L, false}};
  for (auto& z : zeilen) {
    wert = z.v;
    b.Quellen[0] = z.offen ? nullptr : &wert;
    b.Berechne();
    EXPECT_EQ(led.Eingeschaltet(), z.an) << double(z.v) << " open " << z.offen;
  }
  // The same level again does not touch the element.
  led.SetEingeschaltet(true);
  // The last table row left the block at level off, while the LED has since been switched on by
  // hand. A push on every call would darken it here.
  b.Berechne();
  EXPECT_TRUE(led.Eingeschaltet());
  b.SimStop();
  EXPECT_FALSE(led.Eingeschaltet());
  b.Element = nullptr;
  b.Berechne();  // without an element
}
// The expected "15 Pixel" comes from the size of a new LED, so the element is made fresh inside
// the function.
TEST(LEDDialog, TextsInBothLanguages) {
  ErwarteDialogTexte(
      [] {
        TPLED e;
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"Leuchtdiode", "LED"},
          {"Farbe", "Colour"},
          {"Groesse", "Size"},
          {"Form", "Shape"},
          {"&rund", "&Circle"},
          {"&hochkant", "&Vertical"},
          {"&quer", "&Horizontal"},
          {"15 Pixel", "15 Pixel"},
          {"LED:", "LED:"},
          {"Hintergrund:", "Background:"},
          {"&OK", "&OK"},
          {"&Abbruch", "&Cancel"},
      });
}
}  // namespace
