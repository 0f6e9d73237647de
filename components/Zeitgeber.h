#pragma once
#include <array>
#include <cstdint>

#include "GrundBT.h"

// Clock generator: the output changes every F timer ticks, a period of
// F x 100 ms.
class TBTTaktgeber : public TGrundBT {
  DECLARE_CLASS(TBTTaktgeber, TGrundBT)
 public:
  TBTTaktgeber();

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void TimerTick() override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override {}
  void BenenneAusgaenge() override;

  int Faktor = 1;  // 1..9999
  int Zaehler = 0;
  bool Pegel = false;  // kept from one run to the next
};

// Fast clock of 1 to 1000 Hz, timed on the performance counter in every pass.
class TBTHiTakt : public TGrundBT {
  DECLARE_CLASS(TBTHiTakt, TGrundBT)
 public:
  TBTHiTakt();

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override {}
  void BenenneAusgaenge() override;

  int Frequenz = 1000;  // Hz, 1..1000
  bool Pegel = false;
  int Anzahl = 1;  // the toggle due next, counted from the start time
  int64_t Startzeit = 0;
};

// Retriggerable monoflop: a falling edge at "|E" starts a pulse of Z timer
// ticks at "Q"; "/RST" low ends it.
class TBTMonoFlop : public TGrundBT {
  DECLARE_CLASS(TBTMonoFlop, TGrundBT)
 public:
  TBTMonoFlop();

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void TimerTick() override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  int Zeitkonstante = 1;  // 1..9999 ticks of 50 ms
  bool Laeuft = false;
  int Zaehler = 0;
  bool AlterTrigger = false;
};

// The input level N passes later.
class TBTVerzoegerung : public TGrundBT {
  DECLARE_CLASS(TBTVerzoegerung, TGrundBT)
 public:
  TBTVerzoegerung();

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  static constexpr int kMaxTakte = 10;
  int Takte = 1;  // 1..kMaxTakte
  int Position = 1;  // 1..Takte
  std::array<bool, kMaxTakte + 1> Ring{};  // positions 1 to 10
};

// Power-on reset: low in passes 20 to 39 of a run, high before and after.
class TBTPowerOnReset : public TGrundBT {
  DECLARE_CLASS(TBTPowerOnReset, TGrundBT)
 public:
  TBTPowerOnReset();

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override {}
  void BenenneAusgaenge() override;

  bool Aktiv = false;
  int Durchlaeufe = 0;
};

// Registers the clocks and timing components by class name.
void RegisterZeitgeber();
