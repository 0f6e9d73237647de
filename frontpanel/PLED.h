#pragma once
#include "FP_Element.h"

// The single LED: round, or a horizontal or vertical bar, lit in its colour
// and grey when dark.
class TPLED : public TFP_Element {
  DECLARE_CLASS(TPLED, TFP_Element)
 public:
  enum TForm : uint8_t { Rund = 0, Quer = 1, Hoch = 2 };

  explicit TPLED(QWidget* parent = nullptr);

  bool Eingeschaltet() const { return eingeschaltet_; }
  // Repaints only when the state changes.
  void SetEingeschaltet(bool an);
  static constexpr int kMinGroesse = 1, kMaxGroesse = 200;
  int Groesse() const { return groesse_; }
  // Sizes outside 1..200 are ignored.
  void SetGroesse(int g);
  TColor LEDFarbe() const { return ledFarbe_; }
  void SetLEDFarbe(TColor c);
  TForm Form() const { return form_; }
  void SetForm(TForm f);
  // The background follows the holder's colour until one is set.
  bool ParentColor = true;
  void SetHintergrundfarbe(TColor c);
  // The colour set, or the holder's while it is followed.
  TColor Hintergrundfarbe() const;

  // The size that Groesse and the form give.
  QSize SollGroesse() const;

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void Paint(TCanvas& canvas) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool eingeschaltet_ = false;
  int groesse_ = 15;
  TColor ledFarbe_ = clLime;
  TForm form_ = Rund;
};
