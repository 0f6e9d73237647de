#pragma once
#include <QWidget>

#include "Colors.h"

// A panel in the look of the original platform's panels: an outer and an
// inner bevel of BevelWidth pixels with BorderWidth pixels of the face between.
class TBevelPanel : public QWidget {
 public:
  enum TBevel { bvNone, bvLowered, bvRaised };

  explicit TBevelPanel(QWidget* parent = nullptr);

  TBevel BevelOuter = bvRaised;
  TBevel BevelInner = bvNone;
  int BevelWidth = 1;
  int BorderWidth = 0;
  TColor Color = clBtnFace;

  // Pixels from the edge to the client area inside bevels and border.
  int Rand() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
};
