/*
 * Finds wires by position: those ending at a point, those running through it and those touching a
 * given wire. geo_ holds a copy of each wire's coordinates and enden_ the wires at each end point.
 * The sorted sets are built by Ordne at the first query that needs them; from then on Add and
 * Remove keep them up to date. Because coordinates are copied, a wire that has moved needs Update
 * before the next query.
 */
#include "DrahtIndex.h"

#include <algorithm>

#include "Segment.h"

void TDrahtIndex::Clear() {
  geo_.clear();
  enden_.clear();
  // Reset together with the sets, so that the next query builds them anew from whatever has been
  // added by then.
  geordnet_ = false;
  punkteXY_.clear();
  punkteYX_.clear();
  senkrecht_.clear();
  waagerecht_.clear();
  laengsteV_.clear();
  laengsteH_.clear();
}

// Each point is kept in both orders: sorted by x for scans along a vertical line, by y for a
// horizontal one.
void TDrahtIndex::Punkt(int x, int y, bool dazu) const {
  if (dazu) {
    punkteXY_.emplace(x, y);
    punkteYX_.emplace(y, x);
  } else {
    punkteXY_.erase({x, y});
    punkteYX_.erase({y, x});
  }
}

// Only pieces with an inside lie on a line: vertical or horizontal, longer than zero.
bool TDrahtIndex::AufLinie(TSegment* s, const Geo& g, Lage& lage) const {
  // A wire from (40,100) to (40,20) gets the key 40, 20 and the length 80, whichever end was drawn
  // first.
  if (g.x1 == g.x2 && g.y1 != g.y2) {
    lage = {&senkrecht_, &laengsteV_, {g.x1, std::min(g.y1, g.y2), s}, std::abs(g.y2 - g.y1)};
    return true;
  }
  if (g.y1 == g.y2 && g.x1 != g.x2) {
    lage = {&waagerecht_, &laengsteH_, {g.y1, std::min(g.x1, g.x2), s}, std::abs(g.x2 - g.x1)};
    return true;
  }
  return false;
}

void TDrahtIndex::Linie(TSegment* s, const Geo& g, bool dazu) const {
  Lage lage;
  if (!AufLinie(s, g, lage)) return;
  if (!dazu) {
    // The longest length stays as it is. It is then only an upper bound, which can make a walk
    // longer but cannot make it miss a wire.
    lage.linien->erase(lage.schluessel);
    return;
  }
  lage.linien->insert(lage.schluessel);
  int& l = (*lage.laengste)[std::get<0>(lage.schluessel)];
  l = std::max(l, lage.laenge);
}

void TDrahtIndex::Ordne() const {
  if (geordnet_) return;
  geordnet_ = true;
  // Sorted first, each set is filled at its end in linear time.
  std::vector<std::pair<int, int>> xy, yx;
  xy.reserve(enden_.size());
  yx.reserve(enden_.size());
  for (const auto& [k, segs] : enden_) {
    // The cast through 32 bits restores the sign of negative coordinates.
    int x = int(int32_t(k >> 32)), y = int(int32_t(uint32_t(k)));
    xy.emplace_back(x, y);
    yx.emplace_back(y, x);
  }
  std::sort(xy.begin(), xy.end());
  std::sort(yx.begin(), yx.end());
  for (const auto& p : xy) punkteXY_.insert(punkteXY_.end(), p);
  for (const auto& p : yx) punkteYX_.insert(punkteYX_.end(), p);
  std::vector<std::tuple<int, int, TSegment*>> v, h;
  Lage lage;
  for (const auto& [seg, g] : geo_) {
    if (!AufLinie(const_cast<TSegment*>(seg), g, lage)) continue;
    (lage.linien == &senkrecht_ ? v : h).push_back(lage.schluessel);
    int& l = (*lage.laengste)[std::get<0>(lage.schluessel)];
    l = std::max(l, lage.laenge);
  }
  std::sort(v.begin(), v.end());
  std::sort(h.begin(), h.end());
  for (const auto& k : v) senkrecht_.insert(senkrecht_.end(), k);
  for (const auto& k : h) waagerecht_.insert(waagerecht_.end(), k);
}

void TDrahtIndex::Add(TSegment* s, size_t ordnung) {
  if (Contains(s)) Remove(s);
  Geo g{s->X1, s->Y1, s->X2, s->Y2, ordnung};
  geo_.emplace(s, g);
  auto ende = [&](int x, int y) {
    auto& segs = enden_[PunktSchluessel({x, y})];
    // Only the first wire at a point enters it in the sets, and Remove takes it out with the last
    // one.
    if (segs.empty() && geordnet_) Punkt(x, y, true);
    segs.push_back(s);
  };
  ende(g.x1, g.y1);
  // A wire of zero length is listed once at its point, not twice.
  if (g.x2 != g.x1 || g.y2 != g.y1) ende(g.x2, g.y2);
  if (geordnet_) Linie(s, g, true);
}

