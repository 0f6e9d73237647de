#pragma once
#include "FP_Element.h"

class QToolButton;

// One hex digit, 0 to F, in its colour on its background in a thin sunken
// frame: what the hex input and the hex display share.
class THexZiffer : public TFP_Element {
 public:
  int Stand() const { return stand_; }
  void SetStand(int v);  // kept within 0 to 15
  TColor ZeichenFarbe() const { return zeichenFarbe_; }
  void SetZeichenFarbe(TColor c);
  TColor BKFarbe() const { return bkFarbe_; }
  void SetBKFarbe(TColor c);

  // The digit of a value, "0" to "F".
  static QString Zeichen(int stand);
  // The digit area from (0, 0) to (w, h): background, frame, digit.
  static void ZeichneZiffer(TCanvas& c, int w, int h, int stand, TColor zeichen, TColor bk);

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;

 protected:
  THexZiffer(QWidget* parent, QSize groesse, int flaechenHoehe);
  void Paint(TCanvas& canvas) override;

 private:
  int flaechenHoehe_;
  int stand_ = 0;
  TColor zeichenFarbe_ = clLime, bkFarbe_ = clBlack;
};

// The hex input: a digit that "+" and "-" step round, put out as four bits.
class THexInput : public THexZiffer {
  DECLARE_CLASS(THexInput, TFP_Element)
 public:
  explicit THexInput(QWidget* parent = nullptr);
  int DefaultStand = 0;
  QToolButton *Plus, *Minus;

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;
  void ResetState() override;
};

// The hex display: four input bits as one digit. Its dialog also opens during a run.
class THexDisplay : public THexZiffer {
  DECLARE_CLASS(THexDisplay, TFP_Element)
 public:
  explicit THexDisplay(QWidget* parent = nullptr);
  void ShowProperties() override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};
