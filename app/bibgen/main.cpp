// Writes the library files of the component palette into the folder given.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BiboGenerator.h"
#include "DialogHost.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "ProgramFolder.h"

namespace {
// Nothing may wait for a user during the build: every question is an error.
class TBuildHost : public TDialogHost {
 public:
  int failures = 0;
  int MessageBox(QWidget*, const QString& text, const QString&, int) override {
    std::fprintf(stderr, "bibgen: %s\n", text.toLocal8Bit().constData());
    ++failures;
    return IDCANCEL;
  }

 protected:
  int Zeige(QDialog&) override { return mrCancel; }
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bibgen <folder>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settings, program;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  TBuildHost host;
  SetDialogHost(&host);
  SetProgramFolder(program.path());
  // The window starts with an empty palette of its own.
  QDir(program.path()).mkdir("ZYK_BIBO");
  QFile(program.path() + "/ZYK_BIBO/anzeigen.bib").open(QIODevice::WriteOnly);
  TForm1::SplashPause = 0;
  TForm1::ProgramFile = program.path() + "/vektrona";
  {
    TForm1 form;
    TFrontplatte frontplatte;
    QStringList written = GenerateLibraryFiles(form, folder);
    std::printf("bibgen: %lld components in %s\n", static_cast<long long>(written.size()),
                folder.toLocal8Bit().constData());
    form.FormClose();
  }
  SetDialogHost(nullptr);
  return host.failures == 0 ? 0 : 1;
}
