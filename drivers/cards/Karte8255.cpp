/*
 * Drives a single 8255 chip and the AD12LC card by handing the generic card class constant table
 * rows, each with a pass function for its port. In both classes the control word is the stored
 * source of the port directions: it is saved with the card, picks the input or output row of a
 * port and is written to the hardware by ResetHardware. While a settings dialog is open the ports
 * already follow its buttons but Steuerwort stays unchanged, so a cancel can derive the old
 * directions from it. SimStart runs the base start first and then ResetHardware.
 */
#include "Karte8255.h"

#include <QRadioButton>

#include "DialogHost.h"
#include "KartenDlg.h"
#include "PinEdit.h"
#include "PortDriver.h"
#include "Sprache.h"

namespace {
// Ports A and B: a whole byte at the port's own register.
void Port8255(TKartenPort& p) {
  // Bit k of the byte belongs to pin k. An output pin counts as high above 2.5; an input pin is
  // set to 5 or 0.
  if (p.Eingang)
    p.SetzeBits(0, 8, PortIn(p.Adresse));
  else
    PortOut(p.Adresse, uint8_t(p.Bits(0, 8)));
}

// The halves of port C sit at the control register: read through port C
// below it, written bit by bit with set/reset commands.
void PortC(TKartenPort& p, int erstesBit) {
  if (p.Eingang) {
    // Adresse is base + 3 here, so port C is one below. For the upper half a read of 0xA5 is
    // shifted to 0xA; for the lower half it stays 0xA5 and SetzeBits takes only the four low bits,
    // 5.
    p.SetzeBits(0, 4, uint32_t(PortIn(uint16_t(p.Adresse - 1))) >> erstesBit);
    return;
  }
  // Bits 1..3 of a command hold the bit number and bit 0 the level: pin 1 of the upper half, when
  // high, sends ((1 + 4) << 1) + 1 = 11. Going bit by bit leaves the other half of port C
  // untouched, which may have another direction.
  for (int i = 0; i < 4; ++i) PortOut(p.Adresse, uint8_t(((i + erstesBit) << 1) + (p.Hoch(i) ? 1 : 0)));
}
void PortCL(TKartenPort& p) { PortC(p, 0); }
void PortCH(TKartenPort& p) { PortC(p, 4); }

constexpr TKartenPinReihe Acht(const char* name, const char* beschreibung) { return {name, beschreibung, nullptr, 0, 8}; }

// The two rows of a pair must have the same number of pins, because SetTyp swaps the row under
// existing pins and neither adds nor removes one.
const TKartenPortTyp kAAus{.Eingang = false, .NameDe = "8255 Port A als Ausgang", .NameEn = "8255 Port A as output",
                           .Reihe = Acht("AA", "Port A - Bit "), .Versatz = 0, .Durchgang = Port8255};
const TKartenPortTyp kAEin{.Eingang = true, .NameDe = "8255 Port A als Eingang", .NameEn = "8255 Port A as input",
                           .Reihe = Acht("EA", "Port A - Bit "), .Versatz = 0, .Durchgang = Port8255};
const TKartenPortTyp kBAus{.Eingang = false, .NameDe = "8255 Port B als Ausgang", .NameEn = "8255 Port B as output",
                           .Reihe = Acht("AB", "Port B - Bit "), .Versatz = 1, .Durchgang = Port8255};
const TKartenPortTyp kBEin{.Eingang = true, .NameDe = "8255 Port B als Eingang", .NameEn = "8255 Port B as input",
                           .Reihe = Acht("EB", "Port B - Bit "), .Versatz = 1, .Durchgang = Port8255};
const TKartenPortTyp kCLAus{.Eingang = false, .NameDe = "8255 Port C als Ausgang (Bit 0..3)",
                            .NameEn = "8255 Port C as output (Bit 0..3)", .Reihe = {"AC", "Port C - Bit ", nullptr, 0, 4},
                            .Versatz = 3, .Durchgang = PortCL};
const TKartenPortTyp kCLEin{.Eingang = true, .NameDe = "8255 Port C als Eingang (Bit 0..3)",
                            .NameEn = "8255 Port C as input (Bit 0..3)", .Reihe = {"EC", "Port C - Bit ", nullptr, 0, 4},
                            .Versatz = 3, .Durchgang = PortCL};
// The names start at 4 but the pin indexes at 0: index 0 of this port is AC4, and PortCH adds the
// 4 again for the hardware.
const TKartenPortTyp kCHAus{.Eingang = false, .NameDe = "8255 Port C als Ausgang (Bit 4..7)",
                            .NameEn = "8255 Port C as output (Bit 4..7)", .Reihe = {"AC", "Port C - Bit ", nullptr, 4, 4},
                            .Versatz = 3, .Durchgang = PortCH};
const TKartenPortTyp kCHEin{.Eingang = true, .NameDe = "8255 Port C als Eingang (Bit 4..7)",
                            .NameEn = "8255 Port C as input (Bit 4..7)", .Reihe = {"EC", "Port C - Bit ", nullptr, 4, 4},
                            .Versatz = 3, .Durchgang = PortCH};

// The ports in order, as output and as input, with their bit of the control word.
struct TRichtung {
  const TKartenPortTyp* Aus;
  const TKartenPortTyp* Ein;
  uint8_t Bit;
};
// The index k is shared with the ports made in the constructor and with the button arrays below,
// so all of them must keep the order A, B, C low, C high. A set bit means input: 0x8A holds 0x08
// and 0x02, so port B and the upper half of C are inputs, the other two outputs.
constexpr TRichtung kRichtungen[4] = {{&kAAus, &kAEin, 0x10}, {&kBAus, &kBEin, 0x02}, {&kCLAus, &kCLEin, 0x01},
                                      {&kCHAus, &kCHEin, 0x08}};

const char* const kMemo8255De[] = {"Um Karten mit mehreren 8255 anzusteuern", "verwenden Sie dieses Bauteil mehrmals.",
                                   "Die Adresse bezieht sich auf den Chip."};
const char* const kMemo8255En[] = {"Use this component several times to", "control cards with more than one ",
                                   "8255-Chip."};
// The span reaches the control register at base + 3, which PortC and ResetHardware write.
const TKartenTyp k8255{.NameDe = "8255-Interface-Chip", .Spanne = 3, .FeldEn = "Port address [hex]",
                       .MemoDe = kMemo8255De, .MemoEn = kMemo8255En};

// AD12LC registers above the base.
constexpr uint16_t kMux = 1, kStatus = 2, kSteuer = 3, kStart = 4, kHoch = 6, kTief = 7;

// A scan in three steps, at most one per pass, so no pass waits for the converter: select a
// channel, start it, fetch the result once status bit 7 is clear. Until then a started channel
// makes the pass do nothing. A round of all 16 channels thus takes at least 48 passes.
void AD12Analog(TKartenPort& p) {
  const uint16_t b = p.Basis();
  const bool bereit = !(PortIn(b + kStatus) & 0x80);
  if (bereit && p.Gewaehlt && p.Gestartet) {
    p.Gewaehlt = p.Gestartet = false;
    const uint8_t hoch = PortIn(b + kHoch);
    const uint8_t tief = PortIn(b + kTief);
    // The first register holds the upper eight bits, the second the lower four in its top half:
    // 0xAB and 0xC0 give 0xAB0 + 0xC = 0xABC. The largest result is 4095, the RawMax of this port.
    p.Messen(p.Kanal, uint16_t(hoch * 16 + (tief >> 4)));
  } else if (!p.Gewaehlt) {
    // The channel advances before it is selected, so a new card measures channel 1 first and
    // reaches 0 after 15.
    p.Kanal = uint8_t(p.Kanal + 1 > 15 ? 0 : p.Kanal + 1);
    PortOut(b + kMux, p.Kanal);
    p.Gewaehlt = true;
  } else if (!p.Gestartet) {
    p.Gestartet = true;
    PortIn(b + kStart);  // the read starts the conversion
  }
}

// Only the polarity counts, the range index is not used. Both ranges are 5 wide, so the step per
// count is the same.
void AD12Bereich(TKartenPort& p) {
  for (auto& pin : p.Pins) {
    pin->Min = p.Unipolar ? 0.0L : -2.5L;
    pin->Max = p.Unipolar ? 5.0L : 2.5L;
  }
}

// Both directions share these pins, so a change of direction keeps the table's names.
const TKartenPin kAD12Digital[] = {{"P1", "Port A - Bit 0"}, {"P2", "Port A - Bit 1"}, {"P3", "Port A - Bit 2"},
                                   {"P4", "Port A - Bit 3"}, {"P5", "Port A - Bit 4"}, {"P6", "Port A - Bit 5"},
                                   {"P7", "Port A - Bit 6"}, {"P8", "Port A - Bit 7"}};
const TKartenPortTyp kAD12Analog{.Eingang = true, .NameDe = "AD12LC Analogeingänge", .NameEn = "AD12LC analogue inputs",
                                 .Reihe = {"A", "Analog ", "Analogue ", 0, 16}, .RawMax = 4095,
                                 .Durchgang = AD12Analog, .Zusatz = TKartenZusatz::Polaritaet,
                                 .BereichAnwenden = AD12Bereich};
const TKartenPortTyp kAD12DigitalEin{.Eingang = true, .NameDe = "AD12LC Digitalport als Eingang",
                                     .NameEn = "AD12LC digital port as input", .Pins = kAD12Digital,
                                     .Durchgang = Port8255};
const TKartenPortTyp kAD12DigitalAus{.Eingang = false, .NameDe = "AD12LC Digitalport als Ausgang",
                                     .NameEn = "AD12LC digital port as output", .Pins = kAD12Digital,
                                     .Durchgang = Port8255};

const char* const kMemoAD12De[] = {"Kolter AD12LC Meßkarte (ISA)", "", "- 16 analoge Eingänge ", "- digitaler 8 Bit-I/O-Port"};
const char* const kMemoAD12En[] = {"Kolter ADC12LC card (ISA)", "", "- 16 analogue inputs", "- digital I/O-port (8 bit)"};
const TKartenTyp kAD12{.NameDe = "Kolter AD12LC", .Spanne = 7, .MemoDe = kMemoAD12De, .MemoEn = kMemoAD12En};

// Keeps the low eight bits, so a larger stored number is cut and not refused: 0x18A becomes 0x8A.
uint8_t Byte(TReader& r) { return uint8_t(r.ReadInteger() & 0xFF); }
}  // namespace

