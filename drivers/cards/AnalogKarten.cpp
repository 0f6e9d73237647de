/*
 * Drives four Kolter analogue cards through port I/O, each described by constant tables that name
 * its ports, pins, value ranges and the function run on a pass. The output functions write their
 * channels in one go, while the two converter functions keep their place in the port's Gewaehlt,
 * Gestartet and Kanal and go one step further per call. Three cards tie their ports to a dialog
 * whose changes act on the ports at once, so the old settings are noted first and put back on a
 * cancel. List positions in those dialogs double as the range and model numbers.
 */
#include "AnalogKarten.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "AxControl.h"
#include "DialogHost.h"
#include "KartenDlg.h"
#include "PinEdit.h"
#include "PortDriver.h"
#include "Sprache.h"

namespace {
// Channel i sits at base + 2 * i as a 16-bit word, so at 0x300 the four channels go to 0x300,
// 0x302, 0x304 and 0x306. The value of the closing read is dropped; it is there for its effect on
// the card and has to follow the four writes.
void DAC4Aus(TKartenPort& p) {
  for (int i = 0; i < 4; ++i) PortOutW(uint16_t(p.Basis() + 2 * i), p.Raw(i));
  PortIn(p.Basis());
}

// The ADGVT takes every register write six times in a row.
void Sechsmal(uint16_t port, uint8_t wert) {
  for (int i = 0; i < 6; ++i) PortOut(port, wert);
}

// One conversion takes at least three calls: choose the channel, start, then fetch once bit 0 at
// the base has gone low. While the converter is busy no branch matches and the call returns at
// once, so the simulation never waits here. A full round over 16 channels therefore needs 48
// passes or more.
void ADGVTEin(TKartenPort& p) {
  const uint16_t b = p.Basis();
  const bool bereit = !(PortIn(b) & 0x01);
  if (bereit && p.Gewaehlt && p.Gestartet) {
    // Both flags fall together, so the next call chooses the following channel. Clearing just one
    // of them would skip the choice or the start.
    p.Gewaehlt = p.Gestartet = false;
    for (uint8_t w : {1, 3, 1}) Sechsmal(b + 1, w);
    uint16_t raw = 0;
    // The bits arrive highest first, one for each 3-then-1 toggle of bit 1 in the control
    // register. A bit counts as one only if the whole byte reads 0xFF; a one followed by fifteen
    // zeros gives 0x8000.
    for (int bit = 0; bit < 16; ++bit) {
      Sechsmal(b + 1, 3);
      raw = uint16_t((raw << 1) | (PortIn(b) == 0xFF ? 1 : 0));
      Sechsmal(b + 1, 1);
    }
    p.Messen(p.Kanal, raw);
  } else if (!p.Gewaehlt) {
    // The channel moves on before it is used and wraps from 15 to 0, so a scan that starts with
    // Kanal at 0 measures channel 1 first.
    p.Kanal = uint8_t(p.Kanal + 1 > 15 ? 0 : p.Kanal + 1);
    Sechsmal(b, p.Kanal);
    p.Gewaehlt = true;
  } else if (!p.Gestartet) {
    p.Gestartet = true;
    // The start toggles bit 1 with bit 0 held low, whereas the fetch above keeps bit 0 high
    // throughout.
    for (uint8_t w : {0, 2, 0}) Sechsmal(b + 1, w);
  }
}

// Turns the range number into symmetric pin limits. Range 0 is 10/3, about 3.33 V, which the
// dialog shows as 3.3 Volt. An unknown number leaves the limits as they were.
void ADGVTBereich(TKartenPort& p) {
  long double max = 0;
  switch (p.Bereich) {
    case 0: max = (long double)(10.0 / 3.0); break;
    case 1: max = 5; break;
    case 2: max = 10; break;
    default: return;
  }
  for (auto& pin : p.Pins) {
    pin->Min = -max;
    pin->Max = max;
  }
}

// PCI analogue: the A/D scan one step per pass.
void PCIAD(TKartenPort& p) {
  // The same three-step scan as ADGVTEin, but here the ready bit is at base + 1 and counts when it
  // is high.
  const uint16_t b = p.Basis();
  const bool bereit = PortIn(b + 1) & 0x01;
  if (bereit && p.Gewaehlt && p.Gestartet) {
    p.Gewaehlt = p.Gestartet = false;
    // Writing 1 or 3 to the base picks which half of the result the next read there returns, so
    // each write must stay directly before its read. Halves of 0x12 and 0x34 give 0x12 * 256 +
    // 0x34 = 0x1234.
    PortOut(b, 1);
    const uint8_t hoch = PortIn(b);
    PortOut(b, 3);
    const uint8_t tief = PortIn(b);
    p.Messen(p.Kanal, uint16_t(hoch * 256 + tief));
  } else if (!p.Gewaehlt) {
    p.Kanal = uint8_t(p.Kanal + 1 > 15 ? 0 : p.Kanal + 1);
    PortOut(b + 4, p.Kanal);
    p.Gewaehlt = true;
  } else if (!p.Gestartet) {
    p.Gestartet = true;
    PortOut(b, 1);
    PortOut(b, 0);
  }
}

// The rows follow the entries of Spannungscombo in TPCIA_Dlg; row 4, for example, is 0 to 2.5 V.
// The check guards the array, since a stored range can be as high as 255.
void PCIADBereich(TKartenPort& p) {
  static constexpr long double kBereiche[5][2] = {{-10, 10}, {0, 10}, {-5, 5}, {0, 5}, {0, 2.5L}};
  if (p.Bereich < 0 || p.Bereich > 4) return;
  for (auto& pin : p.Pins) {
    pin->Min = kBereiche[p.Bereich][0];
    pin->Max = kBereiche[p.Bereich][1];
  }
}

// The channels lie 8 ports apart, with the low byte at base + 32 and the high byte 4 ports above
// it. Channel 2 at its full 4095 (0x0FFF) writes 0xFF to base + 48 and 0x0F to base + 52. The read
// at the end discards its value and comes once, after all eight writes.
void PCIDA(TKartenPort& p) {
  const uint16_t b = p.Basis();
  for (int i = 0; i < 4; ++i) {
    const uint16_t raw = p.Raw(i);
    PortOut(uint16_t(b + 32 + 8 * i), uint8_t(raw));
    PortOut(uint16_t(b + 36 + 8 * i), uint8_t(raw >> 8));
  }
  PortIn(b + 29);
}
void PCIDigitalAus(TKartenPort& p) { PortOut(p.Basis() + 16, p.Hoch(0) ? 1 : 0); }
void PCIDigitalEin(TKartenPort& p) { p.Setze(0, PortIn(p.Basis() + 17) & 0x02); }

// Here the channels are 4 ports apart, so the last word goes to base + 12. The write to base + 56
// follows once all four values are out.
void DAC416Aus(TKartenPort& p) {
  for (int i = 0; i < 4; ++i) PortOutW(uint16_t(p.Basis() + 4 * i), p.Raw(i));
  PortOut(p.Basis() + 56, 0);
}
void DAC416Digital(TKartenPort& p) { PortOut(p.Basis() + 60, uint8_t(p.Bits(0, 2))); }

// The polarity moves only the lower limit: range 1 gives -5 to 5 V when bipolar and 0 to 5 V when
// unipolar.
void DAC416Bereich(TKartenPort& p) {
  static constexpr long double kMax[3] = {2.5L, 5, 10};
  if (p.Bereich < 0 || p.Bereich > 2) return;
  for (auto& pin : p.Pins) {
    pin->Max = kMax[p.Bereich];
    pin->Min = p.Unipolar ? 0 : -kMax[p.Bereich];
  }
}

const TKartenPortTyp kDAC4Port{.Eingang = false, .NameDe = "DAC4 Analogausgänge", .NameEn = "DAC4 Analogue outputs",
                               .Reihe = {"K", "Kanal ", "Channel ", 1, 4}, .Min = -10, .Max = 10, .RawMax = 4095,
                               .Durchgang = DAC4Aus};
const TKartenPortTyp kADGVTPort{.Eingang = true, .NameDe = "ADGVT Analogeingänge", .NameEn = "ADGVT analogue inputs",
                                .Reihe = {"K", "Kanal ", "Channel ", 1, 16}, .Min = -10, .Max = 10, .RawMax = 65535,
                                .Durchgang = ADGVTEin, .Zusatz = TKartenZusatz::Bereich, .BereichAnwenden = ADGVTBereich};

// Unlike the ADGVT port this one has no Zusatz, because the card itself writes the range to the
// stream in TPCIAnalogkarte::WriteDaten.
const TKartenPortTyp kPCIAD{.Eingang = true, .NameDe = "Analog-Eingänge", .NameEn = "Analogue inputs",
                            .Reihe = {"A", "Analog ", "Analogue ", 0, 16}, .Min = -10, .Max = 10, .RawMax = 65535,
                            .Durchgang = PCIAD, .BereichAnwenden = PCIADBereich};
// The order is the channel order in PCIDA, so DAA goes to base + 32. The third short name, DAC,
// means output C.
const TKartenPin kPCIDAPins[] = {{"DAA", "DAC A out"}, {"DAB", "DAC B out"}, {"DAC", "DAC C out"}, {"DAD", "DAC D out"}};
const TKartenPortTyp kPCIDA{.Eingang = false, .NameDe = "Analog-Ausgänge", .NameEn = "Analogue outputs",
                            .Pins = kPCIDAPins, .Min = -10, .Max = 10, .RawMax = 4095, .Durchgang = PCIDA};
const TKartenPin kDOPin[] = {{"DO", "Digital Out"}};
const TKartenPin kDIPin[] = {{"DI", "Digital In"}};
const TKartenPortTyp kPCIDO{.Eingang = false, .NameDe = "Digital-Ausgang", .NameEn = "Digital output", .Pins = kDOPin,
                            .Durchgang = PCIDigitalAus};
const TKartenPortTyp kPCIDI{.Eingang = true, .NameDe = "Digital-Eingang", .NameEn = "Digital input", .Pins = kDIPin,
                            .Durchgang = PCIDigitalEin};
const TKartenPortTyp* const kPCIModell0[] = {&kPCIAD, &kPCIDO, &kPCIDI};
const TKartenPortTyp* const kPCIModell1[] = {&kPCIAD, &kPCIDA, &kPCIDO, &kPCIDI};
const TKartenPortTyp* const kPCIModell2[] = {&kPCIDA, &kPCIDO, &kPCIDI};
// Indexed by Modell. HatAD and BereichAnwenden rely on models 0 and 1 having the A/D port first,
// and the order must also match ModellCombo. Since the number is written to the stream, moving an
// entry would change the model of stored cards.
const std::span<const TKartenPortTyp* const> kPCIModellPorts[TPCIAnalogkarte::kModelle] = {kPCIModell0, kPCIModell1,
                                                                                          kPCIModell2};

const TKartenPin kDAC416Pins[] = {{"DA1", "DAC 1 out"}, {"DA2", "DAC 2 out"}, {"DA3", "DAC 3 out"}, {"DA4", "DAC 4 out"}};
// No limits are given here; they come from DAC416Bereich, and the constructor chooses range 0,
// bipolar, which is -2.5 to 2.5 V.
const TKartenPortTyp kDAC416Analog{.Eingang = false, .NameDe = "DAC416 Analogausgänge", .NameEn = "DAC416 Analogue outputs",
                                   .Pins = kDAC416Pins, .RawMax = 65535, .Analog = true, .Durchgang = DAC416Aus,
                                   .Zusatz = TKartenZusatz::BereichUndPolaritaet, .BereichAnwenden = DAC416Bereich};
const TKartenPin kDAC416DPins[] = {{"DO", "Digital 0 out"}, {"D1", "Digital 1 out"}};
const TKartenPortTyp kDAC416Digital{.Eingang = false, .NameDe = "DAC416 Digitalausgänge",
                                    .NameEn = "DAC416 Digital outputs", .Pins = kDAC416DPins, .Durchgang = DAC416Digital};

const char* const kADGVTDe[] = {"Kolter ADGVT 12/16 Meßkarte ", "", "Spannungsbereich und Basis-",
                                "adresse müssen mit den Ein-", "stellungen der Karte überein-", "stimmen."};
const char* const kADGVTEn[] = {"Kolter ADGVT extension card", "", "Enter port address and", "voltage range as configured",
                                "on the card."};
const char* const kPCIADe[] = {"für analoge Kolter PCI-Karten:", "PCI-AD12-DAC4, PCI-AD16-DAC4", "PCI-AD12, PCI-AD16 ..."};
const char* const kPCIAEn[] = {"for analogue Kolter-PCI cards:", "PCI-AD12-DAC4, PCI-AD16-DAC4", "PCI-AD12, PCI-AD16 ..."};
const char* const kDAC416De[] = {"Spannungsbereich und Basis-", "adresse müssen mit den Ein-",
                                 "stellungen der Karte überein-", "stimmen."};
const char* const kDAC416En[] = {"Enter port address and", "voltage range as configured", "on the card."};

const TKartenTyp kDAC4{.NameDe = "Kolter DAC4", .Spanne = 8, .Vorgabe = 0x300};
const TKartenTyp kADGVT{.NameDe = "Kolter ADGVT", .Spanne = 1, .Vorgabe = 0x300, .MemoDe = kADGVTDe, .MemoEn = kADGVTEn};
const TKartenTyp kPCIA{.NameDe = "Analoge Kolter PCI-Karte", .NameEn = "Analogue Kolter PCI card", .Spanne = 60,
                       .MemoDe = kPCIADe, .MemoEn = kPCIAEn};
const TKartenTyp kDAC416Typ{.NameDe = "Kolter PCI-DAC 416", .Spanne = 80, .MemoDe = kDAC416De, .MemoEn = kDAC416En};

const char* OptionsText() { return Sprache == 1 ? "&Pin information" : "&erweitert >>>"; }

// The entries stand in the order of the cases in ADGVTBereich, because the list index is used
// directly as Bereich.
class TADGVT_Dlg : public TKartenDlg {
 public:
  TADGVT_Dlg() : TKartenDlg("ADGVT_Dlg", QStringLiteral("Kolter ADGVT 12/16"), 1.7, 3, "Button1", "Button2") {
    SpannungsCombo = Liste("GroupBox1", Tr(QStringLiteral("Spannungsbereich"), QStringLiteral("Voltage range")),
                           "SpannungsCombo", {"+/- 3.3 Volt", "+/- 5 Volt", "+/- 10 Volt"}, false);
    OptionsBtn->setText(QString::fromLatin1(OptionsText()));
    Anordnen();
  }
  QComboBox* SpannungsCombo;
};

// Both lists are used by index: the first as Modell into kPCIModellPorts, the second as ADBereich
// into the rows of kBereiche.
class TPCIA_Dlg : public TKartenDlg {
 public:
  TPCIA_Dlg()
      : TKartenDlg("PCIA_Dlg", Tr(QStringLiteral("Analoge Kolter-PCI-Karte"), QStringLiteral("Analogue Kolter-PCI extension card")),
                   1.7, 3, "Button1", "Button2") {
    ModellCombo = Liste("GroupBox2", Tr(QStringLiteral("Modell"), QStringLiteral("Type")), "ModellCombo",
                        {Tr(QStringLiteral("AD-PCI-Karte"), QStringLiteral("AD-PCI card")),
                         Tr(QStringLiteral("AD/DA-PCI-Karte"), QStringLiteral("AD/DA-PCI card")),
                         Tr(QStringLiteral("DA-PCI-Karte"), QStringLiteral("DA-PCI card"))},
                        false);
    Spannungscombo = Liste("GroupBox1", Tr(QStringLiteral("AD-Bereich (Jumper!)"), QStringLiteral("A/D-Range (Jumper!)")),
                           "Spannungscombo", {"+/- 10 V", "0..10 V", "+/-5 V", "0..5 V", "0..2,5 V"}, false);
    OptionsBtn->setText(QString::fromLatin1(OptionsText()));
    Anordnen();
  }
  QComboBox *ModellCombo, *Spannungscombo;
};

class TDAC416_Dlg : public TKartenDlg {
 public:
  TDAC416_Dlg() : TKartenDlg("DAC416_Dlg", QStringLiteral("Kolter PCI-DAC 416"), 1.7, 3, "Button1", "Button2") {
    SpannungsCombo = Liste("GroupBox1", Tr(QStringLiteral("Spannungsbereich (Jumper!)"), QStringLiteral("Voltage range (Jumpers!)")),
                           "SpannungsCombo", {"2,5 Volt", "5 Volt", "10 Volt"}, false);
    // The radio buttons go into the group box that already holds the list. The cast is unchecked
    // and relies on Liste making a QGroupBox the direct parent of the combo box.
    std::tie(rb_bipolar, rb_Unipolar) =
        Radios(nullptr, {}, "rb_bipolar", QStringLiteral("bipolar"), "rb_Unipolar", QStringLiteral("unipolar"),
               static_cast<QGroupBox*>(SpannungsCombo->parentWidget()));
    OptionsBtn->setText(QString::fromLatin1(OptionsText()));
    Anordnen();
  }
  QComboBox* SpannungsCombo;
  QRadioButton *rb_bipolar, *rb_Unipolar;
};
}  // namespace

