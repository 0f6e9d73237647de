#include <QFile>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <shared_mutex>

#include "SerialPort.h"

#ifdef __linux__
// termios2 (any baud rate through BOTHER) comes only with the kernel's own
// definitions, which cannot be mixed with <termios.h>; everything here goes
// through ioctl.
#include <asm/termbits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int Fehler(int r) { return r == 0 ? 0 : errno; }

// The modem lines as the original platform numbers them.
uint32_t ModemBits(int tiocm) {
  uint32_t s = 0;
  if (tiocm & TIOCM_CTS) s |= MS_CTS_ON;
  if (tiocm & TIOCM_DSR) s |= MS_DSR_ON;
  if (tiocm & TIOCM_RNG) s |= MS_RING_ON;
  if (tiocm & TIOCM_CAR) s |= MS_RLSD_ON;
  return s;
}

void Roh(termios2& t) {
  t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY | IMAXBEL | IUCLC | IGNPAR);
  t.c_oflag &= ~tcflag_t(OPOST);
  t.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

class TLinuxComGeraet : public TComGeraet {
 public:
  TLinuxComGeraet(int fd, int wecker) : fd_(fd), wecker_(wecker) {}
  ~TLinuxComGeraet() override {
    Schliessen();
    ::close(wecker_);
  }

