/*
 * Clocks bits between circuit pins and small USB modules over the control lines of a shared serial
 * port. At start the interface resets the module's bus, then each pass serves one port in turn:
 * output ports compare their pins with what they last saw, input ports read anew. Bits leave on
 * DTR and arrive on CTS, each followed by a break pulse as the clock. The waits in between can end
 * the run and free the port object, so Comm is tested again after them.
 */
#include "KolterUSB.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>

#include "CLabDlg.h"
#include "ClassRegistry.h"
#include "PinEdit.h"
#include "Stream.h"

namespace {
const TMiniPortText kIOAus = {"Relaisausgänge", "Relay outputs", "R", "Relais ", "Relais ", 1, 2};
const TMiniPortText kIOEin = {"Optoeingänge", "Opto inputs", "O", "Opto ", "Opto ", 1, 2};
const TMiniPortText kProtoAus = {"TTL-Ausgänge", "TTL outputs", "O", "TTL-Ausgang ", "TTL output ", 0, 16};
const TMiniPortText kProtoEin = {"TTL-Eingänge", "TTL inputs", "I", "TTL-Eingang ", "TTL input ", 0, 16};

void PinsNach(TIOPort& port, const TMiniPortText& t) {
  port.Name = BusText(t.PortDe, t.PortEn);
  // The number goes into both name and description: Erste 1 and Anzahl 2 give R1 and R2 for the
  // relays, while the TTL outputs run from O0 to O15.
  for (int n = t.Erste; n < t.Erste + t.Anzahl; ++n)
    port.NeuerPin(BusText(t.BeschreibungDe, t.BeschreibungEn) + QString::number(n),
                  QString::fromLatin1(t.Name) + QString::number(n), 0, 5, false);
}

// Exactly 2.5 counts as low, and so does a pin that does not exist.
bool Hoch(const TIOPort& port, size_t i) { return i < port.Pins.size() && port.Pins[i]->Wert > 2.5L; }
}  // namespace

TKolterUSBPort::TKolterUSBPort() { Eingang = true; }

void TKolterUSBPort::DatenHigh() {
  if (Comm) Comm->SetDTR(true);
}

void TKolterUSBPort::DatenLow() {
  if (Comm) Comm->SetDTR(false);
}

void TKolterUSBPort::Takt() {
  if (!Comm) return;
  // Clearing the break first guarantees an edge when it is set.
  Comm->SetBreak(false);
  Comm->SetBreak(true);
  Warte(6);
  // The pass inside the wait may have stopped the run and freed the object.
  if (Comm) Comm->SetBreak(false);
}

void TKolterUSBPort::SendeBits(uint16_t wert, int n) {
  if (!Comm) return;
  Comm->SetRTS(true);
  Warte(1);
  // n is the index of the last bit, not a count, so 15 sends a whole word. 0x6000 goes out as
  // thirteen low bits, two high and one low. With 6 ms a clock and the two frame waits, a word
  // takes 98 ms or more.
  for (int i = 0; i <= n && i < 16; ++i) {
    if ((wert >> i) & 1)
      DatenHigh();
    else
      DatenLow();
    Takt();
  }
  if (Comm) Comm->SetRTS(false);
  Warte(1);
}

uint16_t TKolterUSBPort::LeseBits(int n) {
  if (!Comm) return 0;
  Comm->SetDTR(true);
  Comm->SetDTR(false);
  uint16_t v = 0;
  // The load pulse already puts the first bit on CTS, so each bit is read before its clock, which
  // brings up the next. If the port goes away midway, the remaining bits stay 0.
  for (int i = 0; i <= n && i < 16; ++i) {
    if (Comm && Comm->GetModemLine(1)) v = uint16_t(v | (1u << i));
    Takt();
  }
  return v;
}

TKolterMusterAus::TKolterMusterAus(const TMiniPortText& text) {
  Eingang = false;
  PinsNach(*this, text);
}

void TKolterMusterAus::SimStart() {
  TKolterUSBPort::SimStart();
  // No pattern equals -1, so a new run sends even when all pins are low.
  Letztes = -1;
}

void TKolterMusterAus::MachEsJetzt() {
  if (!Offen() || Pins.empty()) return;
  const size_t n = std::min<size_t>(Pins.size(), 16);
  uint16_t muster = 0;
  // Pin i becomes bit i: with only pins 0 and 2 high the pattern is 5.
  for (size_t i = 0; i < n; ++i)
    if (Hoch(*this, i)) muster = uint16_t(muster | (1u << i));
  if (muster == Letztes) return;
  Letztes = muster;
  SendeBits(muster, int(n) - 1);
}

TKolterMusterEin::TKolterMusterEin(const TMiniPortText& text) { PinsNach(*this, text); }

void TKolterMusterEin::MachEsJetzt() {
  if (!Offen() || Pins.empty()) return;
  const size_t n = std::min<size_t>(Pins.size(), 16);
  const uint16_t v = LeseBits(int(n) - 1);
  for (size_t i = 0; i < n; ++i) Pins[i]->Wert = (v >> i) & 1 ? 5.0L : 0.0L;
}

