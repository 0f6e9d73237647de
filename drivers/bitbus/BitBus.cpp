/*
 * Moves single bits over the control lines of a COM port and opens, configures and closes such
 * ports. DatenBit puts a bit on DTR and Taktimpuls gives the clock, with form and waits taken from
 * the row that takt_ points to. A failed open leaves Handle null, and the line operations then do
 * nothing.
 */
#include "BitBus.h"

#include "IOPort.h"
#include "PerformanceCounter.h"

namespace {
void Escape(TComGeraet* h, int funktion) {
  if (h) h->Escape(funktion);  // a port that did not open fails without a word
}
}  // namespace

void TBitBus::Dtr(bool an) { Escape(Handle.get(), an ? SETDTR : CLRDTR); }
void TBitBus::Rts(bool an) { Escape(Handle.get(), an ? SETRTS : CLRRTS); }
void TBitBus::Break(bool an) { Escape(Handle.get(), an ? SETBREAK : CLRBREAK); }

bool TBitBus::Cts() const {
  uint32_t s = 0;
  if (!Handle || Handle->Modemstatus(s) != 0) return false;
  return s & MS_CTS_ON;
}

void TBitBus::Warte(double ms) {
  if (ms > 0) port_.Warte(ms);
}

void TBitBus::Taktimpuls() {
  if (takt_->Usb) {
    const uint8_t null = 0;
    if (Handle) Handle->Schreiben(&null, 1, 1000);
    Warte(takt_->NachByte);
  } else {
    // Cleared first, so that setting the break makes a new edge even if the line was still held.
    Break(false);
    Break(true);
    Warte(takt_->Break);
    Break(false);
  }
}

void TBitBus::DatenBit(bool eins) {
  Dtr(eins);
  Warte(takt_->NachDaten);
}

std::shared_ptr<TComGeraet> BusOeffnen(int n) {
  if (n <= 0) return nullptr;
  int fehler = 0;
  return ComGeraete().Oeffnen(n, fehler);
}

void BusSchliessen(std::shared_ptr<TComGeraet>& handle) {
  // Closed explicitly, because other copies of the shared pointer could keep the object alive
  // after the reset.
  if (handle) handle->Schliessen();
  handle.reset();
}

void UsbLeitung(TComGeraet* handle) {
  if (!handle) return;
  TComDCB dcb;
  if (handle->ZustandLesen(dcb) != 0) return;
  dcb.BaudRate = 256000;
  dcb.ByteSize = 7;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.Flags = 0;
  handle->ZustandSetzen(dcb);
}

void ResetFolge(TComGeraet* handle, const std::function<void(double)>& pause) {
  Escape(handle, CLRBREAK);
  Escape(handle, CLRDTR);
  Escape(handle, CLRRTS);
  pause(5);
  // Eight RTS pulses with DTR low; with the first pause the sequence asks for 5 + 8 * 3 = 29 ms.
  for (int i = 0; i < 8; ++i) {
    Escape(handle, CLRDTR);
    Escape(handle, SETRTS);
    pause(3);
    Escape(handle, CLRDTR);
    Escape(handle, CLRRTS);
  }
}

int64_t Millisekunden() {
  return int64_t((long double)QueryPerformanceCounter() * 1000.0L / (long double)ZaehlerFrequenz);
}
