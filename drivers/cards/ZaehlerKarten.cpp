/*
 * Drives two port-addressed cards, a counter card and a relay card, from static tables that name
 * the pins and the function run for a pass. The constructors build their ports from these tables,
 * and the functions then move values between the port object and the hardware. The oscillator
 * choice travels from the dialog to Oszillator, and from there to the saved data and, in
 * ResetHardware, to the card. The relay port keeps its last write time in Tick, which its start
 * and pass functions share.
 */
#include "ZaehlerKarten.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "KartenDlg.h"
#include "PerformanceCounter.h"
#include "PortDriver.h"
#include "Sprache.h"

namespace {
// The registers of counter i start at base + 32 * i. Three bytes hold the magnitude, lowest first,
// and a fourth holds only the sign, so this is not two's complement: bytes 16, 2, 0 give 16 + 512
// = 528, and a nonzero sign byte makes it -528.
void Zaehlerlesen(TKartenPort& p) {
  for (int i = 0; i < 3; ++i) {
    const uint16_t z = uint16_t(p.Basis() + 32 * i);
    PortIn(z);  // read first; the card wants it, its value means nothing
    const uint8_t b0 = PortIn(z + 4), b1 = PortIn(z + 8), b2 = PortIn(z + 12);
    const long double wert = b0 + 256.0L * b1 + 65536.0L * b2;
    p.Pins[size_t(i)]->Wert = PortIn(z + 16) != 0 ? -wert : wert;
  }
}
void Counter1Aus(TKartenPort& p) { PortOut(p.Basis() + 252, uint8_t(p.Bits(0, 3))); }

// Milliseconds on the performance counter, which tests can replace.
int64_t Millisekunden() {
  // Long double keeps the product from overflowing 64 bits. The cast drops the fraction:
  // 25,000,000 counts at 10,000,000 per second give 2500.
  return int64_t((long double)QueryPerformanceCounter() * 1000.0L / (long double)QueryPerformanceFrequency());
}

void RelaisAus(TKartenPort& p) {
  const int64_t jetzt = Millisekunden();
  // A gap of 5 is skipped, 6 goes through. A skipped pass writes nothing and leaves Tick alone, so
  // a later pass sends the bits as they are then.
  if (jetzt - p.Tick <= 5) return;
  p.Tick = jetzt;
  const uint16_t b = p.Basis();
  PortOut(b, uint8_t(p.Bits(0, 8)));
  PortOut(b + 2, 1);
  p.Warte(2.0);
  PortOut(b + 2, 0);  // the strobe ends also when the run stopped during the wait
}
void RelaisStart(TKartenPort& p) { p.Tick = Millisekunden(); }

void RelaisEin(TKartenPort& p) {
  // One read serves all four inputs, so they belong to the same moment. The bits are not in pin
  // order and 0x80 counts inverted: 0x28 sets inputs 0, 2 and 3 and clears 1.
  const uint8_t s = PortIn(p.Basis() + 1);
  p.Setze(0, s & 0x20);
  p.Setze(1, s & 0x10);
  p.Setze(2, !(s & 0x80));
  p.Setze(3, s & 0x08);
}

// Zaehlerlesen indexes Pins 0 to 2 without a check, so this row must give the port at least three
// pins.
const TKartenPortTyp kZaehler{.Eingang = true, .NameDe = "Zähler-Eingänge", .NameEn = "Counter inputs",
                              .Reihe = {"Z", "Zähler ", "Counter ", 1, 3}, .Durchgang = Zaehlerlesen};
const TKartenPortTyp kCounterAus{.Eingang = false, .NameDe = "Digitalausgänge", .NameEn = "Digital outputs",
                                 .Reihe = {"DIO", "Out ", nullptr, 1, 3}, .Durchgang = Counter1Aus};
const TKartenPortTyp kRelais{.Eingang = false, .NameDe = "Relais", .NameEn = "Relays",
                             .Reihe = {"R", "Relais ", "Relay ", 1, 8}, .Durchgang = RelaisAus, .Start = RelaisStart};
// The input pins have names of their language.
const TKartenPortTyp kRelaisEinDe{.Eingang = true, .NameDe = "Eingänge (220V!)", .NameEn = "Inputs (220V!)",
                                  .Reihe = {"E", "Eingang ", nullptr, 1, 4}, .Durchgang = RelaisEin};
const TKartenPortTyp kRelaisEinEn{.Eingang = true, .NameDe = "Eingänge (220V!)", .NameEn = "Inputs (220V!)",
                                  .Reihe = {"I", "Input ", nullptr, 1, 4}, .Durchgang = RelaisEin};

const char* const kCounterDe[] = {"Kolter COUNTER-1 Karte", "für den Anschluß von", "drei Inkrementalgebern."};
const char* const kCounterEn[] = {"Kolter COUNTER-1 card"};
const char* const kRelaisDe[] = {"Hygrotec Relaiskarte", "", "- 8 Relais", "- Eingänge (220V!)", "- Watchdog timer"};
const char* const kRelaisEn[] = {"Hygrotec relay card", "", "- 8 Relays", "- 4 inputs (220V!)", "- Watchdog timer"};

const TKartenTyp kCounter1{.NameDe = "Kolter COUNTER-1", .Spanne = 255, .Vorgabe = 0xC000, .FeldEn = "Port address [HEX]",
                           .Stellen = 4, .MemoDe = kCounterDe, .MemoEn = kCounterEn};
const TKartenTyp kWatchdog{.NameDe = "Hygrotec Relaiskarte mit Watchdog", .NameEn = "Hygrotec relay card with watchdog",
                           .Spanne = 3, .FeldDe = "Portadresse [HEX]", .FeldEn = "Portadresse [HEX]",
                           .MemoDe = kRelaisDe, .MemoEn = kRelaisEn};

class TCounter1Dlg : public TKartenDlg {
 public:
  TCounter1Dlg() : TKartenDlg("Counter1Dlg", QStringLiteral("Kolter COUNTER-1"), 1.75, 4, "Button2", "Button1") {
    CB_OSC = Liste("GroupBox1", Tr(QStringLiteral("Oszillator"), QStringLiteral("Oscillator")), "CB_OSC",
                   TCounter1::Oszillatoren(), true);
    // Typed text must not join the list: it would get an index of its own, and setKonfigData would
    // no longer see it as -1.
    CB_OSC->setInsertPolicy(QComboBox::NoInsert);
    OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information")));
    Anordnen();
  }
  QComboBox* CB_OSC;
};
}  // namespace

