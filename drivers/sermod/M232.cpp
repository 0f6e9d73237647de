/*
 * Runs the M232 in a round of three stages: write the outputs, read the digital inputs, read one
 * analog channel. MachEsJetzt works on one stage per pass; the stage first sends its command, then
 * takes at most one byte in each later pass, and the next stage begins once the closing 06 has
 * come. A digital line's pin lies in the port of its direction and is found by counting the lines
 * of that direction below it, so the direction flags and the pin lists must change together.
 */
#include "M232.h"

#include <QComboBox>
#include <QRadioButton>

#include "DialogHost.h"
#include "M232Dlg.h"
#include "PerformanceCounter.h"
#include "PinEdit.h"
#include "SerielleHilfen.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
constexpr uint8_t kStart = 0x01, kCr = 0x0D, kQuittung = 0x06;

// Gives -1 for a byte that is no hex digit, which keeps it apart from the digit 0; the closing 06
// is such a byte.
int HexZiffer(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The hex digits among the characters, the first two of them; others count as nothing.
int HexWert(const std::vector<uint8_t>& text, size_t von, size_t anzahl) {
  int wert = 0, ziffern = 0;
  for (size_t i = von; i < von + anzahl && i < text.size() && ziffern < 2; ++i)
    if (const int z = HexZiffer(text[i]); z >= 0) {
      // "2F" gives 2 * 16 + 15 = 47, a lone "7" gives 7, and text without a digit gives 0.
      wert = wert * 16 + z;
      ++ziffern;
    }
  return wert;
}

const char kHex[] = "0123456789ABCDEF";

std::unique_ptr<TPin> LeitungsPin(int n) {
  auto p = std::make_unique<TPin>();
  p->Beschreibung = QStringLiteral("Digital I/O %1").arg(n);
  p->Name = QStringLiteral("I0%1").arg(n);
  return p;
}

// Where line n's pin stands in the port of the given direction.
size_t Stelle(const TM232Richtungen& r, int n, bool eingang) {
  size_t k = 0;
  for (int i = 0; i < n; ++i)
    if (r[size_t(i)] == eingang) ++k;
  return k;
}

int Anzahl(const TM232Richtungen& r, bool eingang) { return int(std::count(r.begin(), r.end(), eingang)); }

void Empfangen(TCustomComm* c, std::vector<uint8_t>& antwort, bool& fertig) {
  fertig = false;
  if (c->InQueue() < 1) return;
  const int b = EinByteLesen(c);
  if (b < 0) return;
  // Bytes past the tenth are dropped, but a 06 among them still ends the answer, so the buffer
  // stays bounded.
  if (antwort.size() < 10) antwort.push_back(uint8_t(b));
  fertig = b == kQuittung;
}
}  // namespace

TM232DigitalPort::TM232DigitalPort(bool eingang) {
  Eingang = eingang;
  Name = eingang ? Tr(QStringLiteral("M232 Digital-Eingänge"), QStringLiteral("M232 digital inputs"))
                 : Tr(QStringLiteral("M232 Digital-Ausgänge"), QStringLiteral("M232 digital outputs"));
  Richtung.fill(true);
}

TM232AInPort::TM232AInPort() {
  Eingang = true;
  Name = Tr(QStringLiteral("M232 Analog-Eingänge"), QStringLiteral("M232 analogue inputs"));
  for (int n = 0; n < 6; ++n) {
    TPin& p = NeuerPin(Tr(QStringLiteral("Analog "), QStringLiteral("Analogue ")) + QString::number(n) +
                           QStringLiteral("-Pin ") + QString::number(n + 1),
                       QStringLiteral("AN%1").arg(n), 0.0L, 5.0L, true);
    p.RawMax = 1024;
  }
}

void TM232AInPort::SimStart() {
  TSerialPort::SimStart();
  Kanal = 0;
  Wartet232 = false;
  Senden(Comm, {kStart, 'M', '0', kCr});
}

TM232::TM232() {
  Name = QStringLiteral("M232-Interface");
  // All lines start as inputs, which is why the eight line pins go into the input port and the
  // output port starts empty.
  Richtung.fill(true);
  Gemerkt = Richtung;
  // Ausgang(), Eingang() and Analog() cast entries 0, 1 and 2 without a check, so this order must
  // stay.
  Ports.push_back(std::make_unique<TM232DOutPort>());
  Ports.push_back(std::make_unique<TM232DInPort>());
  Ports.push_back(std::make_unique<TM232AInPort>());
  for (int n = 0; n < 8; ++n) Eingang().Pins.push_back(LeitungsPin(n));
  PinsSammeln();
}

