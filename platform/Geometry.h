#pragma once
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdint>

// A rectangle as the original platform keeps it: the right and bottom edges
// lie just outside the area.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // The point lies inside, right and bottom edges excluded.
  constexpr bool Contains(QPoint p) const { return p.x() >= Left && p.x() < Right && p.y() >= Top && p.y() < Bottom; }
  // The point lies inside, all edges included.
  constexpr bool ContainsClosed(QPoint p) const {
    return p.x() >= Left && p.x() <= Right && p.y() >= Top && p.y() <= Bottom;
  }
  // The areas share at least one point (both taken as non-empty areas).
  constexpr bool Intersects(const TRect& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
  }
  constexpr TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
  constexpr TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  constexpr TRect Normalized() const {
    return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
  }
  constexpr TRect United(const TRect& o) const {
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
  }
  constexpr QPoint TopLeft() const { return {Left, Top}; }
  constexpr QPoint BottomRight() const { return {Right, Bottom}; }
  constexpr QPoint Center() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
  QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
  static TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
  constexpr bool operator==(const TRect&) const = default;
};

// a x b / c rounded to the nearest whole number, halves away from zero, as the
// platform's coordinate mapping rounds.
constexpr int MulDivRound(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return -1;
  int64_t p = a * b;
  bool neg = (p < 0) != (c < 0);
  int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -c : c;
  int64_t q = (ap + ac / 2) / ac;
  return int(neg ? -q : q);
}
