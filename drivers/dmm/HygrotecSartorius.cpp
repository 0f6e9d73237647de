/*
 * Sets up the serial line of each instrument and cuts its answer, mostly by fixed columns, into
 * channel values, which two interfaces offer with model lists of their own. A constructor fixes
 * line and channel count; Auswerten later reads Antwort and stores results with SetWert, whose
 * index 0 is channel 1. Where a test for a unit letter fails, Auswerten returns and the channels
 * not yet stored keep their values.
 */
#include "HygrotecSartorius.h"

#include "Sprache.h"

namespace {
// A code may stand for several names, as 9 does for both anemometers, so a code does not lead back
// to one name.
constexpr TModell kHygrotec[] = {
    {"Hygrometer 8711", 10},   {"Anemometer 8903", 9},    {"Thermometer 8851", 16},
    {"Manometer 82...", 17},   {"Anemometer 89...", 9},   {"Hygrometer 87...", 10},
    {"Schallpegel 89...", 17}, {"pH/mV-Meter 86...", 17}, {"Thermometer 8856", 18},
};

double Zahl(const QString& text) { return ZahlLesen(TMultimeter::ZahlFiltern(text)); }
}  // namespace

THygrometer8711::THygrometer8711(uint8_t) {
  Leitung(TBaudRate::___1200, TDataBits::_7, TStopBits::_1);
  SetKanalAnz(2);
  FrameTimer.SetInterval(300);
  PollTimer.SetInterval(3000);
}

void THygrometer8711::Auswerten() {
  const QString antwort = QString::fromLatin1(Antwort);
  // With '%' at index 5 of this piece, the number is its characters 1 to 4, which are 8 to 11 of
  // the answer.
  const QString feuchte = antwort.mid(7, 8);
  const int prozent = int(feuchte.indexOf(QChar('%')));
  if (prozent < 0) return;
  SetWert(0, ZahlLesen(Trimmen(feuchte.mid(1, prozent - 1))));
  const QString temperatur = antwort.left(9);
  int grad = int(temperatur.indexOf(QChar('C')));
  // A reading in F is stored as sent, without conversion. With neither letter only the humidity is
  // new.
  if (grad < 0) grad = int(temperatur.indexOf(QChar('F')));
  if (grad < 0) return;
  SetWert(1, ZahlLesen(Trimmen(temperatur.mid(1, grad - 1))));
}

TAnemometer8903::TAnemometer8903(uint8_t) {
  Leitung(TBaudRate::___2400, TDataBits::_8, TStopBits::_1);
  SetKanalAnz(2);
  PollTimer.SetInterval(3000);
}

void TAnemometer8903::Auswerten() {
  const QString antwort = QString::fromLatin1(Antwort);
  SetWert(0, Zahl(antwort.mid(8, 8)));
  SetWert(1, double(Zahl(antwort.left(7)) * GetFaktor(Trimmen(antwort.mid(6, 1)))));
}

TThermometer8851::TThermometer8851(uint8_t code) {
  Leitung(TBaudRate::___2400, TDataBits::_8, TStopBits::_1);
  SetKanalAnz(code == 18 ? 2 : 1);
}

void TThermometer8851::Auswerten() {
  const QString antwort = QString::fromLatin1(Antwort);
  for (int k = 0; k < KanalAnz; ++k) {
    const QString stueck = k == 0 ? antwort.left(9) : antwort.mid(9, 18);
    // A missing unit ends the whole loop: if the first piece lacks it, channel 2 is not read
    // either.
    if (!stueck.contains(QChar('C')) && !stueck.contains(QChar('F'))) return;
    SetWert(k, Zahl(stueck));
  }
}

TManometer82xxx::TManometer82xxx(uint8_t) {
  Leitung(TBaudRate::___2400, TDataBits::_8, TStopBits::_1);
  SetKanalAnz(1);
}

void TManometer82xxx::Auswerten() { SetWert(0, Zahl(QString::fromLatin1(Antwort))); }

TSartoriusWaage::TSartoriusWaage(uint8_t) {
  Leitung(TBaudRate::___1200, TDataBits::_7, TStopBits::_1, TParity::Odd);
  SetKanalAnz(2);
}

void TSartoriusWaage::SetPort(int n) {
  TSerialMultimeter::SetPort(n);
  Anfordern();
}

void TSartoriusWaage::Anfordern() { Schreiben(QByteArrayLiteral("\x1B" "P\r\n")); }

void TSartoriusWaage::Auswerten() {
  const QString t = QString::fromLatin1(Antwort.left(13));
  // The sign stands apart in column 0, outside the number's columns 2 to 9. "-    12.50 g " gives
  // 12.5, then -12.5, and the unit in columns 11 and 12 sets channel 2 to 5.
  double wert = ZahlLesen(Trimmen(t.mid(2, 8)));
  if (t.startsWith(QChar('-'))) wert = -wert;
  SetWert(0, wert);
  SetWert(1, Trimmen(t.mid(11, 2)).isEmpty() ? 0.0 : 5.0);
}

THygrotecInterface::THygrotecInterface() {
  GetModellListe(Modelle);
  Port().Name = Tr(QStringLiteral("Kanäle"), QStringLiteral("channels"));
  // Code 10 and the name set below belong to the same row of kHygrotec; change them together.
  SetModellTyp(10);
  Name = QStringLiteral("Hygrometer 8711");
  EingangsPinAnz = 0;
  PinsSammeln();
  PortsAktualisieren();
}

uint8_t THygrotecInterface::GetModellTyp(const QString& name) { return ModellSuchen(kHygrotec, name); }

void THygrotecInterface::GetModellListe(QStringList& liste) { ModelleEintragen(kHygrotec, liste); }

QString THygrotecInterface::KonfigTitel() const { return QStringLiteral("HYGROTEC"); }

TSartoriusInterface::TSartoriusInterface() {
  GetModellListe(Modelle);
  Port().Name = Tr(QStringLiteral("Sartorius-Waage"), QStringLiteral("Sartorius scales"));
  SetModellTyp(12);
  Name = Tr(QStringLiteral("Sartorius-Waage"), QStringLiteral("Sartorius scale"));
  EingangsPinAnz = 0;
  PinsSammeln();
  PortsAktualisieren();
}

// The name is ignored, so the model is found in either language although the list holds one fixed
// name.
uint8_t TSartoriusInterface::GetModellTyp(const QString&) { return 12; }

void TSartoriusInterface::GetModellListe(QStringList& liste) { liste = QStringList{QStringLiteral("Sartorius-Waage")}; }

QString TSartoriusInterface::KonfigTitel() const {
  return Tr(QStringLiteral("Sartorius-Waage"), QStringLiteral("Sartorius scales"));
}

void TSartoriusInterface::PinsAnlegen() {
  TDMMInterface::PinsAnlegen();
  auto& pins = Port().Pins;
  // The base creates the pins first; with fewer than three its own names stay.
  if (pins.size() < 3) return;
  pins[0]->Name = QStringLiteral("Z");
  pins[0]->Beschreibung = Tr(QStringLiteral("Wert"), QStringLiteral("Value"));
  pins[1]->Name = QStringLiteral("RDY");
  pins[1]->Beschreibung = QStringLiteral("Ready");
}
