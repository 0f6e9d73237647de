#include "LogikPins.h"

#include "Sprache.h"
#include "Stream.h"

uint32_t LiesDaten(const TIOBauteil& b, int erster, int breite) {
  uint32_t wert = 0;
  for (int k = 0; k < breite; ++k)
    if (b.GetEingangDigital(erster + k)) wert |= uint32_t(1) << k;
  return wert;
}

void SchreibeBits(TIOBauteil& b, uint32_t wert, int breite) {
  const int q0 = b.AusgangsAnz - 1;
  for (int k = 0; k < breite; ++k) b.SetAusgangDigital(q0 - k, ((wert >> k) & 1) != 0);
}

void PruefeAnschluesse(const TIOBauteil& b, int eingaenge, int ausgaenge) {
  if (b.EingangsAnz == eingaenge && b.AusgangsAnz == ausgaenge) return;
  throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Eingängen und %3 Ausgängen (erwartet %4 und %5)"),
                      QStringLiteral("Read error: %1 with %2 inputs and %3 outputs (expected %4 and %5)"))
                       .arg(QString::fromLatin1(b.ClassName()))
                       .arg(b.EingangsAnz)
                       .arg(b.AusgangsAnz)
                       .arg(eingaenge)
                       .arg(ausgaenge));
}
