/*
 * Checks the arithmetic between a pin's value and the raw number of its converter, in both
 * directions and for empty ranges, then what a pin copy takes along and how hexadecimal text is
 * read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Pin.h"

namespace {
TPin Pin(long double min, long double max, uint16_t rawMin, uint16_t rawMax, long double wert) {
  TPin p;
  p.Min = min;
  p.Max = max;
  p.RawMin = rawMin;
  p.RawMax = rawMax;
  p.Wert = wert;
  return p;
}
}  // namespace

TEST(PinScaling, ValuesBecomeRawNumbersClampedAndRoundedHalfToEven) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct Fall {
    TPin pin;
    uint16_t raw;
  } faelle[] = {
      {Pin(0, 255, 0, 255, 2.5L), 2},
      {Pin(0, 255, 0, 255, 3.5L), 4},
      {Pin(0, 255, 0, 255, 300), 255},
      {Pin(0, 255, 0, 255, -1), 0},
      {Pin(0, 10, 0, 4095, 5), 2048},           // 2047.5 goes to the even neighbour
      {Pin(-10, 10, 0, 65535, 10), 65535},
      {Pin(-10, 10, 0, 65535, -10), 0},
      {Pin(0, 5, 100, 200, 2.5L), 150},         // the raw range need not start at 0
      {Pin(0, 5, 100, 200, 0), 100},
      {Pin(0, 5, 0, 255, nan), 0},              // no value: the bottom of the raw range
      {Pin(2, 2, 0, 255, 2), 0},                // no value range
      {Pin(2, 2, 0, 255, 3), 255},
      {Pin(0, 5, 7, 7, 4), 7},                  // no raw range
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(WertZuRaw(f.pin), f.raw) << double(f.pin.Min) << ".." << double(f.pin.Max) << " raw " << f.pin.RawMin
                                      << ".." << f.pin.RawMax << " value " << double(f.pin.Wert);
}

// 3000 of 4000 steps across a width of 20 is 15 above -10, hence 5. One step is 20/4000 = 0.005.
TEST(PinScaling, RawNumbersBecomeValuesOfTheRange) {
  TPin p = Pin(-10, 10, 0, 4000, 0);
  RawZuWert(p, 0);
  EXPECT_EQ(p.Wert, -10);
  RawZuWert(p, 4000);
  EXPECT_EQ(p.Wert, 10);
  RawZuWert(p, 3000);
  EXPECT_EQ(p.Wert, 5);
  EXPECT_EQ(PinAufloesung(p), 20.0L / 4000);

  TPin leer = Pin(1, 5, 9, 9, 0);
  RawZuWert(leer, 9);
  EXPECT_EQ(leer.Wert, 1) << "an empty raw range gives the bottom of the range, not NaN";
}

// The target comes first. It is fresh here, so a 0 in value, time stamp and indexes means that the
// copy left them alone.
TEST(PinCopy, CopiesWhatDescribesThePinAndNotItsValueOrPlace) {
  TPin q = Pin(1, 2, 3, 4, 7);
  q.Beschreibung = "Bit 3";
  q.Name = "DO3";
  q.Analog = true;
  q.PortIndex = 2;
  q.PinIndex = 5;
  q.Zeitstempel = 99;
  TPin z;
  PinKopieren(z, q);
  EXPECT_EQ(z.Beschreibung, "Bit 3");
  EXPECT_EQ(z.Name, "DO3");
  EXPECT_TRUE(z.Analog);
  EXPECT_EQ(z.Min, 1);
  EXPECT_EQ(z.Max, 2);
  EXPECT_EQ(z.RawMin, 3);
  EXPECT_EQ(z.RawMax, 4);
  EXPECT_EQ(z.Wert, 0);
  EXPECT_EQ(z.Zeitstempel, 0);
  EXPECT_EQ(z.PortIndex, 0);
  EXPECT_EQ(z.PinIndex, 0);
}

// "12345" loses its 1 and "$0378" its $. Inside the four a foreign character keeps its place as a
// zero digit: "1 0" is 0x100. fromUtf8 makes "Ä" one character.
TEST(HexText, OnlyTheLastFourCharactersCountAndAnythingElseCountsZero) {
  struct Fall {
    const char* text;
    uint16_t wert;
  } faelle[] = {
      {"378", 888}, {"$0378", 888}, {"0378", 888}, {"12345", 0x2345}, {"", 0},     {"3bc", 0x3BC},
      {"FFFF", 0xFFFF}, {"G1", 0x01},  {"1 0", 0x100}, {"x", 0},     {"Ä7", 0x07},
  };
  for (const Fall& f : faelle) EXPECT_EQ(HexToWord(QString::fromUtf8(f.text)), f.wert) << f.text;
}
