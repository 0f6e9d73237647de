#pragma once
#include <QDialog>

#include "Colors.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGradBtn;
class TSchalter;

// The switch's properties: picture or button look, the picture's kind and
// colour, the button's caption, font, gradient and text effect with a
// preview, and the default state.
class TSchalterDlg : public QDialog {
 public:
  explicit TSchalterDlg(QWidget* parent = nullptr);

  void Fuellen(const TSchalter& s);
  void Uebernehmen(TSchalter& s) const;

  // A colour box took a colour: the preview follows at once.
  void SetVonFarbe(TColor c);
  void SetBisFarbe(TColor c);
  TColor VonFarbe() const { return von_; }
  TColor BisFarbe() const { return bis_; }

  QRadioButton *RB_Schalter, *RB_Flaeche;
  QGroupBox *GB_Bild, *GB_Knopf, *GB_Default;
  QComboBox *CB_Typ, *CB_Farbe;
  QLineEdit* ED_Beschriftung;
  QPushButton *BT_Schrift, *FB_Von, *FB_Bis;
  QRadioButton *RB_Horizontal, *RB_Vertikal;
  QRadioButton *RB_Kein, *RB_Raised, *RB_Lowered;
  TGradBtn* Vorschau;
  QRadioButton *RB_Aus, *RB_An;
  QPushButton *BT_OK, *BT_Abbrechen;

 private:
  void DarstellungGeaendert();
  void StilGeaendert();
  void SchriftClick();
  void FarbfeldClick(bool von);
  TColor von_ = clSilver, bis_ = clGray;
};
