/*
 * Checks the plastic lamp: its default look and smallest size, lit and dark pixels for several
 * shapes and angles, its record, and its settings dialog. The element wraps an inner LED widget
 * that holds colour, shape, angle and border, so the tests reach through LED() to set these and
 * then look at rendered pixels or written bytes. The dialog tests queue a function that inspects
 * the controls; after ShowProperties the lamp shows what OK or Cancel did with the settings.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

#include "Lampe.h"
#include "LampeDlg.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

namespace {
QByteArray Bytes(const TMemoryStream& s) { return QByteArray(reinterpret_cast<const char*>(s.Memory()), int(s.Size())); }

// Renders the widget with its children anew on each call, so a state change made just before is
// seen.
QColor Pixel(QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); }

TEST(PLampe, NewLampAndItsSmallestSize) {
  TPLampe l;
  EXPECT_EQ(l.size(), QSize(25, 25));
  EXPECT_TRUE(l.BreiteVeraenderbar && l.HoeheVeraenderbar);
  TIAgaloLED* led = l.LED();
  EXPECT_EQ(led->geometry(), QRect(0, 0, 25, 25));
  EXPECT_EQ(led->LedPlasticColor(), clRed);
  EXPECT_EQ(led->LedClass(), ialcRect);
  EXPECT_EQ(led->Angle(), 0);
  EXPECT_EQ(led->OuterBorderStyle(), iablsDown);
  EXPECT_EQ(led->OuterBorderDepth(), 2);
  EXPECT_FALSE(l.Eingeschaltet());
  // A hidden Qt widget gets its resize event only when it is shown; shown first, the lamp can
  // correct the width from 10 to 16 at once.
  l.show();
  l.resize(10, 40);
  EXPECT_EQ(l.size(), QSize(16, 40));
  EXPECT_EQ(led->size(), QSize(16, 40)) << "the lamp fills the element";
}

TEST(PLampe, LitAndDarkInTheLampsColour) {
  for (TColor farbe : {clRed, clLime, clWhite}) {
    TPLampe l;
    l.LED()->SetLedPlasticColor(farbe);
    EXPECT_EQ(Pixel(l, 12, 12), TIAgaloLED::Leuchtfarbe(farbe, false)) << farbe;
    l.SetEingeschaltet(true);
    EXPECT_TRUE(l.LED()->LedOn());
    EXPECT_EQ(Pixel(l, 12, 12), ToQColor(farbe)) << farbe;
    // Guards the pixel checks: if the dark and lit shades were equal, they could not tell on from
    // off.
    EXPECT_NE(TIAgaloLED::Leuchtfarbe(farbe, false), ToQColor(farbe));
    l.SetEingeschaltet(false);
    EXPECT_EQ(Pixel(l, 12, 12), TIAgaloLED::Leuchtfarbe(farbe, false)) << farbe;
  }
}

TEST(PLampe, ShapesAndTheirAngle) {
  const QColor flaeche = ToQColor(clBtnFace);
  TPLampe l;
  l.resize(40, 40);
  l.LED()->SetOuterBorderStyle(iablsNone);
  l.SetEingeschaltet(true);
  const QColor rot(255, 0, 0);
  struct {
    TLedClass form;
    int winkel;
    QPoint innen, aussen;
  } faelle[] = {
      {ialcRect, 0, {3, 36}, {-1, -1}},      {ialcRound, 0, {20, 33}, {4, 4}},
      {ialcTriangle, 0, {6, 34}, {6, 6}},    {ialcTriangle, 1800, {20, 3}, {6, 34}},
      // A positive angle turns counter-clockwise: the tip to the left.
      {ialcTriangle, 900, {34, 34}, {6, 6}}, {ialcTriangle, -900, {6, 34}, {34, 6}},
      {ialcHalfCircle, 0, {20, 34}, {4, 4}}, {ialcRomb, 0, {20, 20}, {5, 5}},
      {ialcTrapezium, 0, {5, 35}, {5, 4}},
  };
  // Angles are tenths of a degree. At 0 the triangle points up, so (6, 34) is lit and (6, 6) shows
  // the face; at 1800 it points down, (20, 3) is lit and (6, 34) is not. A negative outer point
  // means that none is checked.
  for (auto& f : faelle) {
    l.LED()->SetLedClass(f.form);
    l.LED()->SetAngle(f.winkel);
    EXPECT_EQ(Pixel(l, f.innen.x(), f.innen.y()), rot) << int(f.form) << " " << f.winkel;
    if (f.aussen.x() >= 0) {
      EXPECT_EQ(Pixel(l, f.aussen.x(), f.aussen.y()), flaeche) << int(f.form) << " " << f.winkel;
    }
  }
}

TEST(PLampe, RecordRoundTrip) {
  TPLampe l;
  l.ElementNummer = 1;
  l.resize(30, 20);
  l.LED()->SetLedPlasticColor(clLime);
  l.LED()->SetLedClass(ialcTriangle);
  l.LED()->SetAngle(-900);
  l.LED()->SetOuterBorderDepth(3);
  l.LED()->SetOuterBorderStyle(iablsUp);
  TMemoryStream m;
  TWriter w(m);
  // The bytes 02 and 03 in front of the numbers tell an 8-bit from a 16-bit integer; -900 needs 16
  // bits and is stored low byte first as 7c fc. Colour, shape and border kind are raw bytes
  // without such a mark.
  l.WriteData(m, w);
  // Number 1, not transparent; 30, 20; lime; triangle; -900; 3; raised.
  EXPECT_EQ(Bytes(m).toHex(), QByteArray("020108" "021e" "0214" "00ff0000" "04" "037cfc" "0203" "00"));

  TPLampe neu;
  m.SetPosition(0);
  TReader r(m);
  neu.ReadData(m, r, 2);
  EXPECT_EQ(m.Remaining(), 0);
  EXPECT_EQ(neu.size(), QSize(30, 20));
  EXPECT_EQ(neu.LED()->geometry(), QRect(0, 0, 30, 20));
  EXPECT_EQ(neu.LED()->LedPlasticColor(), clLime);
  EXPECT_EQ(neu.LED()->LedClass(), ialcTriangle);
  EXPECT_EQ(neu.LED()->Angle(), -900);
  EXPECT_EQ(neu.LED()->OuterBorderDepth(), 3);
  EXPECT_EQ(neu.LED()->OuterBorderStyle(), iablsUp);

  // Unknown kinds and a size of no pixels keep what a lamp can show.
  QByteArray b = Bytes(m);
  // Byte 4 is the value of the width, byte 11 the shape and the last one the border kind. A width
  // of 0 also discards the valid height 20, so the size stays 25 x 25.
  b[4] = 0;
  b[11] = 9;
  b[b.size() - 1] = 7;
  TMemoryStream d;
  d.Write(b.constData(), b.size());
  d.SetPosition(0);
  TReader rd(d);
  TPLampe kaputt;
  kaputt.ReadData(d, rd, 2);
  EXPECT_EQ(kaputt.size(), QSize(25, 25));
  EXPECT_EQ(kaputt.LED()->LedClass(), ialcRect);
  EXPECT_EQ(kaputt.LED()->OuterBorderStyle(), iablsDown);
}

TEST(LampeDlg, ShowsTheLampAndThePreviewFollowsEveryChange) {
  ScriptedDialogHost host;
  TPLampe l;
  l.userEdit = true;
  l.LED()->SetLedClass(ialcTriangle);
  l.LED()->SetAngle(-900);
  l.LED()->SetOuterBorderStyle(iablsUp);
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TLampeDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Lampe");
    EXPECT_EQ(dlg.CB_Farbe->currentIndex(), 1) << "red";
    EXPECT_EQ(dlg.CB_Form->currentText(), "Dreieck");
    EXPECT_TRUE(dlg.RB_Winkel[3]->isChecked()) << "-900 shows as 270 degrees";
    EXPECT_EQ(dlg.SE_Rand->value(), 2);
    EXPECT_TRUE(dlg.RB_Aussen->isChecked());
    EXPECT_EQ(dlg.Vorschau->LedClass(), ialcTriangle);
    EXPECT_EQ(dlg.Vorschau->Gap(), 1);
    EXPECT_EQ(dlg.Vorschau->GapColor(), clBlack);

    const bool an = dlg.Vorschau->LedOn();
    dlg.Timer1Timer();
    EXPECT_NE(dlg.Vorschau->LedOn(), an) << "the preview blinks";
    dlg.CB_Farbe->setCurrentIndex(6);
    EXPECT_EQ(dlg.Vorschau->LedPlasticColor(), clAqua);
    dlg.CB_Form->setCurrentIndex(5);
    EXPECT_EQ(dlg.Vorschau->LedClass(), ialcRomb);
    // The radio index counts quarter turns: 1 is 900, and 3 stands for 2700, which is the same
    // direction as -900.
    dlg.RB_Winkel[1]->setChecked(true);
    EXPECT_EQ(dlg.Vorschau->Angle(), 900);
    dlg.Vorschau->resize(40, 40);
    // Changing the border depth lays the preview out again, which undoes the 40 x 40 set just
    // before.
    dlg.SE_Rand->setValue(5);
    EXPECT_EQ(dlg.Vorschau->OuterBorderDepth(), 5);
    EXPECT_EQ(dlg.Vorschau->size(), QSize(95, 60));
    dlg.RB_Innen->setChecked(true);
    EXPECT_EQ(dlg.Vorschau->OuterBorderStyle(), iablsDown);
    EXPECT_TRUE(dlg.RB_Winkel[1]->isChecked()) << "angle and border are separate choices";
    return int(mrOk);
  });
  l.ShowProperties();
  EXPECT_EQ(l.LED()->LedPlasticColor(), clAqua);
  EXPECT_EQ(l.LED()->LedClass(), ialcRomb);
  EXPECT_EQ(l.LED()->Angle(), 900);
  EXPECT_EQ(l.LED()->OuterBorderDepth(), 5);
  EXPECT_EQ(l.LED()->OuterBorderStyle(), iablsDown);
  EXPECT_FALSE(l.LED()->LedOn()) << "the preview's blinking stays in the preview";
}

TEST(LampeDlg, AColourNotInTheListSelectsNothingAndEnglishTexts) {
  ScriptedDialogHost host;
  Sprache = 1;
  TPLampe l;
  l.userEdit = true;
  l.LED()->SetLedPlasticColor(0x123456);
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TLampeDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Plastic lamp");
    EXPECT_EQ(dlg.CB_Farbe->currentIndex(), -1);
    EXPECT_EQ(dlg.CB_Farbe->itemText(6), "Turquoise");
    EXPECT_EQ(dlg.CB_Form->itemText(2), "Semicircle");
    return int(mrCancel);
  });
  l.ShowProperties();
  // Sprache is global, so German has to come back before other tests read texts.
  Sprache = 0;
  EXPECT_EQ(l.LED()->LedPlasticColor(), 0x123456);
}
}  // namespace
