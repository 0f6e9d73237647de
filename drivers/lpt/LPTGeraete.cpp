/*
 * Drives three devices on the printer-port registers: the bare port, the ELV-Analyzer and the CSI
 * 7001. A constant TLPTGeraetTyp row describes each one, and TLPTRegisterGeraet builds an output
 * and an input port from it. A port's MachEsJetzt checks that the registers can be reached and
 * then calls the row's Durchgang function, which moves levels between the pins and the registers.
 * These functions address pins by index, so the pin order in the tables and the code must agree.
 * Only the analyzer adds behaviour of its own, for its waits, its alternating passes and its rest
 * state.
 */
#include "LPTGeraete.h"

#include "ClassRegistry.h"
#include "LPTDlg.h"
#include "PinEdit.h"
#include "PortDriver.h"
#include "Relaiskarte.h"
#include "Sprache.h"

// Printer-port registers relative to the base address.
namespace {
constexpr uint16_t kDaten = 0, kStatus = 1, kSteuer = 2;

// The bare printer port.
void LPTAusgaenge(TLPTRegisterPort& p) {
  const uint16_t b = p.Adresse;
  PortOut(b + kDaten, p.Byte(0));
  // The upper four bits keep their state; the lower four are rebuilt from the pins, with bit 0
  // always 0. With pins 8 and 9 high and pin 10 low, the lower half becomes 0x04 | 0x08 = 0x0C.
  uint8_t s = PortIn(b + kSteuer) & 0xF0;
  // The port inverts AUTOFEED and SELECT IN: written inverted, each level
  // reaches the connector as the pin has it.
  if (!p.Hoch(8)) s |= 0x02;
  if (p.Hoch(9)) s |= 0x04;
  if (!p.Hoch(10)) s |= 0x08;
  PortOut(b + kSteuer, s);
}

void LPTEingaenge(TLPTRegisterPort& p) {
  // A single read serves all five pins, so they show the same moment. A status of 0x78 sets all of
  // them high.
  const uint8_t s = PortIn(p.Adresse + kStatus);
  p.Setze(0, s & 0x08);  // ERROR
  p.Setze(1, s & 0x10);  // SELECT
  p.Setze(2, s & 0x20);  // PAPER END
  p.Setze(3, s & 0x40);  // ACK
  p.Setze(4, !(s & 0x80));  // BUSY, inverted by the port
}

// The ELV-Analyzer: each byte goes into its latch with a strobe on the control lines.
void ELVAusgaenge(TLPTRegisterPort& p) {
  const uint16_t b = p.Adresse;
  // Pins 0 to 7 form the low byte, pins 8 to 11 the bits above it. Pins 0 and 9 high give 0x201,
  // sent as 0x01 and then 0x02.
  const uint16_t wort = uint16_t(p.Byte(0) | (p.Byte(8, 4) << 8));
  // Each byte must be on the data register before the control writes that strobe it. The first
  // value after the data, 0x00 or 0x05, differs between the low and the high byte.
  PortOut(b + kDaten, uint8_t(wort));
  PortOut(b + kSteuer, 0x00);
  PortOut(b + kSteuer, 0x06);
  PortOut(b + kDaten, uint8_t(wort >> 8));
  PortOut(b + kSteuer, 0x05);
  PortOut(b + kSteuer, 0x06);
  p.Warte(1.0);
  // A run stopped during the wait has put the device to rest; leave it so.
  if (!p.Laeuft) return;
  PortOut(b + kDaten, 0x00);
}

// Selects and reads one channel at a time, from 11 down to 0, with a wait for each.
void ELVEingaenge(TLPTRegisterPort& p) {
  const uint16_t b = p.Adresse;
  static constexpr uint8_t kHoheKanaele[4] = {0x08, 0x18, 0x28, 0x38};
  // The levels are collected here and reach the pins only after the last channel, so a scan broken
  // off by a stop leaves the previous pin values complete.
  bool hoch[12] = {};
  for (int n = 11; n >= 0; --n) {
    // Channels 0 to 7 compute their selection, for example 0x85 for channel 5; channels 8 to 11
    // take theirs from the table.
    PortOut(b + kDaten, n < 8 ? uint8_t(0x80 + n) : kHoheKanaele[n - 8]);
    PortOut(b + kSteuer, 0x00);
    PortOut(b + kSteuer, 0x06);
    p.Warte(1.0);
    // The run can end during the wait; the registers must then be left alone.
    if (!p.Laeuft) return;
    // The line is inverted: a cleared bit 6 means a high input.
    hoch[n] = !(PortIn(b + kStatus) & 0x40);
    PortOut(b + kDaten, 0x00);
  }
  for (int n = 0; n < 12; ++n) p.Setze(n, hoch[n]);
}

// The CSI 7001.
void CSIAusgaenge(TLPTRegisterPort& p) { PortOut(p.Adresse + kDaten, p.Byte(0)); }

void CSIEingaenge(TLPTRegisterPort& p) {
  const uint16_t b = p.Adresse;
  // Load pulse on control bit 1 takes the inputs into the shift register.
  PortOut(b + kSteuer, PortIn(b + kSteuer) | 0x02);
  // The mask ends the pulse by clearing bit 1, and it also writes the upper four bits as 0.
  PortOut(b + kSteuer, PortIn(b + kSteuer) & 0x0D);
  uint8_t bits = 0;
  for (int i = 0; i < 8; ++i) {
    // The first input read is shifted seven more times and ends in bit 7, so it belongs to pin 7
    // and the last one to pin 0.
    bits = uint8_t(bits << 1);
    // Reading comes before the clock pulse, since the load pulse already presents the first input.
    // A cleared status bit counts as 1.
    if (!(PortIn(b + kStatus) & 0x40)) bits |= 1;
    // Clock pulse on control bit 0 shifts the next input out.
    PortOut(b + kSteuer, PortIn(b + kSteuer) | 0x01);
    PortOut(b + kSteuer, PortIn(b + kSteuer) & 0x0E);
  }
  for (int i = 0; i < 8; ++i) p.Setze(i, (bits >> i) & 1);
}

// The row order is the pin number in LPTAusgaenge: rows 0 to 7 form the data byte, rows 8 to 10
// the control lines. The null English text makes Text use the German one.
const TLPTPinText kLPTAusgangsPins[] = {
    {"D0", "Pin 2  - DATA 0", nullptr},      {"D1", "Pin 3  - DATA 1", nullptr},
    {"D2", "Pin 4  - DATA 2", nullptr},      {"D3", "Pin 5  - DATA 3", nullptr},
    {"D4", "Pin 6  - DATA 4", nullptr},      {"D5", "Pin 7  - DATA 5", nullptr},
    {"D6", "Pin 8  - DATA 6", nullptr},      {"D7", "Pin 9  - DATA 7", nullptr},
    {"AF", "Pin 14 - AUTOFEED", nullptr},    {"IT", "Pin 16 - INIT", nullptr},
    {"SLI", "Pin 17 - SELECT IN", nullptr},
};
// LPTEingaenge sets these pins by row number, so a moved row would show another line's level.
const TLPTPinText kLPTEingangsPins[] = {
    {"ERR", "Pin 15 - ERROR", nullptr}, {"SLT", "Pin 13 - SELECT", nullptr}, {"PE", "Pin 12 - PE", nullptr},
    {"ACK", "Pin 10 - ACK", nullptr},   {"BSY", "Pin 11 - BUSY", nullptr},
};

const char* const kLPTMemoDe[] = {"An einem LPT-Port haben Sie", "zwölf digitale Ausgänge und", "fünf digitale Eingänge zur",
                                  "Verfügung, um externe", "Hardware anzusteuern!"};
const char* const kLPTMemoEn[] = {"The LPT-Port offers twelve", "digital outputs and five", "digital inputs for control",
                                  "of external hardware."};
const char* const kELVMemoDe[] = {"Der ELV-Analyzer wird", "über eine LPT-Schnittstelle", "angeschlossen und besitzt", "",
                                  "- 12 digitale Ausgänge", "- 12 digitale Eingänge"};
const char* const kELVMemoEn[] = {"The ELV-Analyzer is connected", "to a LPT port and offers:", "", "- 12 Digital outputs",
                                  "- 12 Digital inputs"};
const char* const kCSIMemoDe[] = {"ELV - CSI 7001 Schaltinterface", "", "- 8 Relais", "- 8 potentialfreie Eingänge", "",
                                  "Betrieb am LPT-Port."};
const char* const kCSIMemoEn[] = {"ELV - CSI 7001 Interface", "", "- 8 Relays", "- 8 Inputs (opto isolator)", "",
                                  "Connected to a LPT-Port."};

const TLPTGeraetTyp kLPTInterface{
    "LPT-Port",
    {false, "LPT-Port Digital-Ausgänge", "LPT-Port digital outputs", kLPTAusgangsPins, {}, LPTAusgaenge, true, false},
    {true, "LPT-Port Digital-Eingänge", "LPT-Port digital inputs", kLPTEingangsPins, {}, LPTEingaenge, false, false},
    3,
    kLPTMemoDe,
    kLPTMemoEn};

// Both passes give up after a wait when no run is on, so the last flag of each port keeps them
// from starting outside a run. The series starts at 1, so pin index 0 is A1 or E1.
const TLPTGeraetTyp kELVAnalyser{
    "ELV-Analyzer",
    {false, "ELV-Analyzer Digital-Ausgänge", "Digital outputs", {}, {"A", "Ausgang A", "Output A", 1, 12, 0},
     ELVAusgaenge, false, true},
    {true, "ELV-Analyzer Digital-Eingänge", "Digital inputs", {}, {"E", "Eingang E", "Input E", 1, 12, 0},
     ELVEingaenge, false, true},
    2,
    kELVMemoDe,
    kELVMemoEn};

const TLPTGeraetTyp kCSI7001{
    "ELV-CSI 7001",
    {false, "CSI 7001 - Relaisaugänge", "CSI 7001 - Relay outputs", {}, {"R", "Relais ", "Relay ", 1, 8, 0},
     CSIAusgaenge, true, false},
    {true, "CSI 7001 - Optoeingänge", "CSI 7001 - Opto inputs", {}, {"IN", "Optoeingang ", "Input ", 1, 8, 0},
     CSIEingaenge, false, false},
    3,
    kCSIMemoDe,
    kCSIMemoEn};

QString Text(const char* de, const char* en) {
  return Tr(QString::fromUtf8(de), QString::fromUtf8(en ? en : de));
}

QStringList Zeilen(std::span<const char* const> zeilen) {
  QStringList l;
  for (const char* z : zeilen) l << QString::fromUtf8(z);
  return l;
}
}  // namespace

