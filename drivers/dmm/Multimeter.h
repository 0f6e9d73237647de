#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "CustomComm.h"
#include "MMTimer.h"
#include "Persistent.h"

// A measuring instrument's channels and its latest reading. The readings
// may be written on a timer thread while the pass and the logger read them:
// values and the reading text are written and read under one lock, the text
// as a whole.
class TMultimeter : public TPersistent {
  DECLARE_CLASS(TMultimeter, TPersistent)
 public:
  TMultimeter() = default;

  // Channel n counted from 1; 0 for a channel that does not exist.
  virtual double GetKanalWert(int n);
  // The factor of a unit text's prefix ("kOhm" 1000, "mV" 0.001).
  virtual long double GetFaktor(const QString& einheit);
  virtual QString Trimmen(const QString& text);

  // n channels of value 0, named in the current language.
  void SetKanalAnz(int n);
  void KanaeleLoeschen();
  void WerteLoeschen();
  // The first run of number characters ("+-.0123456789E"); empty when none.
  static QString ZahlFiltern(const QString& text);

  QString AnzeigeText() const;
  void SetAnzeigeText(const QString& text);
  // Channel k counted from 0; a channel that does not exist is left alone,
  // and so is any channel for a value that is not finite.
  void SetWert(int k, double wert);
  double Wert(int k) const;

  QStringList KanalNamen, KanalKurz;
  int KanalAnz = 0;
  // Characters of an answer came since the last poll tick that missed one.
  std::atomic<bool> Empfangen{false};

 protected:
  // Held while an answer is parsed, so a reader sees it whole.
  mutable std::recursive_mutex WerteLock;

 private:
  std::vector<double> werte_;
  QString anzeigeText_;
};

// The number at the beginning of a text, written with "."; what can be read
// of it when more follows, 0 when nothing can be read.
double ZahlLesen(const QString& text);
// What GetFaktor and Trimmen of the instruments give; the USB meter's
// protocol base, a class of its own, shares them.
long double EinheitFaktor(const QString& einheit);
QString TextTrimmen(const QString& text);

// An instrument on a serial port of its own: it sends a request, collects
// the answer for a frame time after its first character, parses it and asks
// again at once; a poll tick repeats a request that got no answer and, at
// the second tick in a row without one, clears the values.
class TSerialMultimeter : public TMultimeter {
  DECLARE_CLASS(TSerialMultimeter, TMultimeter)
 public:
  TSerialMultimeter();
  ~TSerialMultimeter() override;

  // Opens the own port on COM n (0 closes it), then sends a request.
  virtual void SetPort(int n);
  // Parses Antwort into the channels and the reading text.
  virtual void Auswerten();
  virtual void Anfordern();
  // The poll tick.
  virtual void Abfrage();
  // The port's OnRxChar.
  virtual void ZeichenEmpfangen(TCustomComm* sender, int anzahl);
  // The frame timer's tick: the answer is complete.
  void EmpfangEnde();
  // Both timers off; a protocol with timers of its own stops them too.
  virtual void TimerAus();

  int Fehlzaehler = 0;  // poll ticks in a row without a completed answer
  uint8_t PortNr = 0;
  std::unique_ptr<TCate> Comm;
  TFensterTimer PollTimer;
  TMMTimer FrameTimer;
  QByteArray Antwort;  // the answer collected so far
  std::atomic<bool> Beantwortet{false};

 protected:
  void Leitung(TBaudRate baud, TDataBits daten, TStopBits stop, TParity paritaet = TParity::None);
  // n channels, the last one named as the overrange channel.
  void KanaeleMitUeberlauf(int n);
  // Up to n waiting bytes; a text answer ends at the first zero byte.
  QByteArray Lesen(int n, bool text = true);
  void Schreiben(const QByteArray& bytes);
  // Serialises the reception of the user-interface thread and the frame
  // timer's thread.
  std::recursive_mutex EmpfangLock;
};
