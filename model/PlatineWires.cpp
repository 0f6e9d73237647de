#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "FadenKreuz.h"
#include "Platine.h"
#include "Templine.h"

// Wire drawing, the wire normal form, pin stubs and component numbers.

namespace {
TAnschluss* PinOf(const TSegment* stub) {
  if (!stub->Besitzer) return nullptr;
  auto& pins = stub->IstEingang ? stub->Besitzer->Eingaenge : stub->Besitzer->Ausgaenge;
  if (stub->PinIndex < 0 || size_t(stub->PinIndex) >= pins.size()) return nullptr;
  return pins[size_t(stub->PinIndex)].get();
}
}  // namespace

void TPlatine::WireMouseDown(QPoint L, Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    if (!ZeichnetLeitung) {
      Templine = std::make_unique<TTempline>(this, &mapping_, Palette);
      Templine->Stiftbreite = 5;
      MarkiereAlle(false);
      ZeichnetLeitung = true;
      ConfineCursor();
      Anker = SnapToGrid(L);
      AnkerEnde = Anker;
      Templine->Anfang = Templine->Ende = Anker;
      Templine->Show();
      return;
    }
    if (FadenKreuz) FadenKreuz->Hide();
    if (Templine) Templine->Hide();
    AnkerEnde = SnapToGrid(OrthoEnd(Anker, L));
    AddWire(Anker, AnkerEnde);
    Anker = AnkerEnde;
    if (Templine) Templine->Anfang = Templine->Ende = Anker;
    update();
    if (FadenKreuz) FadenKreuz->Show();
  } else if (button == Qt::RightButton) {
    if (ZeichnetLeitung) {
      if (Templine) Templine->Hide();
      Templine.reset();
      ZeichnetLeitung = false;
      ReleaseCursor();
      if (FadenKreuz) FadenKreuz->Hide();
    } else {
      if (FadenKreuz) FadenKreuz->Hide();
      Modus = pmAuswahl;
      if (OnModeChange) OnModeChange(this);
    }
  }
}

void TPlatine::WireMouseMove(QPoint L) {
  if (ZeichnetLeitung && Templine) {
    Templine->Hide();
    AnkerEnde = SnapToGrid(OrthoEnd(Anker, L));
    Templine->Anfang = Anker;
    Templine->Ende = AnkerEnde;
    Templine->Show();
  }
  QPoint g = SnapToGrid(L);
  if (!FadenKreuz) {
    FadenKreuz = std::make_unique<TFadenKreuz>(this, &mapping_, Palette);
    FadenKreuz->Position = g;
    FadenKreuz->Show();
  } else if (!FadenKreuz->Gezeigt || FadenKreuz->Position != g) {
    FadenKreuz->MoveTo(g);
  }
}

QPoint TPlatine::OrthoEnd(QPoint start, QPoint p) {
  if (std::abs(p.y() - start.y()) >= std::abs(p.x() - start.x())) return {start.x(), p.y()};
  return {p.x(), start.y()};
}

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

void TPlatine::AddWire(QPoint start, QPoint end) {
  TSegment* s = NewSegment(start, end);
  CollectTouching(s);
  AddToWork(s);
  Normalform();
}

void TPlatine::Normalform() {
  MergeCollinear();
  SplitAtJunctions();
  JunctionDots();
  ConnectPins();
  ClearWork();
}

std::vector<TSegment*> TPlatine::MarkierteSegmente() const {
  std::vector<TSegment*> out;
  for (TBauteil* b : Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(b); s && s->Markiert) out.push_back(s);
  return out;
}

void TPlatine::CollectTouchingAll(const std::vector<TSegment*>& marked, bool mitSich) {
  // A few segments look at every item; many look up their neighbours among
  // the unmarked wires, found in the same order.
  if (marked.size() < 16) {
    for (TSegment* s : marked) {
      CollectTouching(s);
      if (mitSich) AddToWork(s);
    }
    return;
  }
  TDrahtIndex frei;
  for (size_t i = 0; i < Bauteile.size(); ++i)
    if (auto* t = dynamic_cast<TSegment*>(Bauteile[i]); t && !t->Markiert) frei.Add(t, i);
  std::vector<TSegment*> nachbarn;
  for (TSegment* s : marked) {
    nachbarn.clear();
    if (!frei.Empty()) frei.Beruehrend(s, nachbarn);
    std::sort(nachbarn.begin(), nachbarn.end(),
              [&](const TSegment* a, const TSegment* b) { return frei.Ordnung(a) < frei.Ordnung(b); });
    for (TSegment* t : nachbarn) AddToWork(t);
    if (mitSich) AddToWork(s);
  }
}

