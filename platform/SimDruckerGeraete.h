#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "DruckerGeraete.h"

// Printer devices in memory: which were opened and closed and what bytes each
// took. For its lifetime it is the program's printer access.
class TSimDruckerGeraete : public TDruckerGeraete {
 public:
  TSimDruckerGeraete() : vorher_(SetDruckerGeraete(this)) {}
  ~TSimDruckerGeraete() override { SetDruckerGeraete(vorher_); }
  TSimDruckerGeraete(const TSimDruckerGeraete&) = delete;
  TSimDruckerGeraete& operator=(const TSimDruckerGeraete&) = delete;

  bool Fehlt = false;  // no printer device can be opened
  std::vector<int> Geoeffnet;              // printer numbers, in order of opening
  std::vector<int> Geschlossen;            // printer numbers, in order of closing
  std::map<int, std::vector<uint8_t>> Bytes;  // per printer number
  std::vector<uint8_t> Verloren;          // bytes written to a handle that is not open

  int Oeffnen(int nummer) override {
    if (Fehlt || nummer < 1 || nummer > 3) return -1;
    Geoeffnet.push_back(nummer);
    offen_[nummer + 100] = nummer;
    return nummer + 100;
  }
  void Schreiben(int handle, uint8_t byte) override {
    auto it = offen_.find(handle);
    if (it == offen_.end())
      Verloren.push_back(byte);
    else
      Bytes[it->second].push_back(byte);
  }
  void Schliessen(int handle) override {
    auto it = offen_.find(handle);
    if (it == offen_.end()) return;
    Geschlossen.push_back(it->second);
    offen_.erase(it);
  }
  bool Offen(int nummer) const { return offen_.count(nummer + 100) != 0; }

 private:
  std::map<int, int> offen_;  // handle to printer number
  TDruckerGeraete* vorher_;
};
