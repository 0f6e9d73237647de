/*
 * Draws, hit-tests, moves and streams a wire piece held as two end points, each with its own dot
 * flag. Normalisiere puts the lower coordinate first, and GetBounds relies on that order, while
 * LiegtInnen accepts either. Pin stubs share the type but are neither painted nor selected;
 * HitAnschluss answers for them alone.
 */
#include "Segment.h"

#include <utility>

TSegment::TSegment() { Art = baSegment; }

void TSegment::Paint(TCanvas& c) {
  if (IstPinStub()) return;
  // During a run the level shows even on a marked wire.
  TColor color = clBlack;
  if (Markiert) color = clRed;
  if (Zustandsanzeige && Pegel) color = clFuchsia;
  c.Pen.Width = 5;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Color = color;
  c.Line(X1, Y1, X2, Y2);
  c.Pen.Width = 1;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = color;
  int r = PunktRadius;
  if (PunktAnfang) c.Ellipse(X1 - r, Y1 - r, X1 + r + 1, Y1 + r + 1);
  if (PunktEnde) c.Ellipse(X2 - r, Y2 - r, X2 + r + 1, Y2 + r + 1);
}

bool TSegment::HitTest(QPoint device, const TCanvas& canvas) {
  // A stub is part of its component and takes no part in selection.
  return !IstPinStub() && BoundsHit(device, canvas);
}

std::optional<QPoint> TSegment::HitAnschluss(QPoint p) {
  if (!IstPinStub()) return std::nullopt;
  QPoint end = IstEingang ? Anfang() : Ende();
  // The window is half open: an end at x = 100 is hit from 90 through 109, not at 110.
  if (p.x() >= end.x() - 10 && p.x() < end.x() + 10 && p.y() >= end.y() - 10 && p.y() < end.y() + 10) return end;
  return std::nullopt;
}

void TSegment::MoveBy(QPoint d) {
  X1 += d.x();
  Y1 += d.y();
  X2 += d.x();
  Y2 += d.y();
}

TRect TSegment::GetBounds() {
  int r = PunktRadius + 2;
  return {X1 - r, Y1 - r, X2 + r, Y2 + r};
}

void TSegment::SaveToStream(TStream& s, TWriter& w) {
  TBauteil::SaveToStream(s, w);
  // LoadFromStream reads these fields back in the same order.
  w.WriteInteger(X1);
  w.WriteInteger(Y1);
  w.WriteInteger(X2);
  w.WriteInteger(Y2);
  w.WriteBoolean(PunktAnfang);
  w.WriteBoolean(PunktEnde);
}

void TSegment::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TBauteil::LoadFromStream(s, r, version);
  X1 = ReadKoordinate(r);
  Y1 = ReadKoordinate(r);
  X2 = ReadKoordinate(r);
  Y2 = ReadKoordinate(r);
  PunktAnfang = r.ReadBoolean();
  PunktEnde = r.ReadBoolean();
}

void TSegment::Normalisiere() {
  bool swap = IstVertikal() ? Y2 < Y1 : X2 < X1;
  if (swap) {
    std::swap(X1, X2);
    std::swap(Y1, Y2);
    // Each dot flag moves with its end, or a junction would lose its dot to the far end.
    std::swap(PunktAnfang, PunktEnde);
  }
}

// The ends themselves do not count, so wires meeting end to end are not split there.
bool TSegment::LiegtInnen(QPoint p) const {
  if (IstVertikal()) return p.x() == X1 && p.y() > std::min(Y1, Y2) && p.y() < std::max(Y1, Y2);
  if (Y1 == Y2) return p.y() == Y1 && p.x() > std::min(X1, X2) && p.x() < std::max(X1, X2);
  return false;
}
