/*
 * Implements a push button that paints itself into an image and copies that to the screen. Mouse,
 * keyboard and shortcut input changes a small shared state (isUp_, swapped_, clickFlag_ and the
 * held-button flags), and each change schedules a repaint in which PaintFace layers gradient,
 * frame, caption and focus mark. PressLeft and ReleaseLeft move the face, while Click releases it
 * and then calls OnClick. A latching button instead changes on presses, and its Click does
 * nothing.
 */
#include "GradBtn.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <utility>
#include <vector>

namespace {
// A stretch of the caption that can be drawn with one font style.
struct TTextStueck {
  QString text;
  bool unterstrichen;
};

// The caption as it is drawn: "&&" is one ampersand, "&x" an underlined x.
std::vector<TTextStueck> ZerlegeCaption(const QString& caption) {
  // For example "&Start && Stop" gives an underlined "S" and a plain "tart & Stop": the doubled
  // ampersand joins the current run, while a single one closes it.
  std::vector<TTextStueck> out;
  QString run;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    QChar ch = caption[i];
    if (ch != '&') {
      run += ch;
      continue;
    }
    // A lone ampersand at the end has no letter to mark and is dropped.
    if (i + 1 >= caption.size()) break;
    QChar next = caption[++i];
    if (next == '&') {
      run += next;
      continue;
    }
    if (!run.isEmpty()) out.push_back({run, false});
    run.clear();
    out.push_back({QString(next), true});
  }
  if (!run.isEmpty()) out.push_back({run, false});
  return out;
}

// SetCaption stores this form, and DrawCaption measures it, so that markers do not widen the text.
QString OhneAccel(const QString& caption) {
  QString s;
  for (const TTextStueck& t : ZerlegeCaption(caption)) s += t.text;
  return s;
}

// The letter after the first single ampersand, or an empty string.
QString AccelBuchstabe(const QString& caption) {
  for (const TTextStueck& t : ZerlegeCaption(caption))
    if (t.unterstrichen) return t.text;
  return {};
}

// Step i of n between two colours, each channel apart; the quotient truncated toward zero.
TColor Stufe(TColor from, TColor to, int i, int n) {
  QColor a = ToQColor(from), b = ToQColor(to);
  // A band of no width (a centred gradient under 2 pixels) shows the first colour.
  if (n <= 0) return RGBColor(a.red(), a.green(), a.blue());
  // Multiplies before dividing, so i = 0 gives the first colour and i = n the second exactly. From
  // 0 to 255 in 50 steps, step 1 is 5; from 255 to 0 it is 250, as -5.1 becomes -5.
  auto ch = [&](int x, int y) { return x + (i * (y - x)) / n; };
  return RGBColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

// Callers pass right and bottom as exclusive edges: i to i + 1 is one pixel line.
void Fill(TCanvas& c, TColor color, int l, int t, int r, int b) {
  c.Brush.Color = color;
  c.Brush.Style = TBrushStyle::Solid;
  c.FillRect(TRect(l, t, r, b));
}
}  // namespace

TGradBtn::TGradBtn(QWidget* parent) : QWidget(parent) {
  font_.Color = clBlack;
  resize(75, 25);
  setFocusPolicy(Qt::StrongFocus);
  // The face is painted whole from the off-screen image; nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

TGradBtn::~TGradBtn() = default;

// Setting an equal value costs no repaint; a new one is drawn when Qt next delivers a paint event.
#define GRADBTN_SETTER(Name, Type, field) \
  void TGradBtn::Set##Name(Type v) {      \
    if (field == v) return;               \
    field = v;                            \
    update();                             \
  }
GRADBTN_SETTER(DisabledColor, TColor, disabledColor_)
GRADBTN_SETTER(BtnHiliteClr, TColor, btnHiliteClr_)
GRADBTN_SETTER(BtnShadowClr, TColor, btnShadowClr_)
GRADBTN_SETTER(TxtHiliteClr, TColor, txtHiliteClr_)
GRADBTN_SETTER(TxtShadowClr, TColor, txtShadowClr_)
GRADBTN_SETTER(BeginColor, TColor, beginColor_)
GRADBTN_SETTER(EndColor, TColor, endColor_)
GRADBTN_SETTER(GradientStyle, TGradientStyle, gradientStyle_)
GRADBTN_SETTER(TextStyle, TTextStyle, textStyle_)
GRADBTN_SETTER(TextShadeType, TShadeType, textShadeType_)
GRADBTN_SETTER(Justification, TJustification, justification_)
#undef GRADBTN_SETTER

