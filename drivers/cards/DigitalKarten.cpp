/*
 * Drives digital input and output cards by copying whole groups of pins to and from port
 * registers, with no state kept between passes. Constant tables join each port's pin names to its
 * transfer function, and the position of a pin in its table decides which bit it gets. Two cards
 * have a fixed pair of ports, while the PCI card builds its ports from a model number that is
 * stored with it and can be changed in its dialog. A model change takes effect while that dialog
 * is open, so the old number is kept for a cancel.
 */
#include "DigitalKarten.h"

#include <QComboBox>
#include <QPushButton>

#include "DialogHost.h"
#include "KartenDlg.h"
#include "PinEdit.h"
#include "PortDriver.h"
#include "Sprache.h"

namespace {
// PIO32: two words out, four bytes in.
void PIO32Aus(TKartenPort& p) {
  // Pins 0 to 15 are the row 1A; the second word carries 2A as pins 16 to 23 and 3A as pins 24 to
  // 31.
  PortOutW(p.Basis(), uint16_t(p.Bits(0, 16)));
  PortOutW(uint16_t(p.Basis() + 2), uint16_t(p.Bits(16, 16)));
}
void PIO32Ein(TKartenPort& p) {
  // Byte i fills the eight pins from 8 * i on, so the byte at base + 2 lands on pins 16 to 23, the
  // row 2E. Inputs and outputs use the same four addresses, told apart by reading or writing.
  for (int i = 0; i < 4; ++i) p.SetzeBits(8 * i, 8, PortIn(uint16_t(p.Basis() + i)));
}

// Opto-3: register 4 written 0 before each access; the inputs read inverted.
void Opto3Aus(TKartenPort& p) {
  // Register 4 is written again in both directions, so neither function depends on the other
  // having run first.
  PortOut(uint16_t(p.Basis() + 4), 0x00);
  PortOutW(uint16_t(p.Basis() + 2), uint16_t(p.Bits(0, 16)));
}
void Opto3Ein(TKartenPort& p) {
  PortOut(uint16_t(p.Basis() + 4), 0x00);
  // The last argument inverts the byte: 0xFF from the port means eight inputs that are off.
  for (int i = 0; i < 2; ++i) p.SetzeBits(8 * i, 8, PortIn(uint16_t(p.Basis() + i)), true);
}

// PCI cards: outputs as one word at the base, inputs as two bytes at base+4;
// every port keeps the card's base address, as its record and resource line show.
void PCIAus8(TKartenPort& p) { PortOutW(p.Basis(), uint16_t(p.Bits(0, 8))); }
// Differs from PCIAus8 in the number of pins alone; both send a 16-bit word, so the 8-relay card
// gets a word write too.
void PCIAus16(TKartenPort& p) { PortOutW(p.Basis(), uint16_t(p.Bits(0, 16))); }
// Shared by the two input kinds. The second byte, at base + 5, fills pins 8 to 15.
void PCIEin(TKartenPort& p, bool invertiert) {
  for (int i = 0; i < 2; ++i) p.SetzeBits(8 * i, 8, PortIn(uint16_t(p.Basis() + 4 + i)), invertiert);
}
// These two wrappers fix the polarity, because the port table takes a function with the port as
// its sole argument.
void PCIOptoEin(TKartenPort& p) { PCIEin(p, true); }
void PCITTLEin(TKartenPort& p) { PCIEin(p, false); }

// These rows continue the main row of their port, in this order: 16 + 8 + 8 makes the 32 pins the
// transfer functions expect. The last two numbers are the first connector pin and the count, so 2A
// covers pins 2 to 9 and 2E pins 15 to 22.
const TKartenPinReihe kPIO32Aus[] = {{"2A", "Bu 2 - Pin ", nullptr, 2, 8}, {"3A", "Bu 3 - Pin ", nullptr, 2, 8}};
const TKartenPinReihe kPIO32Ein[] = {{"2E", "Bu 2 - Pin ", nullptr, 15, 8}, {"3E", "Bu 3 - Pin ", nullptr, 15, 8}};
const TKartenPortTyp kPIO32AusPort{.Eingang = false, .NameDe = "PIO32 Digital-Ausgänge", .NameEn = "PIO32 digital outputs",
                                   .Reihe = {"1A", "Bu 1 - Pin ", nullptr, 1, 16}, .WeitereReihen = kPIO32Aus,
                                   .Durchgang = PIO32Aus};
const TKartenPortTyp kPIO32EinPort{.Eingang = true, .NameDe = "PIO32 Digital-Eingänge", .NameEn = "PIO32 digital inputs",
                                   .Reihe = {"1E", "Bu 1 - Pin ", nullptr, 20, 16}, .WeitereReihen = kPIO32Ein,
                                   .Durchgang = PIO32Ein};

// Listed singly because the connector pins follow no plain count: they alternate 11, 30, 12, 31 up
// to OA7 on pin 33, then go on with 34, 16, 35 and leave out 15. The list position is the output's
// place in the word written by Opto3Aus.
const TKartenPin kOpto3Aus[] = {{"OA0", "Pin 11"},  {"OA1", "Pin 30"},  {"OA2", "Pin 12"},  {"OA3", "Pin 31"},
                                {"OA4", "Pin 13"},  {"OA5", "Pin 32"},  {"OA6", "Pin 14"},  {"OA7", "Pin 33"},
                                {"OA8", "Pin 34"},  {"OA9", "Pin 16"},  {"OA10", "Pin 35"}, {"OA11", "Pin 17"},
                                {"OA12", "Pin 36"}, {"OA13", "Pin 18"}, {"OA14", "Pin 37"}, {"OA15", "Pin 19"}};
// The inputs skip a connector pin in the same way: OI7 is on 24, OI8 on 25 and OI9 on 7, with pin
// 6 left out.
const TKartenPin kOpto3Ein[] = {{"OI0", "Pin 2"},   {"OI1", "Pin 21"},  {"OI2", "Pin 3"},   {"OI3", "Pin 22"},
                                {"OI4", "Pin 4"},   {"OI5", "Pin 23"},  {"OI6", "Pin 5"},   {"OI7", "Pin 24"},
                                {"OI8", "Pin 25"},  {"OI9", "Pin 7"},   {"OI10", "Pin 26"}, {"OI11", "Pin 8"},
                                {"OI12", "Pin 27"}, {"OI13", "Pin 9"},  {"OI14", "Pin 28"}, {"OI15", "Pin 10"}};
const TKartenPortTyp kOpto3AusPort{.Eingang = false, .NameDe = "Opto-3 Digital-Ausgänge",
                                   .NameEn = "Opto-3 digital outputs", .Pins = kOpto3Aus, .Durchgang = Opto3Aus};
const TKartenPortTyp kOpto3EinPort{.Eingang = true, .NameDe = "Opto-3 Digital-Eingänge", .NameEn = "Opto-3 digital inputs",
                                   .Pins = kOpto3Ein, .Durchgang = Opto3Ein};

const TKartenPortTyp kRel8{.Eingang = false, .NameDe = "8 Relais-Ausgänge", .NameEn = "8 Relay outputs",
                           .Reihe = {"Re", "Relais ", "Relay ", 1, 8}, .Durchgang = PCIAus8};
const TKartenPortTyp kRel16{.Eingang = false, .NameDe = "16 Relais-Ausgänge", .NameEn = "16 Relay outputs",
                            .Reihe = {"Re", "Relais ", "Relay ", 1, 16}, .Durchgang = PCIAus16};
const TKartenPortTyp kTTL16Out{.Eingang = false, .NameDe = "16 TTL-Ausgänge", .NameEn = "16 TTL outputs",
                               .Reihe = {"DO", "DATA-OUT ", nullptr, 0, 16}, .Durchgang = PCIAus16};
const TKartenPortTyp kOpto16Out{.Eingang = false, .NameDe = "16 Opto-Ausgänge", .NameEn = "16 Digital outputs",
                                .Reihe = {"OA", "Optokanal ", "Output ", 0, 16}, .Durchgang = PCIAus16};
// Reads the same two bytes as kTTL16In below; the Durchgang function makes the difference, as opto
// inputs are inverted and TTL inputs are not.
const TKartenPortTyp kOpto16In{.Eingang = true, .NameDe = "16 Opto-Eingänge", .NameEn = "16 Digital inputs",
                               .Reihe = {"OI", "Optokanal ", "Input ", 0, 16}, .Durchgang = PCIOptoEin};
const TKartenPortTyp kTTL16In{.Eingang = true, .NameDe = "16 TTL-Eingänge", .NameEn = "16 TTL inputs",
                              .Reihe = {"DI", "DATA-IN ", nullptr, 0, 16}, .Durchgang = PCITTLEin};

const TKartenPortTyp* const kModell0[] = {&kRel8};
const TKartenPortTyp* const kModell1[] = {&kRel16};
const TKartenPortTyp* const kModell2[] = {&kRel16, &kOpto16In};
const TKartenPortTyp* const kModell3[] = {&kTTL16In, &kTTL16Out};
const TKartenPortTyp* const kModell4[] = {&kOpto16In, &kOpto16Out};
// Modell is the index, and ModellTexte must list the models in the same order. The number goes
// into the stream, so a new model belongs at the end, together with a larger kModelle.
const std::span<const TKartenPortTyp* const> kModellPorts[TPCIDigitalkarte::kModelle] = {kModell0, kModell1, kModell2,
                                                                                     kModell3, kModell4};

const char* const kPIO32De[] = {"Die ELV-PIO32-Karte hat ", "", "- 32 digitale Ausgänge", "- 32 digitale Eingänge", "",
                                "Geben Sie die auf der Karte ", "eingestellte Basisadresse als", "Hexadezimalwert ein."};
const char* const kPIO32En[] = {"The ELV-PIO32 extension card", "is equipped with:", "", "- 32 digital outputs",
                                "- 32 digital inputs", "", "Enter the port address in ", "hexadecimal format."};
const char* const kOpto3De[] = {"Die Kolter Opto-3 Karte hat ", "", "- 16 digitale Ausgänge", "- 16 digitale Eingänge", "",
                                "Geben Sie die auf der Karte ", "eingestellte Basisadresse als", "Hexadezimalwert ein."};
const char* const kOpto3En[] = {"The Kolter Opto-3 card offers:", "", "- 16 digital outputs", "- 16 digital inputs", "",
                                "Enter the port address in", "hexadecimal format."};
const char* const kPCIDe[] = {"Universeller Treiber für", "digitale Kolter-PCI-Karten:", "", "- PCI-Relais-Karte",
                              "- PCI-OPTO-Relais-Karte", "- PCI-16/16", "- OPTO-PCI ..."};
const char* const kPCIEn[] = {"For digital Kolter-PCI cards:", "", "- PCI-Relay card", "- PCI-OPTO-Relay card",
                              "- PCI-16/16", "- OPTO-PCI ..."};

const TKartenTyp kPIO32{.NameDe = "ELV-PIO32-Karte", .NameEn = "ELV-PIO32 extension card", .Spanne = 4,
                        .MemoDe = kPIO32De, .MemoEn = kPIO32En};
// The span of 6 reaches from the two input bytes over the output word at base + 2 to register 4
// and the port after it.
const TKartenTyp kOpto3{.NameDe = "Kolter Opto-3 Karte", .NameEn = "Kolter Opto-3 card", .Spanne = 6,
                        .MemoDe = kOpto3De, .MemoEn = kOpto3En};
const TKartenTyp kPCID{.NameDe = "Digitale Kolter PCI-Karte", .NameEn = "Digital Kolter PCI card", .Spanne = 5,
                       .MemoDe = kPCIDe, .MemoEn = kPCIEn};

class TPCID_Dlg : public TKartenDlg {
 public:
  TPCID_Dlg()
      : TKartenDlg("PCID_Dlg", Tr(QStringLiteral("Digitale Kolter-PCI-Karte"), QStringLiteral("Digital Kolter-PCI extension card")),
                   1.75, 4, "Button1", "Button2") {
    // The texts come from the card class, so the list index can serve directly as the model
    // number.
    ModellCombo = Liste("Modellrahmen", Tr(QStringLiteral("Modell"), QStringLiteral("Type")), "ModellCombo",
                        TPCIDigitalkarte::ModellTexte(), false);
    OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information")));
    Anordnen();
  }
  QComboBox* ModellCombo;
};
}  // namespace

