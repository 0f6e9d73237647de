#pragma once
#include "Formel.h"
#include "GrundBT.h"

// The universal formula component: 1 to 16 inputs E0 .. E15, and an output
// that is the value of the formula in every pass (0 when the formula is no
// formula or its value cannot be computed).
class TBTFormel : public TGrundBT {
  DECLARE_CLASS(TBTFormel, TGrundBT)
 public:
  TBTFormel();

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void SetEingangsAnz(int n) override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  static constexpr int kMaxEingaenge = 16;

  // The formula as it stands; the dialog hands it over in capitals.
  void SetFormel(const QString& text);
  const QString& Formel() const { return formel_; }
  // Why the formula cannot be read, if it cannot.
  const TFormelFehler& FormelFehler() const { return programm_.Fehler(); }
  // What went wrong in the last pass, if anything.
  TFormelFehlerArt LetzterFehler = TFormelFehlerArt::Keiner;

 private:
  void Uebersetze();

  QString formel_;
  TFormel programm_;
};
