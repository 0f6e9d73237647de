#pragma once
#include <cstdint>

#include "GrundBT.h"

// How the integrator and the differentiator differ.
struct TZeitgliedTyp {
  const char* Bezeichner;
  const char* Symbol;
  int SymbolX;  // left edge of the symbol from the body's centre
  bool Differenzieren;
};

// Integrator or differentiator: one step every time base, counted in 50 ms
// timer ticks; "/RST" low holds the output and the memory at 0.
class TBTZeitglied : public TGrundBT {
 public:
  explicit TBTZeitglied(const TZeitgliedTyp& typ);

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void TimerTick() override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  // Takes the time base of table row `index`, as the dialog's OK does.
  void SetZeitbasis(int index);

  int16_t ZeitbasisIndex = 0;
  double Zeitbasis = 0;  // seconds, held as its 6-byte real
  uint16_t TakteProSchritt = 2;
  uint16_t Takte = 0;
  TSignal Speicher = 0;  // the integral, or the input of the last step

  const TZeitgliedTyp& Typ() const { return typ_; }

 private:
  const TZeitgliedTyp& typ_;
};

class TBTIntegrierer : public TBTZeitglied {
  DECLARE_CLASS(TBTIntegrierer, TGrundBT)
 public:
  TBTIntegrierer();
};

class TBTDifferenzierer : public TBTZeitglied {
  DECLARE_CLASS(TBTDifferenzierer, TGrundBT)
 public:
  TBTDifferenzierer();
};
