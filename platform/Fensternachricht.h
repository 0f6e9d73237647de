#pragma once
#include <QString>
#include <cstdint>

// A message to the top-level window of another program, found by its window
// class, sent and waited for. This system has no such windows; the backend in
// use is the channel to a companion program, and without one nothing is sent.
class TFensternachricht {
 public:
  virtual ~TFensternachricht() = default;
  // False when no window of that class was found.
  virtual bool Sende(const QString& fensterklasse, uint32_t nachricht, uint64_t wParam, int64_t lParam) = 0;
};

// The backend in use: by default one that finds no window.
TFensternachricht& Fensternachricht();
// nullptr goes back to the default; returns the backend set before.
TFensternachricht* SetFensternachricht(TFensternachricht* kanal);

constexpr uint32_t WM_USER = 0x0400;
