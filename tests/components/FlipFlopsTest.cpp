#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlipFlops.h"
#include "Pruefstand.h"
#include "Sprache.h"

namespace {
struct Zeile {
  std::string eingaenge;  // letters per input, in pin order
  bool q;                 // "Q" after the pass; "/Q" is always its complement
};

struct Folge {
  const char* name;
  std::unique_ptr<TBTFlipFlop> (*neu)();
  bool startQ;
  std::vector<Zeile> zeilen;
};

template <class T>
std::unique_ptr<TBTFlipFlop> Neu() {
  return std::make_unique<T>();
}

void Pruefe(const Folge& f) {
  auto ff = f.neu();
  TPruefstand p(*ff);
  ff->SimStart();
  EXPECT_EQ(p.Ausgang("Q"), f.startQ) << f.name << " start";
  EXPECT_NE(p.Ausgang("/Q"), f.startQ) << f.name << " start";
  for (size_t i = 0; i < f.zeilen.size(); ++i) {
    p.Pass(f.zeilen[i].eingaenge);
    EXPECT_EQ(p.Ausgang("Q"), f.zeilen[i].q) << f.name << ", pass " << i + 1 << " " << f.zeilen[i].eingaenge;
    EXPECT_NE(p.Ausgang("/Q"), f.zeilen[i].q) << f.name << ", pass " << i + 1;
  }
}

TEST(FlipFlops, LevelControlledPassSequences) {
  const Folge folgen[] = {
      // S R
      {"RS", Neu<TBTRSFF>, false,
       {{"HL", 1}, {"LL", 1}, {"LH", 0}, {"LL", 0}, {"HL", 1}, {"HH", 0}, {"hl", 1}, {"lh", 0}}},
      {"RS with both inputs open is reset in every pass", Neu<TBTRSFF>, false, {{"HL", 1}, {"oo", 0}, {"oo", 0}}},
      // 1S C1 1R
      {"RSZ", Neu<TBTRSFFZ>, true,
       {{"LHH", 0}, {"HLL", 0}, {"HLH", 0}, {"HHL", 1}, {"LLH", 1}, {"HHH", 1}, {"LHH", 0}, {"ooo", 1}}},
      // 1D C1
      {"DZ", Neu<TBTDFFZ>, true, {{"LH", 0}, {"HL", 0}, {"HH", 1}, {"LL", 1}, {"LH", 0}, {"Lo", 0}, {"oo", 1}}},
  };
  for (const Folge& f : folgen) Pruefe(f);
}

TEST(FlipFlops, EdgeTriggeredPassSequences) {
  const Folge folgen[] = {
      // /S 1S |C1 1R /R: the output takes, at the falling edge, the decision of the pass before
      {"RSF", Neu<TBTRSFFF>, true,
       {{"HLHHH", 1},    // master := low
        {"HLLHH", 0},    // falling edge
        {"HHLLH", 0},    // clock low: the master follows, high
        {"HHHLH", 0},    // rising edge
        {"HLLHH", 1},    // falling edge: the reset at the edge does not count
        {"HLLLL", 0},    // /R
        {"LLLLH", 1},    // /S
        {"LHHHL", 0},    // /R wins over /S
        {"LHHHH", 1},
        {"HHHHH", 1},    // 1R wins over 1S in the master
        {"HHLHH", 0}}},
      {"RSF with 1S and 1R open loads low", Neu<TBTRSFFF>, true, {{"ooooo", 1}, {"ooLoo", 0}}},
      // /S 1J |C1 1K /R
      {"JK toggles once per clock period", Neu<TBTJKFF>, true,
       {{"HHLHH", 1}, {"HHHHH", 1}, {"HHHHH", 1}, {"HHLHH", 0}, {"HHLHH", 0}, {"HHHHH", 0}, {"HHLHH", 1}}},
      {"JK acts on what it sampled at the rising edge", Neu<TBTJKFF>, true,
       {{"HLHHH", 1},    // rising: J low, K high
        {"HHHLH", 1},    // J and K change while high
        {"HHLLH", 0},    // falling: reset, as sampled
        {"HHHLH", 0},    // rising: J high, K low
        {"HLHHH", 0},    // J low, K high before the edge
        {"HLLHH", 1},    // falling: set
        {"HLHLH", 1},    // rising: neither
        {"HHLHH", 1}}},  // falling: unchanged
      {"JK with /S and /R", Neu<TBTJKFF>, true, {{"HHHHL", 0}, {"LHHHH", 1}, {"LHHHL", 0}}},
      // /S 1D |C1 /R
      {"DF changes only at the falling edge", Neu<TBTDFFF>, true,
       {{"HLLH", 1},    // a new component remembers a low clock
        {"HLHH", 1},
        {"HLHH", 1},
        {"HLLH", 0},    // first pass seen low after high
        {"HHLH", 0},
        {"HHLH", 0},
        {"HHHH", 0},
        {"HLHH", 0},
        {"HHLH", 1},    // D of the edge pass itself
        {"HoHH", 1},
        {"HLLH", 0},
        {"HoHH", 0},
        {"HoLH", 1}}},  // open D is high
      {"DF with /S and /R both low sees no edge but remembers the clock", Neu<TBTDFFF>, true,
       {{"HHHH", 1}, {"LLLL", 0}, {"HHLH", 0}, {"HHHH", 0}, {"HHLH", 1}}},
      {"DF with /S or /R alone", Neu<TBTDFFF>, true, {{"HLLL", 0}, {"LLLH", 1}, {"hLLl", 0}}},
  };
  for (const Folge& f : folgen) Pruefe(f);
}

TEST(FlipFlops, TheRememberedClockOutlivesStopAndStart) {
  TBTDFFF ff;
  TPruefstand p(ff);
  ff.SimStart();
  p.Pass("HLHH");  // the run ends with the clock high
  ff.SimStop();
  ff.SimStart();
  p.Pass("HLLH");
  EXPECT_FALSE(p.Ausgang("Q")) << "the first pass of the next run is a falling edge";

  TBTDFFF neu;
  TPruefstand q(neu);
  neu.SimStart();
  q.Pass("HLLH");
  EXPECT_TRUE(q.Ausgang("Q")) << "a new flip-flop remembers a low clock";
}

TEST(FlipFlops, StopReturnsToTheStartState) {
  const std::pair<std::unique_ptr<TBTFlipFlop> (*)(), std::pair<std::string, bool>> faelle[] = {
      {Neu<TBTRSFF>, {"HL", false}},     {Neu<TBTRSFFZ>, {"LHH", true}}, {Neu<TBTDFFZ>, {"LH", true}},
      {Neu<TBTRSFFF>, {"HHHHL", true}}, {Neu<TBTJKFF>, {"HHHHL", true}}, {Neu<TBTDFFF>, {"HHHL", true}},
  };
  for (const auto& [neu, fall] : faelle) {
    auto ff = neu();
    TPruefstand p(*ff);
    ff->SimStart();
    p.Pass(fall.first);
    ASSERT_NE(p.Ausgang("Q"), fall.second) << ff->ClassName();
    ff->SimStop();
    EXPECT_EQ(p.Ausgang("Q"), fall.second) << ff->ClassName();
    EXPECT_NE(p.Ausgang("/Q"), fall.second) << ff->ClassName();
  }
}

TEST(FlipFlops, DesignatorsFollowTheLanguageAtCreation) {
  struct Fall {
    std::unique_ptr<TBTFlipFlop> (*neu)();
    const char* deutsch;
    const char* englisch;
  } faelle[] = {
      {Neu<TBTRSFF>, "RS", "RS"},     {Neu<TBTRSFFZ>, "RSZ", "RSC"}, {Neu<TBTRSFFF>, "RSF", "RS-MS"},
      {Neu<TBTJKFF>, "JK", "JK"},     {Neu<TBTDFFZ>, "DZ", "DL"},    {Neu<TBTDFFF>, "DF", "D-MS"},
  };
  for (const Fall& f : faelle) {
    Sprache = 1;
    auto englisch = f.neu();
    Sprache = 0;
    auto deutsch = f.neu();
    EXPECT_EQ(englisch->Bezeichner, QString::fromLatin1(f.englisch));
    EXPECT_EQ(deutsch->Bezeichner, QString::fromLatin1(f.deutsch));
  }
  Sprache = 0;
}
}  // namespace
