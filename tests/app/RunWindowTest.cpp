/*
 * Runs the simulation through the main window and the front panel and checks how keys, buttons,
 * timer ticks and failures start, stop and lock it. A run blocks its caller until something stops
 * it, so the tests plan the stop before they start: through a delayed ESC, or from inside the
 * first pass. An observer component on the board counts starts, passes, stops and ticks, and its
 * callback looks at the window while the run is on. What is left to check after the stop is read
 * once the starting call has returned.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <stdexcept>

#include "DialogHost.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Gatter.h"
#include "NumberText.h"
#include "Platine.h"
#include "Quellen.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

namespace {
// Watches the run from inside it.
class TBeobachter : public TGrundBT {
  DECLARE_CLASS(TBeobachter, TGrundBT)
 public:
  // MitTimer makes the board pass timer ticks on to this component; the tick counts below depend
  // on it.
  TBeobachter() {
    MitTimer = true;
    SetEingangsAnz(1);
  }
  // SimStart sets passes back to 0, while starts, stops and ticks add up over the runs of a test.
  int passes = 0, starts = 0, stops = 0, ticks = 0;
  // Stays set once the emergency stop has acted, so a test can ask after the run whether its own
  // stop worked.
  bool notbremse = false;
  // Called in pass 1 of each run, also of a second run in the same test, because passes begins
  // again at 0.
  std::function<void()> ErsterPass;

  void SimStart() override {
    ++starts;
    passes = 0;
    uhr_.start();
  }
  void SimStop() override { ++stops; }
  void TimerTick() override { ++ticks; }
  void Berechne() override {
    // The callback comes before the time check, so it may itself stop the run. The clock below is
    // read just once in 4096 passes, at 4096, 8192 and so on, which keeps its cost out of the
    // loop.
    if (++passes == 1 && ErsterPass) ErsterPass();
    // The run loop does not return before a stop: a run that no key stops ends here.
    if ((passes & 0xFFF) == 0 && uhr_.elapsed() > 20000 && Form1()->SimLaeuft) {
      notbremse = true;
      Form1()->SB_StopClick();
    }
  }

 private:
  // Restarted in SimStart, so the 20 seconds count for one run and not for the whole test.
  QElapsedTimer uhr_;
};

// A key as the window system delivers it: to the focused control of an active window.
void Taste(QWidget* w, int key) {
  // A key meant for the main window goes to its focused control, if it has one. Other windows,
  // such as the front panel, get the key directly.
  if (w == Form1() && QApplication::focusWidget() && QApplication::focusWidget()->window() == w)
    w = QApplication::focusWidget();
  // Both events are delivered before the function returns. With F9 that means it comes back after
  // the run has ended, unless a run loop is already on the stack.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// Adds the observer to the main window fixture and joins the front panel to the form. The two
// references are short names for members of the base; fp refers to the pointer itself and so
// follows whatever panel the base holds.
struct RunWindow : Hauptfenster {
  ScriptedDialogHost& host = dialogs;
  std::unique_ptr<TFrontplatte>& fp = front;
  TBeobachter* b = nullptr;
  // The observer's pass count at the moment of ESC, to measure how many passes still follow; -1
  // until a delayed ESC has been sent.
  int escBeiPass = -1;

  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    // Without these two handlers a stop or start asked for in the front panel would not reach the
    // form.
    fp->OnStopRequest = [this] { form->StopRequest(); };
    fp->OnStartRequest = [this] { form->StartRequest(); };
    b = Platziere<TBeobachter>(*form->HauptPlatine, 300, 300);
    form->show();
    form->activateWindow();
    // The tests send keys by focus and active window, so they make no sense before the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // ESC in the given window once the run lets messages through.
  void EscSpaeter(QWidget* w = nullptr) {
    // Has to be armed before the run starts, as the starting call does not return. The timer fires
    // when the run loop lets messages through, and the target window is chosen then, not now.
    QTimer::singleShot(30, form.get(), [this, w] {
      escBeiPass = b->passes;
      // ESC goes to the window that is active: after a stop the front panel comes to the front.
      Taste(w ? w : (fp->isActiveWindow() ? static_cast<QWidget*>(fp.get()) : form.get()), Qt::Key_Escape);
    });
  }
  // Not the opposite of Frei: both want all four controls in the same state, so a window that is
  // locked in part fails either check.
  bool Gesperrt() const {
    return !form->StandardBtn->isEnabled() && !form->ToolButtons[0]->isEnabled() &&
           !form->Datei1->menuAction()->isEnabled() && !form->HauptPlatine->isEnabled();
  }
  bool Frei() const {
    return form->StandardBtn->isEnabled() && form->ToolButtons[0]->isEnabled() &&
           form->Datei1->menuAction()->isEnabled() && form->HauptPlatine->isEnabled();
  }
};

TEST_F(RunWindow, F9StartsTheRunAndEscStopsIt) {
  // The starting values are the reverse of what is expected, so the test also fails if the first
  // pass never comes.
  struct {
    bool laeuft = false, platineLaeuft = false, gesperrt = false, startGedrueckt = false, timer = false;
    bool statusleiste = true, frontplatteGezeigt = false;
    bool laufknoepfe = false;
  } waehrend;
  // These states exist during the run alone; by the time Taste returns they have been undone.
  b->ErsterPass = [&] {
    waehrend.laeuft = form->SimLaeuft;
    waehrend.platineLaeuft = form->HauptPlatine->Laeuft;
    waehrend.gesperrt = Gesperrt();
    waehrend.laufknoepfe = form->SB_Stop->isEnabled() && form->SB_HILO->isEnabled() && form->SB_Front->isEnabled();
    waehrend.startGedrueckt = form->SB_Start->isChecked();
    waehrend.timer = form->LMDHiTimer1.isActive();
    waehrend.statusleiste = fp->StatusBar1->isVisibleTo(fp.get());
    waehrend.frontplatteGezeigt = fp->isVisible();
  };
  // The status bar is hidden during the run, and the panel must have its old height once the bar
  // is back.
  const int fpHoehe = fp->height();
  EscSpaeter();
  Taste(form.get(), Qt::Key_F9);

  ASSERT_FALSE(b->notbremse) << "ESC did not stop the run";
  EXPECT_TRUE(waehrend.laeuft);
  EXPECT_TRUE(waehrend.platineLaeuft);
  EXPECT_TRUE(waehrend.gesperrt);
  EXPECT_TRUE(waehrend.laufknoepfe);
  EXPECT_TRUE(waehrend.startGedrueckt);
  EXPECT_TRUE(waehrend.timer);
  EXPECT_FALSE(waehrend.statusleiste);
  EXPECT_TRUE(waehrend.frontplatteGezeigt);
  // If ESC came at pass 1000, the last pass may be 1016 at the latest.
  EXPECT_LE(b->passes - escBeiPass, 16) << "ESC acts when the loop lets messages through";

  EXPECT_EQ(b->starts, 1);
  EXPECT_EQ(b->stops, 1);
  EXPECT_FALSE(form->SimLaeuft);
  EXPECT_FALSE(form->HauptPlatine->Laeuft);
  EXPECT_FALSE(form->LMDHiTimer1.isActive());
  EXPECT_TRUE(Frei());
  EXPECT_TRUE(form->SB_Stop->isChecked());
  EXPECT_FALSE(form->SB_Start->isChecked());
  EXPECT_TRUE(form->Status->text().isEmpty());
  EXPECT_TRUE(fp->StatusBar1->isVisibleTo(fp.get()));
  EXPECT_EQ(fp->height(), fpHoehe);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(RunWindow, TheStartButtonStartsAtTheMouseMoveAfterItsClick) {
  QMouseEvent bewegung(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form->SB_Start, &bewegung);
  EXPECT_EQ(b->starts, 0) << "a move without a click";
  form->SB_Start->click();
  EXPECT_EQ(b->starts, 0) << "the click only asks for the run";
  EXPECT_TRUE(form->StartAngefordert);
  // Armed before the mouse move, because that move starts the run and returns after it.
  EscSpaeter();
  QCoreApplication::sendEvent(form->SB_Start, &bewegung);
  ASSERT_FALSE(b->notbremse);
  EXPECT_EQ(b->starts, 1);
  EXPECT_GT(b->passes, 0);
  EXPECT_FALSE(form->StartAngefordert);
  // The request was used up by the first run, so the same move now does nothing.
  QCoreApplication::sendEvent(form->SB_Start, &bewegung);
  EXPECT_EQ(b->starts, 1) << "one click, one run";
}

TEST_F(RunWindow, TwoOutputsOnOneNetRefuseTheRunAndStopWhatWasStarted) {
  auto* q1 = Platziere<TBTVcc>(*form->HauptPlatine, 300, 700);
  auto* q2 = Platziere<TBTMasse>(*form->HauptPlatine, 300, 900);
  Verbinde(*form->HauptPlatine, AusgangAn(q1), AusgangAn(q2));
  form->SB_HILO->click();  // state display on
  const struct {
    int sprache;
    const char* text;
  } faelle[] = {{0, "Verbundene Ausgänge entdeckt."}, {1, "Short-circuit at outputs detected!"}};
  // Counts the refused runs. The observer is started and stopped once in each, so after the second
  // language both counters must be 2.
  int lauf = 0;
  for (const auto& f : faelle) {
    ++lauf;
    host.messages.clear();
    Sprache = f.sprache;
    Taste(form.get(), Qt::Key_F9);
    // Put back before the assertions, since a failed ASSERT leaves the test at once and would hand
    // the language on to later tests.
    Sprache = 0;
    ASSERT_EQ(host.messages.size(), 1u) << f.sprache;
    EXPECT_EQ(host.messages[0].text, QString::fromUtf8(f.text));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Vektrona"));
    EXPECT_EQ(host.messages[0].flags, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    EXPECT_EQ(b->starts, lauf);
    EXPECT_EQ(b->stops, lauf) << "a refused run stops the components it started";
    EXPECT_EQ(b->passes, 0);
    EXPECT_FALSE(b->Zustandsanzeige) << "the state display is turned off";
    EXPECT_FALSE(form->SimLaeuft);
    EXPECT_FALSE(form->LMDHiTimer1.isActive());
    EXPECT_TRUE(form->SB_Stop->isChecked());
    EXPECT_TRUE(Frei());
    EXPECT_TRUE(form->Status->text().isEmpty());
  }
}

TEST_F(RunWindow, EveryTwentiethTickShowsThePassesOfTheLastSecond) {
  // The separator outlasts the test, so it is reset below before the first expectation.
  SetDecimalSeparator(',');
  struct {
    QString text;
    int rate = -1, durchlaeufe = -1, tickZaehler = -1;
  } erste, zweite;
  QString nachEinemTick;
  b->ErsterPass = [&] {
    // With the counter at 19 the next tick is the twentieth, so the test need not wait a second.
    // 12345 passes then read as "12,3 kHz", and both counters go back to 0.
    form->TickZaehler = 19;
    form->HauptPlatine->Durchlaeufe = 12345;
    form->LMDHiTimer1Timer();
    erste = {form->Status->text(), form->HauptPlatine->ErsteSekundeRate, form->HauptPlatine->Durchlaeufe,
             form->TickZaehler};
    form->TickZaehler = 19;
    form->HauptPlatine->Durchlaeufe = 500;
    form->LMDHiTimer1Timer();
    zweite = {form->Status->text(), form->HauptPlatine->ErsteSekundeRate, form->HauptPlatine->Durchlaeufe,
              form->TickZaehler};
    // First tick of a new second: the text has to stay as it was.
    form->LMDHiTimer1Timer();
    nachEinemTick = form->Status->text();
    Taste(form.get(), Qt::Key_Escape);
  };
  Taste(form.get(), Qt::Key_F9);
  SetDecimalSeparator(QChar());
  EXPECT_EQ(erste.text, QStringLiteral("12,3 kHz"));
  EXPECT_EQ(erste.rate, 12345) << "the first second's rate";
  EXPECT_EQ(erste.durchlaeufe, 0);
  EXPECT_EQ(erste.tickZaehler, 0);
  EXPECT_EQ(zweite.text, QStringLiteral("500 Hz"));
  EXPECT_EQ(zweite.rate, 12345) << "stays the first second's";
  EXPECT_EQ(nachEinemTick, QStringLiteral("500 Hz"));
  // Three ticks are sent by hand; the running timer may add more.
  EXPECT_GE(b->ticks, 3) << "every tick reaches the timer items";
  const int ticks = b->ticks;
  form->LMDHiTimer1Timer();
  EXPECT_EQ(b->ticks, ticks) << "no ticks outside a run";
}

TEST_F(RunWindow, EscAndF9InOneBatchOfMessagesStopAndStartAgainInTheSameLoop) {
  bool laeuftNachF9 = false;
  // Fires inside the loop of the first run. ESC ends that run and F9 begins the next while the
  // loop is still on the stack, so F9 must return instead of nesting a second loop.
  QTimer::singleShot(30, form.get(), [&] {
    Taste(form.get(), Qt::Key_Escape);
    Taste(form.get(), Qt::Key_F9);
    laeuftNachF9 = form->SimLaeuft;  // returned at once: the loop below carries the new run
    // The second run needs a stop of its own, or it would go on until the emergency stop.
    EscSpaeter();
  });
  Taste(form.get(), Qt::Key_F9);
  EXPECT_TRUE(laeuftNachF9) << "no second loop inside the first";
  ASSERT_FALSE(b->notbremse);
  EXPECT_EQ(b->starts, 2);
  EXPECT_EQ(b->stops, 2);
  // passes was reset by the second start, so the count belongs to the second run.
  EXPECT_GT(b->passes, 0) << "the second run ran";
  EXPECT_FALSE(form->SimLaeuft);
  EXPECT_TRUE(Frei());
}

// Fails in its start operation, as a device that cannot be opened may.
class TStartFehler : public TGrundBT {
  DECLARE_CLASS(TStartFehler, TGrundBT)
 public:
  // Cleared later, so that the same component on the same board can start the second time.
  bool werfen = true;
  void SimStart() override {
    if (werfen) throw std::runtime_error("device missing");
  }
  void SimStop() override {}
};

TEST_F(RunWindow, AStartOperationThatFailsLeavesTheWindowReadyForTheNextRun) {
  auto* fehler = Platziere<TStartFehler>(*form->HauptPlatine, 300, 700);
  // Called directly and not through a key, because Qt does not support exceptions that pass
  // through its event delivery.
  EXPECT_THROW(form->StartSimulation(), std::runtime_error);
  EXPECT_FALSE(form->SimLaeuft);
  EXPECT_TRUE(Frei());
  EXPECT_TRUE(form->Status->text().isEmpty());
  // The observer was placed before the failing component and had been started when the exception
  // came.
  EXPECT_EQ(b->stops, 1) << "what was started is stopped";
  fehler->werfen = false;
  EscSpaeter();
  Taste(form.get(), Qt::Key_F9);
  ASSERT_FALSE(b->notbremse);
  EXPECT_GT(b->passes, 0) << "the next start runs";
}

TEST(RateText, ThousandsWithOneDecimalAndTheSystemSeparatorFrom10000On) {
  // Below 10000 the number is shown whole and the separator plays no part. From there on it is
  // divided by 1000 and rounded to one decimal: 10049 gives 10.0 and 123456 gives 123,5.
  const struct {
    int passes;
    char sep;
    const char* text;
  } faelle[] = {
      {0, ',', "0 Hz"},         {9999, ',', "9999 Hz"},    {9999, '.', "9999 Hz"},   {10000, ',', "10,0 kHz"},
      {10000, '.', "10.0 kHz"}, {10049, '.', "10.0 kHz"}, {123456, ',', "123,5 kHz"},
  };
  for (const auto& f : faelle) {
    SetDecimalSeparator(QChar::fromLatin1(f.sep));
    EXPECT_EQ(TForm1::RateText(f.passes), QString::fromLatin1(f.text)) << f.passes << f.sep;
  }
  SetDecimalSeparator(QChar());
}

TEST_F(RunWindow, TheStateDisplayButtonActsAtOnceOnlyDuringARun) {
  form->SB_HILO->click();
  EXPECT_TRUE(form->HauptPlatine->Zustandsanzeige);
  EXPECT_FALSE(b->Zustandsanzeige) << "outside a run only the option changes";
  // Switches the option off again, so that the run begins without the display and the click inside
  // the first pass is what turns it on.
  form->SB_HILO->click();
  bool anBeimStart = true, anNachKlick = false;
  b->ErsterPass = [&] {
    anBeimStart = b->Zustandsanzeige;
    form->SB_HILO->click();
    anNachKlick = b->Zustandsanzeige;
    Taste(form.get(), Qt::Key_Escape);
  };
  Taste(form.get(), Qt::Key_F9);
  EXPECT_FALSE(anBeimStart);
  EXPECT_TRUE(anNachKlick);
  EXPECT_FALSE(b->Zustandsanzeige) << "the stop turns it off";
  EXPECT_TRUE(form->HauptPlatine->Zustandsanzeige) << "the option stays for the next run";
}

TEST_F(RunWindow, ARuntimeCopyOnlyEndsTheLoopAndStartsAgainFromTheFrontPanel) {
  form->Laufzeitmodus = true;
  // The ESC goes to the front panel and reaches the form through OnStopRequest.
  EscSpaeter(fp.get());
  Taste(form.get(), Qt::Key_F9);
  ASSERT_FALSE(b->notbremse);
  EXPECT_FALSE(form->SimLaeuft);
  EXPECT_FALSE(form->LMDHiTimer1.isActive());
  EXPECT_EQ(b->stops, 0) << "components stop when the front panel closes";
  // In this mode the stop leaves the window locked and the board marked as running, unlike the
  // stop in the F9 test above.
  EXPECT_TRUE(Gesperrt());
  EXPECT_TRUE(form->HauptPlatine->Laeuft);

  EscSpaeter(fp.get());
  Taste(fp.get(), Qt::Key_F9);
  ASSERT_FALSE(b->notbremse);
  EXPECT_EQ(b->starts, 2);
  EXPECT_GT(b->passes, 0);

  // The stop in this mode did neither of the next two steps, so the test ends the board's run and
  // unlocks the window itself before the fixture is taken down.
  form->Laufzeitmodus = false;
  form->HauptPlatine->StopRun();
  form->SetUIGesperrt(false);
}
}  // namespace