void TGradBtn::SetBtnFrameSize(int size) {
  // A size out of range is ignored and the old one stays. At the initial 75 by 25 the limits are
  // 32 and 7, so 7 is the largest accepted; a caller wanting more must enlarge the button first.
  if (size < 0 || size > width() / 2 - 5 || size > height() / 2 - 5) return;
  if (size == btnFrameSize_) return;
  btnFrameSize_ = size;
  update();
}

void TGradBtn::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  captionOhneAccel_ = OhneAccel(caption);
  // The old shortcut goes first, so the previous caption's letter stops working even if the new
  // caption has none.
  delete accel_;
  accel_ = nullptr;
  QKeySequence mnemonic = QKeySequence::mnemonic(caption);
  if (!mnemonic.isEmpty()) {
    // Alt with the letter clicks the button from anywhere in its window.
    accel_ = new QShortcut(mnemonic, this);
    accel_->setContext(Qt::WindowShortcut);
    QObject::connect(accel_, &QShortcut::activated, this, [this] {
      if (isEnabled() && isVisible()) Click();
    });
  }
  update();
}

void TGradBtn::SetFont(const TFontData& font) {
  font_ = font;
  update();
}

// Setting the face down from outside changes frame and caption offset but does not exchange the
// colours; that is left to PressLeft.
void TGradBtn::SetIsUp(bool up) {
  if (up == isUp_) return;
  isUp_ = up;
  // A face released by its owner must not keep the colours of a press.
  if (up && swapped_) swapped_ = false;
  update();
}

// A press on a raised face lowers it. A press on a lowered face raises it if the button latches
// and is otherwise ignored.
void TGradBtn::PressLeft() {
  if (isUp_) {
    isUp_ = false;
    setFocus(Qt::MouseFocusReason);
    if (swapColors_) swapped_ = true;
    update();
  } else if (bisteKnopf_) {
    Release();
  }
}

void TGradBtn::Release() {
  if (swapped_) swapped_ = false;
  isUp_ = true;
  update();
}

// A latching button stays down when the mouse lets go. After a click the face is already up, so
// here the flag is merely cleared.
void TGradBtn::ReleaseLeft() {
  if (bisteKnopf_) return;
  if (clickFlag_)
    clickFlag_ = false;
  else if (!isUp_)
    Release();
}

void TGradBtn::Click() {
  if (bisteKnopf_) return;
  clickFlag_ = true;
  Release();
  // The released face is shown before the click's handler runs.
  QPointer<TGradBtn> self(this);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (self && OnClick) OnClick();
}

void TGradBtn::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    leftHeld_ = pressedHere_ = true;
    inside_ = true;
    PressLeft();
  }
  if (OnMouseDown) OnMouseDown(e->button(), e->position().toPoint());
  e->accept();
}

void TGradBtn::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    // Letting go outside the control cancels the click.
    bool clicked = pressedHere_ && rect().contains(e->position().toPoint());
    // Cleared before Click, so that a crossing reported while it processes events is not taken for
    // a drag with the button held.
    leftHeld_ = pressedHere_ = false;
    if (clicked) Click();
    ReleaseLeft();
  }
  if (OnMouseUp) OnMouseUp(e->button(), e->position().toPoint());
  e->accept();
}

void TGradBtn::mouseMoveEvent(QMouseEvent* e) {
  // The mouse is held on the control: crossing its edge acts as release and press.
  if (leftHeld_ && (e->buttons() & Qt::LeftButton)) MouseInside(rect().contains(e->position().toPoint()));
  QWidget::mouseMoveEvent(e);
}

// Fed by enter and leave events as well as by drags; comparing with the last state makes the hooks
// fire once per crossing.
void TGradBtn::MouseInside(bool inside) {
  if (inside == inside_) return;
  inside_ = inside;
  if (leftHeld_) {
    if (inside)
      PressLeft();
    else
      ReleaseLeft();
  }
  if (inside && OnMouseEnter) OnMouseEnter();
  if (!inside && OnMouseLeave) OnMouseLeave();
}

