// The canvas: the mapping from logical units to pixels, drawing into images,
// palette colours, pen widths, fonts, text extents, rotated and transparent text.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "Canvas.h"

namespace {
// Draws through a TCanvas into an in-memory image and reads the pixels back, and checks the unit
// arithmetic on canvases that have no painter at all. Surface ties image, painter and canvas
// together: a test sets mapping, pen, brush or font, draws, and then takes the image from Done.
// InkBox and CountPixels reduce an image to a box or a number, so that text can be judged by
// limits instead of exact glyph shapes. Canvases and surfaces are local to a test, so no drawing
// state passes from one test to the next.
const QRgb kWhite = qRgb(255, 255, 255);

// An image with a painter and a canvas on it.
struct Surface {
  // The image has to be filled before use, because QImage leaves the pixels of a new image
  // uninitialised. The painter is opened on the member, not on a temporary, and the canvas gets a
  // plain pointer to it while Surface keeps the ownership.
  explicit Surface(int w, int h, QColor background = Qt::white) : image(w, h, QImage::Format_RGB32) {
    image.fill(background);
    painter = std::make_unique<QPainter>(&image);
    canvas = std::make_unique<TCanvas>(painter.get());
  }
  // Ends the painter before the image is handed out. The canvas still points to that painter, so
  // nothing may be drawn through it after this call; a test that needs pixels between two drawing
  // steps reads `image` directly.
  QImage Done() {
    painter->end();
    return image;
  }
  // The order of these members matters. They are destroyed from the last to the first, so the
  // canvas goes before its painter and the painter before the image it paints on.
  QImage image;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<TCanvas> canvas;
};

// The bounding box of the pixels that differ from `background`.
QRect InkBox(const QImage& img, QRgb background) {
  // Starts as a null rectangle, and uniting with a null rectangle yields the other one, so the
  // first differing pixel sets the box. An image without ink gives a null box, for which isEmpty()
  // is true.
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

// A match adds 1, since the comparison converts to int. The full QRgb is compared, alpha included;
// that works because an RGB32 image reads back as opaque and qRgb() makes opaque colours.
int CountPixels(const QImage& img, QRgb colour) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
  return n;
}
}  // namespace

// ---------------------------------------------------------------- mapping

TEST(Geometry, MulDivRoundRoundsHalvesAwayFromZero) {
  // The result is a * b / c, rounded to the nearest integer. 5 * 1 / 2 = 2.5 gives 3 and -2.5
  // gives -3, whichever operand carries the sign. 8 * 16 / 254 = 0.504 gives 1, while 7 * 16 / 254
  // = 0.44 gives 0. With 1000000000 * 3 the product no longer fits in 32 bits although the result
  // does, so it has to be formed in 64 bits.
  struct Case {
    int64_t a, b, c;
    int result;
  } cases[] = {
      {5, 1, 2, 3},    {-5, 1, 2, -3},    {5, -1, 2, -3},  {5, 1, -2, -3},   {-5, -1, -2, -3},
      {-5, -1, 2, 3},  {3, 1, 2, 2},      {1, 1, 2, 1},    {-1, 1, 2, -1},   {1, 1, 3, 0},
      {2, 1, 3, 1},    {-2, 1, 3, -1},    {254, 16, 254, 16}, {8, 16, 254, 1}, {7, 16, 254, 0},
      {-8, 16, 254, -1}, {0, 16, 254, 0}, {1, 254, 16, 16},
      {1000000000, 3, 2, 1500000000}, {-1000000001, 1, 2, -500000001},
      {7, 3, 0, -1},   // the platform's answer to a division by zero
  };
  for (const auto& c : cases) EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Canvas, LogicalToDeviceAt254UnitsToNPixels) {
  // A coordinate maps to logical * pixels / 254, rounded. At 16 pixels, 20 gives 320 / 254 = 1.26
  // and so 1, and 40 gives 2.52 and so 3. With 127 pixels the factor is exactly one half: 1
  // becomes 0.5 and rounds to 1, 3 becomes 1.5 and rounds to 2. With 254 pixels units and pixels
  // coincide.
  struct Case {
    int pixels;    // per 254 units
    int logical;   // a coordinate
    int device;    // the pixel it maps to
  } cases[] = {
      {16, 0, 0},     {16, 254, 16},  {16, 20, 1},     {16, 40, 3},    {16, 127, 8},  {16, 7, 0},
      {16, 8, 1},     {16, -8, -1},   {16, -7, 0},     {16, 2540, 160}, {16, -254, -16},
      {8, 254, 8},    {8, 16, 1},     {8, 15, 0},      {32, 20, 3},    {32, 40, 5},   {48, 20, 4},
      {127, 1, 1},    {127, -1, -1},  {127, 3, 2},     {127, -3, -2},  // exact halves
      {254, 37, 37},
  };
  for (const auto& c : cases) {
    TCanvas cv;
    cv.SetMapping(254, c.pixels);
    // y gets the negated coordinate, so one row checks both axes and the symmetry about zero.
    EXPECT_EQ(cv.LPtoDP(QPoint(c.logical, -c.logical)), QPoint(c.device, -c.device))
        << c.logical << " at " << c.pixels;
    // Lengths must round as coordinates do; otherwise a width and the distance between its two
    // mapped edges could differ even when one edge lies at zero.
    EXPECT_EQ(cv.LengthToDevice(c.logical), c.device);
  }
}

