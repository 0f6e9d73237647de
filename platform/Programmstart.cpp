/*
 * Decides whether a text is opened as a document or started as a program, then hands it to the
 * replaceable backend. While none is set, a backend that refuses both requests answers, so
 * OeffneMitSystem returns false.
 */
#include "Programmstart.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {
class TKeinProgrammstart : public TProgrammstart {
 public:
  bool StarteProgramm(const QString&, const QStringList&) override { return false; }
  bool OeffneDokument(const QUrl&) override { return false; }
};

class TSystemProgrammstart : public TProgrammstart {
 public:
  bool StarteProgramm(const QString& programm, const QStringList& argumente) override {
    return QProcess::startDetached(programm, argumente);
  }
  bool OeffneDokument(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

TProgrammstart* g_start = nullptr;

bool IstWebadresse(const QString& text) {
  return text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
         text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}
}  // namespace

TProgrammstart& Programmstart() {
  static TKeinProgrammstart kein;
  return g_start ? *g_start : kein;
}

TProgrammstart* SetProgrammstart(TProgrammstart* start) {
  TProgrammstart* vorher = g_start;
  g_start = start;
  return vorher;
}

TProgrammstart& SystemProgrammstart() {
  static TSystemProgrammstart start;
  return start;
}

bool OeffneMitSystem(const QString& datei, const QString& parameter) {
  if (datei.trimmed().isEmpty()) return false;
  // Web addresses must be sorted out before the file test: as a file name one would normally not
  // exist and would be started as a program.
  if (IstWebadresse(datei)) {
    const QUrl url(datei, QUrl::TolerantMode);
    return url.isValid() && Programmstart().OeffneDokument(url);
  }
  // Folders are tested separately because they usually carry the execute permission too, which
  // there means access and not a program.
  const QFileInfo info(datei);
  if (info.exists() && (info.isDir() || !info.isExecutable()))
    return Programmstart().OeffneDokument(QUrl::fromLocalFile(info.absoluteFilePath()));
  // A program beside the current folder is meant, as on Windows; a bare name
  // that is not there is looked up on the PATH.
  const QString programm = info.exists() ? info.absoluteFilePath() : datei;
  // The split removes the grouping quotes: -a "b c" becomes the two arguments -a and b c.
  return Programmstart().StarteProgramm(programm, QProcess::splitCommand(parameter));
}
