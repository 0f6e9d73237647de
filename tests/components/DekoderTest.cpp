/*
 * Checks a one-of-ten decoder and a seven-segment decoder over all sixteen values of their four
 * inputs. TBelegung sets the value bit by bit, a pass decodes it, and the outputs are read by name
 * or in pin order. Both decoders show every output high at start and stop, and valid patterns
 * appear only with a pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "Belegung.h"
#include "Dekoder.h"

namespace {
QString D(int k) { return QStringLiteral("D%1").arg(k); }

TEST(BCDDekoder, OneOfTenAndNoneForInvalidCodes) {
  TBTBCDDekoder dek;
  TBelegung e(dek);
  dek.SimStart();
  for (int v = 0; v < 16; ++v) {
    e.Zahl("B", 4, v);
    dek.Berechne();
    for (int d = 0; d < 10; ++d) EXPECT_EQ(e.Aus(D(d)), d == v) << "value " << v << ", output D" << d;
  }
}

// Open inputs read high, so four of them make 15, which is no decimal digit and leaves all ten
// outputs low.
TEST(BCDDekoder, AllOpenIsFifteenAndShowsNothing) {
  TBTBCDDekoder dek;
  TBelegung e(dek);
  dek.Berechne();
  EXPECT_EQ(e.Ausgaenge(), std::string(10, 'L'));
}

TEST(BCDDekoder, StartAndStopShowEveryOutputHigh) {
  TBTBCDDekoder dek;
  TBelegung e(dek);
  dek.SimStart();
  EXPECT_EQ(e.Ausgaenge(), std::string(10, 'H'));
  e.Zahl("B", 4, 3);
  dek.Berechne();
  // The pins count down from D9 to D0, so D3 is the seventh letter.
  ASSERT_EQ(e.Ausgaenge(), "LLLLLLHLLL") << "D3 is A6";
  dek.SimStop();
  EXPECT_EQ(e.Ausgaenge(), std::string(10, 'H'));
}

// The segments a to g of each value.
const char* const kMuster[16] = {
    "1111110", "0110000", "1101101", "1111001", "0110011", "1011011", "1011111", "1110000",
    "1111111", "1111011", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000",
};

// Reads by name from a to g and so does not depend on the pin order, which runs the other way.
std::string Segmente(const TBelegung& e) {
  std::string s;
  for (char seg = 'a'; seg <= 'g'; ++seg) s += e.Aus(QString(QChar(seg))) ? '1' : '0';
  return s;
}

TEST(Seg7Decoder, SegmentPatternsAndDarkInvalidCodes) {
  TBTSeg7Decoder dek;
  TBelegung e(dek);
  dek.SimStart();
  for (int v = 0; v < 16; ++v) {
    e.Zahl("S", 4, v);
    dek.Berechne();
    EXPECT_EQ(Segmente(e), kMuster[v]) << "value " << v;
  }
  // Counting down reaches each value from a different predecessor, so a segment left over from the
  // previous pattern would show up.
  dek.SimStart();
  for (int v = 15; v >= 0; --v) {
    e.Zahl("S", 4, v);
    dek.Berechne();
    EXPECT_EQ(Segmente(e), kMuster[v]) << "value " << v << " counting down";
  }
}

TEST(Seg7Decoder, AllOpenIsDark) {
  TBTSeg7Decoder dek;
  TBelegung e(dek);
  dek.SimStart();
  dek.Berechne();
  EXPECT_EQ(Segmente(e), "0000000");
}

TEST(Seg7Decoder, SetSegmenteTakesTheLevelsFromAToG) {
  TBTSeg7Decoder dek;
  TBelegung e(dek);
  dek.SetSegmente(true, false, false, true, true, false, true);
  EXPECT_EQ(Segmente(e), "1001101");
  EXPECT_EQ(e.Ausgaenge(), "HLHHLLH") << "g is A0, a is A6";
}

// A value poked into an output between passes shows whether a pass wrote it.
TEST(Seg7Decoder, WritesOnlyWhenTheValueChangesAndAgainAfterAStart) {
  TBTSeg7Decoder dek;
  TBelegung e(dek);
  dek.SimStart();
  EXPECT_EQ(Segmente(e), "1111111");
  // -1 equals no input value, so the first pass after a start always writes its pattern.
  EXPECT_EQ(dek.Wert, -1);
  e.Zahl("S", 4, 7);
  dek.Berechne();
  EXPECT_EQ(Segmente(e), kMuster[7]) << "f stays off";
  const int f = e.Ausgang("f");
  // 1.0 is neither of the two logic levels, so it can only remain if the pass writes nothing. It
  // is compared directly because Aus accepts only 5.0 and 0.0.
  dek.Ausgangswerte[size_t(f)] = 1.0L;
  dek.Berechne();
  EXPECT_EQ(dek.Ausgangswerte[size_t(f)], 1.0L) << "same value, nothing written";
  dek.Ausgangswerte[size_t(f)] = 0.0L;

  dek.SimStop();
  EXPECT_EQ(Segmente(e), "1111111") << "after a run every segment shows high";
  // No new start comes in between: the stop too has to forget the last value, or the unchanged 7
  // would leave all segments high.
  dek.Berechne();
  EXPECT_EQ(Segmente(e), kMuster[7]) << "the first pass after a start writes the same value again";
}
}  // namespace
