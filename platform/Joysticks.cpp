#include "Joysticks.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>

#ifdef __linux__
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>
#endif

namespace {
class TKeineJoysticks : public TJoysticks {
 public:
  int Anzahl() override { return 0; }
  int Position(int, TJoyInfo&) override { return JOYERR_PARMS; }
};

TKeineJoysticks& KeineJoysticks() {
  static TKeineJoysticks j;
  return j;
}

TJoysticks* g_joysticks = nullptr;

#ifdef __linux__
// The joystick API delivers changes only; each open node keeps the state that
// its events have built so far.
class TLinuxJoysticks : public TJoysticks {
 public:
  static constexpr int kAnzahl = 16;
  ~TLinuxJoysticks() override {
    for (auto& j : js_)
      if (j.fd >= 0) ::close(j.fd);
  }

  int Anzahl() override { return kAnzahl; }

  int Position(int id, TJoyInfo& info) override {
    if (id < 0 || id >= kAnzahl) return JOYERR_PARMS;
    std::lock_guard l(lock_);
    TJs& j = js_[id];
    if (j.fd < 0) {
      const std::string pfad = "/dev/input/js" + std::to_string(id);
      // O_NONBLOCK ends the read loop below with EAGAIN once the queue is empty; a blocking read
      // would hold the lock until the stick moved.
      j.fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (j.fd < 0) return JOYERR_UNPLUGGED;
      j = TJs{j.fd};
    }
    js_event e{};
    for (;;) {
      const ssize_t n = ::read(j.fd, &e, sizeof e);
      if (n == ssize_t(sizeof e)) {
        Anwenden(j, e);
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
      // Unplugged: the node reports an error; try again at the next call.
      ::close(j.fd);
      j = TJs{};
      return JOYERR_UNPLUGGED;
    }
    info.wXpos = Roh(j.achsen[0]);
    info.wYpos = Roh(j.achsen[1]);
    info.wZpos = Roh(j.achsen[2]);
    info.wButtons = j.knoepfe;
    return JOYERR_NOERROR;
  }

 private:
  struct TJs {
    int fd = -1;
    int achsen[3] = {0, 0, 0};
    uint32_t knoepfe = 0;
  };

  static void Anwenden(TJs& j, const js_event& e) {
    // A freshly opened node first reports its current state as events marked JS_EVENT_INIT;
    // without the mark they set the state like later changes.
    const uint8_t art = e.type & uint8_t(~JS_EVENT_INIT);
    if (art == JS_EVENT_AXIS && e.number < 3) j.achsen[e.number] = e.value;
    if (art == JS_EVENT_BUTTON && e.number < 32) {
      if (e.value)
        j.knoepfe |= 1u << e.number;
      else
        j.knoepfe &= ~(1u << e.number);
    }
  }
  // -32767..32767 onto 0..65535, the middle onto 32768.
  static uint32_t Roh(int wert) {
    // Rounds to nearest: 0 gives v = 32767, which scales to 32767.5 and becomes 32768. The product
    // can pass 8 billion, hence 64 bits.
    const int64_t v = std::clamp<int64_t>(wert, -32767, 32767) + 32767;
    return uint32_t((v * 65535 * 2 + 65534) / (2 * 65534));
  }

  std::mutex lock_;
  TJs js_[kAnzahl];
};
#endif
}  // namespace

TJoysticks& Joysticks() { return g_joysticks ? *g_joysticks : KeineJoysticks(); }
TJoysticks* SetJoysticks(TJoysticks* joysticks) {
  TJoysticks* vorher = g_joysticks;
  g_joysticks = joysticks;
  return vorher;
}

TJoysticks& SystemJoysticks() {
#ifdef __linux__
  static TLinuxJoysticks j;
  return j;
#else
  return KeineJoysticks();
#endif
}
