/*
 * Converts between digital pins and a binary number: inputs count up from bit 0, outputs count
 * down from the last pin.
 */
#include "LogikPins.h"

#include "Sprache.h"
#include "Stream.h"

uint32_t LiesDaten(const TIOBauteil& b, int erster, int breite) {
  uint32_t wert = 0;
  for (int k = 0; k < breite; ++k)
    if (b.GetEingangDigital(erster + k)) wert |= uint32_t(1) << k;
  return wert;
}

void SchreibeBits(TIOBauteil& b, uint32_t wert, int breite) {
  const int q0 = b.AusgangsAnz - 1;
  for (int k = 0; k < breite; ++k) b.SetAusgangDigital(q0 - k, ((wert >> k) & 1) != 0);
}

