#pragma once
#include <QDialog>

class QGroupBox;
class QPushButton;
class QSpinBox;

// The table component's number of channels, 1 to 10.
class TKanalAnz_Dlg : public QDialog {
 public:
  explicit TKanalAnz_Dlg(QWidget* parent = nullptr);
  QGroupBox* GroupBox1;
  QSpinBox* KanalAnz;
  QPushButton *BT_OK, *BT_Abbrechen;
};
