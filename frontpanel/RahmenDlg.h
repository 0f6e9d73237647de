#pragma once
#include <QDialog>

#include "Bevel.h"

class QPushButton;
class QRadioButton;

// The frame's shape and style, shown at once in a preview bevel.
class TRahmenDlg : public QDialog {
 public:
  explicit TRahmenDlg(QWidget* parent = nullptr);
  void Fuellen(TBevel::TShape shape, TBevel::TStyle style);

  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6;
  QRadioButton *RadioButton7, *RadioButton8;
  TBevel* Bevel;
  QPushButton *BT_OK, *BT_Abbrechen;

 private:
  QRadioButton* FormKnopf(TBevel::TShape shape) const;
};