T8255Interface::T8255Interface() : TPortKarte(k8255) {
  // All four start as outputs; Richtungen then switches those whose bit is set and fills the flat
  // list.
  for (const TRichtung& r : kRichtungen) NeuerPort(*r.Aus);
  Richtungen(Steuerwort);
}

void T8255Interface::PortRichtungen(uint8_t wort) {
  for (int k = 0; k < 4; ++k) Port(k).SetTyp(wort & kRichtungen[k].Bit ? *kRichtungen[k].Ein : *kRichtungen[k].Aus);
}

void T8255Interface::Richtungen(uint8_t wort) {
  PortRichtungen(wort);
  PinsSammeln();
}

void T8255Interface::ResetHardware() {
  // The mode word has to go out before any output value, since an 8255 clears its output latches
  // when it receives one.
  if (Erreichbar()) PortOut(uint16_t(Adresse + 3), Steuerwort);
  TPortKarte::ResetHardware();
}

void T8255Interface::SimStart() {
  TPortKarte::SimStart();
  ResetHardware();
}

void T8255Interface::WriteDaten(TStream& s, TWriter& w) {
  TPortKarte::WriteDaten(s, w);
  w.WriteInteger(Steuerwort);
}

void T8255Interface::ReadDaten(TStream& s, TReader& r) {
  TPortKarte::ReadDaten(s, r);
  Steuerwort = Byte(r);
  // Loading a port does not change its row, so the directions must be derived again from the word
  // just read.
  Richtungen(Steuerwort);
}

