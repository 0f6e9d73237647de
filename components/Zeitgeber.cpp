/*
 * Five circuit components make signals that depend on time or on the pass count: two clocks, a
 * monoflop, a delay and a power-on reset. SimStart sets the state a run begins with, and Berechne
 * then works out the outputs pass by pass. TBTTaktgeber and TBTMonoFlop also count in TimerTick,
 * TBTHiTakt reads the performance counter, and the delay and the power-on reset count passes. The
 * adjustable values are edited in Eigenschaften, stored after the base data and held to their
 * range when loaded.
 */
#include "Zeitgeber.h"

#include <algorithm>
#include <cmath>

#include "ClassRegistry.h"
#include "FestePins.h"
#include "PerformanceCounter.h"
#include "Zeitgeber_Dlg.h"

namespace {
// A setting out of its dialog's range can only come from a damaged file; the
// delay's ring would overflow with it, so it is held to the range.
int LeseEinstellung(TReader& r, int min, int max) { return std::clamp(int(r.ReadInteger()), min, max); }

void Unbenannt(TIOBauteil& b) {
  for (auto& pin : b.Ausgaenge) pin->Name.clear();
}

struct TMitte {
  int cx, my;
};
// Halves are cut to whole pixels: edges at 10 and 61 give 35.
TMitte Mitte(const TRect& k) { return {(k.Left + k.Right) / 2, (k.Top + k.Bottom) / 2}; }

// Draws one pulse as a single line, 60 pixels wide and 20 high, raised from cx - 17 to cx + 13.
// The offsets are fixed, so the sign does not scale with the body.
void Impulszeichen(TCanvas& c, const TRect& koerper, TColor farbe) {
  const auto [cx, my] = Mitte(koerper);
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Width = 4;
  c.Pen.Color = farbe;
  c.Polyline({{cx - 32, my}, {cx - 17, my}, {cx - 17, my - 20}, {cx + 13, my - 20}, {cx + 13, my}, {cx + 28, my}});
}

// Only TransparentText is put back at the end. The font stays as set here, so code that draws text
// next has to choose its own.
void Zeichen(TCanvas& c, TColor farbe, int hoehe, int x, int y, const QString& text) {
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Height = hoehe;
  c.Font.Color = farbe;
  c.TextOut(x, y, text);
  c.TransparentText = transparent;
}
}  // namespace

TBTTaktgeber::TBTTaktgeber() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("G");
  MitTimer = true;
  HatEigenschaften = true;
  SetAusgangsAnz(1);
}

void TBTTaktgeber::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  Impulszeichen(c, Koerper, Markiert ? clRed : Farbe);
}

void TBTTaktgeber::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  // LoadFromStream reads in this same order, base data first; a change on one side needs the same
  // change on the other.
  w.WriteInteger(Faktor);
}

void TBTTaktgeber::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  Faktor = LeseEinstellung(r, 1, 9999);
}

void TBTTaktgeber::TimerTick() {
  // With Faktor 3 the count goes 1, 2, 3, and the third tick flips the level. The test is >=
  // because the dialog can lower Faktor below a count already reached; the next tick then flips.
  if (++Zaehler >= Faktor) {
    // Only the stored level changes here; the pin follows in the next Berechne.
    Pegel = !Pegel;
    Zaehler = 0;
  }
}

void TBTTaktgeber::Eigenschaften() {
  TTakt_Dlg dlg;
  dlg.Abfragen(Faktor);
}

void TBTTaktgeber::Berechne() { SetAusgangDigital(0, Pegel); }

// Makes the first phase of a run a full Faktor ticks, whatever count the last run stopped at.
void TBTTaktgeber::SimStart() { Zaehler = 0; }

void TBTTaktgeber::BenenneAusgaenge() { Unbenannt(*this); }

TBTHiTakt::TBTHiTakt() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("G");
  MitTimer = true;
  HatEigenschaften = true;
  SetAusgangsAnz(1);
}

void TBTHiTakt::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  Impulszeichen(c, Koerper, Markiert ? clRed : Farbe);
}

void TBTHiTakt::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  w.WriteInteger(Frequenz);
}

void TBTHiTakt::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  Frequenz = LeseEinstellung(r, 1, 1000);
}

void TBTHiTakt::Eigenschaften() {
  THiTaktDlg dlg;
  dlg.Abfragen(Frequenz);
}

// Flips at most once per call. Toggle number Anzahl is due Anzahl half periods after Startzeit;
// measuring from there and not from the last toggle keeps small delays from adding up, and flips
// missed by a late pass are made up for in the passes after it.
void TBTHiTakt::Berechne() {
  const int64_t jetzt = QueryPerformanceCounter();
  // In units of 10 microseconds.
  const long double t = std::nearbyint((long double)(jetzt - Startzeit) / (long double)ZaehlerFrequenz * 100000.0L);
  // At 1000 Hz a half period is 100000 / 2000 = 50 units, or 500 microseconds; with Anzahl 3 the
  // flip waits until t reaches 150.
  if (t < 100000.0L / (2.0L * Frequenz) * Anzahl) return;
  Pegel = !Pegel;
  SetAusgangDigital(0, Pegel);
  // Counting again from now drops the lateness that has piled up.
  if (++Anzahl >= 1000) {
    // Reached after 999 toggles, since the count begins at 1.
    Anzahl = 1;
    Startzeit = jetzt;
  }
}

// The first rise comes half a period after this moment. Unlike in TBTTaktgeber, the level begins
// low in each run.
void TBTHiTakt::SimStart() {
  Startzeit = QueryPerformanceCounter();
  Pegel = false;
  SetAusgangDigital(0, false);
  Anzahl = 1;
}

