/*
 * Keeps the driver's state and its port permissions. The calls build on each other: OpenSCM,
 * InstallDriver, StartDriver, OpenDevice, then GrantPortRange and ActivateMap; one made too early
 * returns an error code. GrantPortRange edits only the wanted map, map_, through the device calls,
 * and ActivateMap passes its differences from wirksam_ to the system. Stopping the driver
 * withdraws the granted ports and locks both maps again.
 */
#include "PortDriver.h"

#include <cerrno>

#include "PortIO.h"
#include "ProgramFolder.h"

namespace {
// Port 888 is bit 0 of byte 111; a set bit means locked.
bool Gesperrt(const std::array<uint8_t, 8192>& map, uint32_t port) { return (map[port >> 3] >> (port & 7)) & 1; }
}  // namespace

TNT40::TNT40() {
  // Every port starts locked, and since both maps agree there is nothing to transfer yet.
  map_.fill(0xFF);
  wirksam_.fill(0xFF);
  ProgrammOrdner = ProgramFolder();
}

TNT40& PortDriver() {
  // Created at the first call, so code that runs during program start can use it too.
  static TNT40 driver;
  return driver;
}

int TNT40::OpenSCM() {
  Dienstmanager = true;
  return 0;
}

int TNT40::CloseSCM() {
  Dienstmanager = false;
  return 0;
}

int TNT40::InstallDriver() {
  // The paths are set before the checks, so they are filled in even when the call returns an
  // error.
  TreiberOrdner = ProgrammOrdner;
  DienstName = QStringLiteral("gwiopm");
  TreiberDatei = TreiberOrdner + DienstName + QStringLiteral(".sys");
  if (!Dienstmanager) return EBADF;
  if (installiert_) return EEXIST;
  installiert_ = true;
  return 0;
}

int TNT40::StartDriver() {
  if (!Dienstmanager) return EBADF;
  if (!installiert_) return ENOENT;
  if (gestartet_) return EALREADY;
  gestartet_ = true;
  // Forgets an earlier refusal; the next ActivateMap decides anew.
  verfuegbar_ = true;
  return 0;
}

int TNT40::StopDriver() {
  if (!Dienstmanager) return EBADF;
  if (!installiert_) return ENOENT;
  if (!gestartet_) return ESRCH;
  // A stopped driver leaves the process no port.
  FreigabenZuruecknehmen();
  CloseDevice();
  gestartet_ = false;
  return 0;
}

int TNT40::RemoveDriver() {
  // The result is ignored because a driver that was not running can still be removed.
  StopDriver();
  if (!Dienstmanager) return EBADF;
  if (!installiert_) return ENOENT;
  installiert_ = false;
  return 0;
}

int TNT40::OpenDevice() {
  // An open device is closed first, even if the driver turns out not to be started; each
  // successful open gets a new number.
  if (Geraet >= 0) CloseDevice();
  if (!gestartet_) return ENOENT;
  Geraet = naechstesGeraet_++;
  return 0;
}

int TNT40::CloseDevice() {
  Geraet = -1;
  return 0;
}

int TNT40::DeviceControl(uint32_t funktion, uint32_t& wert) {
  // Cleared first, so the caller gets 0 with every error.
  wert = 0;
  if (Geraet < 0) return kGeraetNichtOffen;
  const uint32_t ein[3] = {0, 0, 0};
  uint32_t aus[3] = {0, 0, 0};
  if (int r = Steuern(CtlCode(kGeraetetyp, funktion, 0, 0), ein, aus)) return r;
  wert = aus[0];
  return 0;
}

int TNT40::DeviceControlByte(uint32_t funktion, uint16_t index, uint8_t& byte) {
  if (Geraet < 0) return kGeraetNichtOffen;
  const uint32_t ein[3] = {index, byte, 0};
  uint32_t aus[3] = {0, 0, 0};
  if (int r = Steuern(CtlCode(kGeraetetyp, funktion, 0, 0), ein, aus)) return r;
  // The answer to a read. A write leaves aus[1] at 0, so byte comes back as 0; WriteMapByte passes
  // its own copy, and its caller sees nothing of this.
  byte = uint8_t(aus[1]);
  return 0;
}

int TNT40::WriteMapByte(uint16_t index, uint8_t byte) { return DeviceControlByte(kSchreibeMapByte, index, byte); }
int TNT40::ReadMapByte(uint16_t index, uint8_t& byte) { return DeviceControlByte(kLiesMapByte, index, byte); }

int TNT40::ActivateMap() {
  uint32_t wert = 0;
  return DeviceControl(kMapAktivieren, wert);
}

