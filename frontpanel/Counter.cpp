/*
 * Implements a decimal counter whose count, digit number and start value are kept in its TZiffern
 * child, which also paints them. Changes of the count go through SetCZaehlerstand, which wraps
 * them into the range of the digits. The height is free, while Groesse derives the width from it
 * and the digit number, so it has to run after either changes.
 */
#include "Counter.h"

#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QSpinBox>
#include <algorithm>

#include "Canvas.h"
#include "Codecs.h"
#include "CountDlg.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
constexpr int kMaxGroesse = 4096;

TFontData ZiffernFont(int hoehe) {
  TFontData f;
  f.Name = QStringLiteral("ARIAL");
  f.Style = fsBold;
  f.Height = hoehe;
  f.Color = clWhite;
  return f;
}

}  // namespace

// For 3 digits m grows to 1000 and the result is 999. The 8 digits that SetCStellen allows stay
// well within an int.
int TCounter::Groesster(int stellen) {
  int m = 1;
  for (int i = 0; i < stellen; ++i) m *= 10;
  return m - 1;
}

TZiffern::TZiffern(QWidget* parent) : QWidget(parent) {
  // The element takes the mouse, as a disabled paint box leaves it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setEnabled(false);
}

int TZiffern::Teilung(int hoehe) {
  TCanvas m;
  m.Font = ZiffernFont(hoehe);
  return m.TextWidth(QStringLiteral("5")) + 2;
}

// Cells are matched to the number from the right: 42 in 4 cells gives i = -2 and -1, hence zeros,
// then 0 and 1 for "4" and "2".
QChar TZiffern::Ziffer(int b) const {
  const QString s = QString::number(Zaehlerstand);
  const int i = b + int(s.size()) - Stellen;
  return i < 0 ? QChar('0') : s[i];
}

void TZiffern::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  const int t = Teilung();
  c.Font = ZiffernFont(height());
  c.TransparentText = true;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = clBlack;
  for (int b = 0; b < Stellen; ++b) {
    // The cell is 2 pixels narrower than the pitch, which leaves a gap between digits.
    c.FillRect(TRect(b * t, 0, b * t + t - 2, height()));
    c.TextOut(b * t, 0, QString(Ziffer(b)));
  }
}

TCounter::TCounter(QWidget* parent) : TFP_Element(parent) {
  BreiteVeraenderbar = false;
  HoeheVeraenderbar = true;
  ziffern_ = new TZiffern(this);
  ziffern_->setObjectName("Ziffern");
  resize(width(), 34);
  Groesse();
}

void TCounter::SetCZaehlerstand(int v) {
  if (v == ziffern_->Zaehlerstand) return;
  const int m = Groesster(ziffern_->Stellen);
  // With 4 digits, 10000 becomes 0 and -1 becomes 9999.
  if (v > m) v = 0;
  if (v < 0) v = m;
  ziffern_->Zaehlerstand = v;
  ziffern_->update();
}

void TCounter::SetCStellen(int n) {
  ziffern_->Stellen = int16_t(std::clamp(n, 1, 8));
  // An equal value is ignored: a count beyond the new range stays until it changes.
  SetCZaehlerstand(CZaehlerstand());
  Groesse();
  ziffern_->update();
}

void TCounter::Groesse() {
  const int hoehe = std::max(height() - 6, 0);
  const int breite = TZiffern::Teilung(hoehe) * ziffern_->Stellen + 4;
  // The resize can come back here through resizeEvent; by then the width fits, so the recursion
  // ends.
  if (breite != width()) resize(breite, height());
  // Margins of 3 on each side drop the gap behind the last cell: 4 digits at pitch 12 give a width
  // of 52 and an area of 46 = 4 * 12 - 2.
  ziffern_->setGeometry(3, 3, std::max(breite - 6, 0), hoehe);
}

void TCounter::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  Groesse();
}

void TCounter::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  // Lowered outer and inner bevel.
  const int w = width(), h = height();
  for (int k = 0; k < 2; ++k) {
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = clBtnShadow;
    c.FillRect(TRect(k, k, w - k, k + 1));
    c.FillRect(TRect(k, k, k + 1, h - k));
    c.Brush.Color = clBtnHighlight;
    c.FillRect(TRect(k, h - 1 - k, w - k, h - k));
    c.FillRect(TRect(w - 1 - k, k, w - k, h - k));
  }
}

void TCounter::ResetState() { SetCZaehlerstand(Startwert()); }

void TCounter::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize];
  PutInt16(rec, ziffern_->Stellen);
  PutInt32(rec + 2, Startwert());
  PutInt16(rec + 6, int16_t(height()));
  PutInt16(rec + 8, int16_t(width()));
  W.Write(rec, RecordSize);
}

void TCounter::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  SetStartwert(GetInt32(rec + 2));
  // The digits must be set before the count, which is checked against their range.
  SetCStellen(GetInt16(rec));
  SetCZaehlerstand(Startwert());
  const int h = GetInt16(rec + 6), w = GetInt16(rec + 8);
  // A size out of range is skipped; the width is recomputed from the height below in either case.
  if (w > 0 && h > 0 && w <= kMaxGroesse && h <= kMaxGroesse) resize(w, h);
  Groesse();
}

void TCounter::ShowProperties() {
  if (!userEdit) return;
  TCountDlg dlg(window());
  dlg.Fuellen(CStellen(), Startwert());
  if (DialogHost().Exec(dlg) != mrOk) return;
  const int start = int(Zahlwert(dlg.Stand));
  SetCStellen(dlg.Stellen->value());
  SetStartwert(start);
  SetCZaehlerstand(start);
}
