#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// The contents text file of the memories.

// One byte per line as two upper-case hexadecimal digits, each line ending in CR LF.
QByteArray InhaltAlsText(const uint8_t* bytes, int anzahl);

// Every pair of adjacent characters '0'..'9' or 'A'..'F' is one byte, taken
// left to right without overlap, wherever it stands; everything else is
// skipped. Stops after `max` bytes; returns how many were taken.
int InhaltAusText(const QByteArray& text, uint8_t* ziel, int max);

// Reads the file into `ziel` after clearing its `max` bytes to 0, so bytes
// beyond the file's end become 0; returns the number of bytes read. Raises
// EFileError when the file cannot be read, leaving `ziel` as it was.
int LadeInhaltsdatei(const QString& pfad, uint8_t* ziel, int max);
