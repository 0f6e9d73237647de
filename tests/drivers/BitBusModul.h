#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "SerialPortSim.h"

// A module on the bit bus at the far end of a simulated COM port. At every
// clock (the start of a break, or on the USB forms a written 00 byte) it
// takes DTR as a data bit while RTS frames a transfer, and otherwise shifts
// its latched word on to CTS; a falling DTR outside a frame is the load
// pulse that latches the word and shows its bit 0.
class TBitBusModul : public TComEmulator {
 public:
  explicit TBitBusModul(bool usb) : usb_(usb) {}

  std::vector<std::vector<int>> Rahmen;  // the data bits of each transfer, in time order
  std::function<uint32_t()> Wort = [this] { return Eingabe; };
  uint32_t Eingabe = 0;
  int Ladungen = 0;
  int Takte = 0;
  int Breaks = 0;

  // Each transfer as a number, its first bit the lowest.
  std::vector<uint32_t> Werte() const {
    std::vector<uint32_t> w;
    for (const auto& r : Rahmen) {
      uint32_t v = 0;
      for (size_t i = 0; i < r.size(); ++i) v |= uint32_t(r[i]) << i;
      w.push_back(v);
    }
    return w;
  }

  void Empfangen(TSimCom& port, const std::vector<uint8_t>& bytes) override {
    if (!usb_) return;
    for (uint8_t b : bytes)
      if (b == 0) Takt(port);
  }

  void Leitungen(TSimCom& port) override {
    const bool dtr = port.Dtr(), rts = port.Rts(), brk = port.Break();
    if (brk && !brk_) {
      ++Breaks;
      if (!usb_) Takt(port);
    }
    if (!rts && rts_ && !aktuell_.empty()) {
      Rahmen.push_back(aktuell_);
      aktuell_.clear();
    }
    if (!dtr && dtr_ && !rts) {
      ++Ladungen;
      schiebe_ = Wort();
      port.SetCts(schiebe_ & 1);
    }
    dtr_ = dtr;
    rts_ = rts;
    brk_ = brk;
  }

 private:
  void Takt(TSimCom& port) {
    ++Takte;
    if (port.Rts()) {
      aktuell_.push_back(port.Dtr() ? 1 : 0);
    } else {
      schiebe_ >>= 1;
      port.SetCts(schiebe_ & 1);
    }
  }

  bool usb_;
  bool dtr_ = false, rts_ = false, brk_ = false;
  uint32_t schiebe_ = 0;
  std::vector<int> aktuell_;
};
