#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "PortIO.h"

// A device on simulated ports: it sees the writes to its ports and answers
// their reads, so a test can speak a device's real bytes.
class TPortEmulator {
 public:
  virtual ~TPortEmulator() = default;
  virtual uint8_t Lies(uint16_t port) = 0;
  virtual void Schreib(uint16_t port, uint8_t wert) = 0;
  // A word access is one access on the bus; a device of 8-bit registers sees
  // it as the low byte at the port and the high byte at the next one.
  virtual uint16_t LiesW(uint16_t port) { return uint16_t(Lies(port) | (Lies(uint16_t(port + 1)) << 8)); }
  virtual void SchreibW(uint16_t port, uint16_t wert) {
    Schreib(port, uint8_t(wert));
    Schreib(uint16_t(port + 1), uint8_t(wert >> 8));
  }
};

// Ports in memory: a value per port, a log of every access, and devices that
// take over ranges of ports. For its lifetime it is the program's port access.
class TSimPortIO : public TPortIO {
 public:
  enum TArt : uint8_t { In8, Out8, In16, Out16 };
  struct TZugriff {
    TArt Art;
    uint16_t Port;
    uint16_t Wert;
    bool operator==(const TZugriff&) const = default;
  };
  struct TFreigabe {
    uint16_t Erster, Letzter;
    bool Erlauben;
    bool operator==(const TFreigabe&) const = default;
  };

  TSimPortIO();
  ~TSimPortIO() override;
  TSimPortIO(const TSimPortIO&) = delete;
  TSimPortIO& operator=(const TSimPortIO&) = delete;

  // The system refuses every grant, as it does without the rights for it.
  bool Verweigern = false;
  // Bytes of ports that no device holds; a port never written reads 0xFF.
  std::map<uint16_t, uint8_t> Werte;
  std::vector<TZugriff> Protokoll;   // every access to an allowed port
  std::vector<TZugriff> Verweigert;  // accesses to ports that were not allowed
  std::vector<TFreigabe> Freigaben;  // every grant asked for

  // The device answers the ports first to last; it is not owned.
  void Anschliessen(uint16_t erster, uint16_t letzter, TPortEmulator* geraet);
  // The log from a given entry on.
  std::vector<TZugriff> Zugriffe(size_t ab = 0) const;

  int Freigeben(uint16_t erster, uint16_t letzter, bool erlauben) override;
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t wert) override;
  uint16_t InW(uint16_t port) override;
  void OutW(uint16_t port, uint16_t wert) override;

 private:
  struct TBereich {
    uint16_t Erster, Letzter;
    TPortEmulator* Geraet;
  };
  TPortEmulator* GeraetAn(uint16_t port) const;
  uint8_t Byte(uint16_t port) const;
  std::vector<TBereich> geraete_;
  TPortIO* vorher_;
};
