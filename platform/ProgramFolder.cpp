#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& Override() {
  static QString f;
  return f;
}

QString FindEntry(const QString& folder, const QString& name, QDir::Filters filter) {
  QDir dir(folder);
  if (QFileInfo(dir.filePath(name)).exists()) return dir.filePath(name);
  for (const QString& entry : dir.entryList(filter | QDir::NoDotAndDotDot | QDir::Hidden))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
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

void SetProgramFolder(const QString& folder) { Override() = WithSlash(folder); }

QString FindFileNoCase(const QString& folder, const QString& name) {
  QString found = FindEntry(folder, name, QDir::Files);
  return found.isEmpty() ? WithSlash(folder) + name : found;
}

bool FileExistsNoCase(const QString& folder, const QString& name) {
  return !FindEntry(folder, name, QDir::Files).isEmpty() && QFileInfo(FindEntry(folder, name, QDir::Files)).isFile();
}

bool DirExistsNoCase(const QString& folder, const QString& name) {
  QString found = FindEntry(folder, name, QDir::Dirs);
  return !found.isEmpty() && QFileInfo(found).isDir();
}

QString SettingsFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + "/.config";
  return WithSlash(base) + "vektrona/";
}
