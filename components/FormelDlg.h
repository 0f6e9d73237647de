#pragma once
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The formula component's dialog: input count and formula.
class TFormelDlg : public QDialog {
 public:
  TFormelDlg();

  QGroupBox* GroupBox1 = nullptr;  // inputs
  QSpinBox* EingangsAnz = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // the formula; its caption names the variables
  QLineEdit* Formel = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel

  // The formula group's caption for the current input count.
  void ZeigeVariablen();

 protected:
  void showEvent(QShowEvent* event) override;
};
