#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// The settings dialog of the USB meter: the HID device and the model.
class THIDDlg : public QDialog {
 public:
  THIDDlg();

  QGroupBox* GroupBox2 = nullptr;
  QComboBox* TreiberCombo = nullptr;  // the present HID devices, "Kein" first
  QGroupBox* GroupBox1 = nullptr;
  QComboBox* ModellListe = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button1 = nullptr;  // cancel
  QPushButton* Button2 = nullptr;  // OK
};
