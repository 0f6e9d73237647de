/*
 * Runs an 8255-like device with four ports (A, B, C low, C high) through one ActiveX control.
 * Steuerwort holds the directions, one bit per port; it comes from the stream or the dialog, and
 * PortsAktualisieren passes it to the ports through Richtungen. In a pass the control is refreshed
 * if that is due, then the base class takes over for the ports, which read and write through the
 * same control. If the control cannot be created, the ports get a null pointer and the passes do
 * nothing.
 */
#include "BMCMEMPIO.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "AxControl.h"
#include "DialogHost.h"
#include "KartenDlg.h"
#include "MEMPIOPort.h"
#include "PerformanceCounter.h"
#include "PinEdit.h"
#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
// Dispatch numbers of the control's default interface.
constexpr int kBereit = 9, kGeraet = 3, kRefresh = 15;
constexpr int64_t kRefreshMs = 50;

// Same order as the ports in Ports, so one index k serves the buttons and Port(k).
std::array<QRadioButton*, 4> EinKnoepfe(TDlg8255& d) {
  return {d.A_alsEingang, d.B_alsEingang, d.CL_alsEingang, d.CH_alsEingang};
}
std::array<QRadioButton*, 4> AusKnoepfe(TDlg8255& d) {
  return {d.A_alsAusgang, d.B_alsAusgang, d.CL_alsAusgang, d.CH_alsAusgang};
}
}  // namespace

const QString TBMCMEMPIO::KlassenId = QStringLiteral("{EF954698-F5A8-11D3-8314-00105A3831C1}");

TBMCMEMPIO::TBMCMEMPIO() {
  Name = QStringLiteral("BMC meM-PIO");
  steuerung_ = AxFactory().Create(KlassenId, AxOwner());
  // A control that refuses the ready flag is dropped and then counts as not installed.
  if (steuerung_ && !steuerung_->SetBoolean(kBereit, true)) steuerung_.reset();
  if (steuerung_) steuerung_->SetInteger(kGeraet, 0);
  TAxControl* s = steuerung_.get();
  Ports.push_back(std::make_unique<TMEMPIOPortA>(s));
  Ports.push_back(std::make_unique<TMEMPIOPortB>(s));
  auto tief = std::make_unique<TMEMPIOPortCL>(s);
  // The high half keeps a reference to the low half. It stays valid after the move into Ports
  // because only the pointer moves, not the object.
  auto hoch = std::make_unique<TMEMPIOPortCH>(s, *tief);
  Ports.push_back(std::move(tief));
  Ports.push_back(std::move(hoch));
  PortsAktualisieren();
  PinsSammeln();
}

TBMCMEMPIO::~TBMCMEMPIO() {
  // The ports refer to the control.
  PortsLoeschen();
  steuerung_.reset();
}

TMEMPIOPort& TBMCMEMPIO::Port(int i) { return static_cast<TMEMPIOPort&>(*Ports[size_t(i)]); }

// A set bit makes the port an input. The default 0x8A has 0x02 and 0x08 set but not 0x10 and 0x01:
// B and C high are inputs, A and C low are outputs.
void TBMCMEMPIO::Richtungen(uint8_t wort) {
  for (int k = 0; k < 4; ++k) {
    TMEMPIOPort& p = Port(k);
    if (wort & p.Typ.Steuerbit)
      p.SetAlsEingang();
    else
      p.SetAlsAusgang();
  }
}

void TBMCMEMPIO::PortsAktualisieren() {
  // The ports need the device number first, because they send a direction only when it is not 0.
  TIOInterface::PortsAktualisieren();
  Richtungen(Steuerwort);
}

void TBMCMEMPIO::MachEsJetzt() {
  if (!steuerung_) return;
  const int64_t jetzt = QueryPerformanceCounter();
  const long double ms = (long double)(jetzt - LetzterRefresh) * 1000.0L / (long double)QueryPerformanceFrequency();
  // The flag forces a refresh in the first pass after a start, whatever the counter reads.
  // Otherwise, at 10,000,000 counts per second, a difference of 600,000 is 60 ms and triggers one.
  if (refreshFaellig_ || ms > kRefreshMs) {
    steuerung_->Invoke(kRefresh);
    LetzterRefresh = jetzt;
    refreshFaellig_ = false;
  }
  TIOInterface::MachEsJetzt();
}

