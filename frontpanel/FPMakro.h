#pragma once
#include "FP_Element.h"

// A plain framed element; streams may name it, nothing creates it.
class TFPMakro : public TFP_Element {
  DECLARE_CLASS(TFPMakro, TFP_Element)
 public:
  explicit TFPMakro(QWidget* parent = nullptr);

 protected:
  void Paint(TCanvas& canvas) override;
};
