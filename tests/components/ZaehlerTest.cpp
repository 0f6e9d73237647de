/*
 * Feeds counters with input levels pass by pass and compares the count and the carry "/RCO" after
 * each pass, then checks a cascade, a stop, a run on a sheet and the body text. A count takes two
 * passes, since it happens when the clock goes from high to low. SimStart comes before the first
 * pass of a counter used on its own; on a sheet PrepareRun and Step take that part. The carry
 * follows one pass behind the state it is made from, and the expected values rest on that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Gatter.h"
#include "Platine.h"
#include "Pruefstand.h"
#include "Schaltung.h"
#include "Sprache.h"
#include "Zaehler.h"

namespace {
struct Zeile {
  // One letter per control input in the order given: H high, L low, o open. Open enables and an
  // open direction let the counter count up, as the first sequence shows.
  std::string steuer;  // |CK /RST U/D /ENT /ENP [/LD]
  uint32_t daten;      // on "D0".. of the loadable members
  uint32_t stand;      // "Q0".. after the pass
  bool rco;
};

// The rows of a sequence run on one counter and build on each other, so a row cannot be moved or
// taken out alone.
struct Folge {
  const char* name;
  std::unique_ptr<TBTZaehler> (*neu)();
  std::vector<Zeile> zeilen;
};

template <class T>
std::unique_ptr<TBTZaehler> Neu() {
  return std::make_unique<T>();
}

TEST(Counters, PassSequences) {
  // The carry is made from count, direction and "/ENT" as the pass before left them. In the second
  // sequence the count reaches 15 in pass 3 with carry 0; the carry is 1 in pass 4, still 1 in
  // pass 5 while the count wraps to 0, and 0 in pass 6. In pass 7 the direction turns down at
  // count 0, and the carry follows in pass 8.
  const Folge folgen[] = {
      {"open inputs keep it at 0; the clock alone counts up", Neu<TBTCNT4>,
       {{"ooooo", 0, 0, 0}, {"ooooo", 0, 0, 0}, {"Hoooo", 0, 0, 0}, {"Loooo", 0, 1, 0}, {"Loooo", 0, 1, 0},
        {"Hoooo", 0, 1, 0}, {"Loooo", 0, 2, 0}}},
      {"wrap up and down, the carry one pass late", Neu<TBTCNTL>,
       {{"LHHHHL", 14, 14, 0},
        {"HHHHHH", 14, 14, 0},
        {"LHHHHH", 14, 15, 0},
        {"HHHHHH", 0, 15, 1},
        {"LHHHHH", 0, 0, 1},
        {"HHHHHH", 0, 0, 0},
        {"HHLHHH", 0, 0, 0},
        {"LHLHHH", 0, 15, 1},
        {"HHLHHH", 0, 15, 0}}},
      {"/ENT stops and holds the carry low, /ENP only stops", Neu<TBTCNTL>,
       {{"LHHHHL", 15, 15, 0},
        {"HHHLHH", 15, 15, 1},
        {"LHHLHH", 15, 15, 0},
        {"HHHHHH", 15, 15, 0},
        {"HHHHHH", 15, 15, 1},
        {"LHHHLH", 15, 15, 1},
        {"HHHHLH", 15, 15, 1},
        {"LHHHHH", 15, 0, 1}}},
      {"reset wins; the load is a level and keeps the clock from counting", Neu<TBTCNTL>,
       {{"HHHHHL", 9, 9, 0},
        {"HLHHHL", 9, 0, 0},
        {"HHHHHL", 5, 5, 0},
        {"HHHHHL", 6, 6, 0},
        {"LHHHHL", 6, 6, 0},
        {"HHHHHH", 0, 6, 0},
        {"LHHHHH", 0, 7, 0},
        {"LLHHHH", 0, 0, 0},
        {"HHHHHH", 0, 0, 0},
        {"LLHHHH", 0, 0, 0}}},
      {"a decade loaded above 9 wraps up to 0 and counts down from it", Neu<TBTCNTLD>,
       {{"HHHHHL", 12, 12, 0},
        {"HHHHHH", 0, 12, 0},
        {"LHHHHH", 0, 0, 0},
        {"HHHHHL", 12, 12, 0},
        {"HHLHHH", 0, 12, 0},
        {"LHLHHH", 0, 11, 0}}},
      {"decade wrap", Neu<TBTCNT4D>,
       {{"HoLoo", 0, 0, 0}, {"LoLoo", 0, 9, 1}, {"Hoooo", 0, 9, 0}, {"Loooo", 0, 0, 1}, {"Hoooo", 0, 0, 0}}},
      {"8 bits down from 0", Neu<TBTCNT8>, {{"HoLoo", 0, 0, 0}, {"LoLoo", 0, 255, 1}, {"HoLoo", 0, 255, 0}}},
      {"16 bits down from 0", Neu<TBTCNT16>, {{"HoLoo", 0, 0, 0}, {"LoLoo", 0, 65535, 1}}},
      {"8 bits loaded", Neu<TBTCNTL8>,
       {{"HHHHHL", 255, 255, 0}, {"HHHHHH", 0, 255, 1}, {"LHHHHH", 0, 0, 1}, {"HHHHHL", 0x5A, 0x5A, 0}}},
      {"16 bits loaded", Neu<TBTCNTL16>,
       {{"HHHHHL", 0xA5C3, 0xA5C3, 0},
        {"HHHHHL", 65535, 65535, 0},
        {"HHHHHH", 0, 65535, 1},
        {"LHHHHH", 0, 0, 1}}},
  };
  for (const Folge& f : folgen) {
    auto z = f.neu();
    TPruefstand p(*z);
    z->SimStart();
    for (size_t i = 0; i < f.zeilen.size(); ++i) {
      const Zeile& r = f.zeilen[i];
      p.Pass(r.steuer, r.daten);
      EXPECT_EQ(p.Wert(), r.stand) << f.name << ", pass " << i + 1 << " " << r.steuer;
      EXPECT_EQ(p.Ausgang("/RCO"), r.rco) << f.name << ", pass " << i + 1 << " " << r.steuer;
    }
  }
}

// Two 4-bit counters on one clock, "/RCO" of the first to "/ENT" of the second.
TEST(Counters, CascadedCountersCountThrough256StepsInEitherPassOrder) {
  for (bool ersterZuerst : {true, false}) {
    TBTCNT4 unten, oben;
    TSignal takt = 0.0L;
    unten.Quellen[0] = &takt;
    oben.Quellen[0] = &takt;
    // Input 3 is "/ENT". The inputs hold addresses of values, so takt and unten must stay alive
    // during the passes.
    oben.Quellen[3] = &unten.Ausgangswerte[0];
    unten.SimStart();
    oben.SimStart();
    TPruefstand pu(unten), po(oben);
    auto pass = [&] {
      // The carry stays high through both clock passes of the step from 15 to 0. The upper counter
      // therefore finds it high at the falling clock whether it runs before or after the lower
      // one.
      if (ersterZuerst) unten.Berechne();
      oben.Berechne();
      if (!ersterZuerst) unten.Berechne();
    };
    // 300 steps go past the common wrap at 256; step 300 must read 44, that is 2 * 16 + 12.
    for (uint32_t schritt = 1; schritt <= 300; ++schritt) {
      takt = 5.0L;
      pass();
      takt = 0.0L;
      pass();
      ASSERT_EQ(po.Wert() * 16 + pu.Wert(), schritt % 256) << (ersterZuerst ? "low first" : "high first");
    }
  }
}

TEST(Counters, StopClearsEverythingButTheRememberedClock) {
  TBTCNTL z;
  TPruefstand p(z);
  z.SimStart();
  // The load pass leaves the carry at 0. The pass after it raises the carry and leaves the clock
  // high, which makes the first low pass of the next run a falling edge.
  p.Pass("HHHHHL", 15);
  p.Pass("HHHHHH");
  ASSERT_EQ(p.Wert(), 15u);
  ASSERT_TRUE(p.Ausgang("/RCO"));
  z.SimStop();
  EXPECT_EQ(p.Wert(), 0u);
  EXPECT_FALSE(p.Ausgang("/RCO"));
  z.SimStart();
  p.Pass("LHHHHH");
  EXPECT_EQ(p.Wert(), 1u) << "the clock ended the last run high";

  TBTCNTL neu;
  TPruefstand q(neu);
  neu.SimStart();
  q.Pass("LHHHHH");
  EXPECT_EQ(q.Wert(), 0u) << "a new counter remembers a low clock";
}

// On a sheet the run binds the inputs; an inverter fed back on itself is a
// clock of two passes.
TEST(Counters, OnASheetACounterStepsOnceEveryTwoPassesAndIsLowAfterTheStop) {
  TPlatine p(nullptr);
  auto* kipp = Platziere<TBTInverter>(p, 300, 700);
  auto* z = Platziere<TBTCNT8>(p, 700, 700);
  Draht(p, {EingangAn(kipp), {260, 680}, {440, 680}, AusgangAn(kipp)});
  Verbinde(p, AusgangAn(kipp), EingangAn(z, 0));
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  ASSERT_EQ(z->Quellen[0], &kipp->Ausgangswerte[0]);
  TPruefstand lesen(*z);
  // 20 passes make 10 periods of the inverter clock, so 10 counts.
  for (int i = 0; i < 20; ++i) p.Step();
  EXPECT_EQ(lesen.Wert(), 10u);
  p.StopRun();
  for (const TSignal& v : z->Ausgangswerte) EXPECT_EQ(v, 0.0L);
}

TEST(Counters, TheBodyTextFollowsTheLanguageAtDrawingTime) {
  Sprache = 0;
  TBTCNT4D z;
  EXPECT_EQ(z.KoerperText(), QString::fromUtf8("Zähler (Dez)"));
  Sprache = 1;
  EXPECT_EQ(z.KoerperText(), QStringLiteral("D-counter"));
  EXPECT_EQ(z.Bezeichner, QStringLiteral("ZDEK"));
  // Sprache is global and outlives the test, so it is put back to 0.
  Sprache = 0;
}
}  // namespace
