#pragma once
// Replaces the global new and delete of a test program with counting ones
// that keep to malloc and free, so that a pass that allocates shows. Include
// it in one source file of a test program only.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_neu{0};

namespace zaehlendes_new {
inline void* Neu(std::size_t n) noexcept {
  g_neu.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
inline void* NeuOderAus(std::size_t n) {
  if (void* p = Neu(n)) return p;
  throw std::bad_alloc();
}
}  // namespace zaehlendes_new

void* operator new(std::size_t n) { return zaehlendes_new::NeuOderAus(n); }
void* operator new[](std::size_t n) { return zaehlendes_new::NeuOderAus(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return zaehlendes_new::Neu(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return zaehlendes_new::Neu(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
