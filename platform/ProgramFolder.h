#pragma once
#include <QString>

// The folder of the running program, with a trailing "/"; tests may point it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The path of the file `name` in `folder`, matching the name without regard
// to case; when no such file exists, `folder` + `name` as given.
QString FindFileNoCase(const QString& folder, const QString& name);
bool FileExistsNoCase(const QString& folder, const QString& name);
bool DirExistsNoCase(const QString& folder, const QString& name);
// A folder with a trailing "/".
QString WithSlash(const QString& folder);

// The folder of the user's settings files ($XDG_CONFIG_HOME/vektrona/).
QString SettingsFolder();
