#pragma once
#include <functional>

#include "Bauteil.h"

// A free text on a circuit sheet, with a font of its own.
class TText : public TBauteil {
  DECLARE_CLASS(TText, TBauteil)
 public:
  static constexpr int MaxLaenge = 50;
  static constexpr int RecordSize = 94;

  QString Text = QStringLiteral("Text");
  // The box, measured at every paint.
  int16_t Breite = 200, Hoehe = 200;
  // Fired when the dialog changed the text or the font.
  std::function<void(TText* Sender)> OnNeuZeichnen;
  TFontData Font;
  int X = 0, Y = 0;

  TText();

  void Paint(TCanvas& canvas) override;
  bool HitTest(QPoint device, const TCanvas& canvas) override;
  void MoveBy(QPoint d) override;
  TRect GetBounds() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;

  // Sets the canvas font to the text's and measures the box with it.
  void Messe(TCanvas& canvas);
};
