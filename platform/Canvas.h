#pragma once
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>
#include <cstdint>

#include "Codecs.h"
#include "Colors.h"
#include "Geometry.h"

class QPainter;

enum class TPenStyle { Solid, Dash, Dot, DashDot, Clear };
enum class TPenMode { Copy, Xor, NotXor };
enum class TBrushStyle { Solid, Clear };

struct TPenData {
  TColor Color = clBlack;
  int Width = 1;  // logical units
  TPenStyle Style = TPenStyle::Solid;
  TPenMode Mode = TPenMode::Copy;
};

struct TBrushData {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
};

// A font as the drawing code names it. Height in logical units: a positive
// height is the cell height (ascent plus descent), a negative one the
// character height.
struct TFontData {
  QString Name = "Arial";
  int Height = -11;
  uint8_t Style = 0;  // TFontStyleBit
  TColor Color = clBlack;
  int Escapement = 0;  // tenths of a degree, counter-clockwise

  bool operator==(const TFontData&) const = default;
  // The Qt font for `scale` device pixels per logical unit.
  QFont ToQFont(double scale) const;
  void FromQFont(const QFont& f);
  TElementFont ToElementFont() const;
  void FromElementFont(const TElementFont& f);
};

// The family that draws a font name: "Arial" is drawn with Liberation Sans.
QString MapFontFamily(const QString& name);

// The drawing surface that every painter in the program uses: a QPainter seen
// through the original platform's mapping from logical units to pixels.
// Without a painter it only maps and measures.
class TCanvas {
 public:
  explicit TCanvas(QPainter* painter = nullptr);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Isotropic mapping: windowExt logical units are viewportExt pixels.
  void SetMapping(int windowExt, int viewportExt, QPoint windowOrg = {}, QPoint viewportOrg = {});
  void ResetMapping();  // one unit is one pixel
  double Scale() const { return double(vpExt_) / double(winExt_); }
  QPoint LPtoDP(QPoint p) const;
  TRect LPtoDP(const TRect& r) const;
  QPoint DPtoLP(QPoint p) const;
  TRect DPtoLP(const TRect& r) const;
  int LengthToDevice(int logical) const { return MulDivRound(logical, vpExt_, winExt_); }

  TPenData Pen;
  TBrushData Brush;
  TFontData Font;
  // Text is drawn without its background box while set, whatever the brush.
  bool TransparentText = false;

  void SelectPalette(const TLogPalette* palette) { palette_ = palette; }
  const TLogPalette* Palette() const { return palette_; }
  QColor Resolve(TColor c) const { return ToQColor(c, palette_); }

  QPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  void LineTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
  }
  void Polyline(const QVector<QPoint>& points);
  void Polygon(const QVector<QPoint>& points);
  void Rectangle(int l, int t, int r, int b);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int l, int t, int r, int b, int w, int h);
  void Ellipse(int l, int t, int r, int b);
  void FillRect(const TRect& r);   // brush only
  void FrameRect(const TRect& r);  // one pixel in the brush colour
  void Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
  void Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4);

  void TextOut(int x, int y, const QString& text);
  // Text clipped to the rectangle.
  void TextRect(const TRect& r, int x, int y, const QString& text);
  QSize TextExtent(const QString& text) const;
  int TextWidth(const QString& text) const { return TextExtent(text).width(); }
  int TextHeight(const QString& text) const { return TextExtent(text).height(); }

  void Draw(int x, int y, const QImage& image);
  void StretchDraw(const TRect& r, const QImage& image);

  // The clip rectangle in logical units (the whole device when nothing clips).
  TRect ClipRect() const;
  void SetClipRect(const TRect& logical);

  QPainter* Painter() const { return painter_; }

 private:
  QFont DeviceFont() const;
  void ApplyPen(bool withPen) const;
  void ApplyBrush(bool withBrush) const;
  QPainter* painter_;
  int winExt_ = 1, vpExt_ = 1;
  QPoint winOrg_, vpOrg_;
  QPoint penPos_;
  const TLogPalette* palette_ = nullptr;
};
