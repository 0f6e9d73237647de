/*
 * Builds the panning cursors at run time from one arrow polygon, turned about the centre of a 32
 * by 32 image, and registers them under fixed slot numbers.
 */
#include "GrafCursors.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QTransform>

#include "Cursors.h"

namespace {
// An arrow pointing right with its tip at (30, 16), turned by `grad`.
QCursor Pfeil(int grad) {
  QImage bild(32, 32, QImage::Format_ARGB32);
  bild.fill(Qt::transparent);
  {
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    QTransform t;
    t.translate(16, 16);
    t.rotate(grad);
    t.translate(-16, -16);
    p.setTransform(t);
    const QPolygon pfeil({{2, 12}, {18, 12}, {18, 4}, {30, 16}, {18, 28}, {18, 20}, {2, 20}});
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(pfeil);
  }
  // The hot spot is turned like the drawing, so it stays on the tip: 180 degrees take (30, 16) to
  // (2, 16), 90 degrees to (16, 30).
  const QPoint spitze = QTransform().translate(16, 16).rotate(grad).translate(-16, -16).map(QPoint(30, 16));
  return QCursor(QPixmap::fromImage(bild), spitze.x(), spitze.y());
}
}  // namespace

void LadeGrafCursors() {
  RegisterScreenCursor(24, Pfeil(180));  // crLinks
  RegisterScreenCursor(25, Pfeil(0));    // crRechts
  RegisterScreenCursor(26, Pfeil(-90));  // crOben
  RegisterScreenCursor(27, Pfeil(90));   // crUnten
}
