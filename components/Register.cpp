/*
 * Computes clocked registers and level-controlled latches of 2 to 16 bits with one shared
 * Berechne, steered by the constant row each concrete class hands to the base constructor. A pass
 * derives the next value from reset, clock and data, writes the outputs only if it differs from
 * Wert, and then remembers the clock level for edge detection. SimStart must therefore clear the
 * outputs and Wert together. Naming and the check after loading take their pin counts from the
 * same row.
 */
#include "Register.h"

#include <algorithm>

#include "ClassRegistry.h"
#include "LogikPins.h"

namespace {
// The base keeps a reference to its row, not a copy, so the rows must outlive the components.
const TRegisterTyp kReg2{"2REG", 2, false, "Regist.(2)"};
const TRegisterTyp kReg4{"4REG", 4, false, "Register (4)"};
const TRegisterTyp kReg8{"8REG", 8, false, "Register (8)"};
const TRegisterTyp kReg16{"16REG", 16, false, "Register (16)"};
const TRegisterTyp kLat2{"2LAT", 2, true, "Latch (2)"};
const TRegisterTyp kLat4{"4LAT", 4, true, "Latch (4)"};
const TRegisterTyp kLat8{"8LAT", 8, true, "Latch (8)"};
const TRegisterTyp kLat16{"16LAT", 16, true, "Latch (16)"};

constexpr int eReset = 0, eTakt = 1, eD0 = 2;
}  // namespace

TBTRegister::TBTRegister(const TRegisterTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  HatEigenschaften = false;
  SetEingangsAnz(eD0 + typ.Breite);
  SetAusgangsAnz(typ.Breite);
}

TBTREG2::TBTREG2() : TBTRegister(kReg2) {}
TBTREG4::TBTREG4() : TBTRegister(kReg4) {}
TBTREG8::TBTREG8() : TBTRegister(kReg8) {}
TBTREG16::TBTREG16() : TBTRegister(kReg16) {}
TBTREG2_T::TBTREG2_T() : TBTRegister(kLat2) {}
TBTREG4_T::TBTREG4_T() : TBTRegister(kLat4) {}
TBTREG8_T::TBTREG8_T() : TBTRegister(kLat8) {}
TBTREG16_T::TBTREG16_T() : TBTRegister(kLat16) {}

void TBTRegister::Berechne() {
  const bool takt = GetEingangDigital(eTakt);
  uint32_t neu = 0;
  if (GetEingangDigital(eReset)) {
    neu = Wert;
    if (typ_.Transparent) {
      if (takt) neu = LiesDaten(*this, eD0, typ_.Breite);
    } else {
      // The reset leaves the master alone: it still holds the last rising edge's data.
      if (takt && !VorherTakt) Master = LiesDaten(*this, eD0, typ_.Breite);
      // With data 5 at the rising edge, Master becomes 5 while the outputs keep the old value; at
      // the falling edge 5 moves to Wert, even if the data has changed since.
      if (!takt && VorherTakt) neu = Master;
    }
  }
  if (neu != Wert) {
    SchreibeBits(*this, neu, typ_.Breite);
    Wert = neu;
  }
  // Updated during reset too, so a rising edge within a reset is used up and its data is not
  // taken.
  VorherTakt = takt;
}

void TBTRegister::SimStart() {
  for (int i = 0; i < AusgangsAnz; ++i) SetAusgangDigital(i, false);
  Wert = 0;
  Master = 0;
}

void TBTRegister::BenenneEingaenge() {
  // A damaged record may bring another count; it is refused after loading.
  const int n = std::min(EingangsAnz, eD0 + typ_.Breite);
  for (int i = 0; i < n; ++i) {
    QString name = i == eReset ? QStringLiteral("/RST")
                   : i == eTakt ? (typ_.Transparent ? QStringLiteral("CK") : QStringLiteral("|CK"))
                                : QStringLiteral("D%1").arg(i - eD0);
    SetPinName(*Eingaenge[size_t(i)], name);
  }
}

void TBTRegister::BenenneAusgaenge() {
  const int n = std::min(AusgangsAnz, typ_.Breite);
  for (int i = 0; i < n; ++i) SetPinName(*Ausgaenge[size_t(i)], QStringLiteral("Q%1").arg(typ_.Breite - 1 - i));
}

void TBTRegister::LoadFromStream(TStream& stream, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(stream, r, version);
  // The check has to follow the base call, which reads the record that brings the counts.
  PruefeAnschluesse(eD0 + typ_.Breite, typ_.Breite);
}

void TBTRegister::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  if (!typ_.Transparent) PaintFlanke(c, eTakt);
  PaintVerticalText(c, QString::fromLatin1(typ_.Text));
}

void RegisterRegister() {
  RegisterClass<TBTREG2>();
  RegisterClass<TBTREG4>();
  RegisterClass<TBTREG8>();
  RegisterClass<TBTREG16>();
  RegisterClass<TBTREG2_T>();
  RegisterClass<TBTREG4_T>();
  RegisterClass<TBTREG8_T>();
  RegisterClass<TBTREG16_T>();
}
