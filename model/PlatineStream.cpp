#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "BTPin.h"
#include "ClassRegistry.h"
#include "Makro.h"
#include "Platine.h"
#include "Sprache.h"
#include "Text.h"

// The item stream: the count, then per item its class name and record, and
// for a component the element flag with the element's data.

namespace {
// Macros read inside macros; counted so that a damaged stream cannot nest
// them until the stack runs out.
int g_makroTiefe = 0;

struct TiefenZaehler {
  TiefenZaehler() {
    if (g_makroTiefe >= TPlatine::MaxMakroTiefe)
      throw EReadError(Tr(QStringLiteral("Lesefehler: Makros zu tief verschachtelt"),
                          QStringLiteral("Read error: macros nested too deeply")));
    ++g_makroTiefe;
  }
  ~TiefenZaehler() { --g_makroTiefe; }
};
}  // namespace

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
    // A macro without the hooks would leave its record unfinished.
    if (auto* m = dynamic_cast<TMakroStream*>(b)) SetzeMakroHooks(m);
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
  // NeueNummer without a scan per item: the highest number of each class on
  // the sheet, counted once and then kept as the items come in.
  std::unordered_map<std::string, int> hoechste;
  for (TBauteil* b : Bauteile)
    if (b->IstIOBauteil) {
      int& h = hoechste[b->ClassName()];
      h = std::max(h, static_cast<TIOBauteil*>(b)->Nummer);
    }
  for (int32_t i = 0; i < count; ++i) {
    QString name = R.ReadString();
    std::unique_ptr<TPersistent> obj(CreateByName(name));
    auto* item = dynamic_cast<TBauteil*>(obj.get());
    if (!item)
      throw EReadError(Tr(QStringLiteral("Lesefehler: %1 ist kein Bauteil"), QStringLiteral("Read error: %1 is not an item")).arg(name));
    obj.release();
    std::unique_ptr<TBauteil> owned(item);
    item->Palette = Palette;
    auto* makro = dynamic_cast<TMakroStream*>(item);
    if (makro) SetzeMakroHooks(makro);
    item->LoadFromStream(aStream, R, Version);
    if (item->IstIOBauteil) {
      auto* io = static_cast<TIOBauteil*>(item);
      CreatePinStubs(io);
      try {
        io->Nummer = ++hoechste[io->ClassName()];
        if (OhneElemente) {
          // A library stream holds no element data, and no element is made.
        } else if (OnNeuesBauteil) {
          OnNeuesBauteil(this, io, aStream, R, Version);
        } else if (R.ReadBoolean()) {
          throw EReadError(Tr(QStringLiteral("Lesefehler: Frontplattenelemente können hier nicht gelesen werden"),
                              QStringLiteral("Read error: front-panel elements cannot be read here")));
        }
      } catch (...) {
        RemoveStubs(io);
        throw;
      }
      if (makro) SetzeMakroHooks(makro);
      if (auto* pin = dynamic_cast<TBTPin*>(io)) {
        pin->OnNameChanged = [this](TBTPin* p) { PinNameChanged(p); };
        // The macro takes the new pin, with its name, at the number it was given.
        if (Makro) Makro->PinsAktualisieren(pin);
      }
      io->OnPinsChanged = [this](TIOBauteil* b) { PinsChanged(b); };
      io->OnPinsChanging = [this](TIOBauteil* b) { PinsChanging(b); };
    }
    if (auto* text = dynamic_cast<TText*>(item)) text->OnNeuZeichnen = [this](TText* t) { TextNeuZeichnen(t); };
    item->SetMarkiert(true);
    Append(owned.release());
  }
}

void TPlatine::SetzeMakroHooks(TMakroStream* Makro) {
  Makro->OnReadMakro = [this](TMakroStream* m, TStream& s, TReader& r, uint8_t v) { ReadMakro(m, s, r, v); };
  Makro->OnWriteMakro = [this](TMakroStream* m, TStream& s, TWriter& w) { WriteMakro(m, s, w); };
}

void TPlatine::ReadMakro(TMakroStream* Makro, TStream& aStream, TReader& R, uint8_t Version) {
  TMakroBereichDaten d;
  int32_t first = R.ReadInteger();
  d.NeueForm = first == -1;
  if (d.NeueForm) {
    d.ElementNummer = R.ReadInteger();
    d.BisteTransparent = R.ReadBoolean();
    d.Left = R.ReadInteger();
  } else {
    d.Left = first;
  }
  d.Top = R.ReadInteger();
  d.Width = R.ReadInteger();
  d.Height = R.ReadInteger();
  // The inner circuit follows; without a reader for it the rest would be misread.
  if (!OnNeuesMakro)
    throw EReadError(Tr(QStringLiteral("Lesefehler: Makros können hier nicht gelesen werden"),
                        QStringLiteral("Read error: macros cannot be read here")));
  {
    TiefenZaehler tiefe;
    OnNeuesMakro(Makro->AlsMakro(), aStream, R, this, Version);
  }
  Makro->SetBereich(d);
}

void TPlatine::WriteMakro(TMakroStream* Makro, TStream& aStream, TWriter& W) {
  TMakroBereichDaten d;
  // An area missing from its surface still gets a record, so that the stream stays readable.
  bool bereich = Makro->BereichVorbereiten(d);
  W.WriteInteger(-1);
  W.WriteInteger(bereich ? d.ElementNummer : 0);
  W.WriteBoolean(bereich && d.BisteTransparent);
  W.WriteInteger(bereich ? d.Left : 0);
  W.WriteInteger(bereich ? d.Top : 0);
  W.WriteInteger(bereich ? d.Width : 0);
  W.WriteInteger(bereich ? d.Height : 0);
  if (TPlatine* innen = Makro->InnenPlatine()) {
    bool ohne = innen->OhneElemente;
    innen->OhneElemente = OhneElemente;
    try {
      innen->WriteBauteile(aStream, W, false);
    } catch (...) {
      innen->OhneElemente = ohne;
      throw;
    }
    innen->OhneElemente = ohne;
  } else {
    W.WriteInteger(0);
  }
  if (bereich)
    Makro->WriteBereichDecorations(aStream, W);
  else
    W.WriteInteger(0);
}