TDAC4::TDAC4() : TPortKarte(kDAC4) {
  NeuerPort(kDAC4Port);
  PinsSammeln();
}

// Names the base class reset explicitly, so an override in a derived class would not run here.
void TDAC4::SimStart() {
  TPortKarte::SimStart();
  TPortKarte::ResetHardware();
}

// Returns null because there is nothing to edit. As no dialog will be confirmed, it calls
// setKonfigData itself once the message box is closed.
std::unique_ptr<QDialog> TDAC4::CreateKonfigDialog() {
  const QString text = Sprache == 1 ? QStringLiteral("4 Anlogue outputs\nOutput range: -10V..+10V\nResolution: 12 Bit\n"
                                                     "Port address:   $300 (fixed)")
                                    : QStringLiteral("4 Analogausgänge\nAusgangsspannung: -10V..+10V\nAuflösung: 12 Bit\n"
                                                     "Basisadresse:   $300 (fest)");
  DialogHost().MessageBox(AxOwner(), text, QStringLiteral("Kolter DAC-4"), MB_OK);
  setKonfigData();
  return nullptr;
}

void TDAC4::setKonfigData() { PortsAktualisieren(); }

TADGVT::TADGVT() : TPortKarte(kADGVT) {
  // Range 2 is +/- 10 V, the same limits as in kADGVTPort and the same number as the initial
  // gespeicherterBereich_.
  NeuerPort(kADGVTPort).SetBereich(2, false);
  PinsSammeln();
}

