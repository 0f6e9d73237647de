#pragma once
#include <QPainter>
#include <QWidget>

#include "Canvas.h"

// The drawing tools that the original platform drew in XOR mode are overlays:
// they keep what they show and the control paints them last, still in XOR.
class TOverlayTool {
 public:
  virtual ~TOverlayTool() = default;
  // The control's paint handler calls this after the control's own painting.
  virtual void PaintOverlay(QPainter& painter) = 0;

  QWidget* Control = nullptr;
  // Logical-to-pixel mapping of the control; nullptr: the tool works in pixels.
  const TCanvas* Mapping = nullptr;
  const TLogPalette* Palette = nullptr;

 protected:
  QPoint ToDevice(QPoint p) const { return Mapping ? Mapping->LPtoDP(p) : p; }
  TRect ToDevice(const TRect& r) const { return Mapping ? Mapping->LPtoDP(r) : r; }
  QColor PaletteColor(int index) const {
    return Palette ? Palette->Entries[index] : QColor(255, 255, 255);
  }
  void Invalidate(const TRect& device) const {
    if (Control) Control->update(device.Normalized().Inflated(3, 3).ToQRect());
  }
};
