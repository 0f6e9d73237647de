/*
 * An element whose look comes from a single child bevel, which is saved and edited through it.
 */
#pragma once
#include "Bevel.h"
#include "FP_Element.h"

// The frame decoration: a bevel filling the element.
class TRahmen : public TFP_Element {
  DECLARE_CLASS(TRahmen, TFP_Element)
 public:
  explicit TRahmen(QWidget* parent = nullptr);
  TBevel* Bevel() const { return bevel_; }

  // Width and height take two bytes each, shape and style one each.
  static constexpr int RecordSize = 6;
  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  TBevel* bevel_;
};
