/*
 * Connects a serial multimeter to the program's ports. The model name is looked up in a table, its
 * code creates a protocol object, and that object's channels become the pins of the one input
 * port. The interface owns the protocol object and the port holds a bare pointer to it, so the two
 * change together in SetModellTyp. A new object does not know the COM port until the index is
 * handed to it, and SimStart and SimStop switch its polling.
 */
#include "DMMInterface.h"

#include <QComboBox>

#include "DMMDlg.h"
#include "DialogHost.h"
#include "PerformanceCounter.h"
#include "Sprache.h"

namespace {
// Several names share a code because the code picks the protocol, not the model. The names are
// also the key by which saved data finds its model, so changing one breaks that lookup.
constexpr TModell kMultimeter[] = {
    {"M 3610 D", 0},     {"M 3640 D", 0},    {"M 3650 D", 0},     {"M 3830", 0},       {"M 3850", 0},
    {"M 4650 CR", 0},    {"MS 9150", 0},     {"MS 9160", 0},      {"Protek 506", 2},   {"M 3860 M", 1},
    {"M 4660", 1},       {"GDM 703", 3},     {"GDM 705", 3},      {"ME-22", 4},        {"ME-32", 5},
    {"VC 350 (alt)", 6}, {"VC 630", 7},      {"VC 650", 7},       {"VC 670", 7},       {"VC 350 (neu)", 8},
    {"MXD 4660A", 1},    {"M 3850 M", 1},    {"ME-42", 11},       {"VC 635", 13},      {"VC 655", 13},
    {"VC 675", 13},      {"GDM 704", 3},     {"VC 820", 14},      {"VC 840", 14},      {"VC 608", 15},
    {"DMM 750", 19},
};
}  // namespace

TDMMInPort::TDMMInPort() {
  Name = Tr(QStringLiteral("DMM-Kanäle"), QStringLiteral("DMM channels"));
  Eingang = true;
  NeuerPin(Tr(QStringLiteral("DMM-Kanal"), QStringLiteral("DMM channel")), QStringLiteral("Kx"), 0.0L, 5.0L, true);
}

// Pins count from 0, channels from 1. With two channels, pins 0 and 1 read channels 1 and 2, pin 2
// is the error pin, and other indices give 0.
long double TDMMInPort::GetMesswert(int i) {
  if (!Messgeraet) return 0.0L;
  const int n = Messgeraet->KanalAnz;
  if (i >= 0 && i < n) return Messgeraet->GetKanalWert(i + 1);
  if (i == n) return Messgeraet->Empfangen ? 0.0L : 5.0L;
  return 0.0L;
}

int64_t TDMMInPort::GetZeitstempel(int) { return QueryPerformanceCounter(); }

// The error pin goes last because GetMesswert expects it at index KanalAnz. A missing channel name
// gives an empty text, not a failure.
void TDMMInPort::PinsAnlegen() {
  PinsLoeschen();
  if (Messgeraet)
    for (int i = 0; i < Messgeraet->KanalAnz; ++i)
      NeuerPin(Messgeraet->KanalNamen.value(i), Messgeraet->KanalKurz.value(i), 0.0L, 5.0L, true);
  NeuerPin(QStringLiteral("Error"), QStringLiteral("ERR"), 0.0L, 5.0L, true);
}

// Virtual calls made here reach this class's versions, not those of a derived class, which must
// set up its own models and pins after this constructor.
TDMMInterface::TDMMInterface() {
  GetModellListe(Modelle);
  Ports.push_back(std::make_unique<TDMMInPort>());
  messgeraet_ = CreateMultimeter(0);
  Port().Messgeraet = messgeraet_.get();
  Name = QStringLiteral("M 3610 D");
  PinsAnlegen();
  EingangsPinAnz = 0;
  PinsSammeln();
  PortsAktualisieren();
}

TDMMInterface::~TDMMInterface() {
  // The timers stop first, and the port forgets the object before it is destroyed, so nothing can
  // reach it during teardown.
  if (messgeraet_) messgeraet_->TimerAus();
  if (!Ports.empty()) Port().Messgeraet = nullptr;
  messgeraet_.reset();
}

std::span<const TModell> TDMMInterface::MultimeterModelle() { return kMultimeter; }

