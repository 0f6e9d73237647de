#pragma once
#include "FP_Element.h"

class TLcdDisplay;

// The seven-segment display: one digit whose segments its component sets one by one.
class T7Segment : public TFP_Element {
  DECLARE_CLASS(T7Segment, TFP_Element)
 public:
  explicit T7Segment(QWidget* parent = nullptr);

  TLcdDisplay* Anzeige() const { return anzeige_; }

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

  static constexpr int MinBreite = 10, MinHoehe = 16;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The digit fills the element but for 2 pixels on each side.
  void PasseAn();
  TLcdDisplay* anzeige_ = nullptr;
};