TCounter1::TCounter1() : TPortKarte(kCounter1) {
  NeuerPort(kZaehler);
  NeuerPort(kCounterAus);
  PinsSammeln();
}

// The position in this list is the value kept in Oszillator and saved, so a new entry belongs at
// the end; elsewhere it would change the meaning of saved data.
QStringList TCounter1::Oszillatoren() {
  return {Tr(QStringLiteral("extern (via Pin 21)"), QStringLiteral("external (via Pin 21)")),
          Tr(QStringLiteral("4 MHz (nur optional)"), QStringLiteral("4 MHz (optional)")), QStringLiteral("20MHz")};
}

void TCounter1::ResetHardware() {
  if (Erreichbar()) {
    // The card counts its clock sources from 1: index 2 is sent as 3, and the byte 255 of a typed
    // text wraps to 0.
    PortOut(uint16_t(Adresse + 248), uint8_t(Oszillator + 1));
    for (int i = 0; i < 3; ++i) PortOut(uint16_t(Adresse + 32 * i), 0);
  }
  TPortKarte::ResetHardware();
}

void TCounter1::SimStart() {
  TPortKarte::SimStart();
  ResetHardware();
}

void TCounter1::WriteDaten(TStream& s, TWriter& w) {
  TPortKarte::WriteDaten(s, w);
  w.WriteInteger(Oszillator);
}

void TCounter1::ReadDaten(TStream& s, TReader& r) {
  TPortKarte::ReadDaten(s, r);
  Oszillator = uint8_t(r.ReadInteger() & 0xFF);
}

std::unique_ptr<QDialog> TCounter1::CreateKonfigDialog() { return std::make_unique<TCounter1Dlg>(); }

void TCounter1::getKonfigData() {
  auto* d = dynamic_cast<TCounter1Dlg*>(Dialog);
  if (!d) return;
  AdresseZeigen(*d);
  d->CB_OSC->setCurrentIndex(Oszillator < 3 ? Oszillator : -1);
}

// Looks the text up instead of taking the current index, so an entry typed out exactly still
// counts as that entry.
void TCounter1::setKonfigData() {
  if (auto* d = dynamic_cast<TCounter1Dlg*>(Dialog)) {
    AdresseNehmen(*d);
    // A typed text is index -1, kept as the byte 255.
    Oszillator = uint8_t(d->CB_OSC->findText(d->CB_OSC->currentText()));
  }
  GetBelegung();
}

// The language is looked at once, here; a later change of Sprache does not exchange the input
// port.
TWatchdogRel::TWatchdogRel() : TPortKarte(kWatchdog) {
  NeuerPort(kRelais);
  NeuerPort(Sprache == 1 ? kRelaisEinEn : kRelaisEinDe);
  PinsSammeln();
}

TBTCounter1::TBTCounter1() : TBTHardware(std::make_unique<TCounter1>(), QStringLiteral("CNT"), QStringLiteral("CNT")) {}
TBTWatchdogRelaiskarte::TBTWatchdogRelaiskarte()
    : TBTHardware(std::make_unique<TWatchdogRel>(), QStringLiteral("HTREL"),
                  Tr(QStringLiteral("Hygrotec Relais"), QStringLiteral("Hygrotec Relay"))) {}
