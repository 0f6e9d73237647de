/*
 * Simulates serial ports in memory, so that a program's port calls can be driven, answered and
 * recorded without hardware. A handle object forwards each call to a shared port state under one
 * recursive lock, and yields EBADF or nothing once it is closed. Written bytes go into the log and
 * on to an attached device. Its answers come back through Senden, which queues them, flags an
 * event and wakes the waiting thread. The lock has to be recursive because a device is called
 * while it is held and calls the port again. Two devices are included, one that loops control
 * lines back and one that answers scripted requests.
 */
#include "SerialPortSim.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

using TLock = std::unique_lock<std::recursive_mutex>;

// The program's handle on a simulated port; closed, it reaches nothing.
class TSimComGeraet : public TComGeraet {
 public:
  TSimComGeraet(std::shared_ptr<TSimCom> port, uint64_t handle) : port_(std::move(port)), handle_(handle) {}
  ~TSimComGeraet() override { Schliessen(); }

  int ZustandLesen(TComDCB& dcb) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    dcb = port_->DCB;
    return 0;
  }
  // The attempt is logged before the preset error is looked at, so refused settings show in the
  // log too while DCB keeps its old content. Anlegen must come after the assignment because it
  // reads the flags from DCB.
  int ZustandSetzen(const TComDCB& dcb) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    port_->Eintragen({TSimCom::Zustand, 0, {}, dcb});
    if (port_->ZustandFehler) return port_->ZustandFehler;
    port_->DCB = dcb;
    Anlegen();
    return 0;
  }
  int ZeitenSetzen(const TComZeiten& zeiten) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    port_->Eintragen({TSimCom::Zeiten, 0, {}, {}});
    if (port_->ZeitenFehler) return port_->ZeitenFehler;
    port_->ZeitenGesetzt = zeiten;
    return 0;
  }
  int PufferSetzen(int eingang, int ausgang) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    port_->Eintragen({TSimCom::Puffer, uint32_t(eingang), {}, {}});
    if (port_->PufferFehler) return port_->PufferFehler;
    port_->EingangsPuffer = eingang;
    port_->AusgangsPuffer = ausgang;
    return 0;
  }
  // SETXOFF and SETXON leave no trace but the log entry. An unknown function is logged as well
  // before it gives EINVAL.
  int Escape(int funktion) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    port_->Eintragen({TSimCom::Escape, uint32_t(funktion), {}, {}});
    if (port_->EscapeFehler) return port_->EscapeFehler;
    switch (funktion) {
      case SETDTR: port_->Linie(port_->dtr_, true, "DTR"); break;
      case CLRDTR: port_->Linie(port_->dtr_, false, "DTR"); break;
      case SETRTS: port_->Linie(port_->rts_, true, "RTS"); break;
      case CLRRTS: port_->Linie(port_->rts_, false, "RTS"); break;
      case SETBREAK: port_->Linie(port_->break_, true, "BRK"); break;
      case CLRBREAK: port_->Linie(port_->break_, false, "BRK"); break;
      case SETXOFF:
      case SETXON: break;
      default: return EINVAL;
    }
    return 0;
  }
  int Modemstatus(uint32_t& status) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    if (port_->ModemFehler) return port_->ModemFehler;
    status = (port_->cts_ ? MS_CTS_ON : 0) | (port_->dsr_ ? MS_DSR_ON : 0) | (port_->ring_ ? MS_RING_ON : 0) |
             (port_->dcd_ ? MS_RLSD_ON : 0);
    return 0;
  }
  int Leeren(uint32_t was) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    port_->Eintragen({TSimCom::Leeren, was, {}, {}});
    if (was & (PURGE_RXABORT | PURGE_RXCLEAR)) port_->eingang_.clear();
    if (was & (PURGE_TXABORT | PURGE_TXCLEAR)) port_->AusgangWartend = 0;
    return 0;
  }
  int Status(uint32_t& fehler, int& eingang, int& ausgang) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    // Reading the line errors clears them: a second call reports 0 unless LeitungsFehler has added
    // new ones in between.
    fehler = port_->fehler_;
    port_->fehler_ = 0;
    eingang = int(port_->eingang_.size());
    ausgang = port_->AusgangWartend;
    return 0;
  }
  TComTransfer Lesen(void* puffer, int n) override {
    // The hook runs before the lock is taken, so it may block without stopping other threads that
    // use the port. If the handle is closed meanwhile, the check below returns EBADF.
    if (port_->BeimLesen) port_->BeimLesen();
    TLock l(port_->lock_);
    if (!Offen()) return {0, false, EBADF};
    if (port_->LeseFehler) return {0, false, port_->LeseFehler};
    // A hanging read reports its time-out at once instead of waiting; the queued bytes stay and
    // nothing is logged.
    if (port_->LesenHaengt) return {0, true, 0};
    // Takes what is there and never waits: with n = 8 and 3 bytes queued it returns 3, and the log
    // entry holds the value 8 with those 3 bytes. A negative n reads nothing.
    const size_t k = std::min(size_t(std::max(0, n)), port_->eingang_.size());
    std::vector<uint8_t> bytes(port_->eingang_.begin(), port_->eingang_.begin() + long(k));
    port_->eingang_.erase(port_->eingang_.begin(), port_->eingang_.begin() + long(k));
    std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(puffer));
    port_->Eintragen({TSimCom::Lesen, uint32_t(n), bytes, {}});
    return {int(k), false, 0};
  }
  TComTransfer Schreiben(const void* puffer, int n, int) override {
    if (port_->BeimSchreiben) port_->BeimSchreiben();
    TLock l(port_->lock_);
    if (!Offen()) return {0, false, EBADF};
    if (port_->SchreibFehler) return {0, false, port_->SchreibFehler};
    const auto* p = static_cast<const uint8_t*>(puffer);
    std::vector<uint8_t> bytes(p, p + std::max(0, n));
    if (port_->SchreibenHaengt) return {0, true, 0};
    port_->Eintragen({TSimCom::Schreiben, uint32_t(n), bytes, {}});
    // The write is logged and reported as sent before the device sees it, so anything the device
    // causes comes later in the log. An empty write raises the event too but does not reach the
    // device.
    port_->Melden(EV_TXEMPTY);
    if (port_->Geraet && !bytes.empty()) port_->Geraet->Empfangen(*port_, bytes);
    return {n, false, 0};
  }
  int EreignisMaske(uint32_t maske) override {
    TLock l(port_->lock_);
    if (!Offen()) return EBADF;
    port_->Eintragen({TSimCom::Maske, maske, {}, {}});
    port_->EreignisMaske = maske;
    // Events from before the new mask are dropped, so only later ones can end a wait.
    port_->anstehend_ = 0;
    return 0;
  }
  // Returns the pending events that the mask lets through and clears just those. With EV_RXCHAR
  // and EV_TXEMPTY pending and a mask of EV_RXCHAR, it returns EV_RXCHAR and leaves EV_TXEMPTY
  // pending. The result 0 means that the handle is closed. The wait gives up one level of the
  // lock, so the calling thread must not already hold it.
  uint32_t EreignisWarten() override {
    TLock l(port_->lock_);
    for (;;) {
      if (!Offen()) return 0;
      if (const uint32_t e = port_->anstehend_ & port_->EreignisMaske) {
        port_->anstehend_ &= ~e;
        ++port_->abgeholt_;
        port_->geweckt_.notify_all();
        return e;
      }
      port_->geweckt_.wait(l);
    }
  }
  void Schliessen() override {
    TLock l(port_->lock_);
    if (!Offen()) return;
    // Goes first, so that the handle already counts as closed when Linie calls the device;
    // whatever the device sends in response is discarded by Senden. The last notify_all lets a
    // blocked EreignisWarten see the close and return 0.
    port_->handle_ = 0;
    port_->Eintragen({TSimCom::Schliessen, 0, {}, {}});
    // The system drops the lines when the last handle goes.
    port_->Linie(port_->dtr_, false, "DTR");
    port_->Linie(port_->rts_, false, "RTS");
    port_->Linie(port_->break_, false, "BRK");
    port_->eingang_.clear();
    port_->geweckt_.notify_all();
  }
  bool Geschlossen() const override {
    TLock l(port_->lock_);
    return port_->handle_ != handle_;
  }

  // DTR and RTS as the flag word of the control block has them.
  void Anlegen() {
    // Needs the port's lock held by the caller. A mode that matches none of the cases, such as RTS
    // handshake, leaves the line at its present level.
    const uint32_t f = port_->DCB.Flags;
    if ((f & dcbDtrMaske) == 0)
      port_->Linie(port_->dtr_, false, "DTR");
    else if ((f & dcbDtrMaske) == dcbDtrEnable)
      port_->Linie(port_->dtr_, true, "DTR");
    if ((f & dcbRtsMaske) == 0 || (f & dcbRtsMaske) == dcbRtsToggle)
      port_->Linie(port_->rts_, false, "RTS");
    else if ((f & dcbRtsMaske) == dcbRtsEnable)
      port_->Linie(port_->rts_, true, "RTS");
  }

 private:
  // Compares numbers instead of testing for 0: after a close and a new open the port carries
  // another number, so an old handle object stays closed and cannot touch the new session.
  bool Offen() const { return port_->handle_ == handle_; }
  std::shared_ptr<TSimCom> port_;
  const uint64_t handle_;
};

