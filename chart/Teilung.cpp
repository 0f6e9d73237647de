/*
 * Holds the arithmetic that the plot area and the axis strip share: rounding to pixels, choice of
 * steps, walking over multiples, texts and range checks. The step rules know no widget; they
 * measure a candidate step through a callback that gives its length in pixels. Each starts from a
 * power of 10 or 60 near the span, brings it into a pixel window and then divides it until the
 * lines are dense enough.
 */
#include "Teilung.h"

#include <algorithm>
#include <cmath>

#include "NumberText.h"
#include "Sprache.h"

int GrafRunden(double v) {
  // NaN fails every comparison and has no defined conversion to int, so it is caught first.
  if (std::isnan(v) || v >= GrafPixelGrenze) return GrafPixelGrenze;
  if (v <= -GrafPixelGrenze) return -GrafPixelGrenze;
  return int(std::nearbyint(v));
}

bool ZeitSchritte(bool timeMode, double xmin, double xmax) {
  // For example -120 to 30 counts as time steps, 0 to 100 does not.
  return timeMode && (xmin <= -60 || xmin >= 60) && xmax > -60 && xmax < 60;
}

namespace {
// The power of `faktor` that the first loops reach: the smallest above the
// span, or the largest below a span of at most 1.
double StartSchritt(double span, double faktor) {
  double s = 1;
  // A zero or infinite span would keep the loops below from ending.
  if (!(span > 0) || !std::isfinite(span)) return s;
  // With factor 10 a span of 12.4 gives 100 and a span of 0.5 gives 0.1.
  if (span > 1) {
    while (span >= s) s *= faktor;
  } else {
    while (span <= s) s /= faktor;
  }
  return s;
}

// At most 21 steps towards a measure within [lo, hi]; gives the last measure.
long long Annaehern(double& s, double faktor, long long lo, long long hi, const TMessung& d) {
  long long m = 0;
  // The bound ends the search when no step's measure falls into the window.
  for (int i = 0; i < 21; ++i) {
    m = d(s);
    if (m >= lo && m <= hi) break;
    if (m < lo) s *= faktor;
    if (m > hi) s /= faktor;
  }
  return m;
}
}  // namespace

double XGitterSchritt(bool zeit, double span, const TMessung& d) {
  if (zeit) {
    // At 4 pixels per second and a span of 150, 3600 is too wide and 60 measures 240. That becomes
    // 20 and then 10, so a line every 40 pixels.
    double s = StartSchritt(span, 60);
    long long m = Annaehern(s, 60, 30, 1800, d);
    if (m > 300) s /= 10;
    if (d(s) > 50) s /= 3;
    if (d(s) > 20) s /= 2;
    return s;
  }
  // At 50 pixels per unit and a span of 12.4, 100 shrinks to 10 (500 pixels), then to 2 and to 1.
  double s = StartSchritt(span, 10);
  long long m = Annaehern(s, 10, 50, 500, d);
  if (m > 50) s /= 5;
  if (d(s) > 20) s /= 2;
  return s;
}

double XLabelSchritt(bool zeit, double span, const TMessung& d) {
  const double faktor = zeit ? 60 : 10;
  double s = StartSchritt(span, faktor);
  long long m = zeit ? Annaehern(s, faktor, 30, 1800, d) : Annaehern(s, faktor, 50, 500, d);
  // Coarser limits than the grid's leave room for text: where the grid takes 1 in the decimal
  // example, the labels take 2.
  if (m > 250) s /= zeit ? 3 : 5;
  if (d(s) > 100) s /= 2;
  return s;
}

double YSchritt(double span, const TMessung& d) {
  double s = StartSchritt(span, 10);
  long long m = d(s);
  for (int i = 0; i < 21; ++i) {
    if (m < 20) s *= 10;
    if (m > 200) s /= 10;
    m = d(s);
    // At 10 pixels per unit and a span of 12.7, 100 becomes 10, which measures 100 and ends the
    // loop; halving then gives 5. A measure of exactly 20 or 200 changes nothing more and runs to
    // the bound.
    if (m > 20 && m < 200) break;
  }
  if (m > 100) s /= 5;
  if (d(s) > 40) s /= 2;
  return s;
}

