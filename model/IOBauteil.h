#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Bauteil.h"

class TFP_Element;
class TIOBauteil;

// A pin: the free end of its stub, its name and whether a wire ends there.
struct TAnschluss {
  int X = 0, Y = 0;
  QString Name;  // at most 10 characters
  bool Verbunden = false;
  TSegment* Segment = nullptr;  // the pin's stub, owned by the sheet
};

// v >= 2.5, the logic level of a value, read from the bits of the 80-bit
// format: a comparison of the sign, exponent and fraction words in place of
// the floating-point compare, with the same answer for every value (NaN and
// the invalid encodings compare false).
inline bool PegelHoch(const TSignal& v) {
#if defined(__x86_64__) || defined(__i386__)
  static_assert(sizeof(TSignal) >= 10 && std::numeric_limits<TSignal>::digits == 64);
  uint64_t m;
  uint16_t se;
  std::memcpy(&m, &v, 8);
  std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
  // 2.5 is 1.25 * 2^1: exponent 0x4000, fraction 0xA000...; infinity 0x7FFF with the integer bit alone.
  if (se >= 0x4001 && se < 0x7FFF) return (m >> 63) != 0;
  if (se == 0x4000) return m >= 0xA000000000000000ull;
  return se == 0x7FFF && m == 0x8000000000000000ull;
#else
  return v >= 2.5L;
#endif
}

// Sets a logic output to 5.0 or 0.0: the fraction and the sign and exponent
// words that the assignment of these values stores.
inline void SetzePegel(TSignal& v, bool hoch) {
#if defined(__x86_64__) || defined(__i386__)
  const uint64_t m = hoch ? 0xA000000000000000ull : 0;
  const uint16_t se = hoch ? 0x4001 : 0;
  std::memcpy(&v, &m, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &se, 2);
#else
  v = hoch ? 5.0L : 0.0L;
#endif
}

// The output values of a component. They live in the component's own storage
// until a run is prepared, and from then on in the sheet's run storage, where
// the outputs of all components of a sheet lie side by side in the order of
// the pass; a new pin count takes them back into the own storage.
class TAusgangswerte {
 public:
  TAusgangswerte() = default;
  TAusgangswerte(const TAusgangswerte&) = delete;
  TAusgangswerte& operator=(const TAusgangswerte&) = delete;

  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  TSignal* data() { return werte_; }
  const TSignal* data() const { return werte_; }
  TSignal& operator[](size_t i) { return werte_[i]; }
  const TSignal& operator[](size_t i) const { return werte_[i]; }
  TSignal& at(size_t i) { return werte_[Pruefe(i)]; }
  const TSignal& at(size_t i) const { return werte_[Pruefe(i)]; }
  TSignal& front() { return werte_[0]; }
  const TSignal& front() const { return werte_[0]; }
  TSignal& back() { return werte_[n_ - 1]; }
  const TSignal& back() const { return werte_[n_ - 1]; }
  TSignal* begin() { return werte_; }
  TSignal* end() { return werte_ + n_; }
  const TSignal* begin() const { return werte_; }
  const TSignal* end() const { return werte_ + n_; }
  operator std::vector<TSignal>() const { return {begin(), end()}; }
  bool operator==(const std::vector<TSignal>& v) const { return std::vector<TSignal>(*this) == v; }

  // As many values as there are keep their place; another count takes the own storage.
  TAusgangswerte& operator=(std::initializer_list<TSignal> werte) {
    if (werte.size() != n_) assign(werte.size(), 0.0L);
    size_t i = 0;
    for (TSignal v : werte) werte_[i++] = v;
    return *this;
  }
  // n values in the own storage (a component that changes its pin count leaves the run storage).
  void assign(size_t n, TSignal v) {
    eigen_.assign(n, v);
    werte_ = eigen_.data();
    n_ = n;
  }
  // The values move to `ziel` (room for size() values) and are kept there.
  void Verlegen(TSignal* ziel) {
    for (size_t i = 0; i < n_; ++i) ziel[i] = werte_[i];
    werte_ = ziel;
  }
  bool Verlegt() const { return werte_ != eigen_.data(); }

 private:
  size_t Pruefe(size_t i) const {
    if (i >= n_) throw std::out_of_range("TAusgangswerte");
    return i;
  }
  std::vector<TSignal> eigen_;
  TSignal* werte_ = nullptr;
  size_t n_ = 0;
};

// How a component can take part in a pass without a call of its own: the pass
// evaluates the step in place. A logic rule counts the high inputs.
enum class TPassArt : uint8_t { Aufruf, Und, Oder, Exor };

// One step of a sheet's pass. The outputs of the sheet's components lie in
// the run storage in the order of the steps, so a step needs no pointer to
// its output: a logic rule writes the first of its AusAnz places.
struct TPassSchritt {
  TPassArt Art = TPassArt::Aufruf;
  bool Negiert = false;
  uint16_t AusAnz = 0;
  uint32_t N = 0;  // inputs of a logic rule
  union {
    TIOBauteil* Bauteil;          // Aufruf: the component whose Berechne runs
    const TSignal* const* Ein;    // logic rule with N > 1: N values (never nullptr)
    const TSignal* Ein1;          // logic rule with one input
  };
  TPassSchritt() : Bauteil(nullptr) {}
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
  TAusgangswerte Ausgangswerte;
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
  // A component whose pass is a logic rule over its inputs gives it here, so
  // the pass needs no call of Berechne; the rule gives the same output.
  virtual TPassArt PassRegel(bool& negiert) const { return TPassArt::Aufruf; }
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
    return q == nullptr || PegelHoch(*q);
  }
  TSignal GetEingangAnalog(int i) const {
    const TSignal* q = Quellen[size_t(i)];
    return q ? *q : 0.0L;
  }
  TSignal GetEingangAnalog5(int i) const {
    const TSignal* q = Quellen[size_t(i)];
    return q ? *q : 5.0L;
  }
  void SetAusgangDigital(int i, bool high) { SetzePegel(Ausgangswerte[size_t(i)], high); }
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
