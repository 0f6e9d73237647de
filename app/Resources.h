#pragma once
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

QImage ResourceBitmap(const QString& name);
QPixmap TransparentGlyph(const QImage& bitmap, QColor transparent = QColor(192, 192, 192));
QCursor ResourceCursor(const QString& name);
void LoadCursors();
QImage DefaultSplash(int sprache);
QIcon ApplicationIcon();
