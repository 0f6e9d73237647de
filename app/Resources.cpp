#include "Resources.h"

QImage ResourceBitmap(const QString&) {
  QImage i(16, 16, QImage::Format_RGB32);
  i.fill(QColor(192, 192, 192));
  return i;
}
QPixmap TransparentGlyph(const QImage& b, QColor) { return QPixmap::fromImage(b); }
QCursor ResourceCursor(const QString&) { return QCursor(Qt::ArrowCursor); }
void LoadCursors() {}
QImage DefaultSplash(int) {
  QImage i(400, 250, QImage::Format_RGB32);
  i.fill(Qt::white);
  return i;
}
QIcon ApplicationIcon() { return QIcon(); }