// The search runs on to the end, so the last equal name wins. An unknown name yields 0, which is
// also the code of real models such as "M 3610 D".
uint8_t TDMMInterface::ModellSuchen(std::span<const TModell> modelle, const QString& name) {
  uint8_t code = 0;
  for (const TModell& m : modelle)
    if (name == QString::fromLatin1(m.Name)) code = m.Code;
  return code;
}

void TDMMInterface::ModelleEintragen(std::span<const TModell> modelle, QStringList& liste) {
  liste.clear();
  for (const TModell& m : modelle) liste << QString::fromLatin1(m.Name);
}

uint8_t TDMMInterface::GetModellTyp(const QString& name) { return ModellSuchen(kMultimeter, name); }

void TDMMInterface::GetModellListe(QStringList& liste) { ModelleEintragen(kMultimeter, liste); }

std::unique_ptr<TSerialMultimeter> TDMMInterface::CreateMultimeter(uint8_t code) { return NeuesMessgeraet(code); }

// The new object gets no COM index here; setKonfigData and ReadDaten therefore call SetComIndex
// afterwards.
void TDMMInterface::SetModellTyp(uint8_t code) {
  Typ = code;
  if (messgeraet_) {
    // A tick of its timers may be inside the protocol object's own part.
    messgeraet_->TimerAus();
    messgeraet_->SetPort(0);
    Port().Messgeraet = nullptr;
    messgeraet_.reset();
  }
  messgeraet_ = CreateMultimeter(code);
  Port().Messgeraet = messgeraet_.get();
  PinsAnlegen();
  PinsSammeln();
}

void TDMMInterface::PinsAnlegen() { Port().PinsAnlegen(); }

QString TDMMInterface::KonfigTitel() const { return QStringLiteral("Multimeter-Interface"); }

std::unique_ptr<QDialog> TDMMInterface::CreateKonfigDialog() { return std::make_unique<TDMMDlg>(); }

void TDMMInterface::getKonfigData() {
  if (auto* dlg = dynamic_cast<TDMMDlg*>(Dialog)) dlg->ComListe->setCurrentIndex(ComIndex);
}

int TDMMInterface::ShowKonfigDialog() {
  auto* dlg = dynamic_cast<TDMMDlg*>(Dialog);
  if (!dlg) return mrCancel;
  dlg->setWindowTitle(KonfigTitel());
  dlg->SetModelle(Modelle, Name);
  const int r = DialogHost().Exec(*dlg);
  if (r != mrOk) PinsWiederherstellen();
  return r;
}

void TDMMInterface::setKonfigData() {
  auto* dlg = dynamic_cast<TDMMDlg*>(Dialog);
  GetBelegung();
  if (dlg) SetComIndex(dlg->ComListe->currentIndex());
  PinsSammeln();
  GetBelegung();
  // Without a dialog or a selected model the old protocol object stays.
  if (!dlg || dlg->ModellListe->currentIndex() < 0) return;
  const QString modell = dlg->ModellListe->currentText();
  SetModellTyp(GetModellTyp(modell));
  Name = modell;
  SetComIndex(dlg->ComListe->currentIndex());
  GetBelegung();
}

void TDMMInterface::PortsAktualisieren() {
  if (messgeraet_) messgeraet_->SetPort(ComIndex);
}

void TDMMInterface::SimStart() {
  if (messgeraet_) messgeraet_->PollTimer.SetEnabled(true);
  // Opens the instrument's own port first; the shared table object for the
  // same COM number then finds it taken and stays closed.
  TSerialInterface::SimStart();
}

// Index 0 stands for no port; ComIndex keeps the user's choice for the next run.
void TDMMInterface::SimStop() {
  TSerialInterface::SimStop();
  if (!messgeraet_) return;
  messgeraet_->TimerAus();
  messgeraet_->SetPort(0);
}

void TDMMInterface::WriteDaten(TStream& stream, TWriter& w) {
  TSerialInterface::WriteDaten(stream, w);
  w.WriteInteger(Typ);
  w.WriteInteger(ComIndex);
}

void TDMMInterface::ReadDaten(TStream& stream, TReader& r) {
  TSerialInterface::ReadDaten(stream, r);
  // The stored code must still be read, or the COM index after it would be taken from the wrong
  // place.
  r.ReadInteger();  // the model is known by its name
  const int32_t com = r.ReadInteger();
  SetModellTyp(GetModellTyp(Name));
  SetComIndex(com);
}
