/*
 * Draws the tool bar pictures, mouse cursors, splash picture and program icon in code instead of
 * reading them from image files. Two tables pair a name with a drawing function; ResourceBitmap
 * and ResourceCursor look the name up with Find, prepare an empty image and let the function paint
 * on it. Tool bar pictures stand on opaque silver, which TransparentGlyph can turn transparent,
 * while cursors begin transparent and may get a white rim. The drawing helpers leave their pen and
 * brush set on the painter, so a function that paints directly must set its own first. Pixmaps,
 * cursors and text need the running GUI application.
 */
#include "Resources.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>
#include <initializer_list>
#include <map>
#include <numbers>

namespace {

// The sixteen colours of the old desktop, so the glyphs sit well beside the
// rest of the window; silver itself is left to the background.
const QColor kSilver(192, 192, 192);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGray(128, 128, 128);
const QColor kLight(224, 224, 224);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kOlive(128, 128, 0);
const QColor kAqua(0, 255, 255);

// The glyphs are drawn without antialiasing, so every line covers whole
// pixels and both of its end points.
void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c, int width = 1) {
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawLine(x1, y1, x2, y2);
}

// Filled rather than drawn as a point, so the pen left by an earlier helper has no influence.
void Dot(QPainter& p, int x, int y, const QColor& c) { p.fillRect(x, y, 1, 1, c); }

// Rows of pixels from the top left: 'X' black, 'o' white, anything else untouched.
void Pixels(QPainter& p, int x, int y, std::initializer_list<const char*> rows) {
  // A blank keeps its place without painting, so what lies below shows through. Rows may differ in
  // length, since each ends at its own terminating zero.
  for (const char* row : rows) {
    for (int i = 0; row[i]; ++i)
      if (row[i] == 'X' || row[i] == 'o') Dot(p, x + i, y, row[i] == 'X' ? kBlack : kWhite);
    ++y;
  }
}