std::unique_ptr<QDialog> T8255Interface::CreateKonfigDialog() { return std::make_unique<TDlg8255>(); }

namespace {
std::array<QRadioButton*, 4> EinKnoepfe(TDlg8255& d) {
  return {d.A_alsEingang, d.B_alsEingang, d.CL_alsEingang, d.CH_alsEingang};
}
std::array<QRadioButton*, 4> AusKnoepfe(TDlg8255& d) {
  return {d.A_alsAusgang, d.B_alsAusgang, d.CL_alsAusgang, d.CH_alsAusgang};
}
uint8_t WortAus(TDlg8255& d) {
  // Bit 7 marks a mode word; with it clear the chip would take the byte as a set/reset command for
  // port C.
  uint8_t w = 0x80;
  for (int k = 0; k < 4; ++k)
    if (EinKnoepfe(d)[size_t(k)]->isChecked()) w |= kRichtungen[k].Bit;
  return w;
}
}  // namespace

void T8255Interface::getKonfigData() {
  auto* d = dynamic_cast<TDlg8255*>(Dialog);
  if (!d) return;
  AdresseZeigen(*d);
  for (int k = 0; k < 4; ++k) {
    const bool ein = Steuerwort & kRichtungen[k].Bit;
    // setChecked raises no clicked signal, so filling the dialog does not call BeiAenderung.
    EinKnoepfe(*d)[size_t(k)]->setChecked(ein);
    AusKnoepfe(*d)[size_t(k)]->setChecked(!ein);
  }
}

