#pragma once

// The language number: 0 German, 1 English. Read once at start and consulted
// wherever a text is shown.
extern int Sprache;

// The text in the current language.
#include <QString>
inline QString Tr(const QString& german, const QString& english) { return Sprache == 1 ? english : german; }
