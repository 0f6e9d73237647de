/*
 * Drives two kinds of serial module with one set of classes; a constant table row per module
 * supplies command bytes, channels, pins and texts. When the send queue is empty, TSerielleModul
 * lets one output port send its frame and then the polled input port its request. The reply is a
 * single byte that carries no channel number, so the polled port and its Kanal must stay unchanged
 * until it is taken. Digital and analog inputs are polled in turn. Ports are found by index, so
 * their order in the list is binding.
 */
#include "SerielleModule.h"

#include <QComboBox>

#include "CLabDlg.h"
#include "PerformanceCounter.h"
#include "PinEdit.h"
#include "SerielleHilfen.h"
#include "Sprache.h"

namespace {
QString Text(const char* de, const char* en) { return Tr(QString::fromUtf8(de), QString::fromUtf8(en)); }

QStringList Zeilen(std::span<const char* const> zeilen) {
  QStringList l;
  for (const char* z : zeilen) l << QString::fromUtf8(z);
  return l;
}

void AnalogPins(TIOPort& port, std::span<const TModulPinText> pins) {
  for (const TModulPinText& p : pins) port.NeuerPin(Text(p.De, p.En), QString::fromLatin1(p.Name), 0.0L, p.Max, true);
}

// A row's position is the pin number used in the channel table, so reordering rows sends replies
// to other pins.
const TModulPinText kCompuLabAnalog[] = {{"AIA", "Analog A", "Analogue A", 5.0L}, {"AIB", "Analog B", "Analogue B", 5.0L}};
// Channel B is asked for first.
const TModulKanal kCompuLabKanaele[] = {{0x3A, 1}, {0x3C, 0}};
const char* const kCompuLabMemoDe[] = {"Das CompuLab-Interface wird", "über eine COM-Schnittstelle",
                                       "angeschlossen und besitzt:", "", "- 8 digitale Ausgänge",
                                       "- 8 digitale Eingänge", "- 2 analoge Eingänge 0..5 V"};
const char* const kCompuLabMemoEn[] = {"The CompuLab is connected", "to a COM port and is equipped", "with:", "",
                                       "- 8 digital outputs", "- 8 digital inputs", "- 2 analogue inputs 0..5 V"};

const TModulPinText kSiosAnalogEin[] = {{"AIA", "Analog Eingang A", "Analogue input A", 5.0L},
                                        {"AIB", "Analog Eingang B", "Analogue input B", 5.0L},
                                        {"AIC", "Analog Eingang C", "Analogue input C", 2.5L},
                                        {"AID", "Analog Eingang D", "Analogue input D", 2.5L}};
const TModulKanal kSiosKanaele[] = {{0x30, 0}, {0x31, 1}, {0x32, 2}, {0x33, 3}};
const TModulPinText kSiosAnalogAus[] = {{"AOA", "Analog Ausgang A", "Analogue output A", 5.0L},
                                        {"AOB", "Analog Ausgang B", "Analogue output B", 5.0L}};
const char* const kSiosMemoDe[] = {"Das SIOS-Interface wird",      "über eine COM-Schnittstelle", "angeschlossen und besitzt:",
                                   "",
                                   "- 8 digitale Ausgänge",        "- 8 digitale Eingänge",       "- 2 analoge Ausgänge 0..5 V",
                                   "- 2 analoge Eingänge 0..5 V",  "- 2 Sensor-Eingänge 0..2,5 V"};
const char* const kSiosMemoEn[] = {"A SIOS-Interface is connected", "to a COM port and is equipped", "with:", "",
                                   "- 8 digital outputs",           "- 8 digitale inputs",           "- 2 analogue outputs 0..5 V",
                                   "- 2 analogue inputs 0..5 V",    "- 2 sensor inputs 0..2,5 V"};
}  // namespace

// Initialised by position. The empty braces mean no analog outputs, which also moves the input
// ports to indices 1 and 2. The spans only point at the arrays above, which therefore have to be
// static.
const TModulTyp kCompuLab{"CompuLab-Interface", "CompuLab", 0x48, 0x40, kCompuLabAnalog, kCompuLabKanaele, {},
                          false, kCompuLabMemoDe, kCompuLabMemoEn};
const TModulTyp kSios{"SIOS-Interface", "SIOS", 0x10, 0x20, kSiosAnalogEin, kSiosKanaele, kSiosAnalogAus,
                      true, kSiosMemoDe, kSiosMemoEn};

TModulDOutPort::TModulDOutPort(const TModulTyp& typ) : Typ(typ) {
  Name = QString::fromLatin1(typ.Prefix) + Tr(QStringLiteral(" Digital-Ausgänge"), QStringLiteral(" digital outputs"));
}

