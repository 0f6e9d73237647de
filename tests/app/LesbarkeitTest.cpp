#include <gtest/gtest.h>

#include "Nebenfenster.h"

#include <QApplication>
#include <QDirIterator>
#include <QPrinter>
#include <QTemporaryDir>

#include "Bauteil.h"
#include "Bibo.h"
#include "Canvas.h"
#include "ClassRegistry.h"
#include "ComDlg.h"
#include "Design.h"
#include "FPGraf.h"
#include "FP_Element.h"
#include "Graf.h"
#include "InfoDlg.h"
#include "IniFile.h"
#include "Kommentar.h"
#include "Lesbarkeit.h"
#include "Quellklassen.h"
#include "PreviewDlg.h"
#include "Raster.h"
#include "Resources.h"
#include "Segment.h"

namespace {

// Every window and dialog of the main program, in both languages, checked by
// the legibility host: the windows the program opens at start, the dialogs of
// the menus, the properties dialog of every registered component and element
// with the sub-dialogs their buttons open, and the chart's dialogs.
class Lesbarkeit : public Nebenfenster {
 protected:
  void SetUp() override {
    Nebenfenster::SetUp();
    // The palette's real library files, so that it shows real captions.
    QDirIterator it(QStringLiteral(VEKTRONA_PROGRAM_DIR "/ZYK_BIBO"), {"*.bib"}, QDir::Files);
    while (it.hasNext()) {
      const QString quelle = it.next();
      const QString ziel = program.filePath("ZYK_BIBO/" + it.fileName());
      QFile::remove(ziel);
      QFile::copy(quelle, ziel);
    }
    host.Unterdialoge["TComDlg"] = [](QDialog& d) {
      auto& com = dynamic_cast<TComDlg&>(d);
      com.FrameBtnClick();
      com.BytefolgeBtnClick();
      com.FormatBtnClick();
      com.SyncBtnClick();
    };
    host.Unterdialoge["TPreviewDlg"] = [](QDialog& d) { dynamic_cast<TPreviewDlg&>(d).TextBtnClick(); };
  }

  // The windows that the program shows, each as it is shown.
  void Fenster() {
    host.Herkunft.clear();
    form->show();
    host.Pruefe(*form, "TForm1");
    front->show();
    host.Pruefe(*front, "TFrontplatte");
    zoom->show();
    host.Pruefe(*zoom, "TZoomTool");
    form->SB_SListClick();
    host.Pruefe(*liste, "TSList");
    liste->hide();
    zoom->hide();
  }

  void Menuedialoge() {
    host.Herkunft.clear();
    DefaultSplash(Sprache).save(program.filePath("TITEL.BMP"), "BMP");
    form->InfoClick();
    TInfoDlg splash;
    splash.SetSplashMode();
    splash.LoadPicture(program.filePath("TITEL.BMP"));
    splash.show();
    host.Pruefe(splash, "TInfoDlg splash");
    form->Drucken1Click();
    form->Benennen1Click();
  }

  // The program's own registered classes, not those that tests register.
  QStringList ProgrammKlassen() const {
    const auto quelle = QuellKlassen(VEKTRONA_SOURCE_DIR);
    QStringList namen;
    for (const QString& name : RegisteredClasses())
      if (GetClass(name) && quelle.count(name)) namen << name;
    namen.sort();
    return namen;
  }

  // Every registered component placed as the palette does, and its properties opened.
  void Bauteile() {
    for (const QString& name : ProgrammKlassen()) {
      std::unique_ptr<TPersistent> probe(CreateByName(name));
      auto* b = dynamic_cast<TBauteil*>(probe.get());
      if (!b || dynamic_cast<TSegment*>(b) || name == QLatin1String("TBauteil") || name == QLatin1String("TIOBauteil") ||
          name == QLatin1String("TGrundBT"))
        continue;
      host.Herkunft = name;
      TMemoryStream s;
      try {
        TWriter w(s);
        w.WriteInteger(1);
        w.WriteString(name);
        b->SaveToStream(s, w);
        w.WriteBoolean(false);
      } catch (const EStreamError&) {
        // What the palette cannot place (a macro) opens its dialog unplaced.
        b->Eigenschaften();
        continue;
      }
      s.SetPosition(0);
      form->HauptPlatine->Einfuegen(s, 2);
      form->HauptPlatine->EndDrag(Qt::LeftButton);
      TBauteil* platziert = form->HauptPlatine->Bauteile.empty() ? nullptr : form->HauptPlatine->Bauteile.back();
      ASSERT_TRUE(platziert) << name.toStdString();
      if (platziert->HatEigenschaften) platziert->Eigenschaften();
    }
  }