// Shows the chosen directions at once while the dialog runs. The callback holds this card and the
// dialog, so it is removed as soon as the dialog has closed.
int T8255Interface::ShowKonfigDialog() {
  auto* d = dynamic_cast<TDlg8255*>(Dialog);
  if (d)
    d->BeiAenderung = [this, d] {
      // Not collected: a cancel restores the pins from the list of before.
      PortRichtungen(WortAus(*d));
      d->PinEdit1->SetPortliste(Ports);
    };
  const int r = TPortKarte::ShowKonfigDialog();
  // A cancel has set the directions back with the pins; after OK setKonfigData sets them.
  if (d) d->BeiAenderung = nullptr;
  return r;
}

void T8255Interface::PinsWiederherstellen() {
  // Steuerwort still holds the word from before the dialog, because the preview never writes it.
  PortRichtungen(Steuerwort);
  TPortKarte::PinsWiederherstellen();
}

void T8255Interface::setKonfigData() {
  auto* d = dynamic_cast<TDlg8255*>(Dialog);
  if (!d) return;
  Steuerwort = WortAus(*d);
  AdresseNehmen(*d);
  Richtungen(Steuerwort);
  GetBelegung();
}

TAD12LC::TAD12LC() : TPortKarte(kAD12) {
  // Analog() and Digital() fetch by index, so this order is fixed. The digital port starts as
  // input to match bit 0x10 in the initial control word 0x98.
  NeuerPort(kAD12Analog).SetBereich(0, true);
  NeuerPort(kAD12DigitalEin);
  PinsSammeln();
}

// Changes the port alone: callers must keep Steuerwort and the flat list in step with it.
void TAD12LC::DigitalRichtung(bool eingang) { Digital().SetTyp(eingang ? kAD12DigitalEin : kAD12DigitalAus); }