// The port keeps a reference to its row, which must outlive it. A row fills either Pins or Reihe;
// the loop over the unused one does nothing. Erste 1 and Anzahl 12 give A1 to A12.
TLPTRegisterPort::TLPTRegisterPort(const TLPTPortTyp& typ, int spanne) : Typ(typ), Spanne(spanne) {
  Name = Text(typ.NameDe, typ.NameEn);
  Eingang = typ.Eingang;
  for (const TLPTPinText& t : typ.Pins) NeuerPin(Text(t.BeschreibungDe, t.BeschreibungEn), QString::fromLatin1(t.Name), 0, 5, false);
  const TLPTPinReihe& r = typ.Reihe;
  for (int n = r.Erste; n < r.Erste + r.Anzahl; ++n)
    NeuerPin(Text(r.BeschreibungDe, r.BeschreibungEn) + QString::number(n),
             QString::fromLatin1(r.Name) + QString::number(n + r.NamensVersatz), 0, 5, false);
}

bool TLPTRegisterPort::RegisterErreichbar() const {
  // The sum is formed in 32 bits, so a base of 0xFFFE with Spanne 3 gives 0x10001 and is refused
  // before the cast could wrap it to 1.
  return Adresse >= 255 && uint32_t(Adresse) + uint32_t(Spanne) <= 0xFFFF &&
         PortsErreichbar(Adresse, uint16_t(Adresse + Spanne));
}

