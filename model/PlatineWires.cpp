#include <algorithm>

#include "Platine.h"

// Pin stubs and component numbers.

TSegment* TPlatine::NewSegment(QPoint a, QPoint b) {
  auto* s = new TSegment;
  s->X1 = a.x();
  s->Y1 = a.y();
  s->X2 = b.x();
  s->Y2 = b.y();
  s->Normalisiere();
  Append(s);
  LetztesSegment = s;
  RedrawBauteil(s);
  return s;
}

void TPlatine::CreatePinStubs(TIOBauteil* item) {
  if (item->Art != baMakro && item->Art != baGrundBT) return;
  auto make = [&](std::vector<std::unique_ptr<TAnschluss>>& pins, bool eingang) {
    for (size_t i = 0; i < pins.size(); ++i) {
      TAnschluss& pin = *pins[i];
      TSegment* s = NewSegment({pin.X, pin.Y}, {pin.X, pin.Y});
      s->Besitzer = item;
      s->IstEingang = eingang;
      s->PinIndex = int(i);
      s->Markiert = true;
      pin.Segment = s;
    }
  };
  make(item->Eingaenge, true);
  make(item->Ausgaenge, false);
}

void TPlatine::RemoveStubs(TIOBauteil* item) {
  std::vector<TSegment*> stubs;
  for (TBauteil* b : Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(b); s && s->Besitzer == item) stubs.push_back(s);
  for (TSegment* s : stubs) Entferne(s);
  for (auto* list : {&item->Eingaenge, &item->Ausgaenge})
    for (auto& pin : *list) pin->Segment = nullptr;
}

void TPlatine::PinsChanging(TIOBauteil*) { DetachMarkedWires(); }

void TPlatine::PinsChanged(TIOBauteil* item) {
  RemoveStubs(item);
  CreatePinStubs(item);
  NormalizeWires();
  if (!item->Markiert)
    for (auto* list : {&item->Eingaenge, &item->Ausgaenge})
      for (auto& pin : *list)
        if (pin->Segment) pin->Segment->Markiert = false;
  if (item->IstMakro)
    RedrawBauteil(item);
  else
    update();
}

bool TPlatine::PinEndAt(QPoint logical) {
  for (auto it = Bauteile.rbegin(); it != Bauteile.rend(); ++it) {
    auto* s = dynamic_cast<TSegment*>(*it);
    if (s && s->IstPinStub() && s->HitAnschluss(logical)) return true;
  }
  return false;
}

void TPlatine::NeueNummer(TIOBauteil* item) {
  int highest = 0;
  for (TBauteil* b : Bauteile)
    if (b != item && b->IstIOBauteil && qstrcmp(b->ClassName(), item->ClassName()) == 0)
      highest = std::max(highest, static_cast<TIOBauteil*>(b)->Nummer);
  item->Nummer = highest + 1;
}

void TPlatine::Renummeriere(TIOBauteil* removed) {
  int n = 0;
  for (TBauteil* b : Bauteile) {
    if (b == removed || !b->IstIOBauteil || qstrcmp(b->ClassName(), removed->ClassName()) != 0) continue;
    auto* io = static_cast<TIOBauteil*>(b);
    io->Nummer = ++n;
    RedrawBauteil(io);
    if (OnRenummeriert) OnRenummeriert(io);
  }
}

// The wire normal form.

void TPlatine::WireMouseDown(QPoint, Qt::MouseButton) {}
void TPlatine::WireMouseMove(QPoint) {}
QPoint TPlatine::OrthoEnd(QPoint start, QPoint p) {
  if (std::abs(p.y() - start.y()) >= std::abs(p.x() - start.x())) return {start.x(), p.y()};
  return {p.x(), start.y()};
}
void TPlatine::AddWire(QPoint, QPoint) {}
void TPlatine::NormalizeWires() {}
void TPlatine::DetachMarkedWires() {}
void TPlatine::RecomputeConnections() {}
bool TPlatine::Touches(const TSegment*, const TSegment*) { return false; }
int TPlatine::EndCount(QPoint) const { return 0; }
void TPlatine::AddToWork(TSegment* s) {
  if (std::find(Arbeitsliste.begin(), Arbeitsliste.end(), s) == Arbeitsliste.end()) Arbeitsliste.push_back(s);
}
void TPlatine::CollectTouching(TSegment*) {}
bool TPlatine::MayMerge(const TSegment*, const TSegment*) const { return false; }
void TPlatine::MergeSegments(TSegment*, TSegment*) {}
void TPlatine::SplitSegment(TSegment*, QPoint) {}
void TPlatine::MergeCollinear() {}
void TPlatine::SplitAtJunctions() {}
void TPlatine::JunctionDots() {}
void TPlatine::ConnectPins() {}
void TPlatine::DisconnectPins() {}
void TPlatine::ClearWork() { Arbeitsliste.clear(); }
