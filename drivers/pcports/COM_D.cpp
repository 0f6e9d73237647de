/*
 * Switches three output lines and samples four input lines of a COM port on each pass of a run.
 * SimStart opens the device for the number in Adresse and shares the handle with both ports, and
 * SimStop closes it and clears the copies. Whoever changes Adresse must call PortsAktualisieren
 * afterwards, since the ports test an address of their own.
 */
#include "COM_D.h"

#include <QComboBox>

#include "CLabDlg.h"
#include "IniFile.h"
#include "PinEdit.h"
#include "Sprache.h"

namespace {
void Linie(const std::shared_ptr<TComGeraet>& h, bool hoch, int setzen, int loeschen) {
  // The result is not looked at: a port that is not open takes nothing.
  if (h) h->Escape(hoch ? setzen : loeschen);
}

// The I/O base addresses of the standard COM ports, which older records hold.
uint16_t ComNummer(uint16_t adresse) {
  // 0x2F8 becomes 2 and a plain 5 stays 5, while an unknown value such as 0x300 becomes 0, no
  // port. The four addresses lie far above 19, so they cannot be mistaken for COM numbers, and
  // converting twice does no harm.
  switch (adresse) {
    case 0x3F8: return 1;
    case 0x2F8: return 2;
    case 0x3E8: return 3;
    case 0x2E8: return 4;
    default: return adresse >= 20 ? 0 : adresse;
  }
}
}  // namespace

TCOM_DOutPort::TCOM_DOutPort() {
  Name = Tr(QStringLiteral("COM-Ausgänge"), QStringLiteral("COM outputs"));
  PinsLoeschen();
  // The order is binding: MachEsJetzt finds DTR, RTS and TXD by the indices 0, 1 and 2.
  NeuerPin(QStringLiteral("Data terminal ready"), QStringLiteral("DTR"), 0, 5, false);
  NeuerPin(QStringLiteral("Ready to send"), QStringLiteral("RTS"), 0, 5, false);
  NeuerPin(QStringLiteral("Transmit data"), QStringLiteral("TXD"), 0, 5, false);
}

void TCOM_DOutPort::MachEsJetzt() {
  if (Adresse == 0) return;
  // The threshold is half of the 5 V range; exactly 2.5 counts as low. A pin that does not exist
  // also counts as low.
  auto hoch = [&](size_t i) { return i < Pins.size() && Pins[i]->Wert > 2.5L; };
  // Written every pass, changed or not.
  Linie(Handle, hoch(0), SETDTR, CLRDTR);
  Linie(Handle, hoch(1), SETRTS, CLRRTS);
  // A break holds TXD at the space level, which is the positive one on RS-232, so high maps to
  // SETBREAK.
  Linie(Handle, hoch(2), SETBREAK, CLRBREAK);
}

TCOM_DInPort::TCOM_DInPort() {
  Name = Tr(QStringLiteral("COM-Eingänge"), QStringLiteral("COM inputs"));
  PinsLoeschen();
  NeuerPin(QStringLiteral("Clear to send"), QStringLiteral("CTS"), 0, 5, false);
  NeuerPin(QStringLiteral("Data set ready"), QStringLiteral("DSR"), 0, 5, false);
  NeuerPin(QStringLiteral("Ring indicator"), QStringLiteral("RI"), 0, 5, false);
  NeuerPin(QStringLiteral("Data carrier detect"), QStringLiteral("DCD"), 0, 5, false);
}

void TCOM_DInPort::MachEsJetzt() {
  if (Adresse == 0) return;
  uint32_t status = 0;
  // A port that is not open or cannot tell shows no line raised.
  if (!Handle || Handle->Modemstatus(status) != 0) status = 0;
  // Same order as the pins from the constructor; RLSD is the Windows name for carrier detect. With
  // CTS and RI raised the pins read 5, 0, 5, 0.
  static constexpr uint32_t kBits[] = {MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON};
  for (size_t i = 0; i < 4 && i < Pins.size(); ++i) Pins[i]->Wert = (status & kBits[i]) ? 5.0L : 0.0L;
}

TCOM_D::TCOM_D() {
  Name = QStringLiteral("COM-Port");
  // Outputs first, inputs second: Ausgaenge and Eingaenge cast Ports[0] and Ports[1] unchecked.
  Ports.push_back(std::make_unique<TCOM_DOutPort>());
  Ports.push_back(std::make_unique<TCOM_DInPort>());
  PinsSammeln();
  PortsAktualisieren();
}

