/*
 * Wraps one LED child that always fills the element, and stores its size and look in a stream.
 * WriteData and ReadData must handle the same fields in the same order. ShowProperties edits the
 * LED through a dialog and copies the settings back only on OK.
 */
#include "Lampe.h"

#include <QResizeEvent>

#include "DialogHost.h"
#include "LampeDlg.h"
#include "RohFelder.h"

using namespace rohfeld;

TPLampe::TPLampe(QWidget* parent) : TFP_Element(parent) {
  led_ = new TIAgaloLED(this);
  led_->setObjectName("LED");
  setMinimumSize(MinGroesse, MinGroesse);
  resize(25, 25);
  led_->setGeometry(rect());
}

void TPLampe::SetEingeschaltet(bool an) {
  if (an == an_) return;
  an_ = an;
  led_->SetLedOn(an);
  led_->update();
}

void TPLampe::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  led_->setGeometry(rect());
}

void TPLampe::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  W.WriteInteger(width());
  W.WriteInteger(height());
  WriteFarbe(W, led_->LedPlasticColor());
  WriteByte(W, led_->LedClass());
  W.WriteInteger(led_->Angle());
  W.WriteInteger(led_->OuterBorderDepth());
  WriteByte(W, led_->OuterBorderStyle());
}

void TPLampe::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  // Every field is read before one is applied, so a size that GroesseOk refuses still leaves the
  // reader behind this element's data.
  const int w = R.ReadInteger(), h = R.ReadInteger();
  const TColor farbe = ReadFarbe(R);
  const uint8_t klasse = ReadByte(R);
  const int winkel = R.ReadInteger(), tiefe = R.ReadInteger();
  const uint8_t stil = ReadByte(R);
  if (GroesseOk(w, h)) resize(w, h);
  // A hidden widget gets its resize event later, so the LED is fitted here at once.
  led_->setGeometry(rect());
  led_->SetLedPlasticColor(farbe);
  led_->SetLedClass(TLedClass(klasse));
  led_->SetAngle(winkel);
  led_->SetOuterBorderDepth(tiefe);
  led_->SetOuterBorderStyle(TBorderStyle(stil));
}

void TPLampe::ShowProperties() {
  if (!userEdit) return;
  TLampeDlg dlg(window());
  dlg.Fuellen(*led_);
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*led_);
}
