#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>

#include "BTHardware.h"
#include "Dateidienst.h"
#include "Cursors.h"
#include "Design.h"
#include "DialogHost.h"
#include "Diverse.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "IniFile.h"
#include "Logo.h"
#include "Makro.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "Sprache.h"
#include "Textdatei.h"

// The runtime copy: the program under another name beside the project module,
// the device settings and the files the project names; started, it shows
// nothing but the front panel and runs.

namespace {
const QString kProdukt = QStringLiteral("Vektrona");
const QString kModul = QStringLiteral("comp.mod");
const QString kHardwareIni = QStringLiteral("HARDWARE.INI");
const QString kTreiber = QStringLiteral("gwiopm.sys");

// The name after the last folder separator, Windows' or ours.
QString NurName(const QString& pfad) {
  const qsizetype i = std::max(pfad.lastIndexOf('/'), pfad.lastIndexOf('\\'));
  return pfad.mid(i + 1);
}

// A file named by the project: as it stands (relative names from the current
// folder, the project's), else by its bare name in the current folder.
QString Quelle(const QString& name) {
  if (QFileInfo(name).isFile() || !FileExistsNoCase(AktuellerOrdner(), NurName(name))) return name;
  return FindFileNoCase(AktuellerOrdner(), NurName(name));
}

void Hinweis(QWidget* parent, const QString& text) {
  DialogHost().MessageBox(parent, text, kProdukt, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}
}  // namespace

bool TForm1::IsReservedName(const QString& target) {
  const QString name = QFileInfo(target).fileName().toUpper();
  return name == QLatin1String("VEKTRONA.EXE") || name == QLatin1String("VEKTRONA");
}

void TForm1::CompilierenClick() {
  TFileDialogRequest r;
  // Programs here have no extension: the name is taken as it is typed.
  r.Filter = Tr(QStringLiteral("Programmdateien (*.EXE)|*.EXE|Alle Dateien (*)|*"),
                QStringLiteral("EXE-files (*.EXE)|*.EXE|All files (*)|*"));
  r.FilterIndex = 1;
  r.InitialDir = Projektpfad;
  const QString target = DialogHost().SaveFileName(this, r);
  if (target.isEmpty()) return;
  if (IsReservedName(target)) {
    Hinweis(this, Tr(QStringLiteral("Die Datei darf nicht \"VEKTRONA.EXE\" heissen."),
                     QStringLiteral("Name \"VEKTRONA.EXE\" is reserved. Please rename!")));
    return;
  }
  Compile(target);
}

bool TForm1::Compile(const QString& target) {
  const QFileInfo ziel(target);
  const QString folder = WithSlash(ziel.absolutePath());
  bool ok = true;
  {
    QApplication::setOverrideCursor(ScreenCursor(crHourGlass));
    Status->setText(QStringLiteral("Compilation..."));
    Status->repaint();

    ok = CopyDatei(ProgrammDatei(), ziel.absoluteFilePath()) && ok;

    // Built as a module: its header differs from a project's.
    ModulModus = true;
    TMemoryStream modul;
    QString fehler;
    const bool gebaut = ProjektDaten(modul, fehler);
    ModulModus = false;
    if (!gebaut) {
      ok = false;
      ShowException(EStreamError(fehler));
    }

    ok = CopySounds(HauptPlatine, folder) && ok;
    if (HauptDesign) ok = CopyLogos(HauptDesign, folder) && ok;

    // The port driver exists only where the system needs one.
    if (FileExistsNoCase(Programmpfad, kTreiber))
      ok = CopyDatei(FindFileNoCase(Programmpfad, kTreiber), folder + kTreiber) && ok;

    // Written from scratch: sections of removed components go.
    TIniFile ini(FindFileNoCase(folder, kHardwareIni));
    ini.BeginUpdate(true);
    int counter = 1;
    SaveHardwareIni(HauptPlatine, ini, counter);
    if (gebaut) ok = SchreibeModul(FindFileNoCase(folder, kModul), modul, ini) && ok;

    Status->clear();
    QApplication::restoreOverrideCursor();
  }
  // After a failure the user has been told; it is not a success.
  if (ok) Hinweis(this, Tr(QStringLiteral("Die Compilierung wurde beendet!"), QStringLiteral("Compilation successful!")));
  return ok;
}

void TForm1::SaveHardwareIni(TPlatine* sheet, TIniFile& ini, int& counter) {
  if (!sheet) return;
  const int nummer = counter;
  for (TBauteil* b : sheet->Bauteile)
    if (b->IstHardware)
      if (auto* h = dynamic_cast<TBTHardware*>(b)) h->SaveToIni(ini, nummer);
  for (TBauteil* b : sheet->Bauteile)
    if (b->IstMakro)
      if (auto* m = dynamic_cast<TMakro*>(b)) {
        ++counter;
        SaveHardwareIni(m->Innenschaltung, ini, counter);
      }
}

void TForm1::LoadHardwareIni(TPlatine* sheet, TIniFile& ini, int& counter) {
  if (!sheet) return;
  const int nummer = counter;
  for (TBauteil* b : sheet->Bauteile)
    if (b->IstHardware)
      if (auto* h = dynamic_cast<TBTHardware*>(b)) h->LoadFromIni(ini, nummer);
  for (TBauteil* b : sheet->Bauteile)
    if (b->IstMakro)
      if (auto* m = dynamic_cast<TMakro*>(b)) {
        ++counter;
        LoadHardwareIni(m->Innenschaltung, ini, counter);
      }
}

bool TForm1::CopySounds(TPlatine* sheet, const QString& folder) {
  if (!sheet) return true;
  bool ok = true;
  for (TBauteil* b : sheet->Bauteile) {
    if (b->IstMakro)
      if (auto* m = dynamic_cast<TMakro*>(b)) ok = CopySounds(m->Innenschaltung, folder) && ok;
    auto* sound = dynamic_cast<TBTSound*>(b);
    if (!sound || QLatin1String(b->ClassName()) != QLatin1String("TBTSound")) continue;
    const QString datei = sound->Datei;
    // A sound component without a file has nothing to take along.
    if (datei.isEmpty()) continue;
    const QString quelle = Quelle(datei);
    ok = CopyDatei(quelle, WithSlash(folder) + NurName(quelle)) && ok;
  }
  return ok;
}

bool TForm1::CopyLogos(TDesign* surface, const QString& folder) {
  if (!surface) return true;
  bool ok = true;
  for (TFP_Element* e : surface->Elemente) {
    const QLatin1String klasse(e->ClassName());
    if (klasse == QLatin1String("TDesign"))
      if (auto* bereich = dynamic_cast<TDesign*>(e)) ok = CopyLogos(bereich, folder) && ok;
    auto* logo = dynamic_cast<TLogo*>(e);
    if (!logo || klasse != QLatin1String("TLogo")) continue;
    const QString datei = logo->DateiName;
    if (datei.isEmpty()) continue;  // the placeholder picture
    const QString quelle = Quelle(datei);
    ok = CopyDatei(quelle, WithSlash(folder) + NurName(quelle)) && ok;
  }
  return ok;
}

bool TForm1::SchreibeModul(const QString& pfad, const TMemoryStream& modul, const TIniFile& ini) {
  // The module and its device settings belong together: neither replaces
  // its old file before both new ones are complete.
  TNeueDatei m(pfad), h(ini.FileName());
  const QByteArray einstellungen = ini.Inhalt();
  const bool ok = m.Schreiben(modul.Memory(), modul.Size()) && m.Fertigstellen() &&
                  h.Schreiben(einstellungen.constData(), einstellungen.size()) && h.Fertigstellen() && m.Ersetzen() &&
                  h.Ersetzen();
  for (const TNeueDatei* d : {&m, &h})
    if (!d->Fehlerfrei()) ShowException(EFileError(Schreibfehlertext(d->Ziel(), d->Grund())));
  return ok;
}

bool TForm1::CopyDatei(const QString& source, const QString& target) {
  // The old target goes only once the copy is complete; a file copied onto
  // itself stays as it was.
  QString grund;
  if (KopiereDatei(source, target, &grund)) return true;
  DialogHost().MessageBox(this,
                          Tr(QStringLiteral("Datei \"%1\" kann nicht kopiert werden!"),
                             QStringLiteral("File \"%1\" can not be copied!"))
                                  .arg(source) +
                              QStringLiteral("\n") + grund,
                          kProdukt, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  return false;
}

void TForm1::AusserSicht() {
  setWindowState(Qt::WindowNoState);
  move(-4000, y());
}

void TForm1::RuntimeStart() {
  TFrontplatte* fp = FrontplatteWindow();
  if (fp) fp->Laufzeitmodus = true;
  bool geladen = false;
  if (FileExistsNoCase(Programmpfad, kModul)) {
    ModulModus = true;
    geladen = LoadProjekt(FindFileNoCase(Programmpfad, kModul));
    ModulModus = false;
  }
  if (!geladen) {
    close();
    return;
  }
  TIniFile ini(FindFileNoCase(Programmpfad, kHardwareIni));
  int counter = 1;
  LoadHardwareIni(HauptPlatine, ini, counter);
  if (fp) {
    fp->OnRuntimeClose = [this](TCloseAction&) { RuntimeClose(); };
    fp->show();
  }
  if (HauptDesign) HauptDesign->RefreshTransparency();
  StartRequest();
  AusserSicht();
}

void TForm1::RuntimeClose() {
  if (HauptPlatine) HauptPlatine->StopRun();
  // During a run the close stops it and comes back by the close timer.
  close();
}
