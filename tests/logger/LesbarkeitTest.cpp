#include <gtest/gtest.h>

#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "Graf.h"
#include "IniFile.h"
#include "KonfigDlg.h"
#include "Kommentar.h"
#include "Lesbarkeit.h"
#include "Loggerfenster.h"
#include "Quellklassen.h"
#include "PreviewDlg.h"
#include "Raster.h"
#include "SimHidGeraete.h"
#include "SchlafAufzeichner.h"
#include "YTGraf.h"

namespace {

// Every window and dialog of the logger, in both languages, checked by the
// legibility host: the main window, the set-up dialog with the serial and
// the USB meter's dialogs, the range dialog and the chart's dialogs.
struct LoggerLesbarkeit : Loggerfenster {
  void SetUp() override {
    host.Unterdialoge["TPreviewDlg"] = [](QDialog& d) { dynamic_cast<TPreviewDlg&>(d).TextBtnClick(); };
  }

  void AlleFormulare(int sprache) {
    TIniFile(program.filePath("SPRACHE.INI")).WriteInteger("Sprache", "Sprache", sprache);
    form = std::make_unique<Tarvilog::TForm1>();
    form->show();
    host.Pruefe(*form, "Tarvilog::TForm1");
    // The set-up with a serial meter, then with the USB one.
    for (bool usb : {false, true}) {
      host.dialogs.push_back([usb](QDialog& d) {
        auto& konfig = dynamic_cast<Tarvilog::TKonfig_Dlg&>(d);
        (usb ? konfig.RB_USB : konfig.RB_COM)->setChecked(true);
        return int(mrOk);
      });
      form->SetupKnopfClick();
    }
    form->Graf->YRangeDialog();
    form->Graf->Graf->Raster->AddKommentar(20, 20)->Bearbeiten();
    QTemporaryDir ordner;
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner.filePath("seite.pdf"));
    form->Graf->Graf->Print(&drucker);
    form.reset();
  }

  TSimHidGeraete hid;
  TSchlafAufzeichner schlaf;
  TLesbarkeitsHost host;
};

}  // namespace

TEST_F(LoggerLesbarkeit, EveryFormShowsEveryControlWholeInBothLanguages) {
  AlleFormulare(0);
  AlleFormulare(1);
  EXPECT_TRUE(host.Befunde.isEmpty()) << host.Befunde.size() << " findings:\n"
                                      << host.Befunde.join(QLatin1Char('\n')).toStdString();
  const QStringList fehlend = Ungeprueft(FormularKlassen(VEKTRONA_SOURCE_DIR), host.Klassen, {"logger"});
  EXPECT_TRUE(fehlend.isEmpty()) << "not checked: " << fehlend.join(", ").toStdString();
}
