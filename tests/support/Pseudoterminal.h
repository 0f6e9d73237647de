#pragma once
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <string>

#include "IniFile.h"
#include "ProgramFolder.h"
#include "Wiederherstellen.h"

// A pseudo terminal: the system's serial backend opens its far side like a
// port, and the test plays the device on the near side. No real port is
// touched. A pseudo terminal has no modem lines and always runs 8 bits
// without parity.
class TPseudoterminal {
 public:
  TPseudoterminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) return;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
      ::close(master_);
      master_ = -1;
      return;
    }
    Pfad = QString::fromLocal8Bit(ptsname(master_));
  }
  ~TPseudoterminal() {
    if (master_ >= 0) ::close(master_);
  }
  TPseudoterminal(const TPseudoterminal&) = delete;
  TPseudoterminal& operator=(const TPseudoterminal&) = delete;

  bool Da() const { return master_ >= 0; }
  void Senden(const std::string& s) { [[maybe_unused]] ssize_t n = ::write(master_, s.data(), s.size()); }
  // What the port wrote, waiting at most ms milliseconds for n bytes.
  std::string Empfangen(size_t n, int ms = 10000) {
    std::string r;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (r.size() < n && std::chrono::steady_clock::now() < ende) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char b[256];
      const ssize_t k = ::read(master_, b, sizeof b);
      if (k > 0) r.append(b, size_t(k));
    }
    return r;
  }

  QString Pfad;  // the far side, /dev/pts/n

 private:
  int master_ = -1;
};

// COM n stands for another device file while it lives (the table of
// COMPORTS.INI in the settings folder).
class TComZuordnung {
 public:
  TComZuordnung(int com, const QString& pfad) : datei_(SettingsFolder() + QStringLiteral("COMPORTS.INI")) {
    QDir().mkpath(SettingsFolder());
    TIniFile(SettingsFolder() + QStringLiteral("COMPORTS.INI"))
        .WriteString(QStringLiteral("COM"), QStringLiteral("COM%1").arg(com), pfad);
  }

 private:
  TDateiBewahren datei_;  // the file as it was, or none
};
