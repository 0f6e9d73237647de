#pragma once
#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "Cursors.h"

// The program's pictures, drawn here so that the program carries no image files.

// A bitmap resource by name (case-insensitive): the tool-bar, library category,
// mode, run and palette button pictures, drawn on silver. Null for an unknown name.
QImage ResourceBitmap(const QString& name);

// The bitmap with every pixel of the transparent colour made transparent.
QPixmap TransparentGlyph(const QImage& bitmap, QColor transparent = QColor(192, 192, 192));

// A 32 x 32 cursor resource by name (case-insensitive); the arrow for an unknown name.
QCursor ResourceCursor(const QString& name);

// Registers the program's cursors under their numbers: "LUPE" 1, "Finger" 2,
// "LOETEN" 3, "HAND" -255, "ANSCHLUSS" 14, "TEXT" 15.
void LoadCursors();

// The splash picture shown when the program folder has no TITEL.BMP; the
// subtitle is German for language 0 and English for 1.
QImage DefaultSplash(int sprache);

QIcon ApplicationIcon();
