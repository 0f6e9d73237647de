#pragma once
#include "AgaloLED.h"
#include "FP_Element.h"

// The plastic lamp: a coloured lamp of a chosen shape, lit by its component.
class TPLampe : public TFP_Element {
  DECLARE_CLASS(TPLampe, TFP_Element)
 public:
  explicit TPLampe(QWidget* parent = nullptr);

  bool Eingeschaltet() const { return an_; }
  // Repaints the lamp only when the state changes.
  void SetEingeschaltet(bool an);
  TIAgaloLED* LED() const { return led_; }

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

  static constexpr int MinGroesse = 16;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool an_ = false;
  TIAgaloLED* led_ = nullptr;
};