// Drops a conversion that is half done, so the next pass starts by choosing a channel. Kanal is
// kept: a scan stopped at channel 5 goes on with 6.
void TADGVT::ResetHardware() {
  Eingaenge().Gewaehlt = Eingaenge().Gestartet = false;
  TPortKarte::ResetHardware();
}

void TADGVT::SimStart() {
  TPortKarte::SimStart();
  ResetHardware();
}

std::unique_ptr<QDialog> TADGVT::CreateKonfigDialog() { return std::make_unique<TADGVT_Dlg>(); }

void TADGVT::getKonfigData() {
  auto* d = dynamic_cast<TADGVT_Dlg*>(Dialog);
  if (!d) return;
  AdresseZeigen(*d);
  d->SpannungsCombo->setCurrentIndex(Eingaenge().Bereich);
}

// Needs Dialog to exist already; without it the base class runs alone and no change is followed. A
// new range acts on the port while the dialog is open, so the pin list shows it at once, and any
// result but mrOk puts the old range back.
int TADGVT::ShowKonfigDialog() {
  auto* d = dynamic_cast<TADGVT_Dlg*>(Dialog);
  gespeicherterBereich_ = Eingaenge().Bereich;
  if (d)
    d->BeiAenderung = [this, d] {
      const int b = d->SpannungsCombo->currentIndex();
      if (b < 0 || b == Eingaenge().Bereich) return;
      Eingaenge().SetBereich(b, false);
      d->PinEdit1->SetPortliste(Ports);
    };
  const int r = TPortKarte::ShowKonfigDialog();
  // The handler holds plain pointers to the card and the dialog, so it is removed as soon as the
  // dialog has finished.
  if (d) d->BeiAenderung = nullptr;
  if (r != mrOk) Eingaenge().SetBereich(gespeicherterBereich_, false);
  return r;
}

