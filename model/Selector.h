#pragma once
#include "OverlayTool.h"

// The rubber band: a dotted rectangle from an anchor to the mouse.
class TSelector : public TOverlayTool {
 public:
  TSelector(QWidget* control, const TCanvas* mapping, const TLogPalette* palette);
  ~TSelector() override;

  TRect Letztes{-1, -1, -1, -1};  // last drawn, all -1: none
  QPoint Anker;
  TRect Rechteck;
  bool Aktiv = false;
  bool Quadrat = false;    // Shift: a square
  bool Zentriert = false;  // Ctrl: centred on the anchor

  void StartAt(QPoint p);
  void MoveTo(QPoint p);
  void Finish();
  void PaintOverlay(QPainter& painter) override;

 private:
  void DrawXorRect(const TRect& r);
  void Erase();
};
