/*
 * Converts numbers, text and font records to and from fixed byte layouts, independent of the
 * machine's byte order. The float codecs split a value into exponent and fraction with frexp and
 * join them again with ldexp. Text goes through one Windows-1252 table, which the short strings
 * build on, and the font record combines a short string with the integer helpers. The functions
 * share no changing state. The decoders take bare pointers, so the caller must supply the full
 * length.
 */
#include "Codecs.h"

#include <cmath>
#include <cstring>

// For 1.0 frexp gives 0.5 and e = 1, so the exponent field is 16383 (0x3FFF) and the mantissa
// 2^63: bytes 0 to 6 are 0, then 0x80, 0xFF, 0x3F. Zero keeps both fields at 0, and signbit
// preserves the sign of -0.0.
std::array<uint8_t, 10> EncodeExtended(long double value) {
  std::array<uint8_t, 10> out{};
  bool negative = std::signbit(value);
  uint16_t exponent = 0;
  uint64_t mantissa = 0;
  if (std::isnan(value)) {
    exponent = 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(value)) {
    exponent = 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (value != 0) {
    int e = 0;
    long double m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1)
    int biased = e - 1 + 16383;
    if (biased <= 0) {
      // Denormal: the integer bit is clear and the exponent field is 0.
      m = std::ldexp(m, biased - 1 + 64);
      biased = 0;
    } else {
      m = std::ldexp(m, 64);
    }
    exponent = uint16_t(biased);
    mantissa = uint64_t(m);
  }
  for (int i = 0; i < 8; ++i) out[i] = uint8_t(mantissa >> (8 * i));
  out[8] = uint8_t(exponent & 0xFF);
  out[9] = uint8_t(((exponent >> 8) & 0x7F) | (negative ? 0x80 : 0));
  return out;
}

long double DecodeExtended(const uint8_t* b) {
  uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= uint64_t(b[i]) << (8 * i);
  int exponent = b[8] | ((b[9] & 0x7F) << 8);
  bool negative = (b[9] & 0x80) != 0;
  long double v;
  if (exponent == 0x7FFF) {
    // The shift drops the explicit integer bit, so only the fraction bits decide between infinity
    // and NaN.
    v = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
  } else if (exponent == 0) {
    // Denormals use the scale of exponent field 1, matching the shift in EncodeExtended; the 63
    // accounts for the mantissa being read as an integer.
    v = std::ldexp((long double)mantissa, 1 - 16383 - 63);
  } else {
    v = std::ldexp((long double)mantissa, exponent - 16383 - 63);
  }
  return negative ? -v : v;
}

// For 2.5 frexp gives 0.625 and e = 2: the exponent byte is 130 and the fraction 0.25 x 2^39 =
// 2^37, so byte 5 is 0x20. NaN has no form here and becomes 0; infinity becomes the largest value
// with its sign.
std::array<uint8_t, 6> EncodeReal48(double value) {
  std::array<uint8_t, 6> out{};
  if (value == 0 || std::isnan(value)) return out;
  bool negative = value < 0;
  int exponent = 255;
  uint64_t fraction = (uint64_t(1) << 39) - 1;  // the largest value, for what is too large
  if (!std::isinf(value)) {
    int e = 0;
    double m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1): value = 1.f x 2^(e-1)
    exponent = e - 1 + 129;
    fraction = uint64_t(std::llround(std::ldexp(m * 2 - 1, 39)));
    // The carry must be settled before the range checks, as it can lift exponent 0 to a valid 1 or
    // push 255 out of range.
    if (fraction >> 39) {  // rounding carried into the integer bit
      fraction = 0;
      ++exponent;
    }
    if (exponent <= 0) return out;  // too small: 0
    if (exponent > 255) {
      exponent = 255;
      fraction = (uint64_t(1) << 39) - 1;
    }
  }
  out[0] = uint8_t(exponent);
  for (int i = 0; i < 5; ++i) out[1 + i] = uint8_t(fraction >> (8 * i));
  // The fraction has 39 bits, so bit 7 of this byte is still free for the sign.
  if (negative) out[5] |= 0x80;
  return out;
}