// The pins erster to erster + anzahl - 1 must exist, and anzahl must not exceed 8. Byte(8, 4) with
// pins 8 and 11 high gives 0x09.
uint8_t TLPTRegisterPort::Byte(int erster, int anzahl) const {
  uint8_t b = 0;
  for (int i = 0; i < anzahl; ++i)
    if (Hoch(erster + i)) b = uint8_t(b | (1u << i));
  return b;
}

void TLPTRegisterPort::MachEsJetzt() {
  // Durchgang functions do not check the address themselves, so they rely on this test.
  if (!RegisterErreichbar() || (Typ.NurWennLaeuft && !Laeuft)) return;
  Typ.Durchgang(*this);
}

// STR has to go before the count is checked: a record of the bare port's outputs with 12 pins
// including STR then has the expected 11, and the pins behind STR move back to their table
// numbers.
void TLPTRegisterPort::ReadDaten(TStream& stream, TReader& r) {
  TIOPort::ReadDaten(stream, r);
  if (Typ.OhneSTR)
    std::erase_if(Pins, [](const std::unique_ptr<TPin>& p) { return p->Name == QLatin1String("STR"); });
  // The pass reads its pins by number.
  const size_t erwartet = Typ.Pins.empty() ? size_t(Typ.Reihe.Anzahl) : Typ.Pins.size();
  // A wrong count would shift the pins or send Hoch and Setze past the end of Pins, so reading
  // fails here with an exception.
  if (Pins.size() != erwartet)
    throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Anschlüssen (erwartet %3)"),
                        QStringLiteral("Read error: %1 with %2 pins (expected %3)"))
                         .arg(Name)
                         .arg(Pins.size())
                         .arg(erwartet));
}

