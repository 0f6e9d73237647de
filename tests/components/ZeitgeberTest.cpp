/*
 * Checks the timer components by writing their output level after each step as a string of H and
 * L. They are driven in three ways: the pulse generator and the monoflop count calls of TimerTick,
 * the fast clock reads a time source that the test moves, and the delay and the power-on reset
 * count passes of Berechne. SimStart opens a run and SimStop ends it, and several tests check what
 * a component carries over from one run to the next. The last test lets a sheet make the passes
 * and ticks.
 */
#include <gtest/gtest.h>

#include <string>

#include "Belegung.h"
#include "Platine.h"
#include "Schaltung.h"
#include "TestZeitquelle.h"
#include "Zeitgeber.h"

namespace {
// Exactly 5.0 counts as high, any other value as low. The monoflop's "Q" is output 1, not the
// default 0.
char Pegel(const TIOBauteil& b, int i = 0) { return b.Ausgangswerte[size_t(i)] == 5.0L ? 'H' : 'L'; }
std::string Viele(char c, int n) { return std::string(size_t(n), c); }

// Ticks with a few passes between them, as the run interleaves them; the
// output level after each tick.
std::string Ticks(TBTTaktgeber& g, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    g.TimerTick();
    // Two passes per tick show that passes alone do not move the count.
    g.Berechne();
    g.Berechne();
    s += Pegel(g);
  }
  return s;
}

// The change comes with tick F, so F - 1 ticks still show the old level: factor 3 gives LL, then
// HHH, then LLL. Factor 1 changes at each tick, so its period of 100 ms is two ticks of 50 ms.
TEST(Taktgeber, TheLevelChangesEveryFTicks) {
  struct Fall {
    int faktor;
    std::string verlauf;
  } faelle[] = {
      {1, "HLHLHL"},  // a period of 100 ms
      {3, "LLHHHLLLHHHL"},
      {10, Viele('L', 9) + Viele('H', 10) + Viele('L', 10) + "H"},  // one second
  };
  for (const Fall& f : faelle) {
    TBTTaktgeber g;
    g.Faktor = f.faktor;
    g.SimStart();
    g.Berechne();
    EXPECT_EQ(Pegel(g), 'L') << "a new clock starts low";
    EXPECT_EQ(Ticks(g, int(f.verlauf.size())), f.verlauf) << "factor " << f.faktor;
  }
}

// Two of the five ticks fall after the change at tick 3. Were that count kept, the first tick
// after the new start would already change the level; HHL shows a full three.
TEST(Taktgeber, AStartClearsTheTickCountAndKeepsTheLevel) {
  TBTTaktgeber g;
  g.Faktor = 3;
  g.SimStart();
  ASSERT_EQ(Ticks(g, 5), "LLHHH");
  g.SimStop();
  g.SimStart();
  g.Berechne();
  EXPECT_EQ(Pegel(g), 'H') << "the level of the previous run";
  EXPECT_EQ(Ticks(g, 3), "HHL") << "three ticks from the start, not one";
}

// The fast clock on a counter of 10 MHz that moves only by the test.
struct FastClock : ::testing::Test {
  TTestZeitquelle uhr;
  TBTHiTakt g;

  std::string Paesse(int n, int mikrosekunden) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      // Time moves before the pass, so the first pass already sees one whole step.
      uhr.Weiter(mikrosekunden);
      g.Berechne();
      s += Pegel(g);
    }
    return s;
  }
};

TEST_F(FastClock, TogglesAtEveryHalfPeriodFromTheStart) {
  // At 1000 Hz half a period is 500 us, so passes of 100 us change the level in passes 5, 10 and
  // 15. Passes of 2500 us span five half periods but still toggle once each.
  struct Fall {
    int frequenz, passLaenge, paesse;
    std::string verlauf;
  } faelle[] = {
      {1000, 100, 15, "LLLLHHHHHLLLLLH"},    // half a period is 5 passes
      {1000, 2500, 6, "HLHLHL"},             // 400 passes a second: a change in every pass
      {250, 500, 12, "LLLHHHHLLLLH"},        // half a period 2 ms
      {1, 10000, 101, Viele('L', 49) + Viele('H', 50) + "LL"},  // half a second
  };
  for (const Fall& f : faelle) {
    g.Frequenz = f.frequenz;
    g.SimStart();
    EXPECT_EQ(Paesse(f.paesse, f.passLaenge), f.verlauf) << f.frequenz << " Hz, passes of " << f.passLaenge << " us";
  }
}

