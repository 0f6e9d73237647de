/*
 * Switches 16 outputs and reads 16 inputs over the handshake lines of a COM port: bits go out with
 * a clock pulse each while RTS is high, and come in through CTS after a DTR pulse. TVModul opens
 * the COM port by its address when a simulation starts and hands the handle to its two ports. A
 * pass then sends the outputs if their pattern changed and reads the inputs if enough time has
 * gone by. The USB kinds reuse these transfers with other timings and texts and add a reset
 * sequence after opening.
 */
#include "VModul.h"

#include <QComboBox>
#include <chrono>
#include <thread>

#include "CLabDlg.h"
#include "ClassRegistry.h"
#include "IniFile.h"
#include "PinEdit.h"
#include "VModulAD.h"

const TVModulArt kVModulRS232 = {
    "VModul-I/O (RS232)",
    {"Relais des VModul-I/O", "VModul relays", "R", "Relais ", "Relay "},
    {"Opto-Eingänge des VModul-I/O", "VModul inputs", "I", "Input ", "Input "}};
// Copies the port texts of kVModulRS232, which must stay defined above it: objects of one file are
// initialised in order of definition.
const TVModulArt kVModulUSB = {"VModul-I/O-USB", kVModulRS232.Aus, kVModulRS232.Ein};
const TVModulArt kxcomUSB = {"Kolter USB-PROTO",
                             {"TTL -Ausgänge", "TTL outputs", "O", "Output ", "Output "},
                             {"TTL-Eingänge", "TTL inputs", "I", "Input ", "Input "}};

namespace {
// On USB the output clock is only the byte; the input waits 4 ms after each.
constexpr TBusTakt kAus232 = {false, 3, 0, 1, 5};
constexpr TBusTakt kAusUsb = {true, 0, 0, 0, 1};
constexpr TBusTakt kEin232 = {false, 3, 0, 1, 0};
constexpr TBusTakt kEinUsb = {true, 0, 4, 1, 0};

void SechzehnPins(TIOPort& port, const TVModulPortText& t) {
  port.Name = BusText(t.NameDe, t.NameEn);
  port.PinsLoeschen();
  for (int n = 1; n <= 16; ++n)
    port.NeuerPin(BusText(t.BeschreibungDe, t.BeschreibungEn) + QString::number(n),
                  QString::fromLatin1(t.Pin) + QString::number(n), 0, 5, false);
}
}  // namespace

TVModulOutPort::TVModulOutPort(const TVModulPortText& text) : Bus(*this, kAus232) { SechzehnPins(*this, text); }

void TVModulOutPort::SimStart() {
  TDOutPort::SimStart();
  // Not 0: the first pass then sends every pattern but the one with only R1 on.
  Letztes = 1;
}

// Turns the pins into a bit pattern, on above 2.5, and sends it only when it differs from the last
// one: pins 1 and 3 at 5 V give 1 + 4 = 5.
void TVModulOutPort::MachEsJetzt() {
  if (Adresse == 0) return;
  uint16_t muster = 0;
  for (size_t i = 0; i < 16 && i < Pins.size(); ++i)
    if (Pins[i]->Wert > 2.5L) muster = uint16_t(muster | (1u << i));
  if (muster == Letztes) return;
  // Stored before the transfer: muster is a snapshot, so a pin that changes during the waits of
  // the transfer is noticed by the next pass.
  Letztes = muster;
  set_relais(muster);
}

// RTS frames the 16 bits from before the first one until after the last pulse. Each bit is on the
// data line before its pulse; 5 goes out as 1, 0, 1 and thirteen zeros.
void TVModulOutPort::set_relais(uint16_t muster) {
  Bus.Rts(true);
  Bus.Warte(Bus.Takt().RahmenVor);
  for (int i = 0; i < 16; ++i) {
    Bus.DatenBit((muster >> i) & 1);
    Bus.Taktimpuls();
  }
  Bus.Rts(false);
  Bus.Warte(1);
}

TVModulInPort::TVModulInPort(const TVModulPortText& text) : Bus(*this, kEin232) { SechzehnPins(*this, text); }

