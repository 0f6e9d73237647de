/*
 * Drives two 8-channel converter cards through I/O ports, with one pass function for each
 * direction that TKartenPortTyp hands to the common card code. Between passes the functions keep
 * their place in the port object: Kanal is the channel whose turn it is, ZweiterSchritt and
 * Gewaehlt say which half of a two-part access comes next, and the start functions reset these. On
 * the ADA8 both directions also share one control byte. The ADA16-2 adds a selectable resolution,
 * set in its own dialog.
 */
#include "ADAKarten.h"

#include <QComboBox>
#include <QPushButton>

#include "KartenDlg.h"
#include "PerformanceCounter.h"
#include "PortDriver.h"
#include "Sprache.h"

// Copy of the control register at base + 3. Inputs and outputs each change only their own bits in
// it, so both must work on this one copy or they would wipe out each other's channel.
uint8_t TADA8::Steuerbyte = 0;

namespace {
uint8_t Weiter(uint8_t kanal) { return uint8_t(kanal + 1 > 7 ? 0 : kanal + 1); }

// One output takes two passes: the first raises bit 0x40, selects the channel in bits 0 to 2 and
// writes the value, the second drops 0x40 again. With channel 2 and a control byte of 0x08 the
// register gets 0x48, 0x4A and, a pass later, 0x0A.
void ADA8Aus(TKartenPort& p) {
  uint8_t& c = TADA8::Steuerbyte;
  const uint16_t b = p.Basis();
  if (!p.ZweiterSchritt) {
    const uint16_t raw = p.Raw(p.Kanal);
    c = uint8_t(c | 0x40);
    PortOut(b + 3, c);
    c = uint8_t((c & ~0x07) | p.Kanal);
    PortOut(b + 3, c);
    PortOut(b + 2, uint8_t(raw));
    p.Kanal = Weiter(p.Kanal);
    p.ZweiterSchritt = true;
  } else {
    c = uint8_t(c & ~0x40);
    PortOut(b + 3, c);
    p.ZweiterSchritt = false;
  }
}

void ADA8Ein(TKartenPort& p) {
  uint8_t& c = TADA8::Steuerbyte;
  const uint16_t b = p.Basis();
  // Reads the eight channels in one pass, after which Kanal is back where it began. The channel
  // sits in bits 3 to 5, so channel 5 is 0x28.
  for (int i = 0; i < 8; ++i) {
    c = uint8_t((c & ~0x38) | (p.Kanal << 3));
    PortOut(b + 3, c);
    p.Warte(-0.1);
    PortOut(b, 0x00);
    // Taken before the wait, so the time stamp belongs to the write above and not to the later
    // read.
    const int64_t zeit = QueryPerformanceCounter();
    p.Warte(-0.3);
    TPin& pin = *p.Pins[p.Kanal];
    RawZuWert(pin, PortIn(b));
    pin.Zeitstempel = zeit;
    p.Kanal = Weiter(p.Kanal);
  }
}

void ADA8Start(TKartenPort& p) {
  p.Kanal = 0;
  p.ZweiterSchritt = false;
}

// The 12-bit value is split: channel and upper four bits go to base + 2, the lower byte to base +
// 1. Channel 3 with 0xABC writes 0x3A, then 0xBC.
void ADA162Aus(TKartenPort& p) {
  const uint16_t b = p.Basis();
  const uint16_t raw = p.Raw(p.Kanal);
  PortOut(b + 2, uint8_t(((raw >> 8) & 0x0F) + p.Kanal * 16));
  PortOut(b + 1, uint8_t(raw));
  p.Kanal = Weiter(p.Kanal);
}

// A channel needs at least two passes: one selects it and waits, the following ones poll the
// status until bit 0 is set. Until then they return without touching the pin. The select byte
// holds the range above the channel, so range 2 and channel 5 give 0x25.
void ADA162Ein(TKartenPort& p) {
  const uint16_t b = p.Basis();
  const auto waehlen = [&] { PortOut(b, uint8_t(p.Bereich * 16 + p.Kanal)); };
  if (!p.Gewaehlt) {
    waehlen();
    p.Warte(2.0);
    p.Gewaehlt = true;
    return;
  }
  p.Status = PortIn(b + 2);
  if (!(p.Status & 0x01)) return;
  TPin& pin = *p.Pins[p.Kanal];
  const int64_t zeit = QueryPerformanceCounter();
  // Stays at the raw maximum when status bit 1 is set; the data bytes are then not read.
  uint16_t raw = pin.RawMax;
  if (!(p.Status & 0x02)) {
    const uint8_t hoch = PortIn(b + 1);
    const uint8_t tief = PortIn(b);
    raw = uint16_t(hoch * 256 + tief);
    if (raw == 0xFFFF) raw = 0;
  }
  RawZuWert(pin, raw);
  // The raw value is only the magnitude, which is why the input type runs from 0 to 2; the sign
  // comes from status bit 2 and has to be applied after the conversion.
  if (!(p.Status & 0x04)) pin.Wert = -pin.Wert;
  pin.Zeitstempel = zeit;
  p.Kanal = Weiter(p.Kanal);
  p.Gewaehlt = false;
  waehlen();
  p.Warte(1.0);
}

void ADA162Start(TKartenPort& p) {
  p.Kanal = 0;
  p.Gewaehlt = false;
}

void ADA162Aufloesung(TKartenPort& p) {
  if (p.Bereich < 0 || p.Bereich > 7) return;  // a typed text keeps the raw maximum
  // Each step down the list halves the raw span: index 0 is 16 bits with 65535, index 3 is 13 bits
  // with 8191.
  for (auto& pin : p.Pins) pin->RawMax = uint16_t(0xFFFF >> p.Bereich);
}

const TKartenPortTyp kADA8Aus{.Eingang = false, .NameDe = "Analog-Ausgänge", .NameEn = "Analogue outputs",
                              .Reihe = {"DA", "Kanal ", "Channel ", 0, 8}, .Min = 0, .Max = 2.55L, .RawMax = 255,
                              .Analog = true, .Durchgang = ADA8Aus, .Start = ADA8Start};
const TKartenPortTyp kADA8Ein{.Eingang = true, .NameDe = "Analog-Eingänge", .NameEn = "Analogue inputs",
                              .Reihe = {"AD", "Kanal ", "Channel ", 0, 8}, .Min = 0, .Max = 2.55L, .RawMax = 255,
                              .Analog = true, .Durchgang = ADA8Ein, .Start = ADA8Start};
const TKartenPortTyp kADA162Aus{.Eingang = false, .NameDe = "Analog-Ausgänge", .NameEn = "Analogue outputs",
                                .Reihe = {"DA", "Kanal ", "Channel ", 0, 8}, .Min = -2, .Max = 2, .RawMax = 4095,
                                .Durchgang = ADA162Aus, .Start = ADA162Start};
const TKartenPortTyp kADA162Ein{.Eingang = true, .NameDe = "Analog-Eingänge", .NameEn = "Analogue inputs",
                                .Reihe = {"AD", "Kanal ", "Channel ", 0, 8}, .Min = 0, .Max = 2, .RawMax = 65535,
                                .Durchgang = ADA162Ein, .Start = ADA162Start, .Zusatz = TKartenZusatz::Bereich,
                                .BereichAnwenden = ADA162Aufloesung};

const char* const kADA8De[] = {"ADA8 AD/DA-Wandlerkarte mit", "", "- 8 analogen Eingängen", "- 8 analogen Ausgängen",
                               "- +/-2.55 Volt"};
const char* const kADA8En[] = {"The ADA8 AD/DA-converter", "card is equipped with:", "", "- 8 analogue inputs",
                               "- 8 analogue outputs", "- +/-2.55 Volt"};
const char* const kADA162De[] = {"ELV- ADA 16-2 Wandlerkarte", "mit acht Analogeingängen  und", "acht Analogausgängen +/- 2V."};
const char* const kADA162En[] = {"ELV ADA 16-2 extension card", "with eight analogue inputs", "and eight analogue outputs.",
                                 "Range +/- 2 Volt"};

const TKartenTyp kADA8{.NameDe = "ELV ADA8 Wandlerkarte", .NameEn = "ELV ADA8 extension card", .Spanne = 6,
                       .NurNullAus = true, .Vorgabe = 0x300, .MemoDe = kADA8De, .MemoEn = kADA8En};
const TKartenTyp kADA162{.NameDe = "ELV ADA16-2 Wandlerkarte", .NameEn = "ELV ADA16-2 extension card", .Spanne = 6,
                         .NurNullAus = true, .Vorgabe = 0x300, .FeldDe = "Portadresse [HEX]",
                         .FeldEn = "Port address [hex]", .MemoDe = kADA162De, .MemoEn = kADA162En};

class TADA162DLG : public TKartenDlg {
 public:
  TADA162DLG() : TKartenDlg("ADA162DLG", QStringLiteral("ELV ADA 16-2"), 1.75, 4, "Button2", "Button1") {
    CB_ADBits = Liste("GroupBox1", Tr(QStringLiteral("Auflösung A/D-Wandler"), QStringLiteral("A/D converter resolution")),
                      "CB_ADBits", TADA162::Aufloesungen(), true);
    // Keeps a typed text out of the list, so that findText in setKonfigData returns -1 for it.
    CB_ADBits->setInsertPolicy(QComboBox::NoInsert);
    OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>")));
    Anordnen();
  }
  QComboBox* CB_ADBits;
};
}  // namespace

