#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "IOBauteil.h"
#include "MakroLauf.h"
#include "Platine.h"

class TBTPin;

// A macro's front-panel area, a nested surface of the front panel. The model
// knows no surfaces: the front panel supplies this, and the macro owns it, so
// the area goes when the macro goes.
class TMakroBereich {
 public:
  virtual ~TMakroBereich() = default;
  // Finds the area on its parent surface, deselects it there, numbers its
  // elements and fills d; false when the area is not on that surface.
  virtual bool Vorbereiten(TMakroBereichDaten& d) = 0;
  virtual void WriteDecorations(TStream& aStream, TWriter& W) = 0;
  virtual void Setzen(const TMakroBereichDaten& d) = 0;
};

// A circuit used as one component: its inner circuit lies on a sheet of its
// own, whose macro pins (TBTPin) are the macro's pins, its elements on an
// area of its own. At run time its inner sheet is stepped after its parent
// and the nets are joined at its pins.
class TMakro : public TIOBauteil, public TMakroLauf, public TMakroStream {
  DECLARE_CLASS(TMakro, TIOBauteil)
 public:
  static constexpr int MaxNameLaenge = 10;

  TMakro();
  ~TMakro() override;

  // Fired after the dialog changed the name; set to the main window's name handler.
  std::function<void(TMakro* Sender)> OnNameChanged;
  int PinAnz = 0;  // always even: half inputs on the left, half outputs on the right
  TPlatine* Innenschaltung = nullptr;  // owned
  std::unique_ptr<TMakroBereich> Bereich;
  QString MakroName;

  void Paint(TCanvas& canvas) override;
  void Eigenschaften() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;

  void SetPinAnz(int n);
  // Macro pin number k: input k - 1 up to half the pins, then output k - half - 1.
  void SetPinName(int k, const QString& name);
  void PaintPinZustand(TCanvas& canvas);
  // The macro pins of the inner sheet, in list order.
  std::vector<TBTPin*> MakroPins() const;
  // Pin count and names from the macro pins of the inner sheet, plus `neu`
  // when it is about to join the sheet.
  void PinsAktualisieren(const TBTPin* neu = nullptr);

  TIOBauteil& MakroBauteil() override { return *this; }
  TPlatine* InnenPlatine() override { return Innenschaltung; }
  TMakro* AlsMakro() override { return this; }
  bool BereichVorbereiten(TMakroBereichDaten& d) override;
  void WriteBereichDecorations(TStream& aStream, TWriter& W) override;
  void SetBereich(const TMakroBereichDaten& d) override;

 private:
  void PaintPins(TCanvas& canvas, std::vector<std::unique_ptr<TAnschluss>>& pins, bool eingang);
  QPoint StubEnd(const TAnschluss& pin, bool eingang) const;
};
