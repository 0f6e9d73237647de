#pragma once
#include <QDialog>

#include "AgaloLED.h"

class QComboBox;
class QRadioButton;
class QSpinBox;
class QTimer;

// The lamp's properties: colour, shape, angle and border, with a blinking preview.
class TLampeDlg : public QDialog {
 public:
  explicit TLampeDlg(QWidget* parent = nullptr);

  // The five lamp settings go to the preview, the lists and buttons follow them.
  void Fuellen(const TIAgaloLED& led);
  void Uebernehmen(TIAgaloLED& led) const;
  // One tick of the preview's blink timer.
  void Timer1Timer();

  QComboBox *CB_Farbe, *CB_Form;
  QRadioButton* RB_Winkel[4];  // 0, 90, 180 and 270 degrees
  QSpinBox* SE_Rand;
  QRadioButton *RB_Aussen, *RB_Innen;
  TIAgaloLED* Vorschau;
  QTimer* Timer;

 private:
  bool fuellt_ = false;
};
