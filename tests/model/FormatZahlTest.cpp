/*
 * Checks the conversion between numbers and display text. FormatZahl turns a value into text of a
 * fixed width, steered by a set of options that also packs into one byte, and ZahlAusText goes the
 * other way and picks the first number out of any text. The cases stand in tables and compare
 * whole strings, so blanks, sign column and filler characters count as much as the digits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "FormatZahl.h"
#include "NumberText.h"

namespace {
using enum TFormatOption;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The width is one sign column, the places before the comma, the comma and the decimals: 3/2 gives
// 1 + 3 + 1 + 2 = 7 characters. Without decimals the comma goes too. A value that does not fit
// keeps its sign and fills the rest with '>', while NaN fills it with '-'.
TEST(FormatZahl, FixedWithAndWithoutLeadingZeros) {
  struct {
    // Places before and after the comma.
    int vk, nk;
    double v;
    // With NoZero the leading zeros become blanks and the minus moves up to the first digit: -7 at
    // 2/0 gives "-07" and " -7".
    const char *nullen, *ohneNullen;
  } faelle[] = {
      {3, 2, 1.5, " 001,50", "   1,50"},
      {3, 2, -1.5, "-001,50", "  -1,50"},
      {3, 2, 123.45, " 123,45", " 123,45"},
      {3, 2, -123.45, "-123,45", "-123,45"},
      {3, 2, 1234.5, " >>>>>>", " >>>>>>"},
      {3, 2, -1234.5, "->>>>>>", "->>>>>>"},
      {3, 2, 0.0, " 000,00", "   0,00"},
      {3, 2, -0.0, " 000,00", "   0,00"},
      {2, 0, 99.0, " 99", " 99"},
      {2, 0, 100.0, " >>", " >>"},
      {2, 0, -99.0, "-99", "-99"},
      {2, 0, -7.0, "-07", " -7"},
      {3, 1, -0.04, "-000,0", "  -0,0"},
      // Rounding half away from zero, also into the overflow.
      {3, 2, 0.125, " 000,13", "   0,13"},
      {3, 2, -0.125, "-000,13", "  -0,13"},
      {2, 2, 99.996, " >>>>>", " >>>>>"},
      {2, 2, -99.996, "->>>>>", "->>>>>"},
      {3, 2, 999.995, " >>>>>>", " >>>>>>"},
      {1, 0, 4.5, " 5", " 5"},
      // A positive value needs the first column free.
      {0, 2, 0.5, " >>>", " >>>"},
      {12, 12, 1.5, " 000000000001,500000000000", "            1,500000000000"},
      {3, 2, kInf, " >>>>>>", " >>>>>>"},
      {3, 2, -kInf, "->>>>>>", "->>>>>>"},
      {3, 2, kNaN, " ------", " ------"},
  };
  for (auto& f : faelle) {
    EXPECT_EQ(FormatZahl({Fixed}, f.vk, f.nk, f.v), f.nullen) << f.vk << "/" << f.nk << " " << f.v;
    EXPECT_EQ(FormatZahl({Fixed, NoZero}, f.vk, f.nk, f.v), f.ohneNullen) << f.vk << "/" << f.nk << " " << f.v;
  }
}

TEST(FormatZahl, FloatKeepsTheSignificantDigitsInAFixedWidth) {
  struct {
    int n;
    double v;
    const char* text;
  } faelle[] = {
      {4, 3.14159, " 3,141"},  {4, -3.14159, "-3,141"}, {4, 12.3456, " 12,34"},     {4, 1234.5, " 1234 "},
      {4, 12345.6, " >>>>>"},  {4, -12345.6, "->>>>>"}, {3, 1e13, " >>>>"},         {3, -1e13, "->>>>"},
      {4, 0.0, " 0,000"},      {4, -0.0, " 0,000"},     {4, 0.00012, " 0,000"},
      // The decimals are cut from the rounded text, not rounded again.
      {4, 9999.6, " 9999 "},   {4, 9.99996, " 10,00"},  {2, 5.55, " 5,5"},
      {6, 1e12 + 1, " >>>>>>>"}, {12, 1e12, " >>>>>>>>>>>>>"}, {12, 1.0 / 3, " 0,33333333333"},
      {4, kInf, " >>>>>"},     {4, -kInf, "->>>>>"},    {4, kNaN, " -----"},
  };
  for (auto& f : faelle) {
    // The 7 in the place of the decimals has no influence here; the width follows from n alone.
    QString t = FormatZahl({Float}, f.n, 7, f.v);
    EXPECT_EQ(t, f.text) << f.n << " " << f.v;
    // One sign column, n digits and the comma or its blank.
    EXPECT_EQ(t.size(), f.n + 2) << f.n << " " << f.v;
  }
}

// Fixed wins over Float and Float over Expo. NoZero only modifies, so alone it gives an empty
// text.
TEST(FormatZahl, ExpoIsTheGeneralTextUnlessFixedOrFloatIsSetToo) {
  SetDecimalSeparator(',');
  EXPECT_EQ(FormatZahl({Expo}, 3, 2, 1.5), "1,5");
  EXPECT_EQ(FormatZahl({Expo}, 3, 2, 1e20), "1E20");
  EXPECT_EQ(FormatZahl({Expo}, 3, 2, -2.5e-7), "-2,5E-7");
  SetDecimalSeparator('.');
  EXPECT_EQ(FormatZahl({Expo, NoZero}, 3, 2, 1.5), "1.5");
  // The separator is shared state; the '.' must not remain set for later tests.
  SetDecimalSeparator(QChar());
  EXPECT_EQ(FormatZahl({Expo, Fixed}, 3, 2, 1.5), " 001,50");
  EXPECT_EQ(FormatZahl({Expo, Float}, 4, 2, 1.5), " 1,500");
  EXPECT_EQ(FormatZahl({Fixed, Float}, 3, 2, 1.5), " 001,50") << "Fixed before Float";
  EXPECT_EQ(FormatZahl({}, 3, 2, 1.5), "");
  EXPECT_EQ(FormatZahl({NoZero}, 3, 2, 1.5), "");
}

// Negative counts act like 0, leaving just the sign column for Fixed and two blanks for Float.
// Large counts are capped: 256 characters for Fixed, and 20 for Float, which is 18 digits and two
// columns.
TEST(FormatZahl, CountsOutOfRangeGiveNoCrash) {
  EXPECT_EQ(FormatZahl({Fixed}, -3, -1, 5), " ");
  EXPECT_EQ(FormatZahl({Float}, -2, 0, 5), "  ");
  EXPECT_EQ(FormatZahl({Fixed}, 100000, 0, 1).size(), 256);
  EXPECT_EQ(FormatZahl({Float}, 40, 0, 1).size(), 20);
}

// Fixed is worth 1, NoZero 2, Float 4 and Expo 8.
TEST(FormatOptions, OneByteOfFourBits) {
  EXPECT_EQ(TFormatOptions({Fixed, NoZero}).Byte(), 3);
  EXPECT_EQ(TFormatOptions({Float}).Byte(), 4);
  EXPECT_EQ(TFormatOptions({Expo}).Byte(), 8);
  // The upper four bits are dropped: 0xF5 leaves 5, which is Fixed and Float.
  TFormatOptions f = TFormatOptions::FromByte(0xF5);
  EXPECT_EQ(f.Byte(), 5);
  EXPECT_TRUE(f.Has(Fixed) && f.Has(Float) && !f.Has(NoZero) && !f.Has(Expo));
  f.Set(Fixed, false);
  f.Set(NoZero, true);
  EXPECT_EQ(f, TFormatOptions({NoZero, Float}));
}

// The number starts at the first digit, with a sign only if it stands directly before it: "-x5"
// gives 5, "--4" gives -4, and ".5" gives 5. Comma and point both separate decimals, and an
// exponent without digits is ignored. Text without a number gives 0.
TEST(ZahlAusText, TheFirstNumberOfAText) {
  struct {
    const char* text;
    // Compared exactly, hence the L suffix on fractions such as 1.2L, which a plain double may
    // hold less precisely.
    long double v;
  } faelle[] = {
      {"", 0},           {"abc", 0},          {"Temp: 23,5 C", 23.5L}, {"-x5", 5},      {".5", 5},
      {"-0,5", -0.5L},   {"U=-12,5V", -12.5L}, {"1,5E3 mV", 1500},     {"3,5", 3.5L},   {"+7", 7},
      {"x-7.25e+2y", -725}, {"--4", -4},       {"12,", 12},            {"2E-3", 2E-3L}, {"0x1F", 0},
      // Only the leading part that is a number counts.
      {"1.2.3", 1.2L},   {"1,2,3", 1.2L},     {"5-3", 5},              {"1e", 1},       {"4E+x", 4},
      {"7e-", 7},        {"\xc2\xb5V 9", 9},
  };
  for (auto& f : faelle) EXPECT_EQ(ZahlAusText(QString::fromUtf8(f.text)), f.v) << f.text;
}
}  // namespace
