/*
 * Draws seven-segment digits from bitmaps that are prepared in advance and only copied when
 * painting. A change of colour, digit size, mode or segments has to go through BaueZiffern, which
 * redraws the bitmaps; digit count and value affect only the text and need just a repaint.
 */
#include "LcdDisplay.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr uint8_t kMuster[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr uint8_t kMinus = 0x40;
constexpr int kMinusPlatz = 10;
// Digit sizes from a damaged record or a tiny element stay drawable.
int Mass(int v) { return std::clamp(v, 1, 4096); }
}  // namespace

TLcdDisplay::TLcdDisplay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(168, 36);
  BaueZiffern();
}

uint8_t TLcdDisplay::Muster(int ziffer) { return ziffer >= 0 && ziffer <= 9 ? kMuster[ziffer] : kMinus; }

QVector<QPoint> TLcdDisplay::Segment(int k, int w, int h, int l) {
  // With w 20, h 30 and l 5, m is 15 and q is 2: segment 0 has the corners (0,0), (19,0), (15,4)
  // and (4,4). Segment 1 shares two of them.
  const int m = h / 2, q = l / 2;
  switch (k) {
    case 0: return {{0, 0}, {w - 1, 0}, {w - l, l - 1}, {l - 1, l - 1}};
    case 1: return {{w - 1, 0}, {w - 1, m}, {w - l, m - q}, {w - l, l - 1}};
    case 2: return {{w - 1, m}, {w - 1, h - 1}, {w - l, h - l}, {w - l, m + q}};
    case 3: return {{0, h - 1}, {l - 1, h - l}, {w - l, h - l}, {w - 1, h - 1}};
    case 4: return {{0, m}, {l - 1, m + q}, {l - 1, h - l}, {0, h - 1}};
    case 5: return {{0, 0}, {l - 1, l - 1}, {l - 1, m - q}, {0, m}};
    default: return {{0, m}, {l - 1, m - q}, {w - l, m - q}, {w - 1, m}, {w - l, m + q}, {l - 1, m + q}};
  }
}

QImage TLcdDisplay::BaueZiffer(uint8_t muster) const {
  const int w = Mass(digitWidth_), h = Mass(digitHeight_), l = Mass(digitLineWidth_);
  QImage bild(w, h, QImage::Format_RGB32);
  bild.fill(ToQColor(hintergrund_));
  QPainter p(&bild);
  // The outline in the background colour cuts a gap between neighbouring segments, whose corners
  // coincide.
  p.setPen(QPen(ToQColor(hintergrund_), 1));
  for (int k = 0; k < 7; ++k) {
    p.setBrush(ToQColor((muster >> k) & 1 ? an_ : aus_));
    p.drawPolygon(Segment(k, w, h, l));
  }
  return bild;
}

void TLcdDisplay::BaueZiffern() {
  // The other ten bitmaps may be out of date in this mode; SetBisteSeg7(false) rebuilds them
  // before they are shown.
  if (biste7_) {
    ziffern_[0] = BaueZiffer(segmente_);
    return;
  }
  for (int i = 0; i <= 9; ++i) ziffern_[size_t(i)] = BaueZiffer(kMuster[i]);
  ziffern_[kMinusPlatz] = BaueZiffer(kMinus);
}

const QImage& TLcdDisplay::Ziffer(int ziffer) const {
  if (biste7_) return ziffern_[0];
  return ziffern_[size_t(ziffer >= 0 && ziffer <= 9 ? ziffer : kMinusPlatz)];
}

// The precision pads with zeros and does not count the sign: with 6 digits, 42 gives 000042 and
// -42 gives -000042.
QString TLcdDisplay::Text() const { return QString::asprintf("%*.*d", numDigits_, numDigits_, value_); }

void TLcdDisplay::paintEvent(QPaintEvent*) {
  const int W = width(), H = height(), n = numDigits_;
  QImage bild(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
  bild.fill(ToQColor(hintergrund_));
  {
    QPainter p(&bild);
    const QString text = Text();
    const int w = Mass(digitWidth_), h = Mass(digitHeight_);
    for (int i = 0; i < text.size(); ++i) {
      // The minus sign shows as a lone middle segment.
      int ziffer = text[i].isDigit() ? text[i].digitValue() : -1;
      // Each character is centred in a cell W / n wide: at 168 by 36 with 6 digits a cell is 28,
      // so digits start at x 4, 32 and so on, at y 3.
      p.drawImage(((W / n) - w) / 2 + i * (W / n), (H - h) / 2, Ziffer(ziffer));
    }
  }
  QPainter p(this);
  p.drawImage(0, 0, bild);
}

void TLcdDisplay::SetNumDigits(int n) {
  // paintEvent divides by this count, so 0 must not get through.
  numDigits_ = std::clamp(n, 1, 64);
  update();
}

void TLcdDisplay::SetValue(int v) {
  value_ = v;
  update();
}

void TLcdDisplay::SetDigitMasse(int w, int h, int l) {
  // The sizes are stored as given; Mass limits them only for drawing.
  digitWidth_ = w;
  digitHeight_ = h;
  digitLineWidth_ = l;
  BaueZiffern();
  update();
}

void TLcdDisplay::SetDigitHeight(int h) { SetDigitMasse(digitWidth_, h, digitLineWidth_); }
void TLcdDisplay::SetDigitWidth(int w) { SetDigitMasse(w, digitHeight_, digitLineWidth_); }
void TLcdDisplay::SetDigitLineWidth(int l) { SetDigitMasse(digitWidth_, digitHeight_, l); }

void TLcdDisplay::SetBackgroundColor(TColor c) {
  hintergrund_ = c;
  BaueZiffern();
  update();
}

void TLcdDisplay::SetLightOnColor(TColor c) {
  an_ = c;
  BaueZiffern();
  update();
}

void TLcdDisplay::SetLightOffColor(TColor c) {
  aus_ = c;
  BaueZiffern();
  update();
}

void TLcdDisplay::SetSeg(int k, bool an) {
  if (k < 1 || k > 7) return;
  SetSegmente(uint8_t(an ? segmente_ | (1 << (k - 1)) : segmente_ & ~(1 << (k - 1))));
}

bool TLcdDisplay::SetSegmente(uint8_t muster) {
  // Bit 7 belongs to no segment; without the mask it would count as a change.
  muster &= 0x7F;
  if (muster == segmente_) return false;
  segmente_ = muster;
  BaueZiffern();
  return true;
}

void TLcdDisplay::SetBisteSeg7(bool b) {
  biste7_ = b;
  BaueZiffern();
  update();
}
