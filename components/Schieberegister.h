#pragma once
#include <cstdint>

#include "GrundBT.h"

// One row per shift register: they differ only in width and load.
struct TSchieberTyp {
  const char* Bezeichner;  // ends in "-", so the number follows the dash
  int Breite;
  bool Ladbar;
  const char* Text;
};

// Bidirectional shift register, shifting at the falling clock edge with the
// serial inputs (and load data) as they were in the pass before the edge.
class TBTSchieberegister : public TGrundBT {
 public:
  explicit TBTSchieberegister(const TSchieberTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TSchieberTyp& Typ() const { return typ_; }
  int FesteEingaenge() const { return 5 + (typ_.Ladbar ? 1 + typ_.Breite : 0); }

 private:
  const TSchieberTyp& typ_;
  bool VorherTakt = false;
  bool DL = false, DR = false;
  uint32_t Wert = 0;
  uint32_t Ladedaten = 0;
};

class TBTSREG : public TBTSchieberegister {
  DECLARE_CLASS(TBTSREG, TGrundBT)
 public:
  TBTSREG();
};

class TBTSREG8 : public TBTSchieberegister {
  DECLARE_CLASS(TBTSREG8, TGrundBT)
 public:
  TBTSREG8();
};

class TBTSREG16 : public TBTSchieberegister {
  DECLARE_CLASS(TBTSREG16, TGrundBT)
 public:
  TBTSREG16();
};

class TBTSREGL : public TBTSchieberegister {
  DECLARE_CLASS(TBTSREGL, TGrundBT)
 public:
  TBTSREGL();
};

class TBTSREGL8 : public TBTSchieberegister {
  DECLARE_CLASS(TBTSREGL8, TGrundBT)
 public:
  TBTSREGL8();
};

class TBTSREGL16 : public TBTSchieberegister {
  DECLARE_CLASS(TBTSREGL16, TGrundBT)
 public:
  TBTSREGL16();
};

// Registers the shift registers by class name.
void RegisterSchieberegister();
