/*
 * Averages an analog input over blocks of N samples. TimerTick counts ticks up to the sampling
 * interval, adds one sample to the running sum and writes the mean when the block is full.
 * SetInterval turns seconds into ticks for the constructor, the dialog and the loader alike.
 */
#include "Mittelwert.h"

#include <algorithm>
#include <QComboBox>
#include <QSpinBox>
#include <cmath>

#include "Codecs.h"
#include "DialogHost.h"
#include "FestePins.h"
#include "MittelwertDlg.h"
#include "Sprache.h"

TBTMittelwert::TBTMittelwert() {
  ElementKlasse.clear();
  Bezeichner = Tr(QStringLiteral("MW"), QStringLiteral("MV"));
  MitTimer = true;
  HatEigenschaften = true;
  SetEingangsAnz(1);
  SetAusgangsAnz(1);
  SetInterval(0.1);
}

void TBTMittelwert::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const QString text = Tr(QStringLiteral("MW"), QStringLiteral("MV"));
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Height = 40;
  c.Font.Color = Markiert ? clRed : clBlack;
  c.TextOut((Koerper.Left + Koerper.Right - c.TextWidth(text)) / 2, (Koerper.Top + Koerper.Bottom) / 2 - 32, text);
  c.TransparentText = transparent;
}

void TBTMittelwert::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name = QStringLiteral("E");
}

void TBTMittelwert::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name = QStringLiteral("A");
}

void TBTMittelwert::SetInterval(double sekunden) {
  Intervall = sekunden;
  // An interval from a damaged file must neither stop the sampling nor overflow.
  const double ticks = std::nearbyint(sekunden * 20);
  // Zero, negative and NaN values fail the comparison and give 1; large ones are capped before the
  // conversion to int.
  TicksProSample = ticks >= 1 ? int(std::min(ticks, 1e9)) : 1;
  // One short of the target, so the next tick already samples.
  Countdown = TicksProSample - 1;
}

void TBTMittelwert::TimerTick() {
  // Counts upwards despite its name: with 2 ticks per sample, every second tick gets past this
  // line.
  if (++Countdown < TicksProSample) return;
  ++Anzahl;
  Summe += GetEingangAnalog(0);
  if (Anzahl >= N) {
    // With N = 2, samples 1 and 3 put out 2; until then the output keeps the previous mean.
    SetAusgangAnalog(0, Summe / N);
    Anzahl = 0;
    Summe = 0;
  }
  Countdown = 0;
}

void TBTMittelwert::SimStart() {
  Summe = 0;
  Anzahl = 0;
  SetAusgangAnalog(0, 0.0L);
  Countdown = TicksProSample - 1;
}

void TBTMittelwert::Eigenschaften() {
  TMittelwertDlg dlg;
  // The index is loaded from the file unchecked, so it is limited here to a row of the list.
  dlg.CB_Timebase->setCurrentIndex(std::clamp<int>(Zeitbasis, 0, kZeitbasen - 1));
  dlg.SE_Anzahl->setValue(N);
  if (DialogHost().Exec(dlg) != mrOk) return;
  Zeitbasis = int16_t(std::clamp(dlg.CB_Timebase->currentIndex(), 0, kZeitbasen - 1));
  SetInterval(kZeitbasisSekunden[Zeitbasis]);
  N = dlg.SE_Anzahl->value();
}

void TBTMittelwert::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  const auto intervall = EncodeReal48(Intervall);
  w.Write(intervall.data(), 6);
  uint8_t zeitbasis[2];
  PutInt16(zeitbasis, Zeitbasis);
  w.Write(zeitbasis, 2);
  w.WriteInteger(N);
}

void TBTMittelwert::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  uint8_t intervall[6], zeitbasis[2];
  r.Read(intervall, 6);
  r.Read(zeitbasis, 2);
  // The sampling rate comes from the stored seconds; the stored index only preselects the dialog's
  // list.
  SetInterval(DecodeReal48(intervall));
  Zeitbasis = GetInt16(zeitbasis);
  // The lower limit also keeps the division by N away from zero.
  N = std::clamp(int(r.ReadInteger()), 2, 1000);
}
