/*
 * Reads a 16-bit A/D converter over the handshake lines of a COM port. The input port alternates
 * between two steps in separate passes: KanalAnfordern sends a channel number, Receive fetches the
 * result, stores it in the pin of Kanal and moves on to the next channel. TVModulAD opens the COM
 * port when a simulation starts, hands the handle to the port and clears the step state before the
 * reset sequence. The chosen range sets the pin limits used to convert raw values; it is saved
 * with the stream data, the COM number in the ini file.
 */
#include "VModulAD.h"

#include <QComboBox>

#include "IniFile.h"
#include "PerformanceCounter.h"
#include "PinEdit.h"
#include "Stream.h"
#include "VModulAD_Dlg.h"

// The index is what the stream stores and what the dialog's list returns, so a changed order would
// give saved circuits another range.
const TADBereich kADBereiche[6] = {{"+/- 10 V", -10, 10},   {"0...10 V", 0, 10},    {"+/-5 V", -5, 5},
                                   {"0...5 V", 0, 5},       {"0...2,5 V", 0, 2.5L}, {"0...25 mA (Shunt)", 0, 25}};

namespace {
constexpr TBusTakt kAD232 = {false, 1, 0, 1, 2};
constexpr TBusTakt kADUsb = {true, 0, 5, 1, 2};
constexpr int kADAbstand = 10;
}  // namespace

TVModulADAInPort::TVModulADAInPort() : TVModulADAInPort(kAD232, 16) {}

TVModulADAInPort::TVModulADAInPort(const TBusTakt& takt, int kanaele) : Bus(*this, takt) {
  Name = Tr(QStringLiteral("Analogeingänge"), QStringLiteral("Analogue inputs"));
  for (int n = 0; n < kanaele; ++n)
    NeuerPin(Tr(QStringLiteral("Analog "), QStringLiteral("Analogue ")) + QString::number(n),
             QStringLiteral("A%1").arg(n), 0, 5, false);
  SetBereich(0);
}

// An index outside 0 to 5 falls back to range 0 here, while TVModulAD::SetBereich ignores it. The
// raw span stays 0 to 65535 whatever the range.
void TVModulADAInPort::SetBereich(int index) {
  const TADBereich& b = kADBereiche[index >= 0 && index < 6 ? index : 0];
  for (auto& p : Pins) {
    p->Min = b.Min;
    p->Max = b.Max;
    p->RawMin = 0;
    p->RawMax = 65535;
  }
}

// One step for each call, more than 10 ms after the end of the last one. A channel takes two
// steps, so a round of 16 channels needs more than 320 ms. The test for empty pins also guards the
// modulo in KanalAnfordern.
void TVModulADAInPort::MachEsJetzt() {
  if (Adresse == 0 || Pins.empty()) return;
  if (Schritt != 0 && Millisekunden() - Schritt <= kADAbstand) return;
  if (Angefordert)
    Receive();
  else
    KanalAnfordern();
  Schritt = std::max<int64_t>(1, Millisekunden());
}

// Channels count from 1 on the line but from 0 in Kanal: Kanal 4 is sent as 5, lowest bit first,
// so 1, 0, 1 and five zeros. The first bit is set before the loop and the last pulse follows it,
// which makes eight bits and eight pulses.
void TVModulADAInPort::KanalAnfordern() {
  const unsigned k = unsigned(Kanal % Pins.size()) + 1;
  Bus.Rts(true);
  Bus.Warte(2);
  Bus.DatenBit(k & 1);
  for (int i = 1; i < 8; ++i) {
    Bus.Taktimpuls();
    Bus.DatenBit((k >> i) & 1);
  }
  Bus.Taktimpuls();
  Bus.Rts(false);
  Angefordert = true;
}

// Relies on KanalAnfordern having left RTS low. Bits arrive lowest first and are sampled before
// their pulse: CTS high at only the first and third reading gives 1 + 4 = 5.
void TVModulADAInPort::Receive() {
  Bus.Dtr(true);
  Bus.Warte(1);
  Bus.Dtr(false);
  uint16_t raw = 0;
  for (int i = 0; i < 16; ++i) {
    if (Bus.Cts()) raw = uint16_t(raw | (1u << i));
    Bus.Taktimpuls();
  }
  Angefordert = false;
  if (Pins.empty()) return;
  if (Kanal >= Pins.size()) Kanal = 0;
  TPin& pin = *Pins[Kanal];
  RawZuWert(pin, raw);
  pin.Zeitstempel = QueryPerformanceCounter();
  Kanal = uint8_t((Kanal + 1) % Pins.size());
}

void TVModulADAInPort::ReadDaten(TStream& stream, TReader& r) {
  const size_t erwartet = Pins.size();
  TIOPort::ReadDaten(stream, r);
  // Each result goes to the pin of its channel.
  if (Pins.size() != erwartet)
    throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Anschlüssen (erwartet %3)"),
                        QStringLiteral("Read error: %1 with %2 pins (expected %3)"))
                         .arg(Name)
                         .arg(Pins.size())
                         .arg(erwartet));
}

TVModulADUSBAInPort::TVModulADUSBAInPort() : TVModulADAInPort(kADUsb, 16) {}
TVModulADUSBAInPort::TVModulADUSBAInPort(int kanaele) : TVModulADAInPort(kADUsb, kanaele) {}

TVModulAD::TVModulAD() : TVModulAD("Kolter VModul A/D", std::make_unique<TVModulADAInPort>()) {}

