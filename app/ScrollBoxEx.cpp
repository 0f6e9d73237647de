#include "ScrollBoxEx.h"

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
    content_->setParent(viewport());
    content_->installEventFilter(this);
    content_->show();
  }
  UpdateRanges();
}

int TScrollBoxEx::HorzPosition() const { return horizontalScrollBar()->value(); }
int TScrollBoxEx::VertPosition() const { return verticalScrollBar()->value(); }

void TScrollBoxEx::SetPositions(int x, int y) {
  UpdateRanges();
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
  if (content_) content_->move(-HorzPosition(), -VertPosition());
}

void TScrollBoxEx::UpdateRanges() {
  QSize view = viewport()->size();
  QSize size = content_ ? content_->size() : QSize();
  horizontalScrollBar()->setRange(0, std::max(0, size.width() - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, size.height() - view.height()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setTracking(SmoothScrolling);
  verticalScrollBar()->setTracking(SmoothScrolling);
  if (content_) content_->move(-HorzPosition(), -VertPosition());
}

void TScrollBoxEx::scrollContentsBy(int dx, int dy) {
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
  // Cast only once the type says it is a mouse event.
  auto m = [e] { return static_cast<QMouseEvent*>(e); };
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      if (OnMouseDown) OnMouseDown(m());
      return true;
    case QEvent::MouseMove:
      if (OnMouseMove) OnMouseMove(m());
      return true;
    case QEvent::MouseButtonRelease:
      if (OnMouseUp) OnMouseUp(m());
      return true;
    default:
      return QAbstractScrollArea::viewportEvent(e);
  }
}
