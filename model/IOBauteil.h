#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Bauteil.h"

class TFP_Element;

// A pin: the free end of its stub, its name and whether a wire ends there.
struct TAnschluss {
  int X = 0, Y = 0;
  QString Name;  // at most 10 characters
  bool Verbunden = false;
  TSegment* Segment = nullptr;  // the pin's stub, owned by the sheet
};

// An item with numbered input pins "E0".. and output pins "A0"..
class TIOBauteil : public TBauteil {
  DECLARE_CLASS(TIOBauteil, TBauteil)
 public:
  int X = 300, Y = 300;
  int EingangsAnz = 0, AusgangsAnz = 0;
  TRect Koerper;
  std::vector<std::unique_ptr<TAnschluss>> Eingaenge, Ausgaenge;
  // The value driving each input's net, or nullptr when unconnected; bound by the run.
  std::vector<const TSignal*> Quellen;
  std::vector<TSignal> Ausgangswerte;
  QString ElementKlasse;  // at most 20 characters
  TFP_Element* Element = nullptr;
  QString Bezeichner;  // at most 10 characters
  int Nummer = 0;
  std::function<void(TIOBauteil*)> OnPinsChanged, OnPinsChanging;
  bool Gespiegelt = false;
  TColor Farbe = clBlack;

  TIOBauteil();
  ~TIOBauteil() override;

  void SetMarkiert(bool m) override;
  bool HitTest(QPoint device, const TCanvas& canvas) override;
  void MoveBy(QPoint delta) override;
  TRect GetBounds() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;

  virtual void Berechne() {}
  virtual void SimStart() {}
  virtual void SetEingangsAnz(int n);
  virtual void SetAusgangsAnz(int n);
  virtual void BenenneEingaenge() {}
  virtual void BenenneAusgaenge() {}
  virtual void SimStop() { SimStart(); }
  // The component has joined a sheet of the program (placed, pasted or loaded).
  virtual void InSchaltung() {}
  // The component was given another number.
  virtual void NummerGeaendert() {}

  void SetGespiegelt(bool g);
  void LayoutPins();

  // Pin accessors of the pass: they read through the bound reference and allocate nothing.
  bool GetEingangDigital(int i) const {
    const TSignal* q = Quellen[size_t(i)];
    return q == nullptr || *q >= 2.5L;
  }
  TSignal GetEingangAnalog(int i) const {
    const TSignal* q = Quellen[size_t(i)];
    return q ? *q : 0.0L;
  }
  TSignal GetEingangAnalog5(int i) const {
    const TSignal* q = Quellen[size_t(i)];
    return q ? *q : 5.0L;
  }
  void SetAusgangDigital(int i, bool high) { Ausgangswerte[size_t(i)] = high ? 5.0L : 0.0L; }
  void SetAusgangAnalog(int i, TSignal value) { Ausgangswerte[size_t(i)] = value; }

  // Components that read their pins by number refuse a record with other
  // pin counts: a damaged file must not make a pass read past its pins.
  void PruefeAnschluesse(int einMin, int einMax, int ausMin, int ausMax) const;
  void PruefeAnschluesse(int ein, int aus) const { PruefeAnschluesse(ein, ein, aus, aus); }

  // Renames a pin, keeping at most 10 characters.
  static void SetPinName(TAnschluss& pin, const QString& name) { pin.Name = name.left(10); }

  // Draws a text turned by 90 degrees, centred in the body.
  void PaintVerticalText(TCanvas& canvas, const QString& text);
};

// Draws a text at (x, y) in an Arial font of the canvas font's height, turned by `angle` degrees.
void TextOutGedreht(TCanvas& canvas, int x, int y, const QString& text, int angle);
