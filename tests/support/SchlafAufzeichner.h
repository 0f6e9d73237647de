#pragma once
#include <functional>
#include <vector>

#include "Schlaf.h"

// For its lifetime every sleep of the program only writes its length down.
class TSchlafAufzeichner : public TSchlaefer {
 public:
  TSchlafAufzeichner() : vorher_(SetSchlaefer(this)) {}
  ~TSchlafAufzeichner() override { SetSchlaefer(vorher_); }
  TSchlafAufzeichner(const TSchlafAufzeichner&) = delete;
  TSchlafAufzeichner& operator=(const TSchlafAufzeichner&) = delete;

  void Schlafen(int ms) override {
    Pausen.push_back(ms);
    if (BeimSchlafen) BeimSchlafen(ms);
  }

  std::vector<int> Pausen;
  // What happens meanwhile (a device that sends while the program sleeps).
  std::function<void(int)> BeimSchlafen;

 private:
  TSchlaefer* vorher_;
};
