#pragma once
#include <QString>
#include <cstdint>
#include <initializer_list>

// The options of FormatZahl; stored as one byte, bit 0 Fixed, 1 NoZero, 2 Float, 3 Expo.
enum class TFormatOption : uint8_t { Fixed = 0, NoZero = 1, Float = 2, Expo = 3 };

class TFormatOptions {
 public:
  constexpr TFormatOptions() = default;
  constexpr TFormatOptions(std::initializer_list<TFormatOption> options) {
    for (TFormatOption o : options) Include(o);
  }
  // Bits above 3 have no meaning and are dropped.
  static constexpr TFormatOptions FromByte(uint8_t b) {
    TFormatOptions f;
    f.bits_ = uint8_t(b & 0x0F);
    return f;
  }
  constexpr uint8_t Byte() const { return bits_; }
  constexpr bool Has(TFormatOption o) const { return bits_ & Bit(o); }
  constexpr void Include(TFormatOption o) { bits_ = uint8_t(bits_ | Bit(o)); }
  constexpr void Exclude(TFormatOption o) { bits_ = uint8_t(bits_ & ~Bit(o)); }
  constexpr void Set(TFormatOption o, bool on) { on ? Include(o) : Exclude(o); }
  constexpr bool operator==(const TFormatOptions&) const = default;

 private:
  static constexpr uint8_t Bit(TFormatOption o) { return uint8_t(1u << uint8_t(o)); }
  uint8_t bits_ = 0;
};

// The fixed-width number text of the displays and the serial send components.
// Fixed: VorKomma integer and NachKomma decimal places, "," as the separator,
// leading zeros unless NoZero, ">" over the whole field when the value does
// not fit. Float: VorKomma significant digits in VorKomma + 2 characters.
// Expo alone: the general float text with the system decimal separator.
// With none of Fixed, Float and Expo the text is empty.
QString FormatZahl(TFormatOptions Format, int VorKomma, int NachKomma, double Value);

// The first number in a text, "," read as "."; 0 when the text holds no digit.
// A "-" just before the first digit negates it; of the characters that may
// belong to a number, the longest leading part that is one is taken.
long double ZahlAusText(const QString& Text);
