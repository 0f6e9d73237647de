/*
 * Fills the panel with its colour, then paints inwards: outer bevel, gap of BorderWidth, inner
 * bevel. One rectangle shrinks through these steps, and Rand adds up the same widths, so both must
 * change together.
 */
#include "BevelPanel.h"

#include <QPainter>

#include "Canvas.h"

TBevelPanel::TBevelPanel(QWidget* parent) : QWidget(parent) {
  // The panel fills all of itself, which also lets its area be scrolled.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int TBevelPanel::Rand() const {
  // Bevels of 1 on both sides of a border of 4 give 1 + 4 + 1 = 6.
  return (BevelOuter != bvNone ? BevelWidth : 0) + BorderWidth + (BevelInner != bvNone ? BevelWidth : 0);
}

namespace {
void Rahmen(TCanvas& c, TRect& r, TBevelPanel::TBevel art, int breite) {
  if (art == TBevelPanel::bvNone) return;
  const TColor oben = art == TBevelPanel::bvRaised ? clBtnHighlight : clBtnShadow;
  const TColor unten = art == TBevelPanel::bvRaised ? clBtnShadow : clBtnHighlight;
  for (int i = 0; i < breite; ++i) {
    c.Brush.Color = oben;
    c.FillRect(TRect(r.Left, r.Top, r.Right, r.Top + 1));
    c.FillRect(TRect(r.Left, r.Top, r.Left + 1, r.Bottom));
    // Drawn second, so the lower left and upper right corners take this colour.
    c.Brush.Color = unten;
    c.FillRect(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    c.FillRect(TRect(r.Right - 1, r.Top, r.Right, r.Bottom));
    r = r.Inflated(-1, -1);
  }
}
}  // namespace

void TBevelPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = Color;
  TRect r(0, 0, width(), height());
  c.FillRect(r);
  Rahmen(c, r, BevelOuter, BevelWidth);
  r = r.Inflated(-BorderWidth, -BorderWidth);
  Rahmen(c, r, BevelInner, BevelWidth);
}
