#pragma once
#include <QImage>

#include "FP_Element.h"
#include "SchalterBilder.h"

class TGradBtn;

// The switch element: a picture of a real switch, or in its button look a
// gradient button with a caption; latching, or momentary while Taster is set.
class TSchalter : public TFP_Element {
  DECLARE_CLASS(TSchalter, TFP_Element)
 public:
  explicit TSchalter(QWidget* parent = nullptr);
  ~TSchalter() override;

  bool Eingeschaltet() const { return eingeschaltet_; }
  void SetEingeschaltet(bool an);
  TFarbe Farbe() const { return farbe_; }
  void SetFarbe(TFarbe f);
  TSchalterTyp Typ() const { return typ_; }
  void SetTyp(TSchalterTyp t);
  bool Taster() const { return taster_; }
  // A push button shows the push switch and its button does not latch.
  void SetTaster(bool t);
  bool Clicksound() const { return clicksound_; }
  void SetClicksound(bool b);

  bool DefaultZustand = false;  // the state after a reset and after loading
  bool Schaltflaeche() const { return schaltflaeche_; }
  // The button look: the inner button shows and the element may be resized.
  void SetSchaltflaeche(bool an);
  TGradBtn* Knopf() const { return knopf_; }

  // What the circuit reads: the inner button pressed in the button look, else Eingeschaltet.
  bool IstAn() const;

  const QImage& BildAus() const { return bildAus_; }
  const QImage& BildAn() const { return bildAn_; }

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;
  void ResetState() override;

 protected:
  void Paint(TCanvas& canvas) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void LadeBilder();
  void SetzeGroesse(QSize size);

  bool eingeschaltet_ = false;
  TFarbe farbe_ = blau;
  TSchalterTyp typ_ = Kippschalter;
  bool taster_ = false;
  bool clicksound_ = true;
  bool schaltflaeche_ = false;
  TGradBtn* knopf_ = nullptr;
  QImage bildAus_, bildAn_, maske_;
};
