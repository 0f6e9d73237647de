/*
 * Draws in logical units on a QPainter. The shape methods map their coordinates to pixels, set the
 * painter up from the public Pen and Brush, draw, and put the composition mode back to SourceOver.
 * Text is measured with the same device font that draws it, then mapped back to logical units.
 * Without a painter the drawing methods paint nothing, while mapping and measuring still work.
 * Callers set the mapping, pen, brush and font beforehand, and these stay in force for later
 * calls.
 */
#include "Canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

// Matching ignores case, so "ARIAL" and "Arial" give the same family. An empty name is treated as
// Arial, and an unlisted name passes through for Qt to resolve.
QString MapFontFamily(const QString& name) {
  if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
  if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
  if (name.isEmpty()) return QStringLiteral("Liberation Sans");
  return name;
}

namespace {
// Character height per cell height of a family, measured once.
double EmPerCell(const QString& family) {
  static QHash<QString, double> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return *it;
  QFont f(family);
  f.setPixelSize(1000);
  QFontMetricsF m(f);
  double cell = m.ascent() + m.descent();
  // Measured at 1000 pixels to keep rounding small. If ascent plus descent is 1150, the ratio is
  // about 0.87, and a cell height of 36 becomes a pixel size of 31. An empty measurement falls
  // back to 1.0.
  double r = cell > 0 ? 1000.0 / cell : 1.0;
  cache.insert(family, r);
  return r;
}

// The sign of deviceHeight selects its meaning: a positive cell height is scaled by EmPerCell, a
// negative character height is used as it is, so -11 gives 11 pixels. Zero becomes 1, because Qt
// rejects pixel sizes below 1.
QFont MakeFont(const TFontData& d, int deviceHeight) {
  QFont f(MapFontFamily(d.Name));
  int h = std::abs(deviceHeight);
  int px = deviceHeight > 0 ? int(std::lround(h * EmPerCell(f.family()))) : h;
  f.setPixelSize(std::max(1, px));
  f.setBold(d.Style & fsBold);
  f.setItalic(d.Style & fsItalic);
  f.setUnderline(d.Style & fsUnderline);
  f.setStrikeOut(d.Style & fsStrikeOut);
  // Without kerning no pair adjustments change the text width, and without hinting the glyphs do
  // not snap to the pixel grid.
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}
}  // namespace

QFont TFontData::ToQFont(double scale) const {
  return MakeFont(*this, int(std::lround(Height * scale)));
}

void TFontData::FromQFont(const QFont& f) {
  // Back to the names that MapFontFamily maps, as the files store them.
  const QString family = f.family();
  if (family == QLatin1String("Liberation Sans"))
    Name = QStringLiteral("Arial");
  else if (family == QLatin1String("Liberation Serif"))
    Name = QStringLiteral("Times New Roman");
  else if (family == QLatin1String("Liberation Mono"))
    Name = QStringLiteral("Courier New");
  else
    Name = family;
  // A font set in points reports a pixel size of -1; it is converted at 96 dots per inch, so 12
  // points give 16 pixels.
  int px = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF() * 96.0 / 72.0));
  // Negative, because a Qt pixel size is a character height. ToQFont with scale 1 then gives the
  // same size again.
  Height = -px;
  Style = (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0) |
          (f.strikeOut() ? fsStrikeOut : 0);
}

TElementFont TFontData::ToElementFont() const {
  TElementFont e;
  e.Name = Name;
  e.Height = int16_t(Height);
  e.Style = Style;
  e.Color = Color;
  return e;
}

// Escapement keeps its old value here, and ToElementFont does not pass it on either, so callers
// set it themselves.
void TFontData::FromElementFont(const TElementFont& e) {
  Name = e.Name;
  Height = e.Height;
  Style = e.Style;
  Color = e.Color;
}

TCanvas::TCanvas(QPainter* painter) : painter_(painter) {}
TCanvas::~TCanvas() = default;

// Extents below 1 become 1, so neither mapping direction divides by zero.
void TCanvas::SetMapping(int windowExt, int viewportExt, QPoint windowOrg, QPoint viewportOrg) {
  winExt_ = windowExt > 0 ? windowExt : 1;
  vpExt_ = viewportExt > 0 ? viewportExt : 1;
  winOrg_ = windowOrg;
  vpOrg_ = viewportOrg;
}