TPIO32::TPIO32() : TPortKarte(kPIO32) {
  NeuerPort(kPIO32AusPort);
  NeuerPort(kPIO32EinPort);
  PinsSammeln();
}

// Lists the card's four ports one per line, or a single line with "keine" for an address below
// 255. The loop also stops at the end of the port range: 0xFFFE gives two lines, $FFFE and $FFFF.
// toUpper applies to the number alone, so Name keeps its spelling.
void TPIO32::GetBelegung() {
  Belegung.clear();
  if (Adresse < 255) {
    Belegung << Name + QStringLiteral(": keine");
    return;
  }
  for (int i = 0; i < 4 && Adresse + i <= 0xFFFF; ++i)
    Belegung << Name + QStringLiteral(": $") + QStringLiteral("%1").arg(Adresse + i, 4, 16, QLatin1Char('0')).toUpper();
}

TOpto3::TOpto3() : TPortKarte(kOpto3) {
  NeuerPort(kOpto3AusPort);
  NeuerPort(kOpto3EinPort);
  PinsSammeln();
}

TPCIDigitalkarte::TPCIDigitalkarte() : TPortKarte(kPCID) { ModellBauen(Modell); }

QStringList TPCIDigitalkarte::ModellTexte() {
  return {Tr(QStringLiteral("8 Relais"), QStringLiteral("8 Relays")), Tr(QStringLiteral("16 Relais"), QStringLiteral("16 Relays")),
          Tr(QStringLiteral("16 Relais/16 OPTO-IN"), QStringLiteral("16 Relays/16 Inputs")),
          QStringLiteral("16 IN/16 OUT (TTL)"), QStringLiteral("16 IN/16 OUT (OPTO)")};
}

