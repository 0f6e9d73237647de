/*
 * Hands out one shared random source: the built-in Mersenne Twister, or a source set from outside
 * while there is one.
 */
#include "Zufall.h"

#include <chrono>
#include <random>

namespace {
class TSystemZufall : public TZufall {
 public:
  void Randomize() override {
    generator_.seed(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  }
  long double Random() override {
    // 53 random bits: never 1.
    return (long double)(generator_() >> 11) * 0x1.0p-53L;
  }
  int64_t Random(int64_t n) override {
    if (n <= 0) return 0;
    return int64_t(std::uniform_int_distribution<uint64_t>(0, uint64_t(n) - 1)(generator_));
  }

 private:
  // Starts from the default seed, so the numbers repeat from run to run until Randomize is called.
  std::mt19937_64 generator_;
};

TZufall* g_zufall = nullptr;
}  // namespace

TZufall& Zufall() {
  static TSystemZufall system;
  return g_zufall ? *g_zufall : system;
}

// Only the pointer is kept: the caller owns the source and must keep it alive while it is set.
TZufall* SetZufall(TZufall* zufall) {
  TZufall* vorher = g_zufall;
  g_zufall = zufall;
  return vorher;
}