void TVModulInPort::SimStart() {
  TDInPort::SimStart();
  Gelesen = 0;
}

// The gap counts from the end of the last read: with Abstand 10 and a read that ended at 1000 ms,
// a pass at 1010 returns and one at 1011 reads. Gelesen 0 lets the first pass read at once.
void TVModulInPort::MachEsJetzt() {
  if (Adresse == 0) return;
  if (Gelesen != 0 && Millisekunden() - Gelesen <= Abstand) return;
  Bus.Rts(false);
  Bus.Dtr(true);
  Bus.Warte(1);
  Bus.Dtr(false);
  for (size_t i = 0; i < 16; ++i) {
    // CTS is sampled before the pulse, since the first input is there right after the DTR pulse;
    // sampling after it would shift the inputs by one pin.
    const bool hoch = Bus.Cts();
    if (i < Pins.size()) Pins[i]->Wert = hoch ? 5.0L : 0.0L;
    Bus.Taktimpuls();
  }
  Gelesen = std::max<int64_t>(1, Millisekunden());
}

TVModulUSBOutPort::TVModulUSBOutPort(const TVModulPortText& text) : TVModulOutPort(text) { Bus.SetTakt(kAusUsb); }

TVModulUSBInPort::TVModulUSBInPort(const TVModulPortText& text) : TVModulInPort(text) {
  Bus.SetTakt(kEinUsb);
  Abstand = 15;
}

TxcomUSBOutPort::TxcomUSBOutPort() : TVModulUSBOutPort(kxcomUSB.Aus) {}

TVModul::TVModul() : TVModul(kVModulRS232, std::make_unique<TVModulOutPort>(), std::make_unique<TVModulInPort>()) {}

// The outputs must be pushed first, as AusPort and EinPort cast Ports[0] and Ports[1] without a
// check. Art is a reference, so the kind passed in must outlive the module.
TVModul::TVModul(const TVModulArt& art, std::unique_ptr<TVModulOutPort> aus, std::unique_ptr<TVModulInPort> ein)
    : Art(art) {
  Name = QString::fromUtf8(art.Name);
  Ports.push_back(std::move(aus));
  Ports.push_back(std::move(ein));
  PinsSammeln();
}

TVModul::~TVModul() { BusSchliessen(Handle); }

// Both ports use RTS: the output holds it high for its whole frame, the input starts by pulling it
// low and would cut that frame short.
void TVModul::MachEsJetzt() {
  // A transfer that waits steps the circuit, which comes back here: the
  // other port must not start a transfer of its own in between.
  for (auto& p : Ports)
    if (p->Wartet) return;
  AusPort().MachEsJetzt();
  EinPort().MachEsJetzt();
}

// Call this after Handle changes, or the ports go on with the old one.
void TVModul::HandleVerteilen() {
  AusPort().Bus.Handle = Handle;
  EinPort().Bus.Handle = Handle;
}

void TVModul::Oeffnen() {
  // A second start without a stop would find its own port held.
  BusSchliessen(Handle);
  Handle = BusOeffnen(Adresse);
  HandleVerteilen();
}

void TVModul::SimStart() {
  TIOInterface::SimStart();
  Oeffnen();
}

void TVModul::SimStop() {
  TIOInterface::SimStop();
  BusSchliessen(Handle);
  HandleVerteilen();
}

// Leaves the module running or stopped as it was. Running: stop, start, reset. Stopped: start,
// reset, stop. SimStart is virtual, so the USB kinds run their own start sequence here too.
void TVModul::ResetHardware() {
  const bool lief = Laeuft;
  if (lief) SimStop();
  SimStart();
  TIOInterface::ResetHardware();
  if (!lief) SimStop();
}

std::unique_ptr<QDialog> TVModul::CreateKonfigDialog() { return std::make_unique<TCLabDlg>(); }