double DecodeReal48(const uint8_t* b) {
  // An exponent byte of 0 means 0 whatever the other five bytes hold.
  if (b[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t(b[1 + i]) << (8 * i);
  bool negative = (fraction >> 39) & 1;
  fraction &= (uint64_t(1) << 39) - 1;
  double v = std::ldexp(1.0 + std::ldexp(double(fraction), -39), int(b[0]) - 129);
  return negative ? -v : v;
}

namespace {
// Windows-1252 code points of the bytes 0x80..0x9F; 0 marks an unassigned byte.
const char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The Windows-1252 byte of a code point; -1 for one that it cannot hold.
int Cp1252Byte(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return int(u);
  // The five bytes that Windows-1252 leaves unassigned read as U+0081 ...
  // (FromCp1252) and go back to themselves, as on Windows.
  if (u < 0xA0) return kCp1252High[u - 0x80] == 0 ? int(u) : -1;
  // The index in the table is the byte less 0x80: U+20AC stands at 0 and gives 0x80.
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] != 0 && kCp1252High[i] == u) return 0x80 + i;
  return -1;
}
}  // namespace

QByteArray ToCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  // By code point, so that a character outside the BMP becomes one "?".
  for (char32_t u : text.toUcs4()) {
    const int byte = Cp1252Byte(u);
    out.append(byte < 0 ? '?' : char(byte));
  }
  return out;
}

// Applies the same test as ToCp1252, so it lists just the characters that become "?" there; a real
// "?" in the text is not listed.
QString NichtInCp1252(const QString& text) {
  QList<char32_t> fehlt;
  for (char32_t u : text.toUcs4())
    if (Cp1252Byte(u) < 0 && !fehlt.contains(u)) fehlt.append(u);
  return QString::fromUcs4(fehlt.constData(), fehlt.size());
}

QString FromCp1252(const uint8_t* bytes, int length) {
  QString out;
  out.reserve(length);
  for (int i = 0; i < length; ++i) {
    uint8_t b = bytes[i];
    if (b >= 0x80 && b < 0xA0)
      out.append(QChar(kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : char16_t(b)));
    else
      out.append(QChar(char16_t(b)));
  }
  return out;
}

QString FromCp1252(const QByteArray& bytes) {
  return FromCp1252(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
}

// The result always has n + 1 bytes: "AB" with n = 4 gives 2, 65, 66, 0, 0. The length sits in one
// byte, so n must lie within 0 to 255.
QByteArray EncodeShortString(const QString& text, int n) {
  QByteArray bytes = ToCp1252(text).left(n);
  QByteArray out(n + 1, '\0');
  out[0] = char(bytes.size());
  std::memcpy(out.data() + 1, bytes.constData(), size_t(bytes.size()));
  return out;
}

QString DecodeShortString(const uint8_t* bytes, int n) {
  int len = bytes[0] > n ? n : bytes[0];
  return FromCp1252(bytes + 1, len);
}

QString CutToShortString(const QString& text, int n) {
  // One byte per character (code point) in Windows-1252.
  QList<uint> ucs4 = text.toUcs4();
  // A negative n counts as 0 and gives an empty text.
  if (n < 0) n = 0;
  if (ucs4.size() <= n) return text;
  // Cutting by code points never splits a surrogate pair.
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()), n);
}

void PutInt16(uint8_t* p, int16_t v) {
  // Negative values go out in two's complement: -11 is 0xFFF5 and gives F5, FF.
  p[0] = uint8_t(v);
  p[1] = uint8_t(uint16_t(v) >> 8);
}
void PutInt32(uint8_t* p, int32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(uint32_t(v) >> (8 * i));
}
int16_t GetInt16(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }
int32_t GetInt32(const uint8_t* p) {
  // Each byte is widened to unsigned first, so that the shift by 24 cannot run into the sign bit
  // of an int.
  return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

// Layout: name in bytes 0 to 31, height in 32 and 33, style in 34, colour in 35 to 38. A name
// beyond 31 characters is cut.
std::array<uint8_t, TElementFont::Size> TElementFont::Encode() const {
  std::array<uint8_t, Size> out{};
  QByteArray name = EncodeShortString(Name, 31);
  std::memcpy(out.data(), name.constData(), 32);
  PutInt16(out.data() + 32, Height);
  out[34] = Style;
  PutInt32(out.data() + 35, Color);
  return out;
}

TElementFont TElementFont::Decode(const uint8_t* b) {
  TElementFont f;
  f.Name = DecodeShortString(b, 31);
  f.Height = GetInt16(b + 32);
  f.Style = b[34];
  f.Color = GetInt32(b + 35);
  return f;
}