void TADGVT::setKonfigData() {
  auto* d = dynamic_cast<TADGVT_Dlg*>(Dialog);
  if (!d) return;
  AdresseNehmen(*d);
  // With nothing selected the index is -1, and the present range stays.
  if (d->SpannungsCombo->currentIndex() >= 0) Eingaenge().SetBereich(d->SpannungsCombo->currentIndex(), false);
  PinsSammeln();
  GetBelegung();
}

TPCIAnalogkarte::TPCIAnalogkarte() : TPortKarte(kPCIA) {
  // The model comes first, because BereichAnwenden needs Port(0) to exist.
  ModellBauen(Modell);
  BereichAnwenden();
  PinsSammeln();
}

// A model number of 3 or more, as a stream may hold, gives a card without ports instead of reading
// past the table.
void TPCIAnalogkarte::ModellBauen(uint8_t modell, bool sammeln) {
  Modell = modell;
  PortsBauen(modell < kModelle ? kPCIModellPorts[modell] : std::span<const TKartenPortTyp* const>{}, sammeln);
  PortsAktualisieren();
}

void TPCIAnalogkarte::BereichAnwenden() {
  if (HatAD()) Port(0).SetBereich(ADBereich, false);
}

void TPCIAnalogkarte::WriteDaten(TStream& s, TWriter& w) {
  w.WriteInteger(Modell);
  w.WriteInteger(ADBereich);
  TPortKarte::WriteDaten(s, w);
}