TADA8::TADA8() : TPortKarte(kADA8) {
  NeuerPort(kADA8Aus);
  NeuerPort(kADA8Ein);
  PinsSammeln();
}

void TADA8::SimStart() {
  TPortKarte::SimStart();
  PortsAktualisieren();
}

// The order matters: the index is the number of bits that ADA162Aufloesung shifts away, so "12
// Bit" at index 4 gives 4095.
QStringList TADA162::Aufloesungen() {
  return {"16 Bit", "15 Bit", "14 Bit", "13 Bit", "12 Bit", "11 Bit", "10 Bit", "  9 Bit"};
}

TADA162::TADA162() : TPortKarte(kADA162) {
  NeuerPort(kADA162Aus);
  NeuerPort(kADA162Ein).SetBereich(0, false);
  PinsSammeln();
}

void TADA162::SimStart() {
  TPortKarte::SimStart();
  PortsAktualisieren();
}

std::unique_ptr<QDialog> TADA162::CreateKonfigDialog() { return std::make_unique<TADA162DLG>(); }

void TADA162::getKonfigData() {
  auto* d = dynamic_cast<TADA162DLG*>(Dialog);
  if (!d) return;
  AdresseZeigen(*d);
  // A resolution that is not in the list shows as no selection.
  d->CB_ADBits->setCurrentIndex(Eingaenge().Bereich >= 0 && Eingaenge().Bereich < 8 ? Eingaenge().Bereich : -1);
}

void TADA162::setKonfigData() {
  if (auto* d = dynamic_cast<TADA162DLG*>(Dialog)) {
    AdresseNehmen(*d);
    // A text typed into the list is no resolution of the list.
    Eingaenge().SetBereich(d->CB_ADBits->findText(d->CB_ADBits->currentText()), false);
  }
  PinsSammeln();
  GetBelegung();
}

TBTADA8::TBTADA8() : TBTHardware(std::make_unique<TADA8>(), QStringLiteral("ADA8-"), QStringLiteral("ELV - ADA 8")) {}
TBTADA16_2::TBTADA16_2()
    : TBTHardware(std::make_unique<TADA162>(), QStringLiteral("ADA16-"), QStringLiteral("ELV ADA 16-2")) {}
