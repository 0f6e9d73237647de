/*
 * Draws a bevel from filled rectangles one pixel thick, in two colours that swap places between
 * the lowered and the raised style. Zeichne is static and works on any canvas; paintEvent merely
 * calls it with the widget's own size and settings.
 */
#include "Bevel.h"

#include <QPainter>

#include "Canvas.h"

TBevel::TBevel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TBevel::SetShape(TShape s) {
  shape_ = s;
  update();
}

void TBevel::SetStyle(TStyle s) {
  style_ = s;
  update();
}

void TBevel::Zeichne(TCanvas& c, int w, int h, TShape shape, TStyle style) {
  TColor c1 = style == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor c2 = style == bsLowered ? clBtnHighlight : clBtnShadow;
  c.Brush.Style = TBrushStyle::Solid;
  // Lines as the platform draws them, each without its last point.
  auto fill = [&c](TColor farbe, int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    c.Brush.Color = farbe;
    c.FillRect(TRect(l, t, r, b));
  };
  // Left and top edge in the first colour, right and bottom in the second.
  auto rect = [&](TColor a, TColor b, int l, int t, int r, int bo) {
    // Here r and bo are the last column and row, not one past them. The top right corner takes the
    // second colour and the bottom left corner the first.
    fill(a, l, t, l + 1, bo + 1);
    fill(a, l, t, r, t + 1);
    fill(b, r, t, r + 1, bo);
    fill(b, l + 1, bo, r + 1, bo + 1);
  };
  switch (shape) {
    case bsBox: rect(c1, c2, 0, 0, w - 1, h - 1); break;
    case bsFrame:
      // Two outlines offset by one pixel: with w = 10 the first spans columns 1 to 9, the second 0
      // to 8 and is drawn over it.
      rect(c2, c2, 1, 1, w - 1, h - 1);
      rect(c1, c1, 0, 0, w - 2, h - 2);
      break;
    case bsTopLine:
      fill(c1, 0, 0, w, 1);
      fill(c2, 0, 1, w, 2);
      break;
    case bsBottomLine:
      fill(c1, 0, h - 2, w, h - 1);
      fill(c2, 0, h - 1, w, h);
      break;
    case bsLeftLine:
      fill(c1, 0, 0, 1, h);
      fill(c2, 1, 0, 2, h);
      break;
    case bsRightLine:
      fill(c1, w - 2, 0, w - 1, h);
      fill(c2, w - 1, 0, w, h);
      break;
  }
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  Zeichne(c, width(), height(), shape_, style_);
}
