/*
 * Connects the USB multimeter to the program's ports. The interface owns the protocol object, its
 * port shows the channels as pins, and the device handle is passed on to the protocol object
 * whenever either of them is replaced. Choosing a device or model in the dialog, or loading saved
 * data, ends in ModellSetzen, which builds the object and the pins anew. A run starts with a
 * request and a discarded first answer before polling begins.
 */
#include "HIDDmm.h"

#include <QComboBox>

#include "ClassRegistry.h"
#include "DialogHost.h"
#include "HIDDlg.h"
#include "PerformanceCounter.h"
#include "Schlaf.h"
#include "Sprache.h"

namespace {
const QString kModell = QStringLiteral("Multimeter M-3890D USB");
}

THIDDMMInPort::THIDDMMInPort() {
  Name = Tr(QStringLiteral("DMM-Kanäle"), QStringLiteral("DMM channels"));
  Eingang = true;
  NeuerPin(Tr(QStringLiteral("DMM-Kanal"), QStringLiteral("DMM channel")), QStringLiteral("Kx"), 0.0L, 5.0L, true);
}

// With four channels, pins 0 to 3 read channels 1 to 4 and pin 4 is the error pin; other indices
// give 0.
long double THIDDMMInPort::GetMesswert(int i) {
  if (!Messgeraet) return 0.0L;
  const int n = Messgeraet->KanalAnz;
  if (i >= 0 && i < n) return Messgeraet->GetKanalWert(i + 1);
  if (i == n) return Messgeraet->Dekodiert ? 0.0L : 5.0L;
  return 0.0L;
}

int64_t THIDDMMInPort::GetZeitstempel(int) { return QueryPerformanceCounter(); }

void THIDDMMInPort::SetHandle(THidHandle h) {
  THIDPort::SetHandle(h);
  // The base has had its copy by now, so the parameter can be moved from; swapping the two lines
  // would hand the base an emptied handle.
  if (Messgeraet) Messgeraet->Handle = std::move(h);
}

void THIDDMMInPort::PinsAnlegen() {
  PinsLoeschen();
  if (Messgeraet)
    for (int i = 0; i < Messgeraet->KanalAnz; ++i)
      NeuerPin(Messgeraet->KanalNamen.value(i), Messgeraet->KanalKurz.value(i), 0.0L, 5.0L, true);
  NeuerPin(QStringLiteral("Error"), QStringLiteral("ERR"), 0.0L, 5.0L, true);
}

THID_DMM::THID_DMM() {
  GetModellListe(Modelle);
  Ports.push_back(std::make_unique<THIDDMMInPort>());
  Name = kModell;
  ModellSetzen(0);
  EingangsPinAnz = 0;
  PinsSammeln();
  PortsAktualisieren();
}

THID_DMM::~THID_DMM() {
  // The base closes the device afterwards and hands the ports no handle;
  // by then the port must no longer know the protocol object.
  if (!Ports.empty()) Port().Messgeraet = nullptr;
  messgeraet_.reset();
}

// The port lets go of the old object before the assignment destroys it. The closing
// PortsAktualisieren gives the new object the open handle, without which it would neither ask nor
// read.
void THID_DMM::ModellSetzen(uint8_t code) {
  Typ = code;
  Port().Messgeraet = nullptr;
  messgeraet_ = CreateMultimeter(code);
  Port().Messgeraet = messgeraet_.get();
  Port().PinsAnlegen();
  PinsSammeln();
  PortsAktualisieren();
}

// There is one protocol, so the code is ignored, and GetModellTyp likewise returns 0 for any name.
std::unique_ptr<THIDMultimeter> THID_DMM::CreateMultimeter(uint8_t) { return std::make_unique<TMetexHID>(0); }

uint8_t THID_DMM::GetModellTyp(const QString&) { return 0; }

void THID_DMM::GetModellListe(QStringList& liste) {
  liste.clear();
  liste << kModell;
}

std::unique_ptr<QDialog> THID_DMM::CreateKonfigDialog() { return std::make_unique<THIDDlg>(); }

