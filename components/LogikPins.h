#pragma once
#include <cstdint>

#include "IOBauteil.h"

// Shared pin helpers of the clocked logic components (flip-flops, counters,
// registers, shift registers).

// The data inputs from `erster` on, `breite` of them, as a binary number
// (the first of them is bit 0).
uint32_t LiesDaten(const TIOBauteil& b, int erster, int breite);

// Bit k of `wert` to the k-th output from the end: "Q0" is the last output.
void SchreibeBits(TIOBauteil& b, uint32_t wert, int breite);

