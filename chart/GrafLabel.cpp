#include "GrafLabel.h"

#include <QPainter>

TGrafLabel::TGrafLabel(QWidget* parent) : QWidget(parent) {}

void TGrafLabel::SetCaption(const QString& text) {
  caption_ = text;
  AutoSize();
  update();
}

void TGrafLabel::AutoSize() {
  TCanvas m;
  m.Font = Font;
  // An empty text is measured as a blank, as the platform's labels do.
  QSize s = m.TextExtent(caption_.isEmpty() ? QStringLiteral(" ") : caption_);
  resize(s);
}

void TGrafLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  if (!Transparent) {
    c.Brush.Color = Color;
    c.FillRect(TRect(0, 0, width(), height()));
  }
  c.Font = Font;
  c.TransparentText = true;
  c.TextOut(0, 0, caption_);
}
