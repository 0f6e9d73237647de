/*
 * Implements the frame that surrounds an element on the design surface and lets the mouse move or
 * resize it. A press either grabs a handle, takes the frame out of the selection with Shift, or
 * starts a move. Moves are reported through OnChange with the offset in dx and dy, while resizing
 * only draws a rectangle on the surface until the button is released. MouseUp then gives frame and
 * element their new size.
 */
#include "Sizer.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "Colors.h"
#include "Cursors.h"
#include "Design.h"
#include "FP_Element.h"

TSizer::TSizer(QWidget* surface) : QWidget(surface) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  ComputeHandles();
}

// Takes a rectangle still showing off the surface, which would otherwise keep it after the frame
// is gone.
TSizer::~TSizer() { EraseSizingRect(); }

// Null when the parent is not a TDesign, which is why the callers test the result.
TDesign* TSizer::Surface() const { return dynamic_cast<TDesign*>(parentWidget()); }

void TSizer::SetSizeable(bool value) {
  if (sizeable_ == value) return;
  sizeable_ = value;
  update();
}

// Handles 1 to 3 run down the left edge, 4 and 5 are the middle of top and bottom, 6 is the middle
// right, 7 the top right and 8 the bottom right. Both corner points count, so each box is 6 x 6
// pixels.
void TSizer::ComputeHandles() {
  int w = width(), h = height();
  auto box = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
  Griffe[1] = box(0, 0, 5, 5);
  Griffe[2] = box(0, h / 2 - 3, 5, h / 2 + 2);
  Griffe[3] = box(0, h - 6, 5, h - 1);
  Griffe[4] = box(w / 2 - 3, 0, w / 2 + 2, 5);
  Griffe[5] = box(w / 2 - 3, h - 6, w / 2 + 2, h - 1);
  Griffe[6] = box(w - 6, h / 2 - 3, w - 1, h / 2 + 2);
  Griffe[7] = box(w - 6, 0, w - 1, 5);
  Griffe[8] = box(w - 6, h - 6, w - 1, h - 1);
}

// A corner changes both dimensions and so needs both to be adjustable.
bool TSizer::HandleAllowed(int k) const {
  if (!Element) return false;
  bool bw = Element->BreiteVeraenderbar, bh = Element->HoeheVeraenderbar;
  switch (k) {
    case 2: case 6: return bw;
    case 4: case 5: return bh;
    default: return bw && bh;
  }
}

// On a small frame the handles overlap, and the highest number wins, so the bottom right corner
// stays within reach. A locked handle ends the search with 0.
int TSizer::HandleAt(QPoint p) const {
  for (int k = 8; k >= 1; --k)
    if (Griffe[k].contains(p)) return HandleAllowed(k) ? k : 0;
  return 0;
}

// Works in global coordinates, 5 pixels inside the frame, and shifts only the edges that belong to
// Griff. Handle 8 dragged by (10, 4) moves Right by 10 and Bottom by 4.
TRect TSizer::SizingRect(QPoint p) const {
  QPoint g = mapToGlobal(QPoint(0, 0));
  TRect r(g.x() + 5, g.y() + 5, g.x() + width() - 5, g.y() + height() - 5);
  int mx = p.x() - SizingDruck.x(), my = p.y() - SizingDruck.y();
  bool left = Griff == 1 || Griff == 2 || Griff == 3;
  bool right = Griff == 6 || Griff == 7 || Griff == 8;
  bool top = Griff == 1 || Griff == 4 || Griff == 7;
  bool bottom = Griff == 3 || Griff == 5 || Griff == 8;
  if (left) r.Left += mx;
  if (right) r.Right += mx;
  if (top) r.Top += my;
  if (bottom) r.Bottom += my;
  return r;
}

void TSizer::DrawSizingRect(const TRect& r) {
  SizingLetztes = r;
  SizingGezeichnet = true;
  if (TDesign* d = Surface()) {
    QPoint o = d->mapFromGlobal(QPoint(r.Left, r.Top));
    d->SetSizingRect(TRect(o.x(), o.y(), o.x() + r.Width(), o.y() + r.Height()));
  }
}

void TSizer::EraseSizingRect() {
  if (!SizingGezeichnet) return;
  SizingGezeichnet = false;
  if (TDesign* d = Surface()) d->SetSizingRect(std::nullopt);
}

void TSizer::ClipCursorToSurface() {
  // The real pointer is not held back; Clipped limits the positions that MouseMove works with to
  // this area.
  if (TDesign* d = Surface()) clip_ = d->rect().adjusted(7, 7, -7, -7);
}

void TSizer::FreeCursor() { clip_.reset(); }

QPoint TSizer::Clipped(QPoint p) const {
  // A surface less than 15 pixels wide or high leaves no valid area, and std::clamp must not be
  // given a lower bound above the upper one.
  if (!clip_ || !clip_->isValid()) return p;
  QPoint s = mapToParent(p);
  s.setX(std::clamp(s.x(), clip_->left(), clip_->right()));
  s.setY(std::clamp(s.y(), clip_->top(), clip_->bottom()));
  return mapFromParent(s);
}

void TSizer::StartMoving() {
  ClipCursorToSurface();
  Moving = true;
  if (OnSetMoving) OnSetMoving(this);
  update();
}

void TSizer::UpdateCursor(int handle) {
  int c = crDefault;
  switch (handle) {
    case 1: case 8: c = crSizeNWSE; break;
    case 3: case 7: c = crSizeNESW; break;
    case 2: case 6: c = crSizeWE; break;
    case 4: case 5: c = crSizeNS; break;
    default: break;
  }
  setCursor(ScreenCursor(c));
}

