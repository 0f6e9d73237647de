#pragma once
#include <QDialog>

#include "Zeitbasen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;


// Resolution and range of the A/D and D/A converters.
class TWandler_Dlg : public QDialog {
 public:
  TWandler_Dlg();

  QGroupBox* GroupBox1 = nullptr;  // resolution
  QSpinBox* AusgangsAnz = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // range
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Min = nullptr;
  QLineEdit* Max = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel
};

// The time base of the integrator and the differentiator.
class TTimebaseDlg : public QDialog {
 public:
  TTimebaseDlg();

  QComboBox* CB_Timebase = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel
};

// One value: the fixed value, or with its own caption the trigger's threshold.
class TFestwertDlg : public QDialog {
 public:
  TFestwertDlg();

  QLineEdit* Wert = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel

  // Shows the dialog with `wert`; on OK `wert` takes the typed value.
  bool Abfragen(long double& wert);
};
