#include "FestePins.h"

#include "IOBauteil.h"
#include "Sprache.h"

void LadeMitFestenPins(TIOBauteil& b, TStream& s, TReader& r, uint8_t version) {
  const int ein = b.EingangsAnz, aus = b.AusgangsAnz;
  b.TIOBauteil::LoadFromStream(s, r, version);
  if (b.EingangsAnz != ein || b.AusgangsAnz != aus)
    throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Eingängen und %3 Ausgängen"),
                        QStringLiteral("Read error: %1 with %2 inputs and %3 outputs"))
                         .arg(QString::fromLatin1(b.ClassName()))
                         .arg(b.EingangsAnz)
                         .arg(b.AusgangsAnz));
}
