/*
 * Draws the element as a rectangle filled with its face colour inside a one-pixel black outline;
 * both size flags are off.
 */
#include "FPMakro.h"

#include "Canvas.h"

TFPMakro::TFPMakro(QWidget* parent) : TFP_Element(parent) {
  BreiteVeraenderbar = false;
  HoeheVeraenderbar = false;
}

void TFPMakro::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  c.Pen.Style = TPenStyle::Solid;
  c.Brush.Color = Color;
  c.Brush.Style = TBrushStyle::Solid;
  c.Rectangle(0, 0, width(), height());
}
