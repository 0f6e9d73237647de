#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pruefstand.h"
#include "Register.h"
#include "Schieberegister.h"

namespace {
struct Zeile {
  std::string steuer;  // the inputs before the data inputs, in pin order
  uint32_t daten;      // on "D0"..
  uint32_t wert;       // "Q0".. after the pass
};

struct Folge {
  const char* name;
  std::unique_ptr<TGrundBT> (*neu)();
  std::vector<Zeile> zeilen;
};

template <class T>
std::unique_ptr<TGrundBT> Neu() {
  return std::make_unique<T>();
}

void Pruefe(const Folge& f) {
  auto b = f.neu();
  TPruefstand p(*b);
  b->SimStart();
  for (size_t i = 0; i < f.zeilen.size(); ++i) {
    const Zeile& r = f.zeilen[i];
    p.Pass(r.steuer, r.daten);
    EXPECT_EQ(p.Wert(), r.wert) << f.name << ", pass " << i + 1 << " " << r.steuer;
  }
}

TEST(Registers, PassSequences) {
  const Folge folgen[] = {
      // /RST |CK
      {"data at the rising edge, shown at the falling edge", Neu<TBTREG4>,
       {{"HL", 0, 0},
        {"HH", 5, 0},
        {"HH", 9, 0},
        {"HL", 9, 5},
        {"HL", 3, 5},
        {"HH", 3, 5},
        {"LH", 3, 0},    // reset keeps the master
        {"HL", 3, 3},
        {"LL", 12, 0},
        {"LH", 12, 0},   // a rising edge during reset is not sampled
        {"HH", 12, 0},
        {"HL", 12, 3},   // the master of the earlier rising edge
        {"HH", 6, 3},    // a pulse of one pass is an edge each way
        {"HL", 6, 6}}},
      {"reset over the only rising edge shows the master of the start", Neu<TBTREG4>,
       {{"LH", 7, 0}, {"HH", 7, 0}, {"HL", 7, 0}}},
      // /RST CK
      {"latch", Neu<TBTREG4_T>,
       {{"HH", 5, 5}, {"HH", 6, 6}, {"HL", 7, 6}, {"LL", 7, 0}, {"HL", 7, 0}, {"LH", 7, 0}, {"HH", 7, 7},
        {"oo", 9, 9}, {"oL", 10, 9}}},
  };
  for (const Folge& f : folgen) Pruefe(f);
}

TEST(Registers, EveryWidthTakesAndShowsEachBit) {
  const std::pair<std::unique_ptr<TGrundBT> (*)(), int> register_[] = {
      {Neu<TBTREG2>, 2}, {Neu<TBTREG4>, 4}, {Neu<TBTREG8>, 8}, {Neu<TBTREG16>, 16}};
  const std::pair<std::unique_ptr<TGrundBT> (*)(), int> latches[] = {
      {Neu<TBTREG2_T>, 2}, {Neu<TBTREG4_T>, 4}, {Neu<TBTREG8_T>, 8}, {Neu<TBTREG16_T>, 16}};
  for (const auto& [neu, breite] : register_) {
    // Every bit is high in one pattern and low in the other.
    const uint32_t maske = (1u << breite) - 1, a = 0x5A5A & maske, b = a ^ maske;
    Pruefe({"register", neu, {{"HL", 0, 0}, {"HH", a, 0}, {"HL", b, a}, {"HH", b, a}, {"HL", 0, b}}});
  }
  for (const auto& [neu, breite] : latches) {
    const uint32_t maske = (1u << breite) - 1, a = 0x5A5A & maske, b = a ^ maske;
    Pruefe({"latch", neu, {{"HH", a, a}, {"HL", b, a}, {"HH", b, b}}});
  }
}

TEST(ShiftRegisters, PassSequences) {
  const Folge folgen[] = {
      // |CK /RST L/R DL DR [/LD]
      {"left with DL high fills from Q0", Neu<TBTSREG>,
       {{"HHHHH", 0, 0}, {"LHHHH", 0, 1}, {"HHHHH", 0, 1}, {"LHHHH", 0, 3}, {"HHHHH", 0, 3}, {"LHHHH", 0, 7},
        {"HHHHH", 0, 7}, {"LHHHH", 0, 15}, {"HHHHH", 0, 15}, {"LHHHH", 0, 15}}},
      {"right with DR high fills from Q3", Neu<TBTSREG>,
       {{"HHLHH", 0, 0}, {"LHLHH", 0, 8}, {"HHLHH", 0, 8}, {"LHLHH", 0, 12}, {"HHLHH", 0, 12}, {"LHLHH", 0, 14},
        {"HHLHH", 0, 14}, {"LHLHH", 0, 15}}},
      {"the serial inputs count as they were before the edge", Neu<TBTSREG>,
       {{"HHHLH", 0, 0}, {"LHHHH", 0, 0}, {"HHHHH", 0, 0}, {"LHHLH", 0, 1}, {"HHLHL", 0, 1}, {"LHLHH", 0, 0}}},
      {"reset samples nothing", Neu<TBTSREG>, {{"HHHHH", 0, 0}, {"LHHHH", 0, 1}, {"HLHLH", 0, 0}, {"LHHLH", 0, 1}}},
      {"open inputs never shift", Neu<TBTSREG>, {{"ooooo", 0, 0}, {"ooooo", 0, 0}, {"ooooo", 0, 0}}},
      {"open inputs never shift nor load", Neu<TBTSREGL>,
       {{"oooooooooo", 0, 0}, {"oooooooooo", 0, 0}, {"oooooooooo", 0, 0}}},
      {"the load wins over the reset with the data sampled before it", Neu<TBTSREGL>,
       {{"HHHHHH", 9, 0}, {"HLHHHL", 5, 9}, {"HLHHHH", 5, 0}, {"HHHHHL", 5, 5}}},
      {"the load at an edge takes the data of the pass before", Neu<TBTSREGL>,
       {{"HHHHHH", 3, 0}, {"LHHHHL", 12, 3}, {"LHHHHL", 12, 12}, {"LHHHHH", 0, 12}, {"HHLLLH", 0, 12},
        {"LHLLLH", 0, 6}}},
      {"8 bits: the top bit is shifted out", Neu<TBTSREGL8>,
       {{"HHHLHL", 0x81, 0x81}, {"HHHLHH", 0, 0x81}, {"LHHLHH", 0, 0x02}}},
      {"8 bits from DL", Neu<TBTSREG8>, {{"HHHHH", 0, 0}, {"LHHHH", 0, 1}}},
      {"16 bits from DR", Neu<TBTSREG16>,
       {{"HHLHH", 0, 0}, {"LHLHH", 0, 0x8000}, {"HHLHH", 0, 0x8000}, {"LHLHH", 0, 0xC000}}},
      {"16 bits loaded", Neu<TBTSREGL16>,
       {{"HHHHHL", 0x8001, 0x8001}, {"HHHHHH", 0, 0x8001}, {"LHHHHH", 0, 0x0003}, {"HHLLLH", 0, 0x0003},
        {"LHLLLH", 0, 0x0001}}},
  };
  for (const Folge& f : folgen) Pruefe(f);
}

// Start writes every output low and clears the value and what was sampled,
// but keeps the clock level of the last pass.
TEST(RegisterFamilies, StopClearsTheValueButNotTheRememberedClock) {
  struct Fall {
    const char* name;
    std::unique_ptr<TGrundBT> (*neu)();
    std::vector<Zeile> lauf;  // ends with a value and the clock high
    std::vector<Zeile> naechsterLauf;
  } faelle[] = {
      // A new register would see a rising edge in the first pass and show 6.
      {"register", Neu<TBTREG4>, {{"HH", 5, 0}, {"HL", 5, 5}, {"HH", 6, 5}}, {{"HH", 6, 0}, {"HL", 6, 0}}},
      {"latch", Neu<TBTREG4_T>, {{"HH", 5, 5}}, {{"HL", 5, 0}}},
      // DL was sampled high before the stop.
      {"shift register", Neu<TBTSREG>, {{"HHHHH", 0, 0}, {"LHHHH", 0, 1}, {"HHHHH", 0, 1}}, {{"LHHHH", 0, 0}}},
      // A falling edge samples no load data; a new one would load 9.
      {"loadable shift register", Neu<TBTSREGL>, {{"HHHHHL", 9, 9}, {"HHHHHH", 9, 9}}, {{"LHHHHL", 9, 0}}},
  };
  for (const Fall& f : faelle) {
    auto b = f.neu();
    TPruefstand p(*b);
    b->SimStart();
    for (const Zeile& r : f.lauf) p.Pass(r.steuer, r.daten);
    ASSERT_EQ(p.Wert(), f.lauf.back().wert) << f.name;
    b->SimStop();
    for (int i = 0; i < b->AusgangsAnz; ++i) EXPECT_EQ(b->Ausgangswerte[size_t(i)], 0.0L) << f.name;
    b->SimStart();
    for (size_t i = 0; i < f.naechsterLauf.size(); ++i) {
      const Zeile& r = f.naechsterLauf[i];
      p.Pass(r.steuer, r.daten);
      EXPECT_EQ(p.Wert(), r.wert) << f.name << ", pass " << i + 1 << " of the next run";
    }
  }
}
}  // namespace
