#pragma once
#include "Bauteil.h"
#include "Codecs.h"

// Extended values as raw 10-byte fields of a component record, untagged.
inline void SchreibeExtended(TWriter& w, TSignal wert) {
  const auto b = EncodeExtended(wert);
  w.Write(b.data(), int64_t(b.size()));
}

inline TSignal LiesExtended(TReader& r) {
  uint8_t b[10];
  r.Read(b, sizeof b);
  return DecodeExtended(b);
}
