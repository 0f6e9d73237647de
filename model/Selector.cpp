/*
 * Tracks a drag from an anchor to the mouse and shows it as a dotted XOR rectangle. StartAt comes
 * first, since MoveTo does nothing until Aktiv is set. Each accepted MoveTo computes the
 * rectangle, invalidates the old area and records the new one in Letztes; the drawing itself
 * happens in PaintOverlay, from whatever Letztes holds then.
 */
#include "Selector.h"

#include <cstdlib>

TSelector::TSelector(QWidget* control, const TCanvas* mapping, const TLogPalette* palette) {
  Control = control;
  Mapping = mapping;
  Palette = palette;
}

TSelector::~TSelector() { Erase(); }

void TSelector::StartAt(QPoint p) {
  Anker = p;
  Rechteck = TRect(p.x(), p.y(), p.x(), p.y());
  Aktiv = true;
  Quadrat = false;
  Zentriert = false;
}

void TSelector::MoveTo(QPoint p) {
  if (!Aktiv) return;
  int dx = p.x() - Anker.x(), dy = p.y() - Anker.y();
  if (Quadrat) {
    // Both offsets take the larger of the two, compared with their signs.
    int d = std::max(dx, dy);
    dx = dy = d;
  }
  QPoint corner(Anker.x() + dx, Anker.y() + dy);
  // Centred, the opposite corner mirrors the moving one: anchor 50 and corner 70 give 2 * 50 - 70
  // = 30.
  QPoint other = Zentriert ? QPoint(2 * Anker.x() - corner.x(), 2 * Anker.y() - corner.y()) : Anker;
  Rechteck = TRect(other.x(), other.y(), corner.x(), corner.y());
  Erase();
  DrawXorRect(Rechteck);
}

// Rechteck keeps its last value, so the selection can still be read after the drag.
void TSelector::Finish() {
  Erase();
  Aktiv = false;
}

void TSelector::Erase() {
  if (Letztes.Left == -1 && Letztes.Top == -1 && Letztes.Right == -1 && Letztes.Bottom == -1) return;
  Invalidate(ToDevice(Letztes));
  Letztes = TRect(-1, -1, -1, -1);
}

void TSelector::DrawXorRect(const TRect& r) {
  Letztes = r;
  Invalidate(ToDevice(r));
}

void TSelector::PaintOverlay(QPainter& p) {
  if (Letztes.Left == -1 && Letztes.Top == -1 && Letztes.Right == -1 && Letztes.Bottom == -1) return;
  TRect d = ToDevice(Letztes).Normalized();
  d = TRect(d.Left - 1, d.Top - 1, d.Right + 2, d.Bottom + 2);
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(PaletteColor(1));
  pen.setStyle(Qt::DotLine);
  pen.setWidth(1);
  pen.setCosmetic(true);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(d.Left, d.Top, d.Width() - 1, d.Height() - 1));
  p.restore();
}
