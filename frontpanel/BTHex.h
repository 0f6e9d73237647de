#pragma once
#include "GrundBT.h"

class THexDisplay;
class THexInput;

// Puts the digit of its hex input element out as four bits, "A0" the lowest;
// the outputs change only when the digit does.
class TBTHexInput : public TGrundBT {
  DECLARE_CLASS(TBTHexInput, TGrundBT)
 public:
  TBTHexInput();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneAusgaenge() override;
  void SimStart() override;
  void Berechne() override;
  THexInput* Eingabe() const;

  int AltStand = 0;  // the digit last put out
};

// Shows its four logic inputs as one hex digit, "E0" the lowest.
class TBTHexDisplay : public TGrundBT {
  DECLARE_CLASS(TBTHexDisplay, TGrundBT)
 public:
  TBTHexDisplay();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void SimStart() override;
  void Berechne() override;
  THexDisplay* Anzeige() const;
};
