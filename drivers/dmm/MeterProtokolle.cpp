/*
 * Turns the answers of several families of serial meters into channel values and a display text.
 * Constructors set line and channels, and Auswerten decodes whatever Antwort holds. TVC6x5, THC608
 * and TGDM70x cut the byte stream into frames themselves, taking EmpfangLock first and WerteLock
 * only around Auswerten; keep that order. The two meters that send display segments share
 * SegmentLesen, driven by bit tables.
 */
#include "MeterProtokolle.h"

namespace {
const QChar kGrad(0xB0);
const QChar kOhmZeichen(0xEA);   // the meters' code page: Omega
const QChar kGradZeichen(0xF8);  // the meters' code page: degree

// Longer answers without their end are noise; they are dropped before they
// fill the memory.
constexpr int kHoechstens = 4096;

bool Ueberlauf(const QString& text) {
  return text.contains(QLatin1String("OL")) || text.contains(QLatin1String("O.L"));
}

// Everything from the meter's Omega on becomes "Ohm"; its degree sign ours.
QString Zeichensatz(QString text) {
  if (const int o = int(text.indexOf(kOhmZeichen)); o >= 0) text = text.left(o) + QStringLiteral("Ohm");
  return text.replace(kGradZeichen, kGrad);
}
}  // namespace

TMetex::TMetex(uint8_t code) {
  if (code == 1) {
    Leitung(TBaudRate::___9600, TDataBits::_7, TStopBits::_2);
    KanaeleMitUeberlauf(5);
  } else {
    Leitung(TBaudRate::___1200, TDataBits::_7, TStopBits::_2);
    KanaeleMitUeberlauf(2);
  }
}

void TMetex::SetPort(int n) {
  TSerialMultimeter::SetPort(n);
  Anfordern();
}

// Each line has 14 characters: two letters, the number in 2 to 8, the unit in 9 to 12 and one
// more. "DC  1.234  mV" plus its end gives 1.234 times the factor of mV. An answer of any other
// total length is dropped whole.
void TMetex::Auswerten() {
  const QString antwort = QString::fromLatin1(Antwort);
  // The overrange channel has no line of its own: five channels with it mean four lines, 56
  // characters.
  const int zeilen = MitUeberlauf ? KanalAnz - 1 : KanalAnz;
  if (zeilen < 1 || antwort.size() != 14 * zeilen) return;
  long double faktor = 1.0L;
  for (int i = 0; i < zeilen; ++i) {
    const QString zeile = antwort.mid(14 * i, 14);
    // The display text comes from the first line on every pass; later lines only feed their
    // channels.
    QString anzeige = antwort.left(14);
    if (anzeige.contains(QLatin1String("TM")) || anzeige.contains(QLatin1String("TE")))
      if (const int c = int(anzeige.indexOf(QChar('C'))); c > 0) anzeige[c - 1] = kGrad;
    while (anzeige.contains(QLatin1String("DB"))) anzeige[anzeige.indexOf(QChar('D'))] = QChar('d');
    QString einheit = Trimmen(zeile.mid(9, 4));
    // Under this rule a plain Hz counts as kHz unless the line begins with FG. Unit and display
    // text are changed together, so that value and text agree.
    if (KiloHertzRegel && einheit == QLatin1String("Hz") && Trimmen(zeile.left(2)) != QLatin1String("FG")) {
      einheit = QStringLiteral("kHz");
      if (const int hz = int(anzeige.indexOf(QLatin1String("Hz"))); hz > 0) anzeige[hz - 1] = QChar('k');
    }
    SetAnzeigeText(anzeige);
    if (MitUeberlauf) {
      // The first line decides for all: the flag stored here is read back on each pass, so an
      // overrange there holds every measuring channel.
      if (i == 0) SetWert(KanalAnz - 1, Ueberlauf(anzeige) ? 5.0 : 0.0);
      if (Wert(KanalAnz - 1) >= 2.5) continue;  // the measuring channels keep their values
    }
    // A line without a unit takes the factor of the last line that had one, or 1 if none did.
    if (!einheit.isEmpty()) faktor = GetFaktor(einheit);
    SetWert(i, double(ZahlLesen(Trimmen(zeile.mid(2, 7))) * faktor));
  }
}

