#include "BTGraf.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "FPGraf.h"

TBTGraf::TBTGraf() {
  Bezeichner = QStringLiteral("YT");
  ElementKlasse = QStringLiteral("TFPGraf");
  MitTimer = true;
  SetEingangsAnz(6);
}

TBTGraf::~TBTGraf() {
  // The element may outlive the component; it must not call it afterwards.
  if (gebunden_) {
    gebunden_->OnTBChange = nullptr;
    gebunden_->OnStart = nullptr;
    gebunden_->OnStop = nullptr;
  }
}

// The pass reads its inputs by number: a record with other pin counts is damage.
void TBTGraf::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(6, 0);
}

void TBTGraf::BenenneEingaenge() {
  static const char* const namen[] = {"|RUN", "|STP", "E1", "E2", "E3", "E4"};
  for (size_t i = 0; i < Eingaenge.size() && i < std::size(namen); ++i)
    SetPinName(*Eingaenge[i], QString::fromLatin1(namen[i]));
}

TFPGraf* TBTGraf::Graf() const { return dynamic_cast<TFPGraf*>(Element); }

void TBTGraf::Binde(TFPGraf* graf) {
  if (gebunden_ && gebunden_ != graf) {
    gebunden_->OnTBChange = nullptr;
    gebunden_->OnStart = nullptr;
    gebunden_->OnStop = nullptr;
  }
  gebunden_ = graf;
  if (!graf) return;
  graf->OnTBChange = [this] { TBChanged(); };
  graf->OnStart = [this] { StartRecording(); };
  graf->OnStop = [this] { StopRecording(); };
}

void TBTGraf::TBChanged() {
  if (TFPGraf* g = Graf()) Intervall = g->Zeitschritt;
  // A time step from a damaged record must still give a whole number of ticks.
  const double ticks = std::nearbyint(Intervall * 20);
  TicksProMessung = std::isnan(ticks) ? 1 : int(std::clamp(ticks, 1.0, double(INT_MAX)));
  Countdown = TicksProMessung - 1;
}

void TBTGraf::StartRecording() {
  SimStart();
  Recording = true;
  if (TFPGraf* g = Graf()) g->SetRunning(true);
}

void TBTGraf::StopRecording() {
  Recording = false;
  if (TFPGraf* g = Graf()) g->SetRunning(false);
}

void TBTGraf::SimStart() {
  TFPGraf* g = Graf();
  if (g) {
    g->Zeitschritt = Intervall;
    g->Clear();
  }
  Messung = 0;
  Countdown = TicksProMessung - 1;
  Recording = false;
  if (g) g->SetRunning(false);
  for (size_t i = 0; i < Verbunden.size(); ++i) Verbunden[i] = i + 2 < Quellen.size() && Quellen[i + 2] != nullptr;
  RunAlt = StpAlt = false;
}

// The end of a run only ends the recording: what was recorded stays to be
// looked at, saved and printed, and the next start clears it.
void TBTGraf::SimStop() {
  StopRecording();
  RunAlt = StpAlt = false;
}

void TBTGraf::Berechne() {
  const bool run = GetEingangDigital(0), stp = GetEingangDigital(1);
  if (Recording) {
    if (StpAlt && !stp) StopRecording();
  } else if (RunAlt && !run) {
    StartRecording();
  }
  RunAlt = run;
  StpAlt = stp;
}

void TBTGraf::TimerTick() {
  if (!Recording) return;
  if (++Countdown < TicksProMessung) return;
  TFPGraf* g = Graf();
  bool genommen = false;
  for (int i = 0; i < 4; ++i) {
    if (!Verbunden[size_t(i)] || !g) continue;
    g->AddWerte(i, g->Zeitschritt * Messung, double(GetEingangAnalog(i + 2)));
    genommen = true;
  }
  if (genommen) g->ScrollToEnd();
  ++Messung;
  Countdown = 0;
}

void TBTGraf::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneSchreiberSymbol(c, *this, QStringLiteral("Y(t)"));
}

void ZeichneSchreiberSymbol(TCanvas& c, const TIOBauteil& b, const QString& text) {
  const QPoint m = b.Koerper.Center();
  const int cx = m.x(), cy = m.y();
  const TColor farbe = b.Markiert ? clRed : b.Farbe;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Mode = TPenMode::Copy;
  c.Pen.Color = farbe;
  c.Pen.Width = 2;
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Height = 20;
  c.Font.Style = fsBold;
  c.Font.Escapement = 0;
  c.Font.Color = farbe;
  c.TextOut(cx - c.TextWidth(text) / 2, cy - 58, text);
  c.TransparentText = transparent;
  // The axes meet at the lower left, each with an arrow head.
  const int x0 = cx - 30, y0 = cy + 22, oben = cy - 30, rechts = cx + 32;
  c.Line(x0, y0, x0, oben);
  c.Line(x0, oben, x0 - 5, oben + 8);
  c.Line(x0, oben, x0 + 5, oben + 8);
  c.Line(x0, y0, rechts, y0);
  c.Line(rechts, y0, rechts - 8, y0 - 5);
  c.Line(rechts, y0, rechts - 8, y0 + 5);
  c.Line(x0 + 4, y0 - 6, cx + 20, cy - 18);
}
