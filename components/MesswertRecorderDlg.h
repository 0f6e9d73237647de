#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Channels, file prefix and what each line records.
class TMesswertRecorderDlg : public QDialog {
 public:
  TMesswertRecorderDlg();

  QLabel* Label1 = nullptr;  // channels
  QSpinBox* SE_Kanal = nullptr;
  QLabel* Label2 = nullptr;  // prefix
  QLineEdit* E_Datei = nullptr;
  QCheckBox* CB_Overwrite = nullptr;
  QLabel* L_Dateiname = nullptr;
  QCheckBox* CB_Zeit = nullptr;
  QCheckBox* CB_Datum = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // The preview of the file name.
  void ZeigeDateiname();
  // Only a prefix of the letters A to Z is taken; otherwise a warning, and
  // the dialog stays open.
  void accept() override;
};
