/*
 * Pauses the caller through a replaceable sleeper or the real thread sleep; times of 0 or less
 * reach neither.
 */
#include "Schlaf.h"

#include <chrono>
#include <thread>

namespace {
TSchlaefer* g_schlaefer = nullptr;
}

void Schlafen(int ms) {
  if (ms <= 0) return;
  if (g_schlaefer) {
    g_schlaefer->Schlafen(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TSchlaefer* SetSchlaefer(TSchlaefer* schlaefer) {
  TSchlaefer* vorher = g_schlaefer;
  g_schlaefer = schlaefer;
  return vorher;
}