TLPTRegisterGeraet::TLPTRegisterGeraet(const TLPTGeraetTyp& typ) : Typ(typ) {
  Name = QString::fromUtf8(typ.Name);
  // The order is fixed: AusgangsPort takes Ports[0] and EingangsPort takes Ports[1], both by an
  // unchecked cast.
  Ports.push_back(std::make_unique<TLPTRegisterPort>(typ.Ausgaenge, typ.Spanne));
  Ports.push_back(std::make_unique<TLPTRegisterPort>(typ.Eingaenge, typ.Spanne));
  PinsSammeln();
}

int TLPTRegisterGeraet::PortFreigabe() {
  // The end is capped at the last 16-bit address: base 0xFFFF with Spanne 3 gives 0xFFFF, where a
  // plain cast would wrap to 2.
  const uint32_t letzter = std::min<uint32_t>(uint32_t(Adresse) + uint32_t(Typ.Spanne), 0xFFFF);
  return PortDriver().GrantPortRange(Adresse, uint16_t(letzter), true);
}

// An address from 255 up that is neither of the two standard ones leaves the list empty.
void TLPTRegisterGeraet::GetBelegung() {
  Belegung.clear();
  if (Adresse == 0x378)
    Belegung << Name + QStringLiteral(": LPT 1");
  else if (Adresse == 0x278)
    Belegung << Name + QStringLiteral(": LPT 2");
  else if (Adresse < 255)
    Belegung << Name + QStringLiteral(": keine");
}

std::unique_ptr<QDialog> TLPTRegisterGeraet::CreateKonfigDialog() { return std::make_unique<TLPTDlg>(); }

void TLPTRegisterGeraet::getKonfigData() {
  // With no dialog open, or one of another type, there is nothing to fill.
  auto* dlg = dynamic_cast<TLPTDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->SetMemo(Zeilen(Sprache == 1 ? Typ.MemoEn : Typ.MemoDe));
  dlg->SetAdresse(Adresse);
}

void TLPTRegisterGeraet::setKonfigData() {
  if (auto* dlg = dynamic_cast<TLPTDlg*>(Dialog)) {
    // The new address has to be in place before PortsAktualisieren runs. GetBelegung follows in
    // every case, so the text matches Adresse even without a dialog.
    Adresse = dlg->Adresse();
    PortsAktualisieren();
  }
  GetBelegung();
}

TLPTInterface::TLPTInterface() : TLPTRegisterGeraet(kLPTInterface) {}
TCSI7001::TCSI7001() : TLPTRegisterGeraet(kCSI7001) {}
TELVAnalyser::TELVAnalyser() : TLPTRegisterGeraet(kELVAnalyser) {}

// Phase starts as false, so the first pass reads the inputs, the second writes the outputs, and so
// on. It flips only after a pass has returned, even if that pass could not reach the registers.
void TELVAnalyser::MachEsJetzt() {
  // A pass that comes back in through a wait finds the busy port waiting and
  // leaves the phase alone.
  TIOPort& port = Phase ? static_cast<TIOPort&>(AusgangsPort()) : EingangsPort();
  if (port.Wartet) return;
  port.MachEsJetzt();
  Phase = !Phase;
}

void TELVAnalyser::SimStop() {
  // Laeuft is noted before the base class call, which may change it. The rest value goes to the
  // control register only if a run was on, so a repeated stop writes nothing.
  const bool lief = Laeuft;
  TLPTRegisterGeraet::SimStop();
  if (lief && AusgangsPort().RegisterErreichbar()) PortOut(Adresse + kSteuer, 0x04);
}

// The analyzer's ports do nothing outside a run, so a reset then gets a run of its own around it.
// A run already on continues afterwards.
void TELVAnalyser::ResetHardware() {
  const bool lief = Laeuft;
  if (!lief) SimStart();
  TLPTRegisterGeraet::ResetHardware();
  if (!lief) SimStop();
}

// The component takes over ownership of the device it is given.
TBTLPT::TBTLPT() : TBTHardware(std::make_unique<TLPTInterface>(), QStringLiteral("LPT"), QStringLiteral("LPT-Port")) {}

TBTELV_Analyzer::TBTELV_Analyzer()
    : TBTHardware(std::make_unique<TELVAnalyser>(), QStringLiteral("Analyzer"), QStringLiteral("ELV-Analyzer")) {}

TBTCSI7001::TBTCSI7001()
    : TBTHardware(std::make_unique<TCSI7001>(), QStringLiteral("CSI"), QStringLiteral("CSI 7001")) {}

// The relay card from Relaiskarte.h is registered here along with the three components above.
void RegisterLPTGeraete() {
  RegisterClass<TBTLPT>();
  RegisterClass<TBTELV_Analyzer>();
  RegisterClass<TBTCSI7001>();
  RegisterClass<TBTRelaiskarte>();
}