TEST(Canvas, DeviceToLogical) {
  // The way back is device * 254 / pixels, rounded as well: at 16 pixels, 1 gives 15.875 and so
  // 16, and 3 gives 47.6 and so 48. At 32 pixels, -3 gives -23.8 and so -24.
  struct Case {
    int pixels, device, logical;
  } cases[] = {
      {16, 0, 0}, {16, 1, 16}, {16, -1, -16}, {16, 8, 127}, {16, 16, 254}, {16, 3, 48}, {32, 1, 8}, {32, -3, -24},
  };
  for (const auto& c : cases) {
    TCanvas cv;
    cv.SetMapping(254, c.pixels);
    EXPECT_EQ(cv.DPtoLP(QPoint(c.device, c.device)), QPoint(c.logical, c.logical)) << c.device << " at " << c.pixels;
  }
}

TEST(Canvas, MappingWithOrigins) {
  TCanvas cv;
  // The first point is the logical origin and the second the pixel it falls on. Mapping subtracts
  // the one, scales and adds the other: x = 354 gives (354 - 100) * 16 / 254 + 10 = 26, and y =
  // 204 gives (204 + 50) * 16 / 254 + 20 = 36.
  cv.SetMapping(254, 16, QPoint(100, -50), QPoint(10, 20));
  EXPECT_EQ(cv.LPtoDP(QPoint(100, -50)), QPoint(10, 20));
  EXPECT_EQ(cv.LPtoDP(QPoint(354, 204)), QPoint(26, 36));
  EXPECT_EQ(cv.DPtoLP(QPoint(10, 20)), QPoint(100, -50));
  EXPECT_EQ(cv.DPtoLP(QPoint(26, 36)), QPoint(354, 204));
  EXPECT_EQ(cv.LPtoDP(TRect(100, -50, 354, 204)), TRect(10, 20, 26, 36));
  EXPECT_EQ(cv.DPtoLP(TRect(10, 20, 26, 36)), TRect(100, -50, 354, 204));
  // Resetting must drop both origins along with the scale; an origin left behind would shift the
  // point that follows.
  cv.ResetMapping();
  EXPECT_EQ(cv.LPtoDP(QPoint(7, -3)), QPoint(7, -3));
  EXPECT_DOUBLE_EQ(cv.Scale(), 1.0);
}

TEST(Canvas, RoundTripsStayWithinHalfAPixel) {
  for (int pixels : {8, 16, 24, 32, 64}) {
    TCanvas cv;
    cv.SetMapping(254, pixels);
    EXPECT_DOUBLE_EQ(cv.Scale(), pixels / 254.0);
    for (int x = -1000; x <= 1000; x += 7) {
      QPoint back = cv.DPtoLP(cv.LPtoDP(QPoint(x, x)));
      // One pixel spans 254 / pixels units, so rounding to a pixel moves a value by up to half of
      // that. The integer division cuts the limit short and the 1 makes up for it: at 16 pixels it
      // is 15 / 2 + 1 = 8, for a true half pixel of 7.94 units.
      EXPECT_LE(std::abs(back.x() - x), 254 / pixels / 2 + 1) << x << " at " << pixels;
      // The logical value may change on the way, but its pixel may not. Rounding back to whole
      // units shifts by at most half a unit, which even at 64 pixels is only about an eighth of a
      // pixel.
      EXPECT_EQ(cv.LPtoDP(back), cv.LPtoDP(QPoint(x, x))) << x << " at " << pixels;
    }
  }
}

