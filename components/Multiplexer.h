#pragma once
#include "GrundBT.h"

// One row per multiplexer or demultiplexer width; they differ in nothing else.
struct TMuxTyp {
  const char* Bezeichner;
  int Kanaele;  // data inputs of a multiplexer, outputs of a demultiplexer
  int Bits;     // select inputs
  const char* Text;  // body text, the same in both languages
};

// N data inputs to "Q" and its complement "/Q". Inputs: "EN", "S0".., "D0"..;
// outputs A0 "/Q", A1 "Q".
class TBTMultiplexer : public TGrundBT {
 public:
  explicit TBTMultiplexer(const TMuxTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TMuxTyp& Typ() const { return typ_; }

 private:
  const TMuxTyp& typ_;
};

// "EN" routed to one of N outputs. Inputs: "EN", "S0"..; outputs listed from
// "Q" N-1 (A0) down to "Q0", so that "Q0" is drawn on top.
class TBTDemultiplexer : public TGrundBT {
 public:
  explicit TBTDemultiplexer(const TMuxTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TMuxTyp& Typ() const { return typ_; }
  int Auswahl = -1;  // the selection last written; -1 none

 private:
  const TMuxTyp& typ_;
};

class TBTMUX2 : public TBTMultiplexer {
  DECLARE_CLASS(TBTMUX2, TGrundBT)
 public:
  TBTMUX2();
};

class TBTMUX4 : public TBTMultiplexer {
  DECLARE_CLASS(TBTMUX4, TGrundBT)
 public:
  TBTMUX4();
};

class TBTMUX8 : public TBTMultiplexer {
  DECLARE_CLASS(TBTMUX8, TGrundBT)
 public:
  TBTMUX8();
};

class TBTMUX16 : public TBTMultiplexer {
  DECLARE_CLASS(TBTMUX16, TGrundBT)
 public:
  TBTMUX16();
};

class TBTDMUX2 : public TBTDemultiplexer {
  DECLARE_CLASS(TBTDMUX2, TGrundBT)
 public:
  TBTDMUX2();
};

class TBTDMUX4 : public TBTDemultiplexer {
  DECLARE_CLASS(TBTDMUX4, TGrundBT)
 public:
  TBTDMUX4();
};

class TBTDMUX8 : public TBTDemultiplexer {
  DECLARE_CLASS(TBTDMUX8, TGrundBT)
 public:
  TBTDMUX8();
};

class TBTDMUX16 : public TBTDemultiplexer {
  DECLARE_CLASS(TBTDMUX16, TGrundBT)
 public:
  TBTDMUX16();
};

// Registers the multiplexers and demultiplexers by class name.
void RegisterMultiplexer();
