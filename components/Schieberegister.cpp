/*
 * Shifts a word of 4, 8 or 16 bits by one place at a falling clock edge, in the direction read at
 * that edge, with an optional parallel load. While reset is inactive, the other passes only sample
 * the serial inputs and load data, and the edge pass uses those samples. Wert mirrors the outputs,
 * which are written only on a change, so SimStart clears both.
 */
#include "Schieberegister.h"

#include <algorithm>

#include "ClassRegistry.h"
#include "LogikPins.h"

namespace {
const TSchieberTyp kSR4{"SR-", 4, false, "Shift (4)"};
const TSchieberTyp kSR8{"SR8-", 8, false, "Shift (8)"};
const TSchieberTyp kSR16{"SR16-", 16, false, "Shift (16)"};
const TSchieberTyp kSRL4{"SRL-", 4, true, "Shift (4)"};
const TSchieberTyp kSRL8{"SRL8-", 8, true, "Shift (8)"};
const TSchieberTyp kSRL16{"SRL16-", 16, true, "Shift (16)"};

constexpr int eTakt = 0, eReset = 1, eRichtung = 2, eDL = 3, eDR = 4, eLaden = 5, eD0 = 6;
// The index is the pin number. Types without load have 5 inputs, so naming stops before /LD; the
// loadable 4-bit type has 5 + 1 + 4 = 10.
constexpr const char* kNamen[] = {"|CK", "/RST", "L/R", "DL", "DR", "/LD"};
}  // namespace

TBTSchieberegister::TBTSchieberegister(const TSchieberTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  HatEigenschaften = false;
  SetEingangsAnz(FesteEingaenge());
  SetAusgangsAnz(typ.Breite);
}

TBTSREG::TBTSREG() : TBTSchieberegister(kSR4) {}
TBTSREG8::TBTSREG8() : TBTSchieberegister(kSR8) {}
TBTSREG16::TBTSREG16() : TBTSchieberegister(kSR16) {}
TBTSREGL::TBTSREGL() : TBTSchieberegister(kSRL4) {}
TBTSREGL8::TBTSREGL8() : TBTSchieberegister(kSRL8) {}
TBTSREGL16::TBTSREGL16() : TBTSchieberegister(kSRL16) {}

void TBTSchieberegister::Berechne() {
  const bool takt = GetEingangDigital(eTakt);
  const int w = typ_.Breite;
  uint32_t neu = 0;
  if (GetEingangDigital(eReset)) {
    neu = Wert;
    // True except at the falling edge. A neighbour on the same clock may already have shifted in
    // the edge pass, so sampling there could pick up its new bit.
    if (takt || !VorherTakt) {
      DL = GetEingangDigital(eDL);
      DR = GetEingangDigital(eDR);
      // Not reached during reset, so a load during reset repeats the value sampled before it, or 0
      // after SimStart.
      if (typ_.Ladbar) Ladedaten = LiesDaten(*this, eD0, w);
    } else if (GetEingangDigital(eRichtung)) {
      // Towards the high bit, masked to w bits: with w = 4, Wert 9 and DL set, 18 & 15 is 2, and
      // DL makes it 3.
      neu = ((Wert << 1) & ((uint32_t(1) << w) - 1)) | (DL ? 1u : 0u);
    } else {
      // Towards bit 0: with w = 4, Wert 9 becomes 4, and a set DR adds 8 to give 12.
      neu = (Wert >> 1) | (DR ? uint32_t(1) << (w - 1) : 0u);
    }
  }
  // The load is a level and wins even over the reset, with the data sampled last.
  if (typ_.Ladbar && !GetEingangDigital(eLaden)) neu = Ladedaten;
  if (neu != Wert) {
    SchreibeBits(*this, neu, w);
    Wert = neu;
  }
  VorherTakt = takt;
}

void TBTSchieberegister::SimStart() {
  for (int i = 0; i < AusgangsAnz; ++i) SetAusgangDigital(i, false);
  Wert = 0;
  DL = DR = false;
  Ladedaten = 0;
}

void TBTSchieberegister::BenenneEingaenge() {
  // A damaged record may bring another count; it is refused after loading.
  const int n = std::min(EingangsAnz, FesteEingaenge());
  for (int i = 0; i < n; ++i)
    SetPinName(*Eingaenge[size_t(i)], i < eD0 ? QString::fromLatin1(kNamen[i]) : QStringLiteral("D%1").arg(i - eD0));
}

void TBTSchieberegister::BenenneAusgaenge() {
  const int n = std::min(AusgangsAnz, typ_.Breite);
  for (int i = 0; i < n; ++i) SetPinName(*Ausgaenge[size_t(i)], QStringLiteral("Q%1").arg(typ_.Breite - 1 - i));
}

void TBTSchieberegister::LoadFromStream(TStream& stream, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(stream, r, version);
  PruefeAnschluesse(FesteEingaenge(), typ_.Breite);
}

void TBTSchieberegister::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintFlanke(c, eTakt);
  PaintVerticalText(c, QString::fromLatin1(typ_.Text));
}

void RegisterSchieberegister() {
  RegisterClass<TBTSREG>();
  RegisterClass<TBTSREG8>();
  RegisterClass<TBTSREG16>();
  RegisterClass<TBTSREGL>();
  RegisterClass<TBTSREGL8>();
  RegisterClass<TBTSREGL16>();
}
