#pragma once
#include <QImage>
#include <QString>

#include "FP_Element.h"

// The bitmap decoration: a picture from a file, at its own size.
class TLogo : public TFP_Element {
  DECLARE_CLASS(TLogo, TFP_Element)
 public:
  explicit TLogo(QWidget* parent = nullptr);

  QString DateiName;  // the picture's file, at most 255 characters
  QImage Bild;

  // Loads the picture and takes its size; false when the file gives no picture.
  bool LadeBild(const QString& pfad);

  static constexpr int RecordSize = 256 + 4;
  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

  // The placeholder before a picture is chosen: 40 x 40, white, black border and diagonals.
  static QImage Platzhalter();

 protected:
  void Paint(TCanvas& canvas) override;
};