  int ZustandLesen(TComDCB& dcb) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return EBADF;
    termios2 t{};
    if (ioctl(fd_, TCGETS2, &t) != 0) return errno;
    dcb = letzter_;
    dcb.BaudRate = t.c_ospeed;
    switch (t.c_cflag & CSIZE) {
      case CS5: dcb.ByteSize = 5; break;
      case CS6: dcb.ByteSize = 6; break;
      case CS7: dcb.ByteSize = 7; break;
      default: dcb.ByteSize = 8; break;
    }
    if (!(t.c_cflag & PARENB))
      dcb.Parity = NOPARITY;
    else if (t.c_cflag & CMSPAR)
      dcb.Parity = (t.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
    else
      dcb.Parity = (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
    dcb.StopBits = !(t.c_cflag & CSTOPB) ? ONESTOPBIT : dcb.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS;
    uint32_t f = dcbBinary;
    if (t.c_iflag & INPCK) f |= dcbParity;
    if (t.c_iflag & IXON) f |= dcbOutX;
    if (t.c_iflag & IXOFF) f |= dcbInX;
    int linien = 0;
    const bool modem = ioctl(fd_, TIOCMGET, &linien) == 0;
    if (modem && (linien & TIOCM_DTR)) f |= dcbDtrEnable;
    if (t.c_cflag & CRTSCTS)
      f |= dcbOutxCtsFlow | dcbRtsHandshake;
    else if (modem && (linien & TIOCM_RTS))
      f |= dcbRtsEnable;
    dcb.Flags = f;
    dcb.XonChar = char(t.c_cc[VSTART]);
    dcb.XoffChar = char(t.c_cc[VSTOP]);
    return 0;
  }

  int ZustandSetzen(const TComDCB& dcb) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return EBADF;
    termios2 t{};
    if (ioctl(fd_, TCGETS2, &t) != 0) return errno;
    if (dcb.BaudRate == 0) return EINVAL;  // would hang up the line
    tcflag_t groesse;
    switch (dcb.ByteSize) {
      case 5: groesse = CS5; break;
      case 6: groesse = CS6; break;
      case 7: groesse = CS7; break;
      case 8: groesse = CS8; break;
      default: return EINVAL;
    }
    // As on the original platform: 1.5 stop bits only with 5 data bits, 2 never with 5.
    if (dcb.StopBits > TWOSTOPBITS || (dcb.StopBits == ONE5STOPBITS && dcb.ByteSize != 5) ||
        (dcb.StopBits == TWOSTOPBITS && dcb.ByteSize == 5))
      return EINVAL;
    if (dcb.Parity > SPACEPARITY) return EINVAL;
    Roh(t);
    t.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << IBSHIFT) | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    t.c_cflag |= BOTHER | groesse;
    t.c_ispeed = t.c_ospeed = dcb.BaudRate;
    if (dcb.StopBits != ONESTOPBIT) t.c_cflag |= CSTOPB;
    switch (dcb.Parity) {
      case ODDPARITY: t.c_cflag |= PARENB | PARODD; break;
      case EVENPARITY: t.c_cflag |= PARENB; break;
      case MARKPARITY: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
      case SPACEPARITY: t.c_cflag |= PARENB | CMSPAR; break;
      default: break;
    }
    const uint32_t rts = dcb.Flags & dcbRtsMaske;
    if ((dcb.Flags & dcbOutxCtsFlow) || rts == dcbRtsHandshake) t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~tcflag_t(INPCK | IXON | IXOFF);
    if (dcb.Flags & dcbParity) t.c_iflag |= INPCK;
    if (dcb.Flags & dcbOutX) t.c_iflag |= IXON;
    if (dcb.Flags & dcbInX) t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = cc_t(dcb.XonChar);
    t.c_cc[VSTOP] = cc_t(dcb.XoffChar);
    if (ioctl(fd_, TCSETS2, &t) != 0) return errno;
    // The line rates the driver can make are limited; a rate it cannot come
    // near is refused as the original platform refuses it.
    termios2 ist{};
    if (ioctl(fd_, TCGETS2, &ist) == 0 && ist.c_ospeed != 0 &&
        (ist.c_ospeed > dcb.BaudRate + dcb.BaudRate / 20 || ist.c_ospeed < dcb.BaudRate - dcb.BaudRate / 20))
      return EINVAL;
    // Lines that the device does not have (a pseudo terminal) are no failure of the settings.
    const int dtr = TIOCM_DTR, rtsBit = TIOCM_RTS;
    ioctl(fd_, (dcb.Flags & dcbDtrMaske) == 0 ? TIOCMBIC : TIOCMBIS, &dtr);
    if (rts == 0 || rts == dcbRtsToggle)
      ioctl(fd_, TIOCMBIC, &rtsBit);
    else if (rts == dcbRtsEnable)
      ioctl(fd_, TIOCMBIS, &rtsBit);
    letzter_ = dcb;
    return 0;
  }

  int ZeitenSetzen(const TComZeiten&) override {
    // Reads never block (VMIN and VTIME are 0) and writes take their
    // time-out per call, which is all that the component asks for.
    return geschlossen_ ? EBADF : 0;
  }

  int PufferSetzen(int eingang, int ausgang) override {
    // The kernel's queues have the sizes that the driver gives them.
    if (geschlossen_) return EBADF;
    return eingang < 0 || ausgang < 0 ? EINVAL : 0;
  }

  int Escape(int funktion) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return EBADF;
    const int dtr = TIOCM_DTR, rts = TIOCM_RTS;
    switch (funktion) {
      case SETXOFF: return Fehler(ioctl(fd_, TCXONC, TCOOFF));
      case SETXON: return Fehler(ioctl(fd_, TCXONC, TCOON));
      case SETRTS: return Fehler(ioctl(fd_, TIOCMBIS, &rts));
      case CLRRTS: return Fehler(ioctl(fd_, TIOCMBIC, &rts));
      case SETDTR: return Fehler(ioctl(fd_, TIOCMBIS, &dtr));
      case CLRDTR: return Fehler(ioctl(fd_, TIOCMBIC, &dtr));
      case SETBREAK: return Fehler(ioctl(fd_, TIOCSBRK));
      case CLRBREAK: return Fehler(ioctl(fd_, TIOCCBRK));
      default: return EINVAL;
    }
  }

  int Modemstatus(uint32_t& status) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return EBADF;
    int linien = 0;
    if (ioctl(fd_, TIOCMGET, &linien) != 0) return errno;
    status = ModemBits(linien);
    return 0;
  }

  int Leeren(uint32_t was) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return EBADF;
    const bool ein = was & (PURGE_RXABORT | PURGE_RXCLEAR), aus = was & (PURGE_TXABORT | PURGE_TXCLEAR);
    if (!ein && !aus) return 0;
    return Fehler(ioctl(fd_, TCFLSH, ein && aus ? TCIOFLUSH : ein ? TCIFLUSH : TCOFLUSH));
  }

  int Status(uint32_t& fehler, int& eingang, int& ausgang) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return EBADF;
    eingang = ausgang = 0;
    if (ioctl(fd_, FIONREAD, &eingang) != 0) return errno;
    if (ioctl(fd_, TIOCOUTQ, &ausgang) != 0) ausgang = 0;
    fehler = 0;
    serial_icounter_struct z{};
    if (ioctl(fd_, TIOCGICOUNT, &z) == 0) {
      std::lock_guard g(zaehlerLock_);
      if (z.buf_overrun != gemeldet_.buf_overrun) fehler |= CE_RXOVER;
      if (z.overrun != gemeldet_.overrun) fehler |= CE_OVERRUN;
      if (z.parity != gemeldet_.parity) fehler |= CE_RXPARITY;
      if (z.frame != gemeldet_.frame) fehler |= CE_FRAME;
      if (z.brk != gemeldet_.brk) fehler |= CE_BREAK;
      gemeldet_ = z;
    }
    return 0;
  }

  TComTransfer Lesen(void* puffer, int n) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return {0, false, EBADF};
    for (;;) {
      const ssize_t r = ::read(fd_, puffer, size_t(n));
      if (r >= 0) return {int(r), false, 0};
      if (errno == EINTR) continue;
      if (errno == EAGAIN) return {0, false, 0};
      return {0, false, errno};
    }
  }

  TComTransfer Schreiben(const void* puffer, int n, int zeitMs) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return {0, false, EBADF};
    using Uhr = std::chrono::steady_clock;
    const Uhr::time_point ende = Uhr::now() + std::chrono::milliseconds(std::max(0, zeitMs));
    const auto* p = static_cast<const uint8_t*>(puffer);
    int fertig = 0;
    while (fertig < n) {
      const ssize_t r = ::write(fd_, p + fertig, size_t(n - fertig));
      if (r > 0) {
        fertig += int(r);
        ausgabeOffen_ = true;
        continue;
      }
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 && errno != EAGAIN) return {fertig, false, errno};
      int rest = -1;  // a negative time-out waits without limit
      if (zeitMs >= 0) {
        rest = int(std::chrono::duration_cast<std::chrono::milliseconds>(ende - Uhr::now()).count());
        if (rest <= 0) return {fertig, true, 0};
      }
      pollfd fds[2] = {{fd_, POLLOUT, 0}, {wecker_, POLLIN, 0}};
      if (poll(fds, 2, rest) < 0 && errno != EINTR) return {fertig, false, errno};
      if (geschlossen_) return {fertig, false, EBADF};
    }
    return {fertig, false, 0};
  }

  int EreignisMaske(uint32_t maske) override {
    std::shared_lock l(zugriff_);
    if (geschlossen_) return EBADF;
    maske_ = maske;
    // Only what changes from now on is an event.
    ioctl(fd_, FIONREAD, &eingangGesehen_);
    int linien = 0;
    modemGesehen_ = ioctl(fd_, TIOCMGET, &linien) == 0 ? ModemBits(linien) : 0;
    zaehlerGueltig_ = ioctl(fd_, TIOCGICOUNT, &gesehen_) == 0;
    return 0;
  }

  // Data wakes the wait at once; the modem lines, the line errors and the
  // end of output are compared every 10 ms. (Waiting in TIOCMIWAIT would
  // catch line changes sooner, but nothing can wake that call for a close.)
  uint32_t EreignisWarten() override {
    for (;;) {
      if (geschlossen_) return 0;
      std::shared_lock l(zugriff_);
      if (geschlossen_) return 0;
      const uint32_t maske = maske_;
      int eingang = 0;
      ioctl(fd_, FIONREAD, &eingang);
      const uint32_t ereignisse = Aenderungen(eingang) & maske;
      if (ereignisse) return ereignisse;
      pollfd fds[2] = {{wecker_, POLLIN, 0}, {fd_, POLLIN, 0}};
      // Unread bytes would wake the poll at once, again and again.
      const int anzahl = aufgelegt_ || eingang > 0 ? 1 : 2;
      const int zeit = aufgelegt_ ? -1 : 10;
      if (poll(fds, nfds_t(anzahl), zeit) > 0 && anzahl == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)))
        aufgelegt_ = true;  // the device is gone (an unplugged adapter): nothing comes any more
    }
  }

  void Schliessen() override {
    bool war = false;
    if (!geschlossen_.compare_exchange_strong(war, true)) return;
    const uint64_t eins = 1;
    [[maybe_unused]] ssize_t w = ::write(wecker_, &eins, sizeof eins);
    std::unique_lock l(zugriff_);
    // Closing would otherwise wait for output that flow control holds back.
    ioctl(fd_, TCFLSH, TCOFLUSH);
    ioctl(fd_, TIOCNXCL);
    flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }

  bool Geschlossen() const override { return geschlossen_; }

 private:
  uint32_t Aenderungen(int eingang) {
    uint32_t e = 0;
    if (eingang > eingangGesehen_) e |= EV_RXCHAR;
    eingangGesehen_ = eingang;
    serial_icounter_struct z{};
    const bool zaehler = zaehlerGueltig_ && ioctl(fd_, TIOCGICOUNT, &z) == 0;
    int linien = 0;
    if (ioctl(fd_, TIOCMGET, &linien) == 0) {
      const uint32_t m = ModemBits(linien), anders = m ^ modemGesehen_;
      if (zaehler) {
        // The counters also see a line that went and came back between two looks.
        if (z.cts != gesehen_.cts) e |= EV_CTS;
        if (z.dsr != gesehen_.dsr) e |= EV_DSR;
        if (z.dcd != gesehen_.dcd) e |= EV_RLSD;
        if (z.rng != gesehen_.rng) e |= EV_RING;
      } else {
        if (anders & MS_CTS_ON) e |= EV_CTS;
        if (anders & MS_DSR_ON) e |= EV_DSR;
        if (anders & MS_RLSD_ON) e |= EV_RLSD;
        if ((anders & MS_RING_ON) && !(m & MS_RING_ON)) e |= EV_RING;  // the ring's trailing edge
      }
      modemGesehen_ = m;
    }
    if (zaehler) {
      if (z.brk != gesehen_.brk) e |= EV_BREAK;
      if (z.frame != gesehen_.frame || z.overrun != gesehen_.overrun || z.parity != gesehen_.parity ||
          z.buf_overrun != gesehen_.buf_overrun)
        e |= EV_ERR;
      gesehen_ = z;
    }
    if (ausgabeOffen_) {
      int aus = 0;
      if (ioctl(fd_, TIOCOUTQ, &aus) == 0 && aus == 0) {
        ausgabeOffen_ = false;
        e |= EV_TXEMPTY;
      }
    }
    // The event character is not seen: the kernel shows no byte without handing it over.
    return e;
  }

  int fd_;
  const int wecker_;  // an eventfd; written once, at the close
  std::atomic<bool> geschlossen_{false};
  std::shared_mutex zugriff_;  // shared by every call, exclusive for the close
  TComDCB letzter_;            // for the fields that the kernel has no place for
  std::atomic<uint32_t> maske_{0};
  std::atomic<bool> ausgabeOffen_{false};
  // Only the event wait reads and writes these.
  int eingangGesehen_ = 0;
  uint32_t modemGesehen_ = 0;
  bool zaehlerGueltig_ = false;
  bool aufgelegt_ = false;
  serial_icounter_struct gesehen_{};
  // The errors that Status last reported.
  std::mutex zaehlerLock_;
  serial_icounter_struct gemeldet_{};
};