TEST_F(FastClock, EveryNineHundredNinetyNineTogglesTheLatenessIsDropped) {
  g.Frequenz = 1000;
  // Anzahl stands at 999 after 998 toggles, and the next toggle sets it back to 1. By then 999
  // passes have taken 2497.5 ms for toggles due by 499.5 ms. With that lag dropped, the next
  // change comes 500 us later, in the fifth pass of 100 us; with the lag kept, each of the ten
  // passes would toggle.
  g.SimStart();
  // Slow passes: one toggle each, and the clock falls further behind.
  ASSERT_EQ(Paesse(998, 2500).back(), 'L');
  EXPECT_EQ(g.Anzahl, 999);
  ASSERT_EQ(Paesse(1, 2500), "H");
  EXPECT_EQ(g.Anzahl, 1);
  // Counted from the 999th toggle, not from the start of the run.
  EXPECT_EQ(Paesse(10, 100), "HHHHLLLLLH");
}

TEST_F(FastClock, StartAndStopWriteLowAndCountFromTheStartTime) {
  g.SimStart();
  ASSERT_EQ(Paesse(1, 600), "H");
  // Ten seconds go by before the stop, so a run that still counted from the first start would
  // toggle in its first pass.
  uhr.Weiter(10'000'000);
  g.SimStop();
  EXPECT_EQ(Pegel(g), 'L');
  EXPECT_FALSE(g.Pegel);
  g.SimStart();
  EXPECT_EQ(Paesse(5, 100), "LLLLH");
}

// A monoflop with its trigger and reset driven pass by pass.
struct MonoFlop : ::testing::Test {
  TBTMonoFlop mf;
  TBelegung e{mf};

  void SetUp() override {
    mf.Zeitkonstante = 20;
    mf.SimStart();
  }
  // reset is the level of "/RST", so the default true means no reset.
  void Pass(bool trigger, bool reset = true) {
    e.Pegel("|E", trigger).Pegel("/RST", reset);
    mf.Berechne();
  }
  void Flanke() {
    Pass(true);
    Pass(false);
  }
  // Ticks with a pass after each; the level of "Q" after each tick.
  std::string Ticks(int n, bool trigger = false, bool reset = true) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      mf.TimerTick();
      Pass(trigger, reset);
      s += Q();
    }
    return s;
  }
  char Q() {
    EXPECT_NE(e.Aus("Q"), e.Aus("/Q"));
    return e.Aus("Q") ? 'H' : 'L';
  }
};

TEST_F(MonoFlop, AFallingEdgeStartsAPulseOfZTicks) {
  Pass(true);
  EXPECT_EQ(Q(), 'L');
  Pass(false);
  EXPECT_EQ(Q(), 'H');
  // The pulse starts in the falling pass and ends with tick 20, so 19 of the levels read after a
  // tick are high.
  EXPECT_EQ(Ticks(22), Viele('H', 19) + "LLL") << "about one second";
}

TEST_F(MonoFlop, AnEdgeDuringThePulseStartsItAgain) {
  Flanke();
  ASSERT_EQ(Ticks(10), Viele('H', 10));
  Flanke();
  // Ten of the twenty ticks had gone; without the restart the output would fall at the tenth tick
  // here instead of the twentieth.
  EXPECT_EQ(Ticks(21), Viele('H', 19) + "LL") << "one second from the second edge";
}

TEST_F(MonoFlop, OnlyAFallingEdgeTriggers) {
  Pass(false);
  EXPECT_EQ(Q(), 'L') << "low in the first pass is no edge";
  Pass(true);
  EXPECT_EQ(Q(), 'L') << "a rising edge";
  EXPECT_EQ(Ticks(3, true), "LLL");
  Pass(false);
  ASSERT_EQ(Q(), 'H');
  EXPECT_EQ(Ticks(25, false), Viele('H', 19) + Viele('L', 6)) << "a trigger held low does not start it again";
}

TEST_F(MonoFlop, ResetHeldLowKeepsQLow) {
  for (int i = 0; i < 5; ++i) {
    Pass(true, false);
    EXPECT_EQ(Q(), 'L');
    Pass(false, false);
    EXPECT_EQ(Q(), 'L');
    EXPECT_EQ(Ticks(2, false, false), "LL");
  }
}

TEST_F(MonoFlop, TheTriggerLevelIsTakenDuringAResetToo) {
  Pass(false);
  Pass(true, false);
  Pass(false);
  EXPECT_EQ(Q(), 'H') << "high during the reset, low after it: an edge";
}

TEST_F(MonoFlop, AResetEndsThePulseAndTheTicksRunOutUnseen) {
  Flanke();
  ASSERT_EQ(Ticks(5), "HHHHH");
  Pass(false, false);
  EXPECT_EQ(Q(), 'L');
  EXPECT_TRUE(mf.Laeuft) << "a reset does not clear running";
  // The 5 ticks before the reset and the 25 after it exceed the 20 of the pulse, so Laeuft has
  // ended although "Q" stayed low.
  EXPECT_EQ(Ticks(25), Viele('L', 25));
  EXPECT_FALSE(mf.Laeuft);
}

