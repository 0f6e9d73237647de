/*
 * Replaces the instrument timers' clock while it lives and runs their ticks from a table of due
 * times, one at a time, inside Weiter.
 */
#include "SimUhr.h"

TSimUhr::TSimUhr() : vorher_(SetTimerUhr(this)) {}

TSimUhr::~TSimUhr() { SetTimerUhr(vorher_); }

void TSimUhr::Anmelden(const void* timer, int interval, std::function<void()> tick) {
  // Starting a timer that already runs replaces its entry: it falls due a full interval from now
  // and goes behind the others in the order of starts.
  timer_[timer] = {interval, jetzt_ + interval, folge_++, std::move(tick)};
}

void TSimUhr::Abmelden(const void* timer) { timer_.erase(timer); }

int TSimUhr::Intervall(const void* timer) const {
  const auto it = timer_.find(timer);
  return it == timer_.end() ? 0 : it->second.Interval;
}

int64_t TSimUhr::NaechsterTick(const void* timer) const {
  const auto it = timer_.find(timer);
  return it == timer_.end() ? -1 : it->second.Faellig;
}

void TSimUhr::Weiter(int64_t ms) {
  const int64_t ziel = jetzt_ + ms;
  for (;;) {
    auto naechster = timer_.end();
    for (auto it = timer_.begin(); it != timer_.end(); ++it) {
      if (it->second.Faellig > ziel) continue;
      if (naechster == timer_.end() || it->second.Faellig < naechster->second.Faellig ||
          (it->second.Faellig == naechster->second.Faellig && it->second.Folge < naechster->second.Folge))
        naechster = it;
    }
    if (naechster == timer_.end()) break;
    jetzt_ = naechster->second.Faellig;
    // The next due time is set before the tick runs, so a restart made inside the tick is not
    // overwritten. With an interval of 200, Weiter(500) from 0 ticks at 200 and 400 and ends at
    // 500.
    naechster->second.Faellig += naechster->second.Interval;
    // The tick may stop or restart any timer, its own included.
    const std::function<void()> tick = naechster->second.Tick;
    tick();
  }
  jetzt_ = ziel;
}