TME32::TME32(uint8_t code) : TMetex(code) {
  // The base constructor has already set line and channels for this code; both are replaced here.
  if (code == 4) {
    Leitung(TBaudRate::___2400, TDataBits::_7, TStopBits::_2);
  } else {
    Leitung(TBaudRate::____600, TDataBits::_7, TStopBits::_2);
    FrameTimer.SetInterval(400);
  }
  KanaeleMitUeberlauf(2);
  Verzoegerung.SetInterval(400);
  Verzoegerung.SetResolution(10);
  Verzoegerung.OnTimer = [this] {
    // Switching itself off in its first tick makes the periodic timer a single delay: one "D" goes
    // out 400 ms after Anfordern.
    Verzoegerung.SetEnabled(false);
    // With the system's timers this runs on the timer's own thread, where an exception that
    // escaped would end the program.
    try {
      Schreiben(QByteArrayLiteral("D"));
    } catch (const ECommError&) {
      // a lost request; the poll tick asks again
    }
  };
}

// The delayed tick writes through this object, so it is stopped while the object is still whole.
TME32::~TME32() { TME32::TimerAus(); }

void TME32::TimerAus() {
  TSerialMultimeter::TimerAus();
  // Waits for a tick under way on another thread, so no "D" follows until Anfordern arms the delay
  // again.
  Verzoegerung.SetEnabled(false);
}

// Enabling a running timer restarts it: calls at 0 and 300 ms lead to one "D" at 700 ms.
void TME32::Anfordern() { Verzoegerung.SetEnabled(true); }

TVC6x0::TVC6x0(uint8_t) : TMetex(0) {
  Leitung(TBaudRate::___4800, TDataBits::_7, TStopBits::_2);
  SetKanalAnz(1);
  // Belongs with the single channel above: were the flag left on, TMetex::Auswerten would count
  // zero lines and drop every answer.
  MitUeberlauf = false;
  KiloHertzRegel = true;
}

TPR506::TPR506(uint8_t) {
  Leitung(TBaudRate::___1200, TDataBits::_7, TStopBits::_2);
  KanaeleMitUeberlauf(2);
}

void TPR506::Auswerten() {
  QString s = QString::fromLatin1(Antwort);
  if (s.size() <= 5) return;
  // Drops the first word; without a blank indexOf gives -1 and the text stays whole. From "X 12.34
  // mV" and a CR, the number becomes " 12.34" and the unit " mV".
  s = s.mid(s.indexOf(QChar(' ')) + 1);
  const int blank = int(s.indexOf(QChar(' ')));
  QString zahl = blank >= 0 ? s.left(blank) : s;
  const QString rest = blank >= 0 ? s.mid(blank + 1) : QString();
  // A blank takes the place of a missing minus, so the cut to eight characters counts a sign
  // column either way.
  if (!zahl.startsWith(QChar('-'))) zahl.prepend(QChar(' '));
  zahl.truncate(8);
  double wert = ZahlLesen(Trimmen(zahl));
  // The unit: from the blank before the last word to the character before
  // the last one, which is the CR.
  int j = int(rest.size()) - 1;
  while (j >= 0 && rest[j] == QChar(' ')) --j;
  while (j >= 0 && rest[j] != QChar(' ')) --j;
  const QString einheit = j >= 0 ? rest.mid(j, rest.size() - 1 - j) : rest;
  wert *= double(GetFaktor(einheit));
  QString anzeige = zahl + QChar(' ') + einheit;
  anzeige.replace(QChar('^'), kGrad);
  if (const int ohm = int(anzeige.indexOf(QLatin1String("ohm"))); ohm >= 0) anzeige.replace(ohm, 3, QStringLiteral("Ohm"));
  SetAnzeigeText(anzeige);
  // On overrange the measuring channel keeps its last value; only the flag changes.
  if (Ueberlauf(anzeige)) {
    SetWert(1, 5.0);
  } else {
    SetWert(1, 0.0);
    SetWert(0, wert);
  }
}

