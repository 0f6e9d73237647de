#pragma once
#include <cstdint>

#include "GrundBT.h"

enum class TRechenart : uint8_t { Summe, Differenz, Produkt, Quotient };

// One row per arithmetic component; they differ in nothing else.
struct TRechnerTyp {
  const char* Bezeichner;
  const char* Symbol;
  TRechenart Art;
};

// An analog arithmetic component of 2 to 16 inputs: every pass combines E0
// with each further input in order; open inputs read 0.0.
class TBTRechner : public TGrundBT {
 public:
  explicit TBTRechner(const TRechnerTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TRechnerTyp& Typ() const { return typ_; }

  // What the divider outputs when a divisor is exactly 0.0.
  static constexpr long double kDurchNull = 1.0E12L;

 private:
  const TRechnerTyp& typ_;
};

class TBTAdd : public TBTRechner {
  DECLARE_CLASS(TBTAdd, TGrundBT)
 public:
  TBTAdd();
};

class TBTSub : public TBTRechner {
  DECLARE_CLASS(TBTSub, TGrundBT)
 public:
  TBTSub();
};

class TBTMul : public TBTRechner {
  DECLARE_CLASS(TBTMul, TGrundBT)
 public:
  TBTMul();
};

class TBTDiv : public TBTRechner {
  DECLARE_CLASS(TBTDiv, TGrundBT)
 public:
  TBTDiv();
};

// Draws the symbol text of an arithmetic or formula component in Arial.
void PaintRechenSymbol(TCanvas& canvas, TColor farbe, int hoehe, int x, int y, const QString& text);

// Registers the arithmetic components and the formula component by class name.
void RegisterFormeln();