void TBMCMEMPIO::SimStart() {
  TIOInterface::SimStart();
  // The device is selected before the directions go out, so that they reach the right one.
  if (steuerung_) steuerung_->SetInteger(kGeraet, Adresse);
  PortsAktualisieren();
  TIOInterface::ResetHardware();
  LetzterRefresh = 0;
  refreshFaellig_ = true;
}

void TBMCMEMPIO::WriteDaten(TStream& s, TWriter& w) {
  TIOInterface::WriteDaten(s, w);
  w.WriteInteger(Steuerwort);
}

void TBMCMEMPIO::ReadDaten(TStream& s, TReader& r) {
  TIOInterface::ReadDaten(s, r);
  // WriteDaten puts this after the base data, so it must be read in that order.
  Steuerwort = uint8_t(r.ReadInteger() & 0xFF);
  PortsAktualisieren();
  PinsSammeln();
}

std::unique_ptr<QDialog> TBMCMEMPIO::CreateKonfigDialog() { return std::make_unique<TDlg8255>(); }

void TBMCMEMPIO::getKonfigData() {
  auto* d = dynamic_cast<TDlg8255*>(Dialog);
  if (!d) return;
  d->PinEdit1->SetPortliste(Ports);
  for (int k = 0; k < 4; ++k) {
    const bool ein = Steuerwort & Port(k).Typ.Steuerbit;
    EinKnoepfe(*d)[size_t(k)]->setChecked(ein);
    AusKnoepfe(*d)[size_t(k)]->setChecked(!ein);
  }
  // At least three hex digits, so device 10 shows as 00A.
  d->PortEdit->setText(QStringLiteral("%1").arg(Adresse, 3, 16, QLatin1Char('0')).toUpper());
}

int TBMCMEMPIO::ShowKonfigDialog() {
  if (!steuerung_) {
    DialogHost().MessageBox(
        AxOwner(),
        Tr(QStringLiteral("Die Active-X Komponente \"str-mem\" von BMC muß installiert werden, damit dieses Bauteil "
                          "funktioniert. Beenden Sie Vektrona, installieren, Sie die Komponente von der CD-ROM des "
                          "Geräteherstellers und starten Sie die Vektrona-Software anschließend neu."),
           QStringLiteral("This component requires the Active-X control \"str-mem\", Close Vektrona, install the "
                          "component from CD-ROM of the hardware device, and restart Vektrona after installation.")),
        QStringLiteral("BMC meM-PIO"), MB_OK | MB_ICONWARNING);
    return mrCancel;
  }
  auto* d = dynamic_cast<TDlg8255*>(Dialog);
  if (d) {
    d->ZeigeAdressfeld();
    d->FeldTitel->setTitle(Tr(QStringLiteral("Gerät-ID [HEX]"), QStringLiteral("Device-ID [HEX]")));
    d->SetMemo({});
    d->BeiAenderung = [this, d] {
      // Not collected: a cancel restores the pins from the list of before.
      for (int k = 0; k < 4; ++k)
        if (EinKnoepfe(*d)[size_t(k)]->isChecked())
          Port(k).SetAlsEingang();
        else
          Port(k).SetAlsAusgang();
      d->PinEdit1->SetPortliste(Ports);
    };
  }
  const int r = TIOInterface::ShowKonfigDialog();
  // A cancel has set the directions back with the pins; after OK setKonfigData sets them.
  if (d) d->BeiAenderung = nullptr;
  return r;
}

void TBMCMEMPIO::PinsWiederherstellen() {
  Richtungen(Steuerwort);
  TIOInterface::PinsWiederherstellen();
}

void TBMCMEMPIO::setKonfigData() {
  auto* d = dynamic_cast<TDlg8255*>(Dialog);
  if (!d) return;
  // With A and C high as inputs the word becomes 0x80 | 0x10 | 0x08 = 0x98.
  uint8_t w = 0x80;
  for (int k = 0; k < 4; ++k)
    if (EinKnoepfe(*d)[size_t(k)]->isChecked()) w |= Port(k).Typ.Steuerbit;
  Steuerwort = w;
  Adresse = uint16_t(Zahlwert(d->PortEdit));
  // Sets the directions too, now with the new device number.
  PortsAktualisieren();
  PinsSammeln();
  GetBelegung();
}
