#pragma once
#include "GrundBT.h"

class TFPXY;

// The X-Y plotter's circuit component: a falling edge at "|Add" stores the
// point ("Xin", "Yin") in its plotter element; every tick moves the marker there.
class TBTXY : public TGrundBT {
  DECLARE_CLASS(TBTXY, TGrundBT)
 public:
  TBTXY();

  bool AddAlt = false;  // the level of "|Add" in the last pass

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void TimerTick() override;
  void Berechne() override;
  void SimStart() override;
  void SimStop() override { AddAlt = false; }  // the points stay; the next start clears them
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override {}

  TFPXY* Plotter() const;
};
