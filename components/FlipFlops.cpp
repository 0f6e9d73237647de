/*
 * Simulates six flip-flop kinds with one class driven by a table row per kind. SimStart sets the
 * starting state, and each Berechne pass reads the inputs and updates the outputs. The
 * level-controlled kinds keep their state in the output pins alone; the edge-triggered ones
 * compare the clock with the last pass and hold Q and the master values in members. Input
 * positions come from the row, so the rows and the indexes in Berechne must agree.
 */
#include "FlipFlops.h"

#include "ClassRegistry.h"
#include "LogikPins.h"
#include "Sprache.h"

namespace {
const TFlipFlopTyp kRS{TFlipFlopArt::RS, "RS", "RS", 2, {"S", "R"}, -1};
const TFlipFlopTyp kRSZ{TFlipFlopArt::RSZ, "RSZ", "RSC", 3, {"1S", "C1", "1R"}, -1};
const TFlipFlopTyp kRSF{TFlipFlopArt::RSFlanke, "RSF", "RS-MS", 5, {"/S", "1S", "|C1", "1R", "/R"}, 2};
const TFlipFlopTyp kJK{TFlipFlopArt::JK, "JK", "JK", 5, {"/S", "1J", "|C1", "1K", "/R"}, 2};
const TFlipFlopTyp kDZ{TFlipFlopArt::DZ, "DZ", "DL", 2, {"1D", "C1"}, -1};
const TFlipFlopTyp kDF{TFlipFlopArt::DFlanke, "DF", "D-MS", 4, {"/S", "1D", "|C1", "/R"}, 2};

// Inputs of the edge-triggered kinds: /S first, the clock third, /R last.
constexpr int eSetzen = 0, eTakt = 2;
}  // namespace

// Only a reference to the row is kept, so the row must outlive the component. It is bound before
// the body runs and is therefore ready for whatever the pin setters call.
TBTFlipFlop::TBTFlipFlop(const TFlipFlopTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = Tr(QString::fromLatin1(typ.BezeichnerDe), QString::fromLatin1(typ.BezeichnerEn));
  HatEigenschaften = false;
  SetEingangsAnz(typ.EingangsAnz);
  SetAusgangsAnz(2);
}

TBTRSFF::TBTRSFF() : TBTFlipFlop(kRS) {}
TBTRSFFZ::TBTRSFFZ() : TBTFlipFlop(kRSZ) {}
TBTRSFFF::TBTRSFFF() : TBTFlipFlop(kRSF) {}
TBTJKFF::TBTJKFF() : TBTFlipFlop(kJK) {}
TBTDFFZ::TBTDFFZ() : TBTFlipFlop(kDZ) {}
TBTDFFF::TBTDFFF() : TBTFlipFlop(kDF) {}

// Keeps the two outputs complementary. It leaves the member Q alone, so edge-triggered callers set
// that themselves.
void TBTFlipFlop::SchreibeQ(bool q) {
  SetAusgangDigital(0, !q);
  SetAusgangDigital(1, q);
}

void TBTFlipFlop::Berechne() {
  switch (typ_.Art) {
    case TFlipFlopArt::RS:
      // With S and R both high the second write stands, so the result is Q low. With both low
      // nothing is written and the outputs keep their level.
      if (GetEingangDigital(0)) SchreibeQ(true);
      if (GetEingangDigital(1)) SchreibeQ(false);
      return;
    case TFlipFlopArt::RSZ:
      if (!GetEingangDigital(1)) return;
      // The else makes S win here, the opposite of the plain RS.
      if (GetEingangDigital(0))
        SchreibeQ(true);
      else if (GetEingangDigital(2))
        SchreibeQ(false);
      return;
    case TFlipFlopArt::DZ:
      if (GetEingangDigital(1)) SchreibeQ(GetEingangDigital(0));
      return;
    default:
      break;
  }

  const bool setzen = !GetEingangDigital(eSetzen);
  // /R is the last input, index 4 with five inputs and index 3 with four. Both overrides are
  // active low, and reset wins because it is applied second.
  const bool ruecksetzen = !GetEingangDigital(typ_.EingangsAnz - 1);
  const bool takt = GetEingangDigital(eTakt);
  bool neu = Q;
  if (setzen) neu = true;
  if (ruecksetzen) neu = false;
  if (!setzen && !ruecksetzen) {
    const bool fallend = !takt && VorherTakt;
    const bool steigend = takt && !VorherTakt;
    switch (typ_.Art) {
      case TFlipFlopArt::RSFlanke:
        // The pass with the falling edge only hands the master to the output; S and R are not read
        // in it. In other passes they set the master, and R wins.
        if (fallend) {
          neu = Master;
        } else {
          if (GetEingangDigital(1)) Master = true;
          if (GetEingangDigital(3)) Master = false;
        }
        break;
      case TFlipFlopArt::JK:
        // Acts on J and K as they were at the rising edge: both high toggles Q, both low holds it.
        // J=0, K=1 at the rise gives Q low at the fall, whatever the inputs do in between.
        if (fallend) {
          if (MasterJ && MasterK)
            neu = !Q;
          else if (MasterJ)
            neu = true;
          else if (MasterK)
            neu = false;
        }
        if (steigend) {
          MasterJ = GetEingangDigital(1);
          MasterK = GetEingangDigital(3);
        }
        break;
      case TFlipFlopArt::DFlanke:
        if (fallend) neu = GetEingangDigital(1);
        break;
      default:
        break;
    }
  }
  // Outputs are written only on a change, so Q must match the pins beforehand; SimStart sees to
  // that.
  if (neu != Q) {
    SchreibeQ(neu);
    Q = neu;
  }
  // Stored even while /S or /R is active, so a clock edge during an override is used up and not
  // acted on later.
  VorherTakt = takt;
}

// The plain RS starts with Q low, the other kinds with Q high.
void TBTFlipFlop::SimStart() {
  switch (typ_.Art) {
    case TFlipFlopArt::RS:
      SchreibeQ(false);
      break;
    case TFlipFlopArt::RSZ:
    case TFlipFlopArt::DZ:
      SchreibeQ(true);
      break;
    default:
      SchreibeQ(true);
      Q = true;
      Master = true;
      MasterJ = MasterK = false;
      break;
  }
}

void TBTFlipFlop::BenenneEingaenge() {
  // A damaged record may bring another count; it is refused after loading.
  for (int i = 0; i < EingangsAnz && i < typ_.EingangsAnz; ++i)
    SetPinName(*Eingaenge[size_t(i)], QString::fromLatin1(typ_.Eingaenge[i]));
}

void TBTFlipFlop::BenenneAusgaenge() {
  if (AusgangsAnz > 0) SetPinName(*Ausgaenge[0], QStringLiteral("/Q"));
  if (AusgangsAnz > 1) SetPinName(*Ausgaenge[1], QStringLiteral("Q"));
}

// The check follows the load because the record brings its own counts, and Berechne indexes the
// pins by the row.
void TBTFlipFlop::LoadFromStream(TStream& stream, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(stream, r, version);
  PruefeAnschluesse(typ_.EingangsAnz, 2);
}

void TBTFlipFlop::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  if (typ_.FlankenEingang >= 0) PaintFlanke(c, typ_.FlankenEingang);
}

// A new kind needs a table row, a class and a line here.
void RegisterFlipFlops() {
  RegisterClass<TBTRSFF>();
  RegisterClass<TBTRSFFZ>();
  RegisterClass<TBTRSFFF>();
  RegisterClass<TBTJKFF>();
  RegisterClass<TBTDFFZ>();
  RegisterClass<TBTDFFF>();
}
