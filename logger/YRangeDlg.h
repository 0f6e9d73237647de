#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tarvilog {

// The logger's range dialog: the y range and the unit.
class TYRangeDlg : public QDialog {
 public:
  explicit TYRangeDlg(QWidget* parent = nullptr);

  QGroupBox *GroupBox1, *GroupBox2;
  QLabel *Label1, *Label2;
  QLineEdit *von, *bis, *Einheit;
  QPushButton *Button1, *Button2;

  void SetSprache();
};

}  // namespace Tarvilog
