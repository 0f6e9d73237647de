#pragma once
#include "GrundBT.h"

// A constant source: it writes its level once at the start of a run and keeps
// it after the stop, as the base stop operation starts it again.
class TBTKonstante : public TGrundBT {
 public:
  explicit TBTKonstante(bool hoch);

  void Berechne() override {}
  void SimStart() override { SetAusgangDigital(0, hoch_); }
  void BenenneEingaenge() override {}
  void BenenneAusgaenge() override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override {
    TGrundBT::LoadFromStream(stream, r, version);
    PruefeAnschluesse(0, 1);
  }

 private:
  bool hoch_;
};

// Ground: logic low.
class TBTMasse : public TBTKonstante {
  DECLARE_CLASS(TBTMasse, TGrundBT)
 public:
  TBTMasse() : TBTKonstante(false) {}
  void Paint(TCanvas& canvas) override;
};

// Supply: logic high.
class TBTVcc : public TBTKonstante {
  DECLARE_CLASS(TBTVcc, TGrundBT)
 public:
  TBTVcc() : TBTKonstante(true) {}
  void Paint(TCanvas& canvas) override;
};