void TAD12LC::ResetHardware() {
  // When the card is not running this returns before the base reset too.
  if (!Laeuft || !Erreichbar()) return;
  // A conversion under way is dropped. Kanal stays, so the scan goes on with the channel after it.
  Analog().Gewaehlt = Analog().Gestartet = false;
  PortOut(uint16_t(Adresse + kSteuer), Steuerwort);
  TPortKarte::ResetHardware();
}

void TAD12LC::SimStart() {
  TPortKarte::SimStart();
  ResetHardware();
}

void TAD12LC::WriteDaten(TStream& s, TWriter& w) {
  TPortKarte::WriteDaten(s, w);
  w.WriteInteger(Steuerwort);
}

void TAD12LC::ReadDaten(TStream& s, TReader& r) {
  TPortKarte::ReadDaten(s, r);
  Steuerwort = Byte(r);
  // The polarity needs no step here, as the analogue port reads it with its own record.
  DigitalRichtung(Steuerwort & 0x10);
  PinsSammeln();
}

std::unique_ptr<QDialog> TAD12LC::CreateKonfigDialog() { return std::make_unique<TAD12LC_Dlg>(); }

void TAD12LC::getKonfigData() {
  auto* d = dynamic_cast<TAD12LC_Dlg*>(Dialog);
  if (!d) return;
  // The preview changes the polarity in the port itself, and no control word bit holds it, so the
  // old value is kept here for a cancel.
  gespeichertUnipolar_ = Analog().Unipolar;
  AdresseZeigen(*d);
  d->unipolar->setChecked(Analog().Unipolar);
  d->bipolar->setChecked(!Analog().Unipolar);
  d->alsEingang->setChecked(Steuerwort & 0x10);
  d->alsAusgang->setChecked(!(Steuerwort & 0x10));
}

int TAD12LC::ShowKonfigDialog() {
  auto* d = dynamic_cast<TAD12LC_Dlg*>(Dialog);
  if (d)
    d->BeiAenderung = [this, d] {
      Analog().SetBereich(0, d->unipolar->isChecked());
      // SetTyp writes the table's pin names, so without this test a click on the polarity would
      // also overwrite changed names of the digital pins.
      if (d->alsEingang->isChecked() != Digital().Eingang) DigitalRichtung(d->alsEingang->isChecked());
      d->PinEdit1->SetPortliste(Ports);
    };
  const int r = TPortKarte::ShowKonfigDialog();
  if (d) d->BeiAenderung = nullptr;
  // A cancel has set the digital direction back with the pins; after OK setKonfigData sets it.
  if (r != mrOk) Analog().SetBereich(0, gespeichertUnipolar_);
  return r;
}

void TAD12LC::PinsWiederherstellen() {
  DigitalRichtung(Steuerwort & 0x10);
  TPortKarte::PinsWiederherstellen();
}

void TAD12LC::setKonfigData() {
  auto* d = dynamic_cast<TAD12LC_Dlg*>(Dialog);
  if (!d) return;
  // The word is built anew: 0x88 for an output, 0x88 | 0x10 = 0x98 for an input.
  Steuerwort = 0x88;
  AdresseNehmen(*d);
  Analog().SetBereich(0, d->unipolar->isChecked());
  if (d->alsEingang->isChecked()) Steuerwort |= 0x10;
  DigitalRichtung(d->alsEingang->isChecked());
  PortsAktualisieren();
  PinsSammeln();
  // Comes after the address and the word are taken, since it writes the word to Adresse + 3.
  ResetHardware();
  GetBelegung();
}

TBTChip8255::TBTChip8255()
    : TBTHardware(std::make_unique<T8255Interface>(), QStringLiteral("8255-"), QStringLiteral("8255-Port")) {}

TBTAD12::TBTAD12() : TBTHardware(std::make_unique<TAD12LC>(), QStringLiteral("AD12-"), QStringLiteral("AD12LC")) {}
