/*
 * Drives the help menu, the about box and the zoom tool through their actions and buttons and
 * checks what they show, start and store. Recorders take the calls to the help viewer and to the
 * web browser, so the tests read these calls from lists. The fixture starts the windows in
 * temporary folders; tests that depend on files or settings at start close them with BeendeAlle
 * and start them again. The about box is examined from a scripted dialog callback, and once
 * directly as the splash window.
 */
#include <gtest/gtest.h>

#include "Nebenfenster.h"

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "Aufzeichner.h"
#include "Gatter.h"
#include "HilfeAufzeichner.h"
#include "InfoDlg.h"
#include "IniFile.h"
#include "Platine.h"
#include "Schaltung.h"
#include "ScrollBoxEx.h"

namespace {
class HilfeUndZoom : public Nebenfenster {
 protected:
  void SetUp() override {
    Nebenfenster::SetUp();
    StarteAlle();
    form->show();
    // A maximized window would not take the new size, so it is made normal before resize.
    form->showNormal();
    form->resize(1000, 700);
    sheet = form->HauptPlatine;
  }
  // Einrichten points XDG_CONFIG_HOME at config, so the settings file lies below that folder.
  QString Ini() const { return config.path() + "/vektrona/QUOREL.INI"; }
  // Writes a plain red bitmap into the program folder. A failed save ends only this helper and
  // marks the test as failed; the caller goes on.
  void Bild(const QString& name, QSize groesse) {
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(program.path() + "/" + name, "BMP"));
  }

  THilfeAufzeichner hilfe;
  TProgrammstartAufzeichner start;
  TPlatine* sheet = nullptr;
};
}  // namespace

TEST_F(HilfeUndZoom, ContentsChoosesTheViewerByFileAndControl) {
  const struct {
    bool chm, steuerelement, html;
    const char* datei;
    // The HTML viewer is chosen only if both the CHM file and its control are there. Without the
    // file the older viewer opens its contents; with the file but no control it gets HELP_FINDER
    // instead.
    unsigned befehl;
  } faelle[] = {
      {true, true, true, "Vektrona.CHM", THilfe::HH_DISPLAY_TOC},
      {false, true, false, "vektrona.hlp", THilfe::HELP_CONTENTS},
      {false, false, false, "vektrona.hlp", THilfe::HELP_CONTENTS},
      {true, false, false, "vektrona.hlp", THilfe::HELP_FINDER},
  };
  for (const auto& f : faelle) {
    // The windows are started anew for every row, after the CHM file has been made or removed.
    BeendeAlle();
    QFile::remove(program.path() + "/Vektrona.CHM");
    if (f.chm) QFile(program.path() + "/Vektrona.CHM").open(QIODevice::WriteOnly);
    StarteAlle();
    hilfe.SteuerelementDa = f.steuerelement;
    // Closing the windows of the row before may have recorded a HELP_QUIT, which must not count as
    // the call of this row.
    hilfe.Aufrufe.clear();
    form->Index->trigger();
    ASSERT_EQ(hilfe.Aufrufe.size(), 1u) << f.chm << f.steuerelement;
    const auto& a = hilfe.Aufrufe[0];
    EXPECT_EQ(a.Html, f.html);
    EXPECT_EQ(a.Datei, program.path() + "/" + f.datei);
    EXPECT_EQ(a.Befehl, f.befehl);
    EXPECT_EQ(a.Daten, 0u);
    EXPECT_EQ(a.Fenster, form.get());
  }
  // The last row used the older viewer, so this close has one to shut down.
  hilfe.Aufrufe.clear();
  BeendeAlle();
  ASSERT_EQ(hilfe.Aufrufe.size(), 1u) << "the older viewer is told to quit at close";
  EXPECT_EQ(hilfe.Aufrufe[0].Befehl, THilfe::HELP_QUIT);
}

TEST_F(HilfeUndZoom, AboutBoxWithoutItsPictureReportsTheFileAndStaysClosed) {
  form->Info->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains("titel.bmp"));
  EXPECT_TRUE(dialogs.dialogTitles.empty());

  QFile kaputt(program.path() + "/titel.bmp");
  ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
  // The file now exists but cannot be decoded. The message count is cumulative, so 2 means one new
  // message.
  kaputt.write("kein Bild");
  kaputt.close();
  form->Info->trigger();
  EXPECT_EQ(dialogs.messages.size(), 2u) << "a file that is no picture";
  EXPECT_TRUE(dialogs.dialogTitles.empty());
}

