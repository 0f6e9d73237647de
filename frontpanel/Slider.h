#pragma once
#include <QImage>
#include <QWidget>

#include "FP_Element.h"
#include "Geometry.h"

class TSlider;

// The slider's knob picture: a child of the slider that takes the mouse.
class TSliderKnopf : public QWidget {
 public:
  explicit TSliderKnopf(TSlider* slider);
  void SetBild(const QImage& bild);
  const QImage& Bild() const { return bild_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TSlider* slider_;
  QImage bild_;
};

// The slider: a knob moved along a track with a scale of integer marks
// between a minimum and a maximum, upright or lying.
class TSlider : public TFP_Element {
  DECLARE_CLASS(TSlider, TFP_Element)
 public:
  explicit TSlider(QWidget* parent = nullptr);

  int MaxWert() const { return max_; }
  int MinWert() const { return min_; }
  // 16-bit values; both recompute the scale.
  void SetMaxWert(int v);
  void SetMinWert(int v);
  TColor SkalenFarbe() const { return skalenFarbe_; }
  void SetSkalenFarbe(TColor c);
  TColor BKFarbe() const { return bkFarbe_; }
  void SetBKFarbe(TColor c);
  bool GanzWert = true;  // integer values only
  // The knob's value; with GanzWert rounded to the nearest integer.
  float Wert() const;
  // Places the knob d value units from the scale's start: downward from
  // MaxWert when upright, rightward from MinWert when lying.
  void SetWert(double d);
  bool Senkrecht() const { return senkrecht_; }
  void SetSenkrecht(bool s);
  bool BisteDigital() const { return digital_; }
  // A digital slider runs from 0 to 255 in whole values.
  void SetBisteDigital(bool d);
  int DefaultWert = 0;  // the value after ResetState, 16 bits

  TSliderKnopf* Knopf() const { return knopf_; }
  TRect Bahn() const { return bahn_; }  // the track, corners included
  int MaxEnde() const { return maxEnde_; }
  int MinEnde() const { return minEnde_; }
  int Anzahl() const { return anzahl_; }
  int Markenschritt() const { return markenschritt_; }
  double PixelProEinheit() const { return pixelProEinheit_; }
  double EinheitenProPixel() const { return einheitenProPixel_; }
  // The knob centre's coordinate along the track.
  int KnopfMitte() const;
  // The mark step for a number of pixels per value unit.
  static int MarkenschrittFuer(double pixelProEinheit);

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;
  void ResetState() override;

  static constexpr int RecordSize = 18;  // the raw part before the default value

 protected:
  void Paint(TCanvas& canvas) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class TSliderKnopf;
  void KnopfGedrueckt() { zieht_ = true; }
  void KnopfGeloest() { zieht_ = false; }
  void KnopfGezogen(QPoint sliderPunkt);
  void SetKnopfMitte(int m);
  // Track and scale from the size, then the knob to its default value.
  void NeuAufteilen();
  void BerechneSkala();
  void Groesse(int w, int h);
  void SetzeRechte();

  int max_ = 50, min_ = -50;
  TColor skalenFarbe_ = RGBColor(128, 128, 128);
  TColor bkFarbe_ = clBtnFace;
  bool senkrecht_ = true;
  bool digital_ = false;
  TSliderKnopf* knopf_ = nullptr;
  TRect bahn_;
  int maxEnde_ = 0, minEnde_ = 0;
  int anzahl_ = 101;
  int markenschritt_ = 1;
  double pixelProEinheit_ = 0, einheitenProPixel_ = 0;
  bool zieht_ = false;
  QSize aufgeteilt_;  // the size the track was last computed for
};
