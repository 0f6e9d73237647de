#pragma once
#include <QDialog>

#include "Colors.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TFarbQuadrat;

// The stopwatch's time and background colours with a preview.
class TUhr_Dlg : public QDialog {
 public:
  explicit TUhr_Dlg(QWidget* parent = nullptr);
  void Fuellen(TColor zeit, TColor hintergrund);

  QGroupBox *GB_Farben, *GB_Vorschau;
  QLabel *L_Zeichen, *L_BK, *L_Vorschau;
  TFarbQuadrat *S_Zeichen, *S_BK;
  QFrame* Shape1;  // the preview's background
  QPushButton *BT_OK, *BT_Abbrechen;

 private:
  void Vorschau();
};

// The preview of a clock dialog: a label in a colour on a background.
void FaerbeVorschau(QFrame* flaeche, TColor hintergrund, QLabel* label, TColor farbe);
