/*
 * Checks the text form of floating-point numbers in exponent notation: rounding, sign, padding of
 * the exponent, the choice of separator, and the words used for values that are no finite number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NumberText.h"

namespace {
TEST(ExponentFormat, FifteenDigitsWithSignedFourDigitExponent) {
  // precision counts all significant digits, expDigits is the least width of the exponent. 12345
  // with 3 and 2 gives 1.23E+04; with a width of 0 the exponent of 5 still shows one digit.
  struct {
    long double value;
    int precision, expDigits;
    const char* text;
  } faelle[] = {
      {0.1L, 15, 4, "1.00000000000000E-0001"},
      {0.0L, 15, 4, "0.00000000000000E+0000"},
      {-2.5L, 15, 4, "-2.50000000000000E+0000"},
      {1e33L, 15, 4, "1.00000000000000E+0033"},
      {-1e20L, 15, 4, "-1.00000000000000E+0020"},
      {1599.9L, 15, 4, "1.59990000000000E+0003"},
      // A carry into a new first digit moves the exponent.
      {9.9999999999999999L, 15, 4, "1.00000000000000E+0001"},
      {0.30000000000000004, 15, 4, "3.00000000000000E-0001"},
      {4.9406564584124654e-324, 15, 4, "4.94065645841247E-0324"},
      {1.7976931348623157e308, 15, 4, "1.79769313486232E+0308"},
      {12345.0L, 3, 2, "1.23E+04"},
      {5.0L, 1, 0, "5E+0"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(FloatToStrExponent(f.value, f.precision, f.expDigits), QString::fromLatin1(f.text)) << double(f.value);
  EXPECT_EQ(FloatToStrExponent(0.5L, 3, 1, ','), "5,00E-1");
}

TEST(ExponentFormat, SpecialValuesAreWords) {
  EXPECT_EQ(FloatToStrExponent(std::numeric_limits<double>::quiet_NaN(), 15, 4), "NAN");
  // HUGE_VALL is positive infinity here.
  EXPECT_EQ(FloatToStrExponent(HUGE_VALL, 15, 4), "INF");
  EXPECT_EQ(FloatToStrExponent(-HUGE_VALL, 15, 4), "-INF");
}
}  // namespace
