#pragma once
#include <QPointer>
#include <QString>
#include <array>

#include "GrundBT.h"

class TFPGraf;

// The Y-T recorder's circuit component: samples its four value inputs on
// the run's 50 ms tick into its recorder element while recording; falling
// edges at "|RUN" and "|STP" start and stop the recording.
class TBTGraf : public TGrundBT {
  DECLARE_CLASS(TBTGraf, TGrundBT)
 public:
  TBTGraf();
  ~TBTGraf() override;

  double Intervall = 0.1;  // seconds, from the element
  int Messung = 0;         // samples taken since recording started
  int TicksProMessung = 2;
  int Countdown = 0;
  bool Recording = false;
  bool RunAlt = false, StpAlt = false;  // the levels of "|RUN" and "|STP" in the last pass
  std::array<bool, 4> Verbunden{};     // "E1" .. "E4", taken at the start

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void TimerTick() override;
  void Berechne() override;
  void SimStart() override;
  void SimStop() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override {}

  // The element's events, set by the binding.
  void TBChanged();
  void StartRecording();
  void StopRecording();
  // Hands the element's time-step, start and stop events to this component.
  void Binde(TFPGraf* graf);

  TFPGraf* Graf() const;

 private:
  QPointer<TFPGraf> gebunden_;  // the element whose events reach this component
};

// The recorders' symbol in the body: the text over a pair of axes with a rising line.
void ZeichneSchreiberSymbol(TCanvas& canvas, const TIOBauteil& b, const QString& text);
