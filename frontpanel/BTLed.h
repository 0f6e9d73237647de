#pragma once
#include "GrundBT.h"

class TPLED;
class TLEDBAR;

// The LED's circuit component: its logic input lights the LED; the element
// hears of it only when the level changes.
class TBTLed : public TGrundBT {
  DECLARE_CLASS(TBTLed, TGrundBT)
 public:
  TBTLed();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  TPLED* Led() const;

 private:
  bool zustand_ = false;
};

// The LED bar's circuit component: its analog input becomes the bar's value
// whenever it changes.
class TBTLedBar : public TGrundBT {
  DECLARE_CLASS(TBTLedBar, TGrundBT)
 public:
  TBTLedBar();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  TLEDBAR* Bar() const;

 private:
  TSignal wert_ = -1.0E8L;
};
