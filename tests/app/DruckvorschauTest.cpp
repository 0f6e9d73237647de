/*
 * Drives the print preview and the printing behind it: the scale slider, dragging the drawing, the
 * page picture, and output to an image or a PDF printer. The preview runs modally, so the checks
 * are passed to the fixture as a function that the scripted dialog host calls while the print
 * command is still running. What is drawn is judged by counting or measuring pixels that are not
 * white. Some tests skip the modal run and then have to set the sheet on the preview themselves.
 */
#include <gtest/gtest.h>

#include "Nebenfenster.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "Gatter.h"
#include "Platine.h"
#include "Schaltung.h"

namespace {
class Druckvorschau : public Nebenfenster {
 protected:
  void SetUp() override {
    Nebenfenster::SetUp();
    StarteAlle();
    form->show();
    sheet = form->HauptPlatine;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setFullPage(true);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setOutputFileName(pdf.path() + "/seite.pdf");
    vorschau->Printer = &drucker;
  }
  // The preview as the print command shows it, handled inside the modal run.
  void Zeige(const std::function<void()>& darin) {
    // Queued before the command that opens the dialog. The handler runs inside Drucken1Click
    // below, while the locals captured by reference still exist.
    dialogs.dialogs.push_back([&, darin](QDialog& d) {
      EXPECT_EQ(&d, vorschau.get());
      // A maximised window would not take the fixed size that follows, and the drag test uses
      // fixed pixel positions on the page.
      d.setWindowState(Qt::WindowNoState);
      d.resize(700, 600);
      d.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
      darin();
      d.hide();
      // Becomes the result of the modal run, so the print command sees a cancelled dialog.
      return int(mrCancel);
    });
    form->Drucken1Click();
  }
  // Pixels of the page picture that are neither white paper nor its frame.
  int Gezeichnet() {
    const QImage bild = vorschau->PB_Seite->grab().toImage();
    int n = 0;
    // Leaves out 2 pixels at the top and left and 12 at the bottom and right.
    for (int y = 2; y < bild.height() - 12; ++y)
      for (int x = 2; x < bild.width() - 12; ++x)
        if (bild.pixelColor(x, y) != Qt::white) ++n;
    return n;
  }

  // Declared before the printer and therefore destroyed after it, so the output folder outlasts
  // the printer that writes into it.
  QTemporaryDir pdf;
  QPrinter drucker{QPrinter::HighResolution};
  TPlatine* sheet = nullptr;
};
}  // namespace

TEST(PrintDlgScale, GrowsToTheRightFromAbout45AtTheStartPosition) {
  // The argument is 130 minus the slider value: the start value 30 gives 100 and a scale of about
  // 45.05. The slider's range of 10 to 120 thus yields arguments from 120 down to 10 and never
  // reaches zero.
  EXPECT_NEAR(TPrintDlg::ScaleFactor(130 - 30), 45.05, 0.01);
  EXPECT_DOUBLE_EQ(TPrintDlg::ScaleFactor(1), 1.0);
  TPrintDlg d;
  EXPECT_EQ(d.S_Wert->minimum(), 10);
  EXPECT_EQ(d.S_Wert->maximum(), 120);
  EXPECT_EQ(d.S_Wert->value(), 30);
  EXPECT_DOUBLE_EQ(d.Massstab, TPrintDlg::ScaleFactor(100));
  d.S_Wert->setValue(60);
  EXPECT_DOUBLE_EQ(d.Massstab, TPrintDlg::ScaleFactor(70)) << "fewer sheet units per millimetre: larger";
}

TEST_F(Druckvorschau, PrintCommandUnmarksAndShowsTheSheetOnAPageOfThePapersShape) {
  TBTAnd* g = Platziere<TBTAnd>(*sheet, 400, 400);
  sheet->Markiere(g, true);
  Zeige([&] {
    EXPECT_EQ(vorschau->Platine, sheet);
    EXPECT_FALSE(g->Markiert);
    const QRect seite = vorschau->PB_Seite->geometry();
    const QRect panel = vorschau->Panel->rect();
    EXPECT_TRUE(panel.contains(seite)) << "the page fits in the panel";
    // The tolerance leaves room for page sides rounded to whole pixels: at a width of 300, one
    // pixel of height changes the ratio by about 0.003.
    EXPECT_NEAR(double(seite.height()) / seite.width(), 297.0 / 210.0, 0.02);
    EXPECT_LE(std::abs(seite.center().x() - panel.center().x()), 1);
    EXPECT_GT(Gezeichnet(), 0) << "the gate is drawn on the page";
    EXPECT_FALSE(sheet->Druckt);
  });
  EXPECT_EQ(vorschau->Platine, nullptr);
}