void THID_DMM::getKonfigData() {
  auto* dlg = dynamic_cast<THIDDlg*>(Dialog);
  if (!dlg) return;
  // The box lists the devices in the order of Geraete, because setKonfigData passes the box index
  // straight to Waehlen.
  GeraeteSuchen(Geraete);
  dlg->TreiberCombo->clear();
  for (const auto& g : Geraete) dlg->TreiberCombo->addItem(g->Text);
  dlg->TreiberCombo->setCurrentIndex(GeraetFinden(Auswahl));
  // The model box may still be empty at this point; ShowKonfigDialog fills it and selects by name.
  if (Typ < dlg->ModellListe->count()) dlg->ModellListe->setCurrentIndex(Typ);
}

int THID_DMM::ShowKonfigDialog() {
  auto* dlg = dynamic_cast<THIDDlg*>(Dialog);
  if (!dlg) return mrCancel;
  dlg->setWindowTitle(QStringLiteral("HID-Interface"));
  dlg->ModellListe->clear();
  dlg->ModellListe->addItems(Modelle);
  const int i = int(Modelle.indexOf(Name));
  dlg->ModellListe->setCurrentIndex(i >= 0 ? i : 0);
  const int r = DialogHost().Exec(*dlg);
  if (r != mrOk) PinsWiederherstellen();
  return r;
}

void THID_DMM::setKonfigData() {
  auto* dlg = dynamic_cast<THIDDlg*>(Dialog);
  if (!dlg) return;
  // The device comes first, so that ModellSetzen passes on the handle as it stands after the
  // choice.
  Waehlen(dlg->TreiberCombo->currentIndex());
  if (dlg->ModellListe->currentIndex() >= 0) {
    const QString modell = dlg->ModellListe->currentText();
    ModellSetzen(GetModellTyp(modell));
    Name = modell;
  }
  GetBelegung();
}

void THID_DMM::PortsAktualisieren() {
  if (messgeraet_) messgeraet_->Handle = Handle;
}

void THID_DMM::SimStart() {
  // The base goes first, before the handle is used below. Clearing the answer buffer keeps bytes
  // of an earlier run from being joined to the first new report.
  THIDInterface::SimStart();
  THIDMultimeter& m = *messgeraet_;
  m.WerteLoeschen();
  m.Dekodiert = false;
  m.StilleAbfragen = 0;
  m.Antwort.clear();
  m.Anfordern();
  // Without a device there is nothing to wait for.
  if (m.Handle) {
    Schlafen(kAnlaufMs);
    m.Handle->Leeren();
  }
  m.PollTimer.SetEnabled(true);
}

void THID_DMM::SimStop() {
  // Polling ends before the base stops, so no tick asks the device during the shutdown.
  messgeraet_->PollTimer.SetEnabled(false);
  THIDInterface::SimStop();
}

void THID_DMM::WriteDaten(TStream& stream, TWriter& w) {
  // The device index travels in Adresse, so it must be set before the base writes; ReadDaten takes
  // it back from there.
  Adresse = Auswahl.GeraeteIndex;
  THIDInterface::WriteDaten(stream, w);
  // The low byte goes first whatever the machine: a vendor ID of 0x1234 is stored as 0x34, 0x12,
  // and ReadDaten joins it as 0x34 | 0x12 << 8.
  const uint8_t kennung[4] = {uint8_t(Auswahl.VendorID), uint8_t(Auswahl.VendorID >> 8), uint8_t(Auswahl.ProductID),
                              uint8_t(Auswahl.ProductID >> 8)};
  w.Write(kennung, 4);
}

void THID_DMM::ReadDaten(TStream& stream, TReader& r) {
  THIDInterface::ReadDaten(stream, r);
  uint8_t kennung[4] = {};
  r.Read(kennung, 4);
  Auswahl.VendorID = uint16_t(kennung[0] | kennung[1] << 8);
  Auswahl.ProductID = uint16_t(kennung[2] | kennung[3] << 8);
  Auswahl.GeraeteIndex = Adresse;
  ModellSetzen(GetModellTyp(Name));
}

TBTUSBDMM::TBTUSBDMM() : TBTHardware(std::make_unique<THID_DMM>(), QStringLiteral("DMM"), QStringLiteral("DMM")) {}

void RegisterHIDMultimeter() {
  RegisterClass<TBTUSBDMM>();
  RegisterClass<THID_DMM>();
}