// Fills the pixels of r and draws its one-pixel edge on the outermost of them.
void Box(QPainter& p, const QRect& r, const QColor& fill, const QColor& edge = kBlack) {
  p.fillRect(r, fill);
  p.setPen(QPen(edge, 1));
  p.setBrush(Qt::NoBrush);
  // A one-pixel pen makes drawRect cover one pixel more than the width and height, hence the
  // smaller rectangle. QRect(4, 1, 8, 6) thus ends at column 11 and row 6.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// The edge runs through the given points themselves, so they are the outermost pixels and not a
// limit beyond them.
void Shape(QPainter& p, std::initializer_list<QPoint> points, const QColor& fill, const QColor& edge = kBlack) {
  p.setPen(QPen(edge, 1));
  p.setBrush(fill);
  p.drawPolygon(QPolygon(QList<QPoint>(points)));
}

// A sheet of paper with its top right corner folded over.
void Page(QPainter& p, const QRect& r) {
  const int fold = 3;
  // QRect counts its right and bottom edges as inside: QRect(3, 1, 10, 14) gives columns 3 to 12
  // and rows 1 to 14, and the cut corner runs from (9, 1) to (12, 4).
  const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
  Shape(p, {{l, t}, {rt - fold, t}, {rt, t + fold}, {rt, b}, {l, b}}, kWhite);
  Line(p, rt - fold, t, rt - fold, t + fold, kBlack);
  Line(p, rt - fold, t + fold, rt, t + fold, kBlack);
}

// Lines of writing on a page, every second pixel row.
void Writing(QPainter& p, int x1, int x2, int y, int rows, const QColor& c = kNavy) {
  for (int i = 0; i < rows; ++i) Line(p, x1, y + 2 * i, x2, y + 2 * i, c);
}

// A bold diagonal cross filling r.
void Cross(QPainter& p, const QRect& r, const QColor& c) {
  // Two strokes of three parallel lines; the outer lines are one pixel shorter at their ends so
  // that nothing leaves r.
  const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
  Line(p, l, t, rt, b, c);
  Line(p, l + 1, t, rt, b - 1, c);
  Line(p, l, t + 1, rt - 1, b, c);
  Line(p, rt, t, l, b, c);
  Line(p, rt - 1, t, l, b - 1, c);
  Line(p, rt, t + 1, l + 1, b, c);
}

// A capital A from two-pixel strokes, so it needs no font.
void LetterA(QPainter& p, const QRect& r, const QColor& c) {
  const int l = r.left(), rt = r.right(), t = r.top(), b = r.bottom();
  const int mid = (l + rt) / 2;
  Line(p, mid, t, l + 1, b, c);
  Line(p, mid + 1, t, l + 2, b, c);
  Line(p, mid + 1, t, rt - 1, b, c);
  Line(p, mid, t, rt - 2, b, c);
  // The bar sits at two thirds of the height, and its half width follows from the slope of the
  // legs. QRect(2, 2, 12, 12) gives mid 7, bar 9 and half 4 * 7 / 11 = 2, a line from 6 to 9. The
  // height must exceed one pixel, as b - t is a divisor.
  const int bar = t + (b - t) * 2 / 3;
  const int half = (mid - l - 1) * (bar - t) / (b - t);
  Line(p, mid - half + 1, bar, mid + half, bar, c);
  Line(p, l, b, l + 3, b, c);
  Line(p, rt - 3, b, rt, b, c);
}

// A lens with its handle running to the lower right.
void Magnifier(QPainter& p, QPoint centre, int radius, QPoint handleEnd, const QColor& glass, int weight) {
  // The point of the rim at 45 degrees, radius times 0.71 rounded in whole numbers: 4 for radius 5
  // and 6 for radius 8. The handle begins there and so stays out of the glass.
  const int d = (radius * 71 + 50) / 100;
  p.setPen(QPen(kBlack, weight + 1, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(centre + QPoint(d, d), handleEnd);
  p.setPen(QPen(kBlack, weight));
  p.setBrush(glass);
  p.drawEllipse(centre, radius, radius);
}

// An arrow pointing right, from whole-pixel columns so that it mirrors exactly.
void PageArrow(QPainter& p) {
  p.fillRect(2, 6, 6, 4, kNavy);
  // Six columns, 12 pixels high at the shaft and 2 at the tip, all centred on the same line as the
  // shaft.
  for (int i = 0; i < 6; ++i) p.fillRect(8 + i, 2 + i, 1, 12 - 2 * i, kNavy);
}

// A small component body with a pin on either side.
void Part(QPainter& p, int x, int y) {
  // With its pins a part reaches from x - 2 to x + 8. DrawDupliz places its two at 2 and 7, which
  // fills columns 0 to 15 exactly.
  Line(p, x - 2, y + 2, x - 1, y + 2, kBlack);
  Line(p, x + 7, y + 2, x + 8, y + 2, kBlack);
  Box(p, QRect(x, y, 7, 5), kWhite, kNavy);
  Line(p, x + 2, y + 2, x + 4, y + 2, kBlue);
}

void DrawNeu(QPainter& p) { Page(p, QRect(3, 1, 10, 14)); }

// Painted from back to front: the yellow front flap has to cover the lower part of the folder.
void DrawOpen(QPainter& p) {
  Box(p, QRect(2, 2, 5, 2), kOlive);
  Box(p, QRect(1, 3, 11, 11), kOlive);
  Shape(p, {{4, 7}, {15, 7}, {12, 13}, {1, 13}}, kYellow);
}

void DrawSave(QPainter& p) {
  Shape(p, {{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}}, kNavy);
  Box(p, QRect(4, 1, 8, 6), kWhite);
  Writing(p, 5, 10, 3, 2, kGray);
  Box(p, QRect(4, 10, 8, 5), kLight);
  p.fillRect(9, 11, 2, 3, kNavy);
}

void DrawPrint(QPainter& p) {
  // The paper comes before the housing, which hides its lower end; the printed sheet comes after
  // it and lies on top.
  Box(p, QRect(4, 1, 8, 6), kWhite);
  Box(p, QRect(1, 6, 14, 6), kLight);
  Line(p, 2, 10, 13, 10, kGray);
  p.fillRect(11, 8, 2, 1, kGreen);
  Box(p, QRect(4, 11, 8, 4), kWhite);
  Line(p, 5, 13, 10, 13, kBlack);
}

void DrawCut(QPainter& p) {
  Line(p, 5, 1, 9, 10, kBlack);
  Line(p, 10, 1, 6, 10, kBlack);
  p.setPen(QPen(kNavy, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRect(3, 10, 4, 4));
  p.drawEllipse(QRect(8, 10, 4, 4));
  // The pivot, set after the blades because one of them runs through this pixel.
  Dot(p, 7, 6, kWhite);
}

// The rear page first; its lines of writing end at column 5, just before the front page begins.
void DrawCopy(QPainter& p) {
  Page(p, QRect(1, 1, 9, 10));
  Writing(p, 3, 5, 4, 3);
  Page(p, QRect(6, 5, 9, 10));
  Writing(p, 8, 12, 9, 3);
}

void DrawPaste(QPainter& p) {
  Box(p, QRect(1, 2, 11, 13), kOlive);
  Box(p, QRect(4, 1, 5, 3), kGray);
  Page(p, QRect(6, 5, 9, 10));
  Writing(p, 8, 12, 9, 3);
}

void DrawDupliz(QPainter& p) {
  Part(p, 2, 2);
  Part(p, 7, 9);
}

void DrawDelete(QPainter& p) { Cross(p, QRect(3, 3, 10, 10), kRed); }

void DrawText(QPainter& p) { LetterA(p, QRect(2, 2, 12, 12), kNavy); }

void DrawRaster(QPainter& p) {
  // Dots at 1, 4, 7, 10 and 13 in both directions, five by five.
  for (int y = 1; y < 16; y += 3)
    for (int x = 1; x < 16; x += 3) Dot(p, x, y, kBlack);
}

void DrawSList(QPainter& p) {
  Page(p, QRect(2, 1, 12, 14));
  const QColor bullets[] = {kRed, kBlue, kGreen};
  for (int i = 0; i < 3; ++i) {
    const int y = 4 + 3 * i;
    p.fillRect(4, y, 2, 2, bullets[i]);
    Line(p, 7, y, 11, y, kBlack);
  }
}

void DrawLed(QPainter& p) {
  p.setPen(QPen(kMaroon, 1));
  p.setBrush(kRed);
  p.drawEllipse(QRect(4, 1, 7, 7));
  // Covers the lower half of the circle, so that only the dome is left of it; the two side lines
  // then continue its outline down to the collar.
  p.fillRect(5, 5, 6, 4, kRed);
  Line(p, 4, 5, 4, 8, kMaroon);
  Line(p, 11, 5, 11, 8, kMaroon);
  Box(p, QRect(3, 9, 10, 2), kRed, kMaroon);
  p.fillRect(6, 3, 1, 2, kWhite);
  // The legs differ in length by one pixel.
  Line(p, 6, 11, 6, 15, kGray);
  Line(p, 9, 11, 9, 14, kGray);
}

void DrawGatter(QPainter& p) {
  Line(p, 0, 4, 2, 4, kBlack);
  Line(p, 0, 10, 2, 10, kBlack);
  Line(p, 13, 7, 15, 7, kBlack);
  QPainterPath body;
  body.moveTo(3, 2);
  body.lineTo(8, 2);
  // The arc starts at the top, where the line before it ended at (8, 2), and turns 180 degrees
  // clockwise to (8, 12). A positive angle would bulge to the left.
  body.arcTo(QRectF(3, 2, 10, 10), 90, -180);
  body.lineTo(3, 12);
  body.closeSubpath();
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kWhite);
  p.drawPath(body);
}

void DrawAnalog(QPainter& p) {
  Line(p, 1, 8, 14, 8, kGray);
  QPolygon wave;
  // One full period over 14 columns: the angle is 0 at x = 1 and a whole turn at x = 14. The sine
  // is subtracted because y grows downwards, so x = 4 lies at row 3, the crest.
  for (int x = 1; x <= 14; ++x)
    wave << QPoint(x, 8 - int(std::lround(5 * std::sin((x - 1) * 2 * std::numbers::pi / 13))));
  p.setPen(QPen(kBlue, 1));
  p.drawPolyline(wave);
  // The same curve one row lower makes the line two pixels thick.
  p.drawPolyline(wave.translated(0, 1));
}

void DrawDiverses(QPainter& p) {
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kRed);
  p.drawEllipse(QRect(1, 1, 6, 6));
  Box(p, QRect(9, 2, 6, 6), kBlue);
  Shape(p, {{4, 8}, {7, 14}, {1, 14}}, kLime);
  Shape(p, {{12, 9}, {15, 12}, {12, 15}, {9, 12}}, kYellow);
}

void DrawHardware(QPainter& p) {
  Box(p, QRect(1, 2, 14, 10), kGreen);
  Box(p, QRect(4, 4, 6, 4), kBlack);
  Dot(p, 12, 4, kYellow);
  Dot(p, 12, 7, kYellow);
  Box(p, QRect(3, 11, 10, 3), kGreen);
  // The contacts reach row 13 and so break through the lower edge of the connector, which must
  // already be drawn.
  for (int x = 4; x <= 10; x += 2) p.fillRect(x, 12, 1, 2, kYellow);
}

void DrawMakro(QPainter& p) {
  Line(p, 0, 5, 1, 5, kBlack);
  Line(p, 0, 10, 1, 10, kBlack);
  Line(p, 14, 7, 15, 7, kBlack);
  Box(p, QRect(2, 2, 12, 12), kWhite, kNavy);
  Box(p, QRect(4, 4, 4, 3), kBlue);
  Box(p, QRect(8, 9, 4, 3), kBlue);
  Line(p, 8, 5, 9, 5, kBlack);
  Line(p, 9, 5, 9, 8, kBlack);
}

void DrawBibo(QPainter& p) {
  Box(p, QRect(2, 1, 12, 12), kMaroon);
  Line(p, 4, 2, 4, 11, kRed);
  Box(p, QRect(6, 3, 6, 3), kYellow);
  Box(p, QRect(3, 12, 11, 3), kWhite);
  Line(p, 4, 13, 12, 13, kGray);
}

void DrawStandard(QPainter& p) {
  // Nineteen rows from row 1 end on row 19, the last of the 20-pixel picture; one row more would
  // be cut off.
  Pixels(p, 6, 1,
         {"X",
          "XX",
          "XoX",
          "XooX",
          "XoooX",
          "XooooX",
          "XoooooX",
          "XooooooX",
          "XoooooooX",
          "XooooooooX",
          "XoooooXXXXX",
          "XooXooX",
          "XoX XooX",
          "XX  XooX",
          "X    XooX",
          "     XooX",
          "      XooX",
          "      XooX",
          "       XX"});
}

void DrawLine(QPainter& p) {
  // Three bars two pixels thick that share their corner squares, so the bends have no notch. The
  // black end blocks come last and cover the bar ends.
  p.fillRect(2, 5, 11, 2, kNavy);
  p.fillRect(11, 5, 2, 11, kNavy);
  p.fillRect(11, 14, 7, 2, kNavy);
  p.fillRect(1, 4, 3, 4, kBlack);
  p.fillRect(16, 13, 3, 4, kBlack);
}

void DrawZoom(QPainter& p) {
  Magnifier(p, QPoint(8, 8), 5, QPoint(17, 17), kWhite, 2);
  p.fillRect(6, 6, 2, 2, kAqua);
}

void DrawStart(QPainter& p) { Shape(p, {{6, 3}, {15, 9}, {15, 10}, {6, 16}}, kLime, kGreen); }

void DrawStop(QPainter& p) { Box(p, QRect(5, 5, 10, 10), kRed, kMaroon); }

void DrawHilo(QPainter& p) {
  // The states as the sheet shows them: low blue, high red.
  p.fillRect(1, 13, 4, 2, kBlue);
  // The upright bars run from row 5 to row 14 and so take in both levels, the high one at rows 5
  // and 6 and the low one at 13 and 14.
  p.fillRect(5, 5, 2, 10, kRed);
  p.fillRect(7, 5, 3, 2, kRed);
  p.fillRect(10, 5, 2, 10, kRed);
  p.fillRect(12, 13, 2, 2, kBlue);
  p.fillRect(14, 5, 2, 10, kRed);
  p.fillRect(16, 5, 3, 2, kRed);
}

void DrawFront(QPainter& p) {
  Box(p, QRect(1, 2, 18, 16), kLight);
  Box(p, QRect(3, 4, 10, 7), kWhite);
  for (const QPoint tick : {QPoint(4, 8), QPoint(5, 6), QPoint(8, 5), QPoint(11, 6), QPoint(11, 8)})
    Dot(p, tick.x(), tick.y(), kBlack);
  Line(p, 8, 9, 10, 6, kRed);
  // The needle's red pen is still set here.
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kGray);
  p.drawEllipse(QRect(14, 5, 3, 3));
  p.fillRect(4, 13, 2, 2, kRed);
  p.fillRect(8, 13, 2, 2, kGreen);
  Box(p, QRect(12, 12, 5, 4), kGray);
}

void DrawBiboPlus(QPainter& p) { PageArrow(p); }

void DrawBiboMinus(QPainter& p) {
  // The shift by 16 must come before the mirroring: column x then lands on column 15 - x, and the
  // arrow keeps columns 2 to 13. Another picture width would need another shift.
  p.translate(16, 0);
  p.scale(-1, 1);
  PageArrow(p);
}

void DrawDelMakro(QPainter& p) {
  Page(p, QRect(2, 1, 10, 13));
  Writing(p, 4, 7, 5, 3);
  Cross(p, QRect(7, 7, 8, 8), kRed);
}

void DrawBiboButton(QPainter& p) {
  // Five rows from 10 pixels wide down to 2, centred in the 16 columns.
  for (int i = 0; i < 5; ++i) Line(p, 3 + i, 5 + i, 12 - i, 5 + i, kBlack);
}

// Links a name with its picture. The drawing function works in pixels of a square with side size
// and is not scaled, so a changed size calls for a changed drawing.
struct Bitmap {
  const char* name;
  int size;
  void (*draw)(QPainter&);
};

// Tool bar and palette pictures are 16 pixels, those of the larger mode and
// run buttons 20.
const Bitmap kBitmaps[] = {
    {"NEU", 16, DrawNeu},
    {"OPEN", 16, DrawOpen},
    {"SAVE", 16, DrawSave},
    {"PRINT", 16, DrawPrint},
    {"CUT", 16, DrawCut},
    {"COPY", 16, DrawCopy},
    {"PASTE", 16, DrawPaste},
    {"DUPLIZ", 16, DrawDupliz},
    {"DELETE", 16, DrawDelete},
    {"TEXT", 16, DrawText},
    {"RASTER", 16, DrawRaster},
    {"SLIST", 16, DrawSList},
    {"LED", 16, DrawLed},
    {"GATTER", 16, DrawGatter},
    {"ANALOG", 16, DrawAnalog},
    {"DIVERSES", 16, DrawDiverses},
    {"HARDWARE", 16, DrawHardware},
    {"MAKRO", 16, DrawMakro},
    {"BIBO", 16, DrawBibo},
    {"STANDARD", 20, DrawStandard},
    {"LINE", 20, DrawLine},
    {"ZOOM", 20, DrawZoom},
    {"START", 20, DrawStart},
    {"STOP", 20, DrawStop},
    {"HILO", 20, DrawHilo},
    {"FRONT", 20, DrawFront},
    {"BIBOPLUS", 16, DrawBiboPlus},
    {"BIBOMINUS", 16, DrawBiboMinus},
    {"DELMAKRO", 16, DrawDelMakro},
    {"BIBOBUTTON", 16, DrawBiboButton},
};

// A white rim around the black strokes keeps a line cursor visible on dark ground.
void AddHalo(QImage& image) {
  // Tested on a copy, or the white pixels just set would count as drawn and the rim would spread
  // across the image.
  const QImage drawn = image.copy();
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      // Any opacity counts as drawn, so the faintly filled glass of the magnifier is not painted
      // over in white.
      if (qAlpha(drawn.pixel(x, y)) != 0) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx)
          touches = drawn.valid(x + dx, y + dy) && qAlpha(drawn.pixel(x + dx, y + dy)) != 0;
      if (touches) image.setPixel(x, y, qRgba(255, 255, 255, 255));
    }
}

