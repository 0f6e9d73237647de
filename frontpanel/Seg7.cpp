/*
 * Wraps a one-digit display as a panel element, refits it on every resize, and stores the size and
 * both segment colours in the record.
 */
#include "Seg7.h"

#include <QResizeEvent>

#include "DialogHost.h"
#include "LcdDisplay.h"
#include "RohFelder.h"
#include "Seg7Dlg.h"

using namespace rohfeld;

T7Segment::T7Segment(QWidget* parent) : TFP_Element(parent) {
  anzeige_ = new TLcdDisplay(this);
  anzeige_->setObjectName("Anzeige");
  anzeige_->SetNumDigits(1);
  anzeige_->SetBackgroundColor(clBlack);
  setMinimumSize(MinBreite, MinHoehe);
  resize(25, 50);
  PasseAn();
}

void T7Segment::PasseAn() {
  anzeige_->setGeometry(rect());
  // At the initial 25 x 50 this gives a digit of 21 x 46 and a third value of 50 / 10 + 3 = 8.
  anzeige_->SetDigitMasse(width() - 4, height() - 4, height() / 10 + 3);
}

void T7Segment::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  PasseAn();
}

void T7Segment::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  W.WriteInteger(width());
  W.WriteInteger(height());
  WriteFarbe(W, anzeige_->LightOnColor());
  WriteFarbe(W, anzeige_->LightOffColor());
}

void T7Segment::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  // All four values are read in WriteData's order before the size is checked, so a refused size
  // does not shift the colours.
  const int w = R.ReadInteger(), h = R.ReadInteger();
  const TColor an = ReadFarbe(R), aus = ReadFarbe(R);
  if (GroesseOk(w, h)) resize(w, h);
  PasseAn();
  anzeige_->SetLightOnColor(an);
  anzeige_->SetLightOffColor(aus);
}

void T7Segment::ShowProperties() {
  if (!userEdit) return;
  TSeg7Dlg dlg(window());
  dlg.Fuellen(*anzeige_);
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*anzeige_);
}
