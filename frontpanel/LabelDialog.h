#pragma once
#include <QDialog>

#include "Canvas.h"

class QLineEdit;
class QPushButton;

// The label's text, font and background; the buttons change only the
// dialog's copies, which the label takes on OK.
class TLabelDialog : public QDialog {
 public:
  explicit TLabelDialog(QWidget* parent = nullptr);
  void Fuellen(const QString& text, TColor hintergrund, const TFontData& schrift);
  void BitBtn1Click();  // font
  void BitBtn2Click();  // background

  QLineEdit* Edit1;
  QPushButton *BitBtn1, *BitBtn2, *BT_OK, *BT_Abbrechen;
  TColor Hintergrund = clSilver;
  TFontData Schrift;
};
