/*
 * Records eight digital inputs into a window of its own, one byte per sample, until
 * kAnalyserSamples are taken. In Berechne a rising trigger or a request from the window starts a
 * recording, and the mode chosen then decides in which passes Sample is called. TimerTick only
 * counts, so sampling itself happens in a pass. Settings stands between the window and the
 * 260-byte record in the stream. InSchaltung makes the window, so the other methods test Fenster
 * first, except Sample and Beende, which are reached only from Berechne after that test.
 */
#include "BtAnal.h"

#include <QComboBox>
#include <algorithm>
#include <QRadioButton>

#include "Analyser.h"
#include "ClassRegistry.h"
#include "Codecs.h"
#include "FestePins.h"
#include "Filer.h"
#include "Sprache.h"

namespace {
constexpr int kNamenLaenge = 30;
constexpr int kTrg = 8, kExt = 9;
}  // namespace

TAnalyserSettings::TAnalyserSettings() {
  for (int i = 0; i < 8; ++i) Namen[size_t(i)] = QStringLiteral("Data %1").arg(i);
}

std::array<uint8_t, TAnalyserSettings::Groesse> TAnalyserSettings::Encode() const {
  std::array<uint8_t, Groesse> b{};
  for (int i = 0; i < 8; ++i) {
    const QByteArray name = EncodeShortString(Namen[size_t(i)], kNamenLaenge);
    // Each name has a slot of 31 bytes, a length byte and up to 30 characters. The third name
    // starts at 62, and the eighth ends just before the flags at 248.
    std::copy_n(reinterpret_cast<const uint8_t*>(name.constData()), std::min<qsizetype>(name.size(), 31), b.begin() + 31 * i);
  }
  b[248] = ModusSystem;
  b[249] = ModusZeit;
  b[250] = ModusExtern;
  PutInt16(b.data() + 251, TeilerIndex);
  PutInt16(b.data() + 253, ZeitbasisIndex);
  // This byte holds no setting and Decode skips it. It must stay, or Links and Oben would move
  // from 256 and 258.
  b[255] = 0;
  PutInt16(b.data() + 256, Links);
  PutInt16(b.data() + 258, Oben);
  return b;
}

// Reads Groesse bytes without a length check, so the caller must supply them all. List indexes are
// taken as stored; ApplySettings tests them against the lists.
TAnalyserSettings TAnalyserSettings::Decode(const uint8_t* b) {
  TAnalyserSettings s;
  for (int i = 0; i < 8; ++i) s.Namen[size_t(i)] = DecodeShortString(b + 31 * i, kNamenLaenge);
  s.ModusSystem = b[248] != 0;
  s.ModusZeit = b[249] != 0;
  s.ModusExtern = b[250] != 0;
  s.TeilerIndex = GetInt16(b + 251);
  s.ZeitbasisIndex = GetInt16(b + 253);
  s.Links = GetInt16(b + 256);
  s.Oben = GetInt16(b + 258);
  return s;
}

TBT_Analyser::TBT_Analyser() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("AN");
  MitTimer = true;
  HatEigenschaften = false;
  SetEingangsAnz(10);
  SetAusgangsAnz(0);
}

// The QPointer turns null if the window was destroyed elsewhere, and deleting null does nothing.
TBT_Analyser::~TBT_Analyser() { delete Fenster.data(); }

void TBT_Analyser::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, QStringLiteral("Analyser"));
}

void TBT_Analyser::BenenneEingaenge() {
  for (size_t i = 0; i < Eingaenge.size(); ++i) {
    QString name = i < 8 ? QStringLiteral("D%1").arg(i) : i == kTrg ? QStringLiteral("|Trg") : QStringLiteral("|Ext");
    SetPinName(*Eingaenge[i], name);
  }
}

// A second call keeps the existing window. It must exist before the two calls below, which return
// without effect when there is none.
void TBT_Analyser::InSchaltung() {
  if (!Fenster) Fenster = new TMyAnalyser();
  UpdateCaption();
  ApplySettings();
  Fenster->raise();
}

void TBT_Analyser::NummerGeaendert() { UpdateCaption(); }

void TBT_Analyser::UpdateCaption() {
  if (!Fenster) return;
  Fenster->setWindowTitle(Tr(QStringLiteral("8-Kanal-Analyser [%1]"), QStringLiteral("Logic analyser [%1]")).arg(Nummer));
}