TKolterUSBInterface::TKolterUSBInterface() { Name = QStringLiteral("Kolter USB Interface"); }

void TKolterUSBInterface::InitComm() {
  TCustomComm* c = GetComm();
  // Index 0 is no port, so the object is closed while its line settings change.
  c->SetPort(0);
  c->SetBaudRate(TBaudRate::_256000);
  c->SetDatabits(TDataBits::_7);
  c->SetParity(TParity::None);
  c->SetStopbits(TStopBits::_1);
}

void TKolterUSBInterface::MachEsJetzt() {
  if (Ports.empty()) return;
  // A port that waits is in the middle of a transfer. Serving another one now would mix two bit
  // streams on the same lines.
  for (auto& p : Ports)
    if (p->Wartet) return;
  // Starting from 0, an interface with two ports serves port 1 first, then port 0; with a single
  // port the index stays 0.
  Zuletzt = (Zuletzt + 1) % int(Ports.size());
  Ports[size_t(Zuletzt)]->MachEsJetzt();
}

void TKolterUSBInterface::SimStart() {
  Zuletzt = 0;
  TSerialInterface::SimStart();
  // Follows the base's start because the reset returns at once when the port is not open.
  ModulReset();
}

void TKolterUSBInterface::ModulReset() {
  TCustomComm* c = GetComm();
  if (!c->IsOpen()) return;
  // Waits on the interface let messages through but do not step the circuit.
  c->SetBreak(false);
  c->SetDTR(false);
  c->SetRTS(false);
  Warte(5);
  for (int i = 0; i < 8; ++i) {
    c->SetDTR(false);
    c->SetRTS(true);
    Warte(3);
    c->SetDTR(false);
    c->SetRTS(false);
  }
}

std::unique_ptr<QDialog> TKolterUSBInterface::CreateKonfigDialog() { return std::make_unique<TCLabDlg>(); }

void TKolterUSBInterface::getKonfigData() {
  auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  // An index without an entry in the list shows as the first entry, no port.
  dlg->ComListe->setCurrentIndex(ComIndex >= 0 && ComIndex < dlg->ComListe->count() ? ComIndex : 0);
  if (Sprache == 1)
    dlg->SetMemo({QStringLiteral("The USB device is connected"), QStringLiteral("to a virtual COM port via USB.")});
  else
    dlg->SetMemo({QStringLiteral("Der Kolter USB Gerät wird"), QStringLiteral("an einen virtuellen COM-Port"),
                  QStringLiteral("betrieben und wird am USB"), QStringLiteral("angeschlossen.")});
}

void TKolterUSBInterface::WriteDaten(TStream& stream, TWriter& w) {
  TSerialInterface::WriteDaten(stream, w);
  // One byte after the base's data. ReadDaten must read in the same order, or all that follows in
  // the stream shifts.
  const uint8_t com = uint8_t(ComIndex);
  w.Write(&com, 1);
}

void TKolterUSBInterface::ReadDaten(TStream& stream, TReader& r) {
  TSerialInterface::ReadDaten(stream, r);
  uint8_t com = 0;
  r.Read(&com, 1);
  SetComIndex(com);
}

TMini_CounterInPort::TMini_CounterInPort() {
  Name = Tr(QStringLiteral("Zähler"), QStringLiteral("Counter"));
  NeuerPin(Tr(QStringLiteral("Zählerstand"), QStringLiteral("Count")), QStringLiteral("Z"), 0, 5, false);
}

void TMini_CounterInPort::MachEsJetzt() {
  if (!Offen()) return;
  // The word sent selects which half of the count the next read returns: 0x0000 the low one,
  // 0x8000 the high one. High 2 and low 5 give 131077. The four transfers together need at least
  // 388 ms, during which the reset port is not served.
  SendeBits(0x0000, 15);
  const uint16_t low = LeseBits(15);
  SendeBits(0x8000, 15);
  const uint16_t high = LeseBits(15);
  Gemessen(0, (long double)(uint32_t(high) * 65536u + low));
}

TMini_CounterOutPort::TMini_CounterOutPort() {
  Name = QStringLiteral("Reset");
  Eingang = false;
  NeuerPin(QStringLiteral("Reset"), QStringLiteral("RST"), 0, 5, false);
}

void TMini_CounterOutPort::SimStart() {
  TKolterUSBPort::SimStart();
  // A pin that is already high at the start counts as a rise and sends nothing until it falls.
  Letzter = false;
}

void TMini_CounterOutPort::MachEsJetzt() {
  if (!Offen()) return;
  const bool rst = Hoch(*this, 0);
  if (rst == Letzter) return;
  Letzter = rst;
  // A rise is only remembered; the reset words go out when the pin returns to low.
  if (rst) return;
  SendeBits(0x6000, 15);
  SendeBits(0x0000, 15);
}

TMini_DACOutPort::TMini_DACOutPort() {
  Name = Tr(QStringLiteral("DAC-Ausgang"), QStringLiteral("DAC output"));
  Eingang = false;
  NeuerPin(QStringLiteral("DAC"), QStringLiteral("DAC"), 0, 5, false);
}

