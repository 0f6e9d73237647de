/*
 * Checks a gradient button by reading pixels from the image PaintFace returns and by sending it
 * mouse and key events. The colour tests size an unshown button, set its colours, style and frame,
 * and compare pixels with a worked-out gradient step. The caption tests paint on a white face, so
 * that the text is what stands out. The mouse and key tests share a fixture that shows the button
 * and counts OnClick calls, and they follow IsUp and ColorsSwapped from event to event. A last
 * group of helpers sorts blended pixels by colour to tell which copies of a caption were drawn.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "GradBtn.h"

namespace {
// Red and green fall from this colour to the next while blue rises, so both signs of a colour
// difference are covered.
constexpr TColor kVon = RGBColor(200, 10, 0);
constexpr TColor kBis = RGBColor(0, 0, 255);

// qRgb sets alpha to 255, so comparing the result with QImage::pixel also demands an opaque pixel.
QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

// One row of the gradient table: a button of w by h pixels painted in the given style must show
// the expected colour at the given pixel. The name appears in the failure message to identify the
// row.
struct GradientFall {
  const char* name;
  TGradientStyle style;
  int w, h;
  QPoint pixel;
  QRgb expected;
};

// Steps of (200, 10, 0) to (0, 0, 255): a negative difference is truncated
// toward zero (step 128 of 255 has red 100, green 5, not 99 and 4).
const GradientFall kGradientFaelle[] = {
    {"horizontal left", gsHorizontal, 256, 10, {0, 5}, Rgb(200, 10, 0)},
    {"horizontal right", gsHorizontal, 256, 10, {255, 5}, Rgb(0, 0, 255)},
    {"horizontal middle", gsHorizontal, 256, 10, {128, 5}, Rgb(100, 5, 128)},
    // Pixel 50 of 100 lies in band 130, the first that ends beyond it.
    {"horizontal narrow", gsHorizontal, 100, 10, {50, 5}, Rgb(99, 5, 130)},
    // Bands 0 and 1 of 100 rows are empty: row 0 is band 2.
    {"vertical top", gsVertical, 10, 100, {5, 0}, Rgb(199, 10, 2)},
    {"vertical bottom", gsVertical, 10, 100, {5, 99}, Rgb(0, 0, 255)},
    {"vertical middle", gsVertical, 10, 100, {5, 50}, Rgb(99, 5, 130)},
    {"vertcenter top", gsVertCenter, 10, 21, {5, 0}, Rgb(200, 10, 0)},
    {"vertcenter bottom", gsVertCenter, 10, 21, {5, 20}, Rgb(200, 10, 0)},
    {"vertcenter middle", gsVertCenter, 10, 21, {5, 10}, Rgb(0, 0, 255)},
    {"vertcenter step 3", gsVertCenter, 10, 21, {5, 3}, Rgb(140, 7, 76)},
    {"vertcenter mirrored step 5", gsVertCenter, 10, 21, {5, 15}, Rgb(100, 5, 127)},
    {"horizcenter left", gsHorizCenter, 21, 10, {0, 5}, Rgb(200, 10, 0)},
    {"horizcenter right", gsHorizCenter, 21, 10, {20, 5}, Rgb(200, 10, 0)},
    {"horizcenter middle", gsHorizCenter, 21, 10, {10, 5}, Rgb(0, 0, 255)},
    {"horizcenter step 3", gsHorizCenter, 21, 10, {17, 5}, Rgb(140, 7, 76)},
    // Rectangle i starts at trunc((i + 1) x W / 510): the corner keeps step 7,
    // (2, 14) step 24. The top edge of rectangle 67 lies at a running sum just
    // under 4, so row 3 takes step 67, not the 66 that 68 x 15 / 255 = 4 would give.
    {"rectangle corner", gsRectangle, 60, 30, {0, 0}, Rgb(195, 10, 7)},
    {"rectangle left edge", gsRectangle, 60, 30, {2, 14}, Rgb(182, 10, 24)},
    {"rectangle upper edge", gsRectangle, 60, 30, {15, 3}, Rgb(148, 8, 67)},
};

class GradientTest : public ::testing::TestWithParam<GradientFall> {};

// The expected colours follow begin + trunc(difference x step / last step). For the centred styles
// on 21 pixels the last step is 10 and the far half mirrors the near one: column 17 is step 20 -
// 17 = 3, so red is 200 - 60 = 140, green 10 - 3 = 7 and blue trunc(76.5) = 76.
TEST_P(GradientTest, StepColourAtPixel) {
  const GradientFall& f = GetParam();
  TGradBtn btn;
  btn.resize(f.w, f.h);
  // The edge pixels in the table belong to the gradient only without a frame. Rows that are 10
  // pixels high or wide just allow this, because the largest frame there is 10 / 2 - 5 = 0.
  btn.SetBtnFrameSize(0);
  // If the frame size were refused, the edge pixels would show frame colours and the comparison
  // below would mislead, so the test stops here.
  ASSERT_EQ(btn.BtnFrameSize(), 0);
  btn.SetBeginColor(kVon);
  btn.SetEndColor(kBis);
  btn.SetGradientStyle(f.style);
  EXPECT_EQ(btn.PaintFace().pixel(f.pixel), f.expected) << f.name;
}

INSTANTIATE_TEST_SUITE_P(AllStyles, GradientTest, ::testing::ValuesIn(kGradientFaelle));

// Ellipses are checked by bounds instead of exact steps. After ten of 50 ellipses red has lost at
// most 200 x 10 / 50 = 40, leaving 160, and blue has gained at most 255 / 5 = 51. Within the last
// five, blue is at least 255 x 45 / 50 = 229 and red at most 200 x 5 / 50 = 20.
TEST(GradBtn, EllipticOuterRingBeginsAndCentreEnds) {
  TGradBtn btn;
  btn.resize(60, 30);
  btn.SetBtnFrameSize(0);
  btn.SetBeginColor(kVon);
  btn.SetEndColor(kBis);
  btn.SetGradientStyle(gsElliptic);
  const QImage& img = btn.PaintFace();
  // The corners lie within the first ten of 50 ellipses, the centre within the last five.
  for (QPoint p : {QPoint(0, 0), QPoint(59, 29)}) {
    QColor c(img.pixel(p));
    EXPECT_GE(c.red(), 160);
    EXPECT_LE(c.blue(), 51);
  }
  QColor mitte(img.pixel(30, 15));
  EXPECT_GE(mitte.blue(), 229);
  EXPECT_LE(mitte.red(), 20);
}

TEST(GradBtn, CentredStylesUnderTwoPixelsHaveNoStepsToDivideBy) {
  // With no step between the edges the one band shows the begin colour.
  for (TGradientStyle style : {gsVertCenter, gsHorizCenter}) {
    TGradBtn btn;
    // The order matters: at one pixel the limit of half less five is negative, so even 0 would be
    // turned down after the resize.
    btn.SetBtnFrameSize(0);  // refused once the button is that small
    ASSERT_EQ(btn.BtnFrameSize(), 0);
    // The side along which the gradient runs is set to one pixel, the other to 10.
    btn.resize(style == gsVertCenter ? 10 : 1, style == gsVertCenter ? 1 : 10);
    btn.SetBeginColor(kVon);
    btn.SetEndColor(kBis);
    btn.SetGradientStyle(style);
    const QImage& face = btn.PaintFace();
    // An empty image would let the loops below pass without comparing a single pixel.
    ASSERT_EQ(face.size(), btn.size());
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x)
        EXPECT_EQ(face.pixel(x, y), Rgb(200, 10, 0)) << "style " << int(style) << " at " << x << "," << y;
  }
}

TEST(GradBtn, FrameSizeIsRefusedBeyondHalfLessFive) {
  // The shorter side decides, with its half rounded down: 25 / 2 - 5 = 7 and 30 / 2 - 5 = 10.
  // Sizes 7 and 10 are therefore the last accepted ones, and 8 and 11 the first refused.
  struct {
    int w, h, size;
    bool accepted;
  } faelle[] = {
      {75, 25, 7, true}, {75, 25, 8, false}, {75, 25, 11, false}, {75, 25, 0, true},
      {75, 25, -1, false}, {30, 75, 10, true}, {30, 75, 11, false},
  };
  for (auto& f : faelle) {
    TGradBtn btn;
    btn.resize(f.w, f.h);
    btn.SetBtnFrameSize(f.size);
    // A refused size is not clamped to the limit: the button keeps the frame of 1 it started with.
    EXPECT_EQ(btn.BtnFrameSize(), f.accepted ? f.size : 1) << f.w << "x" << f.h << " size " << f.size;
  }
}

// The frame is two pixels wide, so (1, 1) and (38, 15) still belong to it while (2, 2) is already
// face. At the corners (39, 0) and (0, 29), where a light and a dark edge meet, the shadow colour
// wins when the button is up.
TEST(GradBtn, FrameLightAndDarkEdgesSwapWhenPressed) {
  TGradBtn btn;
  btn.resize(40, 30);
  btn.SetBtnFrameSize(2);
  btn.SetBtnHiliteClr(clRed);
  btn.SetBtnShadowClr(clBlue);
  // Equal begin and end colours keep the face white in both states, so a difference between them
  // comes from the frame.
  btn.SetBeginColor(clWhite);
  btn.SetEndColor(clWhite);
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
  struct {
    QPoint p;
    QRgb up;
  } pixels[] = {
      {{0, 0}, red},   {{1, 1}, red},    {{20, 0}, red},   {{0, 15}, red},   {{39, 0}, blue},
      {{0, 29}, blue}, {{39, 29}, blue}, {{38, 15}, blue}, {{20, 28}, blue}, {{2, 2}, white},
  };
  const QImage& released = btn.PaintFace();
  // The released pixels are compared before the state changes, so the test does not depend on
  // whether a later PaintFace call reuses the same image.
  for (auto& px : pixels) EXPECT_EQ(released.pixel(px.p), px.up) << px.p.x() << "," << px.p.y();
  btn.SetIsUp(false);
  const QImage& pressed = btn.PaintFace();
  for (auto& px : pixels) {
    // Red and blue change places and white stays, which also covers the face pixel.
    QRgb down = px.up == red ? blue : px.up == blue ? red : px.up;
    EXPECT_EQ(pressed.pixel(px.p), down) << px.p.x() << "," << px.p.y();
  }
}

// A white face with a black caption drawn plainly, so that the caption's pixels are all that is dark.
QImage Beschriftet(const QString& caption) {
  TGradBtn btn;
  btn.resize(60, 30);
  btn.SetBtnFrameSize(0);
  btn.SetBeginColor(clWhite);
  btn.SetEndColor(clWhite);
  btn.SetTextStyle(tsNormal);
  TFontData f;
  f.Height = -14;
  btn.SetFont(f);
  btn.SetCaption(caption);
  // The deep copy stays valid after the local button is destroyed on return.
  return btn.PaintFace().copy();
}

// Counts the rows from vonZeile down that hold at least one dark pixel; the break makes a row
// count once however many it has. A start row below the image gives 0. Red alone is enough to
// judge by, since the callers pass a black caption on white.
int DunkleZeilenAb(const QImage& img, int vonZeile) {
  int n = 0;
  for (int y = vonZeile; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qRed(img.pixel(x, y)) < 128) {
        ++n;
        break;
      }
  return n;
}

// The lowest row that holds a dark pixel.
int UntersteDunkleZeile(const QImage& img) {
  for (int y = img.height() - 1; y >= 0; --y)
    for (int x = 0; x < img.width(); ++x)
      if (qRed(img.pixel(x, y)) < 128) return y;
  // No dark pixel at all gives -1, which the caller's check for a value above 0 turns into a
  // failure.
  return -1;
}

// A pair of ampersands stands for one visible ampersand, and a single one is a mark that is
// dropped, even at the end of the text. In "&&&Q" the first two make "&" and the third marks the
// Q, leaving "&Q".
TEST(GradBtn, AcceleratorsAreMeasuredWithoutMarksAndUnderlined) {
  TGradBtn btn;
  struct {
    const char* caption;
    const char* ohne;
  } faelle[] = {{"&Ja", "Ja"}, {"A&&B", "A&B"}, {"x&", "x"}, {"&&&Q", "&Q"}, {"plain", "plain"}};
  for (auto& f : faelle) {
    btn.SetCaption(QString::fromUtf8(f.caption));
    EXPECT_EQ(btn.CaptionOhneAccel(), QString::fromUtf8(f.ohne)) << f.caption;
  }

  // The plain letter supplies the reference: its lowest dark row separates the letter from an
  // underline beneath it. The doubled caption shows a further character, so only the rows below
  // that line are examined for it.
  QImage plain = Beschriftet("W"), accel = Beschriftet("&W"), doubled = Beschriftet("W&&");
  int glyphBottom = UntersteDunkleZeile(plain);
  ASSERT_GT(glyphBottom, 0);
  // The same place for the letter: measured without its mark.
  for (int y = 0; y <= glyphBottom; ++y)
    for (int x = 0; x < plain.width(); ++x)
      ASSERT_EQ(plain.pixel(x, y), accel.pixel(x, y)) << x << "," << y;
  EXPECT_GT(DunkleZeilenAb(accel, glyphBottom + 1), 0) << "the accelerator letter is underlined";
  EXPECT_EQ(DunkleZeilenAb(doubled, glyphBottom + 1), 0) << "a doubled ampersand underlines nothing";
}

// Delivers a move with the left button held straight to the widget, even for a point outside it,
// as Qt does while a press holds the mouse. NoButton is the button that caused the event and
// LeftButton the state during it. sendEvent returns after the handler has run, so the caller can
// check the result at once.
void HeldMove(QWidget& w, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

// The fixture does not set a size, so its tests rely on the button's initial size containing (10,
// 10) and not (200, 10).
class GradBtnMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    btn.SetBeginColor(clNavy);
    btn.SetEndColor(clAqua);
    btn.OnClick = [this] { ++clicks; };
    // Qt paints visible widgets only, which the test that counts paint events depends on.
    btn.show();
  }
  TGradBtn btn;
  int clicks = 0;
  const QPoint innen{10, 10}, aussen{200, 10};
};

// The press toggles and the release changes nothing: the first press latches the button down and
// the second brings it up again. The handler stays silent throughout, so code using a latching
// button has to look at its state.
TEST_F(GradBtnMouse, LatchingButtonTogglesOnPressesAndNeverClicks) {
  btn.SetBisteKnopf(true);
  QTest::mousePress(&btn, Qt::LeftButton, {}, innen);
  EXPECT_FALSE(btn.IsUp());
  EXPECT_TRUE(btn.ColorsSwapped());
  QTest::mouseRelease(&btn, Qt::LeftButton, {}, innen);
  EXPECT_FALSE(btn.IsUp()) << "stays down after the release";
  QTest::mousePress(&btn, Qt::LeftButton, {}, innen);
  QTest::mouseRelease(&btn, Qt::LeftButton, {}, innen);
  EXPECT_TRUE(btn.IsUp());
  EXPECT_FALSE(btn.ColorsSwapped());
  EXPECT_EQ(btn.BeginColor(), clNavy);
  EXPECT_EQ(clicks, 0);
  // A held mouse that leaves and re-enters toggles again.
  QTest::mousePress(&btn, Qt::LeftButton, {}, innen);
  // Leaving does not undo the press; it is the re-entry below that toggles.
  HeldMove(btn, aussen);
  EXPECT_FALSE(btn.IsUp());
  HeldMove(btn, innen);
  EXPECT_TRUE(btn.IsUp());
  QTest::mouseRelease(&btn, Qt::LeftButton, {}, innen);
  EXPECT_TRUE(btn.IsUp());
  // Keys do not click a latching button either.
  QTest::keyClick(&btn, Qt::Key_Return);
  EXPECT_TRUE(btn.IsUp());
  EXPECT_EQ(clicks, 0);
}

TEST_F(GradBtnMouse, MomentaryButtonClicksOnReleaseInside) {
  QTest::mousePress(&btn, Qt::LeftButton, {}, innen);
  EXPECT_FALSE(btn.IsUp());
  EXPECT_TRUE(btn.ColorsSwapped());
  QTest::mouseRelease(&btn, Qt::LeftButton, {}, innen);
  EXPECT_TRUE(btn.IsUp());
  EXPECT_FALSE(btn.ColorsSwapped());
  EXPECT_EQ(clicks, 1);
  // Other buttons change nothing.
  QTest::mousePress(&btn, Qt::RightButton, {}, innen);
  EXPECT_TRUE(btn.IsUp());
  QTest::mouseRelease(&btn, Qt::RightButton, {}, innen);
  EXPECT_EQ(clicks, 1);
}

// While the button is held, IsUp follows the pointer: leaving releases the button and coming back
// presses it again. Whether a click results depends on where the release happens, not on how often
// the edge was crossed.
TEST_F(GradBtnMouse, MomentaryButtonLeftWhileHeldReleasesAndReentryPressesAgain) {
  QTest::mousePress(&btn, Qt::LeftButton, {}, innen);
  HeldMove(btn, aussen);
  EXPECT_TRUE(btn.IsUp());
  EXPECT_FALSE(btn.ColorsSwapped());
  HeldMove(btn, innen);
  EXPECT_FALSE(btn.IsUp());
  HeldMove(btn, aussen);
  QTest::mouseRelease(&btn, Qt::LeftButton, {}, aussen);
  EXPECT_TRUE(btn.IsUp());
  EXPECT_EQ(clicks, 0) << "released outside: no click";

  // Out and back in before the release still adds up to exactly one click.
  QTest::mousePress(&btn, Qt::LeftButton, {}, innen);
  HeldMove(btn, aussen);
  HeldMove(btn, innen);
  QTest::mouseRelease(&btn, Qt::LeftButton, {}, innen);
  EXPECT_TRUE(btn.IsUp());
  EXPECT_EQ(clicks, 1);
}

TEST_F(GradBtnMouse, KeyboardClickKeepsTheColours) {
  btn.SetCaption("&Los");
  QTest::keyClick(&btn, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  // The letter marked in "&Los" clicks without a modifier key; X, which is not marked, leaves the
  // count at 2.
  QTest::keyClick(&btn, Qt::Key_L);
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(&btn, Qt::Key_X);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(btn.IsUp());
  EXPECT_FALSE(btn.ColorsSwapped());
  EXPECT_EQ(btn.BeginColor(), clNavy);
  EXPECT_EQ(btn.EndColor(), clAqua);
  btn.setEnabled(false);
  QTest::keyClick(&btn, Qt::Key_Return);
  EXPECT_EQ(clicks, 2) << "a disabled button takes no keys";
}

// Counts the paint events of the object it filters. Returning false passes the event on, so the
// widget still paints itself.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(GradBtnMouse, ReleasedFaceIsPaintedBeforeTheClickHandler) {
  PaintCounter counter;
  QTest::mousePress(&btn, Qt::LeftButton, {}, innen);
  // Works off the painting caused by the press before the filter is installed, so that counted
  // paints belong to the release.
  QApplication::processEvents();
  btn.installEventFilter(&counter);
  bool upInHandler = false;
  int paintsInHandler = 0;
  // Replaces the fixture's counting handler. It captures locals by reference, so it must not be
  // called after this test body ends.
  btn.OnClick = [&] {
    upInHandler = btn.IsUp();
    paintsInHandler = counter.paints;
  };
  QTest::mouseRelease(&btn, Qt::LeftButton, {}, innen);
  EXPECT_TRUE(upInHandler);
  // The release is sent directly and no event loop runs before the handler, so a paint that was
  // merely scheduled would leave this count at 0.
  EXPECT_GE(paintsInHandler, 1);
}
}  // namespace

namespace {
// Text edges are blended into the white face, so pixels are told apart by
// their leading channel: 'R' red, 'B' blue, 'G' green, 'K' black, 0 none.
char Art(QRgb c) {
  int r = qRed(c), g = qGreen(c), b = qBlue(c);
  // The margins of 50 let half-blended colours keep their kind: red on white gives about (255,
  // 128, 128), still 'R'. Half-blended black is an even grey and counts as none.
  if (r < 80 && g < 80 && b < 80) return 'K';
  if (r > g + 50 && r > b + 50) return 'R';
  if (b > r + 50 && b > g + 50) return 'B';
  if (g > r + 50 && g > b + 50) return 'G';
  return 0;
}

bool Enthaelt(const QImage& img, char art) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (Art(img.pixel(x, y)) == art) return true;
  return false;
}

// The kind of the first coloured pixel from the top.
char Oberste(const QImage& img) {
  // Rows are scanned from the top, so the first hit belongs to the copy that reaches highest.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (char a = Art(img.pixel(x, y))) return a;
  return 0;
}

// The light shade adds the highlight copy to the text and the heavy one adds the shadow copy as
// well. A raised caption has the highlight uppermost; an inset one has the shadow or, without it,
// the text. The disabled rows lack the black text, and the disabled colour is checked through the
// uppermost pixel of the plain style.
TEST(GradBtn, CaptionCopiesByTextStyle) {
  const char hell = 'R', schatten = 'B', schrift = 'K', grau = 'G';
  struct {
    TTextStyle style;
    TShadeType shade;
    bool enabled;
    bool mitHell, mitSchatten, mitSchrift;
    char oben;  // the copy that reaches highest: the one drawn at (-1, -1), else the plain one
  } faelle[] = {
      {tsNormal, stHeavy, true, false, false, true, schrift},
      {tsRaised, stLight, true, true, false, true, hell},
      {tsRaised, stHeavy, true, true, true, true, hell},
      {tsInset, stLight, true, true, false, true, schrift},
      {tsInset, stHeavy, true, true, true, true, schatten},
      {tsNormal, stLight, false, true, false, false, grau},
      {tsRaised, stHeavy, false, true, true, false, schatten},
  };
  for (auto& f : faelle) {
    // A disabled holder leaves the button's own look alone.
    QWidget halter;
    halter.setEnabled(false);
    // The enabled rows get the disabled holder as parent, which makes Qt report the button as
    // disabled too. The holder is declared first, so the button is destroyed before it and is not
    // deleted a second time as its child.
    TGradBtn btn(f.enabled ? &halter : nullptr);
    btn.resize(60, 30);
    btn.SetBtnFrameSize(0);
    btn.SetBeginColor(clWhite);
    btn.SetEndColor(clWhite);
    btn.SetTxtHiliteClr(clRed);
    btn.SetTxtShadowClr(clBlue);
    btn.SetDisabledColor(RGBColor(0, 128, 0));
    btn.SetTextStyle(f.style);
    btn.SetTextShadeType(f.shade);
    TFontData font;
    font.Height = -24;
    font.Style = fsBold;
    btn.SetFont(font);
    btn.SetCaption("I");
    // Only disabling the button itself selects the disabled look.
    if (!f.enabled) btn.setEnabled(false);
    const QImage& img = btn.PaintFace();
    SCOPED_TRACE(testing::Message() << "style " << int(f.style) << " shade " << int(f.shade) << " enabled "
                                    << f.enabled);
    EXPECT_EQ(Enthaelt(img, hell), f.mitHell);
    EXPECT_EQ(Enthaelt(img, schatten), f.mitSchatten);
    EXPECT_EQ(Enthaelt(img, schrift), f.mitSchrift);
    EXPECT_EQ(Oberste(img), f.oben);
  }
}
}  // namespace
