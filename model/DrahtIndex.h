#pragma once
#include <QPoint>
#include <cstdint>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

class TSegment;

// One number for a point, for hashing and for sorting equal points together.
inline uint64_t PunktSchluessel(QPoint p) { return (uint64_t(uint32_t(p.x())) << 32) | uint32_t(p.y()); }

// A set of wire segments found by their ends and by their lines: the
// segments with an end at a point, the ends inside a segment and the segments
// running through a point come without a scan over the whole set. The
// geometry is taken when a segment is added; after a segment changed, Update
// must follow before the next question.
class TDrahtIndex {
 public:
  void Clear();
  // Ordnung is the caller's order key of the segment (its place in a list).
  void Add(TSegment* s, size_t ordnung = 0);
  void Remove(TSegment* s);
  void Update(TSegment* s);
  bool Contains(const TSegment* s) const { return geo_.count(s) != 0; }
  bool Empty() const { return geo_.empty(); }
  size_t Ordnung(const TSegment* s) const { return geo_.at(s).ordnung; }

  // The segments with an end at p; one with both ends there counts once.
  int EndCount(QPoint p) const;
  // Appends the segments that have p strictly inside (TSegment::LiegtInnen).
  void Durchlaufend(QPoint p, std::vector<TSegment*>& out) const;
  // Appends every segment of the set other than s that touches s (an end at
  // an end of s, an end inside s, or s's end inside it), each once.
  void Beruehrend(const TSegment* s, std::vector<TSegment*>& out) const;

 private:
  struct Geo {
    int x1, y1, x2, y2;
    size_t ordnung;
  };
  using Linien = std::set<std::tuple<int, int, TSegment*>>;
  struct Lage {
    Linien* linien;
    std::unordered_map<int, int>* laengste;
    std::tuple<int, int, TSegment*> schluessel;
    int laenge;
  };
  bool AufLinie(TSegment* s, const Geo& g, Lage& lage) const;
  void Ordne() const;
  void Linie(TSegment* s, const Geo& g, bool dazu) const;
  void Punkt(int x, int y, bool dazu) const;

  std::unordered_map<const TSegment*, Geo> geo_;
  std::unordered_map<uint64_t, std::vector<TSegment*>> enden_;
  // Built at the first question that needs them, then kept: the end points
  // by (x, y) and by (y, x), the vertical segments by (x, top) and the
  // horizontal ones by (y, left), with the longest length seen on each line.
  mutable bool geordnet_ = false;
  mutable std::set<std::pair<int, int>> punkteXY_, punkteYX_;
  mutable Linien senkrecht_, waagerecht_;
  mutable std::unordered_map<int, int> laengsteV_, laengsteH_;
};
