#pragma once
#include <cstdint>
#include <vector>

#include "SimPortIO.h"

// A PC printer port: data, status and control registers at the base address.
// Reading the control register gives back what was written, as on the real port.
class TDruckerport : public TPortEmulator {
 public:
  explicit TDruckerport(uint16_t basis) : Basis(basis) {}
  const uint16_t Basis;
  uint8_t Daten = 0, Status = 0x00, Steuer = 0xC0;

  uint8_t Lies(uint16_t port) override {
    switch (port - Basis) {
      case 0: return Daten;
      case 1: return StatusLesen();
      case 2: return Steuer;
      default: return 0xFF;
    }
  }
  void Schreib(uint16_t port, uint8_t w) override {
    if (port == Basis) {
      Daten = w;
    } else if (port == Basis + 2) {
      const uint8_t alt = Steuer;
      Steuer = w;
      SteuerGeaendert(alt);
    }
  }

 protected:
  virtual uint8_t StatusLesen() { return Status; }
  virtual void SteuerGeaendert(uint8_t alt) {}
};

// The ELV-Analyzer behind the port: two strobes latch the output bytes, and
// the data lines select the input that status bit 6 shows (clear when high).
class TELVEmulator : public TDruckerport {
 public:
  using TDruckerport::TDruckerport;
  bool Eingaenge[12] = {};
  // The data byte at each strobe: 1 for control 0x00 then 0x06, 2 for 0x05 then 0x06.
  std::vector<std::pair<int, uint8_t>> Strobes;

 protected:
  uint8_t StatusLesen() override {
    int n = -1;
    if (Daten >= 0x80 && Daten <= 0x87) n = Daten - 0x80;
    for (int k = 0; k < 4; ++k)
      if (Daten == 0x08 + 0x10 * k) n = 8 + k;
    return n >= 0 && Eingaenge[n] ? 0x87 : 0xC7;
  }
  void SteuerGeaendert(uint8_t alt) override {
    if (alt == 0x00 && Steuer == 0x06) Strobes.push_back({1, Daten});
    if (alt == 0x05 && Steuer == 0x06) Strobes.push_back({2, Daten});
  }
};

// The CSI 7001: relays on the data lines; a pulse on control bit 1 loads the
// opto inputs into a shift register whose top bit status bit 6 shows (clear
// when high); a pulse on control bit 0 shifts it on.
class TCSIEmulator : public TDruckerport {
 public:
  using TDruckerport::TDruckerport;
  uint8_t Eingaenge = 0;  // bit i: opto input i + 1
  uint8_t Schieber = 0;
  int Ladungen = 0, Takte = 0;

 protected:
  uint8_t StatusLesen() override { return (Schieber & 0x80) ? 0x87 : 0xC7; }
  void SteuerGeaendert(uint8_t alt) override {
    if (!(alt & 0x02) && (Steuer & 0x02)) {
      Schieber = Eingaenge;
      ++Ladungen;
    }
    if (!(alt & 0x01) && (Steuer & 0x01)) {
      Schieber = uint8_t(Schieber << 1);
      ++Takte;
    }
  }
};
