/*
 * Draws a chart with one red line to the clipboard, to page images and to a PDF printer, and
 * checks the result by looking for dark, red, silver or black pixels at calculated places. Druck
 * holds the chart and a scripted dialog host; Vorschau adds a printer whose output goes to a
 * temporary file. For the preview tests, functions queued in the host act as the user while Print
 * has the dialog open. Most expected positions are chart coordinates times the print scale, which
 * is 2 on a page twice the chart's width.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "GrafLabel.h"
#include "GrafTestHelfer.h"
#include "Kommentar.h"
#include "PaintBox.h"
#include "PrTextDlg.h"
#include "PreviewDlg.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

using namespace grafttest;

namespace {
// Rows of text found below a row: top, bottom and the left and right ends of their dark pixels.
struct TZeile {
  // Both ends are inclusive, so a single row of pixels has oben equal to unten.
  int oben, unten, links, rechts;
};
// Scans downwards from abZeile and joins neighbouring rows that hold dark pixels; a blank row ends
// an entry. Dark rows 5 to 9 and 12 to 14 give two entries, and an image without dark pixels gives
// an empty vector.
std::vector<TZeile> Zeilen(const QImage& img, int abZeile) {
  std::vector<TZeile> z;
  bool drin = false;
  for (int y = abZeile; y < img.height(); ++y) {
    int l = -1, r = -1;
    for (int x = 0; x < img.width(); ++x)
      if (Dunkel(img.pixelColor(x, y))) {
        // The scan runs from left to right, so l keeps the first dark column and r ends at the
        // last.
        if (l < 0) l = x;
        r = x;
      }
    if (l >= 0) {
      // Only the first row after a gap opens an entry; the rows below it extend its bottom and
      // widen its sides.
      if (!drin) z.push_back({y, y, l, r});
      z.back().unten = y;
      z.back().links = std::min(z.back().links, l);
      z.back().rechts = std::max(z.back().rechts, r);
    }
    drin = l >= 0;
  }
  return z;
}

// The first dark pixel from the top in a column.
int ObersteDunkle(const QImage& img, int x) {
  for (int y = 0; y < img.height(); ++y)
    if (Dunkel(img.pixelColor(x, y))) return y;
  // A column without dark pixels gives -1, which cannot be mistaken for a row.
  return -1;
}

// A chart 565 x 242 with the view 0..500 x 0..200 and a red line at y = 100.
class Druck : public ::testing::Test {
 protected:
  void SetUp() override {
    Groesse(g);
    g.SetTimeMode(false);
    g.SetRange(0, 500, 0, 200);
    k = g.AddKurve();
    // The curve is given the addresses of the fixture's own points, so these must stay valid while
    // the chart draws.
    k->Punkte = {&a, &b};
  }
  QImage Seite(int w, int h) {
    QImage seite(w, h, QImage::Format_RGB32);
    seite.fill(Qt::white);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(g.Drucke(seite, false));
    return seite;
  }
  TGraf g;
  TKurve* k = nullptr;
  TKurvenPunkt a{0, 100}, b{500, 100};
  ScriptedDialogHost host;
};

TEST_F(Druck, TheClipboardGetsTheChartAtItsSizeWithoutItsFrame) {
  // Offsets other than zero show that the copy ignores them: the frame is still expected at (48,
  // 13), and both offsets are zero afterwards.
  g.OffsetX = 7;
  g.OffsetY = 9;
  g.CopyToClipboard();
  const QImage bild = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(bild.size(), QSize(W, H));
  // Scale 1 from (0, 0): the plot area's frame at (48, 13), the curve 100 rows below it.
  EXPECT_TRUE(Dunkel(bild.pixelColor(48, 100)));
  EXPECT_TRUE(Dunkel(bild.pixelColor(300, 13)));
  EXPECT_EQ(bild.pixelColor(300, 12), QColor(Qt::white)) << "no bevels, no button face";
  EXPECT_EQ(bild.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_TRUE(Rot(bild.pixelColor(300, 13 + 100)));
  // The unit texts in black.
  const QRect t(48 + g.XEinheit->x() - 2, 13 + g.XEinheit->y() - 2, g.XEinheit->width(), g.XEinheit->height());
  EXPECT_GT(Zaehle(bild, t, [](QColor c) { return c == QColor(Qt::black); }), 5);
  EXPECT_EQ(g.OffsetX, 0);
  EXPECT_EQ(g.OffsetY, 0);
}

TEST_F(Druck, APageIsFilledInItsWidthOrInItsHeightWithTheTextsBelow) {
  // Portrait: the chart's width fills the page's, scale 2.
  // Frame lines of width 2 lie centred on their rows.
  QImage seite = Seite(2 * W, 2000);
  // The frame's top lies at chart row 13, thus at 2 * 13 = 26 on the page; one pixel of tolerance
  // allows for the line's width.
  EXPECT_NEAR(ObersteDunkle(seite, 2 * 300), 26, 1);
  EXPECT_TRUE(Dunkel(seite.pixelColor(96, 200)));
  EXPECT_TRUE(Dunkel(seite.pixelColor(2 * (48 + 501) - 1, 200)));
  // The right frame line is centred on 2 * (48 + 501) = 1098, so three pixels further on the page
  // is white again.
  EXPECT_EQ(seite.pixelColor(2 * (48 + 501) + 3, 200), QColor(Qt::white));
  EXPECT_TRUE(Rot(seite.pixelColor(600, 26 + 201)));
  // Landscape: the height holds the chart, one font height and two thirds of one per comment line.
  struct {
    // The chart's 242 rows and a font height of 17 make 259. Three comment lines add 3 * 17 * 2 /
    // 3 = 34, giving 293. The frame's top at row 13 then lands at 13 * 600 / 259, about 30, or at
    // 13 * 600 / 293, about 27.
    int kommentare, oben;
  } faelle[] = {{0, 30}, {3, 27}};  // scale 600/259 and 600/293
  for (auto& f : faelle) {
    g.Kommentarzeilen.clear();
    for (int i = 0; i < f.kommentare; ++i) g.Kommentarzeilen << "x";
    seite = Seite(2000, 600);
    EXPECT_NEAR(ObersteDunkle(seite, 900), f.oben, 1) << f.kommentare;
  }
}

TEST_F(Druck, ZoomAndOffsetScaleAndMoveThePicture) {
  struct {
    int position;
    double zoom;
    int spalte, oben;
  } faelle[] = {{100, 1, 600, 25}, {0, 10, 1000, 250}, {200, 0.1, 60, 3}};
  for (auto& f : faelle) {
    g.SetPrintZoom(f.position);
    EXPECT_DOUBLE_EQ(g.PrintZoom, f.zoom);
    const QImage seite = Seite(2 * W, 2000);
    EXPECT_NEAR(ObersteDunkle(seite, f.spalte), f.oben, 1) << f.position;
  }
  g.SetPrintZoom(100);
  // Taken with the same zoom and column as the second page, so that the difference holds nothing
  // but the offset.
  const int ohne = ObersteDunkle(Seite(2 * W, 2000), 600);
  g.OffsetY = 30;
  EXPECT_EQ(ObersteDunkle(Seite(2 * W, 2000), 600), ohne + 2 * 30) << "30 chart pixels at the print scale";
}

TEST_F(Druck, BlackAndWhiteMakesGridAndCurvesBlack) {
  auto silber = [](QColor c) { return c == QColor(192, 192, 192); };
  QImage farbig(2 * W, 2000, QImage::Format_RGB32);
  farbig.fill(Qt::white);
  ASSERT_TRUE(g.Drucke(farbig, false));
  QImage sw(2 * W, 2000, QImage::Format_RGB32);
  sw.fill(Qt::white);
  ASSERT_TRUE(g.Drucke(sw, true));
  // Lies inside the plot frame, whose left and top lines are at 96 and 26, so that only the grid
  // and the curve are counted.
  const QRect flaeche(100, 30, 990, 390);
  EXPECT_GT(Zaehle(farbig, flaeche, silber), 500);
  EXPECT_GT(Zaehle(farbig, flaeche, Rot), 1000);
  EXPECT_EQ(Zaehle(sw, flaeche, silber), 0);
  EXPECT_EQ(Zaehle(sw, flaeche, Rot), 0);
  // Row 227 is where the red line lies in colour; it must turn black and not vanish.
  EXPECT_EQ(sw.pixelColor(600, 227), QColor(Qt::black));
}

TEST_F(Druck, AnnotationsArePrintedOnlyWhenTheirPointLiesInTheView) {
  TKommentar* kk = g.Raster->AddKommentar(100, 150);
  kk->SetCaption("WWWWWW");
  // The label's place on the page at scale 2, drawn in by two pixels on each side.
  const QRect label(2 * (48 + kk->x() - 2) + 2, 2 * (13 + kk->y() - 2) + 2, 2 * kk->width() - 4, 2 * kk->height() - 4);
  EXPECT_GT(Zaehle(Seite(2 * W, 2000), label, Dunkel), 50);
  // 600 lies beyond the view's right end at 500. Only the point moves, so the same rectangle can
  // be searched again.
  kk->PunktX = 600;
  EXPECT_EQ(Zaehle(Seite(2 * W, 2000), label, Dunkel), 0);
  EXPECT_TRUE(kk->isVisibleTo(&g)) << "the label stays on screen";
}

TEST_F(Druck, AWideHeadlineShrinksToThePlotWidth) {
  g.OffsetY = 60;  // as the preview shows it when dragged down
  // Taken in chart pixels; on the page the panel is twice as wide.
  const int pb = g.PlotPanel->width();
  for (const QString& h : {QStringLiteral("Ab"), QString(100, 'W')}) {
    g.Headline = h;
    const QImage seite = Seite(2 * W, 2000);
    // Above the frame and the top y label.
    const std::vector<TZeile> z = Zeilen(seite.copy(0, 0, seite.width(), 2 * 61), 0);
    // The strip ends at row 122, while the frame, moved down by 60, begins near 2 * (13 + 60) =
    // 146. Its line can therefore not be taken for the headline.
    ASSERT_FALSE(z.empty());
    const TZeile& kopf = z.front();
    // Centred over the plot panel; a wide one in a font that makes it about as wide as the panel.
    EXPECT_NEAR((kopf.links + kopf.rechts) / 2, 2 * (52 + pb / 2), 8) << h.size();
    // The short headline does not need to fill the panel, so only the line of 100 letters is
    // measured, to within a tenth of the panel's width.
    if (h.size() > 2) {
      EXPECT_NEAR(kopf.rechts - kopf.links, 2 * pb, 2 * pb / 10);
    }
  }
}

TEST_F(Druck, AWideCommentLineShrinksItselfAndTheLinesAfterIt) {
  const int unten = 2 * (H - 11);  // below the x strip
  g.Kommentarzeilen = {"WWWW"};
  const std::vector<TZeile> allein = Zeilen(Seite(2 * W, 2000), unten);
  g.Kommentarzeilen = {QString(60, 'W'), "WWWW"};
  const std::vector<TZeile> danach = Zeilen(Seite(2 * W, 2000), unten);
  ASSERT_EQ(allein.size(), 1u);
  // The same four letters are last on both pages, so back() compares like with like, whatever rows
  // the long line produces above.
  ASSERT_FALSE(danach.empty());
  EXPECT_EQ(allein.back().links, danach.back().links) << "each line begins at x = 52";
  // The second line must be at least 15 percent narrower than when it stands alone, which shows
  // that the reduced font stays in use.
  EXPECT_LT(danach.back().rechts - danach.back().links, (allein.back().rechts - allein.back().links) * 85 / 100);
  EXPECT_LT(danach.back().unten - danach.back().oben, allein.back().unten - allein.back().oben);
}

TEST_F(Druck, APageThatCannotBeBegunIsReported) {
  // A null image has no pixels to paint on, so painting cannot begin.
  QImage leer;
  EXPECT_FALSE(g.Drucke(leer, false));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Der Druckauftrag konnte nicht begonnen werden.");
}

// The printer writes to a file in a temporary directory, so the file's existence tells whether
// anything was printed. It is declared after dir and therefore destroyed before the directory is
// removed.
class Vorschau : public Druck {
 protected:
  void SetUp() override {
    Druck::SetUp();
    ASSERT_TRUE(dir.isValid());
    datei = dir.filePath("seite.pdf");
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Portrait);
  }
  // The cast to a reference throws std::bad_cast if the host is handed some other dialog.
  static TPreviewDlg& Dlg(QDialog& d) { return dynamic_cast<TPreviewDlg&>(d); }
  QTemporaryDir dir;
  QString datei;
  QPrinter drucker{QPrinter::ScreenResolution};
};

TEST_F(Vorschau, OKPrintsThePageIntoTheChosenPrinter) {
  host.dialogs.push_back([](QDialog&) { return int(mrOk); });
  g.Print(&drucker);
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  EXPECT_GT(f.size(), 1000);
  // The chart points to its preview only while the dialog is open.
  EXPECT_EQ(g.Vorschau, nullptr);
}

TEST_F(Vorschau, CancelPrintsNothing) {
  // No answer is queued here; the host still notes the title, and Print must treat the result as a
  // cancel.
  g.Print(&drucker);
  ASSERT_EQ(host.dialogTitles.size(), 1u);
  EXPECT_EQ(host.dialogTitles[0], "Schreiber-Druckvorschau");
  EXPECT_FALSE(QFile::exists(datei));
  EXPECT_EQ(g.OffsetY, g.YEinheit->Font.Height) << "printing begins one font height down";
}

TEST_F(Vorschau, ThePreviewScalesMovesAndInscribesWhatIsPrinted) {
  g.Headline = "alt";
  g.Kommentarzeilen = {"eins", "zwei"};
  host.dialogs.push_back([this](QDialog& d) {
    TPreviewDlg& v = Dlg(d);
    EXPECT_EQ(g.Vorschau, &v);
    EXPECT_EQ(v.TextDlg->HeadlineEdit->text(), "alt");
    EXPECT_EQ(v.TextDlg->Memo1->toPlainText(), "eins\nzwei");
    v.resize(800, 600);
    v.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
    // Shown: zoom 1, the printer's name (none for a file: the caption stays), the paper in the page's proportions.
    EXPECT_EQ(v.ZoomScroller->value(), 100);
    EXPECT_DOUBLE_EQ(g.PrintZoom, 1);
    EXPECT_EQ(v.windowTitle(), "Schreiber-Druckvorschau");
    EXPECT_EQ(v.Paper->height(), v.pvPanel->height() - 10);
    EXPECT_NEAR(double(v.Paper->width()) / v.Paper->height(), double(drucker.width()) / drucker.height(), 0.01);
    EXPECT_EQ(v.pvPaintBox->size(), v.Paper->size());
    // The paint box shows the chart.
    QImage bild = v.pvPaintBox->grab().toImage();
    EXPECT_GT(Zaehle(bild, bild.rect(), Rot), 20);
    // Zoom bar: top ten times, bottom a tenth.
    v.ZoomScroller->setValue(0);
    EXPECT_DOUBLE_EQ(g.PrintZoom, 10);
    v.ZoomScroller->setValue(200);
    EXPECT_DOUBLE_EQ(g.PrintZoom, 0.1);
    v.ZoomScroller->setValue(100);
    // Dragging the page down by 30 pixels.
    QTest::mousePress(v.pvPaintBox, Qt::LeftButton, {}, QPoint(40, 40));
    // A move event names no button as its cause; the held left button goes into the next argument,
    // which makes this a drag.
    QMouseEvent zug(QEvent::MouseMove, QPointF(40, 70), v.pvPaintBox->mapToGlobal(QPointF(40, 70)), Qt::NoButton,
                    Qt::LeftButton, {});
    QCoreApplication::sendEvent(v.pvPaintBox, &zug);
    QTest::mouseRelease(v.pvPaintBox, Qt::LeftButton, {}, QPoint(40, 70));
    EXPECT_EQ(v.DragOffsetY, 30);
    // Grabbing paints the box, so the chart's offsets are compared after a repaint with the new
    // drag offset.
    v.pvPaintBox->grab();
    EXPECT_EQ(g.OffsetX, 0);
    EXPECT_EQ(g.OffsetY, 30);
    // The inscription.
    host.dialogs.push_back([](QDialog& t) {
      // This answer is queued while the preview's own answer is still running, and it serves the
      // text dialog that the click opens.
      auto& text = dynamic_cast<TprTextDlg&>(t);
      text.HeadlineEdit->setText("Messung 1");
      text.Memo1->setPlainText("a\nb\n");
      return int(mrOk);
    });
    v.TextBtn->click();
    EXPECT_EQ(g.Headline, "Messung 1");
    // The line break at the end of the memo must not add an empty third line.
    EXPECT_EQ(g.Kommentarzeilen, (QStringList{"a", "b"}));
    v.CB_SW->click();
    // The printer set-up goes through the host too.
    v.BitBtn1->click();
    // Counts the preview itself, the text dialog and the printer set-up.
    EXPECT_EQ(host.dialogTitles.size(), 3u);
    return int(mrOk);
  });
  g.Print(&drucker);
  EXPECT_TRUE(QFile::exists(datei));
  EXPECT_EQ(g.OffsetY, 30) << "the printout used the preview's offset";
}

// The language is set before the dialog is built, so that the texts are read from a fresh dialog
// each time.
TEST(PreviewTexte, BothLanguages) {
  struct {
    int sprache;
    QStringList vorschau, text;
  } faelle[] = {
      {0,
       {"Schreiber-Druckvorschau", "Skalierung", "&Beschriftung...", "s/w-&Druck", "&Setup", "&Drucken", "&Abbruch",
        "Max", "Min"},
       {"Ausdruck beschriften...", "Überschrift", "Kommentar", "Beschriftung fertigstellen"}},
      {1,
       {"Preview", "Magnification", "Inscription...", "&Black&&White", "&Setup", "&Print", "&Cancel", "Max", "Min"},
       {"Inscription for printout", "Headline", "Comment", "&Finished"}},
  };
  for (auto& f : faelle) {
    Sprache = f.sprache;
    TPreviewDlg v;
    EXPECT_EQ((QStringList{v.windowTitle(), v.GroupBox1->title(), v.TextBtn->text(), v.CB_SW->text(),
                           v.BitBtn1->text(), v.OK->text(), v.CancelBtn->text(), v.LabelMax->text(),
                           v.LabelMin->text()}),
              f.vorschau);
    TprTextDlg& t = *v.TextDlg;
    EXPECT_EQ((QStringList{t.windowTitle(), t.Label1->text(), t.Label2->text(), t.OKBtn->text()}), f.text);
    EXPECT_EQ(t.HeadlineEdit->maxLength(), 40);
    EXPECT_TRUE(t.OKBtn->isDefault());
    EXPECT_EQ(v.ZoomScroller->minimum(), 0);
    EXPECT_EQ(v.ZoomScroller->maximum(), 200);
    EXPECT_EQ(v.minimumSize(), QSize(300, 300));
  }
  // Sprache is global, so it is put back for the tests that follow.
  Sprache = 0;
}
}  // namespace