void TPlatine::NormalizeWires() {
  CollectTouchingAll(MarkierteSegmente(), true);
  Normalform();
}

void TPlatine::DetachMarkedWires() {
  std::vector<TSegment*> marked = MarkierteSegmente();
  CollectTouchingAll(marked, false);
  std::unordered_set<uint64_t> verlassen;  // the ends of the departing segments
  for (TSegment* s : marked) {
    verlassen.insert(PunktSchluessel(s->Anfang()));
    verlassen.insert(PunktSchluessel(s->Ende()));
    s->PunktAnfang = s->PunktEnde = false;
    if (TAnschluss* pin = PinOf(s)) {
      pin->Verbunden = false;
      RedrawBauteil(s->Besitzer);
    }
  }
  JunctionDots();
  // Every wire that ends where a departing one ended touched it and is in the
  // work list, so a single end left there is a free end and loses its dot.
  auto lone = [&](QPoint p) { return EndCount(p) < 2 && verlassen.count(PunktSchluessel(p)); };
  for (TSegment* s : Arbeitsliste) {
    bool anfang = s->PunktAnfang && !lone(s->Anfang());
    bool ende = s->PunktEnde && !lone(s->Ende());
    if (anfang == s->PunktAnfang && ende == s->PunktEnde) continue;
    s->PunktAnfang = anfang;
    s->PunktEnde = ende;
    RedrawBauteil(s);
  }
  MergeCollinear();
  DisconnectPins();
  ClearWork();
}

void TPlatine::RecomputeConnections() {
  for (TBauteil* b : Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(b)) AddToWork(s);
  JunctionDots();
  ConnectPins();
  ClearWork();
}

int TPlatine::EndCount(QPoint p) const { return arbeit_.EndCount(p); }

void TPlatine::AddToWork(TSegment* s) {
  // Each segment once: a merge must never free a segment that the list still holds.
  if (arbeit_.Contains(s)) return;
  arbeit_.Add(s, Arbeitsliste.size());
  Arbeitsliste.push_back(s);
}

void TPlatine::CollectTouching(TSegment* s) {
  for (TBauteil* b : Bauteile) {
    auto* t = dynamic_cast<TSegment*>(b);
    if (t && t != s && !t->Markiert && Touches(s, t)) AddToWork(t);
  }
}

namespace {
// Two pieces on one line that share more than a point are one wire drawn twice.
bool Ueberlappen(const TSegment* s, const TSegment* t) {
  auto overlap = [](int a1, int a2, int b1, int b2) {
    return std::max(std::min(a1, a2), std::min(b1, b2)) < std::min(std::max(a1, a2), std::max(b1, b2));
  };
  if (s->IstVertikal()) return t->IstVertikal() && s->X1 == t->X1 && overlap(s->Y1, s->Y2, t->Y1, t->Y2);
  return s->Y1 == s->Y2 && t->Y1 == t->Y2 && s->Y1 == t->Y1 && overlap(s->X1, s->X2, t->X1, t->X2);
}

bool MergeKandidat(const TSegment* s, const TSegment* t) {
  return s->IstVertikal() == t->IstVertikal() && !s->IstPinStub() && !t->IstPinStub();
}

bool Schneidet(const TSegment* s, const TSegment* t) {
  return s->LiegtInnen(t->Anfang()) || s->LiegtInnen(t->Ende()) || t->LiegtInnen(s->Anfang()) ||
         t->LiegtInnen(s->Ende());
}
}  // namespace

bool TPlatine::Touches(const TSegment* s, const TSegment* t) {
  QPoint sa = s->Anfang(), se = s->Ende(), ta = t->Anfang(), te = t->Ende();
  return sa == ta || sa == te || se == ta || se == te || Schneidet(s, t);
}

bool TPlatine::MayMerge(const TSegment* s, const TSegment* t) const {
  if (!MergeKandidat(s, t)) return false;
  if (Ueberlappen(s, t)) return true;
  QPoint sa = s->Anfang(), se = s->Ende(), ta = t->Anfang(), te = t->Ende();
  // A third piece running through the point will be cut there, so it counts
  // as the two ends it becomes.
  std::vector<TSegment*> durch;
  auto free = [&](QPoint p) {
    int n = EndCount(p);
    durch.clear();
    arbeit_.Durchlaufend(p, durch);
    for (const TSegment* u : durch)
      if (u != s && u != t) n += 2;
    return n < 3;
  };
  return (sa == te && free(sa)) || (se == ta && free(se)) || (sa == ta && free(sa)) || (se == te && free(se)) ||
         (s->LiegtInnen(ta) && free(ta)) || (s->LiegtInnen(te) && free(te)) || (t->LiegtInnen(sa) && free(sa)) ||
         (t->LiegtInnen(se) && free(se));
}

