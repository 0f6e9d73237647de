#pragma once
#include <QPointer>

#include "GrundBT.h"

class TSchaltUhr;

// Sets "Q" high once the time of day passes the alarm time of its element,
// daily or on one weekday, and keeps it high until "|RST" falls.
class TBTSchaltUhr : public TGrundBT {
  DECLARE_CLASS(TBTSchaltUhr, TGrundBT)
 public:
  TBTSchaltUhr();
  ~TBTSchaltUhr() override;
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void TimerTick() override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
  // The check of one second: has the alarm time passed since the last check?
  void Pruefe();
  // Connects the element's alarm-change event to the start operation.
  void Binde(TSchaltUhr* uhr);
  TSchaltUhr* Uhr() const;

  int Ticks = 0;
  bool AltRst = false;
  double LetztePruefung = 0;  // time of day as a day fraction

 private:
  QPointer<TSchaltUhr> gebunden_;
};
