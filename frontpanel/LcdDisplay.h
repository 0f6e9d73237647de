#pragma once
#include <QImage>
#include <QPoint>
#include <QVector>
#include <QWidget>
#include <array>

#include "Colors.h"

// The segment renderer: a whole number in several seven-segment digits, or,
// as the seven-segment element uses it, one digit whose segments are set one by one.
class TLcdDisplay : public QWidget {
 public:
  explicit TLcdDisplay(QWidget* parent = nullptr);

  int NumDigits() const { return numDigits_; }
  void SetNumDigits(int n);  // at least 1
  int Value() const { return value_; }
  void SetValue(int v);
  int DigitHeight() const { return digitHeight_; }
  int DigitWidth() const { return digitWidth_; }
  int DigitLineWidth() const { return digitLineWidth_; }
  void SetDigitHeight(int h);
  void SetDigitWidth(int w);
  void SetDigitLineWidth(int l);
  // All three at once, with one rebuilding of the digits.
  void SetDigitMasse(int w, int h, int l);
  TColor BackgroundColor() const { return hintergrund_; }
  TColor LightOnColor() const { return an_; }
  TColor LightOffColor() const { return aus_; }
  void SetBackgroundColor(TColor c);
  void SetLightOnColor(TColor c);
  void SetLightOffColor(TColor c);
  // Seg1..Seg7 are the segments a..g; setting one rebuilds the digits only when it changes.
  bool Seg(int k) const { return (segmente_ >> (k - 1)) & 1; }
  void SetSeg(int k, bool an);
  // All seven from a pattern (a = bit 0 .. g = bit 6) with one rebuilding;
  // false when nothing changed.
  bool SetSegmente(uint8_t muster);
  uint8_t Segmente() const { return segmente_; }
  bool BisteSeg7() const { return biste7_; }
  void SetBisteSeg7(bool b);

  // The segments of a digit 0..9, or of the minus sign for -1.
  static uint8_t Muster(int ziffer);
  // Segment k (0 = a .. 6 = g) of a digit w wide and h high with lines l wide.
  static QVector<QPoint> Segment(int k, int w, int h, int l);
  // The bitmap of a digit 0..9, of the minus sign for -1; with BisteSeg7 every
  // character shows bitmap 0, built from the segments set.
  const QImage& Ziffer(int ziffer) const;
  // What the display shows: Value with at least NumDigits digits, zero-padded.
  QString Text() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void BaueZiffern();
  QImage BaueZiffer(uint8_t muster) const;

  int numDigits_ = 6;
  int value_ = 0;
  int digitHeight_ = 30, digitWidth_ = 20, digitLineWidth_ = 5;
  TColor hintergrund_ = clOlive, an_ = clLime, aus_ = clGreen;
  uint8_t segmente_ = 0;
  bool biste7_ = true;
  std::array<QImage, 11> ziffern_;  // 0..9 and the minus sign
};