std::shared_ptr<TComGeraet> TSimCom::Oeffne(const std::shared_ptr<TSimCom>& port, int& fehler) {
  // Shared by all ports and counted up before use, so the first handle is 1 and 0 remains free to
  // mean "not open".
  static std::atomic<uint64_t> naechster{0};
  TLock l(port->lock_);
  fehler = !port->Vorhanden             ? ENOENT
           : port->KeinZeichengeraet    ? TComGeraete::kKeinZeichengeraet
           : port->OeffnenFehler != 0   ? port->OeffnenFehler
           : port->handle_ != 0         ? EBUSY
                                        : 0;
  if (fehler) return nullptr;
  port->handle_ = ++naechster;
  ++port->oeffnungen_;
  port->anstehend_ = 0;
  port->Eintragen({Oeffnen, 0, {}, {}});
  auto g = std::make_shared<TSimComGeraet>(port, port->handle_);
  // Raises or drops DTR and RTS by the DCB that the port already holds, which a close does not
  // reset.
  g->Anlegen();
  return g;
}

void TSimCom::Eintragen(TEintrag e) { protokoll_.push_back(std::move(e)); }

// Records and reports real changes only: SETDTR twice in a row gives a single "DTR+". The level is
// stored before the device is called, because the device reads it back through Dtr and Rts.
void TSimCom::Linie(bool& linie, bool an, const char* name) {
  if (linie == an) return;
  linie = an;
  linien_.push_back(std::string(name) + (an ? "+" : "-"));
  if (Geraet) Geraet->Leitungen(*this);
}