class TLinuxComGeraete : public TComGeraete {
 public:
  std::shared_ptr<TComGeraet> Oeffnen(int com, int& fehler) override {
    const QString pfad = ComPfad(com);
    if (pfad.isEmpty()) {
      fehler = ENOENT;
      return nullptr;
    }
    // Not blocking: a line without carrier would otherwise hold the open.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // A folder is as little a device as a plain file.
      fehler = errno == EISDIR ? kKeinZeichengeraet : errno;
      return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
      ::close(fd);
      fehler = kKeinZeichengeraet;
      return nullptr;
    }
    // TIOCEXCL keeps other programs out, but not one with root rights nor
    // a second open of our own; the lock does.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      fehler = errno == EWOULDBLOCK ? EBUSY : errno;
      ::close(fd);
      return nullptr;
    }
    ioctl(fd, TIOCEXCL);
    const int wecker = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wecker < 0) {
      fehler = errno;
      flock(fd, LOCK_UN);
      ::close(fd);
      return nullptr;
    }
    // Binary from the start, as the original platform's ports always are. A
    // device without line settings (/dev/null) is no serial port.
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) {
      fehler = errno == EINVAL ? ENOTTY : errno;
      ::close(wecker);
      flock(fd, LOCK_UN);
      ::close(fd);
      return nullptr;
    }
    Roh(t);
    ioctl(fd, TCSETS2, &t);
    fehler = 0;
    return std::make_shared<TLinuxComGeraet>(fd, wecker);
  }
};
}  // namespace

TComGeraete& SystemComGeraete() {
  static TLinuxComGeraete g;
  return g;
}

#else

namespace {
class TKeineSystemComGeraete : public TComGeraete {
 public:
  std::shared_ptr<TComGeraet> Oeffnen(int, int& fehler) override {
    fehler = ENOSYS;
    return nullptr;
  }
};
}  // namespace

TComGeraete& SystemComGeraete() {
  static TKeineSystemComGeraete g;
  return g;
}
#endif