TVC350::TVC350(uint8_t code) : Code(code) {
  Leitung(TBaudRate::___1200, TDataBits::_8, TStopBits::_1);
  KanaeleMitUeberlauf(2);
}

void TVC350::Anfordern() {
  Schreiben(Code == 8 ? QByteArrayLiteral("\xE0\x0D") : QByteArrayLiteral("\xE0\xFF"));
  PollTimer.SetInterval(300);
}

void TVC350::Auswerten() {
  const QString antwort = QString::fromLatin1(Antwort);
  if (Ueberlauf(antwort)) {
    SetWert(1, 5.0);
    return;
  }
  SetWert(1, 0.0);
  // The number fills columns 0 to 7 and the unit 8 to 10, as in "   12.34mV ". Column 10 must be
  // blank or the z of a unit such as kHz, and at least one character must follow.
  if (antwort.size() <= 11 || (antwort[10] != QChar(' ') && antwort[10] != QChar('z'))) return;
  SetAnzeigeText(Zeichensatz(antwort.left(11)));
  const QString einheit = Trimmen(antwort.mid(8, 3));
  const QString zahl = Trimmen(antwort.left(8));
  for (QChar c : zahl)
    if (c != QChar('-') && c != QChar('.') && !(c >= QChar('0') && c <= QChar('9'))) return;
  // The unit was cut from the raw answer, so it is checked against the meter's own codes for Omega
  // and degree, not the converted ones.
  for (QChar c : einheit) {
    const bool buchstabe = (c >= QChar('A') && c <= QChar('Z')) || (c >= QChar('a') && c <= QChar('z'));
    if (c != QChar(' ') && !buchstabe && c != kOhmZeichen && c != kGradZeichen) return;
  }
  SetWert(0, double(ZahlLesen(zahl) * (einheit.isEmpty() ? 1.0L : GetFaktor(einheit))));
}

TVC6x5::TVC6x5(uint8_t) {
  Leitung(TBaudRate::___2400, TDataBits::_8, TStopBits::_1);
  SetKanalAnz(1);
}

void TVC6x5::ZeichenEmpfangen(TCustomComm*, int) {
  std::lock_guard l(EmpfangLock);
  Antwort += Lesen(99);
  // One read may end one line and begin the next: each complete line is
  // parsed in turn, and what follows the last line end waits for its rest.
  for (int lf = int(Antwort.indexOf('\n')); lf >= 0; lf = int(Antwort.indexOf('\n'))) {
    // Auswerten reads the member Antwort, so the rest is set aside while that holds just one line.
    // "A\r\nB\r\nC" is parsed as two lines and leaves "C".
    QByteArray rest = Antwort.mid(lf + 1);
    Antwort.truncate(lf + 1);
    Empfangen = true;
    Beantwortet = true;
    {
      std::lock_guard w(WerteLock);
      Auswerten();
    }
    Antwort = std::move(rest);
  }
  // Checked after the loop, so only an unfinished line can be dropped.
  if (Antwort.size() > kHoechstens) Antwort.clear();
}

