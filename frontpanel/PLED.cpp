/*
 * Draws one lamp whose widget size follows from Groesse and the form. Setters store first and then
 * resize and repaint; a size imposed from outside comes back through resizeEvent and is turned
 * into a new Groesse. The background is looked up in the holding element at each paint until a
 * colour of its own is set.
 */
#include "PLED.h"

#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "LEDDialog.h"

TPLED::TPLED(QWidget* parent) : TFP_Element(parent) { resize(SollGroesse()); }

void TPLED::SetEingeschaltet(bool an) {
  if (an == eingeschaltet_) return;
  eingeschaltet_ = an;
  update();
}

// A bar is half as thick as it is long, rounded down: Groesse 15 gives 15 by 7 when horizontal.
QSize TPLED::SollGroesse() const {
  switch (form_) {
    case Quer: return {groesse_, groesse_ / 2};
    case Hoch: return {groesse_ / 2, groesse_};
    case Rund: break;
  }
  return {groesse_, groesse_};
}

void TPLED::SetGroesse(int g) {
  if (g < kMinGroesse || g > kMaxGroesse) return;
  groesse_ = g;
  // groesse_ has to be set before this, so that resizeEvent finds the size it expects and does not
  // start another change.
  resize(SollGroesse());
  update();
}

void TPLED::SetLEDFarbe(TColor c) {
  ledFarbe_ = c;
  update();
}

void TPLED::SetForm(TForm f) {
  // Any number above Hoch, such as one from a damaged record, becomes the round form.
  form_ = f <= Hoch ? f : Rund;
  resize(SollGroesse());
  update();
}

void TPLED::SetHintergrundfarbe(TColor c) {
  Color = c;
  // Otherwise paintEvent would overwrite the colour with the holder's.
  ParentColor = false;
  update();
}

TColor TPLED::Hintergrundfarbe() const {
  if (!ParentColor) return Color;
  // Through a selection frame to the element or surface that holds the LED.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* e = dynamic_cast<TFP_Element*>(w)) return e->Color;
  return clBtnFace;
}

void TPLED::paintEvent(QPaintEvent* e) {
  // Done before the base class paints, so a changed holder colour shows at the next repaint.
  if (ParentColor) Color = Hintergrundfarbe();
  TFP_Element::paintEvent(e);
}

void TPLED::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  // A size from outside (the selection frame) becomes Groesse; our own resizes already match.
  if (e->size() == SollGroesse() || size() != e->size()) return;
  // The longer side counts: a round LED pulled to 40 by 25 becomes 40 by 40. Sizes from outside
  // stop at 100, though SetGroesse itself takes up to 200.
  SetGroesse(std::min(std::max(e->size().width(), e->size().height()), 100));
}

void TPLED::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  const int G = groesse_;
  TColor fill = eingeschaltet_ ? ledFarbe_ : RGBColor(128, 128, 128);
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = fill;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Mode = TPenMode::Copy;
  if (form_ == Rund) {
    int w = std::max(G / 14, 1);
    c.Pen.Width = w;
    c.Pen.Color = clWhite;
    c.Ellipse(w, w, G - w, G - w);
    c.Pen.Color = clBlack;
    c.Arc(w, w, G - w, G - w, G, 0, 0, G);
    // The highlight arc lies in a smaller box inside the lamp; for G = 15 it runs from 4 to 9.
    int b = int(std::nearbyint(G / 3.8));
    int e = 3 * (G / 4);
    c.Pen.Color = eingeschaltet_ ? clWhite : clSilver;
    c.Arc(b, b, e, e, G / 2, 0, 0, G / 2);
    return;
  }
  // For G = 40 the edge is 2 wide. White lines at the top and left and black ones at the bottom
  // and right make the bar look raised.
  int w = G / 20;
  c.Pen.Width = w;
  c.Pen.Color = clBlack;
  if (form_ == Quer) {
    int unten = int(G / 2.0 - w);
    c.Rectangle(w, 0, G - w, G / 2);
    c.Pen.Color = clWhite;
    c.Line(2 * w, w, G - 2 * w, w);
    c.Line(2 * w, w, 2 * w, G / 2 - w);
    c.Pen.Color = clBlack;
    c.Line(3 * w, unten, G - 2 * w, unten);
    c.LineTo(G - 2 * w, 2 * w);
  } else {
    c.Rectangle(w, w, G / 2, G - w);
    c.Pen.Color = clWhite;
    c.Line(2 * w, 2 * w, 2 * w, G - 2 * w);
    c.Line(2 * w, 2 * w, G / 2 - w, 2 * w);
    c.Pen.Color = clBlack;
    c.Line(3 * w, G - 2 * w, G / 2 - w, G - 2 * w);
    c.LineTo(G / 2 - w, 3 * w);
  }
}

// The record holds the LED colour at 0, the background in effect at 4, the form at 8 and Groesse
// at 9. The on state is not written here.
void TPLED::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[11];
  PutInt32(rec, ledFarbe_);
  PutInt32(rec + 4, Hintergrundfarbe());
  rec[8] = form_;
  PutInt16(rec + 9, int16_t(groesse_));
  W.Write(rec, sizeof rec);
}

void TPLED::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[11];
  R.Read(rec, sizeof rec);
  ledFarbe_ = GetInt32(rec);
  TColor hg = GetInt32(rec + 4);
  // A system colour means the holder's colour.
  if (hg >= 0) SetHintergrundfarbe(hg);
  SetForm(TForm(rec[8]));
  // A stored size outside the limits is ignored and the present one stays.
  SetGroesse(GetInt16(rec + 9));
  update();
}

void TPLED::ShowProperties() {
  if (!userEdit) return;
  TLEDDialog dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*this);
}
