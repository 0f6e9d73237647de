#pragma once
#include <QDialog>

#include "Colors.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TSlider;

// The slider's properties: range and whole values, orientation, the colours
// of scale and panel, and the default value.
class TSliderDlg : public QDialog {
 public:
  explicit TSliderDlg(QWidget* parent = nullptr);

  void Fuellen(const TSlider& slider);
  void Uebernehmen(TSlider& slider) const;
  // Minimum below Maximum, as the element's 16-bit values; otherwise the
  // user is told and the dialog stays open.
  bool BereichOk();

  void SetSkalenFarbe(TColor c);
  void SetPanelFarbe(TColor c);
  TColor SkalenFarbe() const { return skala_; }
  TColor PanelFarbe() const { return panel_; }

  QGroupBox* GB_Bereich;
  QLabel *LB_Max, *LB_Min;
  QSpinBox *SE_Max, *SE_Min;
  QCheckBox* CB_Ganz;
  QRadioButton *RB_Senkrecht, *RB_Wagerecht;
  QPushButton *FB_Skala, *FB_Panel;
  QSpinBox* SE_Default;
  QPushButton *BT_OK, *BT_Abbrechen;

 private:
  TColor skala_ = RGBColor(128, 128, 128), panel_ = clBtnFace;
};