// Callers hold the lock. Events merge as bits, so two Senden calls before a wait give one
// EV_RXCHAR; a reader has to empty the queue rather than count events.
void TSimCom::Melden(uint32_t ereignisse) {
  anstehend_ |= ereignisse;
  geweckt_.notify_all();
}

void TSimCom::Senden(const std::vector<uint8_t>& bytes) {
  TLock l(lock_);
  if (handle_ == 0 || bytes.empty()) return;  // nobody listens: the bytes are lost on the line
  eingang_.insert(eingang_.end(), bytes.begin(), bytes.end());
  uint32_t e = EV_RXCHAR;
  // The cast brings the event character into the bytes' range of 0 to 255, so that a value of -1
  // matches 0xFF.
  if (std::find(bytes.begin(), bytes.end(), uint8_t(DCB.EvtChar)) != bytes.end()) e |= EV_RXFLAG;
  Melden(e);
}

void TSimCom::Senden(const std::string& text) { Senden(std::vector<uint8_t>(text.begin(), text.end())); }

namespace {
void Pegel(std::recursive_mutex& m, bool& linie, bool an, uint32_t ereignis, const std::function<void(uint32_t)>& melden) {
  std::lock_guard l(m);
  if (linie == an) return;
  linie = an;
  melden(ereignis);
}
}  // namespace

