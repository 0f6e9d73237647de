/*
 * Polls a USB multimeter and turns its reports into channel values. A timer tick sends a request
 * and reads one report; reports gather in Antwort until one ends with the end mark, and Auswerten
 * then decodes the whole reading into Werte. Dekodiert and StilleAbfragen record whether readings
 * still arrive: a decoded reading renews them, while a failed request or too many polls without a
 * reading clear the values.
 */
#include "HIDMultimeter.h"

#include <algorithm>
#include <array>

#include "Multimeter.h"

THIDMultimeter::THIDMultimeter() {
  PollTimer.OnTimer = [this] { Abfrage(); };
  PollTimer.SetInterval(200);
  SetKanalAnz(1);
  PollTimer.SetEnabled(true);
}

THIDMultimeter::~THIDMultimeter() { PollTimer.SetEnabled(false); }

void THIDMultimeter::Abfrage() {
  Anfordern();
  Empfangen();
}

// Channels count from 1; a number out of range reads 0 instead of failing.
double THIDMultimeter::GetKanalWert(int n) {
  if (n < 1 || n > KanalAnz || size_t(n) > Werte.size()) return 0.0;
  return Werte[size_t(n - 1)];
}

long double THIDMultimeter::GetFaktor(const QString& einheit) { return EinheitFaktor(einheit); }

QString THIDMultimeter::Trimmen(const QString& text) { return TextTrimmen(text); }

void THIDMultimeter::Auswerten() {
  if (!Werte.empty()) Werte[0] = 0.0;
}

// Names and values are rebuilt together, so the lists always match KanalAnz. A negative count
// becomes 0, and all values restart at 0.
void THIDMultimeter::SetKanalAnz(int n) {
  KanaeleLoeschen();
  n = std::max(0, n);
  Werte.assign(size_t(n), 0.0);
  for (int i = 1; i <= n; ++i) {
    KanalNamen << QStringLiteral("Kanal ") + QString::number(i);
    KanalKurz << QStringLiteral("K") + QString::number(i);
  }
  KanalAnz = n;
}

void THIDMultimeter::KanaeleLoeschen() {
  Werte.clear();
  KanalNamen.clear();
  KanalKurz.clear();
  KanalAnz = 0;
}

void THIDMultimeter::WerteLoeschen() { std::fill(Werte.begin(), Werte.end(), 0.0); }

namespace {
// Where each display sits in a reading: bytes counted from 1, bits from 1.
struct TAnzeigeLage {
  int Ziffer1, Ziffer2;
  int Vorzeichen, P1, P2;
};
// For the first display the digits are in bytes 4 and 5, and bits 14 to 16 are the three lowest
// bits of byte 2.
constexpr TAnzeigeLage kAnzeigen[] = {{4, 5, 16, 14, 15}, {8, 9, 48, 46, 47}, {13, 14, 88, 86, 87}};
constexpr int kModusByte = 7;

struct TModusEinheiten {
  uint8_t Modus;
  const char16_t* Einheit[3];
};
// The three units belong to displays 1 to 3 in the same mode: mode 96 shows uA on the first two
// and kHz on the third.
constexpr TModusEinheiten kEinheiten[] = {
    {0, {u"mV", u" ", u"mV"}},
    {1, {u"V", u" ", u"V"}},
    {32, {u"Ohm", u" ", u"Ohm"}},
    {33, {u"kOhm", u" ", u"kOhm"}},
    {34, {u"MOhm", u" ", u"MOhm"}},
    {48, {u"uA", u" ", u"uA"}},
    {49, {u"mA", u" ", u"mA"}},
    {64, {u"mA", u" ", u"mA"}},
    {80, {u"A", u" ", u"A"}},
    {96, {u"uA", u"uA", u"kHz"}},
    {97, {u"mA", u"mA", u"kHz"}},
    {112, {u"mA", u"mA", u"kHz"}},
    {128, {u"A", u"A", u"kHz"}},
    {144, {u"kHz", u"kHz", u"V"}},
    {145, {u"MHz", u"MHz", u"V"}},
    {160, {u"nF", u" ", u"nF"}},
    {161, {u"uF", u" ", u"uF"}},
    {176, {u"Hz", u" ", u"V"}},
    {225, {u"mV", u"mV", u" "}},
    {226, {u"hFE", u" ", u"hFE"}},
    {227, {u"°C", u"°C", u"°F"}},
    {228, {u" ", u" ", u"V"}},
    {246, {u"V", u"db", u"kHz"}},
};

// Values above 9 are not digits but the characters after '9'; 15 becomes '?', which Auswerten
// takes as the sign of overrange.
QChar Ziffer(int wert) { return QChar(char16_t(u'0' + wert)); }
}  // namespace