uint16_t TMini_DACOutPort::Code(long double volt) {
  // Whole millivolts times 3.27675 steps around the middle code, counted in
  // exact hundred-thousandths so that a half goes to the even code.
  if (std::isnan(volt)) volt = 0;
  // NaN was replaced above because it would pass the clamp and has no integer value. The clamp
  // keeps the product below well inside 64 bits.
  const int64_t mv = int64_t(std::nearbyint(std::clamp(volt, -1.0e6L, 1.0e6L) * 1000.0L));
  // 5 V gives 4915175000, that is code 49151.75, rounded to 49152; 0 V gives 32768. 2 V gives
  // 39321.5, which goes to the even 39322.
  const int64_t code = mv * 327675 + int64_t(32768) * 100000;
  // Anything above 65534 becomes the top code and anything below 1 becomes 0, so 10 V gives 65535
  // and -10 V gives 0. The rounding below therefore cannot overflow 16 bits.
  if (code > int64_t(65534) * 100000) return 65535;
  if (code < 100000) return 0;
  int64_t ganz = code / 100000;
  const int64_t rest = code % 100000;
  if (rest > 50000 || (rest == 50000 && (ganz & 1))) ++ganz;
  return uint16_t(ganz);
}

void TMini_DACOutPort::MachEsJetzt() {
  if (!Offen() || Pins.empty()) return;
  const uint16_t code = Code(Pins[0]->Wert);
  if (code == Letzter) return;
  Letzter = code;
  SendeBits(code, 15);
}

TMini_IOOutPort::TMini_IOOutPort() : TKolterMusterAus(kIOAus) {}
TMini_IOInPort::TMini_IOInPort() : TKolterMusterEin(kIOEin) {}
TMini_ProtoOutPort::TMini_ProtoOutPort() : TKolterMusterAus(kProtoAus) {}
TMini_ProtoInPort::TMini_ProtoInPort() : TKolterMusterEin(kProtoEin) {}

TMini_Counter::TMini_Counter() {
  Name = QStringLiteral("Kolter USB-Counter");
  // The order sets the turn: after a start the reset port at index 1 is served before the counter.
  Ports.push_back(std::make_unique<TMini_CounterInPort>());
  Ports.push_back(std::make_unique<TMini_CounterOutPort>());
  PinsSammeln();
}

TMini_DAC::TMini_DAC() {
  Name = QStringLiteral("Kolter USB-DAC1");
  Ports.push_back(std::make_unique<TMini_DACOutPort>());
  PinsSammeln();
}

TMini_IO::TMini_IO() {
  Name = QStringLiteral("Kolter USB-IO");
  Ports.push_back(std::make_unique<TMini_IOOutPort>());
  Ports.push_back(std::make_unique<TMini_IOInPort>());
  PinsSammeln();
}

TMini_Proto::TMini_Proto() {
  Name = QStringLiteral("Kolter USB-Proto");
  Ports.push_back(std::make_unique<TMini_ProtoOutPort>());
  Ports.push_back(std::make_unique<TMini_ProtoInPort>());
  PinsSammeln();
}

TMini_ADAInPort::TMini_ADAInPort() : TVModulADUSBAInPort(1) {
  Name = Tr(QStringLiteral("Analogeingang"), QStringLiteral("Analogue input"));
  // The base constructor has made the pin; only its texts are replaced.
  Pins[0]->Name = QStringLiteral("A");
  Pins[0]->Beschreibung = Name;
}

TMini_AD::TMini_AD() : TVModulADUSB("VModul A/D-USB -mini-", std::make_unique<TMini_ADAInPort>()) {}

TBTUSB_Counter::TBTUSB_Counter()
    : TBTHardware(std::make_unique<TMini_Counter>(), QStringLiteral("CNT"), QStringLiteral("CNT")) {}
TBT_USB_DAC::TBT_USB_DAC() : TBTHardware(std::make_unique<TMini_DAC>(), QStringLiteral("DAC"), QStringLiteral("DAC")) {}
TBT_USB_IO::TBT_USB_IO() : TBTHardware(std::make_unique<TMini_IO>(), QStringLiteral("I/O"), QStringLiteral("I/O")) {}
TBT_USB_PROTO::TBT_USB_PROTO()
    : TBTHardware(std::make_unique<TMini_Proto>(), QStringLiteral("I/O"), QStringLiteral("USB-PROTO")) {}
TBT_USB_AD::TBT_USB_AD() : TBTHardware(std::make_unique<TMini_AD>(), QStringLiteral("VAD"), QStringLiteral("A/D")) {}

void RegisterKolterUSB() {
  // Only the components that wrap a module are registered here, not the modules, which their
  // constructors create and hand to the base.
  RegisterClass<TBTUSB_Counter>();
  RegisterClass<TBT_USB_DAC>();
  RegisterClass<TBT_USB_IO>();
  RegisterClass<TBT_USB_PROTO>();
  RegisterClass<TBT_USB_AD>();
}
