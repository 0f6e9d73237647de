#pragma once
#include "GrundBT.h"

// Fixed value: writes its value at the start of a run and keeps it after.
class TBTFest : public TGrundBT {
  DECLARE_CLASS(TBTFest, TGrundBT)
 public:
  TBTFest();

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void Berechne() override {}
  void SimStart() override;
  void BenenneEingaenge() override {}
  void BenenneAusgaenge() override;

  TSignal Wert = 0;
};

// Analog comparator: "A<B", "A=B" (exact equality) and "A>B" of "Ain" and "Bin".
class TBTAnalogVgl : public TGrundBT {
  DECLARE_CLASS(TBTAnalogVgl, TGrundBT)
 public:
  TBTAnalogVgl();

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
};

// Sample-and-hold: follows "E" while "/Hld" is high and holds it while low.
class TBTSample : public TGrundBT {
  DECLARE_CLASS(TBTSample, TGrundBT)
 public:
  TBTSample();

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  TSignal Gehalten = 0;
};

// Analog changeover relay: "E1" while "SEL" is high (or open), else "E0".
class TBTRelais : public TGrundBT {
  DECLARE_CLASS(TBTRelais, TGrundBT)
 public:
  TBTRelais();

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
};

// Threshold trigger: high while "E" lies above the threshold, with no hysteresis.
class TBTTrigger : public TGrundBT {
  DECLARE_CLASS(TBTTrigger, TGrundBT)
 public:
  TBTTrigger();

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  TSignal Schwelle = 0;
};

// Registers the converters, the integrator, the differentiator and the
// other analog components by class name.
void RegisterAnalog();
