#pragma once
#include <QStringList>

// The time bases of the recorders, the integrator, the differentiator and
// the mean value, by index, in seconds. Recorder files store the index.
inline constexpr int kZeitbasen = 14;
inline constexpr double kZeitbasisSekunden[kZeitbasen] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 30, 60, 120, 300, 600, 1200, 1800};

// Their captions in the current language, as the time-base lists show them.
QStringList ZeitbasisTexte();
