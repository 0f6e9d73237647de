/*
 * Runs one serial port: it opens and closes the device, sends it the line settings, transfers data
 * and passes line events to the handlers. Open stores a shared handle, starts the event thread and
 * then applies timeouts, line settings and buffer sizes; Close ends the thread and closes the
 * device. Methods take their own copy of the handle, so a Close on another thread cannot free the
 * device under them. Failing device calls mostly raise ECommError, while a port that cannot be
 * opened leaves a text for ComMeldungenAbholen.
 */
#include "CustomComm.h"

#include <QFileInfo>
#include <cerrno>
#include <utility>

#include "CommEventThread.h"
#include "Dateidienst.h"
#include "Sprache.h"

// The text is built twice because the base class needs it before the members exist: what() gives
// it in UTF-8, Text as a QString. "Write error" with code 5 becomes "Write error (Error: 5) ".
ECommError::ECommError(const QString& meldung, int code)
    : std::runtime_error((meldung + QStringLiteral(" (Error: %1) ").arg(code)).toStdString()),
      Text(meldung + QStringLiteral(" (Error: %1) ").arg(code)),
      Code(code) {}

namespace {
// Indexed by TBaudRate, so the order must match that type.
constexpr uint32_t kBaudraten[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 128000, 256000};
// In the order of TCommEventType.
constexpr uint32_t kEreignisBits[] = {EV_BREAK, EV_CTS, EV_DSR, EV_ERR, EV_RING, EV_RLSD, EV_RXCHAR, EV_RXFLAG, EV_TXEMPTY};

[[noreturn]] void Fehler(const char* meldung, int code) { throw ECommError(QString::fromLatin1(meldung), code); }

// The texts noted since they were last taken, one per device file.
struct TComMeldungen {
  std::mutex lock;
  // The paths serve only to spot repeats; both lists are filled together under the lock.
  QStringList pfade, texte;
};
TComMeldungen& Meldungen() {
  static TComMeldungen m;
  return m;
}

// Why an existing device file is no usable port; empty where the port is
// simply not there or held by another program or component.
QString Unbrauchbar(int com, const QString& pfad, int fehler) {
  // An empty result means that OpenHandle notes nothing. The ECommError objects below are never
  // thrown; they only lend their text format.
  switch (fehler) {
    case 0:
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EIO:
    case EBUSY: return QString();
    case TComGeraete::kKeinZeichengeraet:
      return ECommError(QStringLiteral("Invalid device handle, access denied"), -1).Text + QStringLiteral("\n") +
             (QFileInfo(pfad).isDir()
                  ? Tr(QStringLiteral("COM%1: \"%2\" ist ein Ordner, keine Gerätedatei einer seriellen Schnittstelle."),
                       QStringLiteral("COM%1: \"%2\" is a folder, not the device file of a serial port."))
                  : Tr(QStringLiteral("COM%1: \"%2\" ist keine Gerätedatei einer seriellen Schnittstelle."),
                       QStringLiteral("COM%1: \"%2\" is not the device file of a serial port.")))
                 .arg(com)
                 .arg(pfad);
    case ENOTTY:
      return ECommError(QStringLiteral("Error updating DataControlBlock"), ENOTTY).Text + QStringLiteral("\n") +
             Tr(QStringLiteral("COM%1: \"%2\" ist kein Terminal und damit keine serielle Schnittstelle."),
                QStringLiteral("COM%1: \"%2\" is not a terminal, so it is no serial port."))
                 .arg(com)
                 .arg(pfad);
    case EACCES:
    case EPERM:
      return Tr(QStringLiteral("COM%1: Keine Berechtigung für \"%2\". Der Benutzer braucht Lese- und Schreibrechte "
                               "auf das Gerät, meist über die Gruppe dialout."),
                QStringLiteral("COM%1: No permission for \"%2\". The user needs read and write access to the "
                               "device, usually through the group dialout."))
          .arg(com)
          .arg(pfad);
    default:
      // Path and system text go in with one call, so a percent sign in the path is not taken for a
      // placeholder.
      return Tr(QStringLiteral("COM%1: \"%2\" kann nicht geöffnet werden. %3"),
                QStringLiteral("COM%1: \"%2\" cannot be opened. %3"))
          .arg(com)
          .arg(pfad, Systemfehlertext(fehler));
  }
}

// The first text for a path wins; later ones are dropped until the texts are collected.
void Merken(const QString& pfad, const QString& text) {
  TComMeldungen& m = Meldungen();
  std::lock_guard l(m.lock);
  if (m.pfade.contains(pfad)) return;
  m.pfade << pfad;
  m.texte << text;
}
}  // namespace

