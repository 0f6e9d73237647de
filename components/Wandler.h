#pragma once
#include "GrundBT.h"

// The A/D and D/A converters: n bits (2 to 16) over the range minimum ..
// maximum, in steps of (maximum - minimum) / (2^n - 1), bit 0 the least
// significant. The resolution is the pin count of the bit side and travels
// in the plain record.
class TBTWandler : public TGrundBT {
 public:
  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void SimStart() override;

  int Bits() const { return adc_ ? AusgangsAnz : EingangsAnz; }

  TSignal Maximum = 5.0L;
  TSignal Minimum = 0.0L;
  TSignal Schritt = 0.0L;  // computed at the start of a run

 protected:
  explicit TBTWandler(bool adc) : adc_(adc) {}

 private:
  bool adc_;
};

// Input "E" limited to the range and rounded to the nearest step; the code
// goes out on "D" n-1 (A0) down to "D0" (the last output).
class TBTADC : public TBTWandler {
  DECLARE_CLASS(TBTADC, TGrundBT)
 public:
  TBTADC();
  void Berechne() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
};

// The code of the inputs "D0" (E0) upwards times the step, plus the minimum.
class TBTDAC : public TBTWandler {
  DECLARE_CLASS(TBTDAC, TGrundBT)
 public:
  TBTDAC();
  void Berechne() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
};