void TPlatine::Verschmelze(TSegment* s, TSegment* t) {
  RedrawBauteil(s);
  // Each new end keeps the dot of the end it came from, so a junction at the
  // far end of t keeps its dot even when its other wires are not looked at.
  struct End {
    QPoint p;
    bool dot;
  };
  const End ends[4] = {{s->Anfang(), s->PunktAnfang}, {s->Ende(), s->PunktEnde},
                       {t->Anfang(), t->PunktAnfang}, {t->Ende(), t->PunktEnde}};
  bool vertical = s->IstVertikal();
  auto key = [vertical](QPoint p) { return vertical ? p.y() : p.x(); };
  End first = ends[0], last = ends[0];
  for (const End& e : ends) {
    if (key(e.p) < key(first.p)) first = e;
    if (key(e.p) > key(last.p)) last = e;
  }
  bool dotFirst = false, dotLast = false;
  for (const End& e : ends) {
    if (e.p == first.p) dotFirst = dotFirst || e.dot;
    if (e.p == last.p) dotLast = dotLast || e.dot;
  }
  if (vertical) {
    s->Y1 = first.p.y();
    s->Y2 = last.p.y();
  } else {
    s->X1 = first.p.x();
    s->X2 = last.p.x();
  }
  s->PunktAnfang = dotFirst;
  s->PunktEnde = dotLast;
  arbeit_.Update(s);
}

void TPlatine::MergeSegments(TSegment* s, TSegment* t) {
  Verschmelze(s, t);
  Entferne(t);
  RedrawBauteil(s);
}

void TPlatine::SplitSegment(TSegment* s, QPoint p) {
  QPoint farEnd = s->Ende();
  if (s->IstVertikal())
    s->Y2 = p.y();
  else
    s->X2 = p.x();
  arbeit_.Update(s);
  TSegment* rest = NewSegment(p, farEnd);
  // The far end's dot stays at the far end; the cut gets its dots from JunctionDots.
  rest->PunktEnde = s->PunktEnde;
  s->PunktEnde = false;
  // A marked wire stays marked as a whole.
  rest->Markiert = s->Markiert;
  AddToWork(rest);
  RedrawBauteil(s);
}

namespace {
// The pairs (i, j > i) of the work list in the order of a scan over i and j
// that starts again after every change: a candidate pair waits here until it
// is taken, and after a change the pairs it may have touched are put back.
class TPaarFolge {
 public:
  using TKandidat = bool (*)(const TSegment*, const TSegment*);
  TPaarFolge(const std::vector<TSegment*>& w, const TDrahtIndex& index, TKandidat kandidat)
      : w_(w), index_(index), kandidat_(kandidat) {
    Neu(0);
    // Every pair has an unmarked piece.
    for (TSegment* a : w_)
      if (!a->Markiert) Von(a);
  }
  // The places of the segments from the list's place von on.
  void Neu(size_t von) {
    for (size_t k = von; k < w_.size(); ++k) pos_[w_[k]] = k;
  }
  void Weg(const TSegment* s) { pos_.erase(s); }
  // Puts back the candidate pairs of a with the segments that touch it.
  void Von(TSegment* a) {
    nachbarn_.clear();
    index_.Beruehrend(a, nachbarn_);
    for (TSegment* b : nachbarn_)
      if (!(a->Markiert && b->Markiert) && kandidat_(a, b)) paare_.insert(std::minmax(pos_.at(a), pos_.at(b)));
  }
  bool Naechstes(size_t& i, size_t& j) {
    if (paare_.empty()) return false;
    std::tie(i, j) = *paare_.begin();
    paare_.erase(paare_.begin());
    return true;
  }

 private:
  const std::vector<TSegment*>& w_;
  const TDrahtIndex& index_;
  TKandidat kandidat_;
  std::unordered_map<const TSegment*, size_t> pos_;
  std::set<std::pair<size_t, size_t>> paare_;
  std::vector<TSegment*> nachbarn_;
};
}  // namespace

