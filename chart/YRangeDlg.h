#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Y-T recorder's range dialog: y range, unit, time base and soft scrolling.
// Its user fills and reads the controls; the helpers below fill and read them
// as the recorder does.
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

  // Range as dialog texts ("." as the separator), unit, time-base index, soft scrolling.
  void Fuellen(double ymin, double ymax, const QString& einheit, int zeitbasis, bool softScroll);
  // The range fields read as numbers, "," taken as "."; a text that is no number gives 0.
  double Von() const;
  double Bis() const;
  // The unit as the recorder keeps it: at most 10 characters.
  QString EinheitText() const;
};
