/*
 * Couples two hex-digit panel elements to logic pins, one as a source of four bits, the other as a
 * sink. In both, SimStart sets the element to 0 and Berechne then passes on differences only. The
 * source remembers the digit it last put out, while the sink asks its display. An element of
 * another class, or none, makes the pass return early.
 */
#include "BTHex.h"

#include "HexZiffer.h"
#include "ZahlenSymbol.h"

TBTHexInput::TBTHexInput() {
  Bezeichner = QStringLiteral("HI");
  ElementKlasse = QStringLiteral("THexInput");
  SetAusgangsAnz(4);
}

// Both passes use their pins by number: a record with other pin counts is damage.
void TBTHexInput::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(0, 4);
}

void TBTHexInput::BenenneAusgaenge() {
  // Output 3 carries bit 0; it stands at the top of the body.
  const int n = int(Ausgaenge.size());
  for (int i = 0; i < n; ++i) Ausgaenge[size_t(i)]->Name = QStringLiteral("A%1").arg(n - 1 - i);
}

THexInput* TBTHexInput::Eingabe() const { return dynamic_cast<THexInput*>(Element); }

void TBTHexInput::SimStart() {
  for (int i = 0; i < AusgangsAnz; ++i) SetAusgangDigital(i, false);
  if (THexInput* e = Eingabe()) e->SetStand(0);
  // Matches the four low outputs, so a digit still at 0 needs no push in the first pass.
  AltStand = 0;
}

void TBTHexInput::Berechne() {
  THexInput* e = Eingabe();
  if (!e) return;
  const int a = e->Stand();
  if (a == AltStand) return;
  // Bit 0 goes to the last pin: digit 10, binary 1010, raises outputs 0 and 2 and lowers 1 and 3.
  for (int bit = 0; bit < 4; ++bit) SetAusgangDigital(3 - bit, (a >> bit) & 1);
  AltStand = a;
}

void TBTHexInput::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneZahlenSymbol(c, *this, TZahlenSymbol::HexInput);
}

TBTHexDisplay::TBTHexDisplay() {
  Bezeichner = QStringLiteral("HD");
  ElementKlasse = QStringLiteral("THexDisplay");
  SetEingangsAnz(4);
}

void TBTHexDisplay::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(4, 0);
}

THexDisplay* TBTHexDisplay::Anzeige() const { return dynamic_cast<THexDisplay*>(Element); }

void TBTHexDisplay::SimStart() {
  if (THexDisplay* d = Anzeige()) d->SetStand(0);
}

void TBTHexDisplay::Berechne() {
  THexDisplay* d = Anzeige();
  if (!d) return;
  // Here pin 0 weighs 1, the reverse of the input component's order: pins 0 and 3 high give 1 + 8
  // = 9.
  const int v = GetEingangDigital(0) + 2 * GetEingangDigital(1) + 4 * GetEingangDigital(2) + 8 * GetEingangDigital(3);
  if (v != d->Stand()) d->SetStand(v);
}

void TBTHexDisplay::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneZahlenSymbol(c, *this, TZahlenSymbol::HexDisplay);
}