void TGradBtn::enterEvent(QEnterEvent* e) {
  MouseInside(true);
  QWidget::enterEvent(e);
}

void TGradBtn::leaveEvent(QEvent* e) {
  MouseInside(false);
  QWidget::leaveEvent(e);
}

bool TGradBtn::IsAccelKey(const QString& text) const {
  QString letter = AccelBuchstabe(caption_);
  // Without the empty test, a caption with no marked letter would match keys that carry no text,
  // such as Shift.
  return !letter.isEmpty() && text.compare(letter, Qt::CaseInsensitive) == 0;
}

void TGradBtn::keyPressEvent(QKeyEvent* e) {
  bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // With the focus on the button the letter works alone or with Alt or Shift; Ctrl and other
  // modifiers rule it out.
  bool accel = (e->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier)) == Qt::NoModifier && IsAccelKey(e->text());
  if (isEnabled() && (enter || accel)) {
    Click();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TGradBtn::focusInEvent(QFocusEvent* e) {
  // The focus mark is part of the painted face, so gaining or losing focus needs a repaint.
  update();
  QWidget::focusInEvent(e);
}

void TGradBtn::focusOutEvent(QFocusEvent* e) {
  update();
  QWidget::focusOutEvent(e);
}

void TGradBtn::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
  QWidget::changeEvent(e);
}

void TGradBtn::paintEvent(QPaintEvent*) {
  const QImage& face = PaintFace();
  if (face.isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, face);
}

const QImage& TGradBtn::PaintFace() {
  int w = width(), h = height();
  if (w <= 0 || h <= 0) {
    bild_ = QImage();
    return bild_;
  }
  // The image is kept between paints and replaced when the size changes.
  if (bild_.size() != QSize(w, h)) bild_ = QImage(w, h, QImage::Format_RGB32);
  QPainter p(&bild_);
  TCanvas c(&p);
  c.Font = font_;
  DrawGradient(c, w, h);
  DrawFrame(c, w, h);
  DrawCaption(c, w, h);
  if (showFocus_ && hasFocus()) {
    c.Pen = TPenData{clBlack, 1, TPenStyle::Dot, TPenMode::Copy};
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(2, 2, w - 2, h - 2);
  }
  return bild_;
}

void TGradBtn::DrawGradient(TCanvas& c, int w, int h) {
  TColor from = swapped_ ? endColor_ : beginColor_;
  TColor to = swapped_ ? beginColor_ : endColor_;
  c.Pen.Style = TPenStyle::Clear;
  c.Brush.Style = TBrushStyle::Solid;
  switch (gradientStyle_) {
    case gsHorizontal:
      // The 256 strips meet without gaps, since each ends where the next begins. At 75 wide strips
      // 0 to 2 are empty and strip 3 covers pixel 0; the last ends at w.
      for (int i = 0; i <= 255; ++i) Fill(c, Stufe(from, to, i, 255), i * w / 256, 0, (i + 1) * w / 256, h);
      break;
    case gsVertical:
      for (int i = 0; i <= 255; ++i) Fill(c, Stufe(from, to, i, 255), 0, i * h / 256, w, (i + 1) * h / 256);
      break;
    case gsElliptic: {
      // A third of overhang on each side makes the first ellipse cover the corners: they lie at
      // 0.6 of both half axes, and 0.36 + 0.36 is below 1. Later ellipses shrink to the centre at
      // step 50.
      int a = w / 3, b = h / 3;
      for (int i = 0; i <= 50; ++i) {
        int dx = ((w + 2 * a) * i) / 100, dy = ((h + 2 * b) * i) / 100;
        c.Brush.Color = Stufe(from, to, i, 50);
        c.Ellipse(-a + dx, -b + dy, w + a - dx, h + b - dy);
      }
      break;
    }
    case gsRectangle: {
      // Kept as fractions: at 75 wide each step moves in by about 0.147 pixel, which an integer
      // would lose.
      double sx = (w / 2.0) / 255.0, sy = (h / 2.0) / 255.0;
      double x = 0, y = 0;
      for (int i = 0; i <= 255; ++i) {
        x += sx;
        y += sy;
        c.Brush.Color = Stufe(from, to, i, 255);
        c.Rectangle(int(x), int(y), int(w + 2 - x), int(h + 2 - y));
      }
      break;
    }
    case gsVertCenter: {
      // The halves meet in the second colour. At 25 high n is 12 and both fills hit row 12; at 24
      // high they hit rows 12 and 11, over the colour of step 11.
      int n = h / 2;
      for (int i = 0; i <= n; ++i) {
        TColor s = Stufe(from, to, i, n);
        Fill(c, s, 0, i, w, i + 1);
        Fill(c, s, 0, h - i - 1, w, h - i);
      }
      break;
    }
    case gsHorizCenter: {
      int n = w / 2;
      for (int i = 0; i <= n; ++i) {
        TColor s = Stufe(from, to, i, n);
        Fill(c, s, i, 0, i + 1, h);
        Fill(c, s, w - i - 1, 0, w - i, h);
      }
      break;
    }
  }
}

