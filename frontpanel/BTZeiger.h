#pragma once
#include "GrundBT.h"

class TMeter;

// The pointer meter's circuit component: its analog input becomes the
// meter's value whenever it changes.
class TBTZeiger : public TGrundBT {
  DECLARE_CLASS(TBTZeiger, TGrundBT)
 public:
  TBTZeiger();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  TMeter* Meter() const;

 private:
  TSignal wert_ = -1.0E8L;
};
