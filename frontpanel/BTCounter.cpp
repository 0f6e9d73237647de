/*
 * Circuit component that counts falling edges on two inputs and puts the count on its analog
 * output. The count itself lives in the linked TCounter; this class keeps only the previous input
 * levels.
 */
#include "BTCounter.h"

#include "Counter.h"
#include "ZahlenSymbol.h"

TBTCounter::TBTCounter() {
  Bezeichner = QStringLiteral("CO");
  ElementKlasse = QStringLiteral("TCounter");
  SetEingangsAnz(3);
  SetAusgangsAnz(1);
}

// Ignores the requested number, so there is one output whatever the caller asks for.
void TBTCounter::SetAusgangsAnz(int) { TGrundBT::SetAusgangsAnz(1); }

void TBTCounter::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(3, 1);
}

void TBTCounter::BenenneEingaenge() {
  static const char* const namen[] = {"|UP", "|DN", "/RST"};
  for (size_t i = 0; i < Eingaenge.size() && i < 3; ++i) Eingaenge[i]->Name = QString::fromLatin1(namen[i]);
}

void TBTCounter::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name.clear();
}

TCounter* TBTCounter::Zaehler() const { return dynamic_cast<TCounter*>(Element); }

void TBTCounter::SimStart() {
  // An input that is high from the start is no edge; it counts once it falls.
  AltUp = AltDn = false;
  TCounter* z = Zaehler();
  SetAusgangAnalog(0, z ? z->CZaehlerstand() : 0);
}

void TBTCounter::Berechne() {
  const bool u = GetEingangDigital(0), d = GetEingangDigital(1), r = GetEingangDigital(2);
  if (TCounter* z = Zaehler()) {
    // A low reset input holds the count at the start value, and edges are not counted meanwhile.
    if (!r) {
      z->SetCZaehlerstand(z->Startwert());
    } else {
      if (AltUp && !u) {
        z->CountUp();
        // If both inputs fall in one pass, the output also receives the value between the two
        // steps.
        SetAusgangAnalog(0, z->CZaehlerstand());
      }
      if (AltDn && !d) z->CountDown();
    }
    SetAusgangAnalog(0, z->CZaehlerstand());
  }
  // Stored during reset and without a counter too, so an edge from that time is not counted later.
  AltUp = u;
  AltDn = d;
}

void TBTCounter::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneZahlenSymbol(c, *this, TZahlenSymbol::Counter);
}
