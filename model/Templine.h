#pragma once
#include "OverlayTool.h"

// The temporary line of a wire being drawn.
class TTempline : public TOverlayTool {
 public:
  TTempline(QWidget* control, const TCanvas* mapping, const TLogPalette* palette);
  ~TTempline() override;

  QPoint Anfang, Ende;
  bool Gezeigt = false;
  int Stiftbreite = 2;

  void Show();
  void Hide();
  void PaintOverlay(QPainter& painter) override;

 private:
  TRect DeviceBounds() const;
};
