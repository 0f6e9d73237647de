/*
 * Checks the program's button bitmaps, cursors, splash picture and icon by their pixels, without
 * reference images. Two tables of names drive most loops: one gives the edge length of each
 * bitmap, the other the screen number of each cursor. The glyph tests rely on silver being the
 * background, which the bitmap tests establish. The cursor tests look a picture up by name first,
 * then compare it with what the screen table returns for its number after loading.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <cstdlib>
#include <functional>

#include "Resources.h"

namespace {
// The ground of the bitmaps, and also the colour that TransparentGlyph removes when the caller
// names no key.
const QColor kSilver(192, 192, 192);

struct Glyph {
  const char* name;
  int size;
};

const Glyph kGlyphs[] = {
    {"NEU", 16},      {"OPEN", 16},      {"SAVE", 16},      {"PRINT", 16},     {"CUT", 16},
    {"COPY", 16},     {"PASTE", 16},     {"DUPLIZ", 16},    {"DELETE", 16},    {"TEXT", 16},
    {"RASTER", 16},   {"SLIST", 16},     {"LED", 16},       {"GATTER", 16},    {"ANALOG", 16},
    {"DIVERSES", 16}, {"HARDWARE", 16},  {"MAKRO", 16},     {"BIBO", 16},      {"STANDARD", 20},
    {"LINE", 20},     {"ZOOM", 20},      {"START", 20},     {"STOP", 20},      {"HILO", 20},
    {"FRONT", 20},    {"BIBOPLUS", 16},  {"BIBOMINUS", 16}, {"DELMAKRO", 16},  {"BIBOBUTTON", 16},
};

// Screen number and resource name of the same cursor. Bitmap and cursor names are looked up apart:
// "LUPE" gives no bitmap and "NEU" no cursor, while "TEXT" exists as both.
const std::pair<int, const char*> kRegistered[] = {
    {1, "LUPE"}, {2, "Finger"}, {3, "LOETEN"}, {-255, "HAND"}, {14, "ANSCHLUSS"}, {15, "TEXT"},
};

int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
  return n;
}

// The mask drops alpha, so the result depends on red, green and blue alone.
bool IsSilver(QRgb c) { return (c & RGB_MASK) == (kSilver.rgb() & RGB_MASK); }

// A fixed format makes alpha readable and lets two cursors be compared pixel by pixel.
QImage Argb(const QCursor& cursor) { return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }
}  // namespace

TEST(ResourceBitmap, EveryPictureIsDrawnOnSilverAtItsSize) {
  for (const Glyph& g : kGlyphs) {
    const QImage image = ResourceBitmap(g.name);
    ASSERT_FALSE(image.isNull()) << g.name;
    EXPECT_EQ(image.size(), QSize(g.size, g.size)) << g.name;
    const int silver = CountPixels(image, IsSilver);
    EXPECT_GT(silver, 0) << g.name << " leaves no background to make transparent";
    // A picture of 16 by 16 has 256 pixels, so at most 245 of them may be silver.
    EXPECT_GT(image.width() * image.height() - silver, 10) << g.name << " draws almost nothing";
  }
}

TEST(ResourceBitmap, NoTwoNamesShareAPicture) {
  // The inner loop starts at i + 1, so a picture is not compared with itself and no pair is tested
  // twice.
  for (size_t i = 0; i < std::size(kGlyphs); ++i)
    for (size_t j = i + 1; j < std::size(kGlyphs); ++j)
      EXPECT_NE(ResourceBitmap(kGlyphs[i].name), ResourceBitmap(kGlyphs[j].name))
          << kGlyphs[i].name << " and " << kGlyphs[j].name;
}

TEST(ResourceBitmap, NamesMatchWithoutRegardToCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"neu", "NEU"}, {"Open", "OPEN"}, {"bIbOpLuS", "BIBOPLUS"}, {"gatter", "GATTER"}, {"hilo", "HILO"},
  };
  for (const auto& [asked, stored] : cases) EXPECT_EQ(ResourceBitmap(asked), ResourceBitmap(stored)) << asked;
}

TEST(ResourceBitmap, UnknownNamesGiveANullImage) {
  // "LUPE" is a cursor name, and " NEU" shows that a leading blank is not trimmed away.
  for (const char* name : {"", "NEU2", "LUPE", "TITEL", " NEU"}) EXPECT_TRUE(ResourceBitmap(name).isNull()) << name;
}

TEST(TransparentGlyph, OnlyTheKeyColourBecomesTransparent) {
  QImage image(4, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(192, 192, 192));
  // One step of blue away from silver: the key must match exactly, without tolerance.
  image.setPixel(1, 0, qRgb(192, 192, 193));
  image.setPixel(2, 0, qRgb(255, 0, 0));
  image.setPixel(3, 0, qRgb(255, 255, 255));

  const QImage silverKey = TransparentGlyph(image).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(silverKey.pixel(0, 0)), 0);
  // The expected value has full alpha, so the other three pixels must come out opaque and
  // unchanged in colour.
  for (int x = 1; x < 4; ++x) EXPECT_EQ(silverKey.pixel(x, 0), image.pixel(x, 0) | 0xFF000000u) << x;

  // With another key silver is an ordinary colour and stays, while the white pixel now vanishes.
  const QImage whiteKey = TransparentGlyph(image, Qt::white).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(whiteKey.pixel(0, 0), image.pixel(0, 0) | 0xFF000000u);
  EXPECT_EQ(qAlpha(whiteKey.pixel(3, 0)), 0);

  EXPECT_TRUE(TransparentGlyph(QImage()).isNull());
}

TEST(TransparentGlyph, AGlyphKeepsExactlyItsDrawing) {
  for (const Glyph& g : kGlyphs) {
    const QImage bitmap = ResourceBitmap(g.name);
    const QImage glyph = TransparentGlyph(bitmap).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(glyph.size(), bitmap.size()) << g.name;
    // Counting alpha 255 rather than alpha above 0 also catches half transparent pixels, which
    // would make the left count smaller than the number of drawn pixels.
    EXPECT_EQ(CountPixels(glyph, [](QRgb c) { return qAlpha(c) == 255; }),
              CountPixels(bitmap, [](QRgb c) { return !IsSilver(c); }))
        << g.name;
  }
}

TEST(ResourceCursor, EveryCursorPointsIntoItsDrawing) {
  for (const auto& [number, name] : kRegistered) {
    const QCursor cursor = ResourceCursor(name);
    // An unknown name gives the arrow, which has no bitmap to look at, so the test ends here
    // instead of going on with an empty image.
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << name;
    const QImage image = Argb(cursor);
    EXPECT_EQ(image.size(), QSize(32, 32)) << name;
    const QPoint hot = cursor.hotSpot();
    // Must hold before the pixel under the hot spot is read, as reading outside the image gives no
    // valid pixel.
    ASSERT_TRUE(image.rect().contains(hot)) << name << " " << hot.x() << "," << hot.y();
    EXPECT_GT(qAlpha(image.pixel(hot)), 0) << name << " clicks beside its picture";
    EXPECT_GT(CountPixels(image, [](QRgb c) { return qAlpha(c) == 0; }), 0) << name << " has no transparent ground";
  }
}

TEST(ResourceCursor, HotSpotsSitWhereTheCursorPoints) {
  const auto drawing = [](const QImage& image) {
    // Starts as a null rectangle. Uniting it with the first drawn pixel yields just that pixel,
    // and it then grows to the bounds of the drawing.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
    return box;
  };
  // The tolerance holds for x and y separately: with 2, a point two to the right and two below
  // still counts as near.
  const auto near = [](QPoint a, QPoint b, int tolerance) {
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
  };
  // The hot spot is judged against the bounds of the drawing, not of the image. For "LUPE" it must
  // lie strictly left of and above the centre: if the drawing spans columns 2 to 29, the centre is
  // 15 and a hot spot at x = 14 passes, one at 15 fails.
  struct Case {
    const char* name;
    std::function<bool(QPoint hot, QRect box)> holds;
    const char* where;
  } cases[] = {
      {"Finger", [](QPoint hot, QRect box) { return hot.y() <= box.top() + 2; }, "at the fingertip"},
      {"LOETEN", [&](QPoint hot, QRect box) { return near(hot, box.bottomLeft(), 2); }, "at the tip"},
      {"ANSCHLUSS", [&](QPoint hot, QRect box) { return near(hot, box.center(), 1); }, "in the middle"},
      {"LUPE", [](QPoint hot, QRect box) { return hot.x() < box.center().x() && hot.y() < box.center().y(); },
       "in the lens, not on the handle"},
  };
  for (const Case& c : cases) {
    const QCursor cursor = ResourceCursor(c.name);
    EXPECT_TRUE(c.holds(cursor.hotSpot(), drawing(Argb(cursor)))) << c.name << " should point " << c.where;
  }
}

TEST(ResourceCursor, NamesMatchWithoutRegardToCaseAndUnknownOnesGiveTheArrow) {
  EXPECT_EQ(Argb(ResourceCursor("finger")), Argb(ResourceCursor("Finger")));
  EXPECT_EQ(Argb(ResourceCursor("Lupe")), Argb(ResourceCursor("LUPE")));
  EXPECT_EQ(ResourceCursor("anschluss").hotSpot(), ResourceCursor("ANSCHLUSS").hotSpot());
  for (const char* name : {"", "NEU", "FINGERS"}) EXPECT_EQ(ResourceCursor(name).shape(), Qt::ArrowCursor) << name;
}

TEST(ScreenCursor, TheTableMapsTheProgramsAndThePredefinedNumbers) {
  // Comes before the look-ups, because the loop below expects the program's own numbers to be in
  // the table.
  LoadCursors();
  for (const auto& [number, name] : kRegistered) {
    const QCursor registered = ScreenCursor(number);
    const QCursor drawn = ResourceCursor(name);
    ASSERT_EQ(registered.shape(), Qt::BitmapCursor) << number;
    EXPECT_EQ(registered.hotSpot(), drawn.hotSpot()) << number;
    EXPECT_EQ(Argb(registered), Argb(drawn)) << number;
  }
  // The last four numbers are not registered and must fall back to the arrow; 4, 13 and -254 lie
  // right beside the registered 3, 14 and -255.
  const std::pair<int, Qt::CursorShape> predefined[] = {
      {crDefault, Qt::ArrowCursor},   {crNone, Qt::BlankCursor},   {crArrow, Qt::ArrowCursor},
      {crCross, Qt::CrossCursor},     {crIBeam, Qt::IBeamCursor},  {crHourGlass, Qt::WaitCursor},
      {crHandPoint, Qt::PointingHandCursor},
      {4, Qt::ArrowCursor},           {13, Qt::ArrowCursor},       {-254, Qt::ArrowCursor},
      {1000, Qt::ArrowCursor},
  };
  for (const auto& [number, shape] : predefined) EXPECT_EQ(ScreenCursor(number).shape(), shape) << number;
}

TEST(DefaultSplash, ShowsAPictureWithTheSubtitleOfTheLanguage) {
  const QImage german = DefaultSplash(0);
  const QImage english = DefaultSplash(1);
  for (const QImage& splash : {german, english}) {
    ASSERT_FALSE(splash.isNull());
    EXPECT_EQ(splash.size(), QSize(400, 250));
    QSet<QRgb> colours;
    // Every fifth pixel both ways gives 80 by 50 samples, enough to tell a gradient from a flat
    // fill.
    for (int y = 0; y < splash.height(); y += 5)
      for (int x = 0; x < splash.width(); x += 5) colours.insert(splash.pixel(x, y));
    EXPECT_GT(colours.size(), 50) << "expected a gradient, not a flat fill";
  }
  EXPECT_NE(german, english);
  // A second call must give the same picture, so nothing in it may depend on time, chance or the
  // call for the other language.
  EXPECT_EQ(DefaultSplash(0), german);
}

TEST(ApplicationIcon, OffersTheSmallAndTheLargeSize) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const QSize size : {QSize(16, 16), QSize(32, 32)}) EXPECT_TRUE(sizes.contains(size)) << size.width();
  const QImage image = icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
  // More than 512 of the 1024 pixels must be opaque, so the icon is not a thin outline on a clear
  // ground.
  EXPECT_GT(CountPixels(image, [](QRgb c) { return qAlpha(c) == 255; }), 32 * 32 / 2);
}
