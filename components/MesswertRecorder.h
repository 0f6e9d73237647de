#pragma once
#include "GrundBT.h"

// Appends a line of up to 16 input values, optionally with the time and the
// date, to a LOG file in the program folder on every falling edge of "|Add";
// "/RST" low empties the file.
class TBTMesswertRecorder : public TGrundBT {
  DECLARE_CLASS(TBTMesswertRecorder, TGrundBT)
 public:
  TBTMesswertRecorder();

  void Paint(TCanvas& canvas) override;
  void Berechne() override;
  void SimStart() override;
  void SimStop() override {}  // the end of a run leaves the file as it is
  void Eigenschaften() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;

  static constexpr int kMaxKanaele = 16;
  static constexpr int kMaxPraefix = 10;

  int Kanaele = 1;  // 1..16
  QString Praefix;  // letters A to Z, at most 10
  bool MitZeit = true;
  bool MitDatum = false;
  bool Ueberschreiben = true;
  QString Dateiname;  // the LOG file of the current run
  bool AltAdd = false;

  // The file name of the next run: PRAEFIX.LOG, or without overwriting the
  // first PRAEFIXn.LOG (n from 1) that does not exist yet.
  QString LogDatei() const;
  // The line of one sample, with its CR LF.
  QByteArray Zeile() const;

 private:
  void Leere();
  void Melde(const QString& grund);
  bool gemeldet_ = false;  // one message per run for a file that cannot be written
};

// A prefix as it may reach a file name: upper case, only the letters A to Z
// (anything else, path separators too, is dropped), at most 10 of them.
QString DateiPraefix(const QString& praefix);

// Registers the recorder and the mean value by class name.
void RegisterMesswerte();
