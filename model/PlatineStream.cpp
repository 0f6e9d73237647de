#include <memory>

#include "ClassRegistry.h"
#include "Platine.h"
#include "Sprache.h"
#include "Text.h"

// The item stream: the count, then per item its class name and record, and
// for a component the element flag with the element's data.

void TPlatine::WriteBauteile(TStream& aStream, TWriter& W, bool onlyMarked) {
  std::vector<TBauteil*> items;
  for (TBauteil* b : Bauteile) {
    auto* s = dynamic_cast<TSegment*>(b);
    if (s && s->IstPinStub()) continue;
    if (onlyMarked && !b->Markiert) continue;
    items.push_back(b);
  }
  W.WriteInteger(int32_t(items.size()));
  for (TBauteil* b : items) {
    W.WriteString(QString::fromLatin1(b->ClassName()));
    b->SaveToStream(aStream, W);
    if (b->IstIOBauteil && !OhneElemente) {
      auto* io = static_cast<TIOBauteil*>(b);
      W.WriteBoolean(io->Element != nullptr);
      if (io->Element && OnWriteFPDaten) OnWriteFPDaten(this, io, aStream, W);
    }
  }
}

void TPlatine::ReadBauteile(TStream& aStream, TReader& R, uint8_t Version) {
  if (aStream.Size() < 2) return;
  int32_t count = R.ReadInteger();
  // Every item takes at least its class name: two bytes.
  if (count < 0) throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Anzahl der Bauteile"),
                                     QStringLiteral("Read error: invalid number of items")));
  R.CheckRemaining(int64_t(count) * 2);
  for (int32_t i = 0; i < count; ++i) {
    QString name = R.ReadString();
    std::unique_ptr<TPersistent> obj(CreateByName(name));
    auto* item = dynamic_cast<TBauteil*>(obj.get());
    if (!item)
      throw EReadError(Tr(QStringLiteral("Lesefehler: %1 ist kein Bauteil"), QStringLiteral("Read error: %1 is not an item")).arg(name));
    obj.release();
    std::unique_ptr<TBauteil> owned(item);
    item->Palette = Palette;
    item->LoadFromStream(aStream, R, Version);
    if (item->IstIOBauteil) {
      auto* io = static_cast<TIOBauteil*>(item);
      CreatePinStubs(io);
      try {
        NeueNummer(io);
        if (OnNeuesBauteil) {
          OnNeuesBauteil(this, io, aStream, R, Version);
        } else if (!OhneElemente && R.ReadBoolean()) {
          throw EReadError(Tr(QStringLiteral("Lesefehler: Frontplattenelemente können hier nicht gelesen werden"),
                              QStringLiteral("Read error: front-panel elements cannot be read here")));
        }
      } catch (...) {
        RemoveStubs(io);
        throw;
      }
      io->OnPinsChanged = [this](TIOBauteil* b) { PinsChanged(b); };
      io->OnPinsChanging = [this](TIOBauteil* b) { PinsChanging(b); };
    }
    if (auto* text = dynamic_cast<TText*>(item)) text->OnNeuZeichnen = [this](TText* t) { TextNeuZeichnen(t); };
    item->SetMarkiert(true);
    Append(owned.release());
  }
}
