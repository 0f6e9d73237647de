#pragma once
#include <QDialog>

#include "Canvas.h"
#include "FormatZahl.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TNumDisplay;

// The numeric display's properties: its number format, digit counts and unit
// on one page, its font and colours with a preview and presets on the other.
class TNDDialog : public QDialog {
 public:
  explicit TNDDialog(QWidget* parent = nullptr);

  void Fuellen(const TNumDisplay& d);
  void Uebernehmen(TNumDisplay& d) const;

  // A preset, the font dialog or the colour dialog: the preview follows.
  void SetSchrift(const TFontData& f);
  void SetHintergrund(TColor c);
  const TFontData& Schrift() const { return schrift_; }
  TColor Hintergrund() const { return hintergrund_; }
  TFormatOptions Format() const { return format_; }

  QTabWidget* Seiten;
  QWidget *Ausgabeformat, *DesignSeite;
  QRadioButton *FixedBtn, *FloatBtn;
  QSpinBox *VK, *NK, *fStellen;
  QCheckBox *Zero, *Autorange;
  QLabel *von, *bis;
  QLineEdit* EEinheit;
  QWidget* Vorschau;
  QPushButton *LCDBtn, *LEDRotBtn, *LEDGruenBtn, *SchriftBtn, *HintergrundBtn;
  QPushButton *BT_OK, *BT_Abbrechen;

 private:
  void FormatGewaehlt();
  void BereichAnzeigen();
  void Vorgabe(TColor schrift, TColor hintergrund);

  bool textModus_ = false;
  TFormatOptions format_{TFormatOption::Float};
  TFontData schrift_;
  TColor hintergrund_ = clBtnShadow;
};
