/*
 * Scrolls one content widget by moving it to the negative scroll bar values inside the viewport.
 * UpdateRanges is the centre: a new content, a resize of the box and a resize of the content all
 * lead there, and it fits the ranges to the sizes. Movements of the bars arrive in
 * scrollContentsBy, which moves the content and then tells the owner.
 */
#include "ScrollBoxEx.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

TScrollBoxEx::TScrollBoxEx(QWidget* parent) : QAbstractScrollArea(parent) {
  horizontalScrollBar()->setSingleStep(8);
  verticalScrollBar()->setSingleStep(8);
}

void TScrollBoxEx::SetContent(QWidget* content) {
  if (content_) content_->removeEventFilter(this);
  content_ = content;
  if (content_) {
    // setParent hides a widget, hence the show() below. The former content stays a child of the
    // viewport.
    content_->setParent(viewport());
    content_->installEventFilter(this);
    content_->show();
  }
  UpdateRanges();
}

int TScrollBoxEx::HorzPosition() const { return horizontalScrollBar()->value(); }
int TScrollBoxEx::VertPosition() const { return verticalScrollBar()->value(); }

void TScrollBoxEx::SetPositions(int x, int y) {
  // The ranges come first because setValue clamps to them; an old, shorter range would cut the new
  // position off.
  UpdateRanges();
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
  if (content_) content_->move(-HorzPosition(), -VertPosition());
}

void TScrollBoxEx::UpdateRanges() {
  QSize view = viewport()->size();
  QSize size = content_ ? content_->size() : QSize();
  // Content 1200 wide in a view of 800 gives 0 to 400. If the view grows to 1000, the range ends
  // at 200 and a value of 300 is clamped to it. Without content the size is -1, and the range
  // becomes 0.
  horizontalScrollBar()->setRange(0, std::max(0, size.width() - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, size.height() - view.height()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setTracking(SmoothScrolling);
  verticalScrollBar()->setTracking(SmoothScrolling);
  if (content_) content_->move(-HorzPosition(), -VertPosition());
}

void TScrollBoxEx::scrollContentsBy(int dx, int dy) {
  // The place comes from the bar values, not from dx and dy, which only tell the direction. The
  // content moves first, so OnScroll finds it in its new place.
  if (content_) content_->move(-HorzPosition(), -VertPosition());
  if (OnScroll) {
    if (dx != 0) OnScroll(this, true);
    if (dy != 0) OnScroll(this, false);
  }
}

void TScrollBoxEx::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateRanges();
}

bool TScrollBoxEx::eventFilter(QObject* o, QEvent* e) {
  if (o == content_ && e->type() == QEvent::Resize) UpdateRanges();
  return QAbstractScrollArea::eventFilter(o, e);
}

bool TScrollBoxEx::viewportEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      if (OnMouseDown) OnMouseDown(static_cast<QMouseEvent*>(e));
      return true;
    case QEvent::MouseMove:
      if (OnMouseMove) OnMouseMove(static_cast<QMouseEvent*>(e));
      return true;
    case QEvent::MouseButtonRelease:
      if (OnMouseUp) OnMouseUp(static_cast<QMouseEvent*>(e));
      return true;
    default:
      // Resize and paint events need this way on; the base class passes them to their handlers.
      return QAbstractScrollArea::viewportEvent(e);
  }
}

void TScrollBoxEx::keyPressEvent(QKeyEvent* e) {
  // The box wants no special keys of its own unless its owner asks for them:
  // arrows and paging go on to the window.
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
      bool wants = false;
      if (OnWantSpecialKey) OnWantSpecialKey(this, e->key(), wants);
      if (!wants) {
        e->ignore();
        return;
      }
      break;
    }
    default: break;
  }
  QAbstractScrollArea::keyPressEvent(e);
}
