/*
 * Simulates a stopwatch in the circuit: falling input edges, or the events of a bound element, set
 * and clear Laeuft, and TimerTick advances the count while it is set. The count lives in the
 * element when there is one and in eigenerCount_ otherwise; a tenth of it goes to output 0.
 * SimStart puts everything back to zero and stopped, and ResetWatch builds on it.
 */
#include "BTStopUhr.h"

#include "Canvas.h"
#include "StopUhr.h"

TBTStopUhr::TBTStopUhr() {
  Bezeichner = QStringLiteral("Stp");
  ElementKlasse = QStringLiteral("TStopUhr");
  MitTimer = true;
  SetEingangsAnz(3);
  SetAusgangsAnz(1);
}

// The callbacks set by Binde capture this, so they must be cleared before the component goes.
TBTStopUhr::~TBTStopUhr() { Binde(nullptr); }

void TBTStopUhr::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(3, 1);
}

void TBTStopUhr::BenenneEingaenge() {
  static const char* const namen[] = {"|RUN", "|STP", "|RST"};
  for (size_t i = 0; i < Eingaenge.size() && i < 3; ++i) SetPinName(*Eingaenge[i], QString::fromLatin1(namen[i]));
}

void TBTStopUhr::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name.clear();
}

TStopUhr* TBTStopUhr::Uhr() const { return dynamic_cast<TStopUhr*>(Element); }

int TBTStopUhr::Count() const {
  const TStopUhr* u = Uhr();
  return u ? u->Count : eigenerCount_;
}

void TBTStopUhr::Binde(TStopUhr* uhr) {
  // Binding the same element again skips the clearing, since its callbacks are simply set anew
  // below.
  if (gebunden_ && gebunden_ != uhr) {
    gebunden_->OnStart = nullptr;
    gebunden_->OnStop = nullptr;
    gebunden_->OnReset = nullptr;
  }
  gebunden_ = uhr;
  if (!uhr) return;
  uhr->OnStart = [this] { StartWatch(); };
  uhr->OnStop = [this] { StopWatch(); };
  uhr->OnReset = [this] { ResetWatch(); };
}

void TBTStopUhr::StartWatch() { Laeuft = true; }

void TBTStopUhr::StopWatch() {
  Laeuft = false;
  Takt = false;
}

void TBTStopUhr::ResetWatch() {
  // SimStart also clears Laeuft, so a reset stops a running watch.
  SimStart();
  if (TStopUhr* u = Uhr()) u->ShowTime();
}

void TBTStopUhr::SimStart() {
  if (TStopUhr* u = Uhr()) u->Count = 0;
  eigenerCount_ = 0;
  Takt = false;
  Laeuft = false;
  SetAusgangAnalog(0, 0.0L);
}

void TBTStopUhr::Berechne() {
  const bool run = GetEingangDigital(0), stp = GetEingangDigital(1), rst = GetEingangDigital(2);
  // When several edges fall in one pass, stop overrides start, and reset comes last and leaves
  // zero.
  if (AltRun && !run) StartWatch();
  if (AltStp && !stp) StopWatch();
  if (AltRst && !rst) ResetWatch();
  AltRun = run;
  AltStp = stp;
  AltRst = rst;
}

void TBTStopUhr::TimerTick() {
  if (!Laeuft) return;
  // Every second tick counts: the first after a start sets Takt, the second adds 1. A count of 25
  // puts out 2.5.
  if (Takt) {
    TStopUhr* u = Uhr();
    int& count = u ? u->Count : eigenerCount_;
    ++count;
    if (u) u->ShowTime();
    SetAusgangAnalog(0, TSignal(count) / 10);
  }
  Takt = !Takt;
}

void TBTStopUhr::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const TColor farbe = Markiert ? clRed : Farbe;
  const QPoint m = Koerper.Center();
  const int r = std::min(Koerper.Right - Koerper.Left, Koerper.Bottom - Koerper.Top) / 2 - 25;
  // A shorter body side of 68 gives 34 - 25 = 9 and no dial; 70 gives 10 and draws one.
  if (r < 10) return;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Mode = TPenMode::Copy;
  c.Pen.Color = farbe;
  c.Brush.Style = TBrushStyle::Clear;
  c.Pen.Width = 3;
  c.Ellipse(m.x() - r, m.y() - r, m.x() + r, m.y() + r);
  // The crown on top.
  c.Line(m.x(), m.y() - r, m.x(), m.y() - r - 8);
  c.Pen.Width = 2;
  c.Line(m.x(), m.y(), m.x(), m.y() - r + 6);
  c.Line(m.x(), m.y(), m.x() + r / 2, m.y() + r / 3);
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = farbe;
  c.Ellipse(m.x() - 4, m.y() - 4, m.x() + 4, m.y() + 4);
}
