/*
 * Lists, opens and drives HID devices through the kernel's hidraw nodes, with sysfs supplying what
 * the node itself does not tell. The backend object reads the class folder for the listing;
 * opening a path checks the node, locks it on request and hands the descriptor to a device object,
 * which closes it. That object learns at construction whether reports are numbered, and reading
 * depends on it. The descriptor is non-blocking, so waiting is done with poll. On systems other
 * than Linux the factory gives nullptr and the system backend is whichever one is in use.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "HidGeraete.h"
#include "HidrawGeraete.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace {
QString Lies(const QString& datei) {
  QFile f(datei);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.read(4096)).trimmed();
}

// A key of the kernel's uevent file ("HID_ID=0003:...").
QString UeventWert(const QString& ordner, const QString& schluessel) {
  const QString inhalt = Lies(ordner + QStringLiteral("/uevent"));
  for (const QString& zeile : inhalt.split(QLatin1Char('\n')))
    if (zeile.startsWith(schluessel + QLatin1Char('='))) return zeile.mid(schluessel.size() + 1).trimmed();
  return QString();
}

// The USB device above a HID device: the folder that holds idVendor.
QString UsbOrdner(const QString& hidOrdner) {
  // The device entry in sysfs is a link, so it is resolved first; climbing the link's own path
  // would miss the USB folders. The search looks at four folders at most, starting with the HID
  // device's own.
  QString ordner = QFileInfo(hidOrdner).canonicalFilePath();
  for (int i = 0; i < 4 && !ordner.isEmpty(); ++i) {
    if (QFileInfo::exists(ordner + QStringLiteral("/idVendor"))) return ordner;
    const int k = ordner.lastIndexOf(QLatin1Char('/'));
    if (k <= 0) break;
    ordner.truncate(k);
  }
  return QString();
}

// The number of a node "hidrawN", or -1.
int NodeNummer(const QString& name) {
  // "hidraw12" gives 12, while "hidraw" alone or "hidrawx" fails the conversion and gives -1.
  if (!name.startsWith(QLatin1String("hidraw"))) return -1;
  bool ok = false;
  const int n = name.mid(6).toInt(&ok);
  return ok && n >= 0 ? n : -1;
}

// Owns the descriptor from construction until Schliessen.
class THidrawGeraet : public THidGeraet {
 public:
  THidrawGeraet(int fd, QString sysOrdner) : fd_(fd), sysOrdner_(std::move(sysOrdner)) {
    int groesse = 0;
    hidraw_report_descriptor d{};
    // The size has to be asked for first, because the second ioctl reads d.size to know how much
    // to copy. If either call fails, the device counts as one without numbered reports.
    if (ioctl(fd_, HIDIOCGRDESCSIZE, &groesse) == 0 && groesse > 0 && groesse <= HID_MAX_DESCRIPTOR_SIZE) {
      d.size = uint32_t(groesse);
      if (ioctl(fd_, HIDIOCGRDESC, &d) == 0)
        nummeriert_ = BerichtsnummernImDeskriptor(std::span<const uint8_t>(d.value, size_t(groesse)));
    }
  }
  ~THidrawGeraet() override { Schliessen(); }

  int Attribute(THidAttribute& a) override {
    if (fd_ < 0) return EBADF;
    hidraw_devinfo info{};
    if (ioctl(fd_, HIDIOCGRAWINFO, &info) != 0) return errno;
    // The kernel's fields are signed 16-bit numbers; the cast brings back IDs above 0x7FFF.
    a.VendorID = uint16_t(info.vendor);
    a.ProductID = uint16_t(info.product);
    bool ok = false;
    const QString usb = UsbOrdner(sysOrdner_ + QStringLiteral("/device"));
    // bcdDevice is hexadecimal text, so "0110" becomes 0x0110. Without a USB folder ok stays false
    // and the version is 0, which is not reported as an error.
    const uint16_t version = usb.isEmpty() ? 0 : uint16_t(Lies(usb + QStringLiteral("/bcdDevice")).toUInt(&ok, 16));
    a.VersionNumber = ok ? version : 0;
    return 0;
  }

  int ProduktText(QString& text) override { return UsbText(QStringLiteral("product"), text, true); }
  int HerstellerText(QString& text) override { return UsbText(QStringLiteral("manufacturer"), text, false); }
  int SeriennummerText(QString& text) override { return UsbText(QStringLiteral("serial"), text, false); }

  THidTransfer Schreiben(const void* bericht, int n) override {
    if (fd_ < 0) return {0, false, EBADF};
    if (n < 1) return {0, false, EINVAL};
    // The kernel takes the report number in byte 0 and drops it for a device
    // without numbered reports, as the original platform does.
    const ssize_t r = ::write(fd_, bericht, size_t(n));
    if (r < 0) return {0, false, errno};
    return {int(r), false, 0};
  }

  THidTransfer Lesen(void* puffer, int n, int zeitMs) override {
    if (fd_ < 0) return {0, false, EBADF};
    if (n < 1) return {0, false, EINVAL};
    using Uhr = std::chrono::steady_clock;
    // The deadline is fixed once, so that repeated rounds after a signal or an empty read do not
    // lengthen the wait.
    const auto ende = Uhr::now() + std::chrono::milliseconds(std::max(0, zeitMs));
    for (;;) {
      const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - Uhr::now()).count();
      pollfd p{fd_, POLLIN, 0};
      // A negative time would make poll wait without limit, hence the floor of 0.
      const int r = ::poll(&p, 1, int(std::max<int64_t>(0, rest)));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return {0, false, errno};
      if (r == 0) return {0, true, 0};
      // poll woke without data, which means an error or hang-up on the node.
      if (!(p.revents & POLLIN)) return {0, false, ENODEV};
      uint8_t bericht[4097];
      // Without numbered reports the kernel gives the data alone; the
      // original platform puts the report number 0 in front.
      bericht[0] = 0;
      // For an unnumbered device the data lands one byte further on, behind the 0. An 8-byte
      // report fills bericht[1] to bericht[8] and counts as 9 bytes; this is why the buffer has
      // 4097 bytes for a read of 4096.
      uint8_t* ziel = nummeriert_ ? bericht : bericht + 1;
      const ssize_t k = ::read(fd_, ziel, 4096);
      // The report announced by poll can be gone by the time of the read; then the wait goes on
      // until the deadline.
      if (k < 0 && (errno == EAGAIN || errno == EINTR)) {
        if (Uhr::now() >= ende) return {0, true, 0};
        continue;
      }
      if (k < 0) return {0, false, errno};
      // hidraw gives no empty reports; an end of file is a device that is gone.
      if (k == 0) return {0, false, ENODEV};
      const int laenge = int(k) + (nummeriert_ ? 0 : 1);
      const int kopiert = std::min(laenge, n);
      std::copy_n(bericht, kopiert, static_cast<uint8_t*>(puffer));
      return {kopiert, false, 0};
    }
  }

  THidTransfer FeatureSetzen(const void* bericht, int n) override {
    if (fd_ < 0) return {0, false, EBADF};
    if (n < 1 || n > 4096) return {0, false, EINVAL};
    // The ioctl takes a writable buffer, so it gets a copy and the caller's const data stays
    // untouched.
    std::vector<uint8_t> b(static_cast<const uint8_t*>(bericht), static_cast<const uint8_t*>(bericht) + n);
    const int r = ioctl(fd_, HIDIOCSFEATURE(n), b.data());
    if (r < 0) return {0, false, errno};
    return {r, false, 0};
  }

  THidTransfer FeatureLesen(void* puffer, int n) override {
    if (fd_ < 0) return {0, false, EBADF};
    if (n < 1 || n > 4096) return {0, false, EINVAL};
    // The length is coded into the request number as well, so n must be the true size of the
    // caller's buffer.
    const int r = ioctl(fd_, HIDIOCGFEATURE(n), puffer);
    if (r < 0) return {0, false, errno};
    return {r, false, 0};
  }

  int Leeren() override {
    if (fd_ < 0) return EBADF;
    uint8_t bericht[4096];
    // The kernel keeps a few dozen reports per reader; the bound only guards
    // against a device that never stops sending.
    for (int i = 0; i < 1000; ++i) {
      const ssize_t k = ::read(fd_, bericht, sizeof bericht);
      // EAGAIN means the queue is empty, which is the normal end. This relies on O_NONBLOCK from
      // Oeffnen; a blocking descriptor would hang here.
      if (k < 0) return errno == EAGAIN ? 0 : errno;
      if (k == 0) return ENODEV;
    }
    return 0;
  }

  void Schliessen() override {
    // A second call does nothing, so the destructor may follow an explicit close.
    if (fd_ < 0) return;
    // The lock belongs to the open file, not to this descriptor; unlocking explicitly frees it
    // even if a forked child still holds a copy.
    flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
  bool Geschlossen() const override { return fd_ < 0; }

 private:
  // A text of the USB device; the product falls back on the kernel's name of
  // the device, which devices on other buses have instead.
  int UsbText(const QString& datei, QString& text, bool mitName) {
    if (fd_ < 0) return EBADF;
    const QString usb = UsbOrdner(sysOrdner_ + QStringLiteral("/device"));
    // A device that lacks the text file yields an empty text and 0 for manufacturer and serial
    // number, not an error.
    if (!usb.isEmpty() && QFileInfo::exists(usb + QLatin1Char('/') + datei)) {
      text = Lies(usb + QLatin1Char('/') + datei);
      return 0;
    }
    text.clear();
    if (!mitName) return 0;
    char puffer[256] = {};
    // The ioctl is offered one byte less than the zeroed buffer holds, so the name always ends in
    // a zero.
    if (ioctl(fd_, HIDIOCGRAWNAME(sizeof puffer - 1), puffer) < 0) return errno;
    text = QString::fromUtf8(puffer);
    return 0;
  }

  int fd_;
  QString sysOrdner_;
  bool nummeriert_ = false;
};

class THidrawGeraeteImpl : public THidGeraete {
 public:
  explicit THidrawGeraeteImpl(QString klasse) : klasse_(std::move(klasse)) {}

  bool Verfuegbar() override { return QFileInfo(klasse_).isDir(); }

  std::vector<THidSchnittstelle> Auflisten() override {
    QStringList namen = QDir(klasse_).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    namen.removeIf([](const QString& n) { return NodeNummer(n) < 0; });
    // Sorting by number puts hidraw2 before hidraw10, which sorting by text would reverse.
    std::sort(namen.begin(), namen.end(),
              [](const QString& a, const QString& b) { return NodeNummer(a) < NodeNummer(b); });
    std::vector<THidSchnittstelle> liste;
    for (const QString& name : namen) {
      const QString id = UeventWert(klasse_ + QLatin1Char('/') + name + QStringLiteral("/device"), QStringLiteral("HID_ID"));
      QString bus;
      // "0003:..." gives 3 and so "hidraw0 (USB)"; a missing HID_ID converts to 0 and leaves the
      // bare node name.
      switch (id.section(QLatin1Char(':'), 0, 0).toInt(nullptr, 16)) {
        case 0x03: bus = QStringLiteral("USB"); break;
        case 0x05: bus = QStringLiteral("Bluetooth"); break;
        case 0x18: bus = QStringLiteral("I2C"); break;
        default: break;
      }
      liste.push_back({QStringLiteral("/dev/") + name,
                       bus.isEmpty() ? name : name + QStringLiteral(" (") + bus + QLatin1Char(')')});
    }
    return liste;
  }

  std::shared_ptr<THidGeraet> Oeffnen(const QString& pfad, bool exklusiv, int& fehler) override {
    fehler = 0;
    if (pfad.isEmpty()) {
      fehler = ENOENT;
      return nullptr;
    }
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      fehler = errno;
      return nullptr;
    }
    struct stat st {};
    // A regular file or folder would open or fail in other ways; here anything but a character
    // device is reported as ENODEV.
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
      ::close(fd);
      fehler = ENODEV;
      return nullptr;
    }
    // hidraw shares every node; the lock keeps a second run of ours out.
    if (exklusiv && flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // errno is saved before close, which may overwrite it.
      fehler = errno == EWOULDBLOCK ? EBUSY : errno;
      ::close(fd);
      return nullptr;
    }
    // A path may be a link to the node. Its resolved name, such as hidraw3, is the one that exists
    // in the class folder.
    const QString name = QFileInfo(QFileInfo(pfad).canonicalFilePath()).fileName();
    return std::make_shared<THidrawGeraet>(fd, klasse_ + QLatin1Char('/') + name);
  }

 private:
  QString klasse_;
};
}  // namespace

std::unique_ptr<THidGeraete> HidrawGeraete(const QString& klassenOrdner) {
  return std::make_unique<THidrawGeraeteImpl>(klassenOrdner);
}

THidGeraete& SystemHidGeraete() {
  static THidrawGeraeteImpl g(QStringLiteral("/sys/class/hidraw"));
  return g;
}

#else

// Callers must be ready for nullptr here.
std::unique_ptr<THidGeraete> HidrawGeraete(const QString&) { return nullptr; }

THidGeraete& SystemHidGeraete() { return HidGeraete(); }
#endif