void TSizer::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p) {
  if (button == Qt::RightButton || !Element) return;
  if (DoppelKlick) {
    DoppelKlick = false;
    return;
  }
  TDesign* d = Surface();
  // The surface may take the press for its selection; then no drag begins here.
  if (d && d->PassSelection(Element, mapToParent(p))) return;
  ClipCursorToSurface();
  int h = HandleAt(p);
  if (h && Sizeable()) {
    Griff = h;
    update();
    // SizingRect reads Griff and SizingDruck, so both are set first; the first rectangle then has
    // no offset.
    SizingDruck = p;
    DrawSizingRect(SizingRect(p));
    return;
  }
  Anker = p;
  if (shift & Qt::ShiftModifier) {
    FreeCursor();
    // The surface frees this frame later; nothing here may touch it afterwards.
    if (d) d->RemoveFrame(Element);
    return;
  }
  StartMoving();
}

void TSizer::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint p) {
  if (!Element) return;
  p = Clipped(p);
  int h = HandleAt(p);
  UeberGriff = h != 0;
  if (TDesign* d = Surface()) d->HoverAt(buttons, mapToParent(p));
  UpdateCursor(h);
  bool free = shift & Qt::ControlModifier;
  int g = std::max(1, Rasterweite);
  if (Griff == 0) {
    if (!Moving) {
      // Until a move starts, the anchor follows the pointer, so the offset begins at zero.
      Anker = p;
      if (!(buttons & Qt::LeftButton)) return;
      StartMoving();
    }
    dx = p.x() - Anker.x();
    dy = p.y() - Anker.y();
    if (!free) {
      // Snaps the resulting position, not the offset: with g = 8, x() = 10 and dx = 9, 19 becomes
      // 16 and dx becomes 6. Ctrl skips this.
      dx = g * ((x() + dx) / g) - x();
      dy = g * ((y() + dy) / g) - y();
    }
    if (OnChange) OnChange(this);
    return;
  }
  if (!Sizeable()) {
    setCursor(ScreenCursor(crDefault));
    return;
  }
  // Integer division rounds towards zero. Adding the size first keeps positions as far as one
  // frame size to the left or above from rounding the other way.
  if (!free) p = QPoint(g * ((p.x() + width()) / g) - width(), g * ((p.y() + height()) / g) - height());
  TRect r = SizingRect(p);
  if (!SizingGezeichnet || !(r == SizingLetztes)) {
    EraseSizingRect();
    DrawSizingRect(r);
  }
}

void TSizer::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
  if (button == Qt::RightButton || !Element) return;
  FreeCursor();
  // An edge dragged past the opposite one leaves the rectangle reversed, so it is put in order
  // before use.
  TRect r = SizingLetztes.Normalized();
  if (Sizeable()) EraseSizingRect();
  Moving = false;
  if (OnResetMoving) OnResetMoving(this);
  setCursor(ScreenCursor(crDefault));
  ComputeHandles();
  if (QWidget::mouseGrabber() == this) releaseMouse();
  update();
  if (OnChange) OnChange(this);
  if (Griff) {
    Griff = 0;
    QPoint tl = parentWidget() ? parentWidget()->mapFromGlobal(QPoint(r.Left - 5, r.Top - 5)) : QPoint(r.Left - 5, r.Top - 5);
    // For an unchanged frame 112 wide, the rectangle is 102, the frame becomes 110, the element
    // 100, and the resize below restores 112.
    setGeometry(tl.x(), tl.y(), r.Width() + 8, r.Height() + 8);
    Element->setGeometry(6, 6, std::max(0, width() - 10), std::max(0, height() - 10));
    // The frame stays 12 pixels larger than the element, also when the element keeps a size of its own.
    resize(Element->width() + 12, Element->height() + 12);
    ComputeHandles();
  }
  if (MachTransparent) MachTransparent(this);
}

void TSizer::DblClick() {
  if (!Element) return;
  // Set before the dialog opens, so that the MouseDown which follows in mouseDoubleClickEvent
  // starts no drag. Element is tested again afterwards in case editing left the frame without one.
  DoppelKlick = true;
  Element->EditProperties();
  if (Element) resize(Element->width() + 12, Element->height() + 12);
}

void TSizer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(clBtnFace));
  if (Moving) {
    QPen pen(QColor(255, 255, 255));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, width() - 3, height() - 3));
    return;
  }
  // Recomputed at each paint so that the boxes fit the current size; locked ones are drawn grey.
  ComputeHandles();
  for (int k = 1; k <= 8; ++k)
    p.fillRect(Griffe[k], sizeable_ && HandleAllowed(k) ? ToQColor(clBlack) : ToQColor(clGray));
}

void TSizer::mousePressEvent(QMouseEvent* e) {
  // Ignoring the event lets Qt pass the right click on to the parent widget.
  if (e->button() == Qt::RightButton) {
    e->ignore();
    return;
  }
  MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TSizer::mouseMoveEvent(QMouseEvent* e) { MouseMove(e->buttons(), e->modifiers(), e->position().toPoint()); }

void TSizer::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    e->ignore();
    return;
  }
  MouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

void TSizer::mouseDoubleClickEvent(QMouseEvent* e) {
  // The platform reports the second press as a double click and no press;
  // the press handled after it here is swallowed by the flag.
  if (e->button() == Qt::LeftButton) DblClick();
  MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}