// ---------------------------------------------------------------- drawing

TEST(Canvas, RectangleFillsWithTheBrushAndEdgesWithThePen) {
  Surface s(80, 50);
  TCanvas& cv = *s.canvas;
  cv.SetMapping(254, 16);
  // The pen width is left at its default, which must come out as one pixel here: (1, 1) is already
  // expected in the brush colour.
  cv.Pen.Color = clBlue;
  cv.Brush.Color = clRed;
  cv.Rectangle(0, 0, 1016, 508);  // 64 x 32 pixels
  QImage img = s.Done();
  const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
  // The pen on the edge, the right and bottom edges just outside the area.
  for (QPoint p : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 31), QPoint(63, 31), QPoint(30, 0), QPoint(0, 15),
                   QPoint(63, 15), QPoint(30, 31)})
    EXPECT_EQ(img.pixel(p), blue) << p.x() << "," << p.y();
  for (QPoint p : {QPoint(1, 1), QPoint(62, 30), QPoint(32, 16)}) EXPECT_EQ(img.pixel(p), red) << p.x() << "," << p.y();
  for (QPoint p : {QPoint(64, 0), QPoint(0, 32), QPoint(64, 32), QPoint(70, 40)})
    EXPECT_EQ(img.pixel(p), kWhite) << p.x() << "," << p.y();
  // QRect takes width and height, so this box ends at pixel 63, 31. Right and bottom of a
  // rectangle are exclusive, and 1016 units map to 64.
  EXPECT_EQ(InkBox(img, kWhite), QRect(0, 0, 64, 32));
}

TEST(Canvas, ClearPenAndClearBrush) {
  {
    Surface s(40, 40);
    s.canvas->Brush.Color = clLime;
    // No mapping is set, so units are pixels. With a pen the rectangle 5 to 25 covers pixels 5 to
    // 24; without one the fill ends at 23.
    s.canvas->Pen.Style = TPenStyle::Clear;
    s.canvas->Rectangle(5, 5, 25, 25);
    QImage img = s.Done();
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(15, 15), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(23, 23), qRgb(0, 255, 0));
    // Without a pen the filled area is one pixel narrower and lower (as GDI fills it).
    EXPECT_EQ(img.pixel(24, 24), kWhite);
    EXPECT_EQ(img.pixel(24, 10), kWhite);
    EXPECT_EQ(img.pixel(10, 24), kWhite);
  }
  {
    Surface s(40, 40);
    s.canvas->Pen.Color = clBlack;
    s.canvas->Brush.Style = TBrushStyle::Clear;
    s.canvas->Rectangle(5, 5, 25, 25);
    QImage img = s.Done();
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(24, 24), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(15, 15), kWhite);  // the inside shows through
  }
}

