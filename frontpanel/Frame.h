#pragma once
#include <QWidget>

#include "Colors.h"

// The meter's bevelled frame: a shape in the face colour with rows of bevel lines.
class TFrame : public QWidget {
 public:
  explicit TFrame(QWidget* parent = nullptr);
  TColor Flaeche = clWhite;    // the face
  TColor Umriss = clBtnFace;   // the outline
  int Stiftbreite = 1;         // the outline's width

 protected:
  void paintEvent(QPaintEvent* e) override;
};
