#pragma once
#include <array>

#include "GrundBT.h"

class TNumDisplay;

// Shows its input value on a numeric display; the element hears of the value
// only when it changes.
class TBTNumDisplay : public TGrundBT {
  DECLARE_CLASS(TBTNumDisplay, TGrundBT)
 public:
  TBTNumDisplay();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void SimStart() override;
  void Berechne() override;
  TNumDisplay* Display() const;
};

// Shows one of 16 texts, chosen by its four logic inputs, on a numeric
// display in text mode.
class TBTTextDisplay : public TGrundBT {
  DECLARE_CLASS(TBTTextDisplay, TGrundBT)
 public:
  static constexpr int TextLaenge = 50;

  TBTTextDisplay();
  std::array<QString, 16> Texte;

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void SimStart() override;
  void Berechne() override;
  TNumDisplay* Display() const;
};
