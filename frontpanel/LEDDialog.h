#pragma once
#include <QDialog>

#include "Colors.h"
#include "PLED.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

// The LED's properties: its colour and background, its size with a preview, and its form.
class TLEDDialog : public QDialog {
 public:
  explicit TLEDDialog(QWidget* parent = nullptr);

  void Fuellen(const TPLED& led);
  void Uebernehmen(TPLED& led) const;

  void SetLEDFarbe(TColor c);
  void SetHintergrund(TColor c);
  TColor LEDFarbe() const { return ledFarbe_; }
  TColor HintergrundFarbe() const { return hintergrund_; }
  int Groesse() const;
  TPLED::TForm Form() const;
  // The preview's place on its page: size x size, halved across the form, centred at (66, 70).
  QRect VorschauRect() const;

  QTabWidget* Seiten;
  QPushButton *FB_LED, *FB_Hintergrund;
  QWidget* Vorschau;
  QLabel* LB_Pixel;
  QSlider* TB_Groesse;
  QRadioButton *RB_Rund, *RB_Hochkant, *RB_Quer;
  QPushButton *BT_OK, *BT_Abbruch;

 private:
  void VorschauAnpassen();
  void FarbfeldClick(bool led);
  TColor ledFarbe_ = clLime, hintergrund_ = clBtnFace;
};