// Forgetting the paths as well lets a port that still fails be reported again next time.
QStringList ComMeldungenAbholen() {
  TComMeldungen& m = Meldungen();
  std::lock_guard l(m.lock);
  m.pfade.clear();
  return std::exchange(m.texte, QStringList());
}

// A value beyond the table falls back to entry 6, which is 9600.
uint32_t Baudrate(TBaudRate b) { return kBaudraten[size_t(b) < std::size(kBaudraten) ? size_t(b) : 6]; }

// Bit n of the set selects entry n of the table: bits 0 and 6 give EV_BREAK | EV_RXCHAR.
uint32_t TCommEventTypes::Maske() const {
  uint32_t m = 0;
  for (unsigned a = 0; a < std::size(kEreignisBits); ++a)
    if (bits_ & (1u << a)) m |= kEreignisBits[a];
  return m;
}

// An open port gets the new character at once; a closed one gets it in Open.
void TCommEventChars::Setze(char& feld, char c) {
  feld = c;
  owner_.UpdateDCB();
}

TCustomComm::TCustomComm(QObject* owner) : QObject(owner) {}

// The flag goes down first: a HandleEvents call still on the stack holds a share of it and then
// leaves the freed object alone.
TCustomComm::~TCustomComm() {
  *lebt_ = false;
  Close();
}

std::shared_ptr<TComGeraet> TCustomComm::Handle() const {
  std::lock_guard l(handleLock_);
  return handle_;
}

void TCustomComm::SetHandle(std::shared_ptr<TComGeraet> handle) {
  std::lock_guard l(handleLock_);
  handle_ = std::move(handle);
}

bool TCustomComm::IsOpen() const { return Handle() != nullptr; }

void TCustomComm::OpenHandle() {
  // Port 0 stands for no port and is not an error.
  if (port_ == 0) return;
  int fehler = 0;
  std::shared_ptr<TComGeraet> g = ComGeraete().Oeffnen(port_, fehler);
  if (g) {
    SetHandle(std::move(g));
    return;
  }
  // A port that cannot be used is told once at the run start, which goes on
  // without it like without a missing port; raising here would end whatever
  // opened it, a settings dialog or the logger as much as a run.
  const QString pfad = ComGeraete().Pfad(port_);
  const QString grund = Unbrauchbar(port_, pfad, fehler);
  if (!grund.isEmpty()) Merken(pfad, grund);
}

void TCustomComm::Open() {
  if (IsOpen()) return;  // a second handle and thread on one port would lose the first
  OpenHandle();
  std::shared_ptr<TComGeraet> g = Handle();
  if (!g) return;
  // The thread takes the event mask at its creation, which is why SetEvents refuses changes while
  // the port is open.
  EventThread = TCommEventThread::Create(g, events_.Maske(), this);
  UpdateTimeouts();
  UpdateDCB();
  if (int e = g->PufferSetzen(readBufferSize_, writeBufferSize_)) Fehler("Error initializing Read/Write Buffers", e);
}

void TCustomComm::Close() {
  if (!IsOpen()) return;
  if (EventThread) {
    // Terminated before the device closes, so no event still on its way reaches a handler. The
    // thread holds itself until it ends, and nobody waits for it here.
    EventThread->Terminate();
    EventThread.reset();
  }
  // The handle is taken out under the lock but closed outside it, so other threads asking for it
  // meanwhile get null without waiting for the close.
  std::shared_ptr<TComGeraet> g;
  {
    std::lock_guard l(handleLock_);
    g = std::move(handle_);
  }
  // Wakes the event thread and any transfer under way on another thread;
  // none of them touches the port afterwards.
  if (g) g->Schliessen();
}

// Setting the same number again also closes and reopens the port. Number 0 leaves it closed.
void TCustomComm::SetPort(uint8_t n) {
  PurgeIn();
  PurgeOut();
  if (IsOpen()) Close();
  port_ = n;
  if (n != 0) Open();
}

