/*
 * Checks the seven-segment display from its pixels up to its settings dialog. Digit bitmaps are
 * sampled at the middle of the segments, the padded text is read back, and the panel element is
 * resized, stored and reloaded. The dialog test queues functions in a scripted host;
 * ShowProperties runs the next one in place of a user, and its return value decides whether the
 * colours are taken over. The language is a global, which that test sets and puts back to 0.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "LcdDisplay.h"
#include "ScriptedDialogHost.h"
#include "Seg7.h"
#include "Seg7Dlg.h"
#include "Sprache.h"

namespace {
QByteArray Bytes(const TMemoryStream& s) { return QByteArray(reinterpret_cast<const char*>(s.Memory()), int(s.Size())); }

// The middle of each segment a..g of a digit 20 wide and 30 high with lines 5 wide.
const QPoint kMitten[7] = {{10, 2}, {17, 8}, {17, 22}, {10, 27}, {2, 22}, {2, 8}, {10, 15}};

// The lit segments of a digit bitmap as letters.
QString Leuchtend(const TLcdDisplay& d, const QImage& bild) {
  QString s;
  for (int k = 0; k < 7; ++k) {
    QColor c = bild.pixelColor(kMitten[k]);
    // A pixel in neither light colour fails the test instead of counting as dark, so a sample
    // point that misses its segment cannot go unnoticed.
    if (c == ToQColor(d.LightOnColor()))
      s += QChar('a' + k);
    else
      EXPECT_EQ(c, ToQColor(d.LightOffColor())) << char('a' + k);
  }
  return s;
}

TEST(LcdDisplay, DigitPatterns) {
  TLcdDisplay d;
  d.SetBisteSeg7(false);
  const char* muster[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  for (int z = 0; z <= 9; ++z) EXPECT_EQ(Leuchtend(d, d.Ziffer(z)), muster[z]) << z;
  EXPECT_EQ(Leuchtend(d, d.Ziffer(-1)), "g") << "the minus sign";
  EXPECT_EQ(d.Ziffer(0).pixelColor(0, 14), ToQColor(clOlive)) << "the background between the segments";
}

TEST(LcdDisplay, SegmentsOneByOne) {
  TLcdDisplay d;
  EXPECT_TRUE(d.BisteSeg7());
  EXPECT_EQ(Leuchtend(d, d.Ziffer(0)), "");
  d.SetSeg(1, true);
  d.SetSeg(2, true);
  d.SetSeg(3, true);
  EXPECT_EQ(Leuchtend(d, d.Ziffer(0)), "abc") << "a 7";
  EXPECT_EQ(Leuchtend(d, d.Ziffer(5)), "abc") << "every character shows bitmap 0";
  // SetSeg counts from 1 and the mask from bit 0, so segments 1 to 3 make 0x07. Clearing segment 7
  // further down drops bit 6 and takes 0x7F to 0x3F.
  EXPECT_FALSE(d.SetSegmente(0x07)) << "the same pattern changes nothing";
  EXPECT_TRUE(d.SetSegmente(0x7F));
  EXPECT_EQ(Leuchtend(d, d.Ziffer(0)), "abcdefg");
  d.SetSeg(7, false);
  EXPECT_FALSE(d.Seg(7));
  EXPECT_EQ(d.Segmente(), 0x3F);
}

TEST(LcdDisplay, ValueIsZeroPaddedToTheDigits) {
  TLcdDisplay d;
  EXPECT_EQ(d.size(), QSize(168, 36));
  EXPECT_EQ(d.Text(), "000000");
  // The digit count is a minimum: 123 in two places stays 123. The sign comes on top of the
  // padding, so -5 in three places gives -005.
  for (auto [n, v, text] : {std::tuple{4, 42, "0042"}, {1, 7, "7"}, {2, 123, "123"}, {3, -5, "-005"}, {0, 3, "3"}}) {
    d.SetNumDigits(n);
    d.SetValue(v);
    EXPECT_EQ(d.Text(), text) << n << " " << v;
  }
  // "0042" in four places 42 pixels apart; only 4 and 2 light their middle segment.
  d.SetBisteSeg7(false);
  d.SetNumDigits(4);
  d.SetValue(42);
  QImage bild = d.grab().toImage();
  const bool mitte[4] = {false, false, true, true};
  // A 20 x 30 digit centred in a 42 x 36 cell starts at (11, 3), and (10, 15) within it is the
  // middle of segment g, which puts the first sample at (21, 18).
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(bild.pixelColor(11 + 42 * i + 10, 3 + 15), ToQColor(mitte[i] ? clLime : clGreen)) << i;
  EXPECT_EQ(bild.pixelColor(5, 18), ToQColor(clOlive));
}

TEST(Seg7, DigitFillsTheElement) {
  T7Segment s;
  EXPECT_EQ(s.size(), QSize(25, 50));
  TLcdDisplay* a = s.Anzeige();
  EXPECT_EQ(a->NumDigits(), 1);
  EXPECT_EQ(a->BackgroundColor(), clBlack);
  EXPECT_EQ(a->geometry(), QRect(0, 0, 25, 50));
  EXPECT_EQ(a->DigitWidth(), 21);
  EXPECT_EQ(a->DigitHeight(), 46);
  EXPECT_EQ(a->DigitLineWidth(), 8);
  s.show();
  s.resize(40, 60);
  EXPECT_EQ(a->DigitHeight(), 56);
  EXPECT_EQ(a->DigitWidth(), 36);
  EXPECT_EQ(a->DigitLineWidth(), 9);
  s.resize(4, 4);
  EXPECT_EQ(s.size(), QSize(10, 16));
}

TEST(Seg7, RecordRoundTrip) {
  T7Segment s;
  s.ElementNummer = 4;
  s.resize(40, 60);
  s.Anzeige()->SetLightOnColor(clRed);
  s.Anzeige()->SetLightOffColor(clMaroon);
  TMemoryStream m;
  TWriter w(m);
  s.WriteData(m, w);
  // The small integers carry a leading 02, so 0228 is 40 and 023c is 60. The colours are four
  // plain bytes, lowest first, which is why clRed begins with ff.
  EXPECT_EQ(Bytes(m).toHex(), QByteArray("020408" "0228" "023c" "ff000000" "80000000"));
  T7Segment neu;
  m.SetPosition(0);
  TReader r(m);
  // Writing leaves the stream at its end, hence the rewind before the reader is made. The new
  // element is never shown, so its digit height of 56 has to come from the reading itself and not
  // from a resize event.
  neu.ReadData(m, r, 2);
  EXPECT_EQ(m.Remaining(), 0);
  EXPECT_EQ(neu.size(), QSize(40, 60));
  EXPECT_EQ(neu.Anzeige()->DigitHeight(), 56);
  EXPECT_EQ(neu.Anzeige()->LightOnColor(), clRed);
  EXPECT_EQ(neu.Anzeige()->LightOffColor(), clMaroon);
}

TEST(Seg7Dlg, ColourPairsWithAPreviewOfTheDigitTwo) {
  ScriptedDialogHost host;
  T7Segment s;
  s.userEdit = true;
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TSeg7Dlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "7-Segement-Anzeige");
    EXPECT_EQ(dlg.CB_Farbe->currentIndex(), 2) << "lime is green";
    EXPECT_FALSE(dlg.Vorschau->BisteSeg7());
    EXPECT_EQ(dlg.Vorschau->Text(), "2");
    EXPECT_EQ(dlg.Vorschau->DigitWidth(), 26);
    EXPECT_EQ(dlg.Vorschau->DigitHeight(), 43);
    EXPECT_EQ(dlg.Vorschau->DigitLineWidth(), 7);
    dlg.CB_Farbe->setCurrentIndex(5);
    EXPECT_EQ(dlg.Vorschau->LightOnColor(), clFuchsia);
    EXPECT_EQ(dlg.Vorschau->LightOffColor(), clPurple);
    return int(mrOk);
  });
  s.ShowProperties();
  EXPECT_EQ(s.Anzeige()->LightOnColor(), clFuchsia);
  EXPECT_EQ(s.Anzeige()->LightOffColor(), clPurple);

  Sprache = 1;
  s.Anzeige()->SetLightOnColor(0x010203);
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TSeg7Dlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "7-segment display");
    EXPECT_EQ(dlg.CB_Farbe->currentIndex(), -1);
    EXPECT_EQ(dlg.CB_Farbe->itemText(6), "turquoise");
    return int(mrCancel);
  });
  s.ShowProperties();
  Sprache = 0;
}
}  // namespace