void TVC6x5::Auswerten() {
  const QString antwort = QString::fromLatin1(Antwort);
  const int lf = int(antwort.indexOf(QChar('\n')));
  // A line feed without a carriage return before it sets the channel to 0, while an empty or
  // overlong line leaves it alone.
  if (lf < 1 || antwort[lf - 1] != QChar('\r')) {
    SetWert(0, 0.0);
    return;
  }
  const QString zeile = antwort.left(antwort.indexOf(QChar('\r')));
  if (zeile.isEmpty() || zeile.size() > 14) return;
  SetAnzeigeText(Zeichensatz(zeile));
  // The last digit divides number from unit, after two leading characters. In "DC+ 12.5mV" it is
  // at index 7: the number is "+ 12.5", read as 12.5 once blank and plus are gone, and the unit is
  // "mV".
  int letzte = int(zeile.size()) - 1;
  while (letzte >= 2 && !(zeile[letzte] >= QChar('0') && zeile[letzte] <= QChar('9'))) --letzte;
  QString zahl = letzte >= 2 ? zeile.mid(2, letzte - 1) : QString();
  zahl.remove(QChar(' '));
  zahl.replace(QChar('+'), QChar(' '));
  const QString einheit = Trimmen(zeile.mid(std::max(2, letzte + 1)));
  SetWert(0, double(ZahlLesen(Trimmen(zahl)) * GetFaktor(einheit)));
}

TGDM70x::TGDM70x(uint8_t code) : Code(code) {
  Leitung(TBaudRate::___9600, TDataBits::_8, TStopBits::_1);
  if (code == 3) {
    Comm->Multimeter = false;
    Comm->BisteGDM = true;
  }
  // No receive handler is set because Abfrage reads the port itself, every 10 ms.
  Comm->OnRxChar = nullptr;
  Comm->SetReadBufferSize(2048);
  Comm->SetWriteBufferSize(2048);
  SetKanalAnz(2);
  PollTimer.SetInterval(10);
}

void TGDM70x::Abfrage() {
  std::lock_guard l(EmpfangLock);
  // After 100 polls without data, about a second, the next one clears Empfangen; a complete frame
  // sets it again.
  if (Leerlauf > 99)
    Empfangen = false;
  else
    ++Leerlauf;
  QByteArray neu(2000, '\0');
  const int n = Comm->Read(neu.data(), 2000);
  if (n <= 0) return;
  Puffer += neu.left(n);
  Leerlauf = 0;
  // A frame has no end mark and counts as complete once the next 0x02 arrives. If the buffer holds
  // frames A and B and the start of C, B is decoded, A is skipped and C stays.
  StxLetztes = int(Puffer.lastIndexOf('\x02'));
  // lastIndexOf takes -1 as "from the end", so without this test a mark at index 0 would be found
  // as its own predecessor.
  StxVorher = StxLetztes > 0 ? int(Puffer.lastIndexOf('\x02', StxLetztes - 1)) : -1;
  if (StxLetztes < 0) {
    Puffer.clear();  // no frame has begun: nothing of it can be used
    return;
  }
  if (StxVorher >= 0) {
    Antwort = Puffer.mid(StxVorher + 1, StxLetztes - StxVorher - 1);
    {
      std::lock_guard w(WerteLock);
      Auswerten();
    }
    Puffer = Puffer.mid(StxLetztes);
    StxLetztes = 0;
    StxVorher = -1;
    Empfangen = true;
  } else if (Puffer.size() > kHoechstens) {
    Puffer = Puffer.mid(StxLetztes);
  }
}

void TGDM70x::Auswerten() {
  const QString antwort = QString::fromLatin1(Antwort);
  // The second display repeats the columns of the first 12 characters on; where the answer is too
  // short, mid yields empty text.
  const QString einheit1 = Trimmen(antwort.mid(8, 4)), zahl1 = Trimmen(antwort.mid(2, 6));
  const QString einheit2 = Trimmen(antwort.mid(20, 4)), zahl2 = Trimmen(antwort.mid(14, 6));
  SetWert(0, double(ZahlLesen(zahl1) * GetFaktor(einheit1)));
  SetWert(1, double(ZahlLesen(zahl2) * GetFaktor(einheit2)));
  QString anzeige = zahl1 + QChar(' ') + einheit1;
  SetAnzeigeText(anzeige.replace(QLatin1String("OHM"), QLatin1String("Ohm")));
}

