#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The X-Y plotter's range dialog: both ranges with their units.
class TXYDlg : public QDialog {
 public:
  explicit TXYDlg(QWidget* parent = nullptr);

  QGroupBox *GroupBox1, *GroupBox2;  // "Y-Skale", "X-Skale"
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  QLineEdit *yvon, *ybis, *yEinheit, *xVon, *XBis, *xEinheit;
  QPushButton *Button2, *Button1;  // OK, Cancel

  // Ranges as dialog texts ("." as the separator) and the units.
  void Fuellen(double ymin, double ymax, const QString& yUnit, double xmin, double xmax, const QString& xUnit);
  // A field read as a number, "," taken as "."; a text that is no number gives 0.
  static double Wert(const QLineEdit* feld);
  // A unit as the plotter keeps it: at most 10 characters.
  static QString Einheit(const QLineEdit* feld);
};
