#pragma once
#include <cstdint>

#include "GrundBT.h"

// A random analog value, or a random number on 1 to 20 bit outputs, every
// fifth pass.
class TBTRandom : public TGrundBT {
  DECLARE_CLASS(TBTRandom, TGrundBT)
 public:
  TBTRandom();

  void Paint(TCanvas& canvas) override;
  void BenenneAusgaenge() override;
  void SimStart() override;
  void Berechne() override;
  void Eigenschaften() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;

  bool Digital = false;
  int32_t Von = 0;
  int32_t Bis = 1;
  int Zaehler = 0;  // passes since the last value
};

// The number of bit outputs that show `bis`: 1 up to 1, one more for each halving.
int BitsFuer(int32_t bis);

// Plays a WAV file on a falling edge of "|E".
class TBTSound : public TGrundBT {
  DECLARE_CLASS(TBTSound, TGrundBT)
 public:
  TBTSound();

  void Paint(TCanvas& canvas) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  void Eigenschaften() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;

  static constexpr int kMaxDatei = 255;
  QString Spielname;  // the file of the current run
  bool AltE = false;
  QString Datei;  // at most 255 characters
};

// Opens a file or starts a program on a falling edge of "|E".
class TBTEXE : public TGrundBT {
  DECLARE_CLASS(TBTEXE, TGrundBT)
 public:
  TBTEXE();

  void Paint(TCanvas& canvas) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  void Eigenschaften() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;

  bool AltE = false;
  QString Befehl;
};

// The file and the parameter text of a command line: without a double quote
// the whole line is the file; a line that begins with one has the file up to
// the closing quote and the parameters from the second character after it; a
// line with a quote further on has the file up to the first blank.
void ZerlegeBefehl(const QString& befehl, QString& datei, QString& parameter);

// Passes its input value to the companion program whenever it changes.
class TBtSendMessage : public TGrundBT {
  DECLARE_CLASS(TBtSendMessage, TGrundBT)
 public:
  TBtSendMessage();

  void Paint(TCanvas& canvas) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  void Eigenschaften() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;

  long double AltWert = -30000;
  uint16_t Funktion = 33;  // wParam
};

// Registers the random value, sound, program start and window message components.
void RegisterDiverse();
