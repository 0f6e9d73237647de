/*
 * Shows a provisional line as an XOR overlay. Show and Hide only flip Gezeigt and invalidate the
 * line's area; PaintOverlay draws it. The area comes from the current Anfang and Ende, so hide the
 * line before moving an end, or its old place is not invalidated.
 */
#include "Templine.h"

TTempline::TTempline(QWidget* control, const TCanvas* mapping, const TLogPalette* palette) {
  Control = control;
  Mapping = mapping;
  Palette = palette;
}

TTempline::~TTempline() { Hide(); }

TRect TTempline::DeviceBounds() const {
  QPoint a = ToDevice(Anfang), b = ToDevice(Ende);
  int w = Mapping ? Mapping->LengthToDevice(Stiftbreite) : Stiftbreite;
  // Grown by the pen width plus a pixel, because a wide line reaches beyond its end points.
  return TRect(a.x(), a.y(), b.x(), b.y()).Normalized().Inflated(w + 1, w + 1);
}

void TTempline::Show() {
  if (Gezeigt) return;
  Gezeigt = true;
  Invalidate(DeviceBounds());
}

void TTempline::Hide() {
  if (!Gezeigt) return;
  Gezeigt = false;
  Invalidate(DeviceBounds());
}

void TTempline::PaintOverlay(QPainter& p) {
  if (!Gezeigt) return;
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(Palette ? Palette->Entries[2] : QColor(255, 255, 255));
  pen.setWidth(std::max(1, Mapping ? Mapping->LengthToDevice(Stiftbreite) : Stiftbreite));
  pen.setCosmetic(true);
  p.setPen(pen);
  p.drawLine(ToDevice(Anfang), ToDevice(Ende));
  p.restore();
}
