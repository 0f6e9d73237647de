#pragma once
#include <QDialog>

#include "Colors.h"

class QLineEdit;
class QPushButton;

// The numeric input's default value and its two colours with a sample edit.
class TNumEingabe_Dlg : public QDialog {
 public:
  explicit TNumEingabe_Dlg(QWidget* parent = nullptr);

  // A swatch took a colour: the sample follows.
  void SetHintergrund(TColor c);
  void SetTextFarbe(TColor c);
  TColor Hintergrund() const { return bk_; }
  TColor TextFarbe() const { return text_; }

  QLineEdit* E_Default;
  QPushButton *P_BK, *P_Font;
  QLineEdit* Muster;  // shows "1.475"
  QPushButton *BT_OK, *BT_Abbrechen;

 private:
  void SwatchClick(bool hintergrund);
  void MusterFarben();
  TColor bk_ = clBlack, text_ = clAqua;
};
