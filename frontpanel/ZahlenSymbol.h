#pragma once
#include "Canvas.h"

class TIOBauteil;

// The symbols that the display and input components draw in their bodies:
// a rectangle around the body centre with a sample text, and for the hex
// components an arrow.
enum class TZahlenSymbol { NumDisplay, TextDisplay, Counter, HexInput, HexDisplay, NumEingabe };

void ZeichneZahlenSymbol(TCanvas& c, const TIOBauteil& b, TZahlenSymbol art);