void TVModul::getKonfigData() {
  auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->ComListe->setCurrentIndex(Adresse < dlg->ComListe->count() ? Adresse : 0);
  if (Sprache == 1)
    dlg->SetMemo({QStringLiteral("The Kolter-VModul-I/O is "), QStringLiteral("connected to a COM port"),
                  QStringLiteral("and is equipped with:"), QString(), QStringLiteral(" - 16 relay outputs"),
                  QStringLiteral(" - 16 digital inputs")});
  else
    dlg->SetMemo({QStringLiteral("Das Kolter-VModul-I/O wird "), QStringLiteral("an einen COM-Port angeschlossen."),
                  QStringLiteral("Das VModul-I/O enthält:"), QString(), QStringLiteral(" - 16 Relaisausgänge"),
                  QStringLiteral(" - 16 Opto-Eingänge")});
}

void TVModul::setKonfigData() {
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog); dlg && dlg->ComListe->currentIndex() >= 0) {
    Adresse = uint16_t(dlg->ComListe->currentIndex());
    PortsAktualisieren();
    ResetHardware();
  }
  GetBelegung();
}

void TVModul::SaveToIni(TIniFile& ini, const QString& section) {
  ini.WriteInteger(section, QStringLiteral("COM"), Adresse);
}

void TVModul::LoadFromIni(TIniFile& ini, const QString& section) {
  const int n = ini.ReadInteger(section, QStringLiteral("COM"), 0);
  // Values outside 0 to 255 become 0, no port; cast unchecked, -1 would turn into 65535.
  Adresse = uint16_t(n >= 0 && n <= 255 ? n : 0);
  PortsAktualisieren();
}

TVModulUSB::TVModulUSB()
    : TVModul(kVModulUSB, std::make_unique<TVModulUSBOutPort>(), std::make_unique<TVModulUSBInPort>()) {}

void TVModulUSB::SimStart() {
  TIOInterface::SimStart();
  Oeffnen();
  if (!Handle) return;
  UsbLeitung(Handle.get());
  // This wait blocks the thread, so the circuit takes no step on it during the reset.
  ResetFolge(Handle.get(), [](double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); });
}

TxcomUSB::TxcomUSB()
    : TVModulUSB(kxcomUSB, std::make_unique<TxcomUSBOutPort>(), std::make_unique<TVModulUSBInPort>(kxcomUSB.Ein)) {}

void TxcomUSB::getKonfigData() {
  // The base also sets its relay text, so the text of this kind has to come after it.
  TVModulUSB::getKonfigData();
  auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
  if (!dlg) return;
  if (Sprache == 1)
    dlg->SetMemo({QStringLiteral("The ") + Name + QStringLiteral(" is "), QStringLiteral("connected to a USB-COM port"),
                  QStringLiteral("and is equipped with:"), QString(), QStringLiteral(" - 16 TTL outputs"),
                  QStringLiteral(" - 16 TTL inputs")});
  else
    dlg->SetMemo({QStringLiteral("Das ") + Name + QStringLiteral(" wird "), QStringLiteral("an einem USB-COM-Port betrieben."),
                  QStringLiteral("Das ") + Name + QStringLiteral(" enthält:"), QString(),
                  QStringLiteral(" - 16 TTL-Ausgänge"), QStringLiteral(" - 16 TTL-Eingänge")});
}

TBTVModul::TBTVModul()
    : TBTHardware(std::make_unique<TVModul>(), QStringLiteral("VM"), QStringLiteral("VModul-I/O (RS232)")) {}

TBTVModulUSB::TBTVModulUSB()
    : TBTHardware(std::make_unique<TVModulUSB>(), QStringLiteral("VM"), QStringLiteral("VModul-I/O-USB")) {}

TBTxcomUSB::TBTxcomUSB()
    : TBTHardware(std::make_unique<TxcomUSB>(), QStringLiteral("XC"), QStringLiteral("USB-PROTO")) {}

void RegisterVModule() {
  RegisterClass<TBTVModul>();
  RegisterClass<TBTVModulUSB>();
  RegisterClass<TBTxcomUSB>();
  RegisterClass<TBTVModulAD>();
  RegisterClass<TBTVModulADUSB>();
}
