#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Sampling interval and block size of the mean value.
class TMittelwertDlg : public QDialog {
 public:
  TMittelwertDlg();

  QLabel* Label1 = nullptr;
  QComboBox* CB_Timebase = nullptr;
  QLabel* Label2 = nullptr;
  QSpinBox* SE_Anzahl = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};
