/*
 * Checks each access against the granted ports first: a refused one goes to Verweigert and reaches
 * neither device nor Werte. An allowed one goes to the device attached at the port, or to Werte if
 * there is none, and is logged in Protokoll. Writes are logged before the device sees them, reads
 * afterwards, when their value is known.
 */
#include "SimPortIO.h"

TSimPortIO::TSimPortIO() : vorher_(SetPortIO(this)) {}
TSimPortIO::~TSimPortIO() { SetPortIO(vorher_); }

void TSimPortIO::Anschliessen(uint16_t erster, uint16_t letzter, TPortEmulator* geraet) {
  geraete_.push_back({erster, letzter, geraet});
}

std::vector<TSimPortIO::TZugriff> TSimPortIO::Zugriffe(size_t ab) const {
  if (ab >= Protokoll.size()) return {};
  return {Protokoll.begin() + long(ab), Protokoll.end()};
}

// Where ranges overlap, the device attached first wins.
TPortEmulator* TSimPortIO::GeraetAn(uint16_t port) const {
  for (const TBereich& b : geraete_)
    if (port >= b.Erster && port <= b.Letzter) return b.Geraet;
  return nullptr;
}

uint8_t TSimPortIO::Byte(uint16_t port) const {
  auto it = Werte.find(port);
  return it == Werte.end() ? 0xFF : it->second;
}

int TSimPortIO::Freigeben(uint16_t erster, uint16_t letzter, bool erlauben) {
  Freigaben.push_back({erster, letzter, erlauben});
  // An empty range succeeds without granting anything, even while Verweigern is set.
  if (letzter < erster) return 0;
  if (Verweigern) return 1;  // EPERM
  Merke(erster, letzter, erlauben);
  return 0;
}

uint8_t TSimPortIO::In(uint16_t port) {
  if (!Erlaubt(port)) {
    Verweigert.push_back({In8, port, 0});
    return 0xFF;
  }
  TPortEmulator* g = GeraetAn(port);
  const uint8_t w = g ? g->Lies(port) : Byte(port);
  Protokoll.push_back({In8, port, w});
  return w;
}

void TSimPortIO::Out(uint16_t port, uint8_t wert) {
  if (!Erlaubt(port)) {
    Verweigert.push_back({Out8, port, wert});
    return;
  }
  Protokoll.push_back({Out8, port, wert});
  if (TPortEmulator* g = GeraetAn(port))
    g->Schreib(port, wert);
  else
    Werte[port] = wert;
}

uint16_t TSimPortIO::InW(uint16_t port) {
  if (!ErlaubtW(port)) {
    // The log holds 0 as the value, although the program reads 0xFFFF.
    Verweigert.push_back({In16, port, 0});
    return 0xFFFF;
  }
  TPortEmulator* g = GeraetAn(port);
  // The first port alone selects the device, which then gets the whole word. Without one, bytes
  // 0x34 and 0x12 give 0x1234, and port 0xFFFF takes its high byte from port 0.
  const uint16_t w = g ? g->LiesW(port) : uint16_t(Byte(port) | (Byte(uint16_t(port + 1)) << 8));
  Protokoll.push_back({In16, port, w});
  return w;
}

void TSimPortIO::OutW(uint16_t port, uint16_t wert) {
  if (!ErlaubtW(port)) {
    Verweigert.push_back({Out16, port, wert});
    return;
  }
  Protokoll.push_back({Out16, port, wert});
  if (TPortEmulator* g = GeraetAn(port)) {
    g->SchreibW(port, wert);
  } else {
    Werte[port] = uint8_t(wert);
    Werte[uint16_t(port + 1)] = uint8_t(wert >> 8);
  }
}