double ErstesVielfaches(double v, double s) {
  double k = std::nearbyint(v / s);
  // Rounding may land one multiple too low: v = -1.2 and s = 2 give -2 first, then 0. s must not
  // be 0.
  if (k * s < v) k += 1;
  return k * s;
}

void JedesVielfache(double von, double s, const std::function<bool(double)>& weiter,
                    const std::function<void(double)>& f) {
  if (!(s > 0) || !std::isfinite(s) || !std::isfinite(von)) return;
  double k = std::nearbyint(von / s);
  if (k * s < von) k += 1;
  // Far more lines than any screen or page has columns.
  for (int n = 0; n < 100000; ++n, k += 1) {
    // Multiplying anew each time keeps rounding errors from adding up, as repeated adding of s
    // would.
    const double v = k * s;
    if (!weiter(v)) return;
    f(v);
  }
}

QString TimeText(double x) {
  // Rounded to milliseconds before it is split, so that 59.9996 carries into the minute.
  const QString gerundet = FloatToStrFixed(std::fabs(x), 3, '.');
  const qsizetype punkt = gerundet.indexOf('.');
  // In floating point, so that no value overflows an integer.
  double n = gerundet.left(punkt).toDouble();
  QString text;
  auto ganz = [](double v) { return FloatToStrFixed(v, 0, '.'); };
  if (n >= 3600) {
    text += ganz(std::floor(n / 3600)) + ':';
    n = std::fmod(n, 3600);
  }
  // Behind hours the minutes are always written, so 3605 s reads 1:00:05 and not 1:05.
  if (n >= 60 || !text.isEmpty()) {
    const double m = std::floor(n / 60);
    if (!text.isEmpty() && m < 10) text += '0';
    text += ganz(m) + ':';
    n = std::fmod(n, 60);
  }
  if (!text.isEmpty() && n < 10) text += '0';
  text += ganz(n);
  if (x < 0) text.prepend('-');
  // Asks the unrounded x, so 59.9996 reads 1:00.000 while 60 reads 1:00.
  if (x != std::trunc(x)) text += gerundet.mid(punkt);
  return text;
}

QString Zahl4(double v) { return FloatToStrGeneral(v, 4, 0, DecimalSeparator()); }

QString XText(double x, bool timeMode, double xmin, double xmax) {
  const bool innen = xmin > -60 && xmin < 60 && xmax > -60 && xmax < 60;
  return !timeMode || innen ? Zahl4(x) : TimeText(x);
}

QString YLabelText(double v, double ymin, double ymax) {
  // The limit is relative to the view: for -1 to 1 it is 0.00002. It also turns a negative zero
  // into a plain one.
  if (std::fabs(v) < (ymax - ymin) / 100000) v = 0;
  return Zahl4(v);
}

bool OrdneBereich(double& xmin, double& xmax, double& ymin, double& ymax) {
  double x0 = std::min(xmin, xmax), x1 = std::max(xmin, xmax);
  double y0 = std::min(ymin, ymax), y1 = std::max(ymin, ymax);
  for (double v : {x0, x1, y0, y1})
    if (!std::isfinite(v)) return false;
  if (std::fabs(x1 - x0) < kMinSpanne || std::fabs(x1 - x0) > kMaxSpanne) return false;
  if (std::fabs(y1 - y0) < kMinSpanne || std::fabs(y1 - y0) > kMaxSpanne) return false;
  // From 1000 to 1001 becomes 1000 to 1010. The checks above work on copies, so a refusal leaves
  // the caller's values alone.
  if (x1 < x0 + std::fabs(x0) / 100) x1 = x0 + std::fabs(x0) / 100;
  if (y1 < y0 + std::fabs(y0) / 100) y1 = y0 + std::fabs(y0) / 100;
  xmin = x0;
  xmax = x1;
  ymin = y0;
  ymax = y1;
  return true;
}
