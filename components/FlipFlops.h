#pragma once
#include <cstdint>

#include "GrundBT.h"

enum class TFlipFlopArt : uint8_t {
  RS,        // plain RS, R wins
  RSZ,       // RS while the clock is high, S wins
  RSFlanke,  // master-slave RS, output at the falling edge
  JK,        // master-slave JK: sampled at the rising edge, acting at the falling one
  DZ,        // transparent D while the clock is high
  DFlanke,   // D taken at the falling edge
};

// One row per flip-flop kind: designators, input names and the clock input
// that carries the edge wedge.
struct TFlipFlopTyp {
  TFlipFlopArt Art;
  const char* BezeichnerDe;
  const char* BezeichnerEn;
  int EingangsAnz;
  const char* Eingaenge[5];
  int FlankenEingang;  // -1: not edge-triggered
};

// The flip-flops: outputs A0 "/Q" and A1 "Q". The edge-triggered ones keep the
// clock level of their last pass, and their start does not forget it, so an
// edge between two runs is seen in the first pass of the next.
class TBTFlipFlop : public TGrundBT {
 public:
  explicit TBTFlipFlop(const TFlipFlopTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TFlipFlopTyp& Typ() const { return typ_; }

 private:
  void SchreibeQ(bool q);

  const TFlipFlopTyp& typ_;
  bool VorherTakt = false;
  bool Q = true;
  bool Master = true;
  bool MasterJ = false, MasterK = false;
};

class TBTRSFF : public TBTFlipFlop {
  DECLARE_CLASS(TBTRSFF, TGrundBT)
 public:
  TBTRSFF();
};

class TBTRSFFZ : public TBTFlipFlop {
  DECLARE_CLASS(TBTRSFFZ, TGrundBT)
 public:
  TBTRSFFZ();
};

class TBTRSFFF : public TBTFlipFlop {
  DECLARE_CLASS(TBTRSFFF, TGrundBT)
 public:
  TBTRSFFF();
};

class TBTJKFF : public TBTFlipFlop {
  DECLARE_CLASS(TBTJKFF, TGrundBT)
 public:
  TBTJKFF();
};

class TBTDFFZ : public TBTFlipFlop {
  DECLARE_CLASS(TBTDFFZ, TGrundBT)
 public:
  TBTDFFZ();
};

class TBTDFFF : public TBTFlipFlop {
  DECLARE_CLASS(TBTDFFF, TGrundBT)
 public:
  TBTDFFF();
};

// Registers the flip-flops by class name.
void RegisterFlipFlops();