TMetexHID::TMetexHID(uint8_t) {
  // Three displays plus a fourth channel that reads 5 on overrange of the first display and 0
  // otherwise.
  SetKanalAnz(4);
  KanalNamen[3] = QStringLiteral("Overrange");
  KanalKurz[3] = QStringLiteral("OL");
}

QString TMetexHID::EinheitText(int anzeige, uint8_t modus) {
  if (anzeige < 1 || anzeige > 3) return QString();
  for (const TModusEinheiten& e : kEinheiten)
    if (e.Modus == modus) return QString::fromUtf16(e.Einheit[anzeige - 1]);
  return QString();
}

bool TMetexHID::BitGesetzt(int n) const {
  if (n < 1) return false;
  const int byte = (n - 1) / 8;
  if (byte >= Antwort.size()) return false;
  // Bits count from the highest of each byte: bit 1 is 0x80 of the first byte, bit 16 is 0x01 of
  // the second.
  return (uint8_t(Antwort[byte]) >> (7 - (n - 1) % 8)) & 1;
}

// Each display has four digits, two to a byte, and two bits that place the point: both set means
// after the first digit, p1 alone after the second, p2 alone after the third. Bytes 0x12 and 0x34
// with p1 alone give "12.34", which is then scaled by its unit. A reading shorter than 18 bytes is
// ignored.
void TMetexHID::Auswerten() {
  if (Antwort.size() <= 17 || Werte.size() < 4) return;
  auto byte = [&](int n) { return uint8_t(Antwort[n - 1]); };
  const uint8_t modus = byte(kModusByte);
  for (int d = 0; d < 3; ++d) {
    const TAnzeigeLage& a = kAnzeigen[d];
    const bool p1 = BitGesetzt(a.P1), p2 = BitGesetzt(a.P2);
    const uint8_t z1 = byte(a.Ziffer1), z2 = byte(a.Ziffer2);
    QString zahl;
    if (BitGesetzt(a.Vorzeichen)) zahl += QChar('-');
    zahl += Ziffer(z1 >> 4);
    if (p1 && p2) zahl += QChar('.');
    zahl += Ziffer(z1 & 15);
    if (p1 && !p2) zahl += QChar('.');
    zahl += Ziffer(z2 >> 4);
    if (!p1 && p2) zahl += QChar('.');
    zahl += Ziffer(z2 & 15);
    const QString einheit = EinheitText(d + 1, modus);
    Werte[size_t(d)] = double((long double)ZahlLesen(zahl) * GetFaktor(einheit));
    if (d == 0) {
      anzeigeText_ = zahl + QChar(' ') + einheit;
      Werte[3] = zahl.contains(QChar('?')) ? 5.0 : 0.0;
    }
  }
  Dekodiert = true;
  StilleAbfragen = 0;
}

void TMetexHID::Anfordern() {
  if (!Handle) return;
  static constexpr uint8_t kAnfrage[] = {0x00, 0x41, 0x41};
  const THidTransfer t = Handle->Schreiben(kAnfrage, int(sizeof kAnfrage));
  // A request that was not sent whole brings no valid answer, so the error pin and the zeroed
  // values show it at once.
  if (t.Fehler == 0 && !t.Zeitueberschreitung && t.Anzahl == int(sizeof kAnfrage)) return;
  Dekodiert = false;
  WerteLoeschen();
}

void TMetexHID::Empfangen() {
  if (!Handle) return;
  // Counted before reading, because Auswerten sets the count back to 0 when this report completes
  // a reading.
  ++StilleAbfragen;
  Bericht();
  if (StilleAbfragen < kStilleAbfragen) return;
  StilleAbfragen = 0;
  Dekodiert = false;
  WerteLoeschen();
}

void TMetexHID::Bericht() {
  std::array<uint8_t, kBerichtLaenge> bericht{};
  const THidTransfer t = Handle->Lesen(bericht.data(), kBerichtLaenge, kLeseZeitMs);
  // A short report would shift every later byte of the reading; it is
  // treated as a failed read.
  if (t.Fehler != 0 || t.Zeitueberschreitung || t.Anzahl < kBerichtLaenge) return;
  Antwort.append(reinterpret_cast<const char*>(bericht.data()), kBerichtLaenge);
  // Without an end mark the buffer would grow without limit; dropping it lets the next readings
  // start afresh. If this same report carries the mark, Auswerten finds the buffer empty and
  // returns.
  if (Antwort.size() > 20) Antwort.clear();
  if (bericht[kBerichtLaenge - 1] == kLesungEnde) {
    Auswerten();
    Antwort.clear();
  }
}