void TCustomComm::SetBaudRate(TBaudRate b) {
  baudRate_ = b;
  UpdateDCB();
}

void TCustomComm::SetParity(TParity p) {
  parity_ = p;
  UpdateDCB();
}

void TCustomComm::SetStopbits(TStopBits s) {
  stopbits_ = s;
  UpdateDCB();
}

void TCustomComm::SetDatabits(TDataBits d) {
  databits_ = d;
  UpdateDCB();
}

void TCustomComm::SetEvents(TCommEventTypes e) {
  if (e == events_) return;
  if (IsOpen()) Fehler("Port already assigned (open)", -1);
  events_ = e;
}

void TCustomComm::SetReadBufferSize(int n) {
  if (n == readBufferSize_) return;
  if (IsOpen()) Fehler("Port already assigned (open)", -1);
  // Handed to the device only in Open, hence the refusal while it is open.
  readBufferSize_ = n;
}

void TCustomComm::SetWriteBufferSize(int n) {
  if (n == writeBufferSize_) return;
  if (IsOpen()) Fehler("Port already assigned (open)", -1);
  writeBufferSize_ = n;
}

// Returns the number of bytes written, 0 when the port is not open or is closed meanwhile, and -1
// on a timeout. Reads and writes share IOLock, so one waits for the other; Close does not take it
// and can therefore break off a transfer.
int TCustomComm::Write(const void* buffer, int count) {
  std::shared_ptr<TComGeraet> g = Handle();
  if (!g) return 0;
  std::lock_guard l(IOLock);
  const TComTransfer t = g->Schreiben(buffer, std::max(0, count), WriteTimeout);
  if (t.Fehler) {
    if (g->Geschlossen()) return 0;  // closed meanwhile by another thread
    Fehler("Write error", t.Fehler);
  }
  return t.Zeitueberschreitung ? -1 : t.Anzahl;
}

// Results are as in Write. A count of 0 or less returns before the port is touched.
int TCustomComm::Read(void* buffer, int count) {
  if (count <= 0) return 0;
  std::shared_ptr<TComGeraet> g = Handle();
  if (!g) return 0;
  std::lock_guard l(IOLock);
  const TComTransfer t = g->Lesen(buffer, count);
  if (t.Fehler) {
    if (g->Geschlossen()) return 0;
    Fehler("Read error", t.Fehler);
  }
  return t.Zeitueberschreitung ? -1 : t.Anzahl;
}

// Returns -1 for a closed port or a failed query, so 0 really means that nothing is waiting.
int TCustomComm::InQueue() {
  std::shared_ptr<TComGeraet> g = Handle();
  uint32_t fehler = 0;
  int ein = 0, aus = 0;
  if (!g || g->Status(fehler, ein, aus) != 0) return -1;
  return ein;
}

int TCustomComm::OutQueue() {
  std::shared_ptr<TComGeraet> g = Handle();
  uint32_t fehler = 0;
  int ein = 0, aus = 0;
  if (!g || g->Status(fehler, ein, aus) != 0) return -1;
  return aus;
}

void TCustomComm::PurgeIn() {
  if (std::shared_ptr<TComGeraet> g = Handle()) g->Leeren(PURGE_RXABORT | PURGE_RXCLEAR);
}

void TCustomComm::PurgeOut() {
  if (std::shared_ptr<TComGeraet> g = Handle()) g->Leeren(PURGE_TXABORT | PURGE_TXCLEAR);
}

// Does nothing while closed, so the setters can be used before Open, which sends everything
// together.
void TCustomComm::UpdateDCB() {
  std::shared_ptr<TComGeraet> g = Handle();
  if (!g) return;
  TComDCB d;
  g->ZustandLesen(d);  // a port that cannot report it refuses the write below
  d.BaudRate = Baudrate(baudRate_);
  d.Parity = uint8_t(parity_);
  d.StopBits = uint8_t(stopbits_);
  // The enumeration starts at four data bits: value 4 gives 8.
  d.ByteSize = uint8_t(int(databits_) + 4);
  d.XonChar = EventChars.XonChar();
  d.XoffChar = EventChars.XoffChar();
  d.ErrorChar = EventChars.ErrorChar();
  d.EofChar = EventChars.EofChar();
  d.EvtChar = EventChars.EvtChar();
  // A quarter of the read buffer for both limits: 4096 bytes give 1024.
  d.XonLim = d.XoffLim = uint16_t(readBufferSize_ / 4);
  // Either switch replaces the flags read from the port. If both are set, the second assignment
  // wins and RTS is enabled, not DTR.
  if (Multimeter) d.Flags = dcbBinary | dcbDtrEnable;
  if (BisteGDM) d.Flags = dcbBinary | dcbRtsEnable;
  if (int e = g->ZustandSetzen(d)) Fehler("Error updating DataControlBlock", e);
  // Kept only after the port has accepted it, so DCB holds the last settings that took effect.
  DCB = d;
}

