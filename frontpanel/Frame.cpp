/*
 * Paints the filled shape first and then the rows of bevel lines over it, each row one pixel
 * further in, so a pixel drawn twice keeps the later colour.
 */
#include "Frame.h"

#include <QPainter>
#include <algorithm>

#include "Canvas.h"

TFrame::TFrame(QWidget* parent) : QWidget(parent) {}

void TFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  const int W = width(), H = height();
  // The shape: its outline lies inside the bounds, as a shape control draws it.
  const int pw = std::max(Stiftbreite, 1), innen = pw / 2;
  c.Pen = TPenData{Umriss, pw, TPenStyle::Solid, TPenMode::Copy};
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = Flaeche;
  c.Rectangle(innen, innen, W - pw + innen + 1, H - pw + innen + 1);

  // The bevel depth follows the height alone: 170 high gives 10 rows, and below 17 the loop draws
  // none. At n = 1 both chains choose black.
  const int n = H / 17;
  c.Pen.Width = 1;
  for (int i = 1; i <= n; ++i) {
    c.Pen.Color = i == n ? clBlack : i == 1 ? clWhite : clGray;
    c.MoveTo(i, H - i - 1);
    c.LineTo(i, i);
    c.LineTo(W - i, i);
    c.Pen.Color = i == 1 ? clBlack : i == n ? clGray : i == n - 1 ? clWhite : clSilver;
    c.MoveTo(i, H - i - 1);
    c.LineTo(W - i - 1, H - i - 1);
    c.LineTo(W - i - 1, i);
  }
  c.Pen.Color = clBlack;
  c.Line(2, 2, n, n);
  c.Line(W - 3, 2, W - n - 4, n + 1);
  c.Line(1, H - 2, n + 1, H - n - 2);
  c.Pen.Color = clWhite;
  c.Line(W - 3, H - 3, W - n - 3, H - n - 3);
}