void TSimCom::SetCts(bool an) {
  Pegel(lock_, cts_, an, EV_CTS, [this](uint32_t e) { Melden(e); });
}
void TSimCom::SetDsr(bool an) {
  Pegel(lock_, dsr_, an, EV_DSR, [this](uint32_t e) { Melden(e); });
}
void TSimCom::SetDcd(bool an) {
  Pegel(lock_, dcd_, an, EV_RLSD, [this](uint32_t e) { Melden(e); });
}
// A rising ring passes 0, which sets no event bit, but Modemstatus shows MS_RING_ON from then on.
void TSimCom::SetRing(bool an) {
  // The ring event comes at the end of a ring, as the UART reports it.
  Pegel(lock_, ring_, an, an ? 0 : EV_RING, [this](uint32_t e) { Melden(e); });
}

void TSimCom::LeitungsFehler(uint32_t fehler) {
  TLock l(lock_);
  fehler_ |= fehler;
  Melden(EV_ERR | ((fehler & CE_BREAK) ? EV_BREAK : 0));
}

void TSimCom::Ereignis(uint32_t ereignisse) {
  TLock l(lock_);
  Melden(ereignisse);
}

bool TSimCom::Dtr() const {
  TLock l(lock_);
  return dtr_;
}
bool TSimCom::Rts() const {
  TLock l(lock_);
  return rts_;
}
bool TSimCom::Break() const {
  TLock l(lock_);
  return break_;
}
bool TSimCom::Offen() const {
  TLock l(lock_);
  return handle_ != 0;
}
int TSimCom::Oeffnungen() const {
  TLock l(lock_);
  return oeffnungen_;
}
std::vector<TSimCom::TEintrag> TSimCom::Protokoll() const {
  TLock l(lock_);
  return protokoll_;
}
std::vector<uint8_t> TSimCom::Geschrieben() const {
  TLock l(lock_);
  std::vector<uint8_t> alles;
  for (const TEintrag& e : protokoll_)
    if (e.Art == Schreiben) alles.insert(alles.end(), e.Bytes.begin(), e.Bytes.end());
  return alles;
}
// Keeps the writes apart where Geschrieben joins them: writes of 2 and 3 bytes give two entries
// here and one run of 5 bytes there.
std::vector<std::vector<uint8_t>> TSimCom::Rahmen() const {
  TLock l(lock_);
  std::vector<std::vector<uint8_t>> r;
  for (const TEintrag& e : protokoll_)
    if (e.Art == Schreiben) r.push_back(e.Bytes);
  return r;
}
std::vector<std::string> TSimCom::Linien() const {
  TLock l(lock_);
  return linien_;
}
std::vector<int> TSimCom::Escapes() const {
  TLock l(lock_);
  std::vector<int> r;
  for (const TEintrag& e : protokoll_)
    if (e.Art == Escape) r.push_back(int(e.Wert));
  return r;
}
size_t TSimCom::Wartend() const {
  TLock l(lock_);
  return eingang_.size();
}
int TSimCom::Abgeholt() const {
  TLock l(lock_);
  return abgeholt_;
}
// The count runs on across openings and ProtokollLeeren, so to wait for one more event pass
// Abgeholt() + 1, read beforehand. An event counts once EreignisWarten takes it, not when the
// program has dealt with it. False means that the time ran out.
bool TSimCom::WarteAufAbholung(int n, int ms) const {
  TLock l(lock_);
  return geweckt_.wait_for(l, std::chrono::milliseconds(ms), [&] { return abgeholt_ >= n; });
}
void TSimCom::ProtokollLeeren() {
  TLock l(lock_);
  protokoll_.clear();
  linien_.clear();
}