bool BitGesetzt(const QByteArray& rahmen, int n) {
  // Bit numbers count from 1, so a table can use 0 for "no such bit". Bit 13 is byte 1, mask 0x08;
  // bits past the end of the frame read as unset.
  if (n < 1) return false;
  const int byte = (n - 1) / 8;
  return byte < rahmen.size() && (uint8_t(rahmen[byte]) >> (7 - (n - 1) % 8)) & 1;
}

TSegmentLesung SegmentLesen(const QByteArray& rahmen, const TSegmentAnzeige& a) {
  TSegmentLesung l;
  bool lesbar = true;
  QString zahl = BitGesetzt(rahmen, a.Vorzeichen) ? QStringLiteral("-") : QString();
  for (const TSegmentZiffer& z : a.Ziffern) {
    // Segment s of the digit becomes bit s of the code: segments 0, 1, 3, 4 and 6 lit give
    // 1+2+8+16+64 = 91, a 2.
    int code = 0;
    for (int s = 0; s < 7; ++s)
      if (BitGesetzt(rahmen, z.s[s])) code |= 1 << s;
    int ziffer = -1;
    switch (code) {
      case 63: ziffer = 0; break;
      case 6: ziffer = 1; break;
      case 91: ziffer = 2; break;
      case 79: ziffer = 3; break;
      case 102: ziffer = 4; break;
      case 109: ziffer = 5; break;
      case 125: ziffer = 6; break;
      case 7: ziffer = 7; break;
      case 127: ziffer = 8; break;
      case 111: ziffer = 9; break;
      // Only with LeerIstNull does a dark digit count as 0 and code 46 as 7; otherwise either
      // makes the display unreadable.
      case 0: ziffer = a.LeerIstNull ? 0 : -1; break;
      case 46: ziffer = a.LeerIstNull ? 7 : -1; break;
      default: break;
    }
    if (ziffer < 0) lesbar = false;
    zahl += QChar('0' + std::max(0, ziffer));
    if (z.Punkt && BitGesetzt(rahmen, z.Punkt)) zahl += QChar('.');
  }
  // One unreadable digit discards the sign and all digits. This text already begins with a blank,
  // so none is added below.
  if (!lesbar) zahl = QStringLiteral(" O.L");
  if (a.FuehrendesBlank && !zahl.startsWith(QChar('-')) && lesbar) zahl.prepend(QChar(' '));
  l.Zahl = zahl;
  // A later prefix in the table replaces an earlier one, whereas units are appended: with kVC8x0,
  // bits 85 and 102 give "mV".
  for (const TSegmentEinheit& e : a.Praefixe)
    if (BitGesetzt(rahmen, e.Bit)) l.Einheit = QString::fromUtf8(e.Text);
  for (const TSegmentEinheit& e : a.Einheiten)
    if (BitGesetzt(rahmen, e.Bit)) l.Einheit += QString::fromUtf8(e.Text);
  return l;
}

