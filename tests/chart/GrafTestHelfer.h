#pragma once
#include <QImage>
#include <QWidget>

#include "Graf.h"
#include "Kurve.h"
#include "QtPrinters.h"
#include "Raster.h"

namespace grafttest {

// A chart of 565 x 242 pixels: a plot area of 501 x 201 pixels, so that the
// view 0..501 x 0..201 maps one unit to one pixel column and row.
constexpr int W = 565, H = 242;

inline void Groesse(TGraf& g) {
  g.resize(W, H);
  g.Resize();
}

// True where the colour is clearly not white or the strips' face.
inline bool Dunkel(QColor c) { return c.red() + c.green() + c.blue() < 3 * 150; }
inline bool Rot(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }

// Counts the pixels in r for which `f` holds.
template <class F>
int Zaehle(const QImage& img, const QRect& r, F f) {
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
      if (f(img.pixelColor(x, y))) ++n;
  return n;
}

}  // namespace grafttest
