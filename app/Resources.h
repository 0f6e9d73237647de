#pragma once
#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// The program's pictures, drawn here so that the program carries no image files.

// A bitmap resource by name (case-insensitive): the tool-bar, library category,
// mode, run and palette button pictures, drawn on silver. Null for an unknown name.
QImage ResourceBitmap(const QString& name);

// The bitmap with every pixel of the transparent colour made transparent.
QPixmap TransparentGlyph(const QImage& bitmap, QColor transparent = QColor(192, 192, 192));

// A 32 x 32 cursor resource by name (case-insensitive); the arrow for an unknown name.
QCursor ResourceCursor(const QString& name);

// The screen's cursor table, with the cursor numbers of the original platform.
constexpr int crDefault = 0;
constexpr int crNone = -1;
constexpr int crArrow = -2;
constexpr int crCross = -3;
constexpr int crIBeam = -4;
constexpr int crSizeNESW = -6;
constexpr int crSizeNS = -7;
constexpr int crSizeNWSE = -8;
constexpr int crSizeWE = -9;
constexpr int crUpArrow = -10;
constexpr int crHourGlass = -11;
constexpr int crDrag = -12;
constexpr int crNoDrop = -13;
constexpr int crHSplit = -14;
constexpr int crVSplit = -15;
constexpr int crMultiDrag = -16;
constexpr int crSQLWait = -17;
constexpr int crNo = -18;
constexpr int crAppStart = -19;
constexpr int crHelp = -20;
constexpr int crHandPoint = -21;
constexpr int crSizeAll = -22;

// Registers the program's cursors under their numbers: "LUPE" 1, "Finger" 2,
// "LOETEN" 3, "HAND" -255, "ANSCHLUSS" 14, "TEXT" 15.
void LoadCursors();

// The cursor registered under the number, else the predefined cursor of that
// number, else the arrow.
QCursor ScreenCursor(int number);

// The splash picture shown when the program folder has no TITEL.BMP; the
// subtitle is German for language 0 and English for 1.
QImage DefaultSplash(int sprache);

QIcon ApplicationIcon();
