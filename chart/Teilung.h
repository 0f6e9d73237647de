#pragma once
#include <QString>
#include <functional>

// The pixel that the chart's mappings give for values far outside the view;
// lines towards it are clipped.
constexpr int GrafPixelGrenze = 2147482647;

// Rounds half to even, as the original run time rounds, and limits the result
// to +-GrafPixelGrenze; NaN gives +GrafPixelGrenze.
int GrafRunden(double v);

// Pixel mapping of a plot of W x H pixels: x runs over columns 0 .. W - 1 and
// y over rows H - 1 (ymin) .. 0 (ymax).
struct TGrafAbbildung {
  double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
  int W = 1, H = 1;

  int Spalte(double x) const { return GrafRunden(SpalteExakt(x)); }
  int Zeile(double y) const { return GrafRunden(ZeileExakt(y)); }
  double SpalteExakt(double x) const { return (x - xmin) * ((W - 1) / (xmax - xmin)); }
  double ZeileExakt(double y) const { return H - 1 - (y - ymin) * ((H - 1) / (ymax - ymin)); }
  double XVon(int spalte) const { return xmin + (xmax - xmin) * spalte / W; }
  double YVon(int zeile) const { return ymin - (ymax - ymin) * (zeile - H) / H; }
};

// Pixels between the values v and v + s on an axis; the step rules below
// measure with it.
using TMessung = std::function<long long(double s)>;

// The steps of the x grid and of the x labels: decimal, or in minutes and
// their fractions (time mode with xmin outside and xmax inside (-60, 60)).
bool ZeitSchritte(bool timeMode, double xmin, double xmax);
double XGitterSchritt(bool zeit, double span, const TMessung& d);
double XLabelSchritt(bool zeit, double span, const TMessung& d);
// The y grid and the y labels use the same rule.
double YSchritt(double span, const TMessung& d);

// The multiples k * s of a step from the first one not below `von`: calls
// `f` with each while `weiter` holds; stops after a bounded number so that a
// step too small for the values never hangs the drawing.
void JedesVielfache(double von, double s, const std::function<bool(double)>& weiter,
                    const std::function<void(double)>& f);
// The first multiple of s not below v.
double ErstesVielfaches(double v, double s);

// Seconds as [h:]mm:ss with three decimals when there is a fraction.
QString TimeText(double x);
// Values in the general format with 4 significant digits and the system separator.
QString Zahl4(double v);
// The text of an x label and of an annotation's x: plain numbers unless the
// time mode is on and the view reaches outside (-60, 60).
QString XText(double x, bool timeMode, double xmin, double xmax);
// The text of a y label on screen: near-zero values read 0.
QString YLabelText(double v, double ymin, double ymax);


// A view range put in order: both axes ascending, at least 1 % of |min| wide;
// false (nothing changed) when an axis is not finite, narrower than 1e-15
// or wider than 1e15.
bool OrdneBereich(double& xmin, double& xmax, double& ymin, double& ymax);
// The narrowest and the widest axis a chart shows.
inline constexpr double kMinSpanne = 1e-15, kMaxSpanne = 1e15;
