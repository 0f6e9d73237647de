#pragma once
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

// The name dialogs of macro pins and macros: one edit for the name, OK and Cancel.
class TBezeichnungDlg : public QDialog {
 public:
  TBezeichnungDlg(const QString& caption, int maxLength, QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* E_Bez = nullptr;  // focused when the dialog opens
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel
};

class TPin_Dlg : public TBezeichnungDlg {
 public:
  static constexpr int MaxLaenge = 5;
  explicit TPin_Dlg(QWidget* parent = nullptr);
};

class TMakro_Dlg : public TBezeichnungDlg {
 public:
  static constexpr int MaxLaenge = 10;
  explicit TMakro_Dlg(QWidget* parent = nullptr);
};