TEST_F(Druckvorschau, DragMovesTheDrawingAndStopsAtTheLimit) {
  Platziere<TBTAnd>(*sheet, 100, 100);
  Zeige([&] {
    vorschau->S_Wert->setValue(120);  // large
    QWidget* seite = vorschau->PB_Seite;
    const int vorher = Gezeichnet();
    ASSERT_GT(vorher, 0);
    const double proPixel = vorschau->EinheitProPixelX;
    ASSERT_GT(proPixel, 0);
    QTest::mousePress(seite, Qt::LeftButton, {}, {200, 100});
    // Built by hand so that the event carries the held left button, as a move during a drag does.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), seite->mapToGlobal(QPointF(100, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(seite, &move);
    QTest::mouseRelease(seite, Qt::LeftButton, {}, {100, 100});
    // The mouse went from x 200 to x 100, so 100 pixels to the left give a positive PanX of 100
    // times the units per pixel, rounded to the nearest whole number. The height stayed at 100,
    // hence PanY 0.
    EXPECT_EQ(vorschau->PanX, int(std::nearbyint(100 * proPixel))) << "to the left on paper";
    EXPECT_EQ(vorschau->PanY, 0);
    EXPECT_FALSE(vorschau->Zieht);
    EXPECT_NE(Gezeichnet(), vorher);
    // The commas join press, move and release into one loop body. Each round drags 300 pixels left
    // and 300 down, 120000 pixels per axis in all, so PanX runs into its upper limit and PanY into
    // its lower one.
    for (int i = 0; i < 400; ++i) vorschau->PB_SeiteMouseDown(Qt::LeftButton, {300, 0}),
                                  vorschau->PB_SeiteMouseMove(Qt::LeftButton, {0, 300}),
                                  vorschau->PB_SeiteMouseUp(Qt::LeftButton, {0, 300});
    EXPECT_EQ(vorschau->PanX, 31000);
    EXPECT_EQ(vorschau->PanY, -31000);
  });
  EXPECT_EQ(vorschau->PanX, 31000) << "kept for the next showing";
}

namespace {
// The left and right edges of what is drawn, as parts of the width; the
// preview's frame and folded corner lie in the margins left out.
std::pair<double, double> Waagerecht(const QImage& bild, int rand, int ecke) {
  // With nothing drawn these start values survive and the result is {1, 0}; a second value of 0
  // therefore tells the caller that the page is empty.
  int links = bild.width(), rechts = -1;
  for (int y = rand; y < bild.height() - ecke; ++y)
    for (int x = rand; x < bild.width() - ecke; ++x)
      if (bild.pixelColor(x, y) != Qt::white) {
        links = std::min(links, x);
        rechts = std::max(rechts, x);
      }
  // The right edge lies behind the last drawn column: columns 10 to 19 of 100 give 0.10 and 0.20.
  return {double(links) / bild.width(), double(rechts + 1) / bild.width()};
}
}  // namespace

TEST_F(Druckvorschau, PaperShowsWhatThePreviewShowedAtEveryScale) {
  Platziere<TBTAnd>(*sheet, 9000, 9000);
  for (int wert : {10, 30, 120}) {
    Zeige([&] {
      vorschau->S_Wert->setValue(wert);
      const int breite = vorschau->PB_Seite->width();
      const auto bildschirm = Waagerecht(vorschau->PB_Seite->grab().toImage(), 2, 12);
      QImage papier(2100, 2970, QImage::Format_RGB32);  // A4 at 10 dots per millimetre
      // 10000 dots per metre are 10 per millimetre, so the image counts as a sheet of 210 by 297
      // mm.
      papier.setDotsPerMeterX(10000);
      papier.setDotsPerMeterY(10000);
      papier.fill(Qt::white);
      ASSERT_TRUE(vorschau->DruckeAuf(papier));
      const auto gedruckt = Waagerecht(papier, 0, 0);
      // Leaves only the function run inside the dialog; the loop goes on with the next slider
      // value.
      if (gedruckt.second <= 0) return;  // beyond the page at this scale
      // Edges are compared as parts of the width because the two pictures differ in resolution.
      // Two preview pixels are allowed: on a page 400 pixels wide that is 0.005.
      EXPECT_NEAR(bildschirm.first, gedruckt.first, 2.0 / breite) << wert;
      EXPECT_NEAR(bildschirm.second, gedruckt.second, 2.0 / breite) << wert;
    });
  }
}

TEST_F(Druckvorschau, PrintButtonWritesThePageAndDoesNothingWithoutAPrinter) {
  Platziere<TBTAnd>(*sheet, 400, 400);
  // Set by hand, since no print command runs here to do it, and taken back at the end of the test.
  vorschau->Platine = sheet;
  vorschau->SpeedButton2->click();
  QFile datei(pdf.path() + "/seite.pdf");
  EXPECT_TRUE(datei.exists());
  EXPECT_GT(datei.size(), 500);
  EXPECT_TRUE(dialogs.messages.empty());

  QPrinter ohne;
  ohne.setOutputFormat(QPrinter::PdfFormat);  // no file: nowhere to print
  ohne.setOutputFileName(QString());
  vorschau->Printer = &ohne;
  vorschau->SpeedButton2->click();
  EXPECT_TRUE(dialogs.messages.empty());
  vorschau->Platine = nullptr;
}

TEST_F(Druckvorschau, EnglishTexts) {
  BeendeAlle();
  // The language is picked up at start, so the file is written between closing the windows and
  // starting them again.
  TIniFile(program.path() + "/sprache.ini").WriteInteger("Sprache", "Sprache", 1);
  StarteAlle();
  EXPECT_EQ(vorschau->Label3->text(), "Size:");
  EXPECT_EQ(vorschau->BitBtn2->text(), "&Close");
  EXPECT_EQ(liste->CB_Gruppen->text(), "&Group headlines");
  EXPECT_EQ(liste->windowTitle(), "Components list");
  EXPECT_EQ(zoom->ZoomMarkedBtn->text(), "Selection");
  EXPECT_EQ(zoom->windowTitle(), "Zoom");
}
