#include "KanalListen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Graf.h"
#include "Kurve.h"
#include "Raster.h"

namespace {
// Rounds half to even as the run time does; far-away values stay far away.
long long RundeIndex(double v) {
  if (std::isnan(v)) return 0;
  return (long long)std::nearbyint(std::clamp(v, -1e18, 1e18));
}
}  // namespace

void ScrolleZumEnde(TGraf& graf, const TKanalListen& kanaele, double T) {
  graf.Auslegen();
  size_t n = 0;
  for (const auto& liste : kanaele) n = std::max(n, liste.size());
  const double W = graf.Raster->width();
  graf.SetRange(double(n) * T - W * T, double(n) * T - T, graf.Raster->ymin, graf.Raster->ymax);
  if (n >= 2) {
    graf.SoftScroll();
  } else {
    graf.PlotPanel->update();
    graf.XAchsenPanel->update();
  }
}

void DuenneKurven(TGraf& graf, TKanalListen& kanaele, double T) {
  const int W = graf.Raster->width();
  const double x0 = graf.Raster->xmin, x1 = graf.Raster->xmax;
  for (size_t i = 0; i < kanaele.size() && i < graf.Kurven.size(); ++i) {
    auto& punkte = kanaele[i];
    if (punkte.size() < 2) continue;
    std::vector<TKurvenPunkt*>& liste = graf.Kurven[i]->Punkte;
    liste.clear();
    // A time step or a width that maps no point to a column draws nothing.
    if (!(T > 0) || !std::isfinite(T) || W < 1) continue;
    const long long anzahl = (long long)punkte.size();
    // The samples in view; the tolerance keeps a sample that lies on an edge in view.
    const long long first = RundeIndex(std::ceil(x0 / T - 1e-9));
    const long long last = RundeIndex(std::floor(x1 / T + 1e-9));
    const long long davor = std::min(first - 1, anzahl - 1);
    const long long danach = std::max(last + 1, 0LL);
    const long long von = std::max(first, 0LL), bis = std::min(last, anzahl - 1);
    const double c = std::max(((x1 - x0) / T) / W, 1.0);
    // The samples beside the view too, so that a line crossing the view is drawn.
    if (davor >= 0) liste.push_back(&punkte[size_t(davor)]);
    for (long long k = 0; von <= bis; ++k) {
      const long long index = von + RundeIndex(double(k) * c);
      if (index > bis) break;
      liste.push_back(&punkte[size_t(index)]);
    }
    if (danach <= anzahl - 1) liste.push_back(&punkte[size_t(danach)]);
    // A single point draws no line.
    if (liste.size() < 2) liste.clear();
  }
}

void ZoomAlles(TGraf& graf, const TKanalListen& kanaele) {
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (const auto& liste : kanaele)
    for (const TKurvenPunkt& p : liste) {
      if (p.x < x0) x0 = p.x;
      if (p.x > x1) x1 = p.x;
      if (p.y < y0) y0 = p.y;
      if (p.y > y1) y1 = p.y;
    }
  if (y0 == y1) {
    y0 -= 100000;
    y1 += 100000;
  }
  // Without points the start values are refused as too wide.
  graf.SetRange(x0, x1, y0, y1);
  graf.NeuZeichnen();
}
