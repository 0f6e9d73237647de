#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "SerialPort.h"
#include "Sprache.h"

class TIOPort;

// How one kind of module moves its bits. On RS232 a clock is a short break
// on the transmit line; on the USB forms it is one written 00 byte, which at
// 256000 baud and 7 data bits holds the line low for about 31 µs.
struct TBusTakt {
  bool Usb;
  double Break;      // ms the break is held (RS232)
  double NachByte;   // ms after the clock byte (USB)
  double NachDaten;  // ms after a data bit
  double RahmenVor;  // ms after RTS frames an output transfer
};

// A COM port that a bit-bus driver opened itself, driven through its
// control lines: DTR carries data to the module, CTS brings bits back.
// Every operation on a port that is not open fails silently; CTS then reads
// clear. The waits are positive waits of the port, so the circuit keeps
// stepping while a module is clocked.
class TBitBus {
 public:
  TBitBus(TIOPort& port, const TBusTakt& takt) : port_(port), takt_(&takt) {}

  std::shared_ptr<TComGeraet> Handle;

  void SetTakt(const TBusTakt& takt) { takt_ = &takt; }
  const TBusTakt& Takt() const { return *takt_; }

  void Dtr(bool an);
  void Rts(bool an);
  void Break(bool an);
  bool Cts() const;
  void Warte(double ms);

  void Taktimpuls();
  void DatenBit(bool eins);

 private:
  TIOPort& port_;
  const TBusTakt* takt_;
};

// The COM port by its number, opened exclusively; nullptr when that fails
// or n is 0.
std::shared_ptr<TComGeraet> BusOeffnen(int n);
void BusSchliessen(std::shared_ptr<TComGeraet>& handle);
// The USB forms: 256000 baud, 7 data bits, no parity, 1 stop bit, and no
// flag bits, so DTR and RTS stay under the program's control.
void UsbLeitung(TComGeraet* handle);
// Brings the module's bus logic to its idle state.
void ResetFolge(TComGeraet* handle, const std::function<void(double ms)>& pause);

// Milliseconds on the performance counter, which tests can move.
int64_t Millisekunden();


// A text of a table row in the current language.
inline QString BusText(const char* de, const char* en) { return QString::fromUtf8(Sprache == 1 ? en : de); }