// Without a window the values simply wait in Settings until InSchaltung calls this again.
void TBT_Analyser::ApplySettings() {
  if (!Fenster) return;
  for (int i = 0; i < 8; ++i) Fenster->Labels[size_t(i)]->setText(Settings.Namen[size_t(i)]);
  Fenster->SetModus(Settings.ModusSystem, Settings.ModusZeit, Settings.ModusExtern);
  // An index from a damaged record leaves the list without a selection.
  Fenster->CB_Systemtakt->setCurrentIndex(Settings.TeilerIndex < Fenster->CB_Systemtakt->count() ? Settings.TeilerIndex : -1);
  Fenster->CB_TimeBase->setCurrentIndex(Settings.ZeitbasisIndex < Fenster->CB_TimeBase->count() ? Settings.ZeitbasisIndex : -1);
  Fenster->move(Settings.Links, Settings.Oben);
}

void TBT_Analyser::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  TAnalyserSettings rec;  // without a window: the defaults
  if (Fenster) {
    for (int i = 0; i < 8; ++i) rec.Namen[size_t(i)] = Fenster->Labels[size_t(i)]->text();
    rec.ModusSystem = Fenster->RB_System->isChecked();
    rec.ModusZeit = Fenster->RB_Time->isChecked();
    rec.ModusExtern = Fenster->RB_Ext->isChecked();
    rec.TeilerIndex = int16_t(Fenster->CB_Systemtakt->currentIndex());
    rec.ZeitbasisIndex = int16_t(Fenster->CB_TimeBase->currentIndex());
    rec.Links = int16_t(Fenster->x());
    rec.Oben = int16_t(Fenster->y());
    // Keeps Settings equal to what was written, so a later ApplySettings does not bring back older
    // values.
    Settings = rec;
  }
  const auto bytes = rec.Encode();
  w.Write(bytes.data(), TAnalyserSettings::Groesse);
}

void TBT_Analyser::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  std::array<uint8_t, TAnalyserSettings::Groesse> bytes{};
  r.Read(bytes.data(), TAnalyserSettings::Groesse);
  Settings = TAnalyserSettings::Decode(bytes.data());
  ApplySettings();
}

// With AltTrg false, a trigger that is already high in the first pass counts as a rising edge.
// With AltExt false, the external clock must first go high before it can give a falling edge.
void TBT_Analyser::SimStart() {
  AltExt = AltTrg = false;
  if (Fenster) Fenster->SetAufnahme(false);
  Index = PassZaehler = TickZaehler = 0;
}

void TBT_Analyser::TimerTick() {
  if (Fenster && Fenster->Aufnahme()) ++TickZaehler;
}

void TBT_Analyser::Berechne() {
  const bool trg = GetEingangDigital(kTrg);
  const bool ext = GetEingangDigital(kExt);
  if (Fenster) {
    TMyAnalyser& f = *Fenster;
    if (!f.Aufnahme() && ((trg && !AltTrg) || f.StartAnforderung)) {
      // The mode and both rates are read only here, so changes made in the window during a
      // recording apply to the next one.
      if (f.RB_System->isChecked())
        Modus = 0;
      else if (f.RB_Time->isChecked())
        Modus = 1;
      else if (f.RB_Ext->isChecked())
        Modus = 2;
      const int t = f.CB_Systemtakt->currentIndex();
      // Without a selection Teiler 0 samples in every pass, and Zeitbasis 1 waits for a single
      // tick.
      Teiler = t >= 0 ? kAnalyserTeiler[size_t(t)].Wert : 0;
      const int z = f.CB_TimeBase->currentIndex();
      Zeitbasis = z >= 0 ? kAnalyserZeitbasis[size_t(z)].Wert : 1;
      f.SetAufnahme(true);
      f.StartAnforderung = false;
      Index = 0;
    }
    if (f.Aufnahme()) {
      bool sample = false;
      switch (Modus) {
        case 0:
          // A sample takes Teiler + 1 passes: with Teiler 2 the counter goes from 0 to 1 to 2, and
          // the third pass samples.
          if (PassZaehler >= Teiler) {
            PassZaehler = 0;
            sample = true;
          } else {
            ++PassZaehler;
          }
          break;
        case 1:
          if (TickZaehler >= Zeitbasis) {
            TickZaehler = 0;
            sample = true;
          }
          break;
        default:
          // The external clock samples on its falling edge.
          sample = !ext && AltExt;
          break;
      }
      if (sample) Sample();
    }
  }
  // Updated in every pass, even without a window or a recording, so that an edge is seen in one
  // pass only.
  AltExt = ext;
  AltTrg = trg;
}

// Channel i becomes bit i: D0 and D3 high give 1 + 8 = 9.
void TBT_Analyser::Sample() {
  uint8_t byte = 0;
  for (int i = 0; i < 8; ++i)
    if (GetEingangDigital(i)) byte |= uint8_t(1u << i);
  Fenster->AddSample(Index, byte);
  if (++Index >= kAnalyserSamples) Beende();
}

void TBT_Analyser::Beende() {
  Fenster->SetAufnahme(false);
  Index = 0;
  Fenster->KanaeleNeuZeichnen();
}

void RegisterAnalyser() { RegisterClass<TBT_Analyser>(); }