// An unknown model number leaves the card without ports. Unlike the analogue PCI card, this one
// does not call PortsAktualisieren here, so the dialog code does so after each rebuild.
void TPCIDigitalkarte::ModellBauen(uint8_t modell, bool sammeln) {
  Modell = modell;
  PortsBauen(modell < kModelle ? kModellPorts[modell] : std::span<const TKartenPortTyp* const>{}, sammeln);
}

void TPCIDigitalkarte::WriteDaten(TStream& s, TWriter& w) {
  w.WriteInteger(Modell);
  TPortKarte::WriteDaten(s, w);
}

// The model number is read first, as it was written, because the ports must exist before the base
// class reads its part.
void TPCIDigitalkarte::ReadDaten(TStream& s, TReader& r) {
  ModellBauen(uint8_t(r.ReadInteger() & 0xFF));
  TPortKarte::ReadDaten(s, r);
}

std::unique_ptr<QDialog> TPCIDigitalkarte::CreateKonfigDialog() { return std::make_unique<TPCID_Dlg>(); }

void TPCIDigitalkarte::getKonfigData() {
  auto* d = dynamic_cast<TPCID_Dlg*>(Dialog);
  if (!d) return;
  // Kept for PinsWiederherstellen, and therefore taken before the dialog can change Modell.
  GespeichertesModell = Modell;
  d->ModellCombo->setCurrentIndex(Modell < kModelle ? Modell : -1);
  AdresseZeigen(*d);
}

