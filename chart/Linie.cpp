/*
 * Clips lines in floating point before their ends are rounded to the canvas's integers, so that
 * far-away ends are cut first.
 */
#include "Linie.h"

#include <cmath>

#include "Canvas.h"

bool SchneideLinie(double& x1, double& y1, double& x2, double& y2, const QRectF& r) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  // Liang-Barsky.
  const double dx = x2 - x1, dy = y2 - y1;
  // The visible part runs from t0 to t1 along the line. With columns 0 to 100 and a level line
  // from -50 to 150, the left edge gives t0 = 0.25 and the right t1 = 0.75, so the ends become 0
  // and 100.
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  return true;
}

void ZeichneLinie(TCanvas& c, double x1, double y1, double x2, double y2, const QRectF& r) {
  if (!SchneideLinie(x1, y1, x2, y2, r)) return;
  c.Line(int(std::lround(x1)), int(std::lround(y1)), int(std::lround(x2)), int(std::lround(y2)));
}