void TM232::InitComm() {
  TCustomComm* c = GetComm();
  c->Multimeter = false;
  c->SetBaudRate(TBaudRate::___2400);
  c->SetDatabits(TDataBits::_8);
  c->SetParity(TParity::None);
  c->SetStopbits(TStopBits::_1);
}

void TM232::SetzeRichtung(int n, bool eingang) {
  if (n < 0 || n > 7 || Richtung[size_t(n)] == eingang) return;
  TIOPort& ziel = eingang ? static_cast<TIOPort&>(Eingang()) : Ausgang();
  TIOPort& quelle = eingang ? static_cast<TIOPort&>(Ausgang()) : Eingang();
  const size_t nach = Stelle(Richtung, n, eingang);
  const size_t von = Stelle(Richtung, n, !eingang);
  ziel.Pins.insert(ziel.Pins.begin() + long(std::min(nach, ziel.Pins.size())), LeitungsPin(n));
  if (von < quelle.Pins.size()) quelle.Pins.erase(quelle.Pins.begin() + long(von));
  Richtung[size_t(n)] = eingang;
}

uint8_t TM232::AusgangsByte() {
  TM232DigitalPort& aus = Ausgang();
  uint8_t b = 0xFF;
  size_t k = 0;
  for (int n = 0; n < 8; ++n) {
    if (aus.Richtung[size_t(n)]) continue;
    if (k < aus.Pins.size() && !(aus.Pins[k]->Wert > 2.5L)) b = uint8_t(b & ~(1u << n));
    ++k;
  }
  return b;
}

std::unique_ptr<QDialog> TM232::CreateKonfigDialog() { return std::make_unique<TM232Dlg>(); }

void TM232::getKonfigData() {
  auto* dlg = dynamic_cast<TM232Dlg*>(Dialog);
  if (!dlg) return;
  // Through these two functions a click in the dialog moves the pin at once, before OK is pressed.
  dlg->Umschalten = [this](int n, bool eingang) { SetzeRichtung(n, eingang); };
  dlg->IstEingang = [this](int n) { return Richtung[size_t(n)]; };
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->ComListe->setCurrentIndex(ComIndex);
  for (int n = 0; n < 8; ++n) dlg->ZeigeRichtung(n, Richtung[size_t(n)]);
}

int TM232::ShowKonfigDialog() {
  if (!Dialog) return mrCancel;
  Dialog->setWindowTitle(Name);
  // Kept before the dialog runs, because its buttons change Richtung directly and a cancel has to
  // undo that.
  Gemerkt = Richtung;
  const int r = DialogHost().Exec(*Dialog);
  if (r != mrOk) {
    // The lines go back first, so that each port has its former number of pins again when the pins
    // are restored.
    for (int n = 0; n < 8; ++n)
      if (Richtung[size_t(n)] != Gemerkt[size_t(n)]) SetzeRichtung(n, Gemerkt[size_t(n)]);
    PinsWiederherstellen();
  }
  return r;
}

void TM232::setKonfigData() {
  GetBelegung();
  if (auto* dlg = dynamic_cast<TM232Dlg*>(Dialog)) {
    SetComIndex(dlg->ComListe->currentIndex());
    // A button set without its click still moves its line's pin.
    for (int n = 0; n < 8; ++n) SetzeRichtung(n, dlg->RadioButton[2 * n]->isChecked());
  }
  // SetzeRichtung may have replaced pin objects, so the pins are collected again after the loop.
  PinsSammeln();
  GetBelegung();
}

void TM232::AusgangTakt() {
  TM232DigitalPort& aus = Ausgang();
  TCustomComm* c = GetComm();
  // While the acknowledgement is open no new byte goes out; a pin that changes meanwhile is picked
  // up in the next round.
  if (aus.Wartet232) {
    if (c->InQueue() >= 1 && EinByteLesen(c) == kQuittung) aus.Wartet232 = false;
    return;
  }
  const uint8_t b = AusgangsByte();
  Senden(c, {kStart, 'W', uint8_t(kHex[b >> 4]), uint8_t(kHex[b & 15]), kCr});
  aus.Wartet232 = true;
}

