// Byte codecs of the file formats: 80-bit extended, the 6-byte real,
// ShortStrings, Windows-1252 and the 39-byte element font record.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "Codecs.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Checks the encoders and decoders against fixed bytes, then with random values and at the limits
// of each format. The fixed bytes pin down the layout, which a round trip cannot, since an encoder
// and a decoder with the same mistake would still agree. ToBytes brings the results into one
// vector type for comparing and printing. The random engines have fixed seeds, so a failure comes
// back at the same step. The extended tests need a platform whose long double is the 80-bit x87
// type.
template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& a) {
  return Bytes(a.begin(), a.end());
}
Bytes ToBytes(const QByteArray& a) { return Bytes(a.begin(), a.end()); }

// The ten significant bytes of a long double as the x87 keeps it.
Bytes NativeBytes(long double v) {
  // A long double takes up more than ten bytes in memory, and the rest is padding without a
  // defined content. Only the first ten may be compared.
  uint8_t b[sizeof(long double)] = {};
  std::memcpy(b, &v, sizeof v);
  return Bytes(b, b + 10);
}
}  // namespace

// ---------------------------------------------------------------- extended

TEST(Extended, KnownBytes) {
  const long double denormMin = std::numeric_limits<long double>::denorm_min();
  // The mantissa comes first, lowest byte first and with its leading 1 stored, then the exponent
  // with the sign in its top bit. -2.5 is -1.25 * 2^1: the exponent is 16383 + 1 = 0x4000, and the
  // sign makes it 0xC000, written as 0x00, 0xC0.
  struct Case {
    const char* what;
    long double value;
    Bytes bytes;
  } cases[] = {
      {"1", 1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {"-1", -1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}},
      {"-2.5", -2.5L, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
      {"2", 2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x40}},
      {"0.5", 0.5L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
      {"5", 5.0L, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40}},
      {"0", 0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"-0", -0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {"0.1", 0.1L, {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
      {"+inf", std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
      {"-inf", -std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
      {"smallest denormal", denormMin, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"negative denormal", -denormMin * 3, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {"largest denormal", LDBL_MIN - denormMin, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}},
      {"smallest normal", LDBL_MIN, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
      {"largest finite", LDBL_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToBytes(EncodeExtended(c.value)), c.bytes) << c.what;
    long double back = DecodeExtended(c.bytes.data());
    EXPECT_EQ(back, c.value) << c.what;
    // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.what;
  }
}

TEST(Extended, NaNStaysNaN) {
  long double nan = std::numeric_limits<long double>::quiet_NaN();
  auto b = EncodeExtended(nan);
  // The sign bit is masked out because a NaN may carry either sign. NaN is unequal even to itself,
  // so bits and isnan() are checked instead of the value.
  EXPECT_EQ(b[9] & 0x7F, 0x7F);
  EXPECT_EQ(b[8], 0xFF);
  EXPECT_TRUE(std::isnan(DecodeExtended(b.data())));
  // A signalling NaN pattern and the x87 "indefinite" pattern read as NaN too.
  const Bytes snan = {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
  const Bytes indefinite = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF};
  EXPECT_TRUE(std::isnan(DecodeExtended(snan.data())));
  EXPECT_TRUE(std::isnan(DecodeExtended(indefinite.data())));
}

TEST(Extended, ManyValuesRoundTripBitExactly) {
  std::mt19937_64 rng(20240611);
  // Normal exponents end at -16382, so the lowest values drawn here are denormals. Those are still
  // above zero, and the upper limit stays clear of overflow.
  std::uniform_int_distribution<int> expo(-16440, 16380);
  for (int i = 0; i < 20000; ++i) {
    // A random 64-bit mantissa with the integer bit set, a random exponent and sign.
    uint64_t m = rng() | 0x8000000000000000ull;
    // The conversion of m is exact, as a long double has 64 mantissa bits. For denormals ldexp
    // rounds low bits away, but that happens before encoding, so v itself must still come back
    // exactly.
    long double v = std::ldexp((long double)m, expo(rng) - 63);
    if (rng() & 1) v = -v;
    auto b = EncodeExtended(v);
    long double back = DecodeExtended(b.data());
    // ASSERT ends the loop at the first mismatch instead of reporting thousands of them.
    ASSERT_EQ(back, v) << i;
    // The bytes are those that the x87 itself keeps in memory.
    ASSERT_EQ(ToBytes(b), NativeBytes(v)) << i;
  }
}

TEST(Extended, TypicalValuesMatchTheNativeLayout) {
  // 1e4000L and -1e-4940L lie outside the range of double, so a codec that went through double
  // would fail here.
  const long double values[] = {3.14159265358979323846L, -1e-300L, 1e300L,  1e4000L, -1e-4940L,
                                5.0L,                    0.2L,     -1234.5L, 1.0L / 3, 65535.0L};
  for (long double v : values) {
    EXPECT_EQ(ToBytes(EncodeExtended(v)), NativeBytes(v)) << double(v);
    EXPECT_EQ(DecodeExtended(EncodeExtended(v).data()), v) << double(v);
  }
}

// ---------------------------------------------------------------- 6-byte real

TEST(Real48, KnownBytes) {
  // The exponent byte comes first, biased by 129, then 39 fraction bits with the sign in the top
  // bit of the last byte. The leading 1 is not stored. 1800 is 1.7578125 * 2^10: the exponent is
  // 129 + 10 = 0x8B, and the fraction's top seven bits are 0.7578125 * 128 = 97 = 0x61.
  struct Case {
    double value;
    Bytes bytes;
  } cases[] = {
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {0.2, {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {2.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1.5, {0x81, 0x00, 0x00, 0x00, 0x00, 0x40}},
      {-0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}},
      {1800.0, {0x8B, 0x00, 0x00, 0x00, 0x00, 0x61}},
      {0.0, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToBytes(EncodeReal48(c.value)), c.bytes) << c.value;
    // 0.1 and 0.2 are not exact in 39 bits: they come back within half a unit of the last place.
    EXPECT_NEAR(DecodeReal48(c.bytes.data()), c.value, std::fabs(c.value) * 0x1p-39) << c.value;
  }
}

TEST(Real48, ZeroExponentByteMeansZeroWhateverTheFraction) {
  const Bytes b = {0x00, 0x12, 0x34, 0x56, 0x78, 0xFF};
  EXPECT_EQ(DecodeReal48(b.data()), 0.0);
  // The format has no negative zero, so the sign is dropped.
  EXPECT_EQ(ToBytes(EncodeReal48(-0.0)), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(Real48, ValuesOf40BitsRoundTripExactly) {
  std::mt19937_64 rng(48);
  std::uniform_int_distribution<int> expo(-120, 120);
  for (int i = 0; i < 20000; ++i) {
    uint64_t fraction = rng() & ((uint64_t(1) << 39) - 1);
    // 1 plus a 39-bit fraction has 40 significant bits. A double holds them exactly, and so does
    // the 6-byte real, so no rounding is allowed for.
    double v = std::ldexp(1.0 + std::ldexp(double(fraction), -39), expo(rng));
    if (rng() & 1) v = -v;
    auto b = EncodeReal48(v);
    ASSERT_EQ(DecodeReal48(b.data()), v) << i;
    ASSERT_EQ(ToBytes(EncodeReal48(DecodeReal48(b.data()))), ToBytes(b)) << i;
  }
}

TEST(Real48, DoublesComeBackWithinHalfAUnit) {
  const double values[] = {0.1, 0.05, 0.01, 60.0, 1200.0, 3.14159265358979, -2.718281828, 1e30, -1e-30, 0.3};
  for (double v : values) {
    double back = DecodeReal48(EncodeReal48(v).data());
    // The last fraction bit is worth 2^-39 of the leading bit. Rounding to the nearest is off by
    // at most half of that.
    EXPECT_LE(std::fabs(back - v), std::fabs(v) * 0x1p-40) << v;
  }
}

TEST(Real48, RoundingCarriesIntoTheExponent) {
  // Just below 2: the fraction rounds up to 2^39 and the value becomes 2.
  double v = std::nextafter(2.0, 0.0);
  // The exponent byte must go from 0x81 to 0x82. If the carry were lost, the zero fraction with
  // 0x81 would read as 1.
  EXPECT_EQ(ToBytes(EncodeReal48(v)), (Bytes{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, OutOfRangeValuesAreSafe) {
  // The 6-byte real spans about 2.9e-39 to 1.7e38.
  EXPECT_EQ(ToBytes(EncodeReal48(1e-50)), (Bytes{0, 0, 0, 0, 0, 0}));
  // A value too small for the format becomes plain zero, without its sign.
  EXPECT_EQ(ToBytes(EncodeReal48(-1e-50)), (Bytes{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ToBytes(EncodeReal48(std::numeric_limits<double>::quiet_NaN())), (Bytes{0, 0, 0, 0, 0, 0}));
  const Bytes max = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  const Bytes minusMax = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Too large a value stops at the largest magnitude with its sign kept, instead of letting the
  // exponent byte wrap round.
  EXPECT_EQ(ToBytes(EncodeReal48(1e300)), max);
  EXPECT_EQ(ToBytes(EncodeReal48(std::numeric_limits<double>::infinity())), max);
  EXPECT_EQ(ToBytes(EncodeReal48(-1e300)), minusMax);
  EXPECT_EQ(ToBytes(EncodeReal48(-std::numeric_limits<double>::infinity())), minusMax);
  // The smallest and the largest that it holds.
  EXPECT_EQ(DecodeReal48(Bytes{1, 0, 0, 0, 0, 0}.data()), std::ldexp(1.0, -128));
  // Exponent byte 1 stands for 1 - 129 = -128. Nothing smaller can be written, because byte 0 is
  // taken by zero.
  EXPECT_EQ(ToBytes(EncodeReal48(std::ldexp(1.0, -128))), (Bytes{1, 0, 0, 0, 0, 0}));
  EXPECT_NEAR(DecodeReal48(max.data()), 1.7014118346e38, 1e28);
}

// ---------------------------------------------------------------- Windows-1252

TEST(Cp1252, KnownCharacters) {
  // From 0xA0 upward the bytes equal the Unicode values, but the euro sign, the quotation marks
  // and the dashes sit between 0x80 and 0x9F. A plain Latin-1 conversion would fail on those.
  struct Case {
    QString text;
    Bytes bytes;
  } cases[] = {
      {QStringLiteral("abc"), {'a', 'b', 'c'}},
      {QStringLiteral("ä"), {0xE4}},
      {QStringLiteral("ö"), {0xF6}},
      {QStringLiteral("ü"), {0xFC}},
      {QStringLiteral("Ä"), {0xC4}},
      {QStringLiteral("Ö"), {0xD6}},
      {QStringLiteral("Ü"), {0xDC}},
      {QStringLiteral("ß"), {0xDF}},
      {QStringLiteral("€"), {0x80}},
      {QStringLiteral("„“"), {0x84, 0x93}},
      {QStringLiteral("–—"), {0x96, 0x97}},
      {QStringLiteral("™"), {0x99}},
      {QStringLiteral("Ÿ"), {0x9F}},
      {QStringLiteral("\u00A0"), {0xA0}},
      {QStringLiteral("ÿ"), {0xFF}},
      {QStringLiteral("°µ²"), {0xB0, 0xB5, 0xB2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToBytes(ToCp1252(c.text)), c.bytes) << c.text.toStdString();
    // The length is passed along, so the array does not depend on a terminating zero.
    QByteArray raw(reinterpret_cast<const char*>(c.bytes.data()), qsizetype(c.bytes.size()));
    EXPECT_EQ(FromCp1252(raw), c.text) << c.text.toStdString();
  }
}

TEST(Cp1252, CharactersOutsideBecomeOneQuestionMarkEach) {
  // The encoder has to treat a surrogate pair as one character: the string with the emoji has four
  // UTF-16 units but gives three bytes.
  struct Case {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QStringLiteral("Ω"), "?"},
      {QStringLiteral("a→b"), "a?b"},
      {QStringLiteral("日本"), "??"},
      {QStringLiteral("Ł"), "?"},
      {QString::fromUcs4(U"x\U0001F600y"), "x?y"},  // one character, two UTF-16 units
      {QStringLiteral("\u0080"), "?"},             // a C1 control that Windows-1252 puts elsewhere (€)
  };
  for (const auto& c : cases) EXPECT_EQ(ToCp1252(c.text), c.bytes) << c.text.toStdString();
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  // The five bytes that Windows-1252 leaves unassigned come back as themselves
  // (as the Windows conversion maps them to U+0081 ... and back).
  QByteArray all;
  // The first byte is zero, so both conversions must go by the length and not stop at a
  // terminator.
  for (int b = 0; b < 256; ++b) all.append(char(b));
  QString text = FromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(ToCp1252(text), all);
  for (uint8_t b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text.at(b).unicode(), b);
}

// ---------------------------------------------------------------- ShortString

TEST(ShortString, EncodingFillsWithZerosAndCuts) {
  // The result has n + 1 bytes: the length, the text and zeros up to the end. With n = 4, "abcdef"
  // is cut to "abcd" and the length byte says 4, not 6. The length counts Windows-1252 bytes, so
  // "Maß€" has 4. With n = 0 just the length byte remains.
  struct Case {
    QString text;
    int n;
    Bytes bytes;
  } cases[] = {
      {QStringLiteral(""), 3, {0, 0, 0, 0}},
      {QStringLiteral("ab"), 4, {2, 'a', 'b', 0, 0}},
      {QStringLiteral("abcd"), 4, {4, 'a', 'b', 'c', 'd'}},
      {QStringLiteral("abcdef"), 4, {4, 'a', 'b', 'c', 'd'}},
      {QStringLiteral("Maß€"), 5, {4, 'M', 'a', 0xDF, 0x80, 0}},
      {QStringLiteral("x"), 0, {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToBytes(EncodeShortString(c.text, c.n)), c.bytes) << c.text.toStdString();
}

TEST(ShortString, A255CharacterShortString) {
  QString text(300, QChar('z'));
  QByteArray b = EncodeShortString(text, 255);
  ASSERT_EQ(b.size(), 256);
  // 255 is the most that a length byte can hold. The cast is needed because char may be signed and
  // would give -1.
  EXPECT_EQ(uint8_t(b[0]), 255);
  EXPECT_EQ(DecodeShortString(reinterpret_cast<const uint8_t*>(b.constData()), 255), QString(255, QChar('z')));
}

TEST(ShortString, DecodingIgnoresTheBytesBehindTheText) {
  const Bytes b = {3, 'K', 'a', 'n', 'x', 'y', 0xFF};
  EXPECT_EQ(DecodeShortString(b.data(), 6), QStringLiteral("Kan"));
}

TEST(ShortString, LengthByteAboveNCountsAsN) {
  struct Case {
    uint8_t length;
    QString text;
  } cases[] = {{5, QStringLiteral("abcde")}, {6, QStringLiteral("abcde")}, {255, QStringLiteral("abcde")}};
  for (const auto& c : cases) {
    // The buffer ends after five characters, so trusting a length of 6 or 255 would read past it.
    Bytes b = {c.length, 'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(DecodeShortString(b.data(), 5), c.text) << int(c.length);
  }
}

TEST(ShortString, CutToShortStringKeepsWhatTheRecordHolds) {
  // n counts encoded bytes, not UTF-16 units. "ab" and the emoji are four units but three bytes,
  // since the emoji is written as one question mark; cutting after three units would split the
  // pair.
  struct Case {
    QString text;
    int n;
    QString cut;
  } cases[] = {
      {QStringLiteral("Frontplatte"), 50, QStringLiteral("Frontplatte")},
      {QString(60, QChar('a')), 50, QString(50, QChar('a'))},
      {QStringLiteral("Größe"), 3, QStringLiteral("Grö")},
      {QString::fromUcs4(U"ab\U0001F600cd"), 3, QString::fromUcs4(U"ab\U0001F600")},
  };
  for (const auto& c : cases) {
    QString cut = CutToShortString(c.text, c.n);
    EXPECT_EQ(cut, c.cut) << c.text.toStdString();
    // What the cut text writes is what the ShortString of n keeps of the whole text.
    EXPECT_EQ(EncodeShortString(cut, c.n), EncodeShortString(c.text, c.n)) << c.text.toStdString();
  }
}

// ---------------------------------------------------------------- integers

TEST(RawIntegers, LittleEndian) {
  uint8_t b[4];
  PutInt16(b, -2);
  EXPECT_EQ(Bytes(b, b + 2), (Bytes{0xFE, 0xFF}));
  // The sign must be restored on reading: 0xFFFE taken as unsigned would be 65534.
  EXPECT_EQ(GetInt16(b), -2);
  PutInt16(b, 0x1234);
  EXPECT_EQ(Bytes(b, b + 2), (Bytes{0x34, 0x12}));
  // With the top bit set and the end bytes different, both the sign and the byte order are
  // covered.
  PutInt32(b, int32_t(0x80000001u));
  EXPECT_EQ(Bytes(b, b + 4), (Bytes{0x01, 0x00, 0x00, 0x80}));
  EXPECT_EQ(GetInt32(b), int32_t(0x80000001u));
}

// ---------------------------------------------------------------- TElementFont

TEST(ElementFont, ThirtyNineBytesInTheirPlaces) {
  TElementFont f;
  f.Name = QStringLiteral("Arial");
  f.Height = -13;
  f.Style = fsBold | fsUnderline;
  f.Color = RGBColor(0x12, 0x34, 0x56);
  auto b = f.Encode();
  static_assert(TElementFont::Size == 39);
  // Byte 0 is the name's length, 1 to 31 hold the name, 32 and 33 the height, 34 the style and 35
  // to 38 the colour. The rest stays zero, so the unused part of the name must be written as zeros
  // too. -13 is 0xFFF3, stored low byte first.
  Bytes expected(39, 0);
  expected[0] = 5;
  std::memcpy(expected.data() + 1, "Arial", 5);
  expected[32] = 0xF3;  // -13
  expected[33] = 0xFF;
  expected[34] = 0x05;
  expected[35] = 0x12;
  expected[36] = 0x34;
  expected[37] = 0x56;
  expected[38] = 0x00;
  EXPECT_EQ(ToBytes(b), expected);
  EXPECT_EQ(TElementFont::Decode(b.data()), f);
}

TEST(ElementFont, RoundTrips) {
  // Covers both ends of the 16-bit height, a name that fills its 31 bytes, and an empty one. The
  // system and palette colours are more than plain RGB values, so the whole colour field has to
  // survive.
  struct Case {
    QString name;
    int16_t height;
    uint8_t style;
    TColor color;
  } cases[] = {
      {QStringLiteral("Arial"), -11, 0, clBlack},
      {QStringLiteral("Times New Roman"), 24, fsItalic | fsStrikeOut, clRed},
      {QStringLiteral("Courier New"), -32768, 0x0F, clBtnFace},  // a system colour
      {QStringLiteral("Größenschrift"), 32767, fsBold, PaletteIndex(2)},
      {QString(31, QChar('N')), 8, 0, clWhite},
      {QString(), 0, 0, clNone},
  };
  for (const auto& c : cases) {
    TElementFont f;
    f.Name = c.name;
    f.Height = c.height;
    f.Style = c.style;
    f.Color = c.color;
    auto b = f.Encode();
    EXPECT_EQ(TElementFont::Decode(b.data()), f) << c.name.toStdString();
  }
}

TEST(ElementFont, LongNamesAreCutTo31AndBadLengthBytesAreSafe) {
  TElementFont f;
  f.Name = QString(40, QChar('q'));
  auto b = f.Encode();
  EXPECT_EQ(b[0], 31);
  EXPECT_EQ(TElementFont::Decode(b.data()).Name, QString(31, QChar('q')));
  // A damaged length byte never reaches into the height.
  b[0] = 200;
  b[32] = 0x34;
  TElementFont d = TElementFont::Decode(b.data());
  EXPECT_EQ(d.Name, QString(31, QChar('q')));
  // Just the low byte of the height was overwritten, so only that one is compared.
  EXPECT_EQ(d.Height & 0xFF, 0x34);
}
