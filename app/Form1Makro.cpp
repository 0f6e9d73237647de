/*
 * Imports macro files, shows the macro browser and manages the tabs of opened macros. A macro owns
 * an inner sheet, Innenschaltung, and an area on the front panel, Bereich; the inner sheet points
 * back through Makro and to its parent sheet through VerknuepftePlatine. Platinen and the tabs of
 * TabSet run in parallel with the main sheet at index 0, so entries must be added and removed in
 * both. ShowSheet is the place that switches sheets and keeps AktPlatine, AktDesign, the scroll
 * box and the tab in step.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

#include "DateiListen.h"
#include "Design.h"
#include "DesignBereich.h"
#include "DialogHost.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Makro.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "ScrollBoxEx.h"
#include "Sprache.h"

// Macros as the main window handles them: macro files, the macro browser,
// the sheet tabs of opened macros and the macros' front-panel areas.

namespace {
QString BereichName(const TMakro* m) { return QStringLiteral("Makro: ") + m->MakroName; }

// Gives -1 for a sheet that is not open. Callers that test for i > 0 rule out both that case and
// the main sheet at 0.
int IndexIn(const std::vector<TPlatine*>& list, const TPlatine* sheet) {
  auto it = std::find(list.begin(), list.end(), sheet);
  return it == list.end() ? -1 : int(it - list.begin());
}
}  // namespace

TFileDialogRequest TForm1::MakroDialog() const {
  TFileDialogRequest r = ProjektDialog(QStringLiteral("*.mak"));
  r.InitialDir = Makropfad;
  r.FilterIndex = 2;
  r.DefaultExt = QStringLiteral("mak");
  return r;
}

// Saves the shown sheet, which may be the inside of an opened macro. Without at least one pin the
// macro could not be wired, so such a sheet is turned away before the file dialog.
void TForm1::MakroSpeichern1Click() {
  if (!AktPlatine) return;
  bool pins = std::any_of(AktPlatine->Bauteile.begin(), AktPlatine->Bauteile.end(),
                          [](const TBauteil* b) { return b->IstMakroPin; });
  if (!pins) {
    DialogHost().MessageBox(
        this,
        Tr(QStringLiteral("Diese Schaltung hat keine Pins für Makros definiert.\nWechseln Sie evt. in das Innenleben "
                          "eines Makros\num dieses zu ändern und zu speichern."),
           QStringLiteral("Missing macro pins!\nActivate a macro circuit or add macro pins\nbefore saving as macro.")),
        QStringLiteral("Vektrona"), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  QString f = DialogHost().SaveFileName(this, MakroDialog());
  if (f.isEmpty()) return;
  // The guard clears MakroSpeichern on every way out of the method. Left set, the flag would make
  // the next project save write the shown sheet instead of the main one.
  struct Flag {
    bool& f;
    explicit Flag(bool& b) : f(b) { f = true; }
    ~Flag() { f = false; }
  } makro(MakroSpeichern);
  SaveProjekt(f);
  // Folder and list are brought up to date whether or not the save worked.
  Makropfad = WithSlash(QFileInfo(f).absolutePath());
  FileListBox->Aktualisieren();
}

void TForm1::Makroimportieren1Click() {
  if (EditingLocked()) return;
  QString f = DialogHost().OpenFileName(this, MakroDialog());
  if (!f.isEmpty()) ImportMakroDatei(f);
}

void TForm1::FileListBoxDblClick() {
  if (EditingLocked()) return;
  QString f = FileListBox->FileName();
  if (!f.isEmpty()) ImportMakroDatei(f);
}

void TForm1::SB_DelMakroClick() {
  QString f = FileListBox->FileName();
  if (f.isEmpty()) return;
  QString name = QFileInfo(f).fileName();
  int answer = DialogHost().MessageBox(this,
                                       Tr(QStringLiteral("Möchten Sie die Datei \"%1\" wirklich löschen?"),
                                          QStringLiteral("Delete file \"%1\" ?"))
                                           .arg(name),
                                       QStringLiteral("Vektrona"), MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
  if (answer != IDOK) return;
  if (!QFile::remove(f))
    DialogHost().MessageBox(this,
                            Tr(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden."),
                               QStringLiteral("Cannot delete file \"%1\"."))
                                .arg(name),
                            QStringLiteral("Vektrona"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
  // Refreshed after a failed removal too, so the list shows what is really on disk.
  FileListBox->Aktualisieren();
}

void TForm1::MakroBrowserZeigen(bool zeigen) {
  for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox, DirectoryListBox, FileListBox, SB_DelMakro})
    w->setVisible(zeigen);
  // The file list takes the palette's place.
  SB_Bibliothek->setVisible(!zeigen);
}

void TForm1::MakroClick() {
  BiboButton->setText(Tr(QStringLiteral("Makros"), QStringLiteral("Macros")));
  if (IL_Bibo.size() > 5) BiboButton->setIcon(QIcon(IL_Bibo[5]));
  BiboTag = -1;
  for (QWidget* w : std::initializer_list<QWidget*>{CB_NurText, SB_BiboPlus, SB_BiboMinus}) w->setVisible(false);
  MakroBrowserZeigen(true);
  // The text before the first slash is the drive: C:/Makros gives C:/, while a path that starts
  // with a slash gives just a slash.
  QString drive = QDir(Makropfad).absolutePath().section(QLatin1Char('/'), 0, 0) + QLatin1Char('/');
  int i = DriveComboBox->findText(drive);
  if (i >= 0) DriveComboBox->setCurrentIndex(i);
  // The directory list comes first, because the file list takes over the folder that it settled
  // on.
  DirectoryListBox->SetDirectory(Makropfad);
  FileListBox->SetDirectory(DirectoryListBox->Directory);
}

void TForm1::DirectoryListBoxChange() {
  Makropfad = WithSlash(DirectoryListBox->Directory);
  FileListBox->SetDirectory(Makropfad);
}

// Reads the macro onto the shown sheet, then cuts it and pastes it so that the user can place it.
// Any exception ends here in a message; a file with too new a format ends after the message from
// ReadHeader.
void TForm1::ImportMakroDatei(const QString& fileName) {
  // A block being placed would keep the paste from taking the macro after its cut.
  if (!AktPlatine || AktPlatine->Modus == pmEinfuegen) return;
  Makropfad = WithSlash(QFileInfo(fileName).absolutePath());
  try {
    TMemoryStream stream;
    stream.LoadFromFile(QFileInfo(fileName).absoluteFilePath());
    TReader R(stream, 2000);
    if (!ReadHeader(stream, R)) return;
    // ImportMakro reads components and decorations; the window data that follows them in a macro
    // file is left unread, since a macro has no window of its own.
    TMakro* m = ImportMakro(nullptr, stream, fileName, GeleseneVersion, AktPlatine, R);
    AktPlatine->MarkiereAlle(false);
    AktPlatine->Markiere(m, true);
    // Cut and paste: the macro follows the mouse until it is placed.
    AktPlatine->CopyMarked();
    AktPlatine->DeleteMarked();
    // The clipboard was filled just now by this program, so it is read with the current version
    // and not with that of the macro file.
    AktPlatine->Einfuegen(*Zwischenablage, uint8_t(HeaderVersion));
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

// Works in two ways. With a null Makro it creates one, names it after the file and appends it to
// the sheet; otherwise it refills the given macro, which stays with its caller. On a fault the
// inner sheet and area are removed and the exception goes on; a new macro is then freed by neu.
TMakro* TForm1::ImportMakro(TMakro* Makro, TStream& aStream, const QString& fileName, uint8_t Version,
                            TPlatine* sheet, TReader& R) {
  const QPoint scroll(PlatineScrollbox->HorzPosition(), PlatineScrollbox->VertPosition());
  std::unique_ptr<TMakro> neu;
  if (!Makro) {
    neu = std::make_unique<TMakro>();
    neu->MakroName = QFileInfo(fileName).completeBaseName().left(TMakro::MaxNameLaenge);
    Makro = neu.get();
  }
  // A damaged stream may read a macro record twice; the first inner circuit goes.
  delete Makro->Innenschaltung;
  Makro->Innenschaltung = nullptr;
  Makro->Bereich.reset();

  // While an outer macro is being read, AktDesign is that macro's area, so the area of a nested
  // macro is created inside it.
  TDesign* eltern = GezeigtesDesign();
  auto* bereich = eltern ? dynamic_cast<TDesign*>(eltern->AddElement(QStringLiteral("TDesign"))) : nullptr;
  if (bereich) {
    bereich->Design = eltern;
    bereich->Bezeichnung = BereichName(Makro);
    Makro->Bereich = std::make_unique<TDesignBereich>(bereich, eltern);
  }
  Makro->OnNameChanged = [this](TMakro* m) { MakroNameChanged(m); };
  sheet->SetzeMakroHooks(Makro);

  TPlatine* innen = CreatePlatine();
  innen->hide();
  // These two links form the chain that ShowMakroDesigns, HideMakroDesigns and EntferneMakro
  // climb; it ends at a sheet without a Makro.
  innen->VerknuepftePlatine = sheet;
  innen->Makro = Makro;
  Makro->Innenschaltung = innen;

  // The inner circuit's elements go onto the area while it is read.
  TDesign* vorher = AktDesign;
  // NeuesBauteil finds its target through GezeigtesDesign, which prefers AktDesign. Both the
  // normal and the failing path must therefore restore the old value.
  AktDesign = bereich ? bereich : vorher;
  innen->OhneElemente = sheet->OhneElemente;
  try {
    innen->ReadBauteile(aStream, R, Version);
    if (bereich) {
      bereich->ReadDecorations(aStream, R, Version);
      TRect r = bereich->ElementsRect();
      // Leaves a margin of 12 beyond the elements: a rectangle with Right 200 and Bottom 90 makes
      // an area of 212 x 102.
      bereich->resize(r.Right + 12, r.Bottom + 12);
      bereich->RestoreZOrder();
    } else if (R.ReadInteger() != 0) {
      throw EReadError(Tr(QStringLiteral("Lesefehler: keine Frontplatte für die Dekorationen"),
                          QStringLiteral("Read error: no front panel for the decorations")));
    }
  } catch (...) {
    AktDesign = vorher;
    // The inner sheet before the area: its components take their elements off it.
    delete Makro->Innenschaltung;
    Makro->Innenschaltung = nullptr;
    Makro->Bereich.reset();
    throw;
  }
  AktDesign = vorher;
  // The parent's setting was needed only for reading; a later save of this sheet must not be taken
  // for a library.
  innen->OhneElemente = false;
  innen->RecomputeConnections();
  PlatineScrollbox->SetPositions(scroll.x(), scroll.y());

  Makro->PinsAktualisieren();
  if (neu) {
    sheet->CreatePinStubs(Makro);
    Makro->OnPinsChanged = [sheet](TIOBauteil* b) { sheet->PinsChanged(b); };
    Makro->OnPinsChanging = [sheet](TIOBauteil* b) { sheet->PinsChanging(b); };
    // Ownership passes to the sheet here, after the hooks are set. Makro still points to the same
    // object and remains usable below.
    sheet->Append(neu.release());
  }
  // An area without a single element, nested macros included, would only be an empty box on the
  // panel.
  if (bereich && CountMakroElements(Makro) == 0) bereich->SetisVisible(false);
  return Makro;
}

// Counts through all nesting levels: two elements directly inside plus three in a nested macro
// give 5. A null macro or one without an inner sheet counts as 0.
int TForm1::CountMakroElements(const TMakro* Makro) {
  if (!Makro || !Makro->Innenschaltung) return 0;
  int n = 0;
  for (TBauteil* b : Makro->Innenschaltung->Bauteile) {
    if (!b->IstIOBauteil) continue;
    if (static_cast<TIOBauteil*>(b)->Element) ++n;
    if (b->IstMakro) n += CountMakroElements(dynamic_cast<TMakro*>(b));
  }
  return n;
}

// An inner sheet gets at most one tab; opening it again just shows the existing one.
void TForm1::OpenMakroWindow(TMakro* Makro) {
  if (!Makro || !Makro->Innenschaltung) return;
  TPlatine* innen = Makro->Innenschaltung;
  int i = IndexIn(Platinen, innen);
  if (i >= 0) {
    ShowSheet(i);
    return;
  }
  innen->MarkiereAlle(false);
  innen->ZoomToItems(false);
  // ShowSheet takes its scroll position from this field, so the result of the zoom has to be
  // stored there first.
  innen->GespeicherteScroll = QPoint(innen->ScrollX, innen->ScrollY);
  Platinen.push_back(innen);
  {
    // Adding a tab can change the current one and emit a signal; the switch is left to the single
    // ShowSheet call below.
    QSignalBlocker block(TabSet);
    TabSet->addTab(Makro->MakroName);
  }
  ShowSheet(int(Platinen.size()) - 1);
}

void TForm1::TabSetChange(int index) { ShowSheet(index); }

// An index outside Platinen is ignored, which covers the -1 that a tab bar reports when it has no
// current tab. Calling it for the sheet already shown is allowed and still refreshes the front
// panel and tools.
void TForm1::ShowSheet(int index) {
  if (index < 0 || index >= int(Platinen.size())) return;
  TPlatine* neu = Platinen[size_t(index)];
  if (AktPlatine && AktPlatine != neu) {
    AktPlatine->HideTools();
    AktPlatine->GespeicherteScroll = QPoint(PlatineScrollbox->HorzPosition(), PlatineScrollbox->VertPosition());
    AktPlatine->hide();
  }
  // The second test covers a sheet that is already AktPlatine but was never put into the scroll
  // box.
  if (AktPlatine != neu || PlatineScrollbox->Content() != neu) {
    PlatineScrollbox->SetContent(neu);
    neu->show();
    PlatineScrollbox->SetPositions(neu->GespeicherteScroll.x(), neu->GespeicherteScroll.y());
    // Read back instead of copied, so the sheet holds the position the scroll box really took.
    neu->ScrollX = PlatineScrollbox->HorzPosition();
    neu->ScrollY = PlatineScrollbox->VertPosition();
  }
  AktPlatine = neu;
  if (!HauptDesign) BindeFrontplatte();
  TDesign* bereich = neu->Makro ? BereichVon(neu->Makro) : nullptr;
  AktDesign = bereich ? bereich : HauptDesign;
  if (TFrontplatte* fp = FrontplatteWindow(); fp && AktDesign) {
    fp->ShowDesign(AktDesign);
    if (SimLaeuft) fp->SetEditMode(false, fp->HauptDesign);
  }
  // Blocked because the change would otherwise come back through TabSetChange into this method.
  if (TabSet->currentIndex() != index) {
    QSignalBlocker block(TabSet);
    TabSet->setCurrentIndex(index);
  }
  AktTools();
}

// Closes only the tab; the sheet itself still belongs to its macro. The neighbour is shown before
// the entry goes: with three sheets and index 1 shown, sheet 2 comes up, and after the removal it
// sits at index 1, which is why the tab is looked up again.
void TForm1::Makrofensterschliessen1Click() {
  int i = IndexIn(Platinen, AktPlatine);
  if (i <= 0) return;
  ShowSheet(i + 1 < int(Platinen.size()) ? i + 1 : i - 1);
  Platinen.erase(Platinen.begin() + i);
  QSignalBlocker block(TabSet);
  TabSet->removeTab(i);
  TabSet->setCurrentIndex(IndexIn(Platinen, AktPlatine));
}

void TForm1::naechstes1Click() {
  if (Platinen.size() < 2) return;
  int i = IndexIn(Platinen, AktPlatine);
  // Wraps around: from index 2 of three sheets, 3 % 3 leads back to the main sheet.
  ShowSheet((i + 1) % int(Platinen.size()));
}

void TForm1::MakroNameChanged(TMakro* Makro) {
  // The macro's symbol lies on the parent of its inner sheet, which need not be the sheet on show.
  TPlatine* holder = Makro->Innenschaltung && Makro->Innenschaltung->VerknuepftePlatine
                         ? Makro->Innenschaltung->VerknuepftePlatine
                         : AktPlatine;
  if (holder) holder->RedrawBauteil(Makro);
  if (int i = IndexIn(Platinen, Makro->Innenschaltung); i > 0) TabSet->setTabText(i, Makro->MakroName);
  if (TDesign* bereich = BereichVon(Makro)) bereich->Bezeichnung = BereichName(Makro);
}

// Takes down what belongs to the macro, but not the macro itself. The inner sheet goes before the
// area, because its components still have to take their elements off it.
void TForm1::EntferneMakro(TMakro* Makro) {
  TPlatine* innen = Makro->Innenschaltung;
  // The loop climbs from the shown sheet to its parents, so it also catches a sheet nested deeper
  // inside this macro.
  if (innen) {
    // The shown sheet must not go with the macro: show the main sheet first.
    for (TPlatine* p = AktPlatine; p && p->Makro; p = p->VerknuepftePlatine)
      if (p->Makro == Makro) {
        ShowSheet(0);
        break;
      }
    // The entry leaves Platinen before the sheet is deleted, so no dangling pointer stays in the
    // list.
    if (int i = IndexIn(Platinen, innen); i > 0) {
      Platinen.erase(Platinen.begin() + i);
      QSignalBlocker block(TabSet);
      TabSet->removeTab(i);
      TabSet->setCurrentIndex(std::max(0, IndexIn(Platinen, AktPlatine)));
    }
    // While it goes, its components still count for the areas above it.
    delete innen;
    Makro->Innenschaltung = nullptr;
  }
  Makro->Bereich.reset();
}
