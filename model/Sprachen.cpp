/*
 * Looks up the INI file through FindFileNoCase and reads one integer, defaulting to 0.
 */
#include "Sprachen.h"

#include "IniFile.h"
#include "ProgramFolder.h"

int GetSprache(const QString& folder) {
  TIniFile ini(FindFileNoCase(WithSlash(folder), QStringLiteral("SPRACHE.INI")));
  return ini.ReadInteger(QStringLiteral("Sprache"), QStringLiteral("Sprache"), 0);
}
