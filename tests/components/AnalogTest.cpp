/*
 * Tests what the analog components compute, mostly without a sheet: TBelegung drives the input
 * pins, Berechne makes one pass, and the output values are read directly. SimStart and SimStop
 * bracket a run, and TimerTick paces the integrator and the differentiator. A pin that is given no
 * value is open, which reads 0.0 as an analog input and high as a digital one. The last test
 * places components on a sheet and lets PrepareRun, Step, Tick and StopRun carry values through
 * nets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "Analog.h"
#include "Belegung.h"
#include "BTFormel.h"
#include "Integrierer.h"
#include "Platine.h"
#include "Rechner.h"
#include "Schaltung.h"
#include "Wandler.h"

namespace {
// Uses at(), so an output number that does not exist throws instead of reading past the end.
TSignal Aus(const TIOBauteil& b, int i = 0) { return b.Ausgangswerte.at(size_t(i)); }

// The A/D converter's outputs as a code: "D0" is the last output.
int Code(const TBTADC& adc) {
  int code = 0;
  for (int k = 0; k < adc.AusgangsAnz; ++k) {
    // Bit 0 is read from the last output and the highest bit from the first. Code 51 is thus
    // 00110011 in the order of the pins.
    const TSignal v = Aus(adc, adc.AusgangsAnz - 1 - k);
    EXPECT_TRUE(v == 0.0L || v == 5.0L);
    if (v == 5.0L) code |= 1 << k;
  }
  return code;
}

// The code is (input - minimum) / step, with step = (maximum - minimum) / (2^bits - 1), rounded
// and kept within the code range. With 8 bits over 0 to 5, an input of 1.0 gives 1 * 255 / 5 = 51,
// and 7.0 stays at 255. Reversed limits make the step negative: for 3 to 0 with 2 bits, 1.0 gives
// (1 - 3) / -1 = 2.
TEST(Wandler, AnalogToDigital) {
  const struct {
    int bits;
    TSignal min, max;
    std::optional<TSignal> eingang;  // open when empty
    int code;
  } faelle[] = {
      {8, 0, 5, 1.0L, 51},
      {8, 0, 5, 0.0L, 0},
      {8, 0, 5, -0.5L, 0},
      {8, 0, 5, 7.0L, 255},
      {8, 0, 5, 5.0L, 255},
      {8, 0, 5, {}, 0},
      {2, -1.5, 1.5, {}, 2},  // open reads 0.0, half way between codes 1 and 2
      {2, 0, 3, 0.5L, 0},   // halves go to the even code
      {2, 0, 3, 1.5L, 2},
      {2, 0, 3, 2.5L, 2},
      {2, 0, 3, 2.49L, 2},
      {16, 0, 65535, 12345.4L, 12345},
      {16, 0, 65535, 1e30L, 65535},
      {10, 1, 1, 1.0L, 0},  // no step: code 0
      {10, 1, 1, 3.0L, 0},
      {2, 3, 0, 1.0L, 2},  // a range the other way round counts down
      {2, 3, 0, -1.0L, 3},
      {8, 0, 5, NAN, 0},
  };
  for (const auto& f : faelle) {
    TBTADC adc;
    adc.SetAusgangsAnz(f.bits);
    adc.Minimum = f.min;
    adc.Maximum = f.max;
    // The step is worked out here, so bits and limits must be set beforehand.
    adc.SimStart();
    TBelegung pins(adc);
    if (f.eingang) pins.Wert(0, *f.eingang);
    adc.Berechne();
    EXPECT_EQ(Code(adc), f.code) << f.bits << " bits " << double(f.min) << ".." << double(f.max) << " at "
                                 << (f.eingang ? double(*f.eingang) : -999);
  }
}

// The output is minimum + code * step. Code 51 over 0 to 5 gives 51 * 5 / 255 = 1.0; with equal
// limits the step is 0 and any code gives the minimum.
TEST(Wandler, DigitalToAnalog) {
  const struct {
    int bits;
    TSignal min, max;
    int code;  // -1: every input open
    TSignal aus;
  } faelle[] = {
      {8, 0, 5, -1, 5.0L},  // open inputs are high
      {8, 0, 5, 0, 0.0L},
      {8, 0, 5, 51, 1.0L},
      {8, -5, 5, 0, -5.0L},
      {2, 0, 3, 2, 2.0L},
      {16, 0, 65535, 40000, 40000.0L},
      {4, 2, 2, 15, 2.0L},
      {2, 3, 0, 1, 2.0L},
  };
  for (const auto& f : faelle) {
    TBTDAC dac;
    dac.SetEingangsAnz(f.bits);
    dac.Minimum = f.min;
    dac.Maximum = f.max;
    dac.SimStart();
    TBelegung pins(dac);
    // For code -1 no pin is driven at all, and all inputs read high: the full code, hence the
    // maximum.
    if (f.code >= 0) pins.Zahl("D", f.bits, f.code);
    dac.Berechne();
    EXPECT_NEAR(double(Aus(dac)), double(f.aus), 1e-12) << f.bits << " bits, code " << f.code;
  }
}

// The step is taken at the start of a run, so a range set afterwards counts
// only from the next start.
TEST(Wandler, TheStepIsTakenAtTheStart) {
  TBTDAC dac;
  dac.SimStart();
  // The inputs are open, so the code is 255. With the old step the output is 255 * 5 / 255 = 5,
  // and only the second start turns it into 10.
  dac.Maximum = 10;
  dac.Berechne();
  EXPECT_NEAR(double(Aus(dac)), 5.0, 1e-12);
  dac.SimStart();
  dac.Berechne();
  EXPECT_NEAR(double(Aus(dac)), 10.0, 1e-12);
}

// Ticks and passes of a run: `takte` ticks, each after one pass.
struct Lauf {
  TBTZeitglied& b;
  void Takte(int n) {
    for (int i = 0; i < n; ++i) {
      // The pass comes before the tick, so what is read after Takte is the output as the last tick
      // left it.
      b.Berechne();
      b.TimerTick();
    }
  }
};

TEST(Zeitglied, TheIntegratorAddsTheInputEveryTimeBase) {
  TBTIntegrierer in;
  TBelegung pins(in);
  // Pin 1 is "/RST"; left open it reads high, so the integrator is free to run.
  pins.Wert(0, 1.0L).Offen(1);
  in.SimStart();
  Lauf lauf{in};
  // The first step comes with the first tick, then one every second tick.
  const struct {
    // Each row continues the run, so the counts add up to 1, 2, 3, 5, 20 and 22 ticks. At 2 ticks
    // per step these are 1, 1, 2, 3, 10 and 11 steps, each adding 1.0 * 0.1.
    int takte;
    double aus;
  } folge[] = {{1, 0.1}, {1, 0.1}, {1, 0.2}, {2, 0.3}, {15, 1.0}, {2, 1.1}};
  for (const auto& schritt : folge) {
    lauf.Takte(schritt.takte);
    EXPECT_NEAR(double(Aus(in)), schritt.aus, 1e-12);
  }
  // "/RST" low holds memory and output at 0, in every pass.
  pins.Pegel(1, false);
  // A single pass with no tick has to be enough to clear the output.
  in.Berechne();
  EXPECT_EQ(Aus(in), 0.0L);
  lauf.Takte(10);
  EXPECT_EQ(Aus(in), 0.0L);
  EXPECT_EQ(in.Speicher, 0.0L);
  pins.Pegel(1, true).Wert(0, -2.0L);
  // Two ticks contain exactly one step, so -2.0 * 0.1 is added once to the cleared memory.
  lauf.Takte(2);
  EXPECT_NEAR(double(Aus(in)), -0.2, 1e-12);
}

TEST(Zeitglied, TheDifferentiatorDividesTheChangeByTheTimeBase) {
  TBTDifferenzierer dif;
  dif.SetZeitbasis(3);  // 1 s, 20 ticks
  TBelegung pins(dif);
  dif.SimStart();
  // The input rises by 1.0 per second, 0.05 per tick.
  std::vector<TSignal> aus;
  // Steps fall on ticks 1, 21, 41 and 61. The first sees 0.05 - 0 over 1 s, which holds up to tick
  // 20; the second sees 1.05 - 0.05 = 1.0.
  for (int tick = 1; tick <= 61; ++tick) {
    pins.Wert(0, 0.05L * tick);
    dif.Berechne();
    dif.TimerTick();
    aus.push_back(Aus(dif));
  }
  EXPECT_NEAR(double(aus[0]), 0.05, 1e-12);  // the first step compares with 0
  EXPECT_NEAR(double(aus[19]), 0.05, 1e-12);
  EXPECT_NEAR(double(aus[20]), 1.0, 1e-12);
  EXPECT_NEAR(double(aus[40]), 1.0, 1e-12);
  EXPECT_NEAR(double(aus[60]), 1.0, 1e-12);
  pins.Pegel(1, false);
  dif.Berechne();
  EXPECT_EQ(Aus(dif), 0.0L);
  EXPECT_EQ(dif.Speicher, 0.0L);
}

// The longest time base counts beyond the signed 16-bit range.
TEST(Zeitglied, ThirtyMinutesAreOneStepIn36000Ticks) {
  TBTIntegrierer in;
  in.SetZeitbasis(13);
  EXPECT_EQ(in.TakteProSchritt, 36000);
  EXPECT_EQ(in.Zeitbasis, 1800.0);
  TBelegung pins(in);
  pins.Wert(0, 1.0L);
  in.SimStart();
  Lauf lauf{in};
  lauf.Takte(1);
  EXPECT_EQ(Aus(in), 1800.0L);
  // These ticks complete the first period without a step; the next one, tick 36001, adds another
  // 1800. The sums are whole numbers, so they can be compared exactly.
  lauf.Takte(35999);
  EXPECT_EQ(Aus(in), 1800.0L);
  lauf.Takte(1);
  EXPECT_EQ(Aus(in), 3600.0L);
}

TEST(Zeitglied, StartAndStopClearTheOutput) {
  for (auto* b : std::initializer_list<TBTZeitglied*>{new TBTIntegrierer, new TBTDifferenzierer}) {
    std::unique_ptr<TBTZeitglied> halter(b);
    TBelegung pins(*b);
    pins.Wert(0, 3.0L);
    b->SimStart();
    // No pass has run, so the tick itself must read the input and set the output: 3 * 0.1 for the
    // integrator, 3 / 0.1 for the differentiator.
    b->TimerTick();
    EXPECT_NE(Aus(*b), 0.0L) << b->ClassName();
    b->SimStop();
    EXPECT_EQ(Aus(*b), 0.0L) << b->ClassName();
    EXPECT_EQ(b->Speicher, 0.0L);
    // Stopping primes the counter again, so the first tick of the next run makes a step.
    EXPECT_EQ(b->Takte, b->TakteProSchritt - 1);
  }
}

TEST(Analog, Comparator) {
  const struct {
    std::optional<TSignal> a, b;
    const char* aus;  // "A<B", "A=B", "A>B"
  } faelle[] = {
      {1.0L, 2.0L, "HLL"},  {2.0L, 1.0L, "LLH"},   {1.5L, 1.5L, "LHL"},
      {{}, {}, "LHL"},      {{}, 0.0L, "LHL"},     {-1.0L, {}, "HLL"},
      {0.1L, 0.1000000000000000001L, "HLL"},  // exact equality of the values
  };
  for (const auto& f : faelle) {
    TBTAnalogVgl vgl;
    TBelegung pins(vgl);
    if (f.a) pins.Wert(0, *f.a);
    if (f.b) pins.Wert(1, *f.b);
    vgl.Berechne();
    EXPECT_EQ(pins.Ausgaenge(), f.aus);
    // A start puts all three outputs low, even "A=B", which would be high for equal or open
    // inputs; a pass has to run before one of them rises.
    vgl.SimStart();
    EXPECT_EQ(pins.Ausgaenge(), "LLL");
  }
}

TEST(Analog, SampleAndHold) {
  TBTSample sh;
  TBelegung pins(sh);
  const struct {
    TSignal e;
    char hld;  // H, L or o (open, which reads high)
    TSignal aus;
  } folge[] = {{1.0L, 'H', 1.0L}, {2.0L, 'H', 2.0L}, {3.0L, 'L', 2.0L}, {4.0L, 'L', 2.0L},
               {5.0L, 'o', 5.0L}, {6.0L, 'L', 5.0L}, {7.0L, 'H', 7.0L}};
  // All rows use the same component, so the order matters: while hold is low the output repeats
  // the value of the last row in which it was high or open.
  for (const auto& schritt : folge) {
    pins.Wert(0, schritt.e).Muster(std::string(1, schritt.hld), 1);
    sh.Berechne();
    EXPECT_EQ(Aus(sh), schritt.aus) << double(schritt.e);
  }
  sh.SimStop();
  EXPECT_EQ(Aus(sh), 0.0L);
  // Holding after the stop gives 0 and not the earlier 7.0, so the stop has cleared the held value
  // too.
  pins.Pegel(1, false);
  sh.Berechne();
  EXPECT_EQ(Aus(sh), 0.0L);
}

TEST(Analog, RelayPassesE1WhileSelIsHigh) {
  const struct {
    char sel;
    TSignal aus;
  } faelle[] = {{'H', 2.0L}, {'o', 2.0L}, {'L', 1.0L}};
  for (const auto& f : faelle) {
    TBTRelais rel;
    TBelegung pins(rel);
    pins.Wert(0, 1.0L).Wert(1, 2.0L).Muster(std::string(1, f.sel), 2);
    rel.Berechne();
    EXPECT_EQ(Aus(rel), f.aus) << f.sel;
  }
  // Sel is open here as well and reads high. That selects the open E1, so the 1.0 on E0 must not
  // come through.
  TBTRelais rel;
  TBelegung pins(rel);
  pins.Wert(0, 1.0L);
  rel.Berechne();
  EXPECT_EQ(Aus(rel), 0.0L) << "an open E1 reads 0.0";
}

// The comparison is strict: an input equal to the threshold leaves the output low. An open input
// counts as 0.0, which lies above a threshold of -1 but not above one of 0.
TEST(Analog, TriggerIsHighAboveTheThreshold) {
  const struct {
    TSignal schwelle;
    std::optional<TSignal> e;
    bool aus;
  } faelle[] = {{2.5L, 2.5L, false}, {2.5L, 2.5000001L, true}, {2.5L, 10.0L, true},  {2.5L, -3.0L, false},
                {0.0L, {}, false},   {-1.0L, {}, true},        {-1.0L, -0.5L, true}, {-1.0L, -1.5L, false}};
  for (const auto& f : faelle) {
    TBTTrigger trg;
    trg.Schwelle = f.schwelle;
    TBelegung pins(trg);
    if (f.e) pins.Wert(0, *f.e);
    trg.Berechne();
    EXPECT_EQ(pins.Aus(0), f.aus) << double(f.schwelle) << " " << (f.e ? double(*f.e) : -999);
    // The output must drop even where the input still lies above the threshold.
    trg.SimStop();
    EXPECT_FALSE(pins.Aus(0));
  }
}

TEST(Analog, FixedValueFromTheStartOnAndAfterTheStop) {
  TBTFest fw;
  fw.Wert = -12.5L;
  EXPECT_EQ(Aus(fw), 0.0L) << "before the first run";
  fw.SimStart();
  EXPECT_EQ(Aus(fw), -12.5L);
  fw.Berechne();
  // Unlike the other components here, the fixed value is not cleared by the stop.
  fw.SimStop();
  EXPECT_EQ(Aus(fw), -12.5L);
}

// Inputs are combined from left to right: 10 - 3 - 2 = 5 and 100 / 5 / 2 = 10. A divisor of 0,
// which includes an open input, ends the division with 1.0E12 whatever the sign: -6 / 2 is -3,
// then the 0 sets 1.0E12 and the final 3 no longer divides it.
TEST(Rechner, EachPassCombinesE0WithEveryFurtherInput) {
  const struct {
    std::unique_ptr<TBTRechner> (*neu)();
    std::vector<std::optional<TSignal>> ein;
    TSignal aus;
  } faelle[] = {
      {[] { return std::unique_ptr<TBTRechner>(new TBTAdd); }, {1.5L, 2.25L, {}}, 3.75L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTAdd); }, {{}, {}}, 0.0L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTSub); }, {10.0L, 3.0L, 2.0L}, 5.0L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTSub); }, {{}, 4.0L}, -4.0L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTMul); }, {2.0L, 3.0L, 4.0L, -0.5L}, -12.0L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTMul); }, {2.0L, {}}, 0.0L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTDiv); }, {100.0L, 5.0L, 2.0L}, 10.0L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTDiv); }, {6.0L, 0.0L}, 1.0E12L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTDiv); }, {-6.0L, 2.0L, 0.0L, 3.0L}, 1.0E12L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTDiv); }, {6.0L, {}}, 1.0E12L},
      {[] { return std::unique_ptr<TBTRechner>(new TBTDiv); }, {0.0L, 4.0L}, 0.0L},
  };
  for (const auto& f : faelle) {
    auto b = f.neu();
    // The count decides which pins exist, so it is set before TBelegung is attached to them.
    b->SetEingangsAnz(int(f.ein.size()));
    TBelegung pins(*b);
    for (size_t i = 0; i < f.ein.size(); ++i)
      if (f.ein[i]) pins.Wert(int(i), *f.ein[i]);
    b->Berechne();
    EXPECT_EQ(Aus(*b), f.aus) << b->ClassName() << " with " << f.ein.size() << " inputs";
    b->SimStart();
    EXPECT_EQ(Aus(*b), 0.0L);
  }
}

TEST(BTFormel, ComputesTheFormulaOfItsInputsInEveryPass) {
  TBTFormel frm;
  frm.SetEingangsAnz(3);
  frm.SetFormel("E0*2+E2");
  TBelegung pins(frm);
  pins.Wert(0, 3.0L);
  frm.Berechne();
  EXPECT_EQ(Aus(frm), 6.0L) << "an open input reads 0.0";
  pins.Wert(2, 0.5L);
  frm.Berechne();
  EXPECT_EQ(Aus(frm), 6.5L);
  frm.SimStart();
  EXPECT_EQ(Aus(frm), 0.0L);
}

// The inputs a formula names must exist; fewer inputs make it no formula
// until they are back.
TEST(BTFormel, TheInputCountDecidesWhichNamesExist) {
  TBTFormel frm;
  frm.SetEingangsAnz(12);
  frm.SetFormel("E10+E1");
  EXPECT_FALSE(frm.FormelFehler());
  // The text stays as it is and is judged again by the new count: with 2 inputs E10 is unknown,
  // with 11 inputs it is the last one and the sum is 20 + 1.
  frm.SetEingangsAnz(2);
  EXPECT_EQ(frm.FormelFehler().Art, TFormelFehlerArt::Eingang);
  TBelegung zwei(frm);
  zwei.Wert(1, 4.0L);
  frm.Berechne();
  EXPECT_EQ(Aus(frm), 0.0L);
  // A pass records its own outcome here, so the first good pass after the count is raised resets
  // it to Keiner.
  EXPECT_EQ(frm.LetzterFehler, TFormelFehlerArt::Eingang);
  frm.SetEingangsAnz(11);
  TBelegung pins(frm);
  pins.Wert(10, 20.0L).Wert(1, 1.0L);
  frm.Berechne();
  EXPECT_EQ(Aus(frm), 21.0L);
  EXPECT_EQ(frm.LetzterFehler, TFormelFehlerArt::Keiner);
}

TEST(BTFormel, AnErrorInAPassGivesZeroAndTheNextPassComputesAgain) {
  TBTFormel frm;
  frm.SetEingangsAnz(2);
  frm.SetFormel("LOG(E0)+E1");
  TBelegung pins(frm);
  pins.Wert(0, -1.0L).Wert(1, 5.0L);
  frm.Berechne();
  // The whole result becomes 0, not just the failed term, which would have left the 5.0 of E1.
  EXPECT_EQ(Aus(frm), 0.0L);
  EXPECT_EQ(frm.LetzterFehler, TFormelFehlerArt::Logarithmus);
  pins.Wert(0, 10.0L);
  frm.Berechne();
  // LOG is the base ten logarithm: LOG(10) + 5 = 6.
  EXPECT_EQ(Aus(frm), 6.0L);
}

// On a sheet: fixed values drive the formula and the integrator through
// bound nets; the tick paces the integrator.
TEST(AnalogLauf, ValuesTravelThroughTheRun) {
  TPlatine p(nullptr);
  auto* fw = Platziere<TBTFest>(p, 300, 300);
  fw->Wert = 1.0L;
  auto* frm = Platziere<TBTFormel>(p, 800, 300);
  frm->SetFormel("E0*4");
  auto* trg = Platziere<TBTTrigger>(p, 1300, 300);
  trg->Schwelle = 3.5L;
  auto* eins = Platziere<TBTFest>(p, 300, 900);
  eins->Wert = 1.0L;
  auto* in = Platziere<TBTIntegrierer>(p, 800, 900);
  Verbinde(p, AusgangAn(fw), EingangAn(frm));
  Verbinde(p, AusgangAn(frm), EingangAn(trg));
  // Only the first input of the integrator is connected; its open "/RST" reads high and lets it
  // run.
  Verbinde(p, AusgangAn(eins), EingangAn(in));
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  // One step is enough for the whole chain: 1.0 * 4 = 4.0 passes the formula and exceeds 3.5, so
  // the trigger shows 5.0.
  p.Step();
  EXPECT_EQ(Aus(*frm), 4.0L);
  EXPECT_EQ(Aus(*trg), 5.0L);
  // Twenty ticks at 2 per step are 10 steps of 0.1, which add up to 1.0.
  for (int i = 0; i < 20; ++i) {
    p.Tick();
    p.Step();
  }
  EXPECT_NEAR(double(Aus(*in)), 1.0, 1e-12);
  p.StopRun();
  EXPECT_EQ(Aus(*fw), 1.0L);
  EXPECT_EQ(Aus(*frm), 0.0L);
  EXPECT_EQ(Aus(*trg), 0.0L);
  EXPECT_EQ(Aus(*in), 0.0L);
}
}  // namespace