void TGradBtn::DrawFrame(TCanvas& c, int w, int h) {
  // Exchanging the two edge colours makes a pressed face look sunken.
  TColor light = isUp_ ? btnHiliteClr_ : btnShadowClr_;
  TColor dark = isUp_ ? btnShadowClr_ : btnHiliteClr_;
  // Ring k: the light colour on the left and top edges short of the far
  // corners, the dark one on the right and bottom edges whole.
  for (int k = 0; k < btnFrameSize_; ++k) {
    int l = k, t = k, r = w - 1 - k, b = h - 1 - k;
    // The frame size is not checked again when the button shrinks, so rings stop here once their
    // sides would cross.
    if (r < l || b < t) break;
    Fill(c, light, l, t, r, t + 1);
    Fill(c, light, l, t, l + 1, b);
    Fill(c, dark, r, t, r + 1, b + 1);
    Fill(c, dark, l, b, r + 1, b + 1);
  }
}

void TGradBtn::DrawCaptionCopy(TCanvas& c, int x, int y, TColor color) {
  c.Font = font_;
  c.Font.Color = color;
  c.TransparentText = true;
  for (const TTextStueck& t : ZerlegeCaption(caption_)) {
    c.Font.Style = t.unterstrichen ? (font_.Style | fsUnderline) : font_.Style;
    c.TextOut(x, y, t.text);
    // Each run starts where the previous one ended, measured in the style it was drawn with.
    x += c.TextWidth(t.text);
  }
  c.Font = font_;
}

void TGradBtn::DrawCaption(TCanvas& c, int w, int h) {
  if (caption_.isEmpty()) return;
  c.Font = font_;
  // A pressed caption moves one pixel right and down.
  int p = isUp_ ? 0 : 1;
  int tw = c.TextWidth(captionOhneAccel_);
  int th = c.TextHeight(caption_);
  int y = p + (h - th) / 2;
  // At 75 wide, a released caption of 30 starts at 2, 22 or 43 for left, centre and right.
  int x = justification_ == jLeft ? p + 2 : justification_ == jCenter ? p + (w - tw) / 2 : w + p - tw - 2;
  bool heavy = textShadeType_ == stHeavy;
  // Only the button's own Enabled counts: inside a disabled element (edit mode) it looks as always.
  if (!isEnabledTo(parentWidget())) {
    if (heavy) DrawCaptionCopy(c, x - 1, y - 1, txtShadowClr_);
    DrawCaptionCopy(c, x + 1, y + 1, txtHiliteClr_);
    DrawCaptionCopy(c, x, y, disabledColor_);
    return;
  }
  // Shade copies go down first and the caption proper last, on top. The light copy lies up and
  // left for raised, down and right for inset; heavy shading adds a dark one opposite.
  switch (textStyle_) {
    case tsNormal: break;
    case tsRaised:
      DrawCaptionCopy(c, x - 1, y - 1, txtHiliteClr_);
      if (heavy) DrawCaptionCopy(c, x + 1, y + 1, txtShadowClr_);
      break;
    case tsInset:
      if (heavy) DrawCaptionCopy(c, x - 1, y - 1, txtShadowClr_);
      DrawCaptionCopy(c, x + 1, y + 1, txtHiliteClr_);
      break;
  }
  DrawCaptionCopy(c, x, y, font_.Color);
}
