#include "Klang.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <memory>

#ifdef VEKTRONA_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace {
class TStillerKlang : public TKlang {
 public:
  void Spiele(const QString&) override {}
  void Stopp() override {}
};

TStillerKlang& Still() {
  static TStillerKlang klang;
  return klang;
}

TKlang* g_klang = nullptr;

// Runs `aplay` directly, never through a shell, so a file name is never
// read as a command. The player belongs to the application, which ends it
// when the program ends.
class TAplayKlang : public TKlang {
 public:
  void Spiele(const QString& datei) override {
    Stopp();
    prozess_ = new QProcess(QCoreApplication::instance());
    prozess_->setStandardOutputFile(QProcess::nullDevice());
    prozess_->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(prozess_, &QProcess::finished, prozess_, &QObject::deleteLater);
    QObject::connect(prozess_, &QProcess::errorOccurred, prozess_, [p = prozess_.data()](QProcess::ProcessError e) {
      if (e == QProcess::FailedToStart) p->deleteLater();  // no aplay: silence
    });
    prozess_->start(QStringLiteral("aplay"), AplayArgumente(datei));
  }
  void Stopp() override {
    if (!prozess_) return;
    QProcess* p = prozess_;
    prozess_ = nullptr;
    p->disconnect();
    if (p->state() != QProcess::NotRunning) {
      p->kill();
      p->waitForFinished(1000);
    }
    delete p;
  }

 private:
  QPointer<QProcess> prozess_;
};

#ifdef VEKTRONA_MULTIMEDIA
class TQtKlang : public TKlang {
 public:
  void Spiele(const QString& datei) override {
    if (!effekt_) effekt_ = new QSoundEffect(QCoreApplication::instance());
    effekt_->stop();
    const QUrl quelle = QUrl::fromLocalFile(QFileInfo(datei).absoluteFilePath());
    if (effekt_->source() != quelle) effekt_->setSource(quelle);
    // Plays once loaded when the file is still being read.
    effekt_->play();
  }
  void Stopp() override {
    if (effekt_) effekt_->stop();
  }

 private:
  QPointer<QSoundEffect> effekt_;
};
#endif
}  // namespace

TKlang& Klang() { return g_klang ? *g_klang : Still(); }

TKlang* SetKlang(TKlang* klang) {
  TKlang* vorher = g_klang;
  g_klang = klang;
  return vorher;
}

namespace {
// Picks the player at the first sound, so that a program that plays none
// never asks for a sound server (and never prints its complaints).
class TSystemKlang : public TKlang {
 public:
  void Spiele(const QString& datei) override { Spieler().Spiele(datei); }
  void Stopp() override {
    if (spieler_) spieler_->Stopp();
  }

 private:
  TKlang& Spieler() {
    if (!spieler_) {
#ifdef VEKTRONA_MULTIMEDIA
      // Without a sound server Qt hears nothing; aplay still reaches ALSA.
      if (!QMediaDevices::audioOutputs().isEmpty()) spieler_ = std::make_unique<TQtKlang>();
#endif
      if (!spieler_) spieler_ = std::make_unique<TAplayKlang>();
    }
    return *spieler_;
  }
  std::unique_ptr<TKlang> spieler_;
};
}  // namespace

TKlang& SystemKlang() {
  static TSystemKlang klang;
  return klang;
}

bool SpieleWav(const QString& datei) {
  if (datei.isEmpty() || !QFileInfo(datei).isFile()) return false;
  Klang().Spiele(datei);
  return true;
}

QStringList AplayArgumente(const QString& datei) { return {QStringLiteral("-q"), QStringLiteral("--"), datei}; }