// Follows the model list while the dialog is open, so the pin list shows the ports of the chosen
// model. Nothing is undone here on a cancel; that is left to PinsWiederherstellen. Without a
// dialog the base class runs alone.
int TPCIDigitalkarte::ShowKonfigDialog() {
  auto* d = dynamic_cast<TPCID_Dlg*>(Dialog);
  if (d)
    d->BeiAenderung = [this, d] {
      const int m = d->ModellCombo->currentIndex();
      // Index -1 means no selection, and an unchanged model returns early so that its ports are
      // not rebuilt for nothing.
      if (m < 0 || m == Modell) return;
      // Not collected: a cancel restores the pins from the list of before.
      ModellBauen(uint8_t(m), false);
      PortsAktualisieren();
      d->PinEdit1->SetPortliste(Ports);
    };
  const int r = TPortKarte::ShowKonfigDialog();
  // The handler captures the card and the dialog by pointer and must not outlast this call.
  if (d) d->BeiAenderung = nullptr;
  return r;
}

// The ports of the old model have to be back before the base class restores the pins. If the model
// never changed, the present ports are kept.
void TPCIDigitalkarte::PinsWiederherstellen() {
  if (GespeichertesModell != Modell) {
    ModellBauen(GespeichertesModell, false);
    PortsAktualisieren();
  }
  TPortKarte::PinsWiederherstellen();
}

// The model is already in place from the handler, so the address is what is taken from the dialog.
// PinsSammeln then collects the pins that the handler's rebuilds left uncollected.
void TPCIDigitalkarte::setKonfigData() {
  if (auto* d = dynamic_cast<TPCID_Dlg*>(Dialog)) AdresseNehmen(*d);
  PinsSammeln();
  GetBelegung();
}

// As with the analogue cards, each class passes a card of its own to the base class.
TBTPIO32::TBTPIO32() : TBTHardware(std::make_unique<TPIO32>(), QStringLiteral("PIO32"), QStringLiteral("PIO 32")) {}
TBTOpto_3::TBTOpto_3() : TBTHardware(std::make_unique<TOpto3>(), QStringLiteral("Opto3-"), QStringLiteral("Opto3")) {}
TBTPCI_Digital::TBTPCI_Digital()
    : TBTHardware(std::make_unique<TPCIDigitalkarte>(), QStringLiteral("PCI-D"), QStringLiteral("PCI-Digital")) {}
