#pragma once
#include <bit>
#include <cstdint>

#include "Codecs.h"
#include "Filer.h"

// Raw little-endian fields of element records beside the codecs' integers.
namespace rohfeld {

inline void PutDouble(uint8_t* p, double v) {
  uint64_t bits = std::bit_cast<uint64_t>(v);
  PutInt32(p, int32_t(uint32_t(bits)));
  PutInt32(p + 4, int32_t(uint32_t(bits >> 32)));
}

inline double GetDouble(const uint8_t* p) {
  uint64_t bits = uint64_t(uint32_t(GetInt32(p))) | (uint64_t(uint32_t(GetInt32(p + 4))) << 32);
  return std::bit_cast<double>(bits);
}

inline void WriteFarbe(TWriter& W, TColor c) {
  uint8_t b[4];
  PutInt32(b, c);
  W.Write(b, 4);
}

inline TColor ReadFarbe(TReader& R) {
  uint8_t b[4];
  R.Read(b, 4);
  return GetInt32(b);
}

inline void WriteByte(TWriter& W, uint8_t v) { W.Write(&v, 1); }

inline uint8_t ReadByte(TReader& R) {
  uint8_t b = 0;
  R.Read(&b, 1);
  return b;
}

// Sizes from a damaged record stay within what a panel can show.
constexpr int kMaxGroesse = 4096;
inline bool GroesseOk(int w, int h) { return w > 0 && h > 0 && w <= kMaxGroesse && h <= kMaxGroesse; }

}  // namespace rohfeld
