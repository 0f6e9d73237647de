#pragma once
#include <bitset>
#include <cstdint>

// Input and output on the processor's I/O ports. A port is reached only after
// the system allowed it to the process (Freigeben); any other access is
// refused here: a read gives 0xFF, as a port with no device behind it does,
// and a write does nothing.
class TPortIO {
 public:
  virtual ~TPortIO() = default;
  // Allows (or forbids) the ports first to last; 0, or the system's error code.
  virtual int Freigeben(uint16_t erster, uint16_t letzter, bool erlauben) = 0;
  bool Erlaubt(uint16_t port) const { return erlaubt_[port]; }
  // All ports from first to last are allowed.
  bool Erlaubt(uint16_t erster, uint16_t letzter) const;

  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t wert) = 0;
  virtual uint16_t InW(uint16_t port) = 0;
  virtual void OutW(uint16_t port, uint16_t wert) = 0;

 protected:
  void Merke(uint16_t erster, uint16_t letzter, bool erlauben);
  bool ErlaubtW(uint16_t port) const { return Erlaubt(port) && port != 0xFFFF && Erlaubt(uint16_t(port + 1)); }

 private:
  std::bitset<65536> erlaubt_;
};

// The backend in use. Until the program installs the system's one, nothing
// reaches a real port: every grant is refused.
TPortIO& PortIO();
// nullptr goes back to the refusing backend; returns the backend set before.
TPortIO* SetPortIO(TPortIO* io);

// The system's port access (ioperm: root or CAP_SYS_RAWIO, x86 only).
TPortIO& SystemPortIO();
