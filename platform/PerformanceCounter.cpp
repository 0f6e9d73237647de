/*
 * Reads a counter and its frequency from one replaceable source, falling back on a monotonic
 * nanosecond timer that starts at its first use.
 */
#include "PerformanceCounter.h"

#include <QElapsedTimer>

namespace {
class TSteadyClock : public TZeitquelle {
 public:
  TSteadyClock() { uhr_.start(); }
  int64_t Zaehlerstand() const override { return uhr_.nsecsElapsed(); }
  int64_t Frequenz() const override { return 1'000'000'000; }

 private:
  QElapsedTimer uhr_;
};

TZeitquelle& SteadyClock() {
  static TSteadyClock uhr;
  return uhr;
}

TZeitquelle* g_quelle = nullptr;

TZeitquelle& Quelle() { return g_quelle ? *g_quelle : SteadyClock(); }
}  // namespace

int64_t ZaehlerFrequenz = 1'000'000'000;

int64_t QueryPerformanceCounter() { return Quelle().Zaehlerstand(); }
int64_t QueryPerformanceFrequency() { return Quelle().Frequenz(); }
TZeitquelle* SetZeitquelle(TZeitquelle* quelle) {
  TZeitquelle* vorher = g_quelle;
  g_quelle = quelle;
  return vorher;
}
int64_t GetTickCount() {
  const TZeitquelle& q = Quelle();
  const int64_t stand = q.Zaehlerstand(), f = q.Frequenz();
  // Whole seconds and the remainder are scaled apart, because stand * 1000 would overflow much
  // sooner: 2,500,000,000 at 1,000,000,000 per second gives 2000 + 500.
  return stand / f * 1000 + stand % f * 1000 / f;
}
