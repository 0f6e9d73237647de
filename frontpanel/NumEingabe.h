#pragma once
#include <functional>

#include "Eingabefelder.h"
#include "FP_Element.h"

class QLineEdit;
class QToolButton;

// The numeric input: an edit field whose value is taken with its return
// button or the Enter key.
class TNumEingabe : public TFP_Element {
  DECLARE_CLASS(TNumEingabe, TFP_Element)
 public:
  explicit TNumEingabe(QWidget* parent = nullptr);

  QToolButton* ReturnBtn;
  QLineEdit* Eingabe;
  TColor HGFarbe = clBlack;   // the edit's background
  TColor TextFarbe = clAqua;  // the edit's text colour
  double Wert = 0.0;          // the value last taken
  double DefaultWert = 0.0;
  std::function<void(TNumEingabe* sender)> OnSetWert;

  // Wert := the edit's text ("," read as "."), shown again with "."; OnSetWert
  // fires. A text that is no finite number is refused with a message: the
  // entry stays for correction, Wert and the output keep their value.
  void TakeWert();
  // Wert := v, shown in the element's colours; OnSetWert fires.
  void SetzeWert(double v);
  // The edit in HGFarbe and TextFarbe, or black on white for an entry not yet taken.
  void ZeigeFarben(bool genommen);
  // The edit shows DefaultWert in the element's colours.
  void ZeigeDefault();

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Any finite number, under the element's name in messages.
  static TZahlRegel Regel();
  // Edit, button and font from the size; a hidden element gets no resize
  // event, so its own resizes call this directly.
  void Anordnen();
};
