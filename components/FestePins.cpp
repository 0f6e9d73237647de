/*
 * Loads a component record and then checks its pin counts against those the component had before,
 * which is why they are saved first.
 */
#include "FestePins.h"

#include "IOBauteil.h"

void LadeMitFestenPins(TIOBauteil& b, TStream& s, TReader& r, uint8_t version) {
  const int ein = b.EingangsAnz, aus = b.AusgangsAnz;
  b.TIOBauteil::LoadFromStream(s, r, version);
  b.PruefeAnschluesse(ein, aus);
}
