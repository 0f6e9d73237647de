#pragma once
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

#include "Canvas.h"
#include "Filer.h"
#include "Geometry.h"
#include "Persistent.h"

// The value of every pin; a logic output is 5.0 (high) or 0.0 (low).
using TSignal = long double;

// Kinds of items, stored as an Integer.
enum TBauteilArt : uint8_t {
  baText = 0,       // plain item or free text
  baIOBauteil = 1,  // item with pins
  baSegment = 2,
  baMakro = 3,
  baGrundBT = 4,
};

class TSegment;

// Everything that lies on a circuit sheet.
class TBauteil : public TPersistent {
  DECLARE_CLASS(TBauteil, TPersistent)
 public:
  bool Markiert = false;
  uint8_t Art = baText;
  int Rastermass = 20;
  bool IstIOBauteil = false;
  bool IstMakro = false;
  bool IstMakroPin = false;
  bool MitTimer = false;
  bool HatEigenschaften = false;
  const TLogPalette* Palette = nullptr;
  bool Zustandsanzeige = false;
  bool NeuZeichnen = false;
  bool Druckmodus = false;
  bool IstHardware = false;

  TBauteil() = default;
  ~TBauteil() override = default;

  virtual void Paint(TCanvas& canvas) {}
  virtual void SetMarkiert(bool m) { Markiert = m; }
  virtual bool GetMarkiert() { return Markiert; }
  // Does the device (pixel) point lie on the item?
  virtual bool HitTest(QPoint device, const TCanvas& canvas) { return false; }
  // The pin end under a logical point, if any.
  virtual std::optional<QPoint> HitAnschluss(QPoint logical) { return std::nullopt; }
  virtual void MoveBy(QPoint delta) {}
  virtual TRect GetBounds() { return {}; }
  virtual void SaveToStream(TStream& stream, TWriter& w);
  virtual void LoadFromStream(TStream& stream, TReader& r, uint8_t version);
  virtual void TimerTick() {}
  virtual void Eigenschaften() {}

 protected:
  // The bounds contain the device point converted to logical units.
  bool BoundsHit(QPoint device, const TCanvas& canvas);
};

// Reads a position of an item record; a value far beyond the sheet is damage
// and raises EReadError before any arithmetic with it can overflow.
int32_t ReadKoordinate(TReader& r);

// "." as the decimal separator whatever the language: the texts of values in dialogs.
QString WertToStr(long double value);
long double StrToWert(const QString& text);

// Asks the main window to redraw one item of the current sheet at once.
void SendRedrawBauteil(TBauteil* item);
void SetRedrawBauteilHandler(void (*handler)(TBauteil*, void*), void* context);
