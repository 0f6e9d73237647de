/*
 * Converts between clock times and fractions of a day, splitting a fraction by way of whole
 * milliseconds.
 */
#include "Tageszeit.h"

#include <cmath>
#include <cstdint>

namespace {
int64_t Millisekunden(double t) {
  if (!std::isfinite(t)) return 0;
  // floor rounds down for negative values too: -0.25 counts as 0.75, which is 18:00.
  const double f = t - std::floor(t);
  const int64_t ms = std::llround(f * 86'400'000.0);
  // 0.999999999 rounds to 86'400'000, a full day; the cap keeps it at 23:59:59.
  return ms >= 86'400'000 ? 86'399'999 : ms;
}
}  // namespace

double Tageszeit(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 86'400'000.0 : 0.0; }

double ZeitAus(int stunde, int minute, int sekunde) { return (stunde * 3600 + minute * 60 + sekunde) / 86'400.0; }

void ZerlegeZeit(double t, int& stunde, int& minute, int& sekunde) {
  const int s = SekundeDesTages(t);
  stunde = s / 3600;
  minute = s / 60 % 60;
  sekunde = s % 60;
}

int SekundeDesTages(double t) { return int(Millisekunden(t) / 1000); }

QTime ZeitVon(double t) { return QTime::fromMSecsSinceStartOfDay(int(Millisekunden(t) / 1000 * 1000)); }

// Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1.
int Wochentag(const QDate& d) { return d.dayOfWeek() % 7 + 1; }
