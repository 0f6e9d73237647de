/*
 * Draws a geometric shape over the whole element and keeps its settings in a fixed binary record
 * after the base element's data. Painting, the record and the dialog all work on the one theShape,
 * so a change from loading or from the dialog needs only a repaint.
 */
#include "Flaeche.h"

#include <algorithm>

#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "FlaecheDlg.h"
#include "RohFelder.h"

void TShape::Zeichne(TCanvas& c, int w, int h) const {
  c.Pen.Color = PenColor;
  c.Pen.Width = PenWidth;
  // A pen of width 0 draws one pixel, as the platform's does.
  c.Pen.Style = TPenStyle::Solid;
  c.Brush.Color = BrushColor;
  c.Brush.Style = TBrushStyle::Solid;
  // The outline is centred on the edge, so the box shrinks to keep a thick pen inside. With w =
  // 100, h = 50 and a pen of 4, x = y = 2, bw = 97 and bh = 47; a square then takes s = 47 and
  // moves to x = 27.
  int x = PenWidth / 2, y = x;
  int bw = w - PenWidth + 1, bh = h - PenWidth + 1;
  // Without this, width 0 would give a box of w + 1; now it matches a pen of 1.
  if (PenWidth == 0) {
    --bw;
    --bh;
  }
  const int s = std::min(bw, bh);
  if (Shape == stSquare || Shape == stRoundSquare || Shape == stCircle) {
    x += (bw - s) / 2;
    y += (bh - s) / 2;
    bw = bh = s;
  }
  switch (Shape) {
    case stRectangle:
    case stSquare: c.Rectangle(x, y, x + bw, y + bh); break;
    case stRoundRect:
    case stRoundSquare: c.RoundRect(x, y, x + bw, y + bh, s / 4, s / 4); break;
    case stEllipse:
    case stCircle: c.Ellipse(x, y, x + bw, y + bh); break;
  }
}

TFlaeche::TFlaeche(QWidget* parent) : TFP_Element(parent) {}

void TFlaeche::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  theShape.Zeichne(c, width(), height());
}

void TFlaeche::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  // ReadData uses the same offsets, so the two must change together.
  uint8_t rec[RecordSize];
  rec[0] = theShape.Shape;
  PutInt32(rec + 1, theShape.BrushColor);
  PutInt32(rec + 5, theShape.PenColor);
  PutInt16(rec + 9, int16_t(theShape.PenWidth));
  PutInt16(rec + 11, int16_t(width()));
  PutInt16(rec + 13, int16_t(height()));
  W.Write(rec, RecordSize);
}

void TFlaeche::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  // An unknown type byte, 6 or more, becomes a rectangle.
  theShape.Shape = rec[0] <= TShape::stCircle ? TShape::TShapeType(rec[0]) : TShape::stRectangle;
  theShape.BrushColor = GetInt32(rec + 1);
  theShape.PenColor = GetInt32(rec + 5);
  theShape.PenWidth = std::clamp(int(GetInt16(rec + 9)), 0, MaxStift);
  const int w = GetInt16(rec + 11), h = GetInt16(rec + 13);
  // A size that fails the check leaves the element as large as it was.
  if (rohfeld::GroesseOk(w, h)) resize(w, h);
  update();
}

void TFlaeche::ShowProperties() {
  if (!userEdit) return;
  TFlaecheDlg dlg(window());
  dlg.Fuellen(theShape);
  if (DialogHost().Exec(dlg) != mrOk) return;
  dlg.Uebernehmen(theShape);
  update();
}