TCOM_D::~TCOM_D() {
  if (Handle) Handle->Schliessen();
}

// Needed after Handle changes, also when it becomes null; otherwise the ports would go on using
// the old device through their copies.
void TCOM_D::HandleVerteilen() {
  Ausgaenge().Handle = Handle;
  Eingaenge().Handle = Handle;
}

void TCOM_D::SimStart() {
  TIOInterface::SimStart();
  // A second start without a stop must not leave the first device open.
  if (Handle) Handle->Schliessen();
  Handle.reset();
  if (Adresse >= 1 && Adresse <= 19) {
    int fehler = 0;
    Handle = ComGeraete().Oeffnen(Adresse, fehler);
  }
  HandleVerteilen();
}

void TCOM_D::SimStop() {
  TIOInterface::SimStop();
  if (Handle) Handle->Schliessen();
  Handle.reset();
  HandleVerteilen();
}

void TCOM_D::MachEsJetzt() {
  // One waiting port holds up both, so outputs and inputs are handled in the same pass or not at
  // all.
  for (auto& p : Ports)
    if (p->Wartet) return;
  // The outputs are written before the inputs are read, so an input wired to an output is sampled
  // after the new level was set.
  for (auto& p : Ports) p->MachEsJetzt();
}

void TCOM_D::ResetHardware() {
  // Remembered first because the starts and stops below pass through the base class. An idle
  // interface is opened just for the reset and closed again.
  const bool lief = Laeuft;
  if (lief) SimStop();
  SimStart();
  TIOInterface::ResetHardware();
  if (!lief) SimStop();
}

void TCOM_D::ReadDaten(TStream& stream, TReader& r) {
  TIOInterface::ReadDaten(stream, r);
  Adresse = ComNummer(Adresse);
  // The ports stored the old address too; they follow the COM number.
  PortsAktualisieren();
  TIOPort& aus = Ausgaenge();
  // A record with only DTR and RTS gets TXD appended at index 2, where MachEsJetzt looks for it.
  if (aus.Pins.size() <= 2) {
    TPin& txd = aus.NeuerPin(QStringLiteral("TXD"), QStringLiteral("TXD"), 0, 5, false);
    txd.RawMax = 5;
    PinsSammeln();
  }
}

std::unique_ptr<QDialog> TCOM_D::CreateKonfigDialog() { return std::make_unique<TCLabDlg>(); }

void TCOM_D::getKonfigData() {
  auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  // List index and COM number are the same here, with entry 0 for none, and setKonfigData relies
  // on that.
  dlg->ComListe->setCurrentIndex(Adresse < dlg->ComListe->count() ? Adresse : 0);
  if (Sprache == 1)
    dlg->SetMemo({QStringLiteral("The COM port offers three"), QStringLiteral("digital outputs and four"),
                  QStringLiteral("digital inputs."), QStringLiteral("+/-3...+/-15 V!")});
  else
    dlg->SetMemo({QStringLiteral("An einem COM-Port haben Sie"), QStringLiteral("drei digitale Ausgänge und"),
                  QStringLiteral("vier digitale Eingänge zur"), QStringLiteral("Verfügung. +/-3...+/-15 V!")});
}

void TCOM_D::setKonfigData() {
  // Without a selection the index is -1, which would become 65535 in 16 bits.
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) Adresse = uint16_t(std::max(0, dlg->ComListe->currentIndex()));
  TIOInterface::setKonfigData();
  PortsAktualisieren();
  // A changed COM number takes effect at once.
  ResetHardware();
}

void TCOM_D::SaveToIni(TIniFile& ini, const QString& section) {
  ini.WriteInteger(section, QStringLiteral("COM"), Adresse);
}

// Unlike the dialog, loading does not reopen the device; SimStart picks up the number.
void TCOM_D::LoadFromIni(TIniFile& ini, const QString& section) {
  const int n = ini.ReadInteger(section, QStringLiteral("COM"), 0);
  // A hand-edited number outside COM1 to COM19 is no port.
  Adresse = uint16_t(n >= 0 && n <= 19 ? n : 0);
  PortsAktualisieren();
}

TBTCOMD::TBTCOMD() : TBTHardware(std::make_unique<TCOM_D>(), QStringLiteral("COMD"), QStringLiteral("COM")) {}
