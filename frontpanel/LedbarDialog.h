#pragma once
#include <QDialog>

#include "Colors.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class TLEDBAR;

// The LED bar's properties on four pages: zone colours and thresholds,
// display style and inertia, the LEDs' direction, form, count and size, and
// the range.
class TLedbarDialog : public QDialog {
 public:
  explicit TLedbarDialog(QWidget* parent = nullptr);

  void Fuellen(const TLEDBAR& bar);
  void Uebernehmen(TLEDBAR& bar) const;

  // Farben
  QPushButton *BT_Grundfarbe, *BT_Farbe1, *BT_Farbe2, *BT_Farbe3;
  QWidget* Streifen;
  QScrollBar *SB_T1, *SB_T2, *SB_T3;
  QLabel *LB_T1, *LB_T2, *LB_T3;
  // Optionen
  QRadioButton *RB_Balken, *RB_Punkt;
  QCheckBox* CB_Peakhold;
  QSpinBox *SE_Anstieg, *SE_Abfall;
  // LED's
  QRadioButton *RB_Rechts, *RB_Links, *RB_Oben, *RB_Unten;
  QRadioButton *RB_Rund, *RB_Quer, *RB_Hoch;
  QSpinBox *SE_Anzahl, *SE_Groesse;
  // Bereich
  QLineEdit *ED_Min, *ED_Max;

  QTabWidget* Seiten;
  QPushButton *BT_OK, *BT_Abbruch;

  TColor Farben[4] = {};  // base colour, colours 1 to 3
  // The zone widths of the preview strip, in pixels: trunc(percent x 1.6) each.
  void ZonenBreiten(int breiten[4]) const;

 private:
  void Schwelle(int welche);
  void FarbeClick(int welche);
  void ModusGeaendert();
  bool ordnen_ = false;
  int anstiegMs_ = 0, abfallMs_ = 0;  // the times as filled in
};