TEST_F(MonoFlop, AStartEndsThePulseAndKeepsTheTriggerLevel) {
  Flanke();
  ASSERT_EQ(Q(), 'H');
  mf.SimStop();
  EXPECT_EQ(Q(), 'L');
  // This pass runs after the stop and stores a high trigger, so the first low pass of the new run
  // is a falling edge.
  Pass(true);
  mf.SimStop();
  mf.SimStart();
  Pass(false);
  EXPECT_EQ(Q(), 'H') << "the trigger level of the previous run makes the edge";
}

std::string Verzoegert(TBTVerzoegerung& v, const std::string& eingang) {
  TBelegung e(v);
  std::string s;
  for (char c : eingang) {
    e.Pegel(0, c == 'H');
    v.Berechne();
    s += Pegel(v);
  }
  return s;
}

TEST(Verzoegerung, RepeatsTheInputNPassesLater) {
  struct Fall {
    int takte;
    std::string eingang, ausgang;
  } faelle[] = {
      {1, "HLLHHL", "LHLLHH"},
      {3, "HLLLLLL", "LLLHLLL"},  // a one-pass pulse, three passes later, one pass long
      {3, "HHLHLLHHHLLL", "LLLHHLHLLHHH"},
      {10, "H" + Viele('L', 12), Viele('L', 10) + "HLL"},
  };
  for (const Fall& f : faelle) {
    TBTVerzoegerung v;
    v.Takte = f.takte;
    v.SimStart();
    EXPECT_EQ(Verzoegert(v, f.eingang), f.ausgang) << "delay " << f.takte;
  }
}

TEST(Verzoegerung, AStartEmptiesTheRing) {
  TBTVerzoegerung v;
  v.Takte = 4;
  v.SimStart();
  // The last four high inputs are still waiting in the ring here; after the new start they must
  // not come out.
  ASSERT_EQ(Verzoegert(v, "HHHHHH"), "LLLLHH");
  v.SimStop();
  v.SimStart();
  EXPECT_EQ(Verzoegert(v, "LLLLLL"), "LLLLLL");
}

TEST(PowerOnReset, LowInPassesTwentyToThirtyNineOfEachRun) {
  const std::string erwartet = Viele('H', 19) + Viele('L', 20) + Viele('H', 11);
  TBTPowerOnReset pon;
  for (int lauf = 0; lauf < 2; ++lauf) {
    pon.SimStart();
    EXPECT_EQ(Pegel(pon), 'H');
    std::string s;
    for (int i = 0; i < 50; ++i) {
      pon.Berechne();
      s += Pegel(pon);
    }
    EXPECT_EQ(s, erwartet) << "run " << lauf + 1;
    pon.SimStop();
    EXPECT_EQ(Pegel(pon), 'H');
  }
}

// On a sheet the run steps and ticks them: the power-on reset's falling edge
// triggers a monoflop, and the clock counts the sheet's ticks.
TEST(Zeitgeber, TheRunTicksTheTimerComponents) {
  TTestZeitquelle uhr;
  TPlatine p(nullptr);
  auto* pon = Platziere<TBTPowerOnReset>(p, 300, 300);
  auto* mf = Platziere<TBTMonoFlop>(p, 700, 300);
  auto* takt = Platziere<TBTTaktgeber>(p, 300, 700);
  auto* hi = Platziere<TBTHiTakt>(p, 300, 1000);
  mf->Zeitkonstante = 3;
  Verbinde(p, AusgangAn(pon), EingangAn(mf, 0));
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  EXPECT_EQ(p.TimerListe.size(), 3u) << "the power-on reset has no timer";
  // The loop starts at 1 and makes 19 passes; the step after it is pass 20, in which the monoflop
  // already sees the reset go low.
  for (int i = 1; i < 20; ++i) p.Step();
  EXPECT_EQ(Pegel(*mf, 1), 'L');
  p.Step();
  EXPECT_EQ(Pegel(*pon), 'L');
  EXPECT_EQ(Pegel(*mf, 1), 'H') << "the edge of pass 20";
  std::string q, g;
  for (int i = 0; i < 4; ++i) {
    p.Tick();
    p.Step();
    q += Pegel(*mf, 1);
    g += Pegel(*takt);
  }
  // The pulse of 3 ticks ends with the third, and the pulse generator with its untouched factor
  // changes at each tick.
  EXPECT_EQ(q, "HHLL");
  EXPECT_EQ(g, "HLHL");
  p.StopRun();
  EXPECT_EQ(Pegel(*mf, 1), 'L');
  EXPECT_EQ(Pegel(*pon), 'H');
  EXPECT_EQ(Pegel(*hi), 'L');
}
}  // namespace
