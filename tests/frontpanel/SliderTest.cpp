/*
 * Tests the slider from its geometry to its stored record and its dialog. The value is derived
 * from the pixel where the middle of the knob stands, between the two ends of the track, and with
 * whole values it is rounded to units. Changing the orientation or size works out the scale again
 * and puts the knob back on the default value, so tests that need another value set it afterwards.
 * Dragging goes through real window mouse events, the dialog through functions queued in a
 * scripted host.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "Codecs.h"
#include "DialogTexte.h"
#include "ScriptedDialogHost.h"
#include "Slider.h"
#include "SliderDlg.h"

namespace {
QByteArray Bytes(const TMemoryStream& s) { return QByteArray(reinterpret_cast<const char*>(s.Memory()), int(s.Size())); }

TEST(Slider, NewVerticalSliderAndItsScale) {
  TSlider s;
  EXPECT_EQ(s.size(), QSize(36, 150));
  EXPECT_EQ(s.Knopf()->size(), QSize(26, 10));
  EXPECT_EQ(s.Knopf()->x(), 5);
  EXPECT_FALSE(s.BreiteVeraenderbar);
  EXPECT_TRUE(s.HoeheVeraenderbar);
  // The ends are places for the middle of the knob, not the ends of the drawn track: from 9 to 141
  // are 132 pixels for the 100 units between -50 and 50, hence 1.32 pixels per unit. The count of
  // 101 includes both limits.
  EXPECT_EQ(s.Bahn(), TRect(16, 3, 19, 146));
  EXPECT_EQ(s.MaxEnde(), 9);
  EXPECT_EQ(s.MinEnde(), 141);
  EXPECT_EQ(s.Anzahl(), 101);
  EXPECT_NEAR(s.PixelProEinheit(), 1.32, 1e-9);
  EXPECT_NEAR(s.EinheitenProPixel(), 100.0 / 132, 1e-9);
  EXPECT_EQ(s.Markenschritt(), 5);
  EXPECT_EQ(s.Wert(), 0.0f) << "a new slider stands on its default value";
  EXPECT_EQ(s.KnopfMitte(), 75);
}

TEST(Slider, MarkStepFromPixelsPerUnit) {
  // The pairs sit on and just below each limit, and the limit itself belongs to the finer step.
  // Down to 0.02 pixels per unit this keeps neighbouring marks at least four pixels apart, for
  // example 2 units at 2 pixels or 10 units at 0.4. A scale of 0 ends at the coarsest step.
  struct {
    double u;
    int schritt;
  } faelle[] = {{5, 1},    {4, 1},     {3.99, 2},  {2, 2},    {1.99, 5},   {1, 5},     {0.99, 10}, {0.4, 10},
                {0.39, 20}, {0.2, 20}, {0.19, 50}, {0.1, 50}, {0.09, 100}, {0.04, 100}, {0.03, 200}, {0.02, 200},
                {0.019, 500}, {0, 500}};
  for (auto& f : faelle) EXPECT_EQ(TSlider::MarkenschrittFuer(f.u), f.schritt) << f.u;
}

TEST(Slider, ValueAndKnobPositionBothWays) {
  // The number given to SetWert counts from the top or left end and is not the value read back. On
  // the default range, 25 puts the knob at 9 + 25 * 1.32 = 42; upright, that is 99 pixels above
  // the minimum and reads 25, lying it is 33 pixels from the minimum and reads -25. Without whole
  // values, 1 lands on pixel 10, and the value comes from that pixel, 131 above the minimum.
  struct {
    bool senkrecht, ganz;
    double setze;
    int mitte;
    float wert;
  } faelle[] = {
      {true, true, 0, 9, 50},   {true, true, 100, 141, -50}, {true, true, 25, 42, 25},
      {true, true, 50, 75, 0},  {true, false, 1, 10, -50 + float(100.0 / 132 * 131)},
      {false, true, 0, 9, -50}, {false, true, 100, 141, 50}, {false, true, 25, 42, -25},
  };
  for (auto& f : faelle) {
    TSlider s;
    s.SetSenkrecht(f.senkrecht);
    s.GanzWert = f.ganz;
    s.SetWert(f.setze);
    EXPECT_EQ(s.KnopfMitte(), f.mitte) << f.senkrecht << " " << f.setze;
    EXPECT_FLOAT_EQ(s.Wert(), f.wert) << f.senkrecht << " " << f.setze;
  }
}

TEST(Slider, OrientationSwapsTheSizeAndResetAndResizeGoToTheDefault) {
  TSlider s;
  s.DefaultWert = 20;
  s.SetSenkrecht(false);
  EXPECT_EQ(s.size(), QSize(150, 36));
  EXPECT_EQ(s.Knopf()->size(), QSize(10, 26));
  EXPECT_EQ(s.Knopf()->y(), 5);
  EXPECT_TRUE(s.BreiteVeraenderbar);
  EXPECT_FALSE(s.HoeheVeraenderbar);
  EXPECT_EQ(s.Bahn(), TRect(3, 16, 146, 19));
  EXPECT_EQ(s.MaxEnde(), 141);
  EXPECT_EQ(s.MinEnde(), 9);
  EXPECT_EQ(s.Wert(), 20.0f);
  // The knob is moved off the default first; otherwise the reset by the resize could not be told
  // from a knob that stayed put.
  s.SetWert(0);
  // Qt tells a widget of its new size only once it is shown, as on the panel.
  s.show();
  s.resize(250, 36);
  EXPECT_EQ(s.MaxEnde(), 241);
  EXPECT_EQ(s.Wert(), 20.0f) << "a resize recomputes the scale and resets the knob";
  s.SetWert(3);
  s.ResetState();
  EXPECT_EQ(s.Wert(), 20.0f);

  // A range of one value or a track of no length divides nothing.
  s.SetMaxWert(7);
  s.SetMinWert(7);
  EXPECT_EQ(s.Anzahl(), 1);
  s.SetWert(5);
  EXPECT_EQ(s.Wert(), 7.0f);
  // At a width of 18 both ends fall on pixel 9, so there are no pixels to divide by. The value
  // must still come out as 7.
  s.resize(18, 36);
  EXPECT_EQ(s.MinEnde(), s.MaxEnde());
  EXPECT_EQ(s.Wert(), 7.0f);

  TSlider d;
  d.SetBisteDigital(true);
  EXPECT_EQ(d.MaxWert(), 255);
  EXPECT_EQ(d.MinWert(), 0);
  EXPECT_TRUE(d.GanzWert);
  // The limit is clamped and not cut to its low 16 bits, which would give 4464.
  d.SetMaxWert(70000);
  EXPECT_EQ(d.MaxWert(), 32767) << "the element holds 16-bit values";
}

TEST(Slider, ScaleMarksLongAtZeroAndTheTrack) {
  TSlider s;
  s.SetSkalenFarbe(clRed);
  s.SetBKFarbe(clWhite);
  s.SetWert(0);  // the knob to the top, out of the way
  // The value 45 lies 5 units below the maximum, at 9 + 5 * 1.32 = 15.6, drawn on row 16, and 44
  // falls on row 17. Zero is on row 75. Long and short marks are told apart at the left, where
  // only the long one reaches x = 4.
  QImage bild = s.grab().toImage();
  const QColor rot(255, 0, 0), weiss(255, 255, 255);
  EXPECT_EQ(bild.pixelColor(4, 75), rot) << "the mark at 0 is long";
  EXPECT_EQ(bild.pixelColor(12, 16), rot) << "45 is a multiple of 5";
  EXPECT_EQ(bild.pixelColor(5, 16), weiss) << "and its mark is short";
  EXPECT_EQ(bild.pixelColor(12, 17), weiss) << "44 has no mark";
  EXPECT_EQ(bild.pixelColor(17, 100), QColor(128, 128, 128)) << "the track";
  EXPECT_EQ(bild.pixelColor(16, 100), QColor(0, 0, 0)) << "its left edge";
  EXPECT_EQ(bild.pixelColor(1, 100), weiss);
}

// A slider on a shown window; its knob is dragged through the window's mouse events.
struct SliderMaus : testing::Test {
  void SetUp() override {
    fenster.resize(300, 300);
    slider = new TSlider(&fenster);
    slider->move(20, 20);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  }
  // A drag of the knob from its centre to slider points, one move each.
  void Ziehe(std::initializer_list<QPoint> punkte) {
    QWidget* k = slider->Knopf();
    // The press goes to the middle of the knob, so the points given are where that middle should
    // arrive. The events go to the window and not to the knob, so Qt itself picks the receiver;
    // points are therefore converted from slider to window coordinates.
    QPoint start = k->mapTo(&fenster, QPoint(k->width() / 2, k->height() / 2));
    QTest::mousePress(fenster.windowHandle(), Qt::LeftButton, {}, start);
    QPoint letzter = start;
    for (QPoint p : punkte) {
      letzter = slider->mapTo(&fenster, p);
      QTest::mouseMove(fenster.windowHandle(), letzter);
    }
    QTest::mouseRelease(fenster.windowHandle(), Qt::LeftButton, {}, letzter);
  }
  QWidget fenster;
  TSlider* slider = nullptr;
};

TEST_F(SliderMaus, WholeValuesSnapAndTheKnobStaysOnTheTrack) {
  Ziehe({{18, 42}});
  EXPECT_EQ(slider->KnopfMitte(), 42);
  EXPECT_EQ(slider->Wert(), 25.0f);
  // Pixel 43 is 34 pixels below the top end, or 25.76 units, rounded to 26, which gives 50 - 26 =
  // 24. Drawn back, 26 units are 34.3 pixels, so the knob stays on 43.
  Ziehe({{18, 43}});
  EXPECT_EQ(slider->Wert(), 24.0f) << "26 units below the maximum";
  EXPECT_EQ(slider->KnopfMitte(), 43);
  // The target lies beside and far below the slider. The knob must stop at the end of the track
  // and ignore the sideways part.
  Ziehe({{40, 270}});
  EXPECT_EQ(slider->KnopfMitte(), 141);
  EXPECT_EQ(slider->Wert(), -50.0f);
  Ziehe({{18, 100}, {18, -30}});
  EXPECT_EQ(slider->KnopfMitte(), 9);
  EXPECT_EQ(slider->Wert(), 50.0f);
  EXPECT_EQ(slider->Knopf()->x(), 5) << "the knob moves only along the track";
}

TEST_F(SliderMaus, WithoutWholeValuesTheKnobFollowsThePixel) {
  slider->GanzWert = false;
  Ziehe({{18, 43}});
  EXPECT_EQ(slider->KnopfMitte(), 43);
  // Pixel 43 is 98 pixels above the minimum end, about 24.24, and is not rounded to 24 here.
  EXPECT_FLOAT_EQ(slider->Wert(), float(-50 + 100.0 / 132 * 98));
  // Moves without a press leave it.
  QTest::mouseMove(fenster.windowHandle(), slider->mapTo(&fenster, QPoint(18, 100)));
  EXPECT_EQ(slider->KnopfMitte(), 43);

  slider->GanzWert = true;
  slider->SetSenkrecht(false);
  Ziehe({{42, 18}});
  EXPECT_EQ(slider->KnopfMitte(), 42);
  EXPECT_EQ(slider->Wert(), -25.0f);
}

TEST(Slider, RecordWithHeightBeforeWidthAndTheDefaultAsAnInteger) {
  TSlider s;
  s.ElementNummer = 3;
  s.SetSkalenFarbe(0x00112233);
  s.SetBKFarbe(clWhite);
  s.GanzWert = false;
  s.SetMaxWert(300);
  s.SetMinWert(-20);
  s.resize(40, 200);
  s.DefaultWert = 7;
  TMemoryStream m;
  TWriter w(m);
  s.WriteData(m, w);
  // Numbers are stored lowest byte first: 2c01 is 300, ecff is -20, c800 is the height 200 and
  // 2800 the width 40. The default value alone goes through the writer's integer form, with a
  // leading 02.
  EXPECT_EQ(Bytes(m).toHex(), QByteArray("020308"
                                         "33221100"
                                         "ffffff00"
                                         "00"
                                         "2c01"
                                         "ecff"
                                         "01"
                                         "c800"
                                         "2800"
                                         "0207"));

  TSlider neu;
  m.SetPosition(0);
  TReader r(m);
  neu.ReadData(m, r, 2);
  EXPECT_EQ(m.Remaining(), 0);
  EXPECT_EQ(neu.SkalenFarbe(), 0x00112233);
  EXPECT_EQ(neu.BKFarbe(), clWhite);
  EXPECT_FALSE(neu.GanzWert);
  EXPECT_EQ(neu.MaxWert(), 300);
  EXPECT_EQ(neu.MinWert(), -20);
  EXPECT_TRUE(neu.Senkrecht());
  EXPECT_EQ(neu.size(), QSize(40, 200));
  EXPECT_EQ(neu.MinEnde(), 191);
  EXPECT_EQ(neu.DefaultWert, 7);
  // The range of 320 units is spread over 182 pixels, about 1.76 units each, so a knob on a whole
  // pixel need not hit 7 exactly.
  EXPECT_NEAR(neu.Wert(), 7.0f, neu.EinheitenProPixel()) << "the knob goes to the default value, to the pixel";

  // A lying slider swaps its pictures; a size of no pixels keeps the old one.
  s.SetSenkrecht(false);
  TMemoryStream m2;
  TWriter w2(m2);
  s.WriteData(m2, w2);
  QByteArray b = Bytes(m2);
  // After the three leading bytes come two colours, the whole-value flag, two limits, the
  // orientation and the height, 16 bytes together; bytes 16 and 17 are therefore the width. A
  // width of zero is enough to leave both dimensions at 150 x 36.
  b[3 + 16] = 0;
  b[3 + 17] = 0;
  TMemoryStream m3;
  m3.Write(b.constData(), b.size());
  m3.SetPosition(0);
  TReader r3(m3);
  TSlider liegend;
  liegend.ReadData(m3, r3, 2);
  EXPECT_FALSE(liegend.Senkrecht());
  EXPECT_EQ(liegend.size(), QSize(150, 36));
  EXPECT_EQ(liegend.Knopf()->size(), QSize(10, 26));
}

TEST(SliderDlg, RefusesARangeWithoutWidthAndTakesTheSettings) {
  ScriptedDialogHost host;
  TSlider s;
  s.userEdit = true;
  // The script looks into the host while the dialog is still open, to see the messages its own
  // clicks caused, so it captures the host by reference.
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TSliderDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Schieberegler-Eigenschaften");
    EXPECT_EQ(dlg.SE_Max->value(), 50);
    EXPECT_EQ(dlg.SE_Min->value(), -50);
    EXPECT_TRUE(dlg.CB_Ganz->isChecked());
    EXPECT_TRUE(dlg.RB_Senkrecht->isChecked());
    EXPECT_TRUE(dlg.GB_Bereich->isEnabled());
    dlg.SE_Max->setValue(10);
    dlg.SE_Min->setValue(10);
    dlg.BT_OK->click();
    EXPECT_EQ(dlg.result(), 0) << "the dialog stays open";
    // The default of 0 is outside 10 to 10 as well, yet there is one message: the range is checked
    // first and ends the attempt.
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QString::fromUtf8("Fehler im Einstellbereich:\nDas Maximum muß größer als das Minimum sein."));
    EXPECT_EQ(host.messages[0].caption, "Vektrona");
    EXPECT_EQ(host.messages[0].flags, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    // The spin edits take the 16 bits the element holds, no more.
    for (QSpinBox* se : {dlg.SE_Max, dlg.SE_Min, dlg.SE_Default}) {
      EXPECT_EQ(se->minimum(), -32768);
      EXPECT_EQ(se->maximum(), 32767);
    }
    dlg.SE_Max->setValue(100);
    dlg.SE_Min->setValue(-100);
    dlg.CB_Ganz->setChecked(false);
    dlg.RB_Wagerecht->setChecked(true);
    dlg.SE_Default->setValue(500);
    dlg.SetSkalenFarbe(clBlue);
    dlg.SetPanelFarbe(clYellow);
    dlg.BT_OK->click();
    EXPECT_EQ(dlg.result(), 0) << "a default outside the range is refused, not moved";
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages.back().text,
              "Das Feld „Default“ nimmt „500“ nicht an. Es nimmt eine ganze Zahl von -100 bis 100.");
    dlg.SE_Default->setValue(100);
    dlg.BT_OK->click();
    // The result is still 0 unless the last click was accepted, so returning it makes the settings
    // below depend on the dialog's own check.
    return dlg.result();
  });
  s.ShowProperties();
  EXPECT_EQ(s.MaxWert(), 100);
  EXPECT_EQ(s.MinWert(), -100);
  EXPECT_FALSE(s.GanzWert);
  EXPECT_FALSE(s.Senkrecht());
  EXPECT_EQ(s.DefaultWert, 100);
  EXPECT_FLOAT_EQ(s.Wert(), 100.0f);
  EXPECT_EQ(s.SkalenFarbe(), clBlue);
  EXPECT_EQ(s.BKFarbe(), clYellow);
}

TEST(SliderDlg, DigitalRangeIsFixed) {
  ScriptedDialogHost host;
  TSlider s;
  s.userEdit = true;
  s.SetBisteDigital(true);
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TSliderDlg&>(d);
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.GB_Bereich, dlg.SE_Max, dlg.SE_Min, dlg.CB_Ganz, dlg.LB_Max,
                                                       dlg.LB_Min})
      EXPECT_FALSE(w->isEnabled());
    // This script returns mrOk without clicking the button, and the value is refused all the same.
    // One ShowProperties then runs the second script too, with the rejected -3 still in the field.
    dlg.SE_Default->setValue(-3);
    return int(mrOk);
  });
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TSliderDlg&>(d);
    EXPECT_EQ(dlg.SE_Default->value(), -3) << "shown again as it was";
    dlg.SE_Default->setValue(200);
    return int(mrOk);
  });
  s.ShowProperties();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.messages[0].text.endsWith("eine ganze Zahl von 0 bis 255."));
  EXPECT_EQ(s.MaxWert(), 255);
  EXPECT_EQ(s.MinWert(), 0);
  EXPECT_EQ(s.DefaultWert, 200);
}
TEST(SliderDlg, TextsInBothLanguages) {
  // The function builds its own slider and opens its dialog, so it can be called afresh for either
  // language. The pairs are the German and the English text of one control.
  ErwarteDialogTexte(
      [] {
        TSlider e;
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"Schieberegler-Eigenschaften", "Slider"},
          {"Einstellbereich", "Range"},
          {"Maximum:", "Maximum:"},
          {"Minimum:", "Minimum:"},
          {"&Ganze Werte", "&Integer"},
          {"Ausrichtung", "Orientation"},
          {"&senkrecht", "&Vertical"},
          {"&wagerecht", "&Horizontal"},
          {"Farben", "Colour"},
          {"Skalierung:", "Scale"},
          {"Panel:", "Panel:"},
          {"Default", "Default"},
          {"&OK", "&OK"},
          {"&Abbrechen", "&Cancel"},
      });
}
}  // namespace
