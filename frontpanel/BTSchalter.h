#pragma once
#include "GrundBT.h"

class TSchalter;

// The six circuit partners of the switch element: a digital switch and push
// button, two analog selectors (output := E1 when on, E0 when off) and two
// analog changeovers (the input goes to "A1" when on, to "A0" when off).
class TBTSchalterBasis : public TGrundBT {
 public:
  enum TForm { Digital, Auswahl, Umschalter };

  void Paint(TCanvas& canvas) override;
  // The passes read the pins by number: a record with other counts is damage.
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;
  void SimStart() override;
  void Berechne() override;

  TForm Form() const { return form_; }
  bool IstTaster() const { return taster_; }
  // The element, or nullptr when the component has none (as in the palette).
  TSchalter* Schalter() const;

 protected:
  TBTSchalterBasis(TForm form, bool taster, const char* bezeichnerDe, const char* bezeichnerEn);

 private:
  TForm form_;
  bool taster_;
  bool zustand_ = false;  // the state last put on the digital output
};

class TBTSchalter : public TBTSchalterBasis {
  DECLARE_CLASS(TBTSchalter, TGrundBT)
 public:
  TBTSchalter() : TBTSchalterBasis(Digital, false, "S", "SW") {}
};

class TBTTaster : public TBTSchalterBasis {
  DECLARE_CLASS(TBTTaster, TGrundBT)
 public:
  TBTTaster() : TBTSchalterBasis(Digital, true, "T", "PB") {}
};

class TBTAnalogSchalter : public TBTSchalterBasis {
  DECLARE_CLASS(TBTAnalogSchalter, TGrundBT)
 public:
  TBTAnalogSchalter() : TBTSchalterBasis(Auswahl, false, "SB", "SWB") {}
};

class TBTAnalogTaster : public TBTSchalterBasis {
  DECLARE_CLASS(TBTAnalogTaster, TGrundBT)
 public:
  TBTAnalogTaster() : TBTSchalterBasis(Auswahl, true, "TB", "PBB") {}
};

class TBTAnalogSchalter2 : public TBTSchalterBasis {
  DECLARE_CLASS(TBTAnalogSchalter2, TGrundBT)
 public:
  TBTAnalogSchalter2() : TBTSchalterBasis(Umschalter, false, "SA", "SWA") {}
};

class TBTAnalogTaster2 : public TBTSchalterBasis {
  DECLARE_CLASS(TBTAnalogTaster2, TGrundBT)
 public:
  TBTAnalogTaster2() : TBTSchalterBasis(Umschalter, true, "TA", "PBA") {}
};