void TCustomComm::UpdateTimeouts() {
  std::shared_ptr<TComGeraet> g = Handle();
  if (!g) return;
  // A read returns at once with what has arrived; the component's own
  // waits bound both directions.
  const TComZeiten z{kMaxDword, 0, 0, 0, 0};
  if (int e = g->ZeitenSetzen(z)) Fehler("Error updating CommTimeouts", e);
}

// A closed port, a failed query and a line number outside 1 to 4 all read as false.
bool TCustomComm::GetModemLine(int line) {
  std::shared_ptr<TComGeraet> g = Handle();
  uint32_t s = 0;
  if (!g || g->Modemstatus(s) != 0) return false;
  switch (line) {
    case 1: return s & MS_CTS_ON;
    case 2: return s & MS_DSR_ON;
    case 3: return s & MS_RING_ON;
    case 4: return s & MS_RLSD_ON;
    default: return false;
  }
}

// Silently ignored on a closed port, whereas EscapeComm on its own would throw.
void TCustomComm::SetDTR(bool on) {
  if (IsOpen()) EscapeComm(on ? SETDTR : CLRDTR);
}

void TCustomComm::SetRTS(bool on) {
  if (IsOpen()) EscapeComm(on ? SETRTS : CLRRTS);
}

void TCustomComm::SetBreak(bool on) {
  if (!IsOpen()) return;
  EscapeComm(on ? SETBREAK : CLRBREAK);
  // Whatever was waiting in either direction is discarded, both when the break begins and when it
  // ends.
  if (std::shared_ptr<TComGeraet> g = Handle()) g->Leeren(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

void TCustomComm::EscapeComm(int code) {
  std::shared_ptr<TComGeraet> g = Handle();
  if (!g) Fehler("Port not open, unable to complete operation", -1);
  if (int e = g->Escape(code)) Fehler("EscapeCommFunction failure", e);
}

// Called by the event thread's hand-over in the user-interface thread. One mask can carry several
// events, which are reported in the fixed order below: EV_CTS | EV_RXCHAR with 5 bytes waiting
// calls OnCts, then OnRxChar with 5.
void TCustomComm::HandleEvents(uint32_t mask) {
  uint32_t fehler = 0;
  int ein = 0, aus = 0;
  if (std::shared_ptr<TComGeraet> g = Handle()) g->Status(fehler, ein, aus);
  // A handler may free this port (a change of the COM index does); then
  // nothing further of it may be touched.
  const std::shared_ptr<bool> lebt = lebt_;
  auto melde = [&](uint32_t bit, TNotify TCustomComm::*handler) {
    if (!*lebt || !(mask & bit)) return;
    const TNotify h = this->*handler;  // the handler may free the port, and with it itself
    if (h) h(this);
  };
  melde(EV_BREAK, &TCustomComm::OnBreak);
  melde(EV_CTS, &TCustomComm::OnCts);
  melde(EV_DSR, &TCustomComm::OnDsr);
  if (*lebt && (mask & EV_ERR)) {
    if (const auto h = OnErr) h(this, fehler);
  }
  melde(EV_RING, &TCustomComm::OnRing);
  melde(EV_RLSD, &TCustomComm::OnRlsd);
  // The byte count dates from the start of this call. With nothing waiting, or no handle left, the
  // handler is not called.
  if (*lebt && (mask & EV_RXCHAR) && ein > 0) {
    if (const auto h = OnRxChar) h(this, ein);
  }
  // One event serves two handlers, OnReceive before OnRxFlag.
  melde(EV_RXFLAG, &TCustomComm::OnReceive);
  melde(EV_RXFLAG, &TCustomComm::OnRxFlag);
  melde(EV_TXEMPTY, &TCustomComm::OnTxEmpty);
}
