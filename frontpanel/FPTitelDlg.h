#pragma once
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

// The dialog in which the user renames the front-panel window.
class TFPTitelDlg : public QDialog {
 public:
  explicit TFPTitelDlg(QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* Titel = nullptr;  // at most 50 characters, as the project file keeps them
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};
