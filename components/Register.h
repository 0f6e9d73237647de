#pragma once
#include <cstdint>

#include "GrundBT.h"

// One row per register or latch: they differ only in width and in whether
// the clock is an edge or a level.
struct TRegisterTyp {
  const char* Bezeichner;
  int Breite;
  bool Transparent;  // latch: follows the data while "CK" is high
  const char* Text;  // body text, the same in both languages
};

// Parallel register (master-slave: data taken at the rising edge, shown at the
// falling edge) or transparent latch. Inputs "/RST", "|CK" or "CK", "D0"..;
// outputs from the most significant bit down to "Q0".
class TBTRegister : public TGrundBT {
 public:
  explicit TBTRegister(const TRegisterTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TRegisterTyp& Typ() const { return typ_; }

 private:
  const TRegisterTyp& typ_;
  bool VorherTakt = false;
  uint32_t Wert = 0;
  uint32_t Master = 0;
};

class TBTREG2 : public TBTRegister {
  DECLARE_CLASS(TBTREG2, TGrundBT)
 public:
  TBTREG2();
};

class TBTREG4 : public TBTRegister {
  DECLARE_CLASS(TBTREG4, TGrundBT)
 public:
  TBTREG4();
};

class TBTREG8 : public TBTRegister {
  DECLARE_CLASS(TBTREG8, TGrundBT)
 public:
  TBTREG8();
};

class TBTREG16 : public TBTRegister {
  DECLARE_CLASS(TBTREG16, TGrundBT)
 public:
  TBTREG16();
};

class TBTREG2_T : public TBTRegister {
  DECLARE_CLASS(TBTREG2_T, TGrundBT)
 public:
  TBTREG2_T();
};

class TBTREG4_T : public TBTRegister {
  DECLARE_CLASS(TBTREG4_T, TGrundBT)
 public:
  TBTREG4_T();
};

class TBTREG8_T : public TBTRegister {
  DECLARE_CLASS(TBTREG8_T, TGrundBT)
 public:
  TBTREG8_T();
};

class TBTREG16_T : public TBTRegister {
  DECLARE_CLASS(TBTREG16_T, TGrundBT)
 public:
  TBTREG16_T();
};

// Registers the registers and latches by class name.
void RegisterRegister();