// Reads in the order of WriteDaten. The ports must be built for the stored model before the base
// class reads its part. Each number is cut to its low byte, so 256 would become 0.
void TPCIAnalogkarte::ReadDaten(TStream& s, TReader& r) {
  ModellBauen(uint8_t(r.ReadInteger() & 0xFF));
  ADBereich = uint8_t(r.ReadInteger() & 0xFF);
  BereichAnwenden();
  TPortKarte::ReadDaten(s, r);
}

std::unique_ptr<QDialog> TPCIAnalogkarte::CreateKonfigDialog() { return std::make_unique<TPCIA_Dlg>(); }

// Notes the model and range that PinsWiederherstellen goes back to, so it has to run before the
// user can change anything. Values outside the lists show as no selection.
void TPCIAnalogkarte::getKonfigData() {
  auto* d = dynamic_cast<TPCIA_Dlg*>(Dialog);
  if (!d) return;
  GespeichertesModell = Modell;
  GespeicherterBereich = ADBereich;
  d->ModellCombo->setCurrentIndex(Modell < kModelle ? Modell : -1);
  d->Spannungscombo->setCurrentIndex(ADBereich < 5 ? ADBereich : -1);
  d->Spannungscombo->setEnabled(HatAD());
  AdresseZeigen(*d);
}

