// Number texts: the general format of WertToStr, the fixed
// format, locale-free parsing and the injectable decimal separator.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QLocale>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "NumberText.h"

namespace {
// WertToStr: general format, 8 significant digits, at least 4 exponent digits, ".".
QString WertToStr(long double v) { return FloatToStrGeneral(v, 8, 4); }

// Starts from -12345 so that a caller can tell a value left untouched by a refused text from a
// parsed one. Callers that do not need the result flag leave ok out.
long double Parse(const QString& text, bool* ok = nullptr) {
  long double v = -12345;
  bool r = TextToFloat(text, v);
  if (ok) *ok = r;
  return v;
}

// Switches the C locale for the life of the object; `active` tells whether it worked.
struct ScopedCLocale {
  // setlocale with a null name just asks for the current locale. The string it returns may be
  // overwritten by the next call, so it is copied into previous before the switch.
  explicit ScopedCLocale(const char* name) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    previous = old ? old : "C";
    // A locale that is not installed gives null and leaves the current one in place, so the
    // destructor then restores what is already set.
    active = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedCLocale() { std::setlocale(LC_ALL, previous.c_str()); }
  std::string previous;
  bool active = false;
};
}  // namespace

// Rounding comes before the choice of format: 99999999.7 becomes 100000000, which has 9 digits and
// so turns scientific. Small values stay fixed down to 0.0001, however many decimals that takes.
// Negative zero loses its sign. 1e1000 and 1e-4000 need a long double with a wider exponent range
// than double.
TEST(NumberText, WertToStrOfTypicalValues) {
  struct Case {
    long double value;
    const char* text;
  } cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {1.0L, "1"},
      {-1.0L, "-1"},
      {0.5L, "0.5"},
      {0.1L, "0.1"},
      {5.0L, "5"},
      {2.5L, "2.5"},
      {123.456L, "123.456"},
      {-3.25L, "-3.25"},
      {1000.0L, "1000"},
      {12345678.0L, "12345678"},           // 8 integer digits: still fixed
      {-12345678.0L, "-12345678"},
      {123456789.0L, "1.2345679E0008"},    // 9 integer digits: scientific
      {100000000.0L, "1E0008"},
      {99999999.0L, "99999999"},
      {99999999.7L, "1E0008"},             // rounds up to 9 digits
      {1234.56789L, "1234.5679"},          // 8 significant digits
      {1.0L / 3, "0.33333333"},
      {2.0L / 3, "0.66666667"},
      {-2.0L / 3, "-0.66666667"},
      {0.001L, "0.001"},
      {0.0001L, "0.0001"},
      {0.00012345678L, "0.00012345678"},   // 8 significant digits after the zeros
      {1e-6L, "1E-0006"},
      {-1e-6L, "-1E-0006"},
      {2.5e-7L, "2.5E-0007"},
      {1.5e12L, "1.5E0012"},
      {-1.5e12L, "-1.5E0012"},
      {6.02214076e23L, "6.0221408E0023"},
      {1e100L, "1E0100"},
      {1.25e-100L, "1.25E-0100"},
      {1e1000L, "1E1000"},
      {1e-4000L, "1E-4000"},
      {std::numeric_limits<long double>::infinity(), "INF"},
      {-std::numeric_limits<long double>::infinity(), "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
  };
  // The cast to double serves the failure message alone, where 1e1000 appears as infinity.
  for (const auto& c : cases) EXPECT_EQ(WertToStr(c.value), QString::fromLatin1(c.text)) << double(c.value);
}

