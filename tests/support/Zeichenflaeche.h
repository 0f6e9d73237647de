#pragma once
#include <QImage>
#include <QPainter>

#include "Canvas.h"
#include "GrundBT.h"

// How many pixels a component draws outside and inside its bounds, drawn at
// zoom 1 on a white picture of the given size.
struct TPixelZaehlung {
  int aussen = 0, innen = 0;
};

inline TPixelZaehlung ZaehlePixel(TGrundBT& b, int breite, int hoehe) {
  QImage bild(breite, hoehe, QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter painter(&bild);
  TCanvas c(&painter);
  c.SetMapping(254, 254);
  b.Paint(c);
  painter.end();
  const TRect r = b.GetBounds();
  TPixelZaehlung z;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      if (bild.pixel(x, y) == qRgb(255, 255, 255)) continue;
      const bool drin = x >= r.Left - 1 && x <= r.Right && y >= r.Top - 1 && y <= r.Bottom;
      ++(drin ? z.innen : z.aussen);
    }
  return z;
}
