#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

#include "GrundBT.h"

class TMyAnalyser;

// The analyser's window settings as stored with the component: 260 bytes.
struct TAnalyserSettings {
  static constexpr int Groesse = 260;
  std::array<QString, 8> Namen;
  bool ModusSystem = true, ModusZeit = false, ModusExtern = false;
  int16_t TeilerIndex = 0, ZeitbasisIndex = 0;
  int16_t Links = 40, Oben = 40;

  TAnalyserSettings();
  std::array<uint8_t, Groesse> Encode() const;
  static TAnalyserSettings Decode(const uint8_t* bytes);
};

// An eight-channel logic analyser: records 100 samples of D0..D7, paced by
// the passes, the 50 ms tick or an external clock, into its own window.
class TBT_Analyser : public TGrundBT {
  DECLARE_CLASS(TBT_Analyser, TGrundBT)
 public:
  TBT_Analyser();
  ~TBT_Analyser() override;

  void Paint(TCanvas& canvas) override;
  void Berechne() override;
  void TimerTick() override;
  void SimStart() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void InSchaltung() override;
  void NummerGeaendert() override;

  void UpdateCaption();
  void ApplySettings();

  bool AltExt = false, AltTrg = false;
  int32_t Index = 0, PassZaehler = 0, Teiler = 0, TickZaehler = 0, Zeitbasis = 1;
  uint8_t Modus = 0;  // 0 system clock, 1 time base, 2 external
  TAnalyserSettings Settings;
  QPointer<TMyAnalyser> Fenster;

 private:
  void Sample();
  void Beende();
};

void RegisterAnalyser();
