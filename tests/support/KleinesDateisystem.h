#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif

// A small tmpfs of its own, for a disk that runs full. Only where the test
// may mount one (as root); elsewhere Bereit() is false and the test skips.
// The mount lives in a mount namespace of this thread, so that nothing of it
// outlives the test process even when the test dies.
class TKleinesDateisystem {
 public:
  explicit TKleinesDateisystem(int kilobytes = 256) {
#ifdef __linux__
    if (!ort_.isValid()) return;
    static const bool eigenerNamensraum =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!eigenerNamensraum) return;
    const QByteArray optionen = "size=" + QByteArray::number(kilobytes) + "k";
    bereit_ = mount("tmpfs", QFile::encodeName(ort_.path()).constData(), "tmpfs", 0, optionen.constData()) == 0;
#endif
  }
  ~TKleinesDateisystem() {
#ifdef __linux__
    if (bereit_) umount2(QFile::encodeName(ort_.path()).constData(), MNT_DETACH);
#endif
  }
  TKleinesDateisystem(const TKleinesDateisystem&) = delete;
  TKleinesDateisystem& operator=(const TKleinesDateisystem&) = delete;

  bool Bereit() const { return bereit_; }
  QString Pfad() const { return ort_.path(); }
  // Takes the space that is left, so that the next write finds none.
  void Fuellen() {
    QFile f(ort_.path() + QStringLiteral("/.fuellung"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size() && f.flush()) {
    }
    for (const QByteArray& rest : {QByteArray(512, 'x'), QByteArray(64, 'x'), QByteArray(1, 'x')})
      while (f.write(rest) == rest.size() && f.flush()) {
      }
  }

 private:
  QTemporaryDir ort_;
  bool bereit_ = false;
};