// After a merge, what may merge now is the merged piece or touches it.
void TPlatine::MergeCollinear() {
  auto& w = Arbeitsliste;
  TPaarFolge folge(w, arbeit_, MergeKandidat);
  std::vector<TBauteil*> weg;
  std::vector<TSegment*> um;
  size_t i, j;
  while (folge.Naechstes(i, j)) {
    TSegment* s = w[i];
    TSegment* t = w[j];
    if (!s || !t || !MayMerge(s, t)) continue;
    Verschmelze(s, t);
    arbeit_.Remove(t);
    // The place stays empty until the end, so the places of the others hold.
    w[j] = nullptr;
    folge.Weg(t);
    weg.push_back(t);
    RedrawBauteil(s);
    folge.Von(s);
    um.clear();
    arbeit_.Beruehrend(s, um);
    for (TSegment* a : um) folge.Von(a);
  }
  if (weg.empty()) return;
  std::erase(w, nullptr);
  EntferneAlle(weg, false);
}

// After a split, what may be split now is a cut piece or a new one.
void TPlatine::SplitAtJunctions() {
  auto& w = Arbeitsliste;
  TPaarFolge folge(w, arbeit_, Schneidet);
  size_t i, j;
  while (folge.Naechstes(i, j)) {
    TSegment* s = w[i];
    TSegment* t = w[j];
    if (!Schneidet(s, t)) continue;
    size_t neu = w.size();
    if (s->LiegtInnen(t->Anfang())) SplitSegment(s, t->Anfang());
    if (s->LiegtInnen(t->Ende())) SplitSegment(s, t->Ende());
    if (t->LiegtInnen(s->Anfang())) SplitSegment(t, s->Anfang());
    if (t->LiegtInnen(s->Ende())) SplitSegment(t, s->Ende());
    folge.Neu(neu);
    folge.Von(s);
    folge.Von(t);
    for (size_t k = neu; k < w.size(); ++k) folge.Von(w[k]);
  }
}

void TPlatine::JunctionDots() {
  for (TSegment* s : Arbeitsliste) {
    auto dot = [this](QPoint p, bool current) {
      int n = EndCount(p);
      return n > 2 ? true : (n == 2 ? false : current);
    };
    bool anfang = dot(s->Anfang(), s->PunktAnfang);
    bool ende = dot(s->Ende(), s->PunktEnde);
    if (anfang == s->PunktAnfang && ende == s->PunktEnde) continue;
    s->PunktAnfang = anfang;
    s->PunktEnde = ende;
    RedrawBauteil(s);
  }
}

void TPlatine::ConnectPins() {
  for (TSegment* s : Arbeitsliste) {
    TAnschluss* pin = PinOf(s);
    if (!pin || EndCount(s->Anfang()) <= 1) continue;
    pin->Verbunden = true;
    RedrawBauteil(s->Besitzer);
  }
}

void TPlatine::DisconnectPins() {
  for (TSegment* s : Arbeitsliste) {
    TAnschluss* pin = PinOf(s);
    if (!pin || EndCount(s->Anfang()) >= 2) continue;
    pin->Verbunden = false;
    RedrawBauteil(s->Besitzer);
  }
}

void TPlatine::ClearWork() {
  Arbeitsliste.clear();
  arbeit_.Clear();
}

// Pin stubs.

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
  std::vector<TBauteil*> stubs;
  for (TBauteil* b : Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(b); s && s->Besitzer == item) stubs.push_back(s);
  EntferneAlle(stubs, false);
  for (auto* list : {&item->Eingaenge, &item->Ausgaenge})
    for (auto& pin : *list) pin->Segment = nullptr;
}

void TPlatine::PinsChanging(TIOBauteil* item) {
  // The stubs go away even when the item is not marked; the wires at them
  // must lose their dots and pin connections all the same.
  for (auto* list : {&item->Eingaenge, &item->Ausgaenge})
    for (auto& pin : *list)
      if (pin->Segment) pin->Segment->Markiert = true;
  DetachMarkedWires();
}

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

// Component numbers.

void TPlatine::NeueNummer(TIOBauteil* item) {
  int highest = 0;
  for (TBauteil* b : Bauteile)
    if (b != item && b->IstIOBauteil && qstrcmp(b->ClassName(), item->ClassName()) == 0)
      highest = std::max(highest, static_cast<TIOBauteil*>(b)->Nummer);
  item->Nummer = highest + 1;
}

void TPlatine::Renummeriere(const std::unordered_set<std::string>& klassen) {
  if (klassen.empty()) return;
  std::unordered_map<std::string, int> n;
  for (TBauteil* b : Bauteile) {
    if (!b->IstIOBauteil) continue;
    std::string klasse = b->ClassName();
    if (!klassen.count(klasse)) continue;
    auto* io = static_cast<TIOBauteil*>(b);
    io->Nummer = ++n[klasse];
    RedrawBauteil(io);
    if (OnRenummeriert) OnRenummeriert(io);
  }
}
