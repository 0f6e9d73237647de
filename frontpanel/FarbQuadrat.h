#pragma once
#include <QFrame>
#include <functional>

#include "Colors.h"

// A small square showing a colour; a mouse press opens the colour dialog,
// whose colour the square takes and reports.
class TFarbQuadrat : public QFrame {
 public:
  explicit TFarbQuadrat(QWidget* parent = nullptr);
  TColor Farbe() const { return farbe_; }
  void SetFarbe(TColor c);
  // The colour dialog, as a press opens it; true when a colour was taken.
  bool Waehlen();
  std::function<void(TColor)> OnFarbe;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  TColor farbe_ = clBlack;
};
