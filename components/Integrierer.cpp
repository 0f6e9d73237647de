/*
 * Implements an integrator and a differentiator as one class whose table row chooses the
 * calculation and the symbol. TimerTick counts ticks of 50 ms and calculates one step each time
 * TakteProSchritt is reached. Speicher carries the state between steps: the running sum for one,
 * the previous input for the other. Berechne clears it while /RST is low, and SimStart clears it
 * for each run.
 */
#include "Integrierer.h"

#include <QComboBox>
#include <cmath>

#include "AnalogDlg.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "FestePins.h"

namespace {
const TZeitgliedTyp kIntegrierer{"INT", "d(+)", -34, false};
const TZeitgliedTyp kDifferenzierer{"DIF", "d(-)", -32, true};

// The value a 6-byte real field holds after `sekunden` was put into it.
double AlsReal48(double sekunden) {
  // The time base is saved in this form, so rounding it at once makes a run before saving use the
  // same value as a run after loading.
  const auto b = EncodeReal48(sekunden);
  return DecodeReal48(b.data());
}

// Ticks of 50 ms per step; 0 when the time base gives no count of 1 to 65535.
int Schritte(double zeitbasis) {
  // 0.5 s gives 10 ticks. The range is tested before the cast, and the limit fits the 16 bits of
  // TakteProSchritt.
  const double t = std::round(zeitbasis * 20);
  return std::isfinite(t) && t >= 1 && t <= 65535 ? int(t) : 0;
}

// Input numbers, in the order of the names in BenenneEingaenge.
enum { E, RST };
}  // namespace

TBTZeitglied::TBTZeitglied(const TZeitgliedTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  MitTimer = true;
  HatEigenschaften = true;
  SetZeitbasis(0);
  SetEingangsAnz(2);
  SetAusgangsAnz(1);
}

TBTIntegrierer::TBTIntegrierer() : TBTZeitglied(kIntegrierer) {}
TBTDifferenzierer::TBTDifferenzierer() : TBTZeitglied(kDifferenzierer) {}

void TBTZeitglied::SetZeitbasis(int index) {
  // An index outside the table changes nothing, so OK in the dialog with no row chosen (-1) keeps
  // the old time base.
  if (index < 0 || index >= kZeitbasen) return;
  ZeitbasisIndex = int16_t(index);
  Zeitbasis = AlsReal48(kZeitbasisSekunden[index]);
  TakteProSchritt = uint16_t(Schritte(Zeitbasis));
  Takte = uint16_t(TakteProSchritt - 1);
}

void TBTZeitglied::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const int cx = (Koerper.Left + Koerper.Right) / 2, my = (Koerper.Top + Koerper.Bottom) / 2;
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Height = 50;
  c.Font.Color = Markiert ? clRed : Farbe;
  c.TextOut(cx + typ_.SymbolX, my - 50, QString::fromLatin1(typ_.Symbol));
  c.TransparentText = transparent;
}

void TBTZeitglied::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  uint8_t b[8];
  const auto real = EncodeReal48(Zeitbasis);
  std::copy(real.begin(), real.end(), b);
  PutInt16(b + 6, ZeitbasisIndex);
  w.Write(b, sizeof b);
}

void TBTZeitglied::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  uint8_t b[8];
  r.Read(b, sizeof b);
  const double zeitbasis = DecodeReal48(b);
  const int index = GetInt16(b + 6);
  if (Schritte(zeitbasis) == 0) {
    // Only a damaged record has a time base that gives no tick count; the
    // stored index, or else the first row, stands in for it.
    SetZeitbasis(index >= 0 && index < kZeitbasen ? index : 0);
    return;
  }
  // The stored seconds are used even when the index matches no table row; Eigenschaften then opens
  // with no row selected.
  Zeitbasis = zeitbasis;
  ZeitbasisIndex = int16_t(index);
  TakteProSchritt = uint16_t(Schritte(Zeitbasis));
}

void TBTZeitglied::TimerTick() {
  if (++Takte != TakteProSchritt) return;
  Takte = 0;
  // The tick count above runs on during a reset, so /RST does not shift the rhythm of the steps.
  if (!GetEingangDigital(RST)) return;
  const TSignal e = GetEingangAnalog(E);
  // With a time base of 0.5 s, an input going from 2 to 5 gives (5 - 2) / 0.5 = 6, while an
  // integrator with input 3 adds 1.5. After a reset the first difference is taken against 0.
  if (typ_.Differenzieren) {
    SetAusgangAnalog(0, (e - Speicher) / Zeitbasis);
    Speicher = e;
  } else {
    Speicher += e * Zeitbasis;
    SetAusgangAnalog(0, Speicher);
  }
}

void TBTZeitglied::Eigenschaften() {
  TTimebaseDlg dlg;
  dlg.CB_Timebase->setCurrentIndex(ZeitbasisIndex >= 0 && ZeitbasisIndex < kZeitbasen ? ZeitbasisIndex : -1);
  if (DialogHost().Exec(dlg) == mrOk) SetZeitbasis(dlg.CB_Timebase->currentIndex());
}

void TBTZeitglied::Berechne() {
  // The reset is active low and takes effect in any pass, without waiting for a step.
  if (GetEingangDigital(RST)) return;
  Speicher = 0;
  SetAusgangAnalog(0, 0.0L);
}

void TBTZeitglied::SimStart() {
  Speicher = 0;
  SetAusgangAnalog(0, 0.0L);
  // So that the first step comes with the first tick of the run.
  Takte = uint16_t(TakteProSchritt - 1);
}

void TBTZeitglied::BenenneEingaenge() {
  static const char* const namen[] = {"E", "/RST"};
  for (size_t i = 0; i < Eingaenge.size() && i < 2; ++i) SetPinName(*Eingaenge[i], QString::fromLatin1(namen[i]));
}

void TBTZeitglied::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name = QStringLiteral("A");
}
