#include "DruckerGeraete.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {
class TKeineDrucker : public TDruckerGeraete {
 public:
  int Oeffnen(int) override { return -1; }
  void Schreiben(int, uint8_t) override {}
  void Schliessen(int) override {}
};

class TSystemDrucker : public TDruckerGeraete {
 public:
  int Oeffnen(int nummer) override {
    if (nummer < 1 || nummer > 3) return -1;
    const std::string pfad = "/dev/lp" + std::to_string(nummer - 1);
    // Non-blocking: the kernel takes the byte at once or, while the printer
    // is busy, not at all; the pass never waits for the device.
    return ::open(pfad.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  }
  void Schreiben(int handle, uint8_t byte) override {
    if (handle < 0) return;
    [[maybe_unused]] ssize_t n = ::write(handle, &byte, 1);
  }
  void Schliessen(int handle) override {
    if (handle >= 0) ::close(handle);
  }
};

TKeineDrucker& KeineDrucker() {
  static TKeineDrucker d;
  return d;
}

TDruckerGeraete* g_drucker = nullptr;
}  // namespace

TDruckerGeraete& DruckerGeraete() { return g_drucker ? *g_drucker : KeineDrucker(); }
TDruckerGeraete* SetDruckerGeraete(TDruckerGeraete* geraete) {
  TDruckerGeraete* vorher = g_drucker;
  g_drucker = geraete;
  return vorher;
}

TDruckerGeraete& SystemDruckerGeraete() {
  static TSystemDrucker d;
  return d;
}
