#pragma once
#include "Canvas.h"
#include "FP_Element.h"

// The label decoration: one line of text centred on its background colour.
class TBeschriftung : public TFP_Element {
  DECLARE_CLASS(TBeschriftung, TFP_Element)
 public:
  explicit TBeschriftung(QWidget* parent = nullptr);

  QString Text = QStringLiteral("Text");
  TColor Hintergrundfarbe = clSilver;
  TFontData Schrift;  // Arial, 9 points, black

  static constexpr int RecordSize = TElementFont::Size + 4 + 61 + 4;
  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void Paint(TCanvas& canvas) override;
};