void TBTHiTakt::BenenneAusgaenge() { Unbenannt(*this); }

TBTMonoFlop::TBTMonoFlop() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("MF");
  MitTimer = true;
  HatEigenschaften = true;
  SetEingangsAnz(2);
  SetAusgangsAnz(2);
}

void TBTMonoFlop::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, QStringLiteral("MoFlop"));
}

void TBTMonoFlop::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  w.WriteInteger(Zeitkonstante);
}

void TBTMonoFlop::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  Zeitkonstante = LeseEinstellung(r, 1, 9999);
}

void TBTMonoFlop::TimerTick() {
  if (!Laeuft) return;
  if (++Zaehler >= Zeitkonstante) {
    Zaehler = 0;
    Laeuft = false;
    // Puts the outputs back to rest, /Q high and Q low. Laeuft is cleared separately because
    // SimStart does not touch it.
    SimStart();
  }
}

void TBTMonoFlop::Eigenschaften() {
  TMono_Dlg dlg;
  dlg.Abfragen(Zeitkonstante);
}

// A pulse begins when input 0 goes from high to low between two passes while input 1 is high. A
// further edge sets the count back to 0: with Zeitkonstante 4 and a new edge after 3 ticks, the
// pulse ends on the 7th tick.
void TBTMonoFlop::Berechne() {
  const bool trigger = GetEingangDigital(0);
  if (!GetEingangDigital(1)) {
    // A reset ends the pulse but leaves it running: the tick count then ends it again unseen.
    SimStart();
  } else if (!trigger && AlterTrigger) {
    Laeuft = true;
    Zaehler = 0;
    SetAusgangDigital(0, false);
    SetAusgangDigital(1, true);
  }
  // Noted in the reset branch too, so an edge during a reset starts no pulse once the reset is
  // over.
  AlterTrigger = trigger;
}

// TimerTick and the reset in Berechne call this as well, so whatever is added here also happens in
// the middle of a run.
void TBTMonoFlop::SimStart() {
  Zaehler = 0;
  SetAusgangDigital(0, true);
  SetAusgangDigital(1, false);
}

void TBTMonoFlop::BenenneEingaenge() {
  static const char* const namen[] = {"|E", "/RST"};
  for (size_t i = 0; i < Eingaenge.size() && i < 2; ++i) SetPinName(*Eingaenge[i], QString::fromLatin1(namen[i]));
}

void TBTMonoFlop::BenenneAusgaenge() {
  static const char* const namen[] = {"/Q", "Q"};
  for (size_t i = 0; i < Ausgaenge.size() && i < 2; ++i) SetPinName(*Ausgaenge[i], QString::fromLatin1(namen[i]));
}

TBTVerzoegerung::TBTVerzoegerung() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("DLY");
  // MitTimer is not set as in the clocks: the delay counts passes, not timer ticks.
  HatEigenschaften = true;
  SetEingangsAnz(1);
  SetAusgangsAnz(1);
}

void TBTVerzoegerung::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const auto [cx, my] = Mitte(Koerper);
  Zeichen(c, Markiert ? clRed : Farbe, 60, cx - 22, my - 54, QStringLiteral("..."));
}

void TBTVerzoegerung::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  w.WriteInteger(Takte);
}

void TBTVerzoegerung::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  Takte = LeseEinstellung(r, 1, kMaxTakte);
}

void TBTVerzoegerung::Eigenschaften() {
  TVerzDlg dlg;
  dlg.Abfragen(Takte);
}

// The slot is read before it is overwritten, so a level comes out when the position returns to it.
// With Takte 3 the positions run 1, 2, 3, 1, and the input of pass 1 appears in pass 4. Storing
// first would pass the input straight through.
void TBTVerzoegerung::Berechne() {
  SetAusgangDigital(0, Ring[size_t(Position)]);
  Ring[size_t(Position)] = GetEingangDigital(0);
  // This also catches a Takte lowered during a run: from position 8 with Takte 3 the next position
  // is 1.
  if (++Position > Takte) Position = 1;
}

void TBTVerzoegerung::SimStart() {
  Position = 1;
  // The output is therefore low until the first stored input comes round.
  Ring.fill(false);
}

void TBTVerzoegerung::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name = QStringLiteral("E");
}

void TBTVerzoegerung::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name = QStringLiteral("A");
}

TBTPowerOnReset::TBTPowerOnReset() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("PON");
  SetAusgangsAnz(1);
}

void TBTPowerOnReset::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const auto [cx, my] = Mitte(Koerper);
  Zeichen(c, Markiert ? clRed : Farbe, 40, cx - 14, my - 32, QStringLiteral("R"));
}

void TBTPowerOnReset::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

// SimStart sets the output high, the 20th pass pulls it low and the 40th lifts it again. Clearing
// Aktiv then stops the counting until the next SimStart.
void TBTPowerOnReset::Berechne() {
  if (!Aktiv) return;
  ++Durchlaeufe;
  if (Durchlaeufe == 20) {
    SetAusgangDigital(0, false);
  } else if (Durchlaeufe == 40) {
    SetAusgangDigital(0, true);
    Aktiv = false;
  }
}

void TBTPowerOnReset::SimStart() {
  Aktiv = true;
  Durchlaeufe = 0;
  SetAusgangDigital(0, true);
}

void TBTPowerOnReset::BenenneAusgaenge() { Unbenannt(*this); }

void RegisterZeitgeber() {
  RegisterClass<TBTTaktgeber>();
  RegisterClass<TBTHiTakt>();
  RegisterClass<TBTMonoFlop>();
  RegisterClass<TBTVerzoegerung>();
  RegisterClass<TBTPowerOnReset>();
}
