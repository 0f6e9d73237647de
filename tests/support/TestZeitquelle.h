#pragma once
#include <cstdint>

#include "PerformanceCounter.h"

// A counter that moves only when the test moves it. For its lifetime it is
// the program's counter, and its frequency the one read at start.
class TTestZeitquelle : public TZeitquelle {
 public:
  explicit TTestZeitquelle(int64_t frequenz = 10'000'000)
      : frequenz_(frequenz), alt_(ZaehlerFrequenz), vorher_(SetZeitquelle(this)) {
    ZaehlerFrequenz = frequenz;
  }
  ~TTestZeitquelle() override {
    SetZeitquelle(vorher_);
    ZaehlerFrequenz = alt_;
  }
  TTestZeitquelle(const TTestZeitquelle&) = delete;
  TTestZeitquelle& operator=(const TTestZeitquelle&) = delete;

  int64_t Zaehlerstand() const override { return stand; }
  int64_t Frequenz() const override { return frequenz_; }

  // Moves the counter on by whole microseconds.
  void Weiter(int64_t mikrosekunden) { stand += mikrosekunden * frequenz_ / 1'000'000; }

  int64_t stand = 1'000'000'000;  // far from 0, as a real counter is

 private:
  int64_t frequenz_;
  int64_t alt_;
  TZeitquelle* vorher_;
};
