#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The settings dialog of the serial instruments: model and COM port.
class TDMMDlg : public QDialog {
 public:
  TDMMDlg();

  // Fills the model box, sorted as the box shows them, and selects `name`
  // (the first entry when no entry is equal).
  void SetModelle(const QStringList& modelle, const QString& name);

  QLabel* Label1 = nullptr;
  QComboBox* ModellListe = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComListe = nullptr;  // "KEIN"/"None", then COM1 to COM9
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
};
