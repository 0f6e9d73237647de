#pragma once
#include <QPointer>

#include "GrundBT.h"

class TStopUhr;

// Counts tenths of a second on its stopwatch element while it runs and puts
// the seconds out; falling edges at "|RUN", "|STP" and "|RST" start, stop and reset it.
class TBTStopUhr : public TGrundBT {
  DECLARE_CLASS(TBTStopUhr, TGrundBT)
 public:
  TBTStopUhr();
  ~TBTStopUhr() override;
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void TimerTick() override;
  void Berechne() override;
  void SimStart() override;
  void SimStop() override { StopWatch(); }  // the time measured stays to be read; the next start resets it
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  void StartWatch();
  void StopWatch();
  void ResetWatch();
  // Hands the element's start, stop and reset events to this component.
  void Binde(TStopUhr* uhr);
  TStopUhr* Uhr() const;
  // The count: the element's, or the component's own without one.
  int Count() const;

  bool Laeuft = false, Takt = false;
  bool AltRun = false, AltStp = false, AltRst = false;

 private:
  QPointer<TStopUhr> gebunden_;
  int eigenerCount_ = 0;
};
