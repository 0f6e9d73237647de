#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "MMTimer.h"

// A clock for tests: for its lifetime every instrument timer that starts
// ticks from it, on the thread that moves it on, and only when the test
// moves time on.
class TSimUhr : public TTimerUhr {
 public:
  TSimUhr();
  ~TSimUhr() override;
  TSimUhr(const TSimUhr&) = delete;
  TSimUhr& operator=(const TSimUhr&) = delete;

  void Anmelden(const void* timer, int interval, std::function<void()> tick) override;
  void Abmelden(const void* timer) override;

  // Moves time on by ms, running every tick that falls due meanwhile in
  // the order of time (ticks due at the same moment in the order of their
  // timers' starts).
  void Weiter(int64_t ms);
  int64_t Jetzt() const { return jetzt_; }
  bool Laeuft(const void* timer) const { return timer_.count(timer) != 0; }
  // The interval of a running timer, 0 when it does not run.
  int Intervall(const void* timer) const;
  // When the running timer ticks next; -1 when it does not run.
  int64_t NaechsterTick(const void* timer) const;

 private:
  struct TEintrag {
    int Interval;
    int64_t Faellig;
    uint64_t Folge;
    std::function<void()> Tick;
  };
  std::map<const void*, TEintrag> timer_;
  int64_t jetzt_ = 0;
  uint64_t folge_ = 0;
  TTimerUhr* vorher_;
};
