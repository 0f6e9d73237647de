#pragma once
#include "OverlayTool.h"

// The crosshair of the wiring mode: a horizontal and a vertical line through a point.
class TFadenKreuz : public TOverlayTool {
 public:
  TFadenKreuz(QWidget* control, const TCanvas* mapping, const TLogPalette* palette);
  ~TFadenKreuz() override;

  QPoint Position;           // logical
  QPoint GezeigtePosition;   // logical
  bool Gezeigt = false;

  void Show();
  void Hide();
  void MoveTo(QPoint p);
  void PaintOverlay(QPainter& painter) override;

 private:
  void InvalidateCross(QPoint logical);
};
