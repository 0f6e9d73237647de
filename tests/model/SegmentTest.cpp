/*
 * Checks a single TSegment without a running circuit: the order of its ends, its bounds and hit
 * tests, its stored record and its painting. A segment with an owner is a stub belonging to a
 * component; one without is a plain wire, and hit testing and painting treat the two differently.
 * The record test writes a segment and reads it back, and the paint test draws into an image and
 * samples pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Filer.h"
#include "IOBauteil.h"
#include "Segment.h"

namespace {

TEST(Segment, NormalisingPutsTheEndsInOrderWithTheirDots) {
  struct Case {
    int x1, y1, x2, y2;
    bool dotAnfang, dotEnde;
    int ex1, ey1, ex2, ey2;
    bool eDotAnfang, eDotEnde;
  };
  // Each dot has to travel with its end. In the first row the dot sits at x 300, the start; after
  // the swap 300 is the end, so the dot flag moves to the end as well. A segment of zero length is
  // left as it is.
  const Case cases[] = {
      {300, 40, 100, 40, true, false, 100, 40, 300, 40, false, true},   // right to left
      {60, 500, 60, 200, false, true, 60, 200, 60, 500, true, false},   // bottom to top
      {100, 40, 300, 40, true, false, 100, 40, 300, 40, true, false},   // already in order
      {60, 60, 60, 60, true, false, 60, 60, 60, 60, true, false},       // zero length
  };
  for (const Case& c : cases) {
    TSegment s;
    s.X1 = c.x1, s.Y1 = c.y1, s.X2 = c.x2, s.Y2 = c.y2;
    s.PunktAnfang = c.dotAnfang;
    s.PunktEnde = c.dotEnde;
    s.Normalisiere();
    EXPECT_EQ(s.Anfang(), QPoint(c.ex1, c.ey1));
    EXPECT_EQ(s.Ende(), QPoint(c.ex2, c.ey2));
    EXPECT_EQ(s.PunktAnfang, c.eDotAnfang);
    EXPECT_EQ(s.PunktEnde, c.eDotEnde);
  }
}

TEST(Segment, BoundsReachTheDotRadiusPlusTwo) {
  TSegment s;
  s.X1 = 100, s.Y1 = 40, s.X2 = 300, s.Y2 = 40;
  // The default radius of 8 plus 2 widens the line by 10 on each side: 100 becomes 90 and 300
  // becomes 310. With radius 3 the margin is 5.
  EXPECT_EQ(s.GetBounds(), TRect(90, 30, 310, 50));
  s.PunktRadius = 3;
  EXPECT_EQ(s.GetBounds(), TRect(95, 35, 305, 45));
}

TEST(Segment, InsideMeansStrictlyBetweenTheEnds) {
  TSegment h, v, zero;
  h.X1 = 100, h.Y1 = 40, h.X2 = 300, h.Y2 = 40;
  v.X1 = 60, v.Y1 = 200, v.X2 = 60, v.Y2 = 500;
  // A single point has no inside, and it counts as vertical because both x values are equal.
  zero.X1 = zero.X2 = 60, zero.Y1 = zero.Y2 = 60;
  EXPECT_TRUE(h.LiegtInnen({101, 40}));
  EXPECT_FALSE(h.LiegtInnen({100, 40}));
  EXPECT_FALSE(h.LiegtInnen({300, 40}));
  EXPECT_FALSE(h.LiegtInnen({200, 41}));
  EXPECT_TRUE(v.LiegtInnen({60, 499}));
  EXPECT_FALSE(v.LiegtInnen({60, 500}));
  EXPECT_FALSE(zero.LiegtInnen({60, 60}));
  EXPECT_TRUE(zero.IstVertikal());
}

TEST(Segment, OnlyAStubHasAPinEndAtItsFreeEnd) {
  TIOBauteil owner;
  TSegment wire, input, output;
  wire.X1 = wire.X2 = 500, wire.Y1 = wire.Y2 = 500;
  // Both stubs have zero length, so the expected point is 500,500 whichever end is the free one.
  for (TSegment* s : {&input, &output}) {
    s->X1 = s->X2 = 500;
    s->Y1 = s->Y2 = 500;
    s->Besitzer = &owner;
  }
  input.IstEingang = true;
  EXPECT_FALSE(wire.HitAnschluss({500, 500}));
  for (TSegment* s : {&input, &output}) {
    EXPECT_EQ(s->HitAnschluss({490, 490}), QPoint(500, 500));
    // The hit area includes its lower edge and excludes its upper one: 490 to 509 hits, while 489
    // and 510 miss.
    EXPECT_EQ(s->HitAnschluss({509, 509}), QPoint(500, 500));
    EXPECT_FALSE(s->HitAnschluss({510, 500}));
    EXPECT_FALSE(s->HitAnschluss({500, 510}));
    EXPECT_FALSE(s->HitAnschluss({489, 500}));
  }
}

TEST(Segment, RecordIsKindEndsAndDots) {
  TSegment s;
  s.X1 = 100, s.Y1 = 40, s.X2 = 300, s.Y2 = 40;
  s.PunktEnde = true;
  TMemoryStream m;
  TWriter w(m);
  s.SaveToStream(m, w);
  // The writer buffers, so the stream is complete only after the flush.
  w.FlushBuffer();
  // Int8 2; Int8 100; Int8 40; Int16 300; Int8 40; False; True.
  const std::vector<uint8_t> expected = {2, 2, 2, 100, 2, 40, 3, 0x2C, 0x01, 2, 40, 8, 9};
  EXPECT_EQ(m.Bytes(), expected);

  m.SetPosition(0);
  TReader r(m);
  TSegment back;
  back.LoadFromStream(m, r, 2);
  EXPECT_EQ(back.Anfang(), s.Anfang());
  EXPECT_EQ(back.Ende(), s.Ende());
  EXPECT_FALSE(back.PunktAnfang);
  EXPECT_TRUE(back.PunktEnde);
}

// Drawn at one pixel per unit: the colour at the line and at each dot.
struct PaintCase {
  const char* name;
  bool markiert, zustand, pegel, stub;
  QRgb line, dotStart, dotEnd;
};

TEST(Segment, PaintsItsLevelColourAndOnlyTheDotsThatAreOn) {
  const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), fuchsia = qRgb(255, 0, 255), white = qRgb(255, 255, 255);
  const PaintCase cases[] = {
      {"plain", false, false, false, false, black, black, white},
      {"marked", true, false, false, false, red, red, white},
      {"high level", false, true, true, false, fuchsia, fuchsia, white},
      {"low level", false, true, false, false, black, black, white},
      {"stub", false, false, false, true, white, white, white},
  };
  TIOBauteil owner;
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSegment s;
    s.X1 = 20, s.Y1 = 50, s.X2 = 180, s.Y2 = 50;
    // Only the start dot is switched on, so the far end must stay white in all rows. The stub row
    // expects white everywhere, as an owned segment paints nothing itself.
    s.PunktAnfang = true;
    s.Markiert = c.markiert;
    s.Zustandsanzeige = c.zustand;
    s.Pegel = c.pegel;
    if (c.stub) s.Besitzer = &owner;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    TCanvas canvas(&p);
    s.Paint(canvas);
    // Ends the drawing before the pixels are read.
    p.end();
    EXPECT_EQ(image.pixel(100, 50), c.line);
    EXPECT_EQ(image.pixel(20, 56), c.dotStart);  // below the 5-unit line, inside the dot
    EXPECT_EQ(image.pixel(180, 56), c.dotEnd);
  }
}

}  // namespace
