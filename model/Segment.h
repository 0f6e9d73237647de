#pragma once
#include "Bauteil.h"

class TIOBauteil;

// One straight horizontal or vertical piece of wire. A pin's stub is a
// segment of zero length that belongs to the pin.
class TSegment : public TBauteil {
  DECLARE_CLASS(TSegment, TBauteil)
 public:
  int X1 = 0, Y1 = 0, X2 = 10, Y2 = 10;
  int Netz = 0;
  bool PunktEnde = false, PunktAnfang = false;
  int PunktRadius = 8;
  TIOBauteil* Besitzer = nullptr;
  bool IstEingang = false;
  int PinIndex = 0;
  const TSignal* Treiber = nullptr;
  bool Pegel = false;
  // Set while the net search looks at a macro pin (TBTPin); guards the recursion.
  bool Gesucht = false;

  TSegment();

  bool IstPinStub() const { return Besitzer != nullptr; }
  QPoint Anfang() const { return {X1, Y1}; }
  QPoint Ende() const { return {X2, Y2}; }

  void Paint(TCanvas& canvas) override;
  bool HitTest(QPoint device, const TCanvas& canvas) override;
  std::optional<QPoint> HitAnschluss(QPoint logical) override;
  void MoveBy(QPoint d) override;
  TRect GetBounds() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;

  void Normalisiere();
  bool IstVertikal() const { return X1 == X2; }
  // p lies on the segment's line, strictly between its ends.
  bool LiegtInnen(QPoint p) const;
};