TEST(Canvas, PaletteIndicesResolveThroughTheSelectedPalette) {
  TLogPalette palette;
  palette.Entries[0] = QColor(10, 20, 30);
  palette.Entries[1] = QColor(200, 100, 50);
  palette.Entries[2] = QColor(0, 128, 0);
  palette.Entries[3] = QColor(255, 255, 0);
  struct Case {
    int index;
    QColor colour;
  } cases[] = {{0, palette.Entries[0]}, {1, palette.Entries[1]}, {2, palette.Entries[2]}, {3, palette.Entries[3]}};
  for (const auto& c : cases) {
    Surface s(30, 30);
    // The canvas hands back the very pointer it was given, so the palette must outlive its use by
    // the canvas. It is declared outside the loop, ahead of the surfaces.
    s.canvas->SelectPalette(&palette);
    EXPECT_EQ(s.canvas->Palette(), &palette);
    // The pen takes the next entry, with index 3 wrapping round to 0. Edge and inside thus have
    // different colours, and a lookup that ignored the index or mixed up pen and brush would show.
    s.canvas->Pen.Color = PaletteIndex((c.index + 1) % 4);
    s.canvas->Brush.Color = PaletteIndex(c.index);
    s.canvas->Rectangle(0, 0, 20, 20);
    QImage img = s.Done();
    EXPECT_EQ(img.pixel(10, 10), c.colour.rgb()) << c.index;
    EXPECT_EQ(img.pixel(0, 0), palette.Entries[(c.index + 1) % 4].rgb()) << c.index;
  }
  // Plain colours are 0x00BBGGRR and need no palette.
  TCanvas cv;
  // RGBColor(1, 2, 3) is 0x00030201, with red in the lowest byte. QColor takes red first, so
  // reading the bytes in the wrong order would swap red and blue.
  EXPECT_EQ(cv.Resolve(RGBColor(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(cv.Resolve(clNavy), QColor(0, 0, 128));
}

TEST(Canvas, PenWidthsMapToAtLeastOnePixel) {
  // Widths scale like lengths and are then held at one pixel or more. 1 gives 0.06 and 7 gives
  // 0.44, which would round to nothing and make the line vanish; 24 gives 1.51 and so 2, 40 gives
  // 2.52 and so 3, 64 gives 4.03 and so 4.
  struct Case {
    int logicalWidth;
    int pixels;  // at 254 units to 16 pixels
  } cases[] = {{0, 1}, {1, 1}, {7, 1}, {16, 1}, {24, 2}, {40, 3}, {64, 4}};
  for (const auto& c : cases) {
    Surface s(60, 60);
    s.canvas->SetMapping(254, 16);
    s.canvas->Pen.Width = c.logicalWidth;
    s.canvas->Pen.Color = clBlack;
    s.canvas->Line(0, 254 * 2, 254 * 3, 254 * 2);  // a horizontal line at y = 32 from x = 0 to 48
    QImage img = s.Done();
    int thickness = 0;
    // Counts along column 24, the middle of the line, where the shape of the ends plays no part. A
    // count does not depend on how an even width is spread about y = 32.
    for (int y = 0; y < 60; ++y) thickness += img.pixel(24, y) == qRgb(0, 0, 0);
    EXPECT_EQ(thickness, c.pixels) << c.logicalWidth;
  }
}

TEST(Canvas, LineToMovesThePenAndLeavesTheEndPixelOut) {
  Surface s(20, 20);
  // Pen and mapping keep their defaults, so the test also relies on a black pen and on one unit
  // per pixel.
  s.canvas->MoveTo(2, 5);
  s.canvas->LineTo(12, 5);
  // The pen position is the end point as given, 12, so that a following LineTo starts exactly
  // there.
  EXPECT_EQ(s.canvas->PenPos(), QPoint(12, 5));
  QImage img = s.Done();
  EXPECT_EQ(img.pixel(2, 5), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(11, 5), qRgb(0, 0, 0));
  EXPECT_EQ(InkBox(img, kWhite).left(), 2);
  EXPECT_LE(InkBox(img, kWhite).right(), 12);
}

TEST(Canvas, XorDrawingTwiceLeavesTheImageAsItWas) {
  struct Case {
    TPenMode mode;
    TPenStyle style;
    int width;
  } cases[] = {{TPenMode::Xor, TPenStyle::Solid, 1},
               {TPenMode::Xor, TPenStyle::Solid, 5},
               {TPenMode::NotXor, TPenStyle::Dot, 1},
               {TPenMode::NotXor, TPenStyle::Solid, 1}};
  for (const auto& c : cases) {
    Surface s(60, 60);
    // Gives the lines two backgrounds to cross, so that restoring is checked on a mixed colour and
    // on white.
    s.painter->fillRect(10, 10, 30, 30, QColor(30, 90, 200));
    // copy() makes a separate snapshot, which the drawing that follows does not change.
    QImage before = s.image.copy();
    TCanvas& cv = *s.canvas;
    cv.Pen.Mode = c.mode;
    cv.Pen.Style = c.style;
    cv.Pen.Width = c.width;
    // Xor with white flips all bits of a channel, so 30, 90, 200 becomes 225, 165, 55, while Xor
    // with black changes nothing. NotXor inverts the result once more, so there black flips and
    // white has no effect. Either operation undoes itself when repeated.
    cv.Pen.Color = c.mode == TPenMode::Xor ? clWhite : clBlack;  // the colours that change something
    cv.Brush.Style = TBrushStyle::Clear;
    // The line crosses the rectangle's edge, so some pixels are hit by both shapes in one pass.
    // That still restores, since the order of Xor operations does not matter.
    cv.Line(0, 20, 55, 40);
    cv.Rectangle(4, 4, 50, 50);
    QImage once = s.image.copy();
    EXPECT_NE(once, before) << int(c.mode);
    // The second pass must touch exactly the same pixels. For the dotted pen this means that the
    // pattern has to start at the same place again.
    cv.Line(0, 20, 55, 40);
    cv.Rectangle(4, 4, 50, 50);
    EXPECT_EQ(s.Done(), before) << int(c.mode) << " " << c.width;
  }
}

TEST(Canvas, XorRectangleWithASolidBrushInvertsAndRestores) {
  // The raster mode applies to the fill as well as to the pen, as on the original platform.
  Surface s(40, 40, QColor(0, 0, 0));
  QImage before = s.image.copy();
  s.canvas->Pen.Mode = TPenMode::Xor;
  s.canvas->Pen.Color = clWhite;
  s.canvas->Brush.Color = clWhite;
  s.canvas->Rectangle(5, 5, 30, 30);
  EXPECT_EQ(s.image.pixel(15, 15), kWhite);
  // The corner belongs to the pen's edge and must be inverted once. If fill and pen both inverted
  // it, the two would cancel and leave it black.
  EXPECT_EQ(s.image.pixel(5, 5), kWhite);
  s.canvas->Rectangle(5, 5, 30, 30);
  EXPECT_EQ(s.image, before);
  // Without a pen too.
  s.canvas->Pen.Style = TPenStyle::Clear;
  s.canvas->Rectangle(5, 5, 30, 30);
  EXPECT_EQ(s.image.pixel(5, 5), kWhite);
  EXPECT_EQ(s.image.pixel(28, 28), kWhite);
  // Without a pen the fill ends at 28, one pixel earlier than with it, so this pixel keeps the
  // background.
  EXPECT_EQ(s.image.pixel(29, 29), qRgb(0, 0, 0));
  s.canvas->Rectangle(5, 5, 30, 30);
  EXPECT_EQ(s.Done(), before);
}

// ---------------------------------------------------------------- fonts and text

TEST(Canvas, ArialIsDrawnWithLiberationSans) {
  for (const char* name : {"Arial", "ARIAL", "arial"}) {
    EXPECT_EQ(MapFontFamily(name), "Liberation Sans") << name;
    TFontData f;
    f.Name = name;
    f.Height = -20;
    // QFontInfo tells which font was really matched, not which was asked for, so this needs the
    // Liberation fonts on the machine.
    EXPECT_EQ(QFontInfo(f.ToQFont(1.0)).family(), "Liberation Sans") << name;
  }
  EXPECT_EQ(MapFontFamily("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(MapFontFamily("Courier New"), "Liberation Mono");
  EXPECT_EQ(MapFontFamily(""), "Liberation Sans");
  // A name that is already a substitute maps to itself, so mapping it a second time does no harm.
  EXPECT_EQ(MapFontFamily("Liberation Mono"), "Liberation Mono");

  // The pixels are those of Liberation Sans itself.
  auto draw = [](const QString& family) {
    Surface s(120, 40);
    s.canvas->Font.Name = family;
    s.canvas->Font.Height = -20;
    s.canvas->TransparentText = true;
    s.canvas->TextOut(4, 4, QStringLiteral("Hallo Welt"));
    return s.Done();
  };
  QImage arial = draw("ARIAL");
  EXPECT_EQ(arial, draw("Liberation Sans"));
  // Shows that the family has an effect at all; if the name were ignored, the comparison above
  // would pass too.
  EXPECT_NE(arial, draw("Liberation Mono"));
  EXPECT_GT(CountPixels(arial, kWhite), 0);
  // Two blank images would also be equal, so there has to be some ink.
  EXPECT_FALSE(InkBox(arial, kWhite).isEmpty());
}

TEST(Canvas, FontNamesComeBackAsTheDrawingCodeNamesThem) {
  struct Case {
    const char* family;
    const char* name;
  } cases[] = {{"Liberation Sans", "Arial"},
               {"Liberation Serif", "Times New Roman"},
               {"Liberation Mono", "Courier New"},
               {"DejaVu Sans", "DejaVu Sans"}};
  for (const auto& c : cases) {
    QFont q(c.family);
    // A pixel size is a character height, which TFontData keeps as a negative number: 14 becomes
    // -14. The family is mapped back as well, and one without a counterpart, like DejaVu Sans,
    // keeps its name.
    q.setPixelSize(14);
    q.setBold(true);
    TFontData f;
    f.FromQFont(q);
    EXPECT_EQ(f.Name, c.name) << c.family;
    EXPECT_EQ(f.Height, -14);
    EXPECT_EQ(f.Style, fsBold);
  }
}

TEST(Canvas, FontDataAndElementFontCarryTheSameFields) {
  TFontData f;
  f.Name = "Courier New";
  f.Height = -17;
  f.Style = fsItalic | fsStrikeOut;
  f.Color = clMaroon;
  TElementFont e = f.ToElementFont();
  // The fields are checked one by one before the round trip, which could not reveal two errors
  // that cancel each other.
  EXPECT_EQ(e.Name, "Courier New");
  EXPECT_EQ(e.Height, -17);
  EXPECT_EQ(e.Style, fsItalic | fsStrikeOut);
  EXPECT_EQ(e.Color, clMaroon);
  TFontData g;
  // The array from Encode is a temporary. It lives until the end of this statement, long enough
  // for Decode to read through the pointer.
  g.FromElementFont(TElementFont::Decode(e.Encode().data()));
  EXPECT_EQ(g, f);
}

TEST(Canvas, CharacterAndCellHeights) {
  // Text can be measured without a painter.
  TCanvas cv;
  cv.Font.Name = "Arial";
  // A negative height is the character height: the cell is taller.
  cv.Font.Height = -20;
  int cellOfCharacter20 = cv.TextHeight("Hg");
  EXPECT_GE(cellOfCharacter20, 22);
  EXPECT_LE(cellOfCharacter20, 24);
  // A positive height is the cell height itself.
  cv.Font.Height = 23;
  EXPECT_NEAR(cv.TextHeight("Hg"), 23, 1);
  cv.Font.Height = 12;
  EXPECT_NEAR(cv.TextHeight("Hg"), 12, 1);
}

TEST(Canvas, TextExtentsInLogicalUnitsScaleWithTheMapping) {
  const QString text = QStringLiteral("Kanal 1: 12,345 V");
  struct Extent {
    int pixels;
    QSize logical;
  };
  std::vector<Extent> extents;
  for (int pixels : {16, 24, 32, 48, 64}) {
    TCanvas cv;
    cv.SetMapping(254, pixels);
    cv.Font.Name = "Arial";
    cv.Font.Height = -200;  // logical units: 12.6 pixels at 16 per 254
    extents.push_back({pixels, cv.TextExtent(text)});
  }
  // At 64 pixels the font is about 50 pixels high, so rounding to whole pixels weighs least here.
  // That makes it the measure for the others.
  const QSize ref = extents.back().logical;  // the finest mapping
  // Stops the test before the divisions below if nothing was measured.
  ASSERT_GT(ref.width(), 0);
  for (const auto& e : extents) {
    // Roughly the same logical size at every zoom: the pixel sizes grow with the zoom.
    EXPECT_NEAR(double(e.logical.width()) / ref.width(), 1.0, 0.15) << e.pixels;
    // The tolerance is wide because one pixel at the coarsest mapping is 16 units, about 8 percent
    // of a 200-unit font.
    EXPECT_NEAR(double(e.logical.height()) / ref.height(), 1.0, 0.15) << e.pixels;
  }
  // Longer texts are wider.
  TCanvas cv;
  cv.SetMapping(254, 16);
  cv.Font.Height = -200;
  EXPECT_GT(cv.TextWidth("WWWW"), cv.TextWidth("ii"));
  EXPECT_EQ(cv.TextWidth(""), 0);
}

TEST(Canvas, TextOutLeavesThePenBehindTheText) {
  Surface s(200, 40);
  s.canvas->Font.Height = -14;
  s.canvas->TextOut(10, 5, "abc");
  // x moves on by the measured width, while y stays at the top of the text, not at its baseline.
  EXPECT_EQ(s.canvas->PenPos(), QPoint(10 + s.canvas->TextWidth("abc"), 5));
  s.Done();
}

TEST(Canvas, TextTopLeftIsTheReferencePoint) {
  Surface s(200, 60);
  s.canvas->Font.Height = -20;
  s.canvas->TransparentText = true;
  s.canvas->TextOut(30, 20, "HHHH");
  QImage img = s.Done();
  QRect ink = InkBox(img, kWhite);
  EXPECT_GE(ink.left(), 30);
  // Leaves up to three pixels for the blank margin that a glyph has on its left.
  EXPECT_LE(ink.left(), 33);
  EXPECT_GE(ink.top(), 20);
  EXPECT_LE(ink.top(), 26);  // the cap height lies below the cell's top
  EXPECT_LE(ink.bottom(), 20 + 23);
}

TEST(Canvas, RotatedTextDrawsUpward) {
  auto draw = [](int escapement) {
    Surface s(200, 200);
    s.canvas->Font.Height = -20;
    s.canvas->Font.Escapement = escapement;
    s.canvas->TransparentText = true;
    // The reference point is the centre of the image, so the text has room both to the right and
    // upward.
    s.canvas->TextOut(100, 100, "Vektrona");
    return InkBox(s.Done(), kWhite);
  };
  // The escapement counts tenths of a degree, so 900 is a quarter turn.
  QRect flat = draw(0), up = draw(900);
  ASSERT_FALSE(flat.isEmpty());
  ASSERT_FALSE(up.isEmpty());
  EXPECT_GT(flat.width(), flat.height());
  EXPECT_GT(flat.left(), 98);
  EXPECT_GT(flat.top(), 98);
  // Turned by 90 degrees counter-clockwise: it runs up from the reference
  // point, with the glyphs' tops towards the left and the cell to the right.
  EXPECT_GT(up.height(), up.width());
  EXPECT_LE(up.bottom(), 101);
  EXPECT_LT(up.top(), 100 - flat.width() + 5);
  EXPECT_GE(up.left(), 99);
  EXPECT_LE(up.right(), 100 + 25);
  // A quarter turn swaps width and height. A few pixels are allowed because rotated glyphs are
  // rasterised anew.
  EXPECT_NEAR(up.height(), flat.width(), 3);
  EXPECT_NEAR(up.width(), flat.height(), 3);
}

TEST(Canvas, TransparentTextLeavesTheBackground) {
  // On yellow with black text, blended glyph edges stay between those two colours. White can
  // therefore come only from the brush.
  const QColor yellow(255, 255, 0);
  auto draw = [&](bool transparent, TBrushStyle brush) {
    Surface s(160, 40, yellow);
    s.canvas->Font.Height = -20;
    s.canvas->Font.Color = clBlack;
    s.canvas->Brush.Color = clWhite;
    s.canvas->Brush.Style = brush;
    s.canvas->TransparentText = transparent;
    s.canvas->TextOut(5, 5, "Test 123");
    return s.Done();
  };
  QImage transparent = draw(true, TBrushStyle::Solid);
  QImage clearBrush = draw(false, TBrushStyle::Clear);
  QImage opaque = draw(false, TBrushStyle::Solid);
  // Without a background box no pixel takes the brush colour.
  EXPECT_EQ(CountPixels(transparent, kWhite), 0);
  EXPECT_EQ(CountPixels(clearBrush, kWhite), 0);
  EXPECT_EQ(transparent, clearBrush);
  // More than half of the 6400 pixels must still be pure yellow, so the area around the glyphs is
  // untouched.
  EXPECT_GT(CountPixels(transparent, yellow.rgb()), 160 * 40 / 2);
  // With it, the text's cell is filled with the brush colour.
  EXPECT_GT(CountPixels(opaque, kWhite), 200);
  EXPECT_EQ(opaque.pixel(6, 6), kWhite);
  // Lies beyond the end of the text: the box covers the text's cell, not the whole image.
  EXPECT_EQ(opaque.pixel(150, 35), yellow.rgb());
}

TEST(Canvas, ClipRectInLogicalUnits) {
  Surface s(64, 32);
  s.canvas->SetMapping(254, 16);
  // 64 x 32 pixels are 1016 x 508 units. The comparisons are inequalities, so a clip that reaches
  // slightly further through rounding passes.
  TRect whole = s.canvas->ClipRect();
  EXPECT_LE(whole.Left, 0);
  EXPECT_LE(whole.Top, 0);
  EXPECT_GE(whole.Right, 1016);
  EXPECT_GE(whole.Bottom, 508);
  s.canvas->SetClipRect(TRect(254, 254, 508, 508));
  TRect clip = s.canvas->ClipRect();
  EXPECT_LE(clip.Left, 254);
  EXPECT_GE(clip.Right, 508);
  EXPECT_LT(clip.Right, 1016);
  s.canvas->Brush.Color = clRed;
  // The fill asks for the whole surface, and the clip of 254 to 508 units cuts it down to pixels
  // 16 to 31. Thus 20 is painted and 2 is not.
  s.canvas->FillRect(TRect(0, 0, 1016, 508));
  QImage img = s.Done();
  EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(2, 2), kWhite);
}
