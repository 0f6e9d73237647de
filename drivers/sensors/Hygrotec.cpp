/*
 * Reads temperature and humidity from a serial device that sends text lines. In a pass,
 * MachEsJetzt appends the new bytes to Empfangen, takes out the oldest complete line and passes it
 * to the virtual ZeileAuswerten, which turns it into pin values. The humidity variant replaces
 * only the pins and that evaluation, and shares the buffering, the COM settings and the storage
 * format with the 16-sensor variant.
 */
#include "Hygrotec.h"

#include "Pin.h"
#include "SensorSeriell.h"
#include "Sprache.h"

namespace {
constexpr int kLesen = 1000;   // bytes taken in one read
constexpr int kZeile = 50;     // characters of a line that count
constexpr int kRueckstau = 4096;  // lines not yet evaluated, at most

// A reading: four hex digits, a 16-bit two's-complement number.
long double Messwert(const QString& zeile) { return (long double)int16_t(HexToWord(zeile.mid(3, 4))); }
// The sensor number is hexadecimal: "V10..." means sensor 16, not 10. A line such as "V0109C4"
// splits into the letter V, number 01 and value 09C4.
int Nummer(const QString& zeile) { return HexToWord(zeile.mid(1, 2)); }
}  // namespace

// Pin n - 1 belongs to sensor n; ZeileAuswerten relies on this order.
THT_Temp16AInPort::THT_Temp16AInPort() {
  Name = Tr(QStringLiteral("Temperatursensoren"), QStringLiteral("Temperature sensors"));
  Eingang = true;
  for (int n = 1; n <= 16; ++n) {
    TPin& p = NeuerPin(QStringLiteral("Sensor %1").arg(n), QStringLiteral("T%1").arg(n), -55, 125, false);
    p.RawMax = 65535;
  }
}

// Without a COM port the pass ends at once and the buffer stays as it is.
void THT_Temp16AInPort::MachEsJetzt() {
  TCustomComm* c = Comm;
  if (!c || c->Port() == 0) return;
  if (c->InQueue() > 0) {
    char puffer[kLesen + 1] = {};
    const int n = c->Read(puffer, kLesen);
    // A 00 byte ends what is taken.
    if (n > 0) Empfangen.append(puffer, qsizetype(qstrnlen(puffer, size_t(n))));
  }
  // A line already complete is evaluated even when nothing new came.
  const qsizetype ende = Empfangen.indexOf('\r');
  if (ende < 0) {
    // Without a line end only the first characters can ever count.
    if (Empfangen.size() > kZeile) Empfangen.truncate(kZeile);
    // The kept start is completed by later bytes, so a line split over several reads is still
    // evaluated once its carriage return arrives.
    return;
  }
  // The line is copied out before its bytes and the carriage return are removed. The cut to 50
  // characters affects only the copy; the whole line leaves the buffer.
  const QString zeile = QString::fromLatin1(Empfangen.left(std::min<qsizetype>(ende, kZeile)));
  Empfangen.remove(0, ende + 1);
  // A device that sends lines faster than the passes take them loses the oldest.
  while (Empfangen.size() > kRueckstau) {
    // The limit counts bytes, and lines are dropped whole so that the rest still begins at a line
    // start. If no carriage return is left, only the first 50 bytes of the unfinished line stay.
    const qsizetype naechste = Empfangen.indexOf('\r');
    if (naechste < 0) {
      Empfangen.truncate(kZeile);
      break;
    }
    Empfangen.remove(0, naechste + 1);
  }
  ZeileAuswerten(zeile);
}

// The check for an empty line has to come first because zeile[0] is read below. The number is
// tested against the pins as well, since a derived class may have fewer than 16. Values come in
// hundredths: 09C4 is 2500 and gives 25.00, FF38 is -200 and gives -2.00.
void THT_Temp16AInPort::ZeileAuswerten(const QString& zeile) {
  if (zeile.isEmpty()) return;
  const int nr = Nummer(zeile);
  if (nr < 1 || nr > 16 || size_t(nr) > Pins.size()) return;
  if (zeile[0] == QLatin1Char('V')) {
    Gemessen(nr - 1, Messwert(zeile) / 100.0L);
  } else if (zeile[0] == QLatin1Char('I')) {
    // The sensor's identity shows once in the pin editor.
    QString& b = Pins[size_t(nr - 1)]->Beschreibung;
    if (!b.contains(QLatin1Char('#'))) b += QStringLiteral(" #") + zeile.mid(7, 12);
  }
}

