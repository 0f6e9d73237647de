#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Y-T recorder's range dialog: y range, unit, time base and soft scrolling.
// Its user fills and reads the controls.
class TYRangeDlg : public QDialog {
 public:
  explicit TYRangeDlg(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;
  QLabel *Label1, *Label2, *Label3;
  QLineEdit *von, *bis, *Einheit;
  QGroupBox* GB_Timebase;
  QComboBox* CB_Timebase;
  QCheckBox* CB_SoftScroll;
  QPushButton *Button1, *Button2;

  // The captions of the 14 time bases in the current language.
  static QStringList ZeitbasisTexte();
};
