/*
 * Simulates a 256-byte RAM and a 1024-byte ROM on a shared base that holds the bytes, the file
 * settings and the value last put out. A run starts by optionally loading a contents file; the
 * passes then look up the addressed byte, and Zeige writes it out only if it changed. The RAM also
 * stores a byte when |R/W falls. Saving and loading sit in the two classes because their records
 * differ in field order.
 */
#include "Speicher.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>

#include "ClassRegistry.h"
#include "DialogHost.h"
#include "HexEditor.h"
#include "LogikPins.h"
#include "Speicherinhalt.h"
#include "Stream.h"
#include "Textdatei.h"

namespace {
// Groesse must be 2 to the power of Adressbits and at most 1024, because the address indexes
// Inhalt without a further check.
const TSpeicherTyp kRAM{"RAM", 8, 256, true, "RAM (256 x 8)"};
const TSpeicherTyp kROM{"ROM", 10, 1024, false, "ROM (1024 x 8)"};
}  // namespace

TBTSpeicher::TBTSpeicher(const TSpeicherTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  HatEigenschaften = true;
  SetEingangsAnz(FesteEingaenge());
  SetAusgangsAnz(8);
}

void TBTSpeicher::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, QString::fromLatin1(typ_.Text));
}

void TBTSpeicher::BenenneEingaenge() {
  const int n = std::min(EingangsAnz, FesteEingaenge());
  for (int i = 0; i < n; ++i) {
    QString name;
    if (i < typ_.Adressbits)
      name = QStringLiteral("A%1").arg(i);
    else if (i < typ_.Adressbits + 8)
      name = QStringLiteral("Di%1").arg(i - typ_.Adressbits);
    else
      name = QStringLiteral("|R/W");
    SetPinName(*Eingaenge[size_t(i)], name);
  }
}

void TBTSpeicher::BenenneAusgaenge() {
  const int n = std::min(AusgangsAnz, 8);
  for (int i = 0; i < n; ++i) SetPinName(*Ausgaenge[size_t(i)], QStringLiteral("D%1").arg(7 - i));
}

void TBTSpeicher::Zeige(uint8_t wert) {
  // LetzterWert starts at -1, which no byte equals, so the first byte of a run is written even if
  // it is 0.
  if (wert == LetzterWert) return;
  SchreibeBits(*this, wert, 8);
  LetzterWert = wert;
}

void TBTSpeicher::SimStart() {
  LetzterWert = -1;
  if (!AutoLoad || !DateiExistiert(Dateiname)) return;
  std::array<uint8_t, 1024> puffer{};
  try {
    // Loading goes through a buffer, so Inhalt changes only after success; a shorter file leaves
    // zeros in the rest.
    LadeInhaltsdatei(Dateiname, puffer.data(), typ_.Groesse);
  } catch (const EStreamError&) {
    return;  // an unreadable file leaves the contents as they were, silently
  }
  std::copy_n(puffer.begin(), typ_.Groesse, Inhalt.begin());
}

void TBTSpeicher::Eigenschaften() {
  THexEditor editor;
  editor.Laenge = typ_.Groesse;
  editor.CB_AutoLoad->setChecked(AutoLoad);
  editor.E_Datei->setText(Dateiname);
  editor.SetModus(Anzeigemodus);
  // The editor works on this copy, so cancelling leaves the component untouched.
  std::copy_n(Inhalt.begin(), typ_.Groesse, editor.Puffer.begin());
  editor.TopAdresse = 0;
  editor.FillGrid();
  if (DialogHost().Exec(editor) != mrOk) return;
  AutoLoad = editor.CB_AutoLoad->isChecked();
  Dateiname = editor.E_Datei->text();
  std::copy_n(editor.Puffer.begin(), typ_.Groesse, Inhalt.begin());
  Anzeigemodus = editor.Modus;
}

void TBTSpeicher::LeseInhalt(TReader& r) { r.Read(Inhalt.data(), typ_.Groesse); }

void TBTSpeicher::LeseDatei(TReader& r) {
  AutoLoad = r.ReadBoolean();
  Dateiname = r.ReadString();
}

void TBTSpeicher::LadeMitPins(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(FesteEingaenge(), 8);
}

TBTRAM::TBTRAM() : TBTSpeicher(kRAM) {}

// The settings come before the contents here but after them in the ROM; each loader must keep its
// own writer's order.
void TBTRAM::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  w.WriteBoolean(AutoLoad);
  w.WriteString(Dateiname);
  w.Write(Inhalt.data(), Typ().Groesse);
}

void TBTRAM::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitPins(s, r, version);
  // RAM records before version 2 hold neither settings nor contents, so both stay as they are.
  if (version < 2) return;
  LeseDatei(r);
  LeseInhalt(r);
}

// Only the first low pass after a high one writes. Address or data changes while |R/W (pin 16)
// stays low have no effect, and the outputs keep the last byte read.
void TBTRAM::Berechne() {
  const bool lesen = GetEingangDigital(16);
  const uint32_t adresse = LiesDaten(*this, 0, 8);
  if (lesen)
    Zeige(Inhalt[adresse]);
  else if (AltRW)
    Inhalt[adresse] = uint8_t(LiesDaten(*this, 8, 8));
  AltRW = lesen;
}

void TBTRAM::SimStart() {
  // A run that starts with |R/W low therefore sees no falling edge and writes nothing until the
  // pin has been high.
  AltRW = false;
  TBTSpeicher::SimStart();
}

TBTROM::TBTROM() : TBTSpeicher(kROM) {}

void TBTROM::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  w.Write(Inhalt.data(), Typ().Groesse);
  w.WriteBoolean(AutoLoad);
  w.WriteString(Dateiname);
}

void TBTROM::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitPins(s, r, version);
  LeseInhalt(r);
  if (version >= 2) LeseDatei(r);
}

void TBTROM::Berechne() { Zeige(Inhalt[LiesDaten(*this, 0, 10)]); }

void RegisterSpeicher() {
  RegisterClass<TBTRAM>();
  RegisterClass<TBTROM>();
}
