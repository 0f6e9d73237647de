#pragma once
#include <QWidget>
#include <cstdint>

class TCanvas;

// The platform's bevel: a box, frame or single line in the button shadow and
// highlight colours. It takes no mouse input; its parent gets it.
class TBevel : public QWidget {
 public:
  // As stored in records.
  enum TShape : uint8_t { bsBox = 0, bsFrame = 1, bsTopLine = 2, bsBottomLine = 3, bsLeftLine = 4, bsRightLine = 5 };
  enum TStyle : uint8_t { bsLowered = 0, bsRaised = 1 };

  explicit TBevel(QWidget* parent = nullptr);
  TShape Shape() const { return shape_; }
  TStyle Style() const { return style_; }
  void SetShape(TShape s);
  void SetStyle(TStyle s);

  // Draws a bevel of this shape and style over (0, 0, w, h).
  static void Zeichne(TCanvas& c, int w, int h, TShape shape, TStyle style);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TShape shape_ = bsBox;
  TStyle style_ = bsLowered;
};
