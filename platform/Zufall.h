#pragma once
#include <cstdint>

// The random generator of the run. Tests put a source of their own in its
// place, so that no test depends on chance.
class TZufall {
 public:
  virtual ~TZufall() = default;
  // Seeds the generator from the clock.
  virtual void Randomize() = 0;
  // 0 <= r < 1.
  virtual long double Random() = 0;
  // 0 <= k < n; 0 when n is 0 or less.
  virtual int64_t Random(int64_t n) = 0;
};

TZufall& Zufall();
// nullptr goes back to the program's generator; returns the source set before.
TZufall* SetZufall(TZufall* zufall);