void DrawLupe(QPainter& p) {
  Magnifier(p, QPoint(11, 11), 8, QPoint(27, 27), QColor(255, 255, 255, 80), 2);
  // The small cross meets at (11, 11), the centre of the lens and the hot spot in the table; they
  // have to move together.
  Line(p, 8, 11, 14, 11, kBlack);
  Line(p, 11, 8, 11, 14, kBlack);
}

void DrawFinger(QPainter& p) {
  QPainterPath hand;
  hand.addRoundedRect(QRectF(10, 1, 5, 17), 2.5, 2.5);
  hand.addRoundedRect(QRectF(15, 10, 4, 9), 2, 2);
  hand.addRoundedRect(QRectF(19, 11, 4, 9), 2, 2);
  hand.addRoundedRect(QRectF(4, 15, 8, 6), 3, 3);
  hand.addRoundedRect(QRectF(7, 14, 17, 13), 4, 4);
  // The parts overlap, and with the default odd-even rule the doubly covered areas would become
  // holes. It has to be set before simplified, which merges the parts into one outline.
  hand.setFillRule(Qt::WindingFill);
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kWhite);
  p.drawPath(hand.simplified());
  // Merging removes the borders between the fingers, so two of them are drawn again.
  Line(p, 15, 11, 15, 16, kBlack);
  Line(p, 19, 12, 19, 17, kBlack);
  Box(p, QRect(9, 27, 13, 4), kWhite);
}

