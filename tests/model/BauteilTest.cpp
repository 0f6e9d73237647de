/*
 * Checks what components share: pin layout, bounds, pin values, change events, the stream record,
 * number texts and painting. A small component with a chosen number of inputs and outputs stands
 * for all of them; it is built at (300, 300), and setting a count lays its pins out anew. The
 * paint tests draw into an image and probe single pixels, found by mapping logical coordinates
 * through the same canvas.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "GrundBT.h"
#include "Segment.h"

namespace {
// Starting drives output 0 high and calculating drives it low, so a test can tell from the output
// which ran last. Both need at least one output.
class TTestBT : public TGrundBT {
  DECLARE_CLASS(TTestBT, TGrundBT)
 public:
  TTestBT(int ein, int aus) {
    Bezeichner = "T";
    SetEingangsAnz(ein);
    SetAusgangsAnz(aus);
  }
  int starts = 0;
  void SimStart() override {
    ++starts;
    SetAusgangDigital(0, true);
  }
  void Berechne() override { SetAusgangDigital(0, false); }
};
}  // namespace

// With m the larger pin count and n the count of the side in question, the body is 40 * (m + 1)
// high. The first pin sits at 20 times 2 * (m + 1) / (n + 1), rounded to the nearest integer and
// halves to the even one. For 9 inputs and 2 outputs, 20 / 3 gives 7 and so 140; for 3 and 8, 18 /
// 4 = 4.5 gives 4 and so 80.
TEST(LayoutPins, BodyAndFirstPinOffset) {
  struct Case {
    int ein, aus;
    int width, height;
    int firstInputY;  // offset below the top, -1 without inputs
    int topOutputY;
  } cases[] = {
      {0, 0, 100, 40, -1, -1},
      {1, 1, 100, 80, 40, 40},   // m = 1: in the middle of the body
      {3, 4, 100, 200, 40, 40},  // m = 4, n = 3: 2.5 goes to 2
      {4, 4, 100, 200, 40, 40},
      {5, 1, 140, 240, 40, 120},
      {3, 8, 140, 360, 80, 40},  // m = 8, n = 3: 4.5 goes to 4
      {9, 2, 160, 400, 40, 140},  // 20 / 3 is nearest to 7
      {16, 1, 160, 680, 40, 340},
  };
  for (const auto& c : cases) {
    TTestBT b(c.ein, c.aus);
    SCOPED_TRACE(testing::Message() << c.ein << " inputs, " << c.aus << " outputs");
    EXPECT_EQ(b.Koerper, TRect(300, 300, 300 + c.width, 300 + c.height));
    if (c.firstInputY >= 0) {
      EXPECT_EQ(b.Eingaenge[0]->X, 260);
      EXPECT_EQ(b.Eingaenge[0]->Y, 300 + c.firstInputY);
    }
    if (c.topOutputY >= 0) {
      // Outputs run from the bottom: the last output takes the top position.
      EXPECT_EQ(b.Ausgaenge.back()->X, 300 + c.width + 40);
      EXPECT_EQ(b.Ausgaenge.back()->Y, 300 + c.topOutputY);
      // Pins of a side are 40 apart, so the first output lies aus - 1 steps below the last.
      EXPECT_EQ(b.Ausgaenge.front()->Y, 300 + c.topOutputY + 40 * (c.aus - 1));
    }
  }
}

TEST(LayoutPins, MirroredSwapsSidesAndOrder) {
  TTestBT b(3, 2);
  b.SetGespiegelt(true);
  EXPECT_EQ(b.Eingaenge[2]->X, b.Koerper.Right + 40);
  EXPECT_LT(b.Eingaenge[2]->Y, b.Eingaenge[0]->Y);  // inputs reversed
  // Outputs turn round too: output 0, otherwise at the bottom, is now on top.
  EXPECT_EQ(b.Ausgaenge[0]->X, b.Koerper.Left - 40);
  EXPECT_LT(b.Ausgaenge[0]->Y, b.Ausgaenge[1]->Y);
}

// Pins end 40 outside the body, so 68 covers them with 28 to spare. Mirroring moves the wide
// margin to the other side.
TEST(GetBounds, GrowsBy8AndTo68OnSidesWithPins) {
  struct Case {
    int ein, aus;
    bool mirrored;
    int left, right;  // relative to the body
  } cases[] = {
      {0, 0, false, -8, 8}, {2, 0, false, -68, 8}, {0, 2, false, -8, 68},
      {2, 1, false, -68, 68}, {2, 0, true, -8, 68}, {0, 1, true, -68, 8},
  };
  for (const auto& c : cases) {
    TTestBT b(c.ein, c.aus);
    b.SetGespiegelt(c.mirrored);
    TRect r = b.GetBounds();
    EXPECT_EQ(r.Left - b.Koerper.Left, c.left) << c.ein << c.aus << c.mirrored;
    EXPECT_EQ(r.Right - b.Koerper.Right, c.right) << c.ein << c.aus << c.mirrored;
    EXPECT_EQ(r.Top, b.Koerper.Top - 8);
    EXPECT_EQ(r.Bottom, b.Koerper.Bottom + 8);
  }
}

TEST(PinAccessors, UnconnectedAndBoundInputs) {
  TTestBT b(2, 1);
  // An open input reads as high digitally, but as 0 or 5 in analogue form, depending on the
  // accessor.
  EXPECT_TRUE(b.GetEingangDigital(0));
  EXPECT_EQ(b.GetEingangAnalog(0), 0.0L);
  EXPECT_EQ(b.GetEingangAnalog5(0), 5.0L);

  TSignal v = 2.5L;
  // The input keeps the address, so the signal must outlive its use. The digital threshold of 2.5
  // itself counts as high.
  b.Quellen[1] = &v;
  EXPECT_TRUE(b.GetEingangDigital(1));
  v = 2.4999L;
  EXPECT_FALSE(b.GetEingangDigital(1));  // read through the reference, no copy
  EXPECT_EQ(b.GetEingangAnalog(1), 2.4999L);
  EXPECT_EQ(b.GetEingangAnalog5(1), 2.4999L);

  b.SetAusgangDigital(0, true);
  EXPECT_EQ(b.Ausgangswerte[0], 5.0L);
  // Analogue outputs are not limited to 0 to 5.
  b.SetAusgangAnalog(0, -1.25L);
  EXPECT_EQ(b.Ausgangswerte[0], -1.25L);
}

TEST(PinCounts, SettingACountResetsPinsAndFiresAroundTheChange) {
  TTestBT b(2, 1);
  TSignal v = 5;
  b.Quellen[0] = &v;
  b.Eingaenge[0]->Verbunden = true;
  std::vector<std::string> events;
  // Set after construction, so the constructor's own count changes are not recorded.
  b.OnPinsChanging = [&](TIOBauteil* x) { events.push_back("changing " + std::to_string(x->EingangsAnz)); };
  b.OnPinsChanged = [&](TIOBauteil* x) {
    events.push_back("changed " + std::to_string(x->EingangsAnz) + " " + x->Eingaenge[2]->Name.toStdString());
  };
  b.SetEingangsAnz(3);
  // The first event still sees the old count; the second sees the new pins in place, or
  // Eingaenge[2] would not exist.
  EXPECT_EQ(events, (std::vector<std::string>{"changing 2", "changed 3 E2"}));
  ASSERT_EQ(b.Quellen.size(), 3u);
  // Every source is dropped, also those of pins that existed before, so connections have to be
  // made again after a change.
  for (auto* q : b.Quellen) EXPECT_EQ(q, nullptr);
  EXPECT_FALSE(b.Eingaenge[0]->Verbunden);
  EXPECT_EQ(b.Ausgaenge[0]->Name, "A0");
}

TEST(SimStop, ReturnsAComponentThatOverridesOnlySimStartToItsStartState) {
  TTestBT b(1, 1);
  b.SimStart();
  b.Berechne();
  EXPECT_EQ(b.Ausgangswerte[0], 0.0L);
  b.SimStop();
  EXPECT_EQ(b.Ausgangswerte[0], 5.0L);
  // SimStop reaches the start state by calling SimStart once more.
  EXPECT_EQ(b.starts, 2);
}

TEST(Record, WrittenAndReadInOrder) {
  TTestBT b(3, 2);
  b.X = 1240;
  b.Y = -60;
  b.Gespiegelt = true;
  TMemoryStream s;
  TWriter w(s);
  b.SaveToStream(s, w);
  // Integers carry a tag for their size: 2 for one byte, 3 for two with the low byte first. 1240
  // is 0x04D8 and gives 03 D8 04; -60 fits one byte as C4. After the leading 4 come X, Y, inputs,
  // outputs and the mirrored flag.
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0x02, 4, 0x03, 0xD8, 0x04, 0x02, 0xC4, 0x02, 3, 0x02, 2, 0x09}));

  TTestBT c(0, 0);
  std::vector<int> counts;
  c.OnPinsChanged = [&](TIOBauteil* x) { counts.push_back(x->EingangsAnz * 10 + x->AusgangsAnz); };
  s.SetPosition(0);
  TReader r(s);
  c.LoadFromStream(s, r, 2);
  // The inputs are set before the outputs: 3 and 0 first, then 3 and 2.
  EXPECT_EQ(counts, (std::vector<int>{30, 32}));
  EXPECT_EQ(c.X, 1240);
  EXPECT_TRUE(c.Gespiegelt);
  EXPECT_EQ(c.Eingaenge[2]->X, c.Koerper.Right + 40);  // laid out mirrored
}

TEST(Record, AbsurdPinCountIsAReadError) {
  TMemoryStream s;
  TWriter w(s);
  // In the record's order, so 2000000 is the input count. Loading must throw and not try to make
  // that many pins.
  for (int v : {4, 0, 0, 2000000, 1}) w.WriteInteger(v);
  w.WriteBoolean(false);
  s.SetPosition(0);
  TReader r(s);
  TTestBT c(0, 0);
  EXPECT_THROW(c.LoadFromStream(s, r, 2), EReadError);
}

TEST(WertToStr, AlwaysAPointAndEightDigits) {
  // Eight significant digits, rounded: 123456789 becomes 1.2345679, and its exponent has four
  // digits.
  struct Case {
    long double v;
    const char* text;
  } cases[] = {
      {0, "0"}, {1.5L, "1.5"}, {-0.25L, "-0.25"}, {12345678, "12345678"}, {1.0L / 3, "0.33333333"},
      {123456789, "1.2345679E0008"}, {0.000001L, "1E-0006"},
  };
  for (const auto& c : cases) EXPECT_EQ(WertToStr(c.v).toStdString(), c.text);
  // Reading takes a comma as well as a point, and text that is no number gives 0.
  EXPECT_EQ(StrToWert("2,5"), 2.5L);
  EXPECT_EQ(StrToWert("-1.25e2"), -125.0L);
  EXPECT_EQ(StrToWert("abc"), 0.0L);
}

TEST(Paint, BodyFillAtTwoZooms) {
  TLogPalette palette{{QColor(230, 240, 248), QColor(255, 255, 246), QColor(230, 230, 230), QColor(210, 210, 250)}};
  TTestBT b(2, 1);
  b.Palette = &palette;
  for (double zoom : {1.0, 5.0}) {
    // Pixels for 254 logical units: 16 at zoom 1, 80 at zoom 5.
    int n = int(std::lround(16 * zoom));
    // Room for 2000 logical units each way. Multiplying before dividing keeps the integer
    // precision: 125 pixels at zoom 1, 629 at zoom 5.
    QImage image(20000 * n / 254 / 10, 20000 * n / 254 / 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    TCanvas c(&p);
    c.SetMapping(254, n);
    c.SelectPalette(&palette);
    b.Paint(c);
    // Painting has to be finished before pixels are read.
    p.end();
    // The middle of the upper body half lies away from the designator.
    QPoint inside = c.LPtoDP({(b.Koerper.Left + b.Koerper.Right) / 2, b.Koerper.Top + 20});
    EXPECT_EQ(QColor(image.pixel(inside)), QColor(230, 230, 230)) << "zoom " << zoom;
    QPoint outside = c.LPtoDP({b.Koerper.Left + 10, b.Koerper.Top - 30});
    EXPECT_EQ(QColor(image.pixel(outside)), QColor(Qt::white)) << "zoom " << zoom;
    QPoint edge = c.LPtoDP({b.Koerper.Left, (b.Koerper.Top + b.Koerper.Bottom) / 2});
    EXPECT_EQ(QColor(image.pixel(edge)), QColor(Qt::black)) << "zoom " << zoom;
  }
}

TEST(Paint, MarkedComponentTurnsRedButKeepsAGreyDesignator) {
  TTestBT b(1, 1);
  b.Eingaenge[0]->Verbunden = true;
  b.SetMarkiert(true);
  QImage image(800, 800, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  TCanvas c(&p);
  c.SetMapping(254, 80);
  b.Paint(c);
  p.end();
  EXPECT_EQ(QColor(image.pixel(c.LPtoDP({b.Koerper.Left, b.Koerper.Top + 20}))), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(c.LPtoDP({b.Eingaenge[0]->X + 20, b.Eingaenge[0]->Y}))), QColor(Qt::red));
  bool grey = false, redText = false;
  // The strip at the bottom of the body where the designator stands. The search stays some pixels
  // inside it, clear of the red outline.
  TRect label = c.LPtoDP(TRect(b.Koerper.Left, b.Koerper.Bottom - 30, b.Koerper.Right, b.Koerper.Bottom - 6));
  for (int y = label.Top + 2; y < label.Bottom - 2; ++y)
    for (int x = label.Left + 4; x < label.Right - 4; ++x) {
      QColor px(image.pixel(x, y));
      // Darker than 200, so a light body fill doesn't count as lettering.
      if (px.red() < 200 && px.red() == px.green() && px.green() == px.blue()) grey = true;
      if (px.red() > 200 && px.green() < 60) redText = true;
    }
  EXPECT_TRUE(grey);
  EXPECT_FALSE(redText);
}

TEST(PinNames, ActiveLowAndEdgeMarksAndLength) {
  TTestBT b(3, 0);
  TIOBauteil::SetPinName(*b.Eingaenge[0], "/R");
  TIOBauteil::SetPinName(*b.Eingaenge[1], "|C");
  TIOBauteil::SetPinName(*b.Eingaenge[2], "ABCDEFGHIJKL");
  // Twelve characters are cut to ten.
  EXPECT_EQ(b.Eingaenge[2]->Name, "ABCDEFGHIJ");
  // "/R" draws an overline above the R: pixels in the name's colour above the text.
  QImage image(800, 800, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  TCanvas c(&p);
  c.SetMapping(254, 80);
  b.Paint(c);
  p.end();
  const TAnschluss& r = *b.Eingaenge[0];
  QPoint over = c.LPtoDP({b.Koerper.Left - 18, r.Y - 27});
  bool line = false;
  // One row either way allows for rounding in the mapping.
  for (int dy = -1; dy <= 1; ++dy)
    if (QColor(image.pixel(over.x(), over.y() + dy)) == QColor(192, 192, 192)) line = true;
  EXPECT_TRUE(line);
}