// With pins 0 and 2 high, the CompuLab row sends 0x48 0x05 and the SIOS row 0x10 0x05.
void TModulDOutPort::MachEsJetzt() { Senden(Comm, {Typ.DigitalAus, DigitalByte(*this)}); }

void TModulDOutPort::ResetHardware() {
  TSerialDOutPort::ResetHardware();
  // Only a row with ResetRahmen set clears the outputs here: SIOS sends 0x10 0x00, CompuLab
  // nothing.
  if (Typ.ResetRahmen) Senden(Comm, {Typ.DigitalAus, 0x00});
}

TModulAOutPort::TModulAOutPort(const TModulTyp& typ) {
  Name = QString::fromLatin1(typ.Prefix) + Tr(QStringLiteral(" Analog-Ausgänge"), QStringLiteral(" analogue outputs"));
  AnalogPins(*this, typ.AnalogAus);
}

// Sends one channel per call and then flips KanalA, so successive calls send 0x41, 0x40, 0x41 and
// so on. A changed value may thus wait one further call before it goes out.
void TModulAOutPort::MachEsJetzt() {
  // Both pins are read by number below.
  if (Pins.size() < 2) return;
  if (KanalA)
    Senden(Comm, {0x40, uint8_t(WertZuRaw(*Pins[0]))});
  else
    Senden(Comm, {0x41, uint8_t(WertZuRaw(*Pins[1]))});
  KanalA = !KanalA;
}

void TModulAOutPort::ResetHardware() {
  TSerialPort::ResetHardware();
  // Both channels are zeroed whatever the pins hold, and KanalA keeps its place in the
  // alternation.
  Senden(Comm, {0x40, 0x00});
  Senden(Comm, {0x41, 0x00});
}

TModulEingangsPort::TModulEingangsPort(const TModulTyp& typ, bool digital) : Typ(typ), Digital(digital) {
  Eingang = true;
  const QString prefix = QString::fromLatin1(typ.Prefix);
  if (digital) {
    Name = prefix + Tr(QStringLiteral(" Digital-Eingänge"), QStringLiteral(" digital inputs"));
    for (int n = 0; n < 8; ++n)
      NeuerPin(QStringLiteral("Bit %1").arg(n), QStringLiteral("DI%1").arg(n), 0.0L, 5.0L, false);
  } else {
    Name = prefix + Tr(QStringLiteral(" Analog-Eingänge"), QStringLiteral(" analogue inputs"));
    AnalogPins(*this, typ.AnalogEin);
  }
}

// Safe to call repeatedly while a reply is pending: the flag suppresses a second request, whose
// reply could not be told apart from the first.
void TModulEingangsPort::MachEsJetzt() {
  if (!WartetAufAntwort) {
    // The modulo keeps a Kanal beyond the table within its rows. AntwortNehmen uses the same
    // formula and so finds the channel that was asked for.
    const size_t k = size_t(Kanal) % Typ.Kanaele.size();
    Senden(Comm, {Digital ? Typ.DigitalEin : Typ.Kanaele[k].Anfrage});
  }
  WartetAufAntwort = true;
}

void TModulEingangsPort::ResetHardware() {
  WartetAufAntwort = false;
  TSerialPort::ResetHardware();
}

// Digital replies spread over the eight pins. An analog reply goes to the pin named in the channel
// row, and Kanal then moves on. For CompuLab, Kanal 0 asks with 0x3A and fills pin 1, Kanal 1 asks
// with 0x3C and fills pin 0, then it starts over.
void TModulEingangsPort::AntwortNehmen() {
  const int64_t zeit = QueryPerformanceCounter();
  const int b = EinByteLesen(Comm);
  if (b < 0) return;  // the queue reported a byte it did not give; ask again later
  if (Digital) {
    BitsSetzen(*this, 0, uint32_t(b), 8, zeit);
  } else {
    const size_t k = size_t(Kanal) % Typ.Kanaele.size();
    const size_t pin = size_t(Typ.Kanaele[k].Pin);
    if (pin < Pins.size()) {
      RawZuWert(*Pins[pin], uint16_t(b));
      Pins[pin]->Zeitstempel = QueryPerformanceCounter();
    }
    Kanal = int((k + 1) % Typ.Kanaele.size());
  }
  WartetAufAntwort = false;
}

TSerielleModul::TSerielleModul(const TModulTyp& typ, std::vector<std::unique_ptr<TIOPort>> ports) : Typ(typ) {
  Name = QString::fromLatin1(typ.Name);
  Ports = std::move(ports);
  Abfrage = DigitalEingang();
  // Needs the ports in place, so it follows the move.
  PinsSammeln();
}

// Index of the digital input port, which equals the number of output ports before it. CompuLab
// gives 1 (inputs at 1 and 2), SIOS gives 2 (inputs at 2 and 3).
int TSerielleModul::DigitalEingang() const { return Typ.AnalogAus.empty() ? 1 : 2; }

