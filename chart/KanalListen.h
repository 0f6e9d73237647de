#pragma once
#include <array>
#include <deque>

#include "KurvenPunkt.h"

class TGraf;

// The recorded points of a recorder's four channels, sampled every T seconds:
// point i of a channel lies at i * T. The chart's curves show them thinned.
using TKanalListen = std::array<std::deque<TKurvenPunkt>, 4>;

// The view moved so that the newest sample is at the right edge.
void ScrolleZumEnde(TGraf& graf, const TKanalListen& kanaele, double T);
// The curves' display lists rebuilt for the view: about one point per pixel
// column from the first sample in view, and the samples just before and after it.
void DuenneKurven(TGraf& graf, TKanalListen& kanaele, double T);
// The view set to the bounds of all points.
void ZoomAlles(TGraf& graf, const TKanalListen& kanaele);