// The base constructor has already created 16 pins. They are removed first so that temperature
// becomes pin 0 and humidity pin 1, the numbers ZeileAuswerten uses.
THT_FeuchteAInPort::THT_FeuchteAInPort() {
  Name = Tr(QStringLiteral("Feuchte/Temperatursensor"), QStringLiteral("Humidity/temperature sensor"));
  PinsLoeschen();
  NeuerPin(Tr(QStringLiteral("Temperatur"), QStringLiteral("Temperature")), QStringLiteral("T"), -55, 125, false);
  NeuerPin(Tr(QStringLiteral("Feuchte"), QStringLiteral("Humidity")), Tr(QStringLiteral("F"), QStringLiteral("H")), 0,
           100, false);
}

// Humidity has half the step of the temperature: 2710 is 10000 and gives 50 percent. Lines with
// other letters or numbers are ignored.
void THT_FeuchteAInPort::ZeileAuswerten(const QString& zeile) {
  if (!zeile.startsWith(QLatin1Char('V'))) return;
  const int nr = Nummer(zeile);
  if (nr == 1)
    Gemessen(0, Messwert(zeile) / 100.0L);
  else if (nr == 2)
    Gemessen(1, Messwert(zeile) / 200.0L);
}

THT_Temp16::THT_Temp16() : THT_Temp16(std::make_unique<THT_Temp16AInPort>()) {}

// Takes ownership of the port. Derived devices pass their own port here and inherit everything
// else.
THT_Temp16::THT_Temp16(std::unique_ptr<THT_Temp16AInPort> port) {
  Name = QStringLiteral("Hygrotec");
  Ports.push_back(std::move(port));
  PinsSammeln();
}

void THT_Temp16::InitComm() {
  TCustomComm* c = GetComm();
  c->Multimeter = false;
  c->SetBaudRate(TBaudRate::___4800);
  c->SetDatabits(TDataBits::_8);
  c->SetParity(TParity::None);
  c->SetStopbits(TStopBits::_1);
}

void THT_Temp16::getKonfigData() {
  SensorDialogFuellen(*this, Sprache == 1
                                 ? QStringList{QStringLiteral("Temparature measurement system"),
                                               QStringLiteral("for 16 temperature sensors"), QStringLiteral("DALAS 1820")}
                                 : QStringList{QStringLiteral("Hygrotec Temperaturmesssytem"),
                                               QStringLiteral("für 16 Temperatursensoren"), QStringLiteral("DALLAS 1820.")});
}

// The COM byte follows the base class's data, and ReadDaten takes both in the same order; a change
// to one side needs the same change in the other.
void THT_Temp16::WriteDaten(TStream& stream, TWriter& w) {
  TSerialInterface::WriteDaten(stream, w);
  ComByteSchreiben(w, ComIndex);
}

void THT_Temp16::ReadDaten(TStream& stream, TReader& r) {
  TSerialInterface::ReadDaten(stream, r);
  ComByteLesen(r, *this);
}

THT_Feuchte::THT_Feuchte() : THT_Temp16(std::make_unique<THT_FeuchteAInPort>()) {}

void THT_Feuchte::getKonfigData() {
  SensorDialogFuellen(*this, {Tr(QStringLiteral("Hygrotec Feuchte/Temperatursensor"),
                                 QStringLiteral("Hygrotec humidity/temperature sensor"))});
}

TBTHT_Temp16::TBTHT_Temp16()
    : TBTHardware(std::make_unique<THT_Temp16>(), QStringLiteral("Tmp"), QStringLiteral("Temp (16)")) {}

TBTHT_Feuchte::TBTHT_Feuchte()
    : TBTHardware(std::make_unique<THT_Feuchte>(), QStringLiteral("HTF"), QStringLiteral("HTF")) {}