// Each map byte is read once, changed bit by bit and written once, so ports outside the range keep
// their bits. Allowing 888 to 890 clears bits 0 to 2 of byte 111, turning 0xFF into 0xF8. An error
// midway leaves the bytes already written.
int TNT40::GrantPortRange(uint16_t erster, uint16_t letzter, bool erlauben) {
  if (letzter < erster) return 0;
  uint8_t byte = 255;
  // Wider than the port number: a 16-bit counter would wrap after 65535 and the loop would not
  // end.
  for (uint32_t p = erster; p <= letzter; ++p) {
    if (p == erster || p % 8 == 0)
      if (int r = ReadMapByte(uint16_t(p / 8), byte)) return r;
    if (erlauben)
      byte = uint8_t(byte & ~(1u << (p % 8)));
    else
      byte = uint8_t(byte | (1u << (p % 8)));
    if (p == letzter || p % 8 == 7)
      if (int r = WriteMapByte(uint16_t(p / 8), byte)) return r;
  }
  return 0;
}

int TNT40::Steuern(uint32_t code, const uint32_t (&ein)[3], uint32_t (&aus)[3]) {
  switch (code) {
    case CtlCode(kGeraetetyp, kSchreibeMapByte, 0, 0):
      // The map has 8192 bytes, so 8191, which holds ports 65528 to 65535, is the last valid
      // index.
      if (ein[0] >= map_.size()) return EINVAL;
      map_[ein[0]] = uint8_t(ein[1]);
      return 0;
    case CtlCode(kGeraetetyp, kLiesMapByte, 0, 0):
      if (ein[0] >= map_.size()) return EINVAL;
      aus[1] = map_[ein[0]];
      return 0;
    case CtlCode(kGeraetetyp, kMapAktivieren, 0, 0):
      return MapUebertragen();
    default:
      return EINVAL;
  }
}

int TNT40::MapUebertragen() {
  TPortIO& io = PortIO();
  int fehler = 0;
  uint32_t p = 0;
  while (p < 65536) {
    if (map_[p >> 3] == wirksam_[p >> 3]) {
      // On to the next multiple of eight: 16 becomes 24, and 21 becomes 24 too.
      p = (p | 7) + 1;
      continue;
    }
    if (Gesperrt(map_, p) == Gesperrt(wirksam_, p)) {
      ++p;
      continue;
    }
    // One call per run of ports that change the same way.
    const bool erlauben = !Gesperrt(map_, p);
    uint32_t bis = p;
    while (bis + 1 < 65536 && Gesperrt(map_, bis + 1) != Gesperrt(wirksam_, bis + 1) &&
           Gesperrt(map_, bis + 1) == !erlauben)
      ++bis;
    if (int r = io.Freigeben(uint16_t(p), uint16_t(bis), erlauben)) {
      // The first error is the one returned, but the remaining runs are still tried. A failed run
      // is not entered in wirksam_, so the next ActivateMap tries it again.
      if (!fehler) fehler = r;
    } else {
      for (uint32_t q = p; q <= bis; ++q) {
        const uint8_t bit = uint8_t(1u << (q & 7));
        wirksam_[q >> 3] = uint8_t(erlauben ? wirksam_[q >> 3] & ~bit : wirksam_[q >> 3] | bit);
      }
    }
    p = bis + 1;
  }
  verfuegbar_ = fehler == 0;
  return fehler;
}

void TNT40::FreigabenZuruecknehmen() {
  TPortIO& io = PortIO();
  uint32_t p = 0;
  while (p < 65536) {
    // Goes by wirksam_, not map_: ports allowed in map_ but not yet activated were never granted.
    if (Gesperrt(wirksam_, p)) {
      ++p;
      continue;
    }
    uint32_t bis = p;
    while (bis + 1 < 65536 && !Gesperrt(wirksam_, bis + 1)) ++bis;
    io.Freigeben(uint16_t(p), uint16_t(bis), false);
    p = bis + 1;
  }
  // After a new start, ports have to be allowed and activated again.
  map_.fill(0xFF);
  wirksam_.fill(0xFF);
}

uint8_t PortIn(uint16_t port) { return PortIO().In(port); }
void PortOut(uint16_t port, uint8_t wert) { PortIO().Out(port, wert); }
uint16_t PortInW(uint16_t port) { return PortIO().InW(port); }
void PortOutW(uint16_t port, uint16_t wert) { PortIO().OutW(port, wert); }
bool PortsErreichbar(uint16_t erster, uint16_t letzter) { return PortIO().Erlaubt(erster, letzter); }
