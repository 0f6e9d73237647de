#pragma once
#include <QPoint>
#include <span>

#include "Canvas.h"

// One stroke of a component symbol, offsets from the body centre.
struct TSymbolTeil {
  enum TArt : uint8_t { Linie, Rechteck, Ellipse, Bogen, Buchstabe };
  TArt art;
  int breite;     // pen width
  bool weiss;     // a white pen instead of the component colour
  bool gefuellt;  // filled in the component colour
  int x1, y1, x2, y2;
  // A Bogen runs counter-clockwise from (x3, y3) to (x4, y4) on the ellipse (x1, y1)-(x2, y2).
  int x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  // A Buchstabe is written at (x1, y1) in Arial 30.
  const char* text = nullptr;
};

// The symbol in the component colour, red when marked.
void ZeichneSymbol(TCanvas& c, QPoint mitte, TColor farbe, std::span<const TSymbolTeil> teile);
