/*
 * Keeps one child bevel as large as the element and stores the element's size with the bevel's
 * shape and style in a fixed record. ShowProperties passes shape and style through a dialog and
 * takes them from its preview bevel.
 */
#include "Rahmen.h"

#include "Codecs.h"
#include "DialogHost.h"
#include "RahmenDlg.h"
#include "RohFelder.h"

TRahmen::TRahmen(QWidget* parent) : TFP_Element(parent) {
  bevel_ = new TBevel(this);
  bevel_->setObjectName("Bevel");
  bevel_->setGeometry(rect());
}

void TRahmen::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  bevel_->setGeometry(rect());
}

void TRahmen::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize];
  PutInt16(rec, int16_t(width()));
  PutInt16(rec + 2, int16_t(height()));
  rec[4] = bevel_->Shape();
  rec[5] = bevel_->Style();
  W.Write(rec, RecordSize);
}

void TRahmen::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  // The sizes are signed 16-bit values; a zero, negative or oversized pair leaves the present
  // size.
  const int w = GetInt16(rec), h = GetInt16(rec + 2);
  if (rohfeld::GroesseOk(w, h)) resize(w, h);
  // Values beyond the lists come only from damage; the defaults stand in.
  bevel_->SetShape(rec[4] <= TBevel::bsRightLine ? TBevel::TShape(rec[4]) : TBevel::bsBox);
  bevel_->SetStyle(rec[5] <= TBevel::bsRaised ? TBevel::TStyle(rec[5]) : TBevel::bsLowered);
  // A hidden widget gets its resize event only when shown, so the bevel is fitted here as well.
  bevel_->setGeometry(rect());
}

void TRahmen::ShowProperties() {
  if (!userEdit) return;
  TRahmenDlg dlg(window());
  dlg.Fuellen(bevel_->Shape(), bevel_->Style());
  if (DialogHost().Exec(dlg) != mrOk) return;
  bevel_->SetShape(dlg.Bevel->Shape());
  bevel_->SetStyle(dlg.Bevel->Style());
}
