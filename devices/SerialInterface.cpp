#include "SerialInterface.h"

#include <QComboBox>

#include "CLabDlg.h"
#include "Filer.h"
#include "IniFile.h"
#include "SerialPortTable.h"
#include "Sprache.h"

namespace {
void AchtBits(TIOPort& port, const QString& prefix) {
  for (int n = 0; n < 8; ++n)
    port.NeuerPin(QStringLiteral("Bit %1").arg(n), prefix + QString::number(n), 0.0L, 5.0L, false);
}

constexpr int kTabelle = int(std::tuple_size_v<decltype(ComPortTabelle)>);
}  // namespace

TSerialDOutPort::TSerialDOutPort() {
  Name = Tr(QStringLiteral("8-Bit Digital Ausgang"), QStringLiteral("8 bit digital output"));
  Eingang = false;
  AchtBits(*this, QStringLiteral("DO"));
}

TSerialDInPort::TSerialDInPort() {
  Name = Tr(QStringLiteral("8-Bit Digital Eingang"), QStringLiteral("8 bit digital input"));
  Eingang = true;
  AchtBits(*this, QStringLiteral("DI"));
}

TSerialInterface::TSerialInterface() {
  Name = Tr(QStringLiteral("serielle Schnittstelle"), QStringLiteral("Serial interface"));
}

TSerialInterface::~TSerialInterface() { Freigeben(); }

// ComIndex is a public field; a value outside the table means no port.
size_t TSerialInterface::Tabellenplatz() const {
  return ComIndex >= 0 && ComIndex < kTabelle ? size_t(ComIndex) : 0;
}

void TSerialInterface::Freigeben() {
  for (const TSerialInterface*& inhaber : ComPortInhaber)
    if (inhaber == this) inhaber = nullptr;
}

TCustomComm* TSerialInterface::GetComm() {
  const size_t i = Tabellenplatz();
  if (i != 0 && LiestAllein() && ComPortInhaber[i] && ComPortInhaber[i] != this) {
    if (!abgewiesen_) abgewiesen_ = std::make_unique<TCate>();
    return abgewiesen_.get();
  }
  if (!ComPortTabelle[i]) {
    ComPortTabelle[i] = std::make_unique<TCate>();
    InitComm();
  }
  return ComPortTabelle[i].get();
}

void TSerialInterface::InitComm() { GetComm()->SetPort(0); }

void TSerialInterface::SetComIndex(int i) {
  if (i < 0 || i >= kTabelle || i == ComIndex) return;
  if (!ComPortTabelle[size_t(i)]) {
    ComPortTabelle[size_t(i)] = std::make_unique<TCate>();
    InitComm();  // still on the old index's object
  }
  const size_t alt = Tabellenplatz();
  if (std::unique_ptr<TCustomComm>& vorher = ComPortTabelle[alt]; vorher && alt != size_t(i)) {
    TCustomComm& neu = *ComPortTabelle[size_t(i)];
    neu.SetBaudRate(vorher->BaudRate());
    neu.SetParity(vorher->Parity());
    neu.SetDatabits(vorher->Databits());
    neu.SetStopbits(vorher->Stopbits());
    // Also when another interface still uses it: that one gets a fresh
    // object at its next start or reset.
    vorher.reset();
    ComPortInhaber[alt] = nullptr;
  }
  ComIndex = int16_t(i);
}

void TSerialInterface::PortsAktualisieren() {
  TCustomComm* c = GetComm();
  for (auto& p : Ports)
    if (auto* s = dynamic_cast<TSerialPort*>(p.get())) s->Comm = c;
}

void TSerialInterface::SimStart() {
  // The first reader on a port holds it for the run; a second one keeps its
  // own object closed, as a second program would find the port taken.
  if (const size_t i = Tabellenplatz(); i != 0 && LiestAllein() && !ComPortInhaber[i]) ComPortInhaber[i] = this;
  InitComm();
  PortsAktualisieren();
  TCustomComm* c = GetComm();
  c->SetPort(c == abgewiesen_.get() ? 0 : uint8_t(ComIndex));
  TIOInterface::SimStart();
}

void TSerialInterface::SimStop() {
  TIOInterface::SimStop();
  TCustomComm* c = GetComm();
  c->PurgeIn();
  c->PurgeOut();
  c->SetPort(0);
  Freigeben();
}

void TSerialInterface::ResetHardware() {
  PortsAktualisieren();
  TCustomComm* c = GetComm();
  const uint8_t port = c->Port();  // 0 for a second reader's closed object
  c->SetPort(0);
  PortsAktualisieren();
  c->SetPort(port);
  PortsAktualisieren();
  // Whatever the device sent before the run is thrown away.
  while (c->InQueue() > 0) {
    uint8_t b = 0;
    if (c->Read(&b, 1) <= 0) break;  // a queue that reports bytes it does not give
  }
  TIOInterface::ResetHardware();
}

void TSerialInterface::GetBelegung() {
  Belegung.clear();
  if (ComIndex > 0)
    Belegung << Name + QStringLiteral(": ") + QStringLiteral("Com ") + QString::number(ComIndex);
  else
    Belegung << Name + QStringLiteral(": ") + QStringLiteral("keine");
}

std::unique_ptr<QDialog> TSerialInterface::CreateKonfigDialog() { return std::make_unique<TCLabDlg>(); }

void TSerialInterface::setKonfigData() {
  GetBelegung();
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) SetComIndex(dlg->ComListe->currentIndex());
  PinsSammeln();
  GetBelegung();
}

void TSerialInterface::SaveToIni(TIniFile& ini, const QString& section) {
  ini.WriteInteger(section, QStringLiteral("COM"), ComIndex);
}

void TSerialInterface::LoadFromIni(TIniFile& ini, const QString& section) {
  SetComIndex(ini.ReadInteger(section, QStringLiteral("COM"), 0));
}

void ComByteSchreiben(TWriter& w, int16_t index) {
  const uint8_t b = uint8_t(index);
  w.Write(&b, 1);
}

void ComByteLesen(TReader& r, TSerialInterface& io) {
  uint8_t b = 0;
  r.Read(&b, 1);
  io.SetComIndex(b);
}
