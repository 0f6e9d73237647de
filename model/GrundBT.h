#pragma once
#include "IOBauteil.h"

// Base of every ordinary component: draws the body, the designator with its
// number and the named pins.
class TGrundBT : public TIOBauteil {
  DECLARE_CLASS(TGrundBT, TIOBauteil)
 public:
  TGrundBT();
  void Paint(TCanvas& canvas) override;

  void PaintPin(TCanvas& canvas, const TAnschluss& pin, bool eingang);
  void PaintPinName(TCanvas& canvas, int x, const QString& name, int y);
  void PaintPinZustand(TCanvas& canvas);
  void PaintFlanke(TCanvas& canvas, int i);

 protected:
  // Start and end of a pin's stub: from the pin position 40 units towards the body.
  QPoint StubEnd(const TAnschluss& pin, bool eingang) const;
  bool PinOnLeft(bool eingang) const { return eingang != Gespiegelt; }
};
