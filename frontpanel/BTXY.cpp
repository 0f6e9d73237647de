/*
 * Feeds an X-Y plotter element from two analog inputs: Berechne stores a point on a falling edge,
 * while TimerTick moves the marker without storing anything. Without an element both do nothing.
 */
#include "BTXY.h"

#include "BTGraf.h"
#include "FPXY.h"

TBTXY::TBTXY() {
  Bezeichner = QStringLiteral("XY");
  ElementKlasse = QStringLiteral("TFPXY");
  MitTimer = true;
  SetEingangsAnz(3);
}

// The pass reads its inputs by number: a record with other pin counts is damage.
void TBTXY::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(3, 0);
}

void TBTXY::BenenneEingaenge() {
  static const char* const namen[] = {"Xin", "Yin", "|Add"};
  for (size_t i = 0; i < Eingaenge.size() && i < std::size(namen); ++i)
    SetPinName(*Eingaenge[i], QString::fromLatin1(namen[i]));
}

TFPXY* TBTXY::Plotter() const { return dynamic_cast<TFPXY*>(Element); }

void TBTXY::SimStart() {
  AddAlt = false;
  if (TFPXY* p = Plotter()) p->Clear();
}

void TBTXY::Berechne() {
  const bool add = GetEingangDigital(2);
  // AddAlt is updated below even when no plotter exists, so an old edge is not made up later.
  if (AddAlt && !add)
    if (TFPXY* p = Plotter()) p->AddPoint(double(GetEingangAnalog(0)), double(GetEingangAnalog(1)));
  AddAlt = add;
}

// Reads the inputs directly, so the marker follows them whatever the level at the add input.
void TBTXY::TimerTick() {
  if (TFPXY* p = Plotter()) p->MoveMarker(double(GetEingangAnalog(0)), double(GetEingangAnalog(1)));
}

void TBTXY::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneSchreiberSymbol(c, *this, QStringLiteral("X/Y"));
}