void TSerielleModul::InitComm() {
  TCustomComm* c = GetComm();
  c->Multimeter = false;
  c->SetBaudRate(TBaudRate::__19200);
  c->SetDatabits(TDataBits::_8);
  c->SetParity(TParity::None);
  c->SetStopbits(TStopBits::_2);
}

void TSerielleModul::getKonfigData() {
  auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
  // A missing dialog or one of another class is left untouched.
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->SetMemo(Zeilen(Sprache == 1 ? Typ.MemoEn : Typ.MemoDe));
  dlg->ComListe->setCurrentIndex(ComIndex);
}

// One pass of the polling cycle. With CompuLab, Abfrage starts at 1; the pass sends the output
// frame and the digital request, and once a byte has arrived Abfrage becomes 2, so a following
// pass does the same with the analog request. SIOS also alternates its two output ports, so its
// analog port gets every second turn.
void TSerielleModul::MachEsJetzt() {
  TCustomComm* c = GetComm();
  if (!c->IsOpen()) return;
  // EingangsPort casts without a check, so an index that names an output port must not reach it.
  if (Abfrage != DigitalEingang() && Abfrage != AnalogEingang()) Abfrage = DigitalEingang();
  TModulEingangsPort& eingang = EingangsPort(Abfrage);
  // Nothing new is queued until the last frame has left, which keeps frames from piling up when
  // passes come faster than the line can send.
  if (c->OutQueue() == 0) {
    TIOPort& ausgang = *Ports[size_t(AusgabeWechsel % AusgangsPorts())];
    // The turn passes also when the frame is held back below.
    AusgabeWechsel = (AusgabeWechsel + 1) % AusgangsPorts();
    // Must come before the input port's call, which sets WartetAufAntwort and would hold back
    // every output frame.
    if (!eingang.WartetAufAntwort) ausgang.MachEsJetzt();
    eingang.MachEsJetzt();
  }
  if (c->InQueue() >= 1) {
    eingang.AntwortNehmen();
    Abfrage = Abfrage == DigitalEingang() ? AnalogEingang() : DigitalEingang();
  }
}

void TSerielleModul::ResetHardware() {
  Abfrage = DigitalEingang();
  AusgabeWechsel = 0;
  // A flag left from an interrupted run would suppress the first request, and no reply would ever
  // come. Both ports are cleared because either may have been the one polled.
  EingangsPort(DigitalEingang()).WartetAufAntwort = false;
  EingangsPort(AnalogEingang()).WartetAufAntwort = false;
  TSerialInterface::ResetHardware();
}

void TSerielleModul::SimStart() {
  ResetHardware();
  TSerialInterface::SimStart();
}

void TSerielleModul::WriteDaten(TStream& s, TWriter& w) {
  TSerialInterface::WriteDaten(s, w);
  // The index byte follows the interface record; ReadDaten has to take both in the same order.
  ComByteSchreiben(w, ComIndex);
}

void TSerielleModul::ReadDaten(TStream& s, TReader& r) {
  TSerialInterface::ReadDaten(s, r);
  // The port indices are fixed by the table row, so each port's pin count can be checked against
  // it. A mismatch throws before the index byte is read and the ports are set up.
  PruefePinAnzahl(*Ports[0], 8);
  if (!Typ.AnalogAus.empty()) PruefePinAnzahl(*Ports[1], Typ.AnalogAus.size());
  PruefePinAnzahl(*Ports[size_t(DigitalEingang())], 8);
  PruefePinAnzahl(*Ports[size_t(AnalogEingang())], Typ.AnalogEin.size());
  ComIndexLesen(r, *this);
}

namespace {
template <class... P>
std::vector<std::unique_ptr<TIOPort>> PortListe() {
  // The fold appends the ports in the order of the template arguments, which thereby become the
  // port indices. An initializer list would not do, as it cannot give up move-only pointers.
  std::vector<std::unique_ptr<TIOPort>> ports;
  (ports.push_back(std::make_unique<P>()), ...);
  return ports;
}
}  // namespace

TCompuLab::TCompuLab() : TSerielleModul(kCompuLab, PortListe<TCompuLabDOutPort, TCompuLabDInPort, TCompuLabAInPort>()) {}
TSios::TSios()
    : TSerielleModul(kSios, PortListe<TSiosDOutPort, TSiosAOutPort, TSiosDInPort, TSiosAInPort>()) {}

TBTCompuLab::TBTCompuLab()
    : TBTHardware(std::make_unique<TCompuLab>(), QStringLiteral("CLAB"), QStringLiteral("CompuLab")) {}

TBTSIOS::TBTSIOS() : TBTHardware(std::make_unique<TSios>(), QStringLiteral("SIOS"), QStringLiteral("SIOS")) {}
