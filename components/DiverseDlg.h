#pragma once
#include <QDialog>

#include "Zeitgeber_Dlg.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Mode and range of the random value.
class TRandomDlg : public QDialog {
 public:
  TRandomDlg();

  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RB_Analog = nullptr;
  QRadioButton* RB_Digital = nullptr;
  QLabel* Label1 = nullptr;
  QSpinBox* SE_Von = nullptr;
  QLabel* Label2 = nullptr;
  QSpinBox* SE_Bis = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

// The command line of the program start, with a file browser.
class TEXEDlg : public QDialog {
 public:
  TEXEDlg();

  QLabel* Label1 = nullptr;
  QLineEdit* Befehl = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* BrowseBtn = nullptr;

  // Puts the chosen program into the edit, quoted when it holds a blank.
  void BrowseBtnClick();
};

// The function number sent with every value.
class TSendMessageDlg : public TZahlDlg {
 public:
  TSendMessageDlg();
  QSpinBox* const SE_Funktion = Wert;
  QPushButton* const OKBtn = OkKnopf;
  QPushButton* const CancelBtn = AbbrechenKnopf;
};