TEST_F(HilfeUndZoom, AboutBoxLaysItselfOutAndOpensTheWebPage) {
  Bild("TITEL.BMP", {200, 100});
  bool gezeigt = false;
  dialogs.dialogs.push_back([&](QDialog& d) {
    auto* box = dynamic_cast<TInfoDlg*>(&d);
    EXPECT_TRUE(box);
    // ASSERT macros cannot be used in a lambda that returns a value, so a wrong dialog is left by
    // hand with mrCancel.
    if (!box) return int(mrCancel);
    gezeigt = true;
    EXPECT_EQ(box->Titel->pixmap().size(), QSize(200, 100));
    // For a centred label twice its x plus its width is the width of the box. One pixel is allowed
    // for odd remainders: 100 wide in 301 gives x = 100 and 300 against 301.
    EXPECT_LE(std::abs(box->L_Adresse->x() * 2 + box->L_Adresse->width() - box->width()), 1) << "centred";
    EXPECT_LE(std::abs(box->WebLabel->x() * 2 + box->WebLabel->width() - box->width()), 1);
    EXPECT_EQ(box->WebLabel->y(), box->L_Adresse->y() + box->L_Adresse->height() + 10);
    EXPECT_EQ(box->OKBtn->y(), box->WebLabel->y() + 34);
    EXPECT_GT(box->height(), box->OKBtn->y() + box->OKBtn->height());
    box->show();
    QEvent rein(QEvent::Enter);
    // Enter and leave are sent directly, so the underline does not depend on where the real mouse
    // pointer is.
    QApplication::sendEvent(box->WebLabel, &rein);
    EXPECT_TRUE(box->WebLabel->font().underline());
    QEvent raus(QEvent::Leave);
    QApplication::sendEvent(box->WebLabel, &raus);
    EXPECT_FALSE(box->WebLabel->font().underline());
    QTest::mouseClick(box->WebLabel, Qt::LeftButton);
    EXPECT_EQ(start.Dokumente.size(), 1u);
    box->OKBtn->click();
    return box->result();
  });
  form->Info->trigger();
  EXPECT_TRUE(gezeigt) << "the picture is found whatever its case";
  form->WebPageItem->trigger();
  ASSERT_EQ(start.Dokumente.size(), 2u);
  // The label in the box and the menu item must open the same address.
  EXPECT_EQ(start.Dokumente[0], start.Dokumente[1]);
  EXPECT_EQ(start.Dokumente[0].host(), form->WebPageItem->text());
  EXPECT_TRUE(start.Programme.empty());
}

TEST(Splash, ShowsOnlyTheFramedPicture) {
  TInfoDlg box;
  // The size is taken before the switch, because the box is expected to shrink to exactly this
  // frame.
  const QSize rahmen = box.P_Image->size();
  box.SetSplashMode();
  EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(box.P_Image->pos(), QPoint(0, 0));
  EXPECT_EQ(box.size(), rahmen);
  box.LoadPicture(QStringLiteral("/gibt/es/nicht/TITEL.BMP"));
  EXPECT_FALSE(box.Titel->pixmap().isNull()) << "our own picture stands in";
  EXPECT_TRUE(box.P_Image->rect().contains(box.Titel->geometry()));
}

TEST_F(HilfeUndZoom, ZoomButtonsActOnTheShownSheet) {
  form->activateWindow();
  TBTAnd* a = Platziere<TBTAnd>(*sheet, 300, 300);
  // The second gate lies far away, so showing both needs a much smaller zoom than showing the
  // first alone.
  Platziere<TBTAnd>(*sheet, 6000, 4000);
  sheet->MarkiereAlle(false);
  const double anfang = sheet->Zoom;
  // If the zoom were near its upper limit, the step of 1.4 could be cut off and the check below
  // would fail for the wrong reason.
  ASSERT_LT(anfang * 1.4, 20.0) << "room to zoom in";
  zoom->ZoomMarkedBtn->click();
  EXPECT_DOUBLE_EQ(sheet->Zoom, anfang) << "nothing marked";
  zoom->ZoomPlusBtn->click();
  // One step multiplies by 1.4 and the step back undoes it. The result may differ in the last
  // digits, hence the tolerance.
  EXPECT_NEAR(sheet->Zoom, anfang * 1.4, 1e-9);
  zoom->ZoomMinusBtn->click();
  EXPECT_NEAR(sheet->Zoom, anfang, 1e-9);
  zoom->ZoomAllBtn->click();
  const double schaltung = sheet->Zoom;
  sheet->Markiere(a, true);
  zoom->ZoomMarkedBtn->click();
  EXPECT_GT(sheet->Zoom, schaltung) << "one gate fills the view more than both";
  zoom->ZoomPlatineBtn->click();
  EXPECT_EQ(sheet->ScrollX, 0);
  EXPECT_EQ(sheet->ScrollY, 0);
}

TEST_F(HilfeUndZoom, ZoomToolIsToggledAndComesBackWhereItWas) {
  EXPECT_FALSE(zoom->isVisible()) << "hidden at the first start";
  // The check mark is brought up to date by OptionClick, so it is called before each look at it.
  form->OptionClick();
  EXPECT_FALSE(form->ZoomZeigen->isChecked());
  form->ZoomZeigen->trigger();
  EXPECT_TRUE(zoom->isVisible());
  form->OptionClick();
  EXPECT_TRUE(form->ZoomZeigen->isChecked());
  zoom->move(321, 123);
  // The position is read back, because the window system may not place the window exactly where it
  // was asked to.
  const QPoint ort = zoom->pos();
  BeendeAlle();
  TIniFile ini(Ini());
  // The default is false, so a missing entry fails the check too.
  EXPECT_TRUE(ini.ReadBool("OPTIONS", "ZOOMVISIBLE", false));
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "ZOOMX", 0), ort.x());
  StarteAlle();
  form->show();
  EXPECT_TRUE(zoom->isVisible());
  EXPECT_EQ(zoom->pos(), ort);
  form->ZoomZeigen->trigger();
  EXPECT_FALSE(zoom->isVisible());
}
