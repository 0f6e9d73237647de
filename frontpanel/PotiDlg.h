#pragma once
#include <QDialog>

#include "Colors.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPoti;

// The knob's properties: its range and steps, the characteristic, the
// colour of the dot and the value at the start of a run.
class TPotiDlg : public QDialog {
 public:
  explicit TPotiDlg(QWidget* parent = nullptr);

  void Fuellen(const TPoti& poti);
  void Uebernehmen(TPoti& poti) const;

  void SetKnopfFarbe(TColor c);
  TColor KnopfFarbe() const { return farbe_; }

  QGroupBox* GB_Bereich;
  QLineEdit *ED_Links, *ED_Rechts;
  QSpinBox* SE_Schritte;
  QRadioButton *RB_Linear, *RB_RechtsLog, *RB_LinksLog;
  QPushButton* FB_Knopf;
  QLineEdit* ED_Start;
  QPushButton *BT_OK, *BT_Abbrechen;

 private:
  TColor farbe_ = clSilver;
};
