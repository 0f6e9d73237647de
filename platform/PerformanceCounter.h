#pragma once
#include <cstdint>

// The high-resolution counter that the fast clock and the time stamps of
// device pins read. Tests put a source of their own in its place, so that no
// test depends on real time.
class TZeitquelle {
 public:
  virtual ~TZeitquelle() = default;
  virtual int64_t Zaehlerstand() const = 0;  // the current reading
  virtual int64_t Frequenz() const = 0;      // readings per second
};

int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();
// Replaces the source and returns the one it replaced; nullptr brings back the steady clock.
TZeitquelle* SetZeitquelle(TZeitquelle* quelle);
// Milliseconds since some fixed start, for a system without a counter; read
// from the same source, so a test's source moves it too.
int64_t GetTickCount();

// The counter frequency as the main window read it once at start; it already
// holds the steady clock's frequency before that, so it is never 0.
extern int64_t ZaehlerFrequenz;
