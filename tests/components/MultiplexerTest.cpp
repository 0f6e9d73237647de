/*
 * Checks multiplexers and demultiplexers of 2 to 16 channels. Two tables pair the component types
 * with their widths, so one test body covers a whole family; tests that look at inner state use
 * the 4-channel type directly. The usual path is to set levels by pin name through a TBelegung,
 * call Berechne once and read the outputs back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Belegung.h"
#include "Multiplexer.h"

namespace {
// Returns the base type, so that creators of different components fit one function pointer type in
// the tables.
template <class T>
std::unique_ptr<TIOBauteil> Neu() {
  return std::make_unique<T>();
}

// The channel count must be 2 to the power of bits, since the tests count selections from 0 to
// kanaele - 1 and write them to that many select pins.
struct Breite {
  const char* name;
  std::unique_ptr<TIOBauteil> (*neu)();
  int kanaele, bits;
};
const Breite kMux[] = {
    {"TBTMUX2", Neu<TBTMUX2>, 2, 1},
    {"TBTMUX4", Neu<TBTMUX4>, 4, 2},
    {"TBTMUX8", Neu<TBTMUX8>, 8, 3},
    {"TBTMUX16", Neu<TBTMUX16>, 16, 4},
};
const Breite kDMux[] = {
    {"TBTDMUX2", Neu<TBTDMUX2>, 2, 1},
    {"TBTDMUX4", Neu<TBTDMUX4>, 4, 2},
    {"TBTDMUX8", Neu<TBTDMUX8>, 8, 3},
    {"TBTDMUX16", Neu<TBTDMUX16>, 16, 4},
};

QString D(int k) { return QStringLiteral("D%1").arg(k); }
QString Q(int k) { return QStringLiteral("Q%1").arg(k); }

TEST(Multiplexer, QShowsTheSelectedDataInputWhileEnabled) {
  for (const Breite& br : kMux) {
    auto m = br.neu();
    TBelegung e(*m);
    for (int k = 0; k < br.kanaele; ++k)
      for (bool wert : {true, false}) {
        // Every other data input shows the opposite level, so a wrong choice shows.
        e.Pegel("EN", true).Zahl("S", br.bits, k);
        for (int j = 0; j < br.kanaele; ++j) e.Pegel(D(j), j == k ? wert : !wert);
        m->Berechne();
        EXPECT_EQ(e.Aus("Q"), wert) << br.name << " channel " << k;
        EXPECT_EQ(e.Aus("/Q"), !wert) << br.name << " channel " << k;
      }
  }
}

TEST(Multiplexer, EnableLowForcesQLowWhateverTheData) {
  for (const Breite& br : kMux) {
    auto m = br.neu();
    TBelegung e(*m);
    e.Pegel("EN", false);  // selects and data open: high
    m->Berechne();
    EXPECT_EQ(e.Ausgaenge(), "HL") << br.name << ": /Q high, Q low";
  }
}

TEST(Multiplexer, OpenInputsSelectTheLastDataInput) {
  for (const Breite& br : kMux) {
    auto m = br.neu();
    TBelegung e(*m);
    // Open inputs read high, so the select bits are all 1 and pick channel kanaele - 1, whose open
    // data input is high too.
    m->Berechne();
    EXPECT_EQ(e.Ausgaenge(), "LH") << br.name;
    e.Pegel(D(br.kanaele - 1), false);
    m->Berechne();
    EXPECT_EQ(e.Ausgaenge(), "HL") << br.name;
  }
}

TEST(Multiplexer, StartAndStopShowQLow) {
  TBTMUX4 m;
  TBelegung e(m);
  m.SimStart();
  // The inputs are open and would give Q high, so this shows that SimStart sets the outputs
  // without evaluating them.
  EXPECT_EQ(e.Ausgaenge(), "HL");
  m.Berechne();
  ASSERT_EQ(e.Ausgaenge(), "LH");
  m.SimStop();
  EXPECT_EQ(e.Ausgaenge(), "HL");
}

TEST(Demultiplexer, EnableIsRoutedToTheSelectedOutput) {
  for (const Breite& br : kDMux) {
    auto m = br.neu();
    TBelegung e(*m);
    m->SimStart();
    for (int k = 0; k < br.kanaele; ++k) {
      e.Pegel("EN", true).Zahl("S", br.bits, k);
      m->Berechne();
      for (int j = 0; j < br.kanaele; ++j) EXPECT_EQ(e.Aus(Q(j)), j == k) << br.name << " selection " << k;
      e.Pegel("EN", false);
      m->Berechne();
      for (int j = 0; j < br.kanaele; ++j) EXPECT_FALSE(e.Aus(Q(j))) << br.name << " without enable";
    }
  }
}

TEST(Demultiplexer, OpenInputsDriveTheLastOutput) {
  TBTDMUX4 m;
  TBelegung e(m);
  m.SimStart();
  m.Berechne();
  EXPECT_EQ(e.Ausgaenge(), "HLLL") << "Q3 is A0";
}

// Outputs are written only when the selection changes; a value poked into an
// output between passes shows whether a pass wrote it.
TEST(Demultiplexer, WritesOnlyWhenTheSelectionChanges) {
  TBTDMUX4 m;
  TBelegung e(m);
  m.SimStart();
  EXPECT_EQ(m.Auswahl, -1);
  e.Pegel("EN", true).Zahl("S", 2, 1);
  m.Berechne();
  EXPECT_EQ(m.Auswahl, 1);
  // Looked up by name because the outputs are numbered from the highest channel down.
  const int q1 = e.Ausgang("Q1"), q2 = e.Ausgang("Q2");
  // 1.0 is neither of the logic levels 0 and 5, so it survives only if the pass leaves this output
  // alone.
  m.Ausgangswerte[size_t(q2)] = 1.0L;
  m.Berechne();
  EXPECT_EQ(m.Ausgangswerte[size_t(q2)], 1.0L) << "same selection, nothing written";
  e.Zahl("S", 2, 2);
  m.Berechne();
  EXPECT_EQ(m.Ausgangswerte[size_t(q2)], 5.0L);
  EXPECT_EQ(m.Ausgangswerte[size_t(q1)], 0.0L);

  m.SimStop();
  EXPECT_EQ(e.Ausgaenge(), "LLLL");
  // -1 matches no selection, which forces the next pass to write although the select pins have not
  // changed.
  EXPECT_EQ(m.Auswahl, -1);
  m.Berechne();
  EXPECT_TRUE(e.Aus("Q2")) << "the first pass after a start writes the selection again";
}
}  // namespace
