#pragma once
#include "GrundBT.h"

class TCounter;

// Counts the falling edges of "|UP" and "|DN" on its counter element and puts
// the count out; "/RST" low holds the start value.
class TBTCounter : public TGrundBT {
  DECLARE_CLASS(TBTCounter, TGrundBT)
 public:
  TBTCounter();
  // One output, whatever count is asked for.
  void SetAusgangsAnz(int n) override;
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
  void SimStart() override;
  void Berechne() override;
  TCounter* Zaehler() const;

  bool AltUp = false, AltDn = false;  // the levels of "|UP" and "|DN" in the previous pass
};
