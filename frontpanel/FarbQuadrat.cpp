/*
 * Keeps one colour, paints it inside a frame, and lets a mouse press replace it through the colour
 * dialog. SetFarbe only repaints; OnFarbe is called only for a colour chosen in the dialog.
 */
#include "FarbQuadrat.h"

#include <QMouseEvent>
#include <QPainter>

#include "DialogHost.h"

TFarbQuadrat::TFarbQuadrat(QWidget* parent) : QFrame(parent) {
  setFixedSize(25, 25);
  setFrameStyle(QFrame::Box | QFrame::Plain);
}

void TFarbQuadrat::SetFarbe(TColor c) {
  farbe_ = c;
  update();
}

bool TFarbQuadrat::Waehlen() {
  int c = farbe_;
  if (!DialogHost().ChooseColor(this, c)) return false;
  SetFarbe(c);
  if (OnFarbe) OnFarbe(c);
  return true;
}

void TFarbQuadrat::mousePressEvent(QMouseEvent* e) {
  e->accept();
  Waehlen();
}

void TFarbQuadrat::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(contentsRect(), ToQColor(farbe_));
  // The base opens its own painter on this widget, so this one must end first.
  p.end();
  QFrame::paintEvent(e);
}
