/*
 * Draws a crosshair by XORing a one-pixel pen into the widget. Show and Hide set the state and
 * request repaints of the affected strips, while PaintOverlay does the drawing. Both use the
 * position captured by Show, so changing Position alone moves nothing.
 */
#include "FadenKreuz.h"

TFadenKreuz::TFadenKreuz(QWidget* control, const TCanvas* mapping, const TLogPalette* palette) {
  Control = control;
  Mapping = mapping;
  Palette = palette;
}

TFadenKreuz::~TFadenKreuz() { Hide(); }

void TFadenKreuz::InvalidateCross(QPoint logical) {
  if (!Control) return;
  QPoint d = ToDevice(logical);
  // Three pixels cover the line and one neighbour on either side.
  Control->update(QRect(0, d.y() - 1, Control->width(), 3));
  Control->update(QRect(d.x() - 1, 0, 3, Control->height()));
}

void TFadenKreuz::Show() {
  GezeigtePosition = Position;
  Gezeigt = true;
  InvalidateCross(GezeigtePosition);
}

void TFadenKreuz::Hide() {
  if (!Gezeigt) return;
  Gezeigt = false;
  InvalidateCross(GezeigtePosition);
}

void TFadenKreuz::MoveTo(QPoint p) {
  // Must precede Show, which overwrites the old position whose strips need repainting.
  Hide();
  Position = p;
  Show();
}

void TFadenKreuz::PaintOverlay(QPainter& p) {
  if (!Gezeigt) return;
  QPoint d = ToDevice(GezeigtePosition);
  QRect clip = p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : QRect(0, 0, Control->width(), Control->height());
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(PaletteColor(1));
  pen.setWidth(1);
  pen.setCosmetic(true);
  p.setPen(pen);
  p.drawLine(0, d.y(), clip.right(), d.y());
  p.drawLine(d.x(), 0, d.x(), clip.bottom());
  p.restore();
}
