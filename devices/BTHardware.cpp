/*
 * Makes a device usable as a circuit component: pin counts, names, readings, stored data and the
 * settings dialog all come from the TIOInterface it owns. In a pass, Berechne hands over the
 * inputs, lets the device work and puts its readings on the outputs. After loading and after a
 * confirmed dialog the pin counts are taken from the interface again.
 */
#include "BTHardware.h"

#include <QDialog>
#include <algorithm>

#include "DialogHost.h"
#include "IniFile.h"

// The interface must not be null, as its pin counts are read at once. After the move only the
// member Interface is valid, not the parameter.
TBTHardware::TBTHardware(std::unique_ptr<TIOInterface> interface, const QString& bezeichner, const QString& titel)
    : Interface(std::move(interface)), Titel(titel.left(27)) {
  Bezeichner = bezeichner;
  ElementKlasse.clear();
  HatEigenschaften = true;
  IstHardware = true;
  SetEingangsAnz(Interface->EingangsPinAnz);
  SetAusgangsAnz(Interface->GetAusgangAnz());
}

TBTHardware::~TBTHardware() = default;

void TBTHardware::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, Titel);
}

void TBTHardware::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  Interface->WriteDaten(s, w);
}

void TBTHardware::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  // Read after the base data, as SaveToStream wrote it, and before the pin counts that are taken
  // from it.
  Interface->ReadDaten(s, r);
  SetEingangsAnz(Interface->EingangsPinAnz);
  SetAusgangsAnz(Interface->GetAusgangAnz());
}

void TBTHardware::Eigenschaften() {
  std::unique_ptr<QDialog> dlg = Interface->CreateKonfigDialog();
  if (!dlg) return;
  // The interface only borrows the dialog, which is destroyed when this method ends; the pointer
  // is therefore cleared on the last line.
  Interface->Dialog = dlg.get();
  Interface->getKonfigData();
  if (Interface->ShowKonfigDialog() == mrOk) {
    Interface->setKonfigData();
    // Collected before the inputs are named, so they take the new names too.
    Interface->PinsSammeln();
    SetEingangsAnz(Interface->EingangsPinAnz);
    SetAusgangsAnz(Interface->GetAusgangAnz());
  }
  Interface->Dialog = nullptr;
}

void TBTHardware::Berechne() {
  TIOInterface& io = *Interface;
  // The smaller count keeps both sides within their pins should the two differ.
  const int ein = std::min(EingangsAnz, io.EingangsPinAnz);
  for (int i = 0; i < ein; ++i) io.SetPinWert(i, GetEingangAnalog5(i));
  io.MachEsJetzt();
  const int n = AusgangsAnz;
  // With three outputs, output 0 shows reading 2, output 1 reading 1 and output 2 reading 0.
  for (int j = 0; j < n; ++j) SetAusgangAnalog(j, io.GetMesswert(n - 1 - j));
}

void TBTHardware::SimStart() { Interface->SimStart(); }
void TBTHardware::SimStop() { Interface->SimStop(); }

void TBTHardware::BenenneEingaenge() {
  for (int i = 0; i < int(Eingaenge.size()); ++i) SetPinName(*Eingaenge[size_t(i)], Interface->GetEingangName(i));
}

void TBTHardware::BenenneAusgaenge() {
  const int n = int(Ausgaenge.size());
  // Must use the same reversal as Berechne, or the names would stand beside the wrong values.
  for (int j = 0; j < n; ++j) SetPinName(*Ausgaenge[size_t(j)], Interface->GetAusgangName(n - 1 - j));
}

void TBTHardware::SetWarteCallback(const std::function<void()>& warte) {
  for (auto& p : Interface->Ports) p->OnWarte = warte;
}

void TBTHardware::SimVorbereiten() { Interface->SimVorbereiten(); }

// Saving and loading both build the section name here, so settings are found again only under the
// same sheet number, designator and component number.
QString TBTHardware::IniAbschnitt(int platine) const {
  return QStringLiteral("%1.%2%3").arg(platine).arg(Bezeichner).arg(Nummer);
}

void TBTHardware::SaveToIni(TIniFile& ini, int platine) { Interface->SaveToIni(ini, IniAbschnitt(platine)); }
void TBTHardware::LoadFromIni(TIniFile& ini, int platine) { Interface->LoadFromIni(ini, IniAbschnitt(platine)); }
