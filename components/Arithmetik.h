#pragma once
#include "GrundBT.h"

// One row per adder or comparator width.
struct TRechenTyp {
  int Bits;
  const char* BezeichnerDeutsch;
  const char* BezeichnerEnglisch;
  const char* TextDeutsch;  // body text, chosen by the language at drawing time
  const char* TextEnglisch;
};

// Full adder: inputs "A0".., "B0".., "C0"; outputs the carry "C" n (A0), then
// the sum bits from "S" n-1 down to "S0".
class TBTAddierer : public TGrundBT {
 public:
  explicit TBTAddierer(const TRechenTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TRechenTyp& Typ() const { return typ_; }

 private:
  const TRechenTyp& typ_;
};

// Magnitude comparator with cascade inputs: inputs "A0".., "B0"..,
// "A<B", "A>B", "A=B"; outputs "A=B", "A>B", "A<B".
class TBTVergleicher : public TGrundBT {
 public:
  explicit TBTVergleicher(const TRechenTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TRechenTyp& Typ() const { return typ_; }

 private:
  const TRechenTyp& typ_;
};

class TBTADD2 : public TBTAddierer {
  DECLARE_CLASS(TBTADD2, TGrundBT)
 public:
  TBTADD2();
};

class TBTADD4 : public TBTAddierer {
  DECLARE_CLASS(TBTADD4, TGrundBT)
 public:
  TBTADD4();
};

class TBTADD8 : public TBTAddierer {
  DECLARE_CLASS(TBTADD8, TGrundBT)
 public:
  TBTADD8();
};

class TBTVGL4 : public TBTVergleicher {
  DECLARE_CLASS(TBTVGL4, TGrundBT)
 public:
  TBTVGL4();
};

class TBTVGL8 : public TBTVergleicher {
  DECLARE_CLASS(TBTVGL8, TGrundBT)
 public:
  TBTVGL8();
};

// Registers the adders and comparators by class name.
void RegisterArithmetik();
