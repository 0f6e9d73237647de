#pragma once
#include <QWidget>

#include "FP_Element.h"

// The digit area of the counter: white digits in black cells, with leading zeros.
class TZiffern : public QWidget {
 public:
  explicit TZiffern(QWidget* parent = nullptr);
  int16_t Stellen = 4;
  int Zaehlerstand = 0;
  int Startwert = 0;  // the value the counter returns to
  // The pitch of the cells: the width of "5" in the digit font of the area's height, plus 2.
  static int Teilung(int hoehe);
  int Teilung() const { return Teilung(height()); }
  // The digit of cell b (from 0, left).
  QChar Ziffer(int b) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// The digit counter: 1 to 8 decimal digits that wrap in both directions; its
// width follows the digits.
class TCounter : public TFP_Element {
  DECLARE_CLASS(TCounter, TFP_Element)
 public:
  explicit TCounter(QWidget* parent = nullptr);

  int CZaehlerstand() const { return ziffern_->Zaehlerstand; }
  // Above the range gives 0, below 0 the largest value; an equal value changes nothing.
  void SetCZaehlerstand(int v);
  // The largest count that `stellen` digits show.
  static int Groesster(int stellen);
  int CStellen() const { return ziffern_->Stellen; }
  void SetCStellen(int n);  // 1 to 8
  int Startwert() const { return ziffern_->Startwert; }
  void SetStartwert(int v) { ziffern_->Startwert = v; }
  void CountUp() { SetCZaehlerstand(CZaehlerstand() + 1); }
  void CountDown() { SetCZaehlerstand(CZaehlerstand() - 1); }
  TZiffern* Ziffern() const { return ziffern_; }

  static constexpr int RecordSize = 10;
  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;
  void ResetState() override;

 protected:
  void Paint(TCanvas& canvas) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Digit area, font and width from the height; a hidden element gets no
  // resize event, so its own resizes call this directly.
  void Groesse();
  TZiffern* ziffern_;
};
