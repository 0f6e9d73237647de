#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

// Starts programs and opens documents for the user. A program is started with
// its arguments as separate values, never through a shell command line, so no
// text from a project file is ever read as shell syntax.
class TProgrammstart {
 public:
  virtual ~TProgrammstart() = default;
  // Starts the program detached from this one; false when it could not start.
  virtual bool StarteProgramm(const QString& programm, const QStringList& argumente) = 0;
  // Opens a document or web address with the program the desktop has for it.
  virtual bool OeffneDokument(const QUrl& url) = 0;
};

// The backend in use. Until the program installs the system's one, nothing
// is started.
TProgrammstart& Programmstart();
// nullptr goes back to the refusing backend; returns the backend set before.
TProgrammstart* SetProgrammstart(TProgrammstart* start);

// QProcess::startDetached and QDesktopServices::openUrl.
TProgrammstart& SystemProgrammstart();

// Opens `datei` as the Windows shell's open does: a web address or an
// existing file that is not executable (or a folder) is opened as a document
// (the parameters are then not used); anything else is started as a program
// with `parameter` split into arguments as a command line is (blanks
// separate, double quotes group). A name relative to the current folder is
// taken from there. False when nothing could be started.
bool OeffneMitSystem(const QString& datei, const QString& parameter);
