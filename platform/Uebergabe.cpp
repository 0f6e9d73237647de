#include "Uebergabe.h"

std::recursive_mutex& UebergabeLock() {
  // Never freed: a call may still go while the statics go.
  static std::recursive_mutex* lock = new std::recursive_mutex;
  return *lock;
}
