#pragma once
#include <QString>

// The language number from SPRACHE.INI in the given folder: section
// "Sprache", key "Sprache", 0 German (also when the file or key is missing)
// or 1 English.
int GetSprache(const QString& folder);