// These values are exact in binary, so the digit after the last kept one is a true half. Rounding
// halves to even would give 2 for 2.5 and 0.12 for 0.125.
TEST(NumberText, GeneralFormatRoundsHalvesAwayFromZero) {
  // Exact halves at the last kept digit round up in magnitude, as the class
  // library's float-to-text conversion does.
  struct Case {
    long double value;
    int precision;
    const char* text;
  } cases[] = {
      {123456785.0L, 8, "1.2345679E0008"},
      {-123456785.0L, 8, "-1.2345679E0008"},
      {2.5L, 1, "3"},
      {0.125L, 2, "0.13"},
      {0.375L, 2, "0.38"},
      {1.5L, 1, "2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStrGeneral(c.value, c.precision, 4), QString::fromLatin1(c.text)) << double(c.value);
}

// The precision also sets where fixed notation ends: with 15 digits 1.5e12 has 13 integer digits
// and stays fixed, while 1e15 has 16 and turns scientific. With 4 digits 12345 is already too long
// and becomes 1.235E4. The exponent width is a minimum, so 0 means no padding and 2 gives E-06.
TEST(NumberText, GeneralFormatWithOtherPrecisionsAndSeparators) {
  struct Case {
    long double value;
    int precision, expDigits;
    QChar sep;
    const char* text;
  } cases[] = {
      // The platform's plain float-to-text (15 digits, no minimum exponent width).
      {1.5L, 15, 0, ',', "1,5"},
      {0.1L, 15, 0, '.', "0.1"},
      {1.0L / 3, 15, 0, '.', "0.333333333333333"},
      {1.5e12L, 15, 0, '.', "1500000000000"},
      {1e15L, 15, 0, '.', "1E15"},
      {1e-5L, 15, 0, '.', "1E-5"},
      {9.22337203685478e18L, 15, 0, '.', "9.22337203685478E18"},
      // The chart's labels: 4 significant digits.
      {1234.5L, 4, 0, '.', "1235"},
      {12345.0L, 4, 0, '.', "1.235E4"},
      {-0.0012345L, 4, 0, ',', "-0,001235"},
      {1e-6L, 4, 2, '.', "1E-06"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStrGeneral(c.value, c.precision, c.expDigits, c.sep), QString::fromLatin1(c.text)) << double(c.value);
}

TEST(NumberText, WertToStrTextsReadBackAsTheValueToEightDigits) {
  const long double values[] = {0.1L, 123.456L, -3.25L, 1e-6L, 1.5e12L, 123456789.0L, 1.0L / 7, -98765.4321L, 3e-300L};
  for (long double v : values) {
    bool ok = false;
    long double back = Parse(WertToStr(v), &ok);
    ASSERT_TRUE(ok) << WertToStr(v).toStdString();
    // Eight digits leave an error of at most half a unit in the last one, relative to the value at
    // most 0.00000005 for a mantissa near 1. Comparing the ratio applies the same bound to 3e-300
    // and 1.5e12.
    EXPECT_NEAR(double(back / v), 1.0, 5e-8) << WertToStr(v).toStdString();
  }
}

// With 0 decimals the separator goes too, so 123.456 becomes 123. Rounding can carry into a new
// integer digit, as from 9.999 to 10.00.
TEST(NumberText, FixedFormat) {
  struct Case {
    long double value;
    int decimals;
    QChar sep;
    const char* text;
  } cases[] = {
      {1.5L, 2, ',', "1,50"},
      {1.5L, 2, '.', "1.50"},
      {-1.5L, 2, ',', "-1,50"},
      {0.0L, 2, ',', "0,00"},
      {0.0L, 0, ',', "0"},
      {123.456L, 0, '.', "123"},
      {1234.5678L, 1, '.', "1234.6"},
      {2.5L, 0, '.', "3"},        // halves away from zero
      {-2.5L, 0, '.', "-3"},
      {0.125L, 2, '.', "0.13"},
      {(long double)1.005, 2, '.', "1.00"},  // the double 1.005 lies below the half
      {1.005L, 2, '.', "1.01"},              // the extended 1.005 is the half to 18 digits
      {0.5L, 0, '.', "1"},
      {0.4L, 0, '.', "0"},
      {9.999L, 2, '.', "10.00"},
      {-0.04L, 1, '.', "-0.0"},   // the sign stays when the value rounds to 0
      {0.000001L, 3, '.', "0.000"},
      {1e20L, 2, '.', "100000000000000000000.00"},
      {123456789012.345L, 3, '.', "123456789012.345"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStrFixed(c.value, c.decimals, c.sep), QString::fromLatin1(c.text)) << double(c.value);
}

TEST(NumberText, FixedFormatOfHugeAndSpecialValues) {
  // Every digit before the point is written, however many there are.
  QString big = FloatToStrFixed(1e300L, 2, '.');
  // 10 to the power of 300 has 301 digits; the point and two decimals make the other 3.
  EXPECT_EQ(big.size(), 301 + 3);
  // Just the leading digits are compared, since a long double holds 1e300 as the nearest binary
  // value and the later digits differ from zero.
  EXPECT_TRUE(big.startsWith("1000000000000000000")) << big.toStdString();
  EXPECT_TRUE(big.endsWith(".00"));
  QString max = FloatToStrFixed(LDBL_MAX, 1, '.');
  // LDBL_MAX is about 1.19e4932 and so has 4933 integer digits, followed by the point and one
  // decimal.
  EXPECT_EQ(max.size(), 4933 + 2);
  EXPECT_TRUE(max.startsWith("11897314953572317")) << max.left(30).toStdString();
  EXPECT_EQ(FloatToStrFixed(std::numeric_limits<long double>::infinity(), 2, '.'), "INF");
  EXPECT_EQ(FloatToStrFixed(-std::numeric_limits<long double>::infinity(), 2, '.'), "-INF");
  EXPECT_EQ(FloatToStrFixed(std::numeric_limits<long double>::quiet_NaN(), 2, '.'), "NAN");
}

// Padded exponents such as E-0006 must be accepted, or the texts WertToStr writes could not be
// read back. 123456789012345678 shows that no double is used on the way: the nearest double is
// 123456789012345680.
TEST(NumberText, TextToFloatAcceptsDecimalNumbersWithAPoint) {
  struct Case {
    const char* text;
    long double value;
  } cases[] = {
      {"0", 0.0L},         {"1.5", 1.5L},         {"-1.5", -1.5L},   {"+2", 2.0L},
      {".5", 0.5L},        {"5.", 5.0L},          {"1e3", 1000.0L},  {"1E-0006", 1e-6L},
      {"1.5E+0012", 1.5e12L}, {"1.5E0012", 1.5e12L}, {"  7.25  ", 7.25L}, {"-0", -0.0L},
      {"123456789012345678", 123456789012345678.0L},
  };
  for (const auto& c : cases) {
    bool ok = false;
    long double v = Parse(QString::fromLatin1(c.text), &ok);
    EXPECT_TRUE(ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(NumberText, TextToFloatRefusesWhatIsNoNumber) {
  const char* cases[] = {"", " ", "abc", "1,5", "1.5.2", "1e", "e5", "--1", "1 2", "0x10", "1.5V", ".", "-", "+.e1"};
  for (const char* c : cases) {
    bool ok = true;
    long double v = Parse(QString::fromLatin1(c), &ok);
    EXPECT_FALSE(ok) << '"' << c << '"';
    // A refused text must leave the caller's variable alone, so the starting value from Parse has
    // to come back.
    EXPECT_EQ(v, -12345) << "the value stays as it was: " << c;
  }
  // The euro sign is not in Latin-1, so this text cannot go through the table above, which is
  // converted with fromLatin1.
  bool ok = true;
  Parse(QStringLiteral("1.5€"), &ok);
  EXPECT_FALSE(ok);
}

// A number outside the range still counts as a number: the call succeeds and gives infinity or
// zero.
TEST(NumberText, TextToFloatOutOfRange) {
  bool ok = false;
  EXPECT_EQ(Parse("1e5000", &ok), std::numeric_limits<long double>::infinity());
  EXPECT_TRUE(ok);
  EXPECT_EQ(Parse("-1e5000", &ok), -std::numeric_limits<long double>::infinity());
  // Too small to hold: zero, not infinity.
  EXPECT_EQ(Parse("1e-5000", &ok), 0.0L);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Parse("-1e-5000", &ok), 0.0L);
  EXPECT_EQ(Parse("0.000000000000000000000000000000001e-4940", &ok), 0.0L);
  // Digits and exponent decide together: 1e20 times 1e-5000 is 1e-4980, still too small to hold.
  // In the same way 0.0001e5000 is 1e4996 and still overflows, while a zero stays zero whatever
  // its exponent.
  EXPECT_EQ(Parse("100000000000000000000e-5000", &ok), 0.0L);
  EXPECT_EQ(Parse("0.0001e5000", &ok), std::numeric_limits<long double>::infinity());
  EXPECT_EQ(Parse("0e99999", &ok), 0.0L);
  EXPECT_TRUE(ok);
  // Denormal results are kept.
  long double tiny = Parse("1e-4940", &ok);
  EXPECT_TRUE(ok);
  EXPECT_GT(tiny, 0.0L);
  EXPECT_LT(tiny, LDBL_MIN);
  // A denormal keeps fewer significant bits than a normal value, so the ratio is compared with a
  // tolerance.
  EXPECT_NEAR(double(tiny / 1e-4940L), 1.0, 1e-6);
  EXPECT_TRUE(ok);
}

// Needs a C locale with a decimal comma; tools/ensure-deps.sh generates de_DE.UTF-8.
TEST(NumberText, TextToFloatDoesNotDependOnTheLocale) {
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"};
  bool tried = false;
  for (const char* name : commaLocales) {
    // The switch lasts for one pass of the loop; the destructor sets the old locale again, also on
    // continue.
    ScopedCLocale loc(name);
    if (!loc.active) continue;
    tried = true;
    bool ok = false;
    EXPECT_EQ(Parse("1.5", &ok), 1.5L) << name;
    EXPECT_TRUE(ok) << name;
    // A conversion that follows the C locale would accept 1,5 here and stop at the point in 1.5.
    Parse("1,5", &ok);
    EXPECT_FALSE(ok) << name;
    EXPECT_EQ(WertToStr(1.5L), "1.5") << name;
    EXPECT_EQ(FloatToStrFixed(1.5L, 2, '.'), "1.50") << name;
  }
  // Qt's own default locale does not count either.
  QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  bool ok = false;
  EXPECT_EQ(Parse("1.5", &ok), 1.5L);
  EXPECT_EQ(WertToStr(1.5L), "1.5");
  // The default locale belongs to the whole process, so the saved one has to return before other
  // tests run.
  QLocale::setDefault(before);
  // If every name was skipped, the loop has checked nothing, so the test fails here and does not
  // pass unnoticed.
  EXPECT_TRUE(tried) << "no locale with a decimal comma is installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
}

TEST(NumberText, DecimalSeparatorIsInjectable) {
  // Read before any separator is set, so that the value can be compared after the reset below.
  QChar system = DecimalSeparator();
  EXPECT_FALSE(system.isNull());
  SetDecimalSeparator(',');
  EXPECT_EQ(DecimalSeparator(), QChar(','));
  // The formatting function takes the separator as an argument, so a caller who wants the one set
  // here passes DecimalSeparator().
  EXPECT_EQ(FloatToStrGeneral(2.5L, 15, 0, DecimalSeparator()), "2,5");
  SetDecimalSeparator('.');
  EXPECT_EQ(DecimalSeparator(), QChar('.'));
  // A null character removes the set separator and brings back the system's, which also leaves a
  // clean state for later tests.
  SetDecimalSeparator(QChar());
  EXPECT_EQ(DecimalSeparator(), system);
  EXPECT_EQ(system, QLocale::system().decimalPoint().at(0));
}
