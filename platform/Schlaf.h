#pragma once

// Pauses the calling thread, as a driver does while a device settles. Tests
// put a sleeper of their own in its place, so that nothing really sleeps.
class TSchlaefer {
 public:
  virtual ~TSchlaefer() = default;
  virtual void Schlafen(int ms) = 0;
};

// Sleeps ms milliseconds (nothing for 0 or less) through the sleeper in use.
void Schlafen(int ms);
// Replaces the sleeper; nullptr brings back the real one. Returns the one set before.
TSchlaefer* SetSchlaefer(TSchlaefer* schlaefer);
