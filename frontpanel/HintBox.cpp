/*
 * Shows a line of text in a yellow box that sizes itself to the text and paints its own border and
 * shadow.
 */
#include "HintBox.h"

#include <QPainter>

THintBox::THintBox(QWidget* parent) : QWidget(parent) {
  Font.Name = QStringLiteral("Arial");
  Font.Height = 12;
  hide();
  setEnabled(false);
}

void THintBox::SetText(const QString& text) {
  Text = text;
  TCanvas measure;
  measure.Font = Font;
  QSize s = measure.TextExtent(text);
  // The text is drawn at (3, 2), which leaves 4 pixels on the right and 2 below for border and
  // shadow.
  resize(s.width() + 7, s.height() + 4);
}

void THintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  int w = width(), h = height();
  c.Pen.Color = clGray;
  c.Brush.Color = clYellow;
  c.Brush.Style = TBrushStyle::Solid;
  c.Rectangle(0, 0, w - 1, h - 1);
  c.Pen.Color = clBlack;
  c.MoveTo(2, h - 1);
  c.LineTo(w - 1, h - 1);
  c.LineTo(w - 1, 2);
  c.Font = Font;
  c.Font.Color = clBlack;
  c.TransparentText = true;
  c.TextOut(3, 2, Text);
}
