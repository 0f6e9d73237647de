#pragma once
#include <QDialog>

#include "Colors.h"

class QGroupBox;
class QPushButton;
class QSpinBox;

// The colours of the hex input and the hex display with a preview, and the
// hex input's default digit.
class THexInputDlg : public QDialog {
 public:
  explicit THexInputDlg(QWidget* parent = nullptr);

  // A swatch took a colour: the preview follows.
  void SetZeichenFarbe(TColor c);
  void SetBKFarbe(TColor c);
  TColor ZeichenFarbe() const { return zeichen_; }
  TColor BKFarbe() const { return bk_; }

  QPushButton *S_Zeichen, *S_BK;
  QWidget* Muster;  // "8" in the digit colour on the background
  QGroupBox* GB_Default;
  QSpinBox* Default;
  QPushButton *BT_OK, *BT_Abbruch;

 private:
  void SwatchClick(bool zeichen);
  TColor zeichen_ = clLime, bk_ = clBlack;
};