namespace {
// Each row holds a digit's seven segment bits, then the bit of the decimal point after it, 0 for
// none.
constexpr TSegmentZiffer kVC8x0Ziffern[] = {
    {{16, 24, 22, 21, 14, 15, 23}, 29},
    {{32, 40, 38, 37, 30, 31, 39}, 45},
    {{48, 56, 54, 53, 46, 47, 55}, 61},
    {{64, 72, 70, 69, 62, 63, 71}, 0},
};
constexpr TSegmentEinheit kVC8x0Praefixe[] = {{77, "u"}, {85, "m"}, {79, "K"}, {87, "M"}, {78, "n"}};
constexpr TSegmentEinheit kVC8x0Einheiten[] = {{101, "A"}, {102, "V"}, {103, "Hz"}, {94, "Ohm"}, {93, "F"}};
constexpr TSegmentAnzeige kVC8x0{13, kVC8x0Ziffern, kVC8x0Praefixe, kVC8x0Einheiten, false, true};

// Every bit number in these tables falls in the low four bits of its byte: 117 is byte 14, mask
// 0x08.
constexpr TSegmentZiffer kHC608Ziffern[] = {
    {{117, 128, 126, 120, 118, 119, 127}, 125},
    {{133, 144, 142, 136, 134, 135, 143}, 141},
    {{157, 168, 166, 160, 158, 159, 167}, 165},
    {{213, 232, 230, 216, 214, 215, 231}, 229},
    {{237, 248, 246, 240, 238, 239, 247}, 0},
};
constexpr TSegmentEinheit kHC608Praefixe[] = {{279, "u"}, {278, "m"}, {272, "K"}, {280, "M"}, {277, "n"}};
constexpr TSegmentEinheit kHC608Einheiten[] = {{262, "A"},     {271, "V"},     {255, "Hz"},     {263, "Ohm"},
                                               {261, "F"},     {270, "S"},     {269, "\u00B0C"}, {254, "\u00B0F"}};
constexpr TSegmentAnzeige kHC608{110, kHC608Ziffern, kHC608Praefixe, kHC608Einheiten, true, false};
}  // namespace

TVC8x0::TVC8x0(uint8_t) {
  Leitung(TBaudRate::___2400, TDataBits::_8, TStopBits::_1);
  SetKanalAnz(1);
}

void TVC8x0::Auswerten() {
  // Must come before the access to byte 13, whose value also tells which frames are decoded.
  if (Antwort.size() < 14) return;
  const uint8_t marke = uint8_t(Antwort[13]);
  if (marke != 0xE8 && marke != 0xE1) return;
  TSegmentLesung l = SegmentLesen(Antwort, kVC8x0);
  if (BitGesetzt(Antwort, 86)) l.Einheit = QStringLiteral("%");
  // Comes after the percent test, so this mark wins over it and over the decoded unit.
  if (marke == 0xE1) l.Einheit = QString(kGrad) + QChar('C');
  SetWert(0, double(ZahlLesen(Trimmen(l.Zahl)) * GetFaktor(l.Einheit)));
  QString anzeige = l.Zahl + QChar(' ') + l.Einheit;
  if (marke != 0xE1) {
    if (BitGesetzt(Antwort, 5)) anzeige.prepend(QStringLiteral("AC "));
    if (BitGesetzt(Antwort, 6)) anzeige.prepend(QStringLiteral("DC "));
  }
  SetAnzeigeText(anzeige);
}

THC608::THC608(uint8_t) {
  Leitung(TBaudRate::___9600, TDataBits::_7, TStopBits::_1);
  SetKanalAnz(1);
  TimerAus();
}

void THC608::ZeichenEmpfangen(TCustomComm*, int) {
  std::lock_guard l(EmpfangLock);
  Empfangen = true;
  Beantwortet = true;
  // One read may close a frame and open the next, so the bytes are taken singly and Antwort is
  // emptied after each ']'.
  for (char c : Lesen(99, false)) {
    Antwort += c;
    if (c == ']') {
      {
        std::lock_guard w(WerteLock);
        Auswerten();
      }
      Antwort.clear();
    } else if (Antwort.size() > kHoechstens) {
      Antwort.clear();
    }
  }
}

void THC608::Auswerten() {
  // The 49 characters include the closing ']'. A frame joined midway is shorter and is dropped;
  // the next one starts clean after its ']'.
  if (Antwort.size() != 49) return;
  const TSegmentLesung l = SegmentLesen(Antwort, kHC608);
  SetWert(0, double(ZahlLesen(Trimmen(l.Zahl)) * GetFaktor(l.Einheit)));
  SetAnzeigeText(l.Zahl + QChar(' ') + l.Einheit);
}
