#pragma once
#include <cstdint>

#include "GrundBT.h"
#include "Zeitbasen.h"


// Samples its input every few 50 ms timer ticks and puts out the mean of
// each block of N samples, holding it until the next block is complete.
class TBTMittelwert : public TGrundBT {
  DECLARE_CLASS(TBTMittelwert, TGrundBT)
 public:
  TBTMittelwert();

  void Paint(TCanvas& canvas) override;
  void TimerTick() override;
  void SimStart() override;
  void Eigenschaften() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  // The next tick takes a sample.
  void SetInterval(double sekunden);

  int16_t Zeitbasis = 0;  // index into kZeitbasisSekunden
  double Intervall = 0.1;  // seconds
  int TicksProSample = 2;
  int Countdown = 1;
  long double Summe = 0;
  int Anzahl = 0;  // samples of the current block
  int N = 2;       // 2..1000
};
