#pragma once
#include <cstdint>

#include "PerformanceCounter.h"
#include "PortDriver.h"
#include "SimDruckerGeraete.h"
#include "SimPortIO.h"

// Simulated ports and printer devices with the port driver freshly installed
// and started, as the main window leaves it at start. Nothing reaches a real
// device while it lives.
struct TPortUmgebung {
  TSimPortIO ports;
  TSimDruckerGeraete drucker;

  TPortUmgebung() {
    Neustart();
    ports.Freigaben.clear();
  }
  ~TPortUmgebung() { Entfernen(); }
  TPortUmgebung(const TPortUmgebung&) = delete;
  TPortUmgebung& operator=(const TPortUmgebung&) = delete;

  static void Entfernen() {
    TNT40& d = PortDriver();
    d.OpenSCM();
    d.StopDriver();
    d.RemoveDriver();
    d.CloseSCM();
  }
  static void Neustart() {
    Entfernen();
    TNT40& d = PortDriver();
    d.OpenSCM();
    d.InstallDriver();
    d.StartDriver();
    d.CloseSCM();
  }
};

// A counter that moves on by a step at every reading, as real time does
// while a driver spins. For its lifetime it is the program's counter.
class TSchrittZeitquelle : public TZeitquelle {
 public:
  // A step of `schritt` counts at 1 MHz: microseconds.
  explicit TSchrittZeitquelle(int64_t schritt)
      : schritt_(schritt), alt_(ZaehlerFrequenz), vorher_(SetZeitquelle(this)) {
    ZaehlerFrequenz = 1'000'000;
  }
  ~TSchrittZeitquelle() override {
    SetZeitquelle(vorher_);
    ZaehlerFrequenz = alt_;
  }
  TSchrittZeitquelle(const TSchrittZeitquelle&) = delete;
  TSchrittZeitquelle& operator=(const TSchrittZeitquelle&) = delete;

  int64_t Zaehlerstand() const override {
    ++lesungen;
    return stand += schritt_;
  }
  int64_t Frequenz() const override { return 1'000'000; }

  mutable int64_t stand = 5'000'000;
  mutable int64_t lesungen = 0;

 private:
  int64_t schritt_;
  int64_t alt_;
  TZeitquelle* vorher_;
};
