/*
 * Paints the knob, its mask and the slider grip into new images with QPainter. Knob and mask are a
 * pair: both draw the same body path at the same size, so that they cover the same pixels when
 * laid over a background.
 */
#include "ReglerBilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
constexpr int kPoti = 40;

// The round body of the knob: the picture and its mask share it.
QPainterPath Koerper() {
  QPainterPath p;
  // The body has a radius of 19 around the centre (20, 20), which leaves a margin of one pixel.
  p.addEllipse(QRectF(1, 1, kPoti - 2, kPoti - 2));
  return p;
}
}  // namespace

QImage PotiBild() {
  QImage bild(kPoti, kPoti, QImage::Format_RGB32);
  bild.fill(Qt::black);
  QPainter p(&bild);
  // Smoothed edges would hold mixed colours, which the AND and XOR drawing cannot blend with a
  // background.
  p.setRenderHint(QPainter::Antialiasing, false);
  // A ribbed collar and a domed cap, lit from the upper left.
  p.setPen(QColor(64, 64, 64));
  p.setBrush(QColor(96, 96, 96));
  p.drawPath(Koerper());
  p.setPen(QColor(150, 150, 150));
  // 24 ribs at 15 degrees make the full circle. They run from radius 14.5 to 17.5, between the
  // cap's radius of 14 and the body's edge at 19. Restoring the painter each time keeps the turns
  // from adding up.
  for (int i = 0; i < 24; ++i) {
    p.save();
    p.translate(kPoti / 2.0, kPoti / 2.0);
    p.rotate(i * 15.0);
    p.drawLine(QPointF(0, -17.5), QPointF(0, -14.5));
    p.restore();
  }
  QRadialGradient kappe(QPointF(15, 14), 18);
  kappe.setColorAt(0, QColor(235, 235, 235));
  kappe.setColorAt(1, QColor(110, 110, 110));
  p.setPen(QColor(70, 70, 70));
  p.setBrush(kappe);
  p.drawEllipse(QRectF(6, 6, kPoti - 12, kPoti - 12));
  return bild;
}

QImage PotiMaske() {
  QImage maske(kPoti, kPoti, QImage::Format_RGB32);
  maske.fill(Qt::white);
  QPainter p(&maske);
  // Must match the setting in PotiBild, or the two outlines would differ at the rim.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  p.drawPath(Koerper());
  return maske;
}

QImage SliderKnopfBild(bool senkrecht) {
  const int w = senkrecht ? 26 : 10, h = senkrecht ? 10 : 26;
  QImage bild(w, h, QImage::Format_RGB32);
  bild.fill(QColor(192, 192, 192));
  QPainter p(&bild);
  // A raised grip with a groove across the middle.
  p.setPen(Qt::white);
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(Qt::black);
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(1, h - 2, w - 2, h - 2);
  p.drawLine(w - 2, 1, w - 2, h - 2);
  // The groove is a dark line beside a light one. For the vertical slider, with h = 10, they lie
  // in rows 4 and 5 and run from x = 2 to 23.
  if (senkrecht) {
    p.setPen(Qt::black);
    p.drawLine(2, h / 2 - 1, w - 3, h / 2 - 1);
    p.setPen(Qt::white);
    p.drawLine(2, h / 2, w - 3, h / 2);
  } else {
    p.setPen(Qt::black);
    p.drawLine(w / 2 - 1, 2, w / 2 - 1, h - 3);
    p.setPen(Qt::white);
    p.drawLine(w / 2, 2, w / 2, h - 3);
  }
  return bild;
}