void TM232::EingangTakt() {
  TM232DigitalPort& ein = Eingang();
  TCustomComm* c = GetComm();
  if (!ein.Wartet232) {
    ein.Antwort.clear();
    Senden(c, {kStart, 'w', kCr});
    ein.Wartet232 = true;
    return;
  }
  bool fertig = false;
  Empfangen(c, ein.Antwort, fertig);
  if (!fertig) return;
  const int bits = HexWert(ein.Antwort, 0, 2);
  const int64_t zeit = QueryPerformanceCounter();
  size_t k = 0;
  for (int n = 0; n < 8; ++n) {
    if (!ein.Richtung[size_t(n)]) continue;
    if (k < ein.Pins.size()) {
      ein.Pins[k]->Wert = (bits >> n) & 1 ? 5.0L : 0.0L;
      ein.Pins[k]->Zeitstempel = zeit;
    }
    ++k;
  }
  ein.Wartet232 = false;
}

void TM232::AnalogTakt() {
  TM232AInPort& an = Analog();
  TCustomComm* c = GetComm();
  if (!an.Wartet232) {
    an.Antwort.clear();
    Senden(c, {kStart, 'a', uint8_t('0' + an.Kanal % 6), kCr});
    an.Wartet232 = true;
    return;
  }
  bool fertig = false;
  Empfangen(c, an.Antwort, fertig);
  if (!fertig) return;
  // Three hex digits before the 06; a shorter answer leaves the channel as it was.
  if (an.Antwort.size() >= 4 && size_t(an.Kanal) < an.Pins.size()) {
    // "3FF" gives 3 * 256 + 255 = 1023, the top of the 10 bits. A first character that is no hex
    // digit counts as 0 instead of -1.
    const int hoch = std::max(0, HexZiffer(an.Antwort[0]));
    const int wert = hoch * 256 + HexWert(an.Antwort, 1, 2);
    TPin& pin = *an.Pins[an.Kanal];
    RawZuWert(pin, uint16_t(wert));
    pin.Zeitstempel = QueryPerformanceCounter();
  }
  // One channel is asked per round, so an analog input gets a new value every six rounds.
  an.Kanal = uint8_t((an.Kanal + 1) % 6);
  an.Wartet232 = false;
}

void TM232::MachEsJetzt() {
  if (!GetComm()->IsOpen()) return;
  bool wartet = false;
  switch (Zustand) {
    case 0: AusgangTakt(); wartet = Ausgang().Wartet232; break;
    case 1: EingangTakt(); wartet = Eingang().Wartet232; break;
    default: AnalogTakt(); wartet = Analog().Wartet232; break;
  }
  // The stage is left only when its answer is complete, so two commands are never open at once.
  if (!wartet) Zustand = (Zustand + 1) % 3;
}

void TM232::SimStart() {
  TSerialInterface::SimStart();
  // The ports work with this copy during the run, and it must match the pin lists they hold.
  Ausgang().Richtung = Richtung;
  Eingang().Richtung = Richtung;
  Zustand = 0;
  Eingang().Wartet232 = false;
  Analog().Wartet232 = false;
}

void TM232::WriteDaten(TStream& s, TWriter& w) {
  TSerialInterface::WriteDaten(s, w);
  ComByteSchreiben(w, ComIndex);
  // ReadDaten takes the fields back in this same order: base data, COM byte, then eight flags.
  for (bool e : Richtung) w.WriteBoolean(e);
}

void TM232::ReadDaten(TStream& s, TReader& r) {
  TSerialInterface::ReadDaten(s, r);
  ComIndexLesen(r, *this);
  TM232Richtungen richtung;
  for (bool& e : richtung) e = r.ReadBoolean();
  // The pass finds each line's pin by its place, so the split must match the flags.
  PruefePinAnzahl(Ausgang(), size_t(Anzahl(richtung, false)));
  PruefePinAnzahl(Eingang(), size_t(Anzahl(richtung, true)));
  PruefePinAnzahl(Analog(), 6);
  Richtung = richtung;
  Gemerkt = richtung;
  PinsSammeln();
}

TBTM232::TBTM232() : TBTHardware(std::make_unique<TM232>(), QStringLiteral("M232-"), QStringLiteral("ELV - M232")) {}
