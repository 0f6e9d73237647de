#pragma once
#include "GrundBT.h"

class TPLampe;

// The plastic lamp's circuit component: its logic input lights the lamp; the
// element hears of it only when the level changes.
class TBTLampe : public TGrundBT {
  DECLARE_CLASS(TBTLampe, TGrundBT)
 public:
  TBTLampe();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  TPLampe* Lampe() const;

 private:
  bool zustand_ = false;
};
