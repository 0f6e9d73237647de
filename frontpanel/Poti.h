#pragma once
#include <QImage>
#include <QPoint>
#include <functional>

#include "FP_Element.h"

// The rotary knob: turned by dragging the mouse, with a linear or one of two
// logarithmic characteristics between two end values and a fixed number of steps.
class TPoti : public TFP_Element {
  DECLARE_CLASS(TPoti, TFP_Element)
 public:
  enum TPotiTyp : uint8_t { psLinear = 0, psRechtsLog = 1, psLinksLog = 2 };

  explicit TPoti(QWidget* parent = nullptr);

  double PLinks() const { return links_; }
  double PRechts() const { return rechts_; }
  // Refused when the value equals the other end within 1e-16.
  void SetPLinks(double v);
  void SetPRechts(double v);
  // Both ends at once, refused only when they are equal (or no numbers):
  // one end at a time could not turn a 0..100 knob into a 100..0 one.
  bool SetBereich(double links, double rechts);
  // The knob turns only over ends this far apart at least; the dialog asks for it.
  static constexpr double kMinSpanne = 1e-6;
  int PAufloesung() const { return n_; }
  // 10..1000 steps; other values are taken to the nearer limit.
  void SetPAufloesung(int n);
  TPotiTyp PTyp() const { return typ_; }
  void SetPTyp(TPotiTyp t);
  // Always the value of the current step.
  double PWert() const { return wert_; }
  // The largest step value not above x, or the end of the range.
  void SetPWert(double x);
  bool BisteDigital() const { return digital_; }
  // A digital knob runs from 0 to 255 in 255 steps.
  void SetBisteDigital(bool d);

  std::function<void()> OnChange;  // after the pointer moved

  int Schritt() const { return schritt_; }
  TColor KnopfFarbe() const { return knopfFarbe_; }
  void SetKnopfFarbe(TColor c);
  double Startwert = 0.0;  // the value after ResetState

  double WertBeiSchritt(int s) const;
  // The centre of the pointer dot for a step.
  QPoint ZeigerPunkt(int s) const;
  // The dot as drawn last.
  QPoint Zeiger() const { return zeiger_; }
  bool Ueberspringen() const { return ueberspringen_; }
  bool Zieht() const { return zieht_; }

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;
  void ResetState() override;

  static constexpr int RecordSize = 31;
  static constexpr int Groesse = 40;

 protected:
  void Paint(TCanvas& canvas) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // Value from the step; moves the dot when its place changed.
  void ZeigerNeu();
  void SetSchritt(int s);

  double links_ = 0.0, rechts_ = 100.0;
  int n_ = 200;
  TPotiTyp typ_ = psLinear;
  double wert_ = 0.0;
  bool digital_ = false;
  int schritt_ = 0;
  TColor knopfFarbe_ = clSilver;
  QPoint zeiger_;
  bool gezeichnet_ = false;
  bool zieht_ = false;
  QPoint druckGlobal_, letzte_;
  bool ueberspringen_ = false;
  QImage bild_, maske_;
};
