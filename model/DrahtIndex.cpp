#include "DrahtIndex.h"

#include <algorithm>

#include "Segment.h"

void TDrahtIndex::Clear() {
  geo_.clear();
  enden_.clear();
  geordnet_ = false;
  punkteXY_.clear();
  punkteYX_.clear();
  senkrecht_.clear();
  waagerecht_.clear();
  laengsteV_.clear();
  laengsteH_.clear();
}

void TDrahtIndex::Punkt(int x, int y, bool dazu) const {
  if (dazu) {
    punkteXY_.emplace(x, y);
    punkteYX_.emplace(y, x);
  } else {
    punkteXY_.erase({x, y});
    punkteYX_.erase({y, x});
  }
}

// Only pieces with an inside are on a line: vertical or horizontal, longer than zero.
void TDrahtIndex::Linie(TSegment* s, const Geo& g, bool dazu) const {
  if (g.x1 == g.x2 && g.y1 != g.y2) {
    std::tuple<int, int, TSegment*> k{g.x1, std::min(g.y1, g.y2), s};
    if (!dazu) {
      senkrecht_.erase(k);
      return;
    }
    senkrecht_.insert(k);
    int& l = laengsteV_[g.x1];
    l = std::max(l, std::abs(g.y2 - g.y1));
  } else if (g.y1 == g.y2 && g.x1 != g.x2) {
    std::tuple<int, int, TSegment*> k{g.y1, std::min(g.x1, g.x2), s};
    if (!dazu) {
      waagerecht_.erase(k);
      return;
    }
    waagerecht_.insert(k);
    int& l = laengsteH_[g.y1];
    l = std::max(l, std::abs(g.x2 - g.x1));
  }
}

void TDrahtIndex::Ordne() const {
  if (geordnet_) return;
  geordnet_ = true;
  for (const auto& [k, segs] : enden_) Punkt(int(int32_t(k >> 32)), int(int32_t(uint32_t(k))), true);
  for (const auto& [s, g] : geo_) Linie(const_cast<TSegment*>(s), g, true);
}

void TDrahtIndex::Add(TSegment* s, size_t ordnung) {
  if (Contains(s)) Remove(s);
  Geo g{s->X1, s->Y1, s->X2, s->Y2, ordnung};
  geo_.emplace(s, g);
  auto ende = [&](int x, int y) {
    auto& segs = enden_[Schluessel(x, y)];
    if (segs.empty() && geordnet_) Punkt(x, y, true);
    segs.push_back(s);
  };
  ende(g.x1, g.y1);
  if (g.x2 != g.x1 || g.y2 != g.y1) ende(g.x2, g.y2);
  if (geordnet_) Linie(s, g, true);
}

void TDrahtIndex::Remove(TSegment* s) {
  auto it = geo_.find(s);
  if (it == geo_.end()) return;
  Geo g = it->second;
  geo_.erase(it);
  auto ende = [&](int x, int y) {
    auto e = enden_.find(Schluessel(x, y));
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
  size_t ordnung = it->second.ordnung;
  Remove(s);
  Add(s, ordnung);
}

int TDrahtIndex::EndCount(QPoint p) const {
  auto e = enden_.find(Schluessel(p.x(), p.y()));
  return e == enden_.end() ? 0 : int(e->second.size());
}

void TDrahtIndex::Durchlaufend(QPoint p, std::vector<TSegment*>& out) const {
  Ordne();
  // Walk back from p along its line; a piece that starts further back than
  // the longest one on the line cannot reach p.
  auto walk = [&](const std::set<std::tuple<int, int, TSegment*>>& linien,
                  const std::unordered_map<int, int>& laengste, int linie, int pos, bool vertikal) {
    auto l = laengste.find(linie);
    if (l == laengste.end()) return;
    auto it = linien.lower_bound({linie, pos, nullptr});
    while (it != linien.begin()) {
      --it;
      auto [li, anfang, s] = *it;
      if (li != linie || anfang + l->second <= pos) break;
      const Geo& g = geo_.at(s);
      int ende = vertikal ? std::max(g.y1, g.y2) : std::max(g.x1, g.x2);
      if (ende > pos) out.push_back(s);
    }
  };
  walk(senkrecht_, laengsteV_, p.x(), p.y(), true);
  walk(waagerecht_, laengsteH_, p.y(), p.x(), false);
}

void TDrahtIndex::Beruehrend(const TSegment* s, std::vector<TSegment*>& out) const {
  size_t first = out.size();
  for (QPoint p : {s->Anfang(), s->Ende()}) {
    if (auto e = enden_.find(Schluessel(p.x(), p.y())); e != enden_.end())
      out.insert(out.end(), e->second.begin(), e->second.end());
    Durchlaufend(p, out);
  }
  // The ends inside s.
  auto innen = [&](const std::set<std::pair<int, int>>& punkte, int linie, int a, int b, bool vertikal) {
    for (auto it = punkte.lower_bound({linie, std::min(a, b) + 1}); it != punkte.end(); ++it) {
      if (it->first != linie || it->second >= std::max(a, b)) break;
      const auto& segs = enden_.at(vertikal ? Schluessel(linie, it->second) : Schluessel(it->second, linie));
      out.insert(out.end(), segs.begin(), segs.end());
    }
  };
  Ordne();
  if (s->IstVertikal())
    innen(punkteXY_, s->X1, s->Y1, s->Y2, true);
  else if (s->Y1 == s->Y2)
    innen(punkteYX_, s->Y1, s->X1, s->X2, false);
  std::sort(out.begin() + std::ptrdiff_t(first), out.end());
  out.erase(std::unique(out.begin() + std::ptrdiff_t(first), out.end()), out.end());
  out.erase(std::remove(out.begin() + std::ptrdiff_t(first), out.end(), s), out.end());
}
