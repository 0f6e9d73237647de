#pragma once
#include <cstdint>

#include "FP_Element.h"

class TCanvas;

// The platform's shape control: a rectangle, square, rounded rectangle or
// square, ellipse or circle with a pen and a fill.
struct TShape {
  enum TShapeType : uint8_t {
    stRectangle = 0,
    stSquare = 1,
    stRoundRect = 2,
    stRoundSquare = 3,
    stEllipse = 4,
    stCircle = 5
  };
  TShapeType Shape = stRectangle;
  TColor BrushColor = clWhite;
  TColor PenColor = clBlack;
  int PenWidth = 1;

  // Draws the shape over (0, 0, w, h), squares and circles centred.
  void Zeichne(TCanvas& c, int w, int h) const;
};

// The shape decoration: a shape that always fills the element.
class TFlaeche : public TFP_Element {
  DECLARE_CLASS(TFlaeche, TFP_Element)
 public:
  explicit TFlaeche(QWidget* parent = nullptr);
  TShape theShape;

  static constexpr int RecordSize = 15;
  static constexpr int MaxStift = 100;  // a pen beyond this comes only from a damaged record
  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void Paint(TCanvas& canvas) override;
};
