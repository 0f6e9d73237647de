#pragma once
#include <QPainterPath>
#include <QWidget>

#include "Colors.h"

enum TLedClass : uint8_t { ialcRect = 0, ialcRound, ialcRomb, ialcHalfCircle, ialcTriangle, ialcTrapezium };
enum TBorderStyle : uint8_t { iablsUp = 0, iablsDown, iablsNone };

// A coloured plastic lamp of a chosen shape inside a bevelled border, lit or
// dark; our own drawing of the ready-made LED control the lamp was built on.
class TIAgaloLED : public QWidget {
 public:
  explicit TIAgaloLED(QWidget* parent = nullptr);

  bool LedOn() const { return on_; }
  void SetLedOn(bool on);
  TColor LedPlasticColor() const { return farbe_; }
  void SetLedPlasticColor(TColor c);
  TLedClass LedClass() const { return klasse_; }
  void SetLedClass(TLedClass k);
  int Angle() const { return winkel_; }  // tenths of a degree, counter-clockwise
  void SetAngle(int a);
  static constexpr int kMaxTiefe = 100;
  int OuterBorderDepth() const { return tiefe_; }
  void SetOuterBorderDepth(int d);  // 0 to kMaxTiefe
  TBorderStyle OuterBorderStyle() const { return stil_; }
  void SetOuterBorderStyle(TBorderStyle s);
  int Gap() const { return gap_; }  // pixels between border and lamp
  void SetGap(int g);
  TColor GapColor() const { return gapFarbe_; }
  void SetGapColor(TColor c);

  // The face of the lamp body, lit or dark.
  static QColor Leuchtfarbe(TColor plastik, bool an);
  // Where the lamp lies: inside the border and the gap.
  QRect Innen() const;
  // The lamp's outline in widget coordinates, turned by Angle.
  QPainterPath Form() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool on_ = false;
  TColor farbe_ = clRed;
  TLedClass klasse_ = ialcRect;
  int winkel_ = 0;
  int tiefe_ = 2;
  TBorderStyle stil_ = iablsDown;
  int gap_ = 0;
  TColor gapFarbe_ = clBlack;
};
