/*
 * Controls a chain of relay cards on one COM port, with one output port of eight relays per card.
 * At run start one frame numbers the cards; after that each port sends its own pattern whenever it
 * changes. Changing the card count rebuilds all ports, even while the settings dialog is open, so
 * the dialog methods keep copies of the pins to bring them back on cancel.
 */
#include "SerRelais.h"

#include <QComboBox>
#include <QSpinBox>
#include <algorithm>
#include <chrono>
#include <thread>

#include "DialogHost.h"
#include "PinEdit.h"
#include "SerielleHilfen.h"
#include "Sprache.h"
#include "sRelDlg.h"

TSerRelaisOutPort::TSerRelaisOutPort(int karte) : Karte(uint8_t(karte)) {
  Name = Tr(QStringLiteral("Relaiskarte "), QStringLiteral("Relay card ")) + QString::number(karte);
  for (int r = 1; r <= 8; ++r)
    NeuerPin(Tr(QStringLiteral("Relais "), QStringLiteral("Relay ")) + QString::number(r),
             QStringLiteral("%1K%2").arg(karte).arg(r), 0.0L, 5.0L, false);
}

void TSerRelaisOutPort::MachEsJetzt() {
  if (!ComOffen(*this)) return;
  const uint8_t muster = DigitalByte(*this);
  // An unchanged pattern costs neither a frame nor the pause below.
  if (muster == LetztesMuster) return;
  Comm->SetBaudRate(TBaudRate::__19200);
  // The last byte is the XOR of the other three: card 2 with pattern 05 gets 03 02 05 04.
  Senden(Comm, {0x03, Karte, muster, uint8_t(0x03 ^ Karte ^ muster)});
  LetztesMuster = muster;
  // The card needs the time to take the frame; the circuit is not stepped meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void TSerRelaisOutPort::ReadDaten(TStream& s, TReader& r) {
  TSerialPort::ReadDaten(s, r);
  PruefePinAnzahl(*this, 8);
}

TSerRelais::TSerRelais() {
  Name = Tr(QStringLiteral("serielle Relaiskarten"), QStringLiteral("Relay cards (COM)"));
  Adresse = 0;
  SetKartenAnz(1);
}

// Destroys all ports and their pins, so references to them end here. The count is clamped, 0
// becoming 1, and card k is always entry k - 1.
void TSerRelais::SetKartenAnz(int n) {
  n = std::clamp(n, 1, kMaxKarten);
  PortsLoeschen();
  for (int k = 1; k <= n; ++k) Ports.push_back(std::make_unique<TSerRelaisOutPort>(k));
  kartenAnz_ = n;
  PinsSammeln();
  PortsAktualisieren();
}

void TSerRelais::InitComm() {
  TCustomComm* c = GetComm();
  c->SetPort(0);
  c->Multimeter = false;
  c->BisteGDM = false;
  c->SetBaudRate(TBaudRate::__19200);
  c->SetDatabits(TDataBits::_8);
  c->SetParity(TParity::None);
  c->SetStopbits(TStopBits::_1);
}

void TSerRelais::SimStart() {
  TSerialInterface::SimStart();
  // The first card takes address 1 and hands the frame on down the chain.
  Senden(GetComm(), {0x01, 0x01, 0x00, 0x00});
}

std::unique_ptr<QDialog> TSerRelais::CreateKonfigDialog() { return std::make_unique<TsRelDlg>(); }

void TSerRelais::getKonfigData() {
  auto* dlg = dynamic_cast<TsRelDlg*>(Dialog);
  if (!dlg) return;
  gemerkteAnz_ = kartenAnz_;
  gemerktePins_.clear();
  for (auto& p : Ports) {
    std::vector<TPin> pins;
    // Copied by value, since the pins themselves may be destroyed while the dialog is open.
    for (auto& pin : p->Pins) pins.push_back(*pin);
    gemerktePins_.push_back(std::move(pins));
  }
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->ComListe->setCurrentIndex(ComIndex);
  // Detached while the spin box is filled, so that setting its value cannot rebuild the ports.
  dlg->OnAnzahl = nullptr;
  dlg->AnzahlSpin->setValue(kartenAnz_);
  dlg->OnAnzahl = [this, dlg](int n) {
    SetKartenAnz(n);
    // The old ports are gone; the editor must not keep them.
    dlg->PinEdit1->SetPortliste(Ports);
  };
}

void TSerRelais::setKonfigData() {
  GetBelegung();
  if (auto* dlg = dynamic_cast<TsRelDlg*>(Dialog)) {
    dlg->OnAnzahl = nullptr;
    SetComIndex(dlg->ComListe->currentIndex());
  }
  PortsAktualisieren();
  PinsSammeln();
  GetBelegung();
}

int TSerRelais::ShowKonfigDialog() {
  if (!Dialog) return mrCancel;
  Dialog->setWindowTitle(Name);
  const int r = DialogHost().Exec(*Dialog);
  if (auto* dlg = dynamic_cast<TsRelDlg*>(Dialog)) dlg->OnAnzahl = nullptr;
  if (r != mrOk) {
    // The count comes first, because PinsWiederherstellen uses the copies only if there is one set
    // per port.
    if (kartenAnz_ != gemerkteAnz_) SetKartenAnz(gemerkteAnz_);
    PinsWiederherstellen();
    PortsAktualisieren();
  }
  // Cleared only after the restore; from then on PinsWiederherstellen falls back to the base
  // class.
  gemerktePins_.clear();
  return r;
}

void TSerRelais::PinsWiederherstellen() {
  // The ports may have been built afresh while the dialog was open, so the
  // pins come back from the copies taken when it was filled.
  if (gemerktePins_.size() == Ports.size()) {
    for (size_t k = 0; k < Ports.size(); ++k) {
      TIOPort& port = *Ports[k];
      // Also covers a count that was changed and set back: the number of ports matches, but their
      // pins are new.
      for (size_t j = 0; j < port.Pins.size() && j < gemerktePins_[k].size(); ++j)
        PinKopieren(*port.Pins[j], gemerktePins_[k][j]);
    }
    PinsSammeln();
    return;
  }
  TSerialInterface::PinsWiederherstellen();
}

void TSerRelais::WriteDaten(TStream& s, TWriter& w) {
  // The count stands before the base data, because ReadDaten must build that many ports before the
  // base class reads into them.
  w.WriteInteger(kartenAnz_);
  TSerialInterface::WriteDaten(s, w);
  w.WriteInteger(ComIndex);
}

void TSerRelais::ReadDaten(TStream& s, TReader& r) {
  SetKartenAnz(r.ReadInteger());
  TSerialInterface::ReadDaten(s, r);
  SetComIndex(r.ReadInteger());
  PortsAktualisieren();
}

TBTRelaisSeriell::TBTRelaisSeriell()
    : TBTHardware(std::make_unique<TSerRelais>(), QStringLiteral("SREL"),
                  Tr(QStringLiteral("Relaiskarte an COM"), QStringLiteral("Relay card (COM)"))) {}
