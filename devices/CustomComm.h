#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "SerialPort.h"

class TCommEventThread;

// A failure of the serial port: the operation's text followed by
// " (Error: n) ", n being the system's error code or -1 for the port's own
// refusals.
class ECommError : public std::runtime_error {
 public:
  ECommError(const QString& meldung, int code);
  QString Text;
  int Code;
};

// Port numbers: 0 none, 1 to 9 COM1 to COM9; the serial layer also stores
// 10 to 19 for COM10 to COM19.
enum TPortNummer : uint8_t { NoPort = 0, Com1, Com2, Com3, Com4, Com5, Com6, Com7, Com8, Com9 };

enum class TBaudRate : uint8_t {
  ____110,
  ____300,
  ____600,
  ___1200,
  ___2400,
  ___4800,
  ___9600,
  __14400,
  __19200,
  __38400,
  __56000,
  _128000,
  _256000
};
enum class TParity : uint8_t { None, Odd, Even, Mark, Space };
enum class TDataBits : uint8_t { _4, _5, _6, _7, _8 };
enum class TStopBits : uint8_t { _1, _1_5, _2 };
enum class TCommEventType : uint8_t { evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty };

// The line rate of each TBaudRate.
uint32_t Baudrate(TBaudRate b);

class TCommEventTypes {
 public:
  constexpr TCommEventTypes() = default;
  constexpr TCommEventTypes(std::initializer_list<TCommEventType> arten) {
    for (TCommEventType a : arten) bits_ |= uint16_t(1u << unsigned(a));
  }
  static constexpr TCommEventTypes Alle() {
    TCommEventTypes t;
    t.bits_ = 0x1FF;
    return t;
  }
  constexpr bool Enthaelt(TCommEventType a) const { return bits_ & (1u << unsigned(a)); }
  bool operator==(const TCommEventTypes&) const = default;
  // The system's line-event bits of the set.
  uint32_t Maske() const;

 private:
  uint16_t bits_ = 0;
};

class TCustomComm;

// The five special characters of the line; changing one applies the line
// settings again.
class TCommEventChars {
 public:
  explicit TCommEventChars(TCustomComm& owner) : owner_(owner) {}
  char XonChar() const { return xon_; }
  char XoffChar() const { return xoff_; }
  char ErrorChar() const { return error_; }
  char EofChar() const { return eof_; }
  char EvtChar() const { return evt_; }
  void SetXonChar(char c) { Setze(xon_, c); }
  void SetXoffChar(char c) { Setze(xoff_, c); }
  void SetErrorChar(char c) { Setze(error_, c); }
  void SetEofChar(char c) { Setze(eof_, c); }
  void SetEvtChar(char c) { Setze(evt_, c); }

 private:
  void Setze(char& feld, char c);
  TCustomComm& owner_;
  char xon_ = 17, xoff_ = 19, error_ = 0, eof_ = 0, evt_ = 0;
};

// One serial port: opened by its COM number, with its line settings, reads
// and writes with time-outs under a per-port lock, the modem lines, and an
// event thread that hands line events to the user-interface thread.
//
// Open, close, the settings and the line operations belong to the
// user-interface thread; Read, Write, InQueue and OutQueue may come from
// any thread.
class TCustomComm : public QObject {
 public:
  using TNotify = std::function<void(TCustomComm* sender)>;

  explicit TCustomComm(QObject* owner = nullptr);
  ~TCustomComm() override;
  TCustomComm(const TCustomComm&) = delete;
  TCustomComm& operator=(const TCustomComm&) = delete;

  TComDCB DCB;  // the control block as last applied
  // Serialises reads and writes.
  std::recursive_mutex IOLock;
  int ReadTimeout = 1000, WriteTimeout = 1000;  // milliseconds
  TCommEventChars EventChars{*this};
  // Flag words for the measuring instruments (see UpdateDCB).
  bool Multimeter = true;
  bool BisteGDM = false;

  TNotify OnBreak, OnCts, OnDsr, OnRing, OnRlsd, OnRxFlag, OnTxEmpty, OnReceive;
  std::function<void(TCustomComm* sender, uint32_t errors)> OnErr;
  std::function<void(TCustomComm* sender, int count)> OnRxChar;

  // The thread while the port is open.
  std::shared_ptr<TCommEventThread> EventThread;

  uint8_t Port() const { return port_; }
  int ReadBufferSize() const { return readBufferSize_; }
  int WriteBufferSize() const { return writeBufferSize_; }
  TCommEventTypes Events() const { return events_; }
  TBaudRate BaudRate() const { return baudRate_; }
  TParity Parity() const { return parity_; }
  TStopBits Stopbits() const { return stopbits_; }
  TDataBits Databits() const { return databits_; }

  // Closes the port when open, then opens COM n unless n is 0; the same
  // number again closes and reopens it.
  void SetPort(uint8_t n);
  void SetBaudRate(TBaudRate b);
  void SetParity(TParity p);
  void SetStopbits(TStopBits s);
  void SetDatabits(TDataBits d);
  void SetEvents(TCommEventTypes e);
  void SetReadBufferSize(int n);
  void SetWriteBufferSize(int n);

  // Opens COM Port. A port that cannot be opened stays closed: without a
  // word when it is missing or held by another program or component; a
  // device file that exists but cannot be used is noted for the run start
  // (ComMeldungenAbholen).
  virtual void OpenHandle();
  void Open();
  void Close();
  bool IsOpen() const;

  // Bytes written, 0 when closed, -1 when the write did not finish in WriteTimeout.
  int Write(const void* buffer, int count);
  // Bytes read (at most what is waiting), 0 when closed or count is 0, -1 on a time-out.
  int Read(void* buffer, int count);
  // Bytes waiting in the system's queues; clears a pending line error; -1 when closed.
  int InQueue();
  int OutQueue();
  void PurgeIn();
  void PurgeOut();

  void UpdateDCB();
  void UpdateTimeouts();

  // 1 CTS, 2 DSR, 3 ring, 4 carrier detect; false when closed.
  bool GetModemLine(int line);
  void SetDTR(bool on);
  void SetRTS(bool on);
  // Holds the transmit line at space, or ends that; then discards both queues.
  void SetBreak(bool on);
  void EscapeComm(int code);

  // The dispatch of line events; runs in the user-interface thread.
  void HandleEvents(uint32_t mask);

 protected:
  std::shared_ptr<TComGeraet> Handle() const;
  void SetHandle(std::shared_ptr<TComGeraet> handle);

 private:
  mutable std::mutex handleLock_;
  std::shared_ptr<TComGeraet> handle_;
  // Cleared when the object goes, for a handler that destroys its own port.
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  uint8_t port_ = NoPort;
  int readBufferSize_ = 4096, writeBufferSize_ = 2048;
  TCommEventTypes events_ = TCommEventTypes::Alle();
  TBaudRate baudRate_ = TBaudRate::___9600;
  TParity parity_ = TParity::None;
  TStopBits stopbits_ = TStopBits::_1;
  TDataBits databits_ = TDataBits::_8;
};

// The ports found since the last call that exist but cannot be used (no
// permission, no device, no terminal): one text per device file, with the
// file and the reason in the user's language; the list is empty afterwards.
// A run start takes them once before and shows them once after its start
// operations.
QStringList ComMeldungenAbholen();

// The serial port object that the program instantiates.
class TCate : public TCustomComm {
 public:
  using TCustomComm::TCustomComm;
};
