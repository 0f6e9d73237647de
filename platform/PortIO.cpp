#include "PortIO.h"

#include <cerrno>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define VEKTRONA_PORT_IO 1
#endif

bool TPortIO::Erlaubt(uint16_t erster, uint16_t letzter) const {
  for (uint32_t p = erster; p <= letzter; ++p)
    if (!erlaubt_[p]) return false;
  return true;
}

void TPortIO::Merke(uint16_t erster, uint16_t letzter, bool erlauben) {
  for (uint32_t p = erster; p <= letzter; ++p) erlaubt_[p] = erlauben;
}

namespace {
// No port at all: what the program has before it installs the system's access
// and what every test has unless it installs a simulated one.
class TKeinPortIO : public TPortIO {
 public:
  int Freigeben(uint16_t, uint16_t, bool) override { return EPERM; }
  uint8_t In(uint16_t) override { return 0xFF; }
  void Out(uint16_t, uint8_t) override {}
  uint16_t InW(uint16_t) override { return 0xFFFF; }
  void OutW(uint16_t, uint16_t) override {}
};

class TSystemPortIO : public TPortIO {
 public:
  int Freigeben(uint16_t erster, uint16_t letzter, bool erlauben) override {
    if (letzter < erster) return 0;
#ifdef VEKTRONA_PORT_IO
    if (ioperm(erster, unsigned(letzter) - erster + 1, erlauben ? 1 : 0) != 0) return errno;
    Merke(erster, letzter, erlauben);
    return 0;
#else
    return ENOSYS;
#endif
  }
  // An instruction on a port that the system did not allow would kill the
  // process; such an access is refused here instead.
  uint8_t In(uint16_t port) override {
#ifdef VEKTRONA_PORT_IO
    if (Erlaubt(port)) return inb(port);
#endif
    return 0xFF;
  }
  void Out(uint16_t port, uint8_t wert) override {
#ifdef VEKTRONA_PORT_IO
    if (Erlaubt(port)) outb(wert, port);
#endif
  }
  uint16_t InW(uint16_t port) override {
#ifdef VEKTRONA_PORT_IO
    if (ErlaubtW(port)) return inw(port);
#endif
    return 0xFFFF;
  }
  void OutW(uint16_t port, uint16_t wert) override {
#ifdef VEKTRONA_PORT_IO
    if (ErlaubtW(port)) outw(wert, port);
#endif
  }
};

TKeinPortIO& KeinPortIO() {
  static TKeinPortIO io;
  return io;
}

TPortIO* g_portIO = nullptr;
}  // namespace

TPortIO& PortIO() { return g_portIO ? *g_portIO : KeinPortIO(); }
TPortIO* SetPortIO(TPortIO* io) {
  TPortIO* vorher = g_portIO;
  g_portIO = io;
  return vorher;
}

TPortIO& SystemPortIO() {
  static TSystemPortIO io;
  return io;
}
