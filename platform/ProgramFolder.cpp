/*
 * Builds the program's folder paths and finds entries whose spelling differs only in case. The
 * lookups share FindEntry, which returns an empty string for no match; the callers turn that into
 * false or into the path as given.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& Override() {
  static QString f;
  return f;
}

// The path of the entry `name` of the wanted kind (files or folders) in
// `folder`, matched without regard to case; the exact spelling wins.
QString FindEntry(const QString& folder, const QString& name, QDir::Filters filter) {
  if (name.isEmpty()) return QString();
  QDir dir(folder);
  auto fits = [&](const QFileInfo& fi) { return filter.testFlag(QDir::Dirs) ? fi.isDir() : fi.isFile(); };
  // The exact name is tried first, which also saves listing the folder. An entry of the wrong kind
  // does not count, so the scan still runs.
  if (fits(QFileInfo(dir.filePath(name)))) return dir.filePath(name);
  for (const QString& entry : dir.entryList(filter | QDir::NoDotAndDotDot | QDir::Hidden))
    if (entry.compare(name, Qt::CaseInsensitive) == 0 && fits(QFileInfo(dir.filePath(entry))))
      return dir.filePath(entry);
  return QString();
}
}  // namespace

QString WithSlash(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith('/')) return folder;
  return folder + '/';
}

QString ProgramFolder() {
  if (!Override().isEmpty()) return Override();
  if (QCoreApplication::instance()) return WithSlash(QCoreApplication::applicationDirPath());
  return WithSlash(QDir::currentPath());
}

// An empty folder stays empty in WithSlash and so removes the override.
void SetProgramFolder(const QString& folder) { Override() = WithSlash(folder); }

QString FindFileNoCase(const QString& folder, const QString& name) {
  QString found = FindEntry(folder, name, QDir::Files);
  // With no match the result is still a usable path, for example to create the file.
  return found.isEmpty() ? WithSlash(folder) + name : found;
}

bool FileExistsNoCase(const QString& folder, const QString& name) { return !FindEntry(folder, name, QDir::Files).isEmpty(); }

bool DirExistsNoCase(const QString& folder, const QString& name) { return !FindEntry(folder, name, QDir::Dirs).isEmpty(); }

QString SettingsFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + "/.config";
  return WithSlash(base) + "vektrona/";
}
