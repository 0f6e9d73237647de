#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The byte-sequence notation of the generic serial components: tokens
// separated by blanks; "..." stands for its characters (the closing quote
// may be missing), $xx is a hex byte, any other token a decimal byte.

// The first two hex digits of the text; other characters are dropped; 0 when there are none.
uint8_t HexByte(const QString& text);
// The decimal digits of the text as a number; others are dropped; 0 when
// there are none or the number exceeds 255.
uint8_t DezByte(const QString& text);

constexpr int kMaxBytefolge = 256;
// The bytes of the notation in buffer (at most 256, further tokens are
// ignored), followed by a terminating 0; returns their number without the 0.
int ParseBytefolge(const QString& text, std::vector<uint8_t>& buffer);
// The bytes alone.
std::vector<uint8_t> Bytefolge(const QString& text);
// Every byte as a blank and two upper-case hex digits: " 0D 0A".
QString HexVorschau(const std::vector<uint8_t>& bytes);

constexpr uint8_t HiNibble(uint8_t b) { return uint8_t(b >> 4); }
constexpr uint8_t LoNibble(uint8_t b) { return uint8_t(b & 0x0F); }

// The lines that explain the notation in the help texts of the dialogs.
QStringList NotationZeilen();
