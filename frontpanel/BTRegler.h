#pragma once
#include <span>

#include "BTSymbol.h"
#include "GrundBT.h"

// What the four partners of the knob and the slider differ in.
struct TReglerArt {
  const char* bezeichner;
  const char* elementKlasse;
  bool digital;        // eight outputs "A7" .. "A0" instead of one analog output
  bool startVergisst;  // the start operation forces the next push
  std::span<const TSymbolTeil> symbol;
  // The element's value, false without an element of the right class.
  bool (*wert)(const TFP_Element* e, double& v);
};

// The circuit component of a knob or slider: pushes the element's value to
// its output, or its rounded value as 8 bits, whenever it changes.
class TBTRegler : public TGrundBT {
 public:
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneAusgaenge() override;
  void SimStart() override;
  void Berechne() override;
  const TReglerArt& Typ() const { return art_; }

 protected:
  explicit TBTRegler(const TReglerArt& art);

 private:
  const TReglerArt& art_;
  TSignal wert_ = 1.0E-8L;  // the analog value pushed last
  int zahl_ = -1;           // the 8-bit value pushed last
};

class TBTPoti : public TBTRegler {
  DECLARE_CLASS(TBTPoti, TGrundBT)
 public:
  TBTPoti();
};

class TBTDPoti : public TBTRegler {
  DECLARE_CLASS(TBTDPoti, TGrundBT)
 public:
  TBTDPoti();
};

class TBTSlider : public TBTRegler {
  DECLARE_CLASS(TBTSlider, TGrundBT)
 public:
  TBTSlider();
};

class TBTDSlider : public TBTRegler {
  DECLARE_CLASS(TBTDSlider, TGrundBT)
 public:
  TBTDSlider();
};
