/*
 * Every call on a control passes through Nimm, which logs it before deciding whether it fails, so
 * the log shows refused calls too. Factory and controls point at each other without owning: a
 * dying control takes itself out of Leben, and a dying factory detaches the controls that outlive
 * it.
 */
#include "SimAxControl.h"

#include <algorithm>

TSimAxControl::TSimAxControl(TSimAxFactory* fabrik, QString klassenId, QWidget* besitzer)
    : KlassenId(std::move(klassenId)), Besitzer(besitzer), fabrik_(fabrik) {}

TSimAxControl::~TSimAxControl() {
  if (!fabrik_) return;
  auto& l = fabrik_->Leben;
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  ++fabrik_->Freigegeben;
}

std::vector<TSimAxControl::TAufruf> TSimAxControl::Aufrufe(size_t ab) const {
  if (ab >= Protokoll.size()) return {};
  return {Protokoll.begin() + ptrdiff_t(ab), Protokoll.end()};
}

bool TSimAxControl::Nimm(TArt art, int dispId, int index, int32_t wert) {
  Protokoll.push_back({art, dispId, index, wert});
  return !Verweigert.contains(dispId);
}

bool TSimAxControl::SetBoolean(int dispId, bool wert) { return Nimm(Boolean, dispId, 0, wert ? 1 : 0); }
bool TSimAxControl::SetInteger(int dispId, int32_t wert) { return Nimm(Integer, dispId, 0, wert); }
bool TSimAxControl::PutIndexed(int dispId, int16_t index, int32_t wert) { return Nimm(Put, dispId, index, wert); }
bool TSimAxControl::Invoke(int dispId) { return Nimm(Methode, dispId, 0, 0); }

// A missing table entry fails just like a refused number; both calls are in the log.
std::optional<int32_t> TSimAxControl::GetIndexed(int dispId, int16_t index) {
  if (!Nimm(Get, dispId, index, 0)) return std::nullopt;
  const auto it = Werte.find({dispId, index});
  if (it == Werte.end()) return std::nullopt;
  return it->second;
}

TSimAxFactory::TSimAxFactory() : vorher_(SetAxFactory(this)) {}

TSimAxFactory::~TSimAxFactory() {
  // Otherwise a control freed later would write into the Leben of a destroyed factory.
  for (TSimAxControl* c : Leben) c->fabrik_ = nullptr;
  SetAxFactory(vorher_);
}

std::unique_ptr<TAxControl> TSimAxFactory::Create(const QString& klassenId, QWidget* besitzer) {
  Anfragen.push_back(klassenId);
  bool da = false;
  for (const QString& id : Installiert) da = da || id.compare(klassenId, Qt::CaseInsensitive) == 0;
  if (!da) return nullptr;
  auto c = std::make_unique<TSimAxControl>(this, klassenId, besitzer);
  // This is a copy, so later changes to the factory's set do not reach existing controls.
  c->Verweigert = Verweigert;
  Leben.push_back(c.get());
  return c;
}
