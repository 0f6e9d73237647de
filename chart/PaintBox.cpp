/*
 * Passes paint and mouse events on to callbacks the owner sets, with positions rounded to whole
 * widget pixels; without a callback the event has no effect here.
 */
#include "PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "Canvas.h"

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent*) {
  // Tested first, so no painter is opened for nothing.
  if (!OnPaint) return;
  QPainter p(this);
  TCanvas c(&p);
  OnPaint(this, c);
}

void TPaintBox::mousePressEvent(QMouseEvent* e) {
  if (OnMouseDown) OnMouseDown(this, e->button(), e->position().toPoint());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(this, e->buttons(), e->position().toPoint());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
  if (OnMouseUp) OnMouseUp(this, e->button(), e->position().toPoint());
}
