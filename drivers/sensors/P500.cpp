/*
 * Polls a thermometer over a serial port. While a run is on, a timer sends the request letter, and
 * independently of it MachEsJetzt collects the answer in Empfangen and reports the number when the
 * line feed arrives. SimStart and SimStop switch the timer, so requests go out only during a run
 * with a COM port chosen.
 */
#include "P500.h"

#include <QTimer>

#include "FormatZahl.h"
#include "SensorSeriell.h"
#include "Sprache.h"

namespace {
// An answer is one short line; a device that never ends its line must not
// fill the memory.
constexpr qsizetype kAntwort = 256;
}  // namespace

TP500InPort::TP500InPort() : Timer(std::make_unique<QTimer>()) {
  Name = Tr(QStringLiteral("Temperaturfühler"), QStringLiteral("Temperature sensors"));
  Eingang = true;
  NeuerPin(Tr(QStringLiteral("Temperatur 1"), QStringLiteral("Temperature 1")), QStringLiteral("T1"), 0, 5, false);
  Timer->setInterval(1000);
  // The timer is also the context object of the connection, so the connection ends with it and the
  // captured this is not used after the port is gone.
  QObject::connect(Timer.get(), &QTimer::timeout, Timer.get(), [this] { Timer1Timer(); });
}

TP500InPort::~TP500InPort() { Timer->stop(); }

void TP500InPort::Timer1Timer() {
  TCustomComm* c = Comm;
  if (!c || c->Port() == 0) return;
  const char anfrage = 'A';
  c->Write(&anfrage, 1);
}

// The line feed is part of the text given to ZahlAusText. The buffer is emptied after it, so the
// next answer starts fresh.
void TP500InPort::MachEsJetzt() {
  TCustomComm* c = Comm;
  if (!c || c->InQueue() <= 0) return;
  char b = 0;
  if (c->Read(&b, 1) != 1) return;
  Empfangen.append(b);
  if (b == '\n') {
    Gemessen(0, ZahlAusText(QString::fromLatin1(Empfangen)));
    Empfangen.clear();
  } else if (Empfangen.size() > kAntwort) {
    // Drops the oldest bytes and keeps the last 256, so the end of an overlong line is what gets
    // evaluated.
    Empfangen.remove(0, Empfangen.size() - kAntwort);
  }
}

TP500::TP500() {
  Name = Tr(QStringLiteral("Dostmann Thermometer"), QStringLiteral("Dostmann thermometer"));
  Ports.push_back(std::make_unique<TP500InPort>());
  PinsSammeln();
}

void TP500::InitComm() {
  TCustomComm* c = GetComm();
  c->Multimeter = false;
  c->SetBaudRate(TBaudRate::___2400);
  c->SetDatabits(TDataBits::_8);
  c->SetParity(TParity::None);
  c->SetStopbits(TStopBits::_2);
}

void TP500::getKonfigData() {
  SensorDialogFuellen(*this, {QStringLiteral("Dostmann"), QString(),
                              Tr(QStringLiteral("Präzisionstemperaturmessgerät mit serieller Schnittstelle"),
                                 QStringLiteral("Precision temperature measuring instrument with serial interface"))});
}

void TP500::WriteDaten(TStream& stream, TWriter& w) {
  TSerialInterface::WriteDaten(stream, w);
  ComByteSchreiben(w, ComIndex);
}

void TP500::ReadDaten(TStream& stream, TReader& r) {
  TSerialInterface::ReadDaten(stream, r);
  ComByteLesen(r, *this);
}

// The base class starts first, then the control lines are set and the timer runs. With ComIndex 0
// no port is chosen and no requests are started.
void TP500::SimStart() {
  TSerialInterface::SimStart();
  if (ComIndex == 0) return;
  TCustomComm* c = GetComm();
  c->SetRTS(true);
  c->SetDTR(false);
  // Half an answer left from an earlier run would otherwise be joined to the first new one.
  Port().Empfangen.clear();
  Port().Timer->start();
}

// The timer stops before the base class does, so no request is sent during its shutdown.
void TP500::SimStop() {
  Port().Timer->stop();
  TSerialInterface::SimStop();
}

TBTP500::TBTP500() : TBTHardware(std::make_unique<TP500>(), QStringLiteral("TMP-"), QStringLiteral("TMP")) {}