void DrawHand(QPainter& p) {
  QPainterPath hand;
  for (int i = 0; i < 4; ++i) {
    static const int tops[] = {6, 3, 4, 8};
    // The fingers start at different heights but all end at y = 20, well inside the palm that
    // begins at 14, so no gap shows.
    hand.addRoundedRect(QRectF(7 + 5 * i, tops[i], 4, 20 - tops[i]), 2, 2);
  }
  hand.addRoundedRect(QRectF(1, 15, 10, 5), 2.5, 2.5);
  hand.addRoundedRect(QRectF(6, 14, 20, 14), 5, 5);
  hand.setFillRule(Qt::WindingFill);
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kWhite);
  p.drawPath(hand.simplified());
}

void DrawLoeten(QPainter& p) {
  // A black line two pixels wider lies beneath the coloured one and leaves an edge of one pixel
  // around it.
  const auto stroke = [&p](QPoint a, QPoint b, const QColor& c, int width) {
    p.setPen(QPen(kBlack, width + 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
  };
  Line(p, 25, 6, 30, 1, kBlack);
  stroke(QPoint(13, 18), QPoint(24, 7), kRed, 5);
  stroke(QPoint(7, 24), QPoint(13, 18), kGray, 2);
  // The tip ends at (2, 29), which is also the hot spot.
  Line(p, 2, 29, 7, 24, kBlack, 2);
}

void DrawAnschluss(QPainter& p) {
  p.setPen(QPen(kBlack, 1));
  p.setBrush(QColor(255, 255, 255, 80));
  p.drawEllipse(QPoint(15, 15), 5, 5);
  Line(p, 15, 6, 15, 24, kBlack);
  Line(p, 6, 15, 24, 15, kBlack);
}

void DrawTextCursor(QPainter& p) {
  Line(p, 5, 3, 7, 3, kBlack);
  Line(p, 9, 3, 11, 3, kBlack);
  // The stem runs from row 4 to row 22, so the hot spot at row 13 is its middle.
  Line(p, 8, 4, 8, 22, kBlack);
  Line(p, 5, 23, 7, 23, kBlack);
  Line(p, 9, 23, 11, 23, kBlack);
  LetterA(p, QRect(14, 17, 11, 11), kBlack);
}

// The hot spot is counted in pixels of the 32 by 32 image. The rim is for cursors made of thin
// strokes; the two hands have a white filling and do without it.
struct Cursor {
  const char* name;
  int hotX, hotY;
  bool halo;
  void (*draw)(QPainter&);
};

const Cursor kCursors[] = {
    {"LUPE", 11, 11, true, DrawLupe},
    {"Finger", 12, 1, false, DrawFinger},
    {"LOETEN", 2, 29, true, DrawLoeten},
    {"HAND", 16, 21, false, DrawHand},
    {"ANSCHLUSS", 15, 15, true, DrawAnschluss},
    {"TEXT", 8, 13, true, DrawTextCursor},
};

// Takes any table whose entries have a name, its length being deduced from the array, so a new row
// needs no count. The result points into the table; an unknown name gives nullptr.
template <typename T, size_t N>
const T* Find(const T (&table)[N], const QString& name) {
  for (const T& entry : table)
    if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) return &entry;
  return nullptr;
}



// All positions are meant for the 400 by 250 splash. The traces begin at its edges, and the last
// point of each gets a solder pad.
void DrawCircuitMotif(QPainter& p) {
  const QColor trace(150, 220, 230, 120);
  p.setPen(QPen(trace, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const QPolygon traces[] = {
      QPolygon(QList<QPoint>{{250, 250}, {250, 200}, {290, 160}, {290, 60}}),
      QPolygon(QList<QPoint>{{270, 250}, {270, 210}, {310, 170}, {340, 170}}),
      QPolygon(QList<QPoint>{{400, 120}, {360, 120}, {340, 100}, {340, 40}}),
      QPolygon(QList<QPoint>{{400, 200}, {375, 200}, {355, 220}, {310, 220}}),
      QPolygon(QList<QPoint>{{0, 215}, {140, 215}, {160, 195}, {230, 195}}),
  };
  for (const QPolygon& t : traces) {
    p.drawPolyline(t);
    p.setBrush(trace);
    p.drawEllipse(t.last(), 4, 4);
    p.setBrush(Qt::NoBrush);
  }
  // A small chip where the traces meet.
  p.setPen(QPen(trace, 2));
  for (int i = 0; i < 4; ++i) {
    p.drawLine(316 + 12 * i, 62, 316 + 12 * i, 52);
    p.drawLine(316 + 12 * i, 98, 316 + 12 * i, 108);
  }
  p.setBrush(QColor(0, 30, 60, 160));
  p.drawRoundedRect(QRect(306, 62, 52, 36), 3, 3);
  // And a pulse train, the program's signal.
  p.setPen(QPen(QColor(120, 255, 120, 200), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  QPolygon pulse;
  // Declared outside the loop because the closing point needs its final value. Five periods of 30
  // pixels, half high and half low, run from 30 to 180; that point draws the last low half.
  int x = 30;
  for (int i = 0; i < 5; ++i, x += 30)
    pulse << QPoint(x, 180) << QPoint(x, 160) << QPoint(x + 15, 160) << QPoint(x + 15, 180);
  pulse << QPoint(x, 180);
  p.drawPolyline(pulse);
}

void DrawIcon(QPainter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn in units of a 32-pixel icon. Pen widths scale too, so at 16 pixels the 2.5 wide pulse
  // becomes 1.25.
  p.scale(size / 32.0, size / 32.0);
  QLinearGradient ground(0, 0, 32, 32);
  ground.setColorAt(0, QColor(0, 40, 120));
  ground.setColorAt(1, QColor(0, 140, 140));
  p.setPen(QPen(kNavy, 1));
  p.setBrush(ground);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  p.setPen(QPen(kLime, 2.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(
      QPolygon(QList<QPoint>{{5, 22}, {10, 22}, {10, 10}, {17, 10}, {17, 22}, {22, 22}, {22, 10}, {27, 10}}));
}

}  // namespace

QImage ResourceBitmap(const QString& name) {
  const Bitmap* bitmap = Find(kBitmaps, name);
  // A null image for an unknown name; TransparentGlyph passes it on as a null pixmap.
  if (!bitmap) return QImage();
  QImage image(bitmap->size, bitmap->size, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the ground has to be filled before drawing.
  image.fill(kSilver);
  QPainter p(&image);
  bitmap->draw(p);
  return image;
}

QPixmap TransparentGlyph(const QImage& bitmap, QColor transparent) {
  if (bitmap.isNull()) return QPixmap();
  // A converted copy with an alpha channel, which leaves the caller's image unchanged.
  QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
  // Compared without alpha and for an exact match: silver vanishes while the lighter grey of
  // kLight stays. Silver used inside a glyph would turn transparent as well.
  const QRgb key = transparent.rgb() & RGB_MASK;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & RGB_MASK) == key) line[x] = 0;
  }
  return QPixmap::fromImage(image);
}

QCursor ResourceCursor(const QString& name) {
  const Cursor* cursor = Find(kCursors, name);
  if (!cursor) return QCursor(Qt::ArrowCursor);
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before AddHalo and the pixmap conversion use the image.
    QPainter p(&image);
    cursor->draw(p);
  }
  if (cursor->halo) AddHalo(image);
  return QCursor(QPixmap::fromImage(image), cursor->hotX, cursor->hotY);
}

// The names must match those in kCursors; a misspelt one would not fail but register the plain
// arrow under its number.
void LoadCursors() {
  static const std::pair<int, const char*> numbers[] = {
      {1, "LUPE"}, {2, "Finger"}, {3, "LOETEN"}, {-255, "HAND"}, {14, "ANSCHLUSS"}, {15, "TEXT"},
  };
  for (const auto& [number, name] : numbers) RegisterScreenCursor(number, ResourceCursor(QLatin1String(name)));
}


QImage DefaultSplash(int sprache) {
  QImage image(400, 250, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient ground(0, 0, 400, 250);
  ground.setColorAt(0, QColor(0, 30, 90));
  ground.setColorAt(1, QColor(0, 120, 130));
  // The gradient covers the whole image, so no separate fill is needed, and it must come before
  // the motif and the text.
  p.fillRect(image.rect(), ground);
  DrawCircuitMotif(p);

  QFont title(QStringLiteral("Arial"));
  title.setStyleHint(QFont::SansSerif);
  // Sized in pixels, not points, so that the text fits its rectangle whatever the resolution of
  // the screen.
  title.setPixelSize(56);
  title.setBold(true);
  p.setFont(title);
  p.setPen(kWhite);
  p.drawText(QRect(28, 50, 340, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vektrona"));

  QFont subtitle = title;
  subtitle.setPixelSize(17);
  subtitle.setBold(false);
  p.setFont(subtitle);
  p.setPen(QColor(200, 240, 240));
  p.drawText(QRect(30, 118, 360, 28), Qt::AlignLeft | Qt::AlignVCenter,
             sprache == 1 ? QStringLiteral("Measure, control, automate — graphically")
                          : QStringLiteral("Messen, Steuern, Regeln — grafisch"));
  p.setPen(QPen(QColor(200, 240, 240, 140), 1));
  p.setBrush(Qt::NoBrush);
  // With antialiasing, a one-pixel line is sharp only when it runs through pixel centres, hence
  // the halves; the frame lies on the outermost pixels.
  p.drawRect(QRectF(0.5, 0.5, 399, 249));
  return image;
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    // Leaves the area outside the rounded corners transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    DrawIcon(p, size);
    // The pixmap must no longer be painted on when the icon takes it.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}
