/*
 * Builds the caption list from German and English pairs. Their order must match
 * kZeitbasisSekunden, since the index ties a caption to its duration: index 8 is "1 Minute" and 60
 * seconds.
 */
#include "Zeitbasen.h"

#include "Sprache.h"

QStringList ZeitbasisTexte() {
  static const char* const texte[kZeitbasen][2] = {
      {"0.1 Sekunden", "0.1 Second"}, {"0.2 Sekunden", "0.2 Second"}, {"0.5 Sekunden", "0.5 Second"},
      {"1 Sekunde", "1 Second"},      {"2 Sekunden", "2 Seconds"},    {"5 Sekunden", "5 Seconds"},
      {"10 Sekunden", "10 Seconds"},  {"30 Sekunden", "30 Seconds"},  {"1 Minute", "1 Minute"},
      {"2 Minuten", "2 Minutes"},     {"5 Minuten", "5 Minutes"},     {"10 Minuten", "10 Minutes"},
      {"20 Minuten", "20 Minutes"},   {"30 Minuten", "30 Minutes"},
  };
  QStringList l;
  for (const auto& t : texte) l << Tr(QString::fromUtf8(t[0]), QString::fromUtf8(t[1]));
  return l;
}