void TDrahtIndex::Remove(TSegment* s) {
  auto it = geo_.find(s);
  if (it == geo_.end()) return;
  // The stored coordinates are used, not those of s, which may have moved already; the copy is
  // needed because erase invalidates the iterator.
  Geo g = it->second;
  geo_.erase(it);
  auto ende = [&](int x, int y) {
    auto e = enden_.find(PunktSchluessel({x, y}));
    if (e == enden_.end()) return;
    std::erase(e->second, s);
    if (!e->second.empty()) return;
    enden_.erase(e);
    if (geordnet_) Punkt(x, y, false);
  };
  ende(g.x1, g.y1);
  if (g.x2 != g.x1 || g.y2 != g.y1) ende(g.x2, g.y2);
  if (geordnet_) Linie(s, g, false);
}

void TDrahtIndex::Update(TSegment* s) {
  auto it = geo_.find(s);
  if (it == geo_.end()) return;
  // Saved first, since Remove discards it with the entry.
  size_t ordnung = it->second.ordnung;
  Remove(s);
  Add(s, ordnung);
}

int TDrahtIndex::EndCount(QPoint p) const {
  auto e = enden_.find(PunktSchluessel(p));
  return e == enden_.end() ? 0 : int(e->second.size());
}

void TDrahtIndex::Durchlaufend(QPoint p, std::vector<TSegment*>& out) const {
  Ordne();
  // Walk back from p along its line; a piece that starts further back than
  // the longest one on the line cannot reach p.
  auto walk = [&](const Linien& linien,
                  const std::unordered_map<int, int>& laengste, int linie, int pos, bool vertikal) {
    auto l = laengste.find(linie);
    if (l == laengste.end()) return;
    // Wires starting exactly at pos sort from here on, so the walk back meets only those starting
    // before it.
    auto it = linien.lower_bound({linie, pos, nullptr});
    while (it != linien.begin()) {
      --it;
      auto [li, anfang, s] = *it;
      // With a longest length of 80 and pos 100, a start at 20 ends the walk: such a wire reaches
      // 100 at most.
      if (li != linie || anfang + l->second <= pos) break;
      const Geo& g = geo_.at(s);
      int ende = vertikal ? std::max(g.y1, g.y2) : std::max(g.x1, g.x2);
      // A wire that ends exactly at p does not run through it.
      if (ende > pos) out.push_back(s);
    }
  };
  walk(senkrecht_, laengsteV_, p.x(), p.y(), true);
  walk(waagerecht_, laengsteH_, p.y(), p.x(), false);
}

void TDrahtIndex::Beruehrend(const TSegment* s, std::vector<TSegment*>& out) const {
  // The caller's earlier entries in out stay untouched; sorting and removal cover only what is
  // added here.
  size_t first = out.size();
  for (QPoint p : {s->Anfang(), s->Ende()}) {
    if (auto e = enden_.find(PunktSchluessel(p)); e != enden_.end())
      out.insert(out.end(), e->second.begin(), e->second.end());
    Durchlaufend(p, out);
  }
  // The ends inside s.
  auto innen = [&](const std::set<std::pair<int, int>>& punkte, int linie, int a, int b, bool vertikal) {
    // For a wire from 20 to 100 this visits 21 to 99, leaving out its own ends.
    for (auto it = punkte.lower_bound({linie, std::min(a, b) + 1}); it != punkte.end(); ++it) {
      if (it->first != linie || it->second >= std::max(a, b)) break;
      const auto& segs = enden_.at(PunktSchluessel(vertikal ? QPoint(linie, it->second) : QPoint(it->second, linie)));
      out.insert(out.end(), segs.begin(), segs.end());
    }
  };
  Ordne();
  if (s->IstVertikal())
    innen(punkteXY_, s->X1, s->Y1, s->Y2, true);
  else if (s->Y1 == s->Y2)
    innen(punkteYX_, s->Y1, s->X1, s->X2, false);
  // Sorting brings duplicates together, such as a wire touching s at both ends. The order is by
  // address, not by ordnung.
  std::sort(out.begin() + std::ptrdiff_t(first), out.end());
  out.erase(std::unique(out.begin() + std::ptrdiff_t(first), out.end()), out.end());
  // s was found at its own ends and is taken out again.
  out.erase(std::remove(out.begin() + std::ptrdiff_t(first), out.end(), s), out.end());
}