TVModulAD::TVModulAD(const char* name, std::unique_ptr<TVModulADAInPort> port) {
  Name = QString::fromUtf8(name);
  Ports.push_back(std::move(port));
  SetBereich(0);
  PinsSammeln();
}

TVModulAD::~TVModulAD() { BusSchliessen(Handle); }

void TVModulAD::SetBereich(int i) {
  if (i < 0 || i > 5) return;
  Bereich = uint8_t(i);
  for (auto& p : Ports)
    if (auto* a = dynamic_cast<TVModulADAInPort*>(p.get())) a->SetBereich(i);
}

void TVModulAD::WriteDaten(TStream& stream, TWriter& w) {
  w.WriteInteger(Bereich);
  TIOInterface::WriteDaten(stream, w);
}

void TVModulAD::ReadDaten(TStream& stream, TReader& r) {
  const int32_t b = r.ReadInteger();
  if (b < 0 || b > 5)
    throw EReadError(Tr(QStringLiteral("Lesefehler: ungültiger A/D-Bereich %1"),
                        QStringLiteral("Read error: invalid A/D range %1"))
                         .arg(b));
  // Set before the base loads its data, so what is loaded into the pins is not overwritten by the
  // range. An invalid range has thrown by now, with nothing changed.
  SetBereich(b);
  TIOInterface::ReadDaten(stream, r);
}

void TVModulAD::ResetFolge() {
  // On the interface a wait only lets messages through; the circuit does not step.
  ::ResetFolge(Handle.get(), [this](double ms) { Warte(ms); });
}

void TVModulAD::SimStart() {
  TIOInterface::SimStart();
  BusSchliessen(Handle);
  if (Adresse == 0) return;
  Handle = BusOeffnen(Adresse);
  for (auto& p : Ports)
    if (auto* a = dynamic_cast<TVModulADAInPort*>(p.get())) {
      a->Bus.Handle = Handle;
      // A request left over from the last run must not be read as a result, and Schritt 0 lets the
      // first pass act at once.
      a->Kanal = 0;
      a->Angefordert = false;
      a->Schritt = 0;
    }
  ResetFolge();
}

void TVModulAD::SimStop() {
  TIOInterface::SimStop();
  BusSchliessen(Handle);
  for (auto& p : Ports)
    if (auto* a = dynamic_cast<TVModulADAInPort*>(p.get())) a->Bus.Handle.reset();
}

std::unique_ptr<QDialog> TVModulAD::CreateKonfigDialog() { return std::make_unique<TVModulAD_Dlg>(); }

void TVModulAD::getKonfigData() {
  auto* dlg = dynamic_cast<TVModulAD_Dlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->ComListe->setCurrentIndex(Adresse < dlg->ComListe->count() ? Adresse : 0);
  GespeicherterBereich = Bereich;
  dlg->Spannungscombo->setCurrentIndex(Bereich);
}

// A new range is written into the pins while the dialog is still open; the port on show is then
// displayed again with its new limits. This is why setKonfigData does not handle the range and
// PinsWiederherstellen has to undo it.
int TVModulAD::ShowKonfigDialog() {
  if (auto* dlg = dynamic_cast<TVModulAD_Dlg*>(Dialog))
    dlg->BeiBereich = [this, dlg](int i) {
      TPinEdit& e = *dlg->PinEdit1;
      e.Uebernehmen();
      SetBereich(i);
      const auto& liste = e.Portliste();
      if (e.AktuellerPort >= 0 && size_t(e.AktuellerPort) < liste.size()) e.ZeigePort(liste[size_t(e.AktuellerPort)]);
    };
  return TIOInterface::ShowKonfigDialog();
}

void TVModulAD::setKonfigData() {
  if (auto* dlg = dynamic_cast<TVModulAD_Dlg*>(Dialog); dlg && dlg->ComListe->currentIndex() >= 0) {
    Adresse = uint16_t(dlg->ComListe->currentIndex());
    PortsAktualisieren();
  }
  GetBelegung();
}

void TVModulAD::PinsWiederherstellen() {
  TIOInterface::PinsWiederherstellen();
  // SetBereich rewrites the limits of the pins, so it runs only if the range did change: opened
  // with 1 and switched to 3, it goes back to 1.
  if (Bereich != GespeicherterBereich) SetBereich(GespeicherterBereich);
}

void TVModulAD::SaveToIni(TIniFile& ini, const QString& section) {
  ini.WriteInteger(section, QStringLiteral("COM"), Adresse);
}

void TVModulAD::LoadFromIni(TIniFile& ini, const QString& section) {
  const int n = ini.ReadInteger(section, QStringLiteral("COM"), 0);
  Adresse = uint16_t(n >= 0 && n <= 255 ? n : 0);
  PortsAktualisieren();
}

TVModulADUSB::TVModulADUSB() : TVModulAD("VModul A/D-USB", std::make_unique<TVModulADUSBAInPort>()) {}

// The base has already run the reset sequence once; it is repeated here after UsbLeitung, and only
// if the port was opened.
void TVModulADUSB::SimStart() {
  TVModulAD::SimStart();
  if (!Handle) return;
  UsbLeitung(Handle.get());
  ResetFolge();
}

TBTVModulAD::TBTVModulAD()
    : TBTHardware(std::make_unique<TVModulAD>(), QStringLiteral("VM-AD"), QStringLiteral("VModul A/D (RS232)")) {}

TBTVModulADUSB::TBTVModulADUSB()
    : TBTHardware(std::make_unique<TVModulADUSB>(), QStringLiteral("VM-AD"), QStringLiteral("VModul A/D-USB")) {}