  // Every registered element on the front panel, with its properties opened in edit mode.
  void Elemente() {
    for (const QString& name : ProgrammKlassen()) {
      std::unique_ptr<TPersistent> probe(CreateByName(name));
      if (!dynamic_cast<TFP_Element*>(probe.get()) || dynamic_cast<TDesign*>(probe.get())) continue;
      probe.reset();
      TFP_Element* e = form->HauptDesign->AddElement(name);
      if (!e) continue;
      e->userEdit = true;
      host.Herkunft = name;
      e->EditProperties();
    }
  }

  // The chart's own dialogs: comment, print preview with its texts.
  void Diagramm() {
    TFP_Element* e = form->HauptDesign->AddElement("TFPGraf");
    auto* fp = dynamic_cast<TFPGraf*>(e);
    ASSERT_TRUE(fp);
    fp->resize(400, 300);
    host.Herkunft = "TFPGraf";
    fp->Graf->Raster->AddKommentar(20, 20)->Bearbeiten();
    QTemporaryDir ordner;
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner.filePath("seite.pdf"));
    fp->Graf->Print(&drucker);
  }

  // Windows that components opened for themselves (the analyser's, for one).
  void EigeneFenster() {
    const auto klassen = FormularKlassen(VEKTRONA_SOURCE_DIR);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const QString k = KlassenName(*w);
      if (!klassen.count(k) || host.Klassen.count(k) || qobject_cast<QDialog*>(w)) continue;
      const bool sichtbar = w->isVisible();
      w->show();
      host.Pruefe(*w, k);
      if (!sichtbar) w->hide();
    }
  }

  // The palette paints its captions itself: each line of every category's
  // captions lies whole inside it.
  void Palette() {
    QStringList dateien;
    for (const TBibliothek& b : form->Bibliotheken)
      if (!dateien.contains(b.Datei) && QFile::exists(program.filePath("ZYK_BIBO/" + b.Datei))) dateien << b.Datei;
    TBibo& palette = *form->Bibliothek;
    for (const QString& datei : dateien) {
      palette.LoadLibraryFile(datei);
      TCanvas c;
      palette.SetMapping(c);
      c.Font.Name = QStringLiteral("ARIAL");
      c.Font.Height = 44;
      for (const auto& e : palette.Eintraege)
        for (const QString& zeile : palette.GetCaption(e.get()).split(QLatin1Char('\r'))) {
          const int breite = c.TextExtent(zeile).width();
          const int links = (palette.LogBreite - breite - 40) / 2;
          if (links < 0 || links + breite > palette.LogBreite)
            host.Befunde << QStringLiteral("TBibo %1 %2: caption \"%3\" cut: needs %4 units, has %5")
                                .arg(datei, TLesbarkeitsHost::SprachKuerzel(), zeile)
                                .arg(breite + 40)
                                .arg(palette.LogBreite);
        }
    }
  }

  void AlleFormulare(int sprache) {
    Sprache = sprache;
    TIniFile(program.filePath("SPRACHE.INI")).WriteInteger("Sprache", "Sprache", sprache);
    StarteAlle();
    Fenster();
    Palette();
    Menuedialoge();
    Bauteile();
    EigeneFenster();
    Elemente();
    Diagramm();
    host.Herkunft.clear();
    BeendeAlle();
  }

  TLesbarkeitsHost host;
};

}  // namespace

TEST_F(Lesbarkeit, EveryFormShowsEveryControlWholeInBothLanguages) {
  AlleFormulare(0);
  AlleFormulare(1);
  EXPECT_TRUE(host.Befunde.isEmpty()) << host.Befunde.size() << " findings:\n"
                                      << host.Befunde.join(QLatin1Char('\n')).toStdString();
  // A form class of the sources that the census did not open is a form nobody checks.
  const auto klassen = FormularKlassen(VEKTRONA_SOURCE_DIR);
  ASSERT_GT(klassen.size(), 60u);
  const QStringList fehlend = Ungeprueft(
      klassen, host.Klassen, {"platform", "model", "app", "frontpanel", "chart", "components", "devices", "drivers"});
  EXPECT_TRUE(fehlend.isEmpty()) << "not checked: " << fehlend.join(", ").toStdString();
}
