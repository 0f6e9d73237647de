#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

// The counter's digit count and the value it returns to.
class TCountDlg : public QDialog {
 public:
  explicit TCountDlg(QWidget* parent = nullptr);
  void Fuellen(int stellen, int startwert);

  QSpinBox* Stellen;
  QLineEdit* Stand;
  QPushButton *BT_OK, *BT_Abbrechen;
};
