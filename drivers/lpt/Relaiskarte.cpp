/*
 * Switches eight relays by writing one byte to a printer device in a simulation pass. The
 * interface owns a single output port and keeps the printer number, which comes from the
 * configuration dialog or the ini file and reaches the port through PortsAktualisieren. The port
 * opens the device in SimStart, writes to it in MachEsJetzt and closes it in SimStop, so writes
 * belong between start and stop. With number 0 the port neither opens nor writes.
 */
#include "Relaiskarte.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>

#include "CLabDlg.h"
#include "DruckerGeraete.h"
#include "IniFile.h"
#include "PinEdit.h"
#include "Sprache.h"

TRelaiskarteOutPort::TRelaiskarteOutPort() {
  Name = Tr(QStringLiteral("Relais der Relaiskarte"), QStringLiteral("Relay outputs"));
  PinsLoeschen();
  // The pin order is the bit order: pin n, named RL(n+1), becomes bit n of the byte in
  // MachEsJetzt, so RL1 is D0 and RL8 is D7.
  for (int n = 0; n < 8; ++n)
    NeuerPin(Tr(QStringLiteral("Relais an D"), QStringLiteral("Relay at D")) + QString::number(n),
             QStringLiteral("RL%1").arg(n + 1), 0, 5, false);
}

TRelaiskarteOutPort::~TRelaiskarteOutPort() {
  // Covers a port that is destroyed while the simulation still runs.
  if (Handle >= 0) DruckerGeraete().Schliessen(Handle);
}

void TRelaiskarteOutPort::SimStart() {
  TDOutPort::SimStart();
  if (Adresse == 0) return;
  // A second start without a stop must not leave the first device open.
  if (Handle >= 0) DruckerGeraete().Schliessen(Handle);
  Handle = DruckerGeraete().Oeffnen(Adresse);
}

void TRelaiskarteOutPort::SimStop() {
  TDOutPort::SimStop();
  if (Adresse == 0) return;
  DruckerGeraete().Schliessen(Handle);
  Handle = -1;
}

void TRelaiskarteOutPort::MachEsJetzt() {
  if (Adresse == 0) return;
  uint8_t b = 0;
  // A pin above 2.5 V sets its bit: with RL1 and RL4 at 5 V the byte is 0x01 | 0x08 = 0x09.
  for (size_t i = 0; i < 8 && i < Pins.size(); ++i)
    if (Pins[i]->Wert > 2.5L) b = uint8_t(b | (1u << i));
  // The device takes the byte at once; the pass never waits for the write.
  DruckerGeraete().Schreiben(Handle, b);
  // True on the 401st write after the count was last set to 0.
  if (++Zaehler > 400) {
    // Let the queued window messages through; waiting for the next one
    // would hold every pass of the circuit until the next timer tick.
    QCoreApplication::processEvents();
    Zaehler = 0;
  }
}

TRelaiskarte::TRelaiskarte() {
  Name = Tr(QStringLiteral("LPT-Relaiskarte"), QStringLiteral("Relay card (LPT)"));
  Ports.push_back(std::make_unique<TRelaiskarteOutPort>());
  PinsSammeln();
}

void TRelaiskarte::ResetHardware() {
  const bool lief = Laeuft;
  // The device is open only between start and stop, so an idle card is started for the reset and
  // stopped again afterwards, while a running one is restarted and left running.
  if (lief) SimStop();
  SimStart();
  TIOInterface::ResetHardware();
  Port().Zaehler = 0;
  if (!lief) SimStop();
}

void TRelaiskarte::GetBelegung() {
  // Addresses above 3 leave the list empty.
  Belegung.clear();
  if (Adresse == 0)
    Belegung << Name + QStringLiteral(": keine");
  else if (Adresse <= 3)
    Belegung << Name + QStringLiteral(": LPT %1").arg(Adresse);
}

std::unique_ptr<QDialog> TRelaiskarte::CreateKonfigDialog() { return std::make_unique<TCLabDlg>(); }

void TRelaiskarte::getKonfigData() {
  auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->FeldTitel->setTitle(Tr(QStringLiteral("Anschluß"), QStringLiteral("LPT-Port")));
  dlg->ComListe->setCurrentIndex(Adresse <= 3 ? Adresse : 0);
  if (Sprache == 1)
    dlg->SetMemo({QStringLiteral("The relay card is connected "), QStringLiteral("to a LPT port.")});
  else
    dlg->SetMemo({QStringLiteral("Die Conrad-Relaiskarte wird "), QStringLiteral("wie ein Drucker über einen"),
                  QStringLiteral("LPT-Port angesprochen. "), QString(), QString(),
                  QStringLiteral("Klicken Sie auf ERWEITERT"), QStringLiteral("um Informationen zu den Relais"),
                  QStringLiteral("zu erhalten oder einzugeben.")});
}

int TRelaiskarte::ShowKonfigDialog() {
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) {
    QComboBox& liste = *dlg->ComListe;
    // Clearing the list loses the selection, so the index is taken first; -1, or an index past
    // LPT3, ends up as 0, the entry for no printer.
    const int gewaehlt = liste.currentIndex();
    liste.clear();
    liste.addItems({Tr(QStringLiteral("KEIN"), QStringLiteral("NONE")), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                    QStringLiteral("LPT3")});
    liste.setCurrentIndex(gewaehlt >= 0 && gewaehlt < liste.count() ? gewaehlt : 0);
  }
  return TIOInterface::ShowKonfigDialog();
}

void TRelaiskarte::setKonfigData() {
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) {
    // The list index is the printer number; an empty selection gives -1, which becomes 0.
    Adresse = uint16_t(std::max(0, dlg->ComListe->currentIndex()));
    PortsAktualisieren();
  }
  GetBelegung();
}

void TRelaiskarte::SaveToIni(TIniFile& ini, const QString& section) {
  ini.WriteInteger(section, QStringLiteral("LPT"), Adresse);
}

void TRelaiskarte::LoadFromIni(TIniFile& ini, const QString& section) {
  const int n = ini.ReadInteger(section, QStringLiteral("LPT"), 0);
  // Only printers 1 to 3 exist; anything else in a hand-edited file is none.
  Adresse = uint16_t(n >= 0 && n <= 3 ? n : 0);
  PortsAktualisieren();
}

TBTRelaiskarte::TBTRelaiskarte()
    : TBTHardware(std::make_unique<TRelaiskarte>(), QStringLiteral("PREL"),
                  Tr(QStringLiteral("Relaiskarte an LPT"), QStringLiteral("Relay card (LPT)"))) {}