void TCanvas::ResetMapping() { SetMapping(1, 1); }

// Subtracts the window origin, scales, then adds the viewport origin. With extents 3 to 1 and
// origins 10 and 5, logical 40 gives 30 / 3 + 5 = 15. Logical 41 also gives 15, so DPtoLP cannot
// always return the exact starting point.
QPoint TCanvas::LPtoDP(QPoint p) const {
  return {MulDivRound(p.x() - winOrg_.x(), vpExt_, winExt_) + vpOrg_.x(),
          MulDivRound(p.y() - winOrg_.y(), vpExt_, winExt_) + vpOrg_.y()};
}

// Maps both corners rather than a corner and a size, so rectangles that share an edge in logical
// units also share it in pixels.
TRect TCanvas::LPtoDP(const TRect& r) const {
  QPoint a = LPtoDP(r.TopLeft()), b = LPtoDP(r.BottomRight());
  return {a.x(), a.y(), b.x(), b.y()};
}

QPoint TCanvas::DPtoLP(QPoint p) const {
  return {MulDivRound(p.x() - vpOrg_.x(), winExt_, vpExt_) + winOrg_.x(),
          MulDivRound(p.y() - vpOrg_.y(), winExt_, vpExt_) + winOrg_.y()};
}

TRect TCanvas::DPtoLP(const TRect& r) const {
  QPoint a = DPtoLP(r.TopLeft()), b = DPtoLP(r.BottomRight());
  return {a.x(), a.y(), b.x(), b.y()};
}

QFont TCanvas::DeviceFont() const { return MakeFont(Font, MulDivRound(Font.Height, vpExt_, winExt_)); }

