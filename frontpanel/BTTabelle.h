#pragma once
#include "GrundBT.h"

class TTabelle;

// Adds a row of its value inputs to its table element on a falling edge at
// "|Add"; "/RST" low keeps the table empty.
class TBTTabelle : public TGrundBT {
  DECLARE_CLASS(TBTTabelle, TGrundBT)
 public:
  TBTTabelle();
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void SimStop() override { AltAdd = false; }  // the rows stay for export; the next start empties them
  void Eigenschaften() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override {}
  TTabelle* Tabelle() const;
  // The value inputs, from the pin count: "E1" .. "En", "|Add", "/RST".
  int Kanaele() const { return std::max(0, EingangsAnz - 2); }

  bool AltAdd = false;  // the level of "|Add" in the last pass
};
