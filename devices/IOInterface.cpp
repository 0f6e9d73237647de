/*
 * Presents the pins of several ports as one numbered list and passes pin calls on to the port
 * behind each entry. PinsSammeln builds the list and sets EingangsPinAnz, the offset that output
 * indices need; PortVon leads a flat index back to its port. Starting, stopping, streaming and
 * resetting go to the ports in turn. The list holds copies, so it has to be rebuilt when ports or
 * their pins change.
 */
#include "IOInterface.h"

#include <QDialog>

#include "DialogHost.h"
#include "IniFile.h"
#include "PortDriver.h"

TIOInterface::TIOInterface() = default;

TIOInterface::~TIOInterface() { PortsLoeschen(); }

QString TIOInterface::KeinPin() { return QStringLiteral("Pin nicht vorhanden!"); }

int TIOInterface::GetPinAnz() {
  int n = 0;
  for (auto& p : Ports) n += p->GetPinAnz();
  return n;
}

TIOPort* TIOInterface::PortVon(int i, int& pinIndex) {
  // Without a matching port pinIndex stays untouched; the callers then ignore the write or return
  // 0.
  if (!GueltigerPin(i)) return nullptr;
  const TPin& f = *Pins[size_t(i)];
  if (f.PortIndex < 0 || size_t(f.PortIndex) >= Ports.size()) return nullptr;
  pinIndex = f.PinIndex;
  return Ports[size_t(f.PortIndex)].get();
}

void TIOInterface::MachEsJetzt() {
  for (auto& p : Ports)
    if (!p->Wartet) p->MachEsJetzt();
}

void TIOInterface::SetPinWert(int i, long double wert) {
  int k = 0;
  if (TIOPort* p = PortVon(i, k)) p->SetPinWert(k, wert);
}

long double TIOInterface::GetPinWert(int i) {
  int k = 0;
  TIOPort* p = PortVon(i, k);
  return p ? p->GetPinWert(k) : 0.0L;
}

long double TIOInterface::GetMesswert(int i) {
  int k = 0;
  // The sign is checked before the offset is added: with EingangsPinAnz 8, an i of -1 would
  // otherwise reach input pin 7.
  TIOPort* p = i >= 0 ? PortVon(i + EingangsPinAnz, k) : nullptr;
  return p ? p->GetMesswert(k) : 0.0L;
}

int64_t TIOInterface::GetZeitstempel(int i) {
  int k = 0;
  TIOPort* p = i >= 0 ? PortVon(i + EingangsPinAnz, k) : nullptr;
  return p ? p->GetZeitstempel(k) : 0;
}

void TIOInterface::ResetHardware() {
  for (auto& p : Ports) p->ResetHardware();
}

void TIOInterface::EmpfangAnfordern() {
  for (auto& p : Ports) p->EmpfangAnfordern();
}

void TIOInterface::getKonfigData() {}

void TIOInterface::WriteDaten(TStream& stream, TWriter& w) {
  TIOPort::WriteDaten(stream, w);
  for (auto& p : Ports) p->WriteDaten(stream, w);
}

void TIOInterface::ReadDaten(TStream& stream, TReader& r) {
  TIOPort::ReadDaten(stream, r);
  // No port is created here: the ports must already exist in the order in which they were written.
  for (auto& p : Ports) p->ReadDaten(stream, r);
  // The stored flat list is only what it was when written.
  PinsSammeln();
}

void TIOInterface::SimStart() {
  TNT40& d = PortDriver();
  d.OpenDevice();
  PortFreigabe();
  d.ActivateMap();
  Laeuft = true;
  for (auto& p : Ports) p->SimStart();
}

void TIOInterface::SimStop() {
  PortDriver().CloseDevice();
  Laeuft = false;
  for (auto& p : Ports) p->SimStop();
}

void TIOInterface::GetBelegung() {
  // Emptied first, since repeated calls would otherwise append the same lines again.
  Belegung.clear();
  for (auto& p : Ports) {
    p->GetBelegung();
    Belegung << p->Belegung;
  }
}

QString TIOInterface::GetAusgangText(int i) {
  const int k = i + EingangsPinAnz;
  return i >= 0 && GueltigerPin(k) ? Pins[size_t(k)]->Beschreibung : KeinPin();
}

QString TIOInterface::GetEingangText(int i) { return GueltigerPin(i) ? Pins[size_t(i)]->Beschreibung : KeinPin(); }

QString TIOInterface::GetAusgangName(int i) {
  const int k = i + EingangsPinAnz;
  return i >= 0 && GueltigerPin(k) ? Pins[size_t(k)]->Name : KeinPin();
}

QString TIOInterface::GetEingangName(int i) { return GueltigerPin(i) ? Pins[size_t(i)]->Name : KeinPin(); }

int TIOInterface::ShowKonfigDialog() {
  if (!Dialog) return mrCancel;
  Dialog->setWindowTitle(Name);
  const int r = DialogHost().Exec(*Dialog);
  // The port pins are put back from the flat copies, so the list must not be rebuilt while the
  // dialog is open: PinsSammeln, also when called through GetAusgangAnz, would overwrite the
  // earlier state with the edits.
  if (r != mrOk) PinsWiederherstellen();
  return r;
}

void TIOInterface::PinsWiederherstellen() {
  for (auto& f : Pins) {
    if (f->PortIndex < 0 || size_t(f->PortIndex) >= Ports.size()) continue;
    TIOPort& port = *Ports[size_t(f->PortIndex)];
    if (f->PinIndex >= 0 && size_t(f->PinIndex) < port.Pins.size()) PinKopieren(*port.Pins[size_t(f->PinIndex)], *f);
  }
  PinsSammeln();
}

void TIOInterface::PortsAktualisieren() {
  for (auto& p : Ports) p->Adresse = Adresse;
}

void TIOInterface::PortsLoeschen() {
  PinsLoeschen();
  while (!Ports.empty()) Ports.pop_back();
}

void TIOInterface::SaveToIni(TIniFile& ini, const QString& section) {
  // Four hex digits, padded with zeros: 888 is stored as 0378.
  ini.WriteString(section, QStringLiteral("Basisadresse"), QStringLiteral("%1").arg(Adresse, 4, 16, QLatin1Char('0')).toUpper());
}

void TIOInterface::LoadFromIni(TIniFile& ini, const QString& section) {
  Adresse = HexToWord(ini.ReadString(section, QStringLiteral("Basisadresse"), QStringLiteral("0000")));
  PortsAktualisieren();
}

void TIOInterface::PinsSammeln() {
  PinsLoeschen();
  EingangsPinAnz = 0;
  // Ports without Eingang come first. If port 0 has Eingang set and 8 pins, and port 1 has it
  // clear and 4 pins, port 1 fills entries 0 to 3, port 0 fills 4 to 11, and EingangsPinAnz is 4.
  for (bool eingaenge : {false, true})
    for (size_t k = 0; k < Ports.size(); ++k) {
      TIOPort& port = *Ports[k];
      if (port.Eingang != eingaenge) continue;
      for (size_t j = 0; j < port.Pins.size(); ++j) {
        if (!eingaenge) ++EingangsPinAnz;
        auto f = std::make_unique<TPin>();
        f->PortIndex = int(k);
        f->PinIndex = int(j);
        PinKopieren(*f, *port.Pins[j]);
        Pins.push_back(std::move(f));
      }
    }
}

int TIOInterface::GetAusgangAnz() {
  // Rebuilding first brings EingangsPinAnz in line with the present ports; it also replaces the
  // entries of Pins, so pointers to them must not be kept across this call.
  PinsSammeln();
  return GetPinAnz() - EingangsPinAnz;
}
