/*
 * Drives an eight-channel recorder pass by pass and checks its sample index, traces, window state
 * and saved record against exact numbers. The fixture binds the ten inputs to its own level array,
 * so a test changes a level, calls Berechne and then looks at the window or the index. Inputs 0 to
 * 7 carry the samples, input 8 triggers and input 9 is the clock in external mode. All levels
 * start high, so the first pass after SetUp already begins a recording. The record and trace tests
 * need no run: they save and load the settings or paint straight into an image.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "Analyser.h"
#include "BtAnal.h"
#include "Codecs.h"
#include "Filer.h"
#include "Label_Dlg.h"
#include <QLineEdit>
#include <QPushButton>
#include "ScriptedDialogHost.h"
#include "Stream.h"

namespace {
// An analyser with its window and its inputs driven from this fixture.
struct Analyser : testing::Test {
  void SetUp() override {
    a = std::make_unique<TBT_Analyser>();
    for (int i = 0; i < 10; ++i) a->Quellen[size_t(i)] = &pegel[size_t(i)];
    // InSchaltung creates the window that F() dereferences, so it has to come before any use of
    // F().
    a->InSchaltung();
    a->SimStart();
  }
  TMyAnalyser& F() { return *a->Fenster; }
  void Setze(int pin, bool high) { pegel[size_t(pin)] = high ? 5 : 0; }
  // Passes until the recording ends (or the limit); how many it took.
  int PassesBisFertig(int limit) {
    // Only the state after a pass is looked at, so a recording that never began gives 1, not -1. A
    // test that depends on the start must check Aufnahme() itself.
    for (int n = 1; n <= limit; ++n) {
      a->Berechne();
      if (!F().Aufnahme()) return n;
    }
    return -1;
  }
  // The analyser holds pointers into this array. Declared before the component, it is destroyed
  // after it, so the pointers stay valid for the component's whole life.
  std::array<long double, 10> pegel{5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  std::unique_ptr<TBT_Analyser> a;
};
}  // namespace

// A recording is 100 samples long, so the passes are 100 times the divider: index 3 is 1/10 and
// needs 1000 passes, index 9 needs 100000 and therefore a divider of 1000.
TEST_F(Analyser, SystemClockDividers) {
  struct Fall {
    int teiler;
    int passes;  // until the 100th sample
  } faelle[] = {{0, 100}, {3, 1000}, {9, 100000}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.teiler);
    // The trigger input stays high between the cases. Without a new start it would show no rising
    // edge, and the second case would record nothing.
    a->SimStart();
    F().CB_Systemtakt->setCurrentIndex(f.teiler);
    EXPECT_EQ(PassesBisFertig(300000), f.passes);
    EXPECT_EQ(a->Index, 0);
  }
}

TEST_F(Analyser, RecordingStartsOnARisingTriggerOrTheRecordButton) {
  Setze(8, false);
  a->Berechne();
  EXPECT_FALSE(F().Aufnahme());
  Setze(8, true);
  a->Berechne();
  EXPECT_TRUE(F().Aufnahme());
  EXPECT_EQ(PassesBisFertig(200), 99);  // the first sample was taken in the starting pass

  a->Berechne();  // the trigger stays high: no new recording
  EXPECT_FALSE(F().Aufnahme());
  F().SB_StartClick();
  a->Berechne();
  EXPECT_TRUE(F().Aufnahme());
  EXPECT_FALSE(F().StartAnforderung);
}

// Pass n puts the bits of n on the eight channels and, with the default divider of 1, becomes
// sample n. For n = 42, binary 101010, channels 1, 3 and 5 must hold a high at position 42.
TEST_F(Analyser, SamplesGoIntoTheTracesBitByBit) {
  for (int n = 0; n < 100; ++n) {
    for (int bit = 0; bit < 8; ++bit) Setze(bit, (n >> bit) & 1);
    a->Berechne();
  }
  EXPECT_FALSE(F().Aufnahme());
  for (int n : {0, 1, 5, 42, 99})
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(F().Kanaele[size_t(bit)]->Puffer[size_t(n)], bool((n >> bit) & 1)) << n << " " << bit;
}

TEST_F(Analyser, TimeBaseCountsTicksOnlyWhileRecording) {
  F().SetModus(false, true, false);
  F().CB_TimeBase->setCurrentIndex(4);  // "1 s": 20 ticks per sample
  // These 50 ticks come before the first pass, so no recording is running and they must not bring
  // the first sample forward.
  for (int i = 0; i < 50; ++i) a->TimerTick();
  EXPECT_EQ(a->TickZaehler, 0);
  a->Berechne();
  ASSERT_TRUE(F().Aufnahme());
  EXPECT_EQ(F().Fortschritt(), 0);
  for (int sample = 1; sample <= 3; ++sample) {
    for (int t = 0; t < 20; ++t) {
      a->TimerTick();
      a->Berechne();
      // Two passes follow each tick: the index may only follow the ticks, so after 20 ticks and 40
      // passes there is exactly one more sample.
      a->Berechne();
    }
    EXPECT_EQ(a->Index, sample);
  }
}

TEST_F(Analyser, ExternalClockSamplesOnFallingEdges) {
  F().SetModus(false, false, true);
  for (int i = 0; i < 500; ++i) a->Berechne();  // "|Ext" unconnected reads high: never a sample
  EXPECT_TRUE(F().Aufnahme());
  EXPECT_EQ(a->Index, 0);
  for (int i = 0; i < 10; ++i) {
    Setze(9, false);
    a->Berechne();
    Setze(9, true);
    a->Berechne();
  }
  EXPECT_EQ(a->Index, 10);
  F().RB_System->click();  // a mode button ends the recording
  EXPECT_FALSE(F().Aufnahme());
  EXPECT_FALSE(F().CB_TimeBase->isEnabled());
  EXPECT_TRUE(F().CB_Systemtakt->isEnabled());
}

// The pass counter survives the end of a recording. 15 passes at 1/10 take one sample and leave 5
// in the counter; the restart at 1/4 raises that to 6, which is past 4, so the starting pass
// samples at once. After that the spacing is a regular 4 passes.
TEST_F(Analyser, ARecordingRestartedWithASmallerDividerSamplesAtOnce) {
  F().CB_Systemtakt->setCurrentIndex(3);  // 1/10
  for (int i = 0; i < 15; ++i) a->Berechne();
  EXPECT_EQ(a->Index, 1);
  EXPECT_EQ(a->PassZaehler, 5);
  F().RB_System->click();
  F().CB_Systemtakt->setCurrentIndex(2);  // 1/4
  // The trigger is still high and gives no new edge, so the restart has to come from the button.
  F().SB_StartClick();
  a->Berechne();
  EXPECT_EQ(a->Index, 1);  // the counter was past the new divider
  for (int i = 0; i < 4; ++i) a->Berechne();
  EXPECT_EQ(a->Index, 2);
}

TEST_F(Analyser, DividerChangedDuringARecordingHasNoEffect) {
  F().CB_Systemtakt->setCurrentIndex(0);
  a->Berechne();
  // If the new divider took effect, the remaining 99 samples would need far more than 200 passes
  // and the helper would return -1.
  F().CB_Systemtakt->setCurrentIndex(9);
  EXPECT_EQ(PassesBisFertig(200), 99);
}

TEST_F(Analyser, WindowCannotBeClosedAndDiesWithTheComponent) {
  // A QPointer turns null when its object is destroyed, so it can be asked after the reset, where
  // a plain pointer would dangle.
  QPointer<TMyAnalyser> fenster = a->Fenster;
  EXPECT_TRUE(fenster->isVisible());
  EXPECT_FALSE(fenster->close());
  EXPECT_TRUE(fenster->isVisible());
  a.reset();
  EXPECT_TRUE(fenster.isNull());
}

TEST_F(Analyser, CaptionFollowsTheNumber) {
  a->Nummer = 3;
  a->NummerGeaendert();
  EXPECT_EQ(F().windowTitle(), "8-Kanal-Analyser [3]");
}

TEST_F(Analyser, StatusShowsRecordingAndReady) {
  F().SetAufnahme(true);
  EXPECT_EQ(F().L_Text->text(), "Aufnahme");
  EXPECT_FALSE(F().P_Fortschritt->isHidden());
  F().SetAufnahme(false);
  EXPECT_EQ(F().L_Text->text(), "Bereit");
  EXPECT_TRUE(F().P_Fortschritt->isHidden());
}

TEST_F(Analyser, ChannelLabelEditsOnlyItsText) {
  ScriptedDialogHost host;
  bool fontKnopf = true;
  // The handler stands in for the user while DblClick runs the dialog. It also changes the font
  // behind the disabled button, to show that the label takes over nothing but the text even when
  // OK is pressed.
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = static_cast<TLabel_Dlg&>(d);
    fontKnopf = dlg.FontKnopf->isEnabled();
    EXPECT_EQ(dlg.Bezeichner->text(), "Data 2");
    dlg.Bezeichner->setText("Takt");
    dlg.Font.Height = -30;
    return mrOk;
  });
  TLabel_D* l = F().Labels[2];
  const TFontData vorher = l->Schrift;
  l->DblClick();
  EXPECT_FALSE(fontKnopf);
  EXPECT_EQ(l->text(), "Takt");
  EXPECT_EQ(l->Schrift, vorher);
}

TEST(AnalyserRecord, LayoutAndDefaults) {
  TBT_Analyser ohne;  // without a window
  TMemoryStream s;
  TWriter w(s);
  ohne.SaveToStream(s, w);
  w.FlushBuffer();
  ASSERT_GE(s.Size(), 260);
  // The analyser's own data is the last 260 bytes, so it is addressed from the end and does not
  // depend on the length of what precedes it. Eight labels of 31 bytes each, a length byte and 30
  // characters, fill offsets 0 to 247; label 7 starts at 217.
  const auto* end = static_cast<const uint8_t*>(s.Memory()) + s.Size() - 260;
  EXPECT_EQ(DecodeShortString(end + 31 * 7, 30), "Data 7");
  EXPECT_EQ(end[248], 1);
  EXPECT_EQ(end[249], 0);
  EXPECT_EQ(end[250], 0);
  EXPECT_EQ(GetInt16(end + 251), 0);
  EXPECT_EQ(GetInt16(end + 256), 40);
  EXPECT_EQ(GetInt16(end + 258), 40);
}

TEST(AnalyserRecord, WindowSettingsRoundTrip) {
  TBT_Analyser a;
  a.InSchaltung();
  // 35 characters do not fit into the 30 of the record; the reading side must show exactly the
  // first 30.
  a.Fenster->Labels[0]->setText(QString(35, QChar('x')));
  a.Fenster->Labels[5]->setText("Übertrag");
  a.Fenster->SetModus(false, true, false);
  a.Fenster->CB_Systemtakt->setCurrentIndex(7);
  a.Fenster->CB_TimeBase->setCurrentIndex(6);
  a.Fenster->move(120, 90);
  TMemoryStream s;
  TWriter w(s);
  a.SaveToStream(s, w);
  w.FlushBuffer();

  s.SetPosition(0);
  TReader r(s);
  TBT_Analyser b;
  b.LoadFromStream(s, r, 2);
  EXPECT_EQ(s.Position(), s.Size());
  // Loading happens without a window. The window created here has to pick up the loaded settings.
  b.InSchaltung();
  EXPECT_EQ(b.Fenster->Labels[0]->text(), QString(30, QChar('x')));
  EXPECT_EQ(b.Fenster->Labels[5]->text(), "Übertrag");
  EXPECT_TRUE(b.Fenster->RB_Time->isChecked());
  EXPECT_FALSE(b.Fenster->RB_System->isChecked());
  EXPECT_EQ(b.Fenster->CB_Systemtakt->currentIndex(), 7);
  EXPECT_EQ(b.Fenster->CB_TimeBase->currentIndex(), 6);
  // Compared with the position the window really has, as a window system may place it elsewhere
  // than move asked.
  EXPECT_EQ(b.Settings.Links, a.Fenster->x());
}

TEST(AnalyserTrace, HighStretchesAreFilledUnderTheLine) {
  // 100 samples on 400 pixels give 4 pixels per sample: the high stretch from sample 10 to 19
  // rises at x = 40 and falls at x = 80, and the last sample lies at x = 396.
  std::array<bool, kAnalyserSamples> puffer{};
  for (int i = 10; i < 20; ++i) puffer[size_t(i)] = true;
  for (int i = 95; i < 100; ++i) puffer[size_t(i)] = true;
  QImage img(400, 12, QImage::Format_RGB32);
  img.fill(Qt::black);
  {
    // The inner block ends the painter before the pixels are read and before the image is filled
    // again.
    QPainter p(&img);
    TCanvas c(&p);
    ZeichneKanal(c, puffer, 12);
  }
  const QRgb lime = qRgb(0, 255, 0), green = qRgb(0, 128, 0), black = qRgb(0, 0, 0);
  EXPECT_EQ(img.pixel(20, 11), lime);   // low line
  EXPECT_EQ(img.pixel(40, 5), lime);    // rising edge
  EXPECT_EQ(img.pixel(60, 0), lime);    // high line
  EXPECT_EQ(img.pixel(60, 6), green);   // filled below it
  EXPECT_EQ(img.pixel(41, 6), green);
  EXPECT_EQ(img.pixel(80, 5), lime);    // falling edge
  EXPECT_EQ(img.pixel(82, 5), black);
  EXPECT_EQ(img.pixel(399, 6), green);  // still high at the end
  // The line ends at the last sample (x = 396, drawn up to it); only the fill reaches the edge.
  EXPECT_EQ(img.pixel(395, 0), lime);
  EXPECT_EQ(img.pixel(398, 0), black);
  EXPECT_EQ(img.pixel(399, 0), black);

  std::array<bool, kAnalyserSamples> tief{};
  img.fill(Qt::black);
  {
    QPainter p(&img);
    TCanvas c(&p);
    ZeichneKanal(c, tief, 12);
  }
  EXPECT_EQ(img.pixel(395, 11), lime);
  EXPECT_EQ(img.pixel(397, 11), black);
  EXPECT_EQ(img.pixel(399, 11), black);
}

TEST_F(Analyser, MeasuringCursorFollowsTheHeldButton) {
  QWidget* d = F().PB_Display;
  QTest::mousePress(d, Qt::RightButton, {}, QPoint(100, 50));
  EXPECT_FALSE(F().CursorAktiv);
  QTest::mouseRelease(d, Qt::RightButton, {}, QPoint(100, 50));
  QTest::mousePress(d, Qt::LeftButton, {}, QPoint(100, 50));
  EXPECT_TRUE(F().CursorAktiv);
  // In a move event no button changes, so the left one is given only in the list of held buttons.
  QMouseEvent move(QEvent::MouseMove, QPointF(150, 60), d->mapToGlobal(QPointF(150, 60)), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(d, &move);
  EXPECT_EQ(F().CursorX, 150);
  QTest::mouseRelease(d, Qt::LeftButton, {}, QPoint(150, 60));
  EXPECT_FALSE(F().CursorAktiv);
}
