#pragma once
#include <map>
#include <vector>

#include "Joysticks.h"

// Joysticks in memory: the test plugs them in by id and moves them. For its
// lifetime it is the program's joystick access.
class TSimJoysticks : public TJoysticks {
 public:
  TSimJoysticks() : vorher_(SetJoysticks(this)) {}
  ~TSimJoysticks() override { SetJoysticks(vorher_); }
  TSimJoysticks(const TSimJoysticks&) = delete;
  TSimJoysticks& operator=(const TSimJoysticks&) = delete;

  int SystemAnzahl = 16;
  std::map<int, TJoyInfo> Angeschlossen;  // by id
  std::vector<int> Abfragen;              // every id asked for, in order

  int Anzahl() override { return SystemAnzahl; }
  int Position(int id, TJoyInfo& info) override {
    Abfragen.push_back(id);
    if (id < 0 || id >= SystemAnzahl) return JOYERR_PARMS;
    auto it = Angeschlossen.find(id);
    if (it == Angeschlossen.end()) return JOYERR_UNPLUGGED;
    info = it->second;
    return JOYERR_NOERROR;
  }

 private:
  TJoysticks* vorher_;
};
