/*
 * Measures a port's wait against a hand-driven clock: a positive time repeats the OnWarte callback
 * and serves the queued messages round by round, while a zero or negative one only burns time. The
 * plain test clock moves just where a callback calls Weiter, so a round count is the waiting time
 * divided by that step. The later tests call the wait from inside a device's own pass, first on a
 * bare interface, then in a sheet's run.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "IOPorts.h"
#include "PortUmgebung.h"
#include "Schaltung.h"
#include "TestGeraet.h"
#include "TestZeitquelle.h"

namespace {
// Counts the window messages that were let through: one is posted per round.
struct TNachrichten {
  int gepostet = 0, bearbeitet = 0;
  void Post() {
    ++gepostet;
    // Queued, so the counter rises only when the event loop is served. The call holds this, so the
    // queue must be emptied while the object still exists.
    QMetaObject::invokeMethod(qApp, [this] { ++bearbeitet; }, Qt::QueuedConnection);
  }
};

struct TLaufenderPort : TDOutPort {
  // Warte returns at once on a port that is not running, so this one has to count as running from
  // the start.
  TLaufenderPort() { Laeuft = true; }
};
}  // namespace

TEST(DeviceWait, APositiveWaitRunsThePassAndTheMessagesInEveryRoundUntilTheTimeHasPassed) {
  TTestZeitquelle uhr;
  TLaufenderPort port;
  TNachrichten n;
  std::vector<int> bearbeitetVorRunde;
  bool warteteImPass = false;
  port.OnWarte = [&] {
    warteteImPass = port.Wartet;
    bearbeitetVorRunde.push_back(n.bearbeitet);
    n.Post();
    uhr.Weiter(500);  // one pass of the circuit takes half a millisecond
  };
  port.Warte(2.0);
  EXPECT_EQ(bearbeitetVorRunde, (std::vector<int>{0, 1, 2, 3})) << "four rounds, each one's message let through";
  EXPECT_EQ(n.bearbeitet, 4);
  EXPECT_TRUE(warteteImPass);
  EXPECT_FALSE(port.Wartet);
}

TEST(DeviceWait, ANegativeOrZeroWaitOnlySpins) {
  for (double t : {-2.0, -0.001, 0.0}) {
    TSchrittZeitquelle uhr(250);  // every reading a quarter millisecond later
    TLaufenderPort port;
    TNachrichten n;
    int passes = 0;
    port.OnWarte = [&] { ++passes; };
    n.Post();
    port.Warte(t);
    EXPECT_EQ(passes, 0) << t;
    // For -2.0 the clock must have moved by at least 2000 microseconds, which takes eight readings
    // of 250.
    EXPECT_GE((uhr.stand - 5'000'000) / 1000.0, std::abs(t)) << t;
    QCoreApplication::processEvents();
    EXPECT_EQ(n.bearbeitet, 1) << t << ": the message was left for later";
  }
}

TEST(DeviceWait, AStoppedPortReturnsAtOnceAndAStopInsideTheWaitEndsItInTheNextRound) {
  TTestZeitquelle uhr;
  TDOutPort angehalten;
  int passes = 0;
  angehalten.OnWarte = [&] { ++passes; };
  angehalten.Warte(2.0);
  angehalten.Warte(-2.0);
  EXPECT_EQ(passes, 0);

  TLaufenderPort port;
  port.OnWarte = [&] {
    ++passes;
    // Nothing advances the clock here, so only the stop can end this wait.
    port.SimStop();  // the pass stops the run; the clock stands still
  };
  port.Warte(5.0);
  EXPECT_EQ(passes, 1);

  // A message handler may stop the run as well.
  passes = 0;
  port.SimStart();
  port.OnWarte = [&] { ++passes; };
  QMetaObject::invokeMethod(qApp, [&] { port.SimStop(); }, Qt::QueuedConnection);
  port.Warte(5.0);
  EXPECT_EQ(passes, 1);
}

TEST(DeviceWait, APortThatWaitsIsLeftOutOfTheInterfacePassThatItsWaitRunsAgain) {
  TTestZeitquelle uhr;
  TTestTreiber io;
  io.SimStart();
  int innen = 0;
  io.Aus().OnWarte = [&] {
    ++innen;
    io.MachEsJetzt();  // the pass of the main sheet reaches this device again
    uhr.Weiter(1000);
  };
  io.Aus().ImDurchgang = [](TTestAusgang& p) { p.Warte(3.0); };
  io.MachEsJetzt();
  // 3.0 ms at 1000 microseconds a round make three rounds. The input port is served in each of
  // them and once more by the outer pass, hence 4 below.
  EXPECT_EQ(innen, 3);
  EXPECT_EQ(io.Aus().durchgaenge, 1) << "the waiting port is not entered twice";
  EXPECT_EQ(io.Ein().durchgaenge, 4) << "the other port keeps being served";
  io.SimStop();
}

TEST(DeviceWait, TheRunGivesEveryDevicePortOnePassOfTheMainSheetAsItsWaitCallback) {
  TPortUmgebung umgebung;
  TTestZeitquelle uhr;
  TPlatine p(nullptr);
  auto* hw = Platziere<TBTTestGeraet>(p, 600, 300);
  TTestTreiber& t = hw->Treiber();
  int passesInDerWarte = 0;
  t.Aus().ImDurchgang = [&](TTestAusgang& port) {
    if (port.Wartet) return;
    const int vorher = p.Durchlaeufe;
    port.Warte(1.0);
    passesInDerWarte = p.Durchlaeufe - vorher;
  };
  // Cleared first, so that a callback found after PrepareRun must have been set by it.
  t.Aus().OnWarte = nullptr;
  p.PrepareRun();
  EXPECT_EQ(t.vorbereitet, 1) << "told that a run is being prepared";
  ASSERT_TRUE(t.Aus().OnWarte);
  ASSERT_TRUE(t.Ein().OnWarte);
  EXPECT_FALSE(t.OnWarte) << "the interface itself gets no callback";
  EXPECT_TRUE(t.Laeuft);
  // Each pass from inside the wait takes a quarter of a millisecond.
  t.Ein().geraet[0] = 5;
  int runden = 0;
  // The run's own callback is copied before it is replaced, since the wrapper would otherwise call
  // itself. At 250 microseconds a round, 1.0 ms takes four inner passes, and the outer one makes
  // five.
  auto step = t.Aus().OnWarte;
  t.Aus().OnWarte = [&] {
    ++runden;
    step();
    uhr.Weiter(250);
  };
  p.Step();
  EXPECT_EQ(runden, 4);
  EXPECT_EQ(passesInDerWarte, 4);
  EXPECT_EQ(p.Durchlaeufe, 5);
  EXPECT_EQ(t.Aus().durchgaenge, 1);
  EXPECT_EQ(t.Ein().durchgaenge, 5);
  EXPECT_EQ(hw->Ausgangswerte[7], 5) << "device input DI0 shows on the last output";
  p.StopRun();
  EXPECT_FALSE(t.Laeuft);
}
