#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// Serial ports as the original platform presents them: a port is opened by
// its COM number, its line settings are one control block, its modem lines,
// line events, queue counts and line errors carry the original platform's
// bit values, so the serial component above maps nothing itself.

// The flag word of the control block.
constexpr uint32_t dcbBinary = 0x0001;
constexpr uint32_t dcbParity = 0x0002;       // check parity of received characters
constexpr uint32_t dcbOutxCtsFlow = 0x0004;  // output waits for CTS
constexpr uint32_t dcbOutxDsrFlow = 0x0008;  // output waits for DSR
constexpr uint32_t dcbDtrMaske = 0x0030;
constexpr uint32_t dcbDtrEnable = 0x0010;  // DTR raised while open; 0 holds it low
constexpr uint32_t dcbDtrHandshake = 0x0020;
constexpr uint32_t dcbDsrSensitivity = 0x0040;
constexpr uint32_t dcbTxContinueOnXoff = 0x0080;
constexpr uint32_t dcbOutX = 0x0100;  // output obeys XON/XOFF
constexpr uint32_t dcbInX = 0x0200;   // input sends XON/XOFF
constexpr uint32_t dcbErrorChar = 0x0400;
constexpr uint32_t dcbNull = 0x0800;
constexpr uint32_t dcbRtsMaske = 0x3000;
constexpr uint32_t dcbRtsEnable = 0x1000;  // RTS raised while open; 0 holds it low
constexpr uint32_t dcbRtsHandshake = 0x2000;
constexpr uint32_t dcbRtsToggle = 0x3000;
constexpr uint32_t dcbAbortOnError = 0x4000;

// Parity and stop-bit codes of the control block.
constexpr uint8_t NOPARITY = 0;
constexpr uint8_t ODDPARITY = 1;
constexpr uint8_t EVENPARITY = 2;
constexpr uint8_t MARKPARITY = 3;
constexpr uint8_t SPACEPARITY = 4;
constexpr uint8_t ONESTOPBIT = 0;
constexpr uint8_t ONE5STOPBITS = 1;
constexpr uint8_t TWOSTOPBITS = 2;

// The control block: line settings, flow control and special characters.
struct TComDCB {
  uint32_t BaudRate = 9600;
  uint32_t Flags = dcbBinary;
  uint16_t XonLim = 0, XoffLim = 0;
  uint8_t ByteSize = 8;
  uint8_t Parity = NOPARITY;
  uint8_t StopBits = ONESTOPBIT;
  char XonChar = 17, XoffChar = 19, ErrorChar = 0, EofChar = 0, EvtChar = 0;
  bool operator==(const TComDCB&) const = default;
};

// Time-outs in milliseconds; a read interval of kMaxDword with zero totals
// makes a read return at once with what is waiting.
struct TComZeiten {
  uint32_t ReadIntervalTimeout = 0;
  uint32_t ReadTotalTimeoutMultiplier = 0, ReadTotalTimeoutConstant = 0;
  uint32_t WriteTotalTimeoutMultiplier = 0, WriteTotalTimeoutConstant = 0;
  bool operator==(const TComZeiten&) const = default;
};
constexpr uint32_t kMaxDword = 0xFFFFFFFFu;

// Line events.
constexpr uint32_t EV_RXCHAR = 0x0001;
constexpr uint32_t EV_RXFLAG = 0x0002;  // the event character arrived
constexpr uint32_t EV_TXEMPTY = 0x0004;
constexpr uint32_t EV_CTS = 0x0008;
constexpr uint32_t EV_DSR = 0x0010;
constexpr uint32_t EV_RLSD = 0x0020;  // carrier detect changed
constexpr uint32_t EV_BREAK = 0x0040;
constexpr uint32_t EV_ERR = 0x0080;
constexpr uint32_t EV_RING = 0x0100;
// Modem status.
constexpr uint32_t MS_CTS_ON = 0x10;
constexpr uint32_t MS_DSR_ON = 0x20;
constexpr uint32_t MS_RING_ON = 0x40;
constexpr uint32_t MS_RLSD_ON = 0x80;
// Line errors.
constexpr uint32_t CE_RXOVER = 0x01;
constexpr uint32_t CE_OVERRUN = 0x02;
constexpr uint32_t CE_RXPARITY = 0x04;
constexpr uint32_t CE_FRAME = 0x08;
constexpr uint32_t CE_BREAK = 0x10;
// Escape functions.
constexpr int SETXOFF = 1;
constexpr int SETXON = 2;
constexpr int SETRTS = 3;
constexpr int CLRRTS = 4;
constexpr int SETDTR = 5;
constexpr int CLRDTR = 6;
constexpr int SETBREAK = 8;
constexpr int CLRBREAK = 9;
// Purge.
constexpr uint32_t PURGE_TXABORT = 0x1;
constexpr uint32_t PURGE_RXABORT = 0x2;
constexpr uint32_t PURGE_TXCLEAR = 0x4;
constexpr uint32_t PURGE_RXCLEAR = 0x8;

