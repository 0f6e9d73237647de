/*
 * Counts up or down on falling clock edges, binary or decade, with an optional parallel load. A
 * pass first settles the new count, then puts out the carry found in the previous pass, and only
 * afterwards computes the next carry. Stand holds the count shown, and the count is written out
 * only when it changes, so SimStart clears both together. The row passed to the constructor fixes
 * width, modulus and pin counts.
 */
#include "Zaehler.h"

#include <algorithm>

#include "ClassRegistry.h"
#include "LogikPins.h"
#include "Sprache.h"

namespace {
// Bezeichner is shared between widths, ZBIN by three of them, so it does not identify a type.
const TZaehlerTyp kCnt4{"ZBIN", 4, 16, false, "Zähler (4)", "Counter (4)"};
const TZaehlerTyp kCnt4D{"ZDEK", 4, 10, false, "Zähler (Dez)", "D-counter"};
const TZaehlerTyp kCntL{"ZBINL", 4, 16, true, "Zähler, ladbar (4)", "Counter (4)"};
const TZaehlerTyp kCntLD{"ZDEKL", 4, 10, true, "Zähler, ladbar (Dez)", "Decade counter"};
const TZaehlerTyp kCnt8{"ZBIN", 8, 256, false, "Zähler (8)", "Counter (8)"};
const TZaehlerTyp kCnt16{"ZBIN", 16, 65536, false, "Zähler (16)", "Counter (16)"};
const TZaehlerTyp kCntL8{"ZBINL", 8, 256, true, "Zähler, ladbar (8)", "Counter (8)"};
const TZaehlerTyp kCntL16{"ZBINL", 16, 65536, true, "Zähler, ladbar (16)", "Counter (16)"};

constexpr int eTakt = 0, eReset = 1, eAufAb = 2, eENT = 3, eENP = 4, eLaden = 5, eD0 = 6;
constexpr const char* kNamen[] = {"|CK", "/RST", "U/D", "/ENT", "/ENP", "/LD"};
}  // namespace

TBTZaehler::TBTZaehler(const TZaehlerTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  HatEigenschaften = false;
  SetEingangsAnz(FesteEingaenge());
  SetAusgangsAnz(FesteAusgaenge());
}

TBTCNT4::TBTCNT4() : TBTZaehler(kCnt4) {}
TBTCNT4D::TBTCNT4D() : TBTZaehler(kCnt4D) {}
TBTCNTL::TBTCNTL() : TBTZaehler(kCntL) {}
TBTCNTLD::TBTCNTLD() : TBTZaehler(kCntLD) {}
TBTCNT8::TBTCNT8() : TBTZaehler(kCnt8) {}
TBTCNT16::TBTCNT16() : TBTZaehler(kCnt16) {}
TBTCNTL8::TBTCNTL8() : TBTZaehler(kCntL8) {}
TBTCNTL16::TBTCNTL16() : TBTZaehler(kCntL16) {}

void TBTZaehler::Berechne() {
  const bool takt = GetEingangDigital(eTakt);
  const bool aufwaerts = GetEingangDigital(eAufAb);
  const bool ent = GetEingangDigital(eENT);
  // Ladbar is tested first because types without load have only 5 inputs and thus no pin at
  // eLaden.
  const bool laden = typ_.Ladbar && !GetEingangDigital(eLaden);
  const int32_t oben = typ_.Modulus - 1;

  int32_t neu = 0;  // reset wins over load and count
  if (GetEingangDigital(eReset)) {
    neu = Stand;
    // Both enables must read true to count, and an active load suppresses the count in the same
    // pass.
    if (!takt && VorherTakt && ent && GetEingangDigital(eENP) && !laden) {
      if (aufwaerts)
        neu = Stand + 1 > oben ? 0 : Stand + 1;  // a decade loaded above 9 wraps to 0 too
      else
        neu = Stand - 1 < 0 ? oben : Stand - 1;
    }
    // The value is not limited to the modulus: a decade counter can be loaded with 12 and then
    // counts down to 11 or up to 0.
    if (laden) neu = int32_t(LiesDaten(*this, eD0, typ_.Breite));
  }
  if (neu != Stand) {
    SchreibeBits(*this, uint32_t(neu), typ_.Breite);
    Stand = neu;
  }
  // An enabled decade counter going up reaches 9 in one pass and raises /RCO in the next. In the
  // edge pass that wraps it to 0, /RCO is still high, so a follower on the same clock counts too.
  SetAusgangDigital(0, Uebertrag);
  Uebertrag = ent && Stand == (aufwaerts ? oben : 0);
  VorherTakt = takt;
}

void TBTZaehler::SimStart() {
  for (int i = 0; i < AusgangsAnz; ++i) SetAusgangDigital(i, false);
  Stand = 0;
  Uebertrag = false;
}

void TBTZaehler::BenenneEingaenge() {
  // A damaged record may bring another count; it is refused after loading.
  const int n = std::min(EingangsAnz, FesteEingaenge());
  for (int i = 0; i < n; ++i)
    SetPinName(*Eingaenge[size_t(i)], i < eD0 ? QString::fromLatin1(kNamen[i]) : QStringLiteral("D%1").arg(i - eD0));
}

void TBTZaehler::BenenneAusgaenge() {
  const int n = std::min(AusgangsAnz, FesteAusgaenge());
  // With Breite 4, output 0 is /RCO and outputs 1 to 4 are Q3 down to Q0.
  for (int i = 0; i < n; ++i)
    SetPinName(*Ausgaenge[size_t(i)], i == 0 ? QStringLiteral("/RCO") : QStringLiteral("Q%1").arg(typ_.Breite - i));
}

void TBTZaehler::LoadFromStream(TStream& stream, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(stream, r, version);
  PruefeAnschluesse(FesteEingaenge(), FesteAusgaenge());
}

// Decoded as UTF-8 because the German texts contain an umlaut.
QString TBTZaehler::KoerperText() const { return Tr(QString::fromUtf8(typ_.TextDe), QString::fromUtf8(typ_.TextEn)); }

void TBTZaehler::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintFlanke(c, eTakt);
  PaintVerticalText(c, KoerperText());
}

void RegisterZaehler() {
  RegisterClass<TBTCNT4>();
  RegisterClass<TBTCNT8>();
  RegisterClass<TBTCNT16>();
  RegisterClass<TBTCNT4D>();
  RegisterClass<TBTCNTL>();
  RegisterClass<TBTCNTL8>();
  RegisterClass<TBTCNTL16>();
  RegisterClass<TBTCNTLD>();
}
