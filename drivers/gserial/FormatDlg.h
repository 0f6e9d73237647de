#pragma once
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The number format of the send-value component, with the range it covers.
class TFormat_Dlg : public QDialog {
 public:
  TFormat_Dlg();

  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* FixedBtn = nullptr;
  QRadioButton* FloatBtn = nullptr;
  QRadioButton* ExpBtn = nullptr;
  QLabel* Label4 = nullptr;
  QSpinBox* VK = nullptr;
  QSpinBox* NK = nullptr;
  QSpinBox* fStellen = nullptr;
  QCheckBox* Zero = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* von = nullptr;
  QLabel* bis = nullptr;
  QPushButton* Button1 = nullptr;  // cancel
  QPushButton* Button2 = nullptr;  // OK

  // 1 fixed point, 2 suppress leading zeros, 4 significant digits, 8 scientific.
  uint8_t Format = 1;

  void FormShow();
  void FixedBtnClick();
  void FloatBtnClick();
  void ExpBtnClick();
  void ZeroClick();
  void Vorschau();

 protected:
  void showEvent(QShowEvent* event) override;
};
