#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "Colors.h"

// Byte codecs of the file formats. Every value is built byte by byte, so the
// files do not depend on the compiler's memory layout.

// 80-bit extended precision: 64-bit mantissa with explicit integer bit,
// 15-bit exponent biased by 16383, sign in the top bit of byte 9.
std::array<uint8_t, 10> EncodeExtended(long double value);
long double DecodeExtended(const uint8_t* bytes);

// The 6-byte real: byte 0 exponent biased by 129 (0 means the value 0), bytes
// 1..5 a little-endian 39-bit fraction with the sign in bit 7 of byte 5.
std::array<uint8_t, 6> EncodeReal48(double value);
double DecodeReal48(const uint8_t* bytes);

// Windows-1252 text.
QByteArray ToCp1252(const QString& text);
QString FromCp1252(const QByteArray& bytes);
QString FromCp1252(const uint8_t* bytes, int length);
// The characters of `text` that Windows-1252 cannot hold (each once, in
// their order); empty when ToCp1252 keeps the whole text.
QString NichtInCp1252(const QString& text);

// ShortString of n: a length byte and n character bytes, the rest zero.
QByteArray EncodeShortString(const QString& text, int n);
// Reads the text of a ShortString of n from n + 1 bytes; a length byte above n counts as n.
QString DecodeShortString(const uint8_t* bytes, int n);
// The text cut to what a ShortString of n holds.
QString CutToShortString(const QString& text, int n);

// Little-endian integers inside raw records.
void PutInt16(uint8_t* p, int16_t v);
void PutInt32(uint8_t* p, int32_t v);
int16_t GetInt16(const uint8_t* p);
int32_t GetInt32(const uint8_t* p);

// Font style bits as stored in records.
enum TFontStyleBit : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The 39-byte font record inside element records.
struct TElementFont {
  static constexpr int Size = 39;
  QString Name = "Arial";
  int16_t Height = -11;
  uint8_t Style = 0;
  TColor Color = clBlack;

  std::array<uint8_t, Size> Encode() const;
  static TElementFont Decode(const uint8_t* bytes);
  bool operator==(const TElementFont&) const = default;
};