// Sets the raster mode before the early return, so a clear pen still affects the fill. The mode
// stays on the painter: callers must restore SourceOver after drawing, or a later FillRect would
// combine with the image too.
void TCanvas::ApplyPen(bool withPen) const {
  // The pen's raster mode applies to whatever the next call draws, its fill included.
  switch (Pen.Mode) {
    case TPenMode::Xor: painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case TPenMode::NotXor: painter_->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    default: painter_->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
  if (!withPen || Pen.Style == TPenStyle::Clear) {
    painter_->setPen(Qt::NoPen);
    return;
  }
  // At least one pixel, so thin lines stay visible when zoomed out.
  int w = std::max(1, LengthToDevice(Pen.Width));
  QPen pen(Resolve(Pen.Color));
  pen.setWidth(w);
  // The width is already in pixels; a cosmetic pen is not scaled again by a painter transform.
  pen.setCosmetic(true);
  switch (Pen.Style) {
    case TPenStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case TPenStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case TPenStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  if (w > 1) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else {
    pen.setCapStyle(Qt::FlatCap);
  }
  painter_->setPen(pen);
}

void TCanvas::ApplyBrush(bool withBrush) const {
  if (!withBrush || Brush.Style == TBrushStyle::Clear)
    painter_->setBrush(Qt::NoBrush);
  else
    painter_->setBrush(Resolve(Brush.Color));
}

void TCanvas::LineTo(int x, int y) {
  if (painter_) {
    ApplyPen(true);
    painter_->drawLine(LPtoDP(penPos_), LPtoDP({x, y}));
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  // Moves even without a painter, so a chain of LineTo calls keeps its position.
  penPos_ = {x, y};
}

void TCanvas::Polyline(const QVector<QPoint>& points) {
  if (!painter_ || points.isEmpty()) return;
  QVector<QPoint> dev;
  for (QPoint p : points) dev << LPtoDP(p);
  ApplyPen(true);
  painter_->drawPolyline(dev.constData(), int(dev.size()));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Polygon(const QVector<QPoint>& points) {
  if (!painter_ || points.isEmpty()) return;
  QVector<QPoint> dev;
  for (QPoint p : points) dev << LPtoDP(p);
  ApplyPen(true);
  ApplyBrush(true);
  painter_->drawPolygon(dev.constData(), int(dev.size()));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
  if (!painter_) return;
  // Corners may come in any order; normalizing makes width and height usable below.
  TRect d = LPtoDP(TRect(l, t, r, b)).Normalized();
  const bool withPen = Pen.Style != TPenStyle::Clear;
  // The pen sets the raster mode for the fill too, as on the original platform.
  ApplyPen(withPen);
  // In Copy mode the fill takes the full rectangle, and the edge drawn afterwards covers its
  // border.
  if (Brush.Style != TBrushStyle::Clear) {
    QRect fill(d.Left, d.Top, d.Width(), d.Height());
    if (!withPen) {
      // Without a pen the filled area is one pixel narrower and lower.
      fill.adjust(0, 0, -1, -1);
    } else if (Pen.Mode != TPenMode::Copy) {
      // Raster modes that combine with the image must touch each pixel once:
      // the fill stays inside the edge that the pen draws.
      int inset = std::max(1, LengthToDevice(Pen.Width)) / 2 + 1;
      // A pen 4 pixels wide gives an inset of 4 / 2 + 1 = 3 on each side. A small rectangle may
      // leave no fill at all, only the edge.
      fill.adjust(inset, inset, -inset, -inset);
    }
    if (!fill.isEmpty()) painter_->fillRect(fill, Resolve(Brush.Color));
  }
  if (withPen) {
    painter_->setBrush(Qt::NoBrush);
    // With a thin pen drawRect covers one pixel more than the given size, so 1 is taken off to
    // stay inside the mapped rectangle. The lower limit of 0 handles empty ones.
    painter_->drawRect(QRect(d.Left, d.Top, std::max(0, d.Width() - 1), std::max(0, d.Height() - 1)));
  }
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::RoundRect(int l, int t, int r, int b, int w, int h) {
  if (!painter_) return;
  TRect d = LPtoDP(TRect(l, t, r, b)).Normalized();
  ApplyPen(true);
  ApplyBrush(true);
  // The corner sizes w and h are full diameters, while Qt expects radii, hence the halves.
  painter_->drawRoundedRect(QRect(d.Left, d.Top, d.Width() - 1, d.Height() - 1), LengthToDevice(w) / 2.0,
                            LengthToDevice(h) / 2.0);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
  if (!painter_) return;
  TRect d = LPtoDP(TRect(l, t, r, b)).Normalized();
  ApplyPen(true);
  ApplyBrush(true);
  painter_->drawEllipse(QRect(d.Left, d.Top, std::max(0, d.Width() - 1), std::max(0, d.Height() - 1)));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::FillRect(const TRect& r) {
  if (!painter_ || Brush.Style == TBrushStyle::Clear) return;
  TRect d = LPtoDP(r).Normalized();
  painter_->fillRect(QRect(d.Left, d.Top, d.Width(), d.Height()), Resolve(Brush.Color));
}

// Takes its colour from the brush even when the brush style is Clear, and ignores Pen.
void TCanvas::FrameRect(const TRect& r) {
  if (!painter_) return;
  TRect d = LPtoDP(r).Normalized();
  QPen pen(Resolve(Brush.Color));
  pen.setWidth(1);
  pen.setCosmetic(true);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(QRect(d.Left, d.Top, std::max(0, d.Width() - 1), std::max(0, d.Height() - 1)));
}

namespace {
// Angle in degrees (counter-clockwise from 3 o'clock) of p seen from the centre of r.
double AngleOf(const TRect& r, QPoint p) {
  double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
  // Device y grows downwards, so it is negated to count counter-clockwise. In a rectangle from 0,0
  // to 100,100 the point 50,0 gives atan2(50, 0), which is 90 degrees.
  return std::atan2(-(p.y() - cy), p.x() - cx) * 180.0 / M_PI;
}
}  // namespace

void TCanvas::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  if (!painter_) return;
  TRect d = LPtoDP(TRect(l, t, r, b)).Normalized();
  double a1 = AngleOf(d, LPtoDP({x3, y3})), a2 = AngleOf(d, LPtoDP({x4, y4}));
  // The arc runs counter-clockwise from the first point's direction to the second's; the points
  // need not lie on the ellipse. From 90 to 0 degrees the difference of -90 becomes 270, and equal
  // angles give a full turn.
  double span = a2 - a1;
  while (span <= 0) span += 360;
  ApplyPen(true);
  // Qt takes angles in sixteenths of a degree.
  painter_->drawArc(QRect(d.Left, d.Top, d.Width() - 1, d.Height() - 1), int(std::lround(a1 * 16)),
                    int(std::lround(span * 16)));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  if (!painter_) return;
  TRect d = LPtoDP(TRect(l, t, r, b)).Normalized();
  double a1 = AngleOf(d, LPtoDP({x3, y3})), a2 = AngleOf(d, LPtoDP({x4, y4}));
  // Same angle rule as in Arc, so equal directions fill the whole ellipse.
  double span = a2 - a1;
  while (span <= 0) span += 360;
  ApplyPen(true);
  ApplyBrush(true);
  painter_->drawPie(QRect(d.Left, d.Top, d.Width() - 1, d.Height() - 1), int(std::lround(a1 * 16)),
                    int(std::lround(span * 16)));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QSize TCanvas::TextExtent(const QString& text) const {
  QFontMetrics m(DeviceFont());
  int w = m.horizontalAdvance(text);
  int h = m.ascent() + m.descent();
  // Back to logical units: with extents 3 to 1, a text 40 pixels wide measures 120. Pixel rounding
  // makes the result vary slightly with the zoom.
  return {MulDivRound(w, winExt_, vpExt_), MulDivRound(h, winExt_, vpExt_)};
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  if (!painter_) return;
  QFont f = DeviceFont();
  QFontMetrics m(f);
  QPoint d = LPtoDP({x, y});
  painter_->save();
  painter_->translate(d);
  // QPainter turns clockwise for positive angles, so an escapement of 900 becomes a rotation by
  // -90 degrees.
  if (Font.Escapement != 0) painter_->rotate(-Font.Escapement / 10.0);
  if (!TransparentText && Brush.Style != TBrushStyle::Clear)
    painter_->fillRect(QRect(0, 0, m.horizontalAdvance(text), m.ascent() + m.descent()), Resolve(Brush.Color));
  painter_->setFont(f);
  painter_->setPen(Resolve(Font.Color));
  // The given point is the top left of the text cell, but drawText expects the baseline, which
  // lies one ascent lower.
  painter_->drawText(QPoint(0, m.ascent()), text);
  painter_->restore();
  penPos_ = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text) {
  if (!painter_) return;
  TRect d = LPtoDP(r).Normalized();
  painter_->save();
  painter_->setClipRect(QRect(d.Left, d.Top, d.Width(), d.Height()), Qt::IntersectClip);
  if (!TransparentText && Brush.Style != TBrushStyle::Clear)
    painter_->fillRect(QRect(d.Left, d.Top, d.Width(), d.Height()), Resolve(Brush.Color));
  // The whole rectangle is already filled if needed, so TextOut must not paint its own box over
  // it. The caller's flag is put back afterwards.
  bool t = TransparentText;
  TransparentText = true;
  TextOut(x, y, text);
  TransparentText = t;
  painter_->restore();
}

void TCanvas::Draw(int x, int y, const QImage& image) {
  // One image pixel counts as one logical unit, so the picture scales with the mapping.
  StretchDraw(TRect(x, y, x + image.width(), y + image.height()), image);
}

void TCanvas::StretchDraw(const TRect& r, const QImage& image) {
  if (!painter_ || image.isNull()) return;
  TRect d = LPtoDP(r).Normalized();
  painter_->drawImage(QRect(d.Left, d.Top, d.Width(), d.Height()), image);
}

TRect TCanvas::ClipRect() const {
  TRect dev;
  if (painter_ && painter_->hasClipping()) {
    dev = TRect::FromQRect(painter_->clipBoundingRect().toAlignedRect());
  } else if (painter_ && painter_->device()) {
    dev = TRect(0, 0, painter_->device()->width(), painter_->device()->height());
  } else {
    // With no painter or device to limit it, the range is made wide enough to act as unclipped.
    return TRect(-1000000, -1000000, 1000000, 1000000);
  }
  // Grow by a pixel so that rounding never drops an item at the clip edge.
  return DPtoLP(dev.Inflated(1, 1));
}

void TCanvas::SetClipRect(const TRect& logical) {
  if (!painter_) return;
  TRect d = LPtoDP(logical).Normalized();
  // Replaces the current clip, whereas TextRect only narrows it and restores it afterwards.
  painter_->setClipRect(QRect(d.Left, d.Top, d.Width(), d.Height()));
}
