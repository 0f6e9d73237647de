#pragma once
#include "GrundBT.h"

// BCD to one of ten: inputs "B0".."B3"; outputs from "D9" (A0) down to "D0".
class TBTBCDDekoder : public TGrundBT {
  DECLARE_CLASS(TBTBCDDekoder, TGrundBT)
 public:
  TBTBCDDekoder();

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
};

// BCD to seven segments: inputs "S0".."S3"; outputs "g" (A0) down to "a".
class TBTSeg7Decoder : public TGrundBT {
  DECLARE_CLASS(TBTSeg7Decoder, TGrundBT)
 public:
  TBTSeg7Decoder();

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  // Writes the seven outputs from the segment levels, given from a to g.
  void SetSegmente(bool a, bool b, bool c, bool d, bool e, bool f, bool g);

  int Wert = -1;  // the value decoded last; -1 after start
};

// Registers the decoders by class name.
void RegisterDekoder();
