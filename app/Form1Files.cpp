/*
 * Writes and reads whole circuits as one stream and answers the menu commands that start this. A
 * save runs through SaveProjekt to ProjektDaten, which builds header, components, decorations and
 * front-panel window data in memory before the disk is touched. LoadProjekt clears the sheet with
 * NeuesProjekt and reads the same parts in the same order, so a change to one side needs its match
 * on the other. The flags MakroSpeichern, ModulModus, BiboLaden and OhneElemente bend this one
 * path for macros, modules and libraries; they are shared state, not parameters, so they must be
 * set before the call.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

#include "Bibo.h"
#include "ClassRegistry.h"
#include "Codecs.h"
#include "Cursors.h"
#include "Design.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Platine.h"
#include "Sprache.h"

// Project, macro and library files and the file commands of the main window.

namespace {
// WriteHeader and ReadHeader both count with kModulZahlen, so changing it would shift every later
// field of existing module files. The limit is exclusive: the written numbers run from 0 to 29999.
constexpr int kModulZahlen = 59;
constexpr int kModulGrenze = 30000;
constexpr int kTitelLaenge = 50;

// Holds the wait cursor for one scope, also when an exception leaves it. Qt stacks override
// cursors, so the one in NeuesProjekt can nest inside the one in LoadProjekt.
class HourGlass {
 public:
  HourGlass() { QApplication::setOverrideCursor(ScreenCursor(crHourGlass)); }
  ~HourGlass() { QApplication::restoreOverrideCursor(); }
};

// Falls back to 1024 x 768 when Qt reports no primary screen, so callers can clamp against the
// result without a check.
QSize ScreenSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().size() : QSize(1024, 768);
}

// Limits a coordinate to what the 16-bit file field can hold. 40000 is stored as 32767; a bare
// cast would wrap it to -25536.
int16_t Raw16(int v) { return int16_t(std::clamp(v, -32768, 32767)); }
}  // namespace

// Only the caption is lowercased. Dateiname keeps the spelling it was given, because
// Speichern1Click saves to it. An empty name means that the circuit has no file yet.
void TForm1::SetProjektName(const QString& name) {
  Dateiname = name;
  QString caption = ProgramTitle();
  if (!name.isEmpty()) caption += QStringLiteral(" - [") + name.toLower() + QStringLiteral("]");
  setWindowTitle(caption);
}

// The header is packed by hand into five bytes: one for HeaderByte, two for HeaderNummer, two for
// HeaderVersion. In module mode the random numbers come first, and ReadHeader must skip exactly as
// many.
void TForm1::WriteHeader(TStream&, TWriter& W) {
  if (ModulModus)
    for (int i = 0; i < kModulZahlen; ++i) W.WriteInteger(int32_t(QRandomGenerator::global()->bounded(kModulGrenze)));
  uint8_t h[5];
  h[0] = HeaderByte;
  PutInt16(h + 1, int16_t(HeaderNummer));
  PutInt16(h + 3, int16_t(HeaderVersion));
  W.Write(h, 5);
}

// Returns false when the file's format is newer than this program's, after telling the user unless
// in module mode. A stream that fails throws instead, so callers meet two kinds of failure.
bool TForm1::ReadHeader(TStream&, TReader& R) {
  if (ModulModus)
    for (int i = 0; i < kModulZahlen; ++i) R.ReadInteger();
  uint8_t h[5];
  R.Read(h, 5);
  // Only the format version counts; files of other editions open as well.
  uint8_t version = h[3];
  // Byte 3 is the first byte of the two-byte version field, so versions are compared as 0 to 255.
  // The byte and number before it are read but not checked.
  if (version > HeaderVersion) {
    // A runtime copy whose module cannot be read ends without a word.
    if (!ModulModus)
      DialogHost().MessageBox(this, Tr(QStringLiteral("Falsches Dateiformat!"), QStringLiteral("File format mismatch!")),
                              Tr(QStringLiteral("Schaltung öffnen"), QStringLiteral("Open circuit")),
                              MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return false;
  }
  GeleseneVersion = version;
  if (Bibliothek) Bibliothek->Version = version;
  return true;
}

void TForm1::WriteDecorations(TStream& stream, TWriter& W) {
  // A macro file takes the decorations of the shown area.
  TDesign* design = MakroSpeichern ? AktDesign : HauptDesign;
  if (design)
    design->WriteDecorations(stream, W);
  else
    W.WriteInteger(0);
}

// Without a front panel only a count of zero can be accepted, which is what WriteDecorations
// stores in that case. Any other count announces records that nothing here could read past.
void TForm1::ReadDecorations(TStream& stream, TReader& R, uint8_t Version) {
  if (!HauptDesign) {
    if (R.ReadInteger() != 0)
      throw EReadError(Tr(QStringLiteral("Lesefehler: keine Frontplatte für die Dekorationen"),
                          QStringLiteral("Read error: no front panel for the decorations")));
    return;
  }
  HauptDesign->ReadDecorations(stream, R, Version);
  HauptDesign->RestoreZOrder();
}

// The record is written even when there is no front panel, with a default place and title, so the
// file keeps its layout.
void TForm1::WriteFensterDaten(TStream&, TWriter& W) {
  TFrontplatte* fp = FrontplatteWindow();
  QRect r = fp ? QRect(fp->pos(), fp->size()) : QRect(60, 60, 220, 180);
  QString caption = fp ? fp->windowTitle() : Tr(QStringLiteral("Frontplatte"), QStringLiteral("Front panel"));
  uint8_t b[8];
  PutInt16(b, Raw16(r.x()));
  PutInt16(b + 2, Raw16(r.y()));
  PutInt16(b + 4, Raw16(r.width()));
  PutInt16(b + 6, Raw16(r.height()));
  W.Write(b, 8);
  QByteArray c = EncodeShortString(caption, kTitelLaenge);
  W.Write(c.constData(), c.size());
}

// Both blocks are read before the window is looked up, so the stream moves on by the same amount
// with or without a front panel. The title field takes 51 bytes, kTitelLaenge plus one.
void TForm1::ReadFensterDaten(TStream&, TReader& R, uint8_t Version) {
  uint8_t b[8];
  R.Read(b, 8);
  uint8_t c[kTitelLaenge + 1];
  R.Read(c, sizeof c);
  TFrontplatte* fp = FrontplatteWindow();
  if (!fp) return;
  int height = GetInt16(b + 6);
  // Files of version 1 stored the height without the status bar.
  if (Version == 1) height += TFrontplatte::StatusbarHoehe;
  // A window larger than the screen could never be seen whole.
  QSize screen = ScreenSize();
  fp->move(GetInt16(b), GetInt16(b + 2));
  // The status bar is already added to old heights here, so the sum is what gets limited to the
  // screen. Negative sizes become 0.
  fp->resize(std::clamp<int>(GetInt16(b + 4), 0, screen.width()), std::clamp(height, 0, screen.height()));
  // Has to follow the resize, because the correction depends on the final width and height.
  FrontplatteOnScreen();
  fp->setWindowTitle(DecodeShortString(c, kTitelLaenge));
  if (HauptDesign) HauptDesign->RefreshTransparency();
}

// Pushes the window in from the left and top first, then back from the right and bottom. On a
// screen 1024 wide, a window at x = 900 with width 220 would end at 1120, so it moves to 804.
void TForm1::FrontplatteOnScreen() {
  TFrontplatte* fp = FrontplatteWindow();
  if (!fp) return;
  QSize screen = ScreenSize();
  int left = std::max(0, fp->x()), top = std::max(0, fp->y());
  if (left + fp->width() > screen.width()) left = screen.width() - fp->width();
  if (top + fp->height() > screen.height()) top = screen.height() - fp->height();
  fp->move(left, top);
}

void TForm1::FormsOnScreen() {
  // The application's forms in the order their windows were made; those
  // never shown come last.
  const QWindowList order = QGuiApplication::topLevelWindows();
  // A widget without a native window, or one that is not in the list, gets the list's size as its
  // rank and so sorts behind all others. The stable sort keeps such widgets in their given order.
  auto rank = [&](QWidget* w) {
    qsizetype i = w->windowHandle() ? order.indexOf(w->windowHandle()) : -1;
    return i < 0 ? order.size() : i;
  };
  std::vector<QWidget*> forms;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    Qt::WindowType t = w->windowType();
    if (t == Qt::Window || t == Qt::Dialog || t == Qt::Tool) forms.push_back(w);
  }
  std::stable_sort(forms.begin(), forms.end(), [&](QWidget* a, QWidget* b) { return rank(a) < rank(b); });
  QSize screen = ScreenSize();
  // Only forms that start beyond the right or bottom edge are moved. They are cascaded so that
  // they don't cover each other fully: the first goes to (50, 50), the second to (70, 70).
  int next = 50;
  for (QWidget* w : forms) {
    if (w->x() > screen.width() || w->y() > screen.height()) {
      w->move(next, next);
      next += 20;
    }
  }
}

// Builds the complete file image in the given stream without touching the disk. Exceptions end
// here: the result is false and their text lands in error, which lets the caller show it after the
// wait cursor is gone.
bool TForm1::ProjektDaten(TMemoryStream& stream, QString& error) {
  TPlatine* sheet = MakroSpeichern ? AktPlatine : HauptPlatine;
  bool ok = true;
  TFrontplatte* fp = FrontplatteWindow();
  // The panel is switched to the main design for a project save and put back at the end. QPointer
  // turns null if that design is destroyed meanwhile, and then nothing is restored.
  QPointer<TDesign> vorher = fp ? fp->GezeigtesDesign : nullptr;
  if (fp && !MakroSpeichern) fp->ShowDesign(HauptDesign);
  // Elements write their numbers inside the item stream; a macro file takes
  // the elements of the shown area.
  if (HauptDesign) HauptDesign->NumberElements();
  if (MakroSpeichern && AktDesign) AktDesign->NumberElements();
  try {
    TWriter W(stream, 2000);
    WriteHeader(stream, W);
    sheet->WriteBauteile(stream, W, false);
    WriteDecorations(stream, W);
    WriteFensterDaten(stream, W);
    // Flushed inside the try block, so that a fault while the last buffered bytes go out is
    // reported like any other.
    W.FlushBuffer();
  } catch (const EStreamError& e) {
    ok = false;
    error = e.Text;
  } catch (const std::exception& e) {
    ok = false;
    error = QString::fromLocal8Bit(e.what());
  }
  if (fp && vorher) fp->ShowDesign(vorher);
  return ok;
}

// Common end of project, macro, library and module saves. Returns false after showing the error;
// the window title and the history change only on success.
bool TForm1::SaveProjekt(const QString& fileName) {
  QString path = QFileInfo(fileName).absoluteFilePath();
  // Only a project names the window; a macro, library or module file
  // must not become the target of the next save.
  bool projekt = !MakroSpeichern && !ModulModus && !HauptPlatine->OhneElemente;
  // Declared outside the inner block because the message is shown after it, when the normal cursor
  // is back.
  QString error;
  bool ok;
  {
    HourGlass hourGlass;
    // The whole file is built first and replaces the old one only when it is complete.
    TMemoryStream stream;
    ok = ProjektDaten(stream, error);
    if (ok) {
      try {
        stream.SaveToFile(path);
      } catch (const EStreamError& e) {
        ok = false;
        error = e.Text;
      }
    }
  }
  if (!ok) {
    ShowException(EStreamError(error));
    return false;
  }
  if (projekt) SetProjektName(path);
  AddHistory(path);
  return true;
}

// Returns true only if the circuit was taken over completely. The old circuit is cleared before
// the file is opened, so a failed load does not bring it back. A refused format has already been
// reported by ReadHeader, so only other faults are shown at the end.
bool TForm1::LoadProjekt(const QString& fileName) {
  if (!SaveChanges()) return false;
  QFileInfo info(fileName);
  // Made absolute before the current folder changes; a relative name would otherwise be looked up
  // in the wrong place.
  QString path = info.absoluteFilePath();
  QString folder = info.absolutePath();
  bool bibo = BiboLaden;
  bool ok = false, refused = false;
  QString error;
  {
    HourGlass hourGlass;
    QString previousFolder = QDir::currentPath();
    // Relative names of sound files and pictures are found beside the project.
    QDir::setCurrent(folder);
    // This also empties Dateiname. After a failed load or a library load the next plain save
    // therefore asks for a name and can't overwrite the earlier project.
    NeuesProjekt();
    Laedt = true;
    bool ohneElemente = HauptPlatine->OhneElemente;
    try {
      TMemoryStream stream;
      stream.LoadFromFile(path);
      TReader R(stream, 2000);
      // A module begins with its random numbers: an empty one is damaged.
      if (stream.Size() >= 2 || ModulModus) {
        refused = !ReadHeader(stream, R);
        if (!refused) {
          // The components are read with the flag that fits the file kind, and the sheet's own
          // value returns right after. A library load stops there and leaves decorations and
          // window data unread.
          HauptPlatine->OhneElemente = bibo;
          HauptPlatine->ReadBauteile(stream, R, GeleseneVersion);
          HauptPlatine->OhneElemente = ohneElemente;
          if (!bibo) {
            if (TFrontplatte* fp = FrontplatteWindow()) fp->NachVorne();
            ReadDecorations(stream, R, GeleseneVersion);
            ReadFensterDaten(stream, R, GeleseneVersion);
          }
        }
      }
      // A file of fewer than two bytes arrives here unread outside module mode and counts as an
      // empty project.
      if (!refused) {
        HauptPlatine->RecomputeConnections();
        HauptPlatine->MarkiereAlle(false);
        HauptPlatine->ZoomToItems(false);
        if (!bibo) SetProjektName(path);
        ok = true;
      }
    } catch (const EStreamError& e) {
      error = e.Text;
    } catch (const std::exception& e) {
      error = QString::fromLocal8Bit(e.what());
    }
    // Repeated for the case that ReadBauteile threw before the flag was put back.
    HauptPlatine->OhneElemente = ohneElemente;
    Laedt = false;
    // Only a loaded project keeps its folder as the current one; libraries and failed loads return
    // to the previous folder.
    if (ok && !bibo)
      Projektpfad = folder;
    else
      QDir::setCurrent(previousFolder);
    if (!ok && !refused) {
      // What was read before the fault stays on the sheet, with its wires bound.
      HauptPlatine->RecomputeConnections();
      HauptPlatine->update();
    }
  }
  if (ok) {
    AddHistory(path);
    FormsOnScreen();
  } else if (!refused && !ModulModus) {
    ShowException(EStreamError(error));
  }
  return ok;
}

// Empties the main sheet and the front panel without asking; callers that must protect unsaved
// work go through SaveChanges first.
void TForm1::NeuesProjekt() {
  if (!HauptPlatine) return;
  HourGlass hourGlass;
  // The macro sheets go with their macros; the main sheet must be the shown one.
  if (AktPlatine != HauptPlatine) ShowSheet(0);
  AktDesign = HauptDesign;
  AktPlatine = HauptPlatine;
  TFrontplatte* fp = FrontplatteWindow();
  if (fp && HauptDesign) fp->ShowDesign(HauptDesign);
  if (TabSet->count() > 0) TabSet->setCurrentIndex(0);
  // Painting stays off, so that every component takes its element with it.
  bool suppressed = HauptPlatine->ZeichnenUnterdrueckt;
  HauptPlatine->ZeichnenUnterdrueckt = true;
  HauptPlatine->MarkiereAlle(true);
  HauptPlatine->DeleteMarked();
  HauptPlatine->ZeichnenUnterdrueckt = suppressed;
  if (fp) {
    fp->DeleteAll();
    fp->SetSprache();
  }
  SetProjektName(QString());
  PlatineChanged(HauptPlatine);
  HauptPlatine->update();
}

// Returns true when the caller may discard the circuit. There is no check for actual changes: the
// question comes whenever the main sheet holds a component, except in runtime mode.
bool TForm1::SaveChanges() {
  if (!HauptPlatine || HauptPlatine->Bauteile.empty() || Laufzeitmodus) return true;
  int answer = DialogHost().MessageBox(this, Tr(QStringLiteral("Möchten Sie die aktuelle Schaltung speichern?"),
                                                QStringLiteral("Save changes?")),
                                       QStringLiteral("Vektrona"), MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
  if (answer == IDCANCEL) return false;
  // A save that was cancelled or failed keeps the circuit.
  if (answer == IDYES) return Speichern1Click();
  return true;
}

// Common base of the file dialogs. FilterIndex counts from 1, so 1 selects the project pattern and
// MakroDialog picks the macro pattern with 2.
TFileDialogRequest TForm1::ProjektDialog(const QString& fileName) const {
  TFileDialogRequest r;
  r.InitialDir = Projektpfad;
  r.Filter = Tr(QStringLiteral("Projektdatei|*.prj|Makro|*.mak"), QStringLiteral("Project|*.prj|Macro|*.mak"));
  r.FilterIndex = 1;
  r.DefaultExt = QStringLiteral("prj");
  r.FileName = fileName;
  return r;
}

// To be called once, after the actions and tool buttons exist. A second call would add further
// connections, and each command would then run twice.
void TForm1::ConnectFileCommands() {
  connect(DateiNeuBtn, &QAction::triggered, this, [this] { DateiNeuBtnClick(); });
  connect(ffnen2, &QAction::triggered, this, [this] { ffnen2Click(); });
  connect(Speichern1, &QAction::triggered, this, [this] { Speichern1Click(); });
  connect(Speichernals1, &QAction::triggered, this, [this] { Speichernals1Click(); });
  connect(Makroimportieren1, &QAction::triggered, this, [this] { Makroimportieren1Click(); });
  connect(MakroSpeichern1, &QAction::triggered, this, [this] { MakroSpeichern1Click(); });
  connect(SaveBibo1, &QAction::triggered, this, [this] { SaveBibo1Click(); });
  connect(LoadBibo1, &QAction::triggered, this, [this] { LoadBibo1Click(); });
  connect(Compilieren, &QAction::triggered, this, [this] { CompilierenClick(); });
  connect(ToolButtons[0], &QToolButton::clicked, this, [this] { DateiNeuBtnClick(); });
  connect(ToolButtons[1], &QToolButton::clicked, this, [this] { ffnen2Click(); });
  connect(ToolButtons[2], &QToolButton::clicked, this, [this] { Speichern1Click(); });
}

void TForm1::DateiNeuBtnClick() {
  if (SaveChanges()) NeuesProjekt();
}

void TForm1::ffnen2Click() {
  QString f = DialogHost().OpenFileName(this, ProjektDialog(QStringLiteral("*.prj")));
  if (f.isEmpty()) return;
  LoadProjekt(f);
  // The folder is remembered even when the load failed or the user cancelled at the save question.
  Projektpfad = QFileInfo(f).absolutePath();
}

// The result matters to SaveChanges: false, also from a cancelled file dialog, stops whatever
// would have discarded the circuit.
bool TForm1::Speichern1Click() {
  if (Dateiname.isEmpty()) return Speichernals1Click();
  return SaveProjekt(Dateiname);
}

bool TForm1::Speichernals1Click() {
  QString f = DialogHost().SaveFileName(this, ProjektDialog(QStringLiteral("*.prj")));
  if (f.isEmpty()) return false;
  bool ok = SaveProjekt(f);
  Projektpfad = QFileInfo(f).absolutePath();
  return ok;
}

void TForm1::SaveBibo1Click() {
  TFileDialogRequest r = ProjektDialog(QStringLiteral("*.bib"));
  r.DefaultExt = QStringLiteral("bib");
  QString f = DialogHost().SaveFileName(this, r);
  if (f.isEmpty()) return;
  SaveBibo(f);
}

// While the flag is set on the main sheet, SaveProjekt also sees that this is no project and
// leaves the window's file name alone.
bool TForm1::SaveBibo(const QString& fileName) {
  // The sheet that the file takes, not only the one shown, goes without elements.
  TPlatine* sheet = MakroSpeichern ? AktPlatine : HauptPlatine;
  sheet->OhneElemente = true;
  bool ok = SaveProjekt(fileName);
  sheet->OhneElemente = false;
  return ok;
}

void TForm1::LoadBibo1Click() {
  TFileDialogRequest r = ProjektDialog(QStringLiteral("*.bib"));
  r.DefaultExt = QStringLiteral("bib");
  QString f = DialogHost().OpenFileName(this, r);
  if (f.isEmpty()) return;
  // LoadProjekt copies the flag at its start, but NeuesBauteil reads the member for each
  // component, so it has to stay set for the whole load.
  BiboLaden = true;
  LoadProjekt(f);
  BiboLaden = false;
}
