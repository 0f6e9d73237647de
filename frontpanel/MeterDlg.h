#pragma once
#include <QDialog>

#include "Meter.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// The meter's properties on three pages: range and inscriptions, the scale
// divisions, and the colour style with a preview.
class TMeterDlg : public QDialog {
 public:
  explicit TMeterDlg(QWidget* parent = nullptr);

  // Opens on the page that was active at the meter's last OK.
  void Fuellen(const TMeter& meter);
  void Uebernehmen(TMeter& meter) const;
  TMeter::TFarbStil FarbStil() const;

  QTabWidget* Seiten;
  QWidget *Instrument, *Skalierung, *Farben;  // the pages, named as the meter remembers them
  QLineEdit *ED_Titel, *ED_Links, *ED_Rechts, *ED_Einheit;
  QSpinBox* SE_Traegheit;
  QSpinBox *SE_Skalenteile, *SE_GrossSchritt, *SE_GrossStart;
  QWidget* Vorschau;
  QRadioButton *RB_Weiss, *RB_Schwarz, *RB_Gelb;
  QPushButton *BT_OK, *BT_Abbruch;

 private:
};