// What a transfer did: bytes moved, or a time-out, or the system's error code.
struct TComTransfer {
  int Anzahl = 0;
  bool Zeitueberschreitung = false;
  int Fehler = 0;
};

// An open serial port. Every operation returns 0 or the system's error code.
// Any thread may call them; reads and writes are serialised by the caller.
// Schliessen may come from any thread at any time: a wait or a write that
// is under way returns at once, and everything afterwards fails with EBADF.
class TComGeraet {
 public:
  virtual ~TComGeraet() = default;
  virtual int ZustandLesen(TComDCB& dcb) = 0;
  virtual int ZustandSetzen(const TComDCB& dcb) = 0;
  virtual int ZeitenSetzen(const TComZeiten& zeiten) = 0;
  // The recommended sizes of the input and output queues.
  virtual int PufferSetzen(int eingang, int ausgang) = 0;
  virtual int Escape(int funktion) = 0;
  virtual int Modemstatus(uint32_t& status) = 0;
  virtual int Leeren(uint32_t was) = 0;
  // The line errors since the last call (and clears them), the queue counts.
  virtual int Status(uint32_t& fehler, int& eingang, int& ausgang) = 0;
  // Takes at most n of the bytes that are waiting and returns at once.
  virtual TComTransfer Lesen(void* puffer, int n) = 0;
  // Hands all n bytes to the system within the given milliseconds; on a
  // time-out the bytes not taken are dropped, and the buffer is not used
  // after the call.
  virtual TComTransfer Schreiben(const void* puffer, int n, int zeitMs) = 0;
  virtual int EreignisMaske(uint32_t maske) = 0;
  // Blocks until an event of the mask occurs; the events, or 0 once the port
  // is closed.
  virtual uint32_t EreignisWarten() = 0;
  virtual void Schliessen() = 0;
  virtual bool Geschlossen() const = 0;
};

// The ports of the machine by COM number.
class TComGeraete {
 public:
  // The open failed because the file is not a character device (a plain
  // file, a folder, ...). A character device that is not a terminal fails
  // with ENOTTY.
  static constexpr int kKeinZeichengeraet = -1;
  virtual ~TComGeraete() = default;
  // Opens COM n exclusively; nullptr with the error code when that fails.
  virtual std::shared_ptr<TComGeraet> Oeffnen(int com, int& fehler) = 0;
  // The device file of COM n, for messages.
  virtual QString Pfad(int com) const;
};

// The backend in use. Until the program installs the system's one, no port opens.
TComGeraete& ComGeraete();
// nullptr goes back to the backend that opens nothing; returns the backend set before.
TComGeraete* SetComGeraete(TComGeraete* geraete);

// The system's serial ports: COM n is the device file that ComPfad(n) names.
TComGeraete& SystemComGeraete();

// The device file of COM n (1 to 19): the entry "COMn" of section [COM] in
// COMPORTS.INI in the settings folder when there is one, else COM1 to COM4
// are /dev/ttyS0 to /dev/ttyS3 (the on-board ports), COM5 to COM12 are
// /dev/ttyUSB0 to /dev/ttyUSB7 (USB adapters) and COM13 to COM19 are
// /dev/ttyACM0 to /dev/ttyACM6 (USB devices of the modem class). Empty for
// any other number.
QString ComPfad(int com);
QString ComStandardPfad(int com);
constexpr int kComAnzahl = 19;