int TPCIAnalogkarte::ShowKonfigDialog() {
  auto* d = dynamic_cast<TPCIA_Dlg*>(Dialog);
  if (d)
    d->BeiAenderung = [this, d] {
      const int m = d->ModellCombo->currentIndex();
      const int b = d->Spannungscombo->currentIndex();
      // A new model keeps ADBereich, so the range survives a visit to the D/A-only model. Should
      // setting the list below call this handler again, neither branch matches, since Modell and
      // ADBereich already agree with the lists.
      if (m >= 0 && m != Modell) {
        // Not collected: a cancel restores the pins from the list of before.
        ModellBauen(uint8_t(m), false);
        BereichAnwenden();
        d->Spannungscombo->setCurrentIndex(ADBereich < 5 ? ADBereich : -1);
        d->Spannungscombo->setEnabled(HatAD());
      } else if (b >= 0 && b != ADBereich && HatAD()) {
        ADBereich = uint8_t(b);
        BereichAnwenden();
      }
      d->PinEdit1->SetPortliste(Ports);
    };
  const int r = TPortKarte::ShowKonfigDialog();
  if (d) d->BeiAenderung = nullptr;
  return r;
}

// The old model's ports are rebuilt first, so that the base class has matching pins to restore.
// The range follows last and is set on the port that is then in place.
void TPCIAnalogkarte::PinsWiederherstellen() {
  if (GespeichertesModell != Modell) ModellBauen(GespeichertesModell, false);
  TPortKarte::PinsWiederherstellen();
  ADBereich = GespeicherterBereich;
  BereichAnwenden();
}

