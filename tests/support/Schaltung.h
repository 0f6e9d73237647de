#pragma once
#include <QPoint>
#include <initializer_list>
#include <utility>

#include "Platine.h"

// Circuits built in code: components placed with their pin stubs, and wires
// whose ends lie on the pins they join.

template <class T, class... Args>
T* Platziere(TPlatine& p, int x, int y, Args&&... args) {
  auto* b = new T(std::forward<Args>(args)...);
  b->X = x;
  b->Y = y;
  b->LayoutPins();
  p.Append(b);
  p.CreatePinStubs(b);
  b->OnPinsChanging = [&p](TIOBauteil* item) { p.PinsChanging(item); };
  b->OnPinsChanged = [&p](TIOBauteil* item) { p.PinsChanged(item); };
  return b;
}

inline QPoint EingangAn(const TIOBauteil* b, int i = 0) {
  return {b->Eingaenge[size_t(i)]->X, b->Eingaenge[size_t(i)]->Y};
}
inline QPoint AusgangAn(const TIOBauteil* b, int i = 0) {
  return {b->Ausgaenge[size_t(i)]->X, b->Ausgaenge[size_t(i)]->Y};
}

// A wire through the points, one segment from each point to the next.
inline void Draht(TPlatine& p, std::initializer_list<QPoint> punkte) {
  const QPoint* vorher = nullptr;
  for (const QPoint& q : punkte) {
    if (vorher) p.NewSegment(*vorher, q);
    vorher = &q;
  }
}

// From a to b: straight when they share a line, else across and then down.
inline void Verbinde(TPlatine& p, QPoint a, QPoint b) {
  if (a.x() == b.x() || a.y() == b.y())
    p.NewSegment(a, b);
  else
    Draht(p, {a, QPoint(b.x(), a.y()), b});
}
