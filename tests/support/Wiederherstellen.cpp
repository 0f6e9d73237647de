/*
 * Each constructor notes the old state before it sets a new one, and the destructor writes it
 * back, so nested guards of one kind undo their changes from the inside out.
 */
#include "Wiederherstellen.h"

#include <QCoreApplication>
#include <QFile>

#include "ProgramFolder.h"

TOrdnerwahl::TOrdnerwahl(const QString& neu) : alt_(QDir::currentPath()) {
  if (!neu.isEmpty()) QDir::setCurrent(neu);
}
TOrdnerwahl::~TOrdnerwahl() { QDir::setCurrent(alt_); }

TUmgebungsvariable::TUmgebungsvariable(const char* name) : name_(name) {
  if (qEnvironmentVariableIsSet(name)) alt_ = qgetenv(name);
}
TUmgebungsvariable::TUmgebungsvariable(const char* name, const QByteArray& wert) : TUmgebungsvariable(name) {
  qputenv(name, wert);
}
TUmgebungsvariable::~TUmgebungsvariable() {
  if (alt_)
    qputenv(name_.constData(), *alt_);
  else
    qunsetenv(name_.constData());
}

TProgrammordnerwahl::TProgrammordnerwahl(const QString& ordner) {
  // alt_ stays empty when the program's own folder is in force, and the destructor then hands on
  // the empty string instead of a fixed path.
  if (ProgramFolder() != WithSlash(QCoreApplication::applicationDirPath())) alt_ = ProgramFolder();
  if (!ordner.isEmpty()) SetProgramFolder(ordner);
}
TProgrammordnerwahl::~TProgrammordnerwahl() { SetProgramFolder(alt_); }

TDateiBewahren::TDateiBewahren(const QString& pfad) : pfad_(pfad) {
  QFile f(pfad);
  if (f.open(QIODevice::ReadOnly)) alt_ = f.readAll();
}
TDateiBewahren::~TDateiBewahren() {
  // There was no file to begin with, so one that the test made goes.
  if (!alt_) {
    QFile::remove(pfad_);
    return;
  }
  QFile f(pfad_);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(*alt_);
}
