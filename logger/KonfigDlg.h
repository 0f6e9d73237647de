#pragma once
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace Tarvilog {

// The device type: a multimeter on a COM port or on USB.
class TKonfig_Dlg : public QDialog {
 public:
  explicit TKonfig_Dlg(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;
  QRadioButton *RB_COM, *RB_USB;
  QPushButton* OKBtn;

  void SetSprache();
};

// The dialog kept for the whole run; nullptr before the program made it.
TKonfig_Dlg* Konfig_Dlg();
void SetKonfig_Dlg(TKonfig_Dlg* dlg);

}  // namespace Tarvilog
