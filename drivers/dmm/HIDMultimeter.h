#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "HIDInterface.h"
#include "MMTimer.h"
#include "Persistent.h"

// The protocol of a USB HID instrument. Everything runs in the user-interface
// thread: a window timer polls the meter, writing a request report and
// reading one input report each tick, so no lock guards the readings.
class THIDMultimeter : public TPersistent {
  DECLARE_CLASS(THIDMultimeter, TPersistent)
 public:
  THIDMultimeter();
  ~THIDMultimeter() override;

  // The poll tick: a request, then one report.
  virtual void Abfrage();
  // Channel n counted from 1; 0 for a channel that does not exist.
  virtual double GetKanalWert(int n);
  virtual long double GetFaktor(const QString& einheit);
  virtual QString Trimmen(const QString& text);
  // Decodes Antwort into the channels and the reading text.
  virtual void Auswerten();
  virtual void Anfordern() {}
  virtual void Empfangen() {}

  // n channels of value 0, named "Kanal 1" / "K1" in either language.
  void SetKanalAnz(int n);
  void KanaeleLoeschen();
  void WerteLoeschen();

  // Display 1 as the meter shows it: number, a blank, unit.
  QString AnzeigeText() const { return anzeigeText_; }

  THidHandle Handle;  // handed down by the port; none outside a run
  TFensterTimer PollTimer;
  QByteArray Antwort;  // the reports of the current reading
  std::vector<double> Werte;
  QStringList KanalNamen, KanalKurz;
  int KanalAnz = 0;
  bool Dekodiert = false;  // a reading was decoded since the start or the last failed request
  int StilleAbfragen = 0;  // polls in a row without a decoded reading

 protected:
  QString anzeigeText_;
};

// The meter M-3890D USB: three displays of binary-coded digits and an
// overrange channel.
class TMetexHID : public THIDMultimeter {
  DECLARE_CLASS(TMetexHID, THIDMultimeter)
 public:
  explicit TMetexHID(uint8_t code = 0);

  void Auswerten() override;
  void Anfordern() override;
  void Empfangen() override;

  // Bit n of Antwort, counted from 1, most significant bit of byte 1 first.
  bool BitGesetzt(int n) const;
  static QString EinheitText(int anzeige, uint8_t modus);

  static constexpr int kBerichtLaenge = 9;
  static constexpr uint8_t kLesungEnde = 0xFA;
  // How long a read waits for a report; a meter that sends nothing must
  // not stall the program, and the missed report is ignored like a failed read.
  static constexpr int kLeseZeitMs = 100;
  // A meter that is switched off while its USB cable stays plugged in takes
  // requests but sends nothing: after this many polls (2 s) without a
  // reading it counts as failed, as the serial meters do.
  static constexpr int kStilleAbfragen = 10;

 private:
  // Reads one report into the reading; a failed read is ignored.
  void Bericht();
};
