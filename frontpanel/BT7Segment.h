#pragma once
#include "GrundBT.h"

class T7Segment;

// The seven-segment display's circuit component: inputs a..g light the
// segments; the display is rebuilt only when the pattern changes.
class TBT7Segment : public TGrundBT {
  DECLARE_CLASS(TBT7Segment, TGrundBT)
 public:
  TBT7Segment();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  T7Segment* Anzeige() const;
  // The pattern of the inputs: a = bit 0 .. g = bit 6.
  uint8_t Muster() const;

 private:
  void Zeige(uint8_t muster);
  uint8_t muster_ = 0;
};