// Model and range are not read from the dialog, as the handler has already applied them.
// PinsSammeln makes up for the rebuilds done there without collecting.
void TPCIAnalogkarte::setKonfigData() {
  if (auto* d = dynamic_cast<TPCIA_Dlg*>(Dialog)) AdresseNehmen(*d);
  PinsSammeln();
  GetBelegung();
}

TDAC416::TDAC416() : TPortKarte(kDAC416Typ) {
  NeuerPort(kDAC416Analog).SetBereich(0, false);
  NeuerPort(kDAC416Digital);
  PinsSammeln();
}

std::unique_ptr<QDialog> TDAC416::CreateKonfigDialog() { return std::make_unique<TDAC416_Dlg>(); }

// The two saved values are what ShowKonfigDialog restores on a cancel, so this must have run
// before it.
void TDAC416::getKonfigData() {
  auto* d = dynamic_cast<TDAC416_Dlg*>(Dialog);
  if (!d) return;
  gespeicherterBereich_ = Analog().Bereich;
  gespeichertUnipolar_ = Analog().Unipolar;
  AdresseZeigen(*d);
  d->SpannungsCombo->setCurrentIndex(Analog().Bereich);
  d->rb_Unipolar->setChecked(Analog().Unipolar);
  d->rb_bipolar->setChecked(!Analog().Unipolar);
}

int TDAC416::ShowKonfigDialog() {
  auto* d = dynamic_cast<TDAC416_Dlg*>(Dialog);
  if (d)
    d->BeiAenderung = [this, d] {
      const int b = d->SpannungsCombo->currentIndex();
      const bool u = d->rb_Unipolar->isChecked();
      // Range and polarity are compared together, so a change of either one sets both, and a call
      // that changes nothing leaves the pin list alone.
      if (b < 0 || (b == Analog().Bereich && u == Analog().Unipolar)) return;
      Analog().SetBereich(b, u);
      d->PinEdit1->SetPortliste(Ports);
    };
  const int r = TPortKarte::ShowKonfigDialog();
  if (d) d->BeiAenderung = nullptr;
  if (r != mrOk) Analog().SetBereich(gespeicherterBereich_, gespeichertUnipolar_);
  return r;
}

void TDAC416::setKonfigData() {
  if (auto* d = dynamic_cast<TDAC416_Dlg*>(Dialog)) AdresseNehmen(*d);
  PinsSammeln();
  GetBelegung();
}

// Each of these classes creates its own card and hands it to the base class through a unique_ptr.
TBTDAC4::TBTDAC4() : TBTHardware(std::make_unique<TDAC4>(), QStringLiteral("DAC4-"), QStringLiteral("DAC-4")) {}
TBTADGVT::TBTADGVT() : TBTHardware(std::make_unique<TADGVT>(), QStringLiteral("ADGVT-"), QStringLiteral("ADGVT 12/16 Bit")) {}
TBTPCI_Analog::TBTPCI_Analog()
    : TBTHardware(std::make_unique<TPCIAnalogkarte>(), QStringLiteral("PCI-A"),
                  Tr(QStringLiteral("PCI-Analog"), QStringLiteral("PCI-AD/DA"))) {}
TBTDAC416::TBTDAC416() : TBTHardware(std::make_unique<TDAC416>(), QStringLiteral("DA"), QStringLiteral("PCI-DAC 416")) {}