// Installs itself for its lifetime and afterwards sets again what SetComGeraete returned, so
// nested instances must end in reverse order.
TSimComGeraete::TSimComGeraete() : vorher_(SetComGeraete(this)) {}
TSimComGeraete::~TSimComGeraete() { SetComGeraete(vorher_); }

// Creates the port on first use. Oeffnen only looks ports up, so a number never requested here
// fails with ENOENT.
TSimCom& TSimComGeraete::Port(int com) {
  std::lock_guard l(lock_);
  auto& p = ports_[com];
  if (!p) p = std::make_shared<TSimCom>();
  return *p;
}

std::vector<int> TSimComGeraete::Versuche() const {
  std::lock_guard l(lock_);
  return versuche_;
}

std::shared_ptr<TComGeraet> TSimComGeraete::Oeffnen(int com, int& fehler) {
  std::shared_ptr<TSimCom> port;
  {
    // Held for the lookup only: opening takes the port's lock and may call its device, which
    // should not happen under this one.
    std::lock_guard l(lock_);
    versuche_.push_back(com);
    auto it = ports_.find(com);
    if (it != ports_.end()) port = it->second;
  }
  if (!port) {
    fehler = ENOENT;
    return nullptr;
  }
  return TSimCom::Oeffne(port, fehler);
}

void TComSchleife::Leitungen(TSimCom& port) {
  // The setters do not pass through Linie, so they do not call Leitungen again and the loop ends
  // here.
  port.SetCts(port.Rts());
  port.SetDsr(port.Dtr());
  port.SetDcd(port.Dtr());
}

void TComSkript::Antwort(std::vector<uint8_t> anfrage, std::vector<uint8_t> antwort) {
  std::lock_guard l(lock_);
  schritte_.push_back({std::move(anfrage), std::move(antwort)});
}

void TComSkript::Antwort(const std::string& anfrage, const std::string& antwort) {
  Antwort(std::vector<uint8_t>(anfrage.begin(), anfrage.end()), std::vector<uint8_t>(antwort.begin(), antwort.end()));
}

// Matches byte by byte against the first open step, and a partial request carries over to the next
// write. On a mismatch all bytes gathered so far become unexpected and the step stays open. With
// 01 02 expected, the input 01 01 02 ends up entirely in Unerwartet, since the second 01 is not
// tried as a new start.
void TComSkript::Empfangen(TSimCom& port, const std::vector<uint8_t>& bytes) {
  std::vector<std::vector<uint8_t>> antworten;
  {
    std::lock_guard l(lock_);
    for (uint8_t b : bytes) {
      empfangen_.push_back(b);
      if (schritte_.empty()) {
        Unerwartet.push_back(b);
        empfangen_.clear();
        continue;
      }
      const std::vector<uint8_t>& anfrage = schritte_.front().Anfrage;
      if (!std::equal(empfangen_.begin(), empfangen_.end(), anfrage.begin(),
                      anfrage.begin() + long(std::min(anfrage.size(), empfangen_.size()))) ||
          empfangen_.size() > anfrage.size()) {
        Unerwartet.insert(Unerwartet.end(), empfangen_.begin(), empfangen_.end());
        empfangen_.clear();
        continue;
      }
      if (empfangen_.size() == anfrage.size()) {
        antworten.push_back(schritte_.front().Antwort);
        schritte_.pop_front();
        empfangen_.clear();
      }
    }
  }
  // Sent after the script's lock is released, so that it is not held while Senden takes the
  // port's. Two requests completed by one write give two separate answers, in script order.
  for (const auto& a : antworten) port.Senden(a);
}

// Tells only that no step is left; Unerwartet has to be checked separately. A step is removed
// before its answer is sent, so this can turn true slightly ahead of the bytes' arrival.
bool TComSkript::Fertig() const {
  std::lock_guard l(lock_);
  return schritte_.empty();
}
