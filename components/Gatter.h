#pragma once
#include <cstdint>

#include "GrundBT.h"

// How a gate combines its inputs, and which symbol it shows.
enum class TGatterRegel : uint8_t { Und, Oder, Exor };
enum class TGatterSymbol : uint8_t { Eins, Und, Oder, Exor };

// One row per gate kind; the gates differ in nothing else.
struct TGatterTyp {
  const char* Bezeichner;
  TGatterRegel Regel;
  bool Negiert;   // the output is inverted and the symbol shows the negation wedge
  bool Variabel;  // 2 to 16 inputs, chosen in the input-count dialog
  TGatterSymbol Symbol;
};

// The logic gates: every pass recomputes the output from the input levels.
class TBTGatter : public TGrundBT {
 public:
  explicit TBTGatter(const TGatterTyp& typ);

  void Paint(TCanvas& canvas) override;
  void Eigenschaften() override;
  void Berechne() override;
  TPassArt PassRegel(bool& negiert) const override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;

  const TGatterTyp& Typ() const { return typ_; }

 private:
  const TGatterTyp& typ_;
};

class TBTInverter : public TBTGatter {
  DECLARE_CLASS(TBTInverter, TGrundBT)
 public:
  TBTInverter();
};

class TBTAnd : public TBTGatter {
  DECLARE_CLASS(TBTAnd, TGrundBT)
 public:
  TBTAnd();
};

class TBTNand : public TBTGatter {
  DECLARE_CLASS(TBTNand, TGrundBT)
 public:
  TBTNand();
};

class TBTOr : public TBTGatter {
  DECLARE_CLASS(TBTOr, TGrundBT)
 public:
  TBTOr();
};

class TBTNor : public TBTGatter {
  DECLARE_CLASS(TBTNor, TGrundBT)
 public:
  TBTNor();
};

class TBTExor : public TBTGatter {
  DECLARE_CLASS(TBTExor, TGrundBT)
 public:
  TBTExor();
};

// Registers the gates and the constant sources by class name.
void RegisterGatter();
