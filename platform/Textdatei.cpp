#include "Textdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool DateiExistiert(const QString& pfad) { return !pfad.isEmpty() && QFileInfo(pfad).isFile(); }

namespace {
bool Schreibe(const QString& pfad, QIODevice::OpenMode modus, const QByteArray& text, QString* fehler) {
  QFile f(pfad);
  if (f.open(modus) && f.write(text) == text.size() && f.flush()) return true;
  if (fehler) *fehler = f.errorString();
  return false;
}
}  // namespace

bool LeereDatei(const QString& pfad, QString* fehler) {
  return Schreibe(pfad, QIODevice::WriteOnly | QIODevice::Truncate, {}, fehler);
}

bool HaengeAn(const QString& pfad, const QByteArray& text, QString* fehler) {
  return Schreibe(pfad, QIODevice::WriteOnly | QIODevice::Append, text, fehler);
}

QString AktuellerOrdner() {
  QString ordner = QDir::currentPath();
  return ordner.endsWith('/') ? ordner : ordner + '/';
}
