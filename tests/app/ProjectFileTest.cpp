/*
 * Drives the main window's project, library and module files from end to end and compares the
 * bytes on disk and the circuit that comes back. The fixture builds circuits from two component
 * classes of its own, and the helpers put files together byte by byte, so that damaged and foreign
 * ones can be loaded too. Dialogs are scripted: a test queues the answers and file names first,
 * then triggers the command, then looks at the recorded requests and messages. Start comes before
 * any use of the form or the front panel, and tests that go through several programs call Close
 * before the next Start.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <random>

#include "Bibo.h"
#include "ClassRegistry.h"
#include "Codecs.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "GrundBT.h"
#include "IniFile.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Text.h"

namespace {
// A component with fields of its own; it can be told to fail while it is written.
class TProjektBT : public TGrundBT {
  DECLARE_CLASS(TProjektBT, TGrundBT)
 public:
  TProjektBT() {
    // Two inputs and one output, where TAnderesBT has a single output, so the two classes differ
    // in their pins as well as in their fields.
    Bezeichner = "P";
    SetEingangsAnz(2);
    SetAusgangsAnz(1);
  }
  int32_t Wert = 0;
  QString Name;
  // The base record is already in the stream when this takes effect, so the save breaks off in the
  // middle of a component and not before it.
  bool Scheitern = false;
  void SaveToStream(TStream& s, TWriter& w) override {
    TGrundBT::SaveToStream(s, w);
    if (Scheitern) throw EFileError("Platte voll");
    w.WriteInteger(Wert);
    w.WriteString(Name);
  }
  // Reads in the order SaveToStream wrote: the base record, Wert, Name. A changed order on one
  // side would make the reader meet a string where it expects an Integer.
  void LoadFromStream(TStream& s, TReader& r, uint8_t version) override {
    TGrundBT::LoadFromStream(s, r, version);
    Wert = r.ReadInteger();
    Name = r.ReadString();
  }
};

class TAnderesBT : public TGrundBT {
  DECLARE_CLASS(TAnderesBT, TGrundBT)
 public:
  TAnderesBT() { SetAusgangsAnz(1); }
};

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives the same empty result as a file of no bytes, so a test that
// needs the file to exist has to check for a non-empty result or a size.
Bytes FileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray all = f.readAll();
  return Bytes(all.begin(), all.end());
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failed open ends
// only this helper; the calling test runs on.
void WriteFile(const QString& path, const Bytes& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// Two bytes for each value, as the window's place and size are stored: {30, 40, 300, 200} gives 8
// bytes. Values outside the 16-bit range are cut by the cast.
Bytes Int16s(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) {
    uint8_t b[2];
    PutInt16(b, int16_t(v));
    out.insert(out.end(), b, b + 2);
  }
  return out;
}

// The caption field has a fixed 51 bytes, a length byte and room for 50 characters, so tests can
// find it by counting back from the end of the file.
Bytes Caption(const QString& text) {
  QByteArray c = EncodeShortString(text, 50);
  return Bytes(c.begin(), c.end());
}

// The left side is taken by value and extended, so a chain of parts grows from left to right and
// the named constants in it stay unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A project file around an item stream: header, items, no decorations, window, caption.
Bytes ProjectBytes(const Bytes& items, uint8_t version = 2, QRect window = {100, 80, 320, 240},
                  const QString& caption = "Anlage") {
  // With kEmptyItems this makes 5 + 2 + 2 + 8 + 51 = 68 bytes. The version is the fourth header
  // byte, and the pair 0x02, 0x00 after the items is an Integer zero, the number of decorations.
  return Bytes{0x02, 0x3D, 0xBC, version, 0x00} + items + Bytes{0x02, 0x00} +
         Int16s({window.x(), window.y(), window.width(), window.height()}) + Caption(caption);
}

// The item stream starts with its count as an Integer: 0x02 announces a one-byte value, and the
// value is 0.
const Bytes kEmptyItems{0x02, 0x00};

// The main window with the front panel, in a program folder, a settings
// folder and a project folder of their own.
class ProjectFiles : public Hauptfenster {
 protected:
  void SetUp() override {
    Hauptfenster::SetUp();
    // Loading creates components from the class names in the file, so both classes must be
    // registered before a test loads anything that contains them.
    RegisterClass<TProjektBT>();
    RegisterClass<TAnderesBT>();
  }
  QString Path(const QString& name) const { return projects.path() + "/" + name; }
  TPlatine* Sheet() const { return form->HauptPlatine; }

  // Puts a component on the sheet with its pins, number and pin handlers. The pins are laid out
  // before the stubs are made for them. The returned pointer lets a test set fields afterwards;
  // the test does not delete the component. The handlers hold the fixture's address and look up
  // the sheet at each call.
  template <class T>
  T* Add(int x, int y) {
    auto* b = new T;
    b->X = x;
    b->Y = y;
    b->LayoutPins();
    Sheet()->CreatePinStubs(b);
    Sheet()->NeueNummer(b);
    b->OnPinsChanged = [this](TIOBauteil* i) { Sheet()->PinsChanged(i); };
    b->OnPinsChanging = [this](TIOBauteil* i) { Sheet()->PinsChanging(i); };
    Sheet()->Append(b);
    return b;
  }
  // Two components of one class, one of another, two wires and a text.
  void Circuit() {
    auto* a = Add<TProjektBT>(400, 400);
    // 70000 does not fit into 16 bits, so this value needs the five-byte form of an Integer. The
    // umlauts in the name and the text below test the character conversion.
    a->Wert = 70000;
    a->Name = "Füllstand";
    // The numbers 9 here and 5 below replace those that Add gave, so a reload that numbers the
    // components afresh can be told from one that keeps the old numbers.
    Add<TAnderesBT>(900, 400)->Nummer = 9;
    auto* b = Add<TProjektBT>(400, 900);
    b->Nummer = 5;
    Sheet()->NewSegment({300, 420}, {300, 1000})->PunktEnde = true;
    Sheet()->NewSegment({540, 460}, {860, 460});
    auto* t = new TText;
    t->X = 1000;
    t->Y = 1200;
    t->Text = "Kühlung";
    t->Font.Height = 48;
    Sheet()->Append(t);
  }
  template <class T>
  std::vector<T*> Items() const {
    // Picks by dynamic_cast, so classes derived from T count too: Items<TIOBauteil> finds both
    // test classes. The result keeps the order of the sheet.
    std::vector<T*> out;
    for (TBauteil* b : Sheet()->Bauteile)
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
  }
  int Components() const { return int(Items<TIOBauteil>().size()); }
  // Saves the circuit through save as.
  QString SaveAs(const QString& name) {
    // The name must be queued before the command, which asks for it while it runs. A failed save
    // is reported, but the path is returned all the same.
    dialogs.files.push_back(Path(name));
    EXPECT_TRUE(form->Speichernals1Click());
    return Path(name);
  }

  // QTemporaryDir removes the folder with its contents when the fixture is destroyed, so no test
  // sees the files of another.
  QTemporaryDir projects;
};
}  // namespace

TEST_F(ProjectFiles, NewProjectSavedAtOnceIsHeaderTwoZerosWindowAndCaption) {
  struct Case {
    int sprache;
    const char* caption;
    const char* filter;
  } cases[] = {
      {0, "Frontplatte", "Projektdatei|*.prj|Makro|*.mak"},
      {1, "Front panel", "Project|*.prj|Macro|*.mak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The language is written to the settings before Start, so the program finds it when it comes
    // up.
    TIniFile(program.path() + "/sprache.ini").WriteInteger("Sprache", "Sprache", c.sprache);
    Start();
    front->move(30, 40);
    front->resize(300, 200);
    // The extension is in capitals on purpose: the window title shows the path in lower case,
    // while Dateiname and the history keep it as it was given.
    QString path = Path(QStringLiteral("Neu%1.PRJ").arg(c.sprache));
    dialogs.files.push_back(path);
    form->Speichernals1->trigger();

    // Nine bytes for the header, the item count 0 and the decoration count 0, then 8 for the
    // window and 51 for the caption.
    EXPECT_EQ(FileBytes(path), Bytes({0x02, 0x3D, 0xBC, 0x02, 0x00, 0x02, 0x00, 0x02, 0x00}) +
                                   Int16s({30, 40, 300, 200}) + Caption(c.caption));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const TFileDialogRequest& r = dialogs.fileRequests[0];
    EXPECT_EQ(r.Filter, c.filter);
    EXPECT_EQ(r.FilterIndex, 1);
    EXPECT_EQ(r.DefaultExt, "prj");
    EXPECT_EQ(r.FileName, "*.prj");
    EXPECT_EQ(r.InitialDir, form->Programmpfad);
    EXPECT_EQ(form->Dateiname, path);
    EXPECT_EQ(form->windowTitle(), form->ProgramTitle() + " - [" + path.toLower() + "]");
    EXPECT_EQ(form->HistoryNamen[0], path);
    EXPECT_EQ(form->Projektpfad, projects.path());
    EXPECT_TRUE(dialogs.messages.empty());
    // The host outlives the program of this pass, and the next pass expects exactly one request
    // again.
    dialogs.fileRequests.clear();
    Close();
  }
}

TEST_F(ProjectFiles, SaveLoadSaveGivesTheSameBytesAndNumbersInFileOrder) {
  Start();
  Circuit();
  front->setWindowTitle("Kühlraum");
  // The tool bar's save asks for a name first.
  dialogs.files.push_back(Path("kreis.prj"));
  form->ToolButtons[2]->click();
  Bytes saved = FileBytes(Path("kreis.prj"));
  // Guards the iterator arithmetic below, which steps back 51 bytes from the end.
  ASSERT_GT(saved.size(), 51u);
  // The caption closes the file, in Windows-1252.
  EXPECT_EQ(Bytes(saved.end() - 51, saved.end() - 51 + 4), Bytes({8, 'K', 0xFC, 'h'}));

  // Starting from another folder makes the later check meaningful: only the load can have moved
  // the current folder to the project.
  QDir::setCurrent(program.path());
  dialogs.answers.push_back(IDNO);  // the save question before opening
  dialogs.files.push_back(Path("kreis.prj"));
  form->ToolButtons[1]->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Möchten Sie die aktuelle Schaltung speichern?");

  auto comps = Items<TProjektBT>();
  ASSERT_EQ(comps.size(), 2u);
  EXPECT_EQ(comps[0]->Wert, 70000);
  EXPECT_EQ(comps[0]->Name, "Füllstand");
  // Numbers are given per class in file order: the TProjektBT numbered 5 comes back as 2, and the
  // TAnderesBT numbered 9 as 1.
  EXPECT_EQ(comps[0]->Nummer, 1);
  EXPECT_EQ(comps[1]->Nummer, 2);
  EXPECT_EQ(Items<TAnderesBT>()[0]->Nummer, 1);
  ASSERT_EQ(Items<TText>().size(), 1u);
  EXPECT_EQ(Items<TText>()[0]->Text, "Kühlung");
  EXPECT_EQ(Items<TText>()[0]->Font.Height, 48);
  // The handler is not part of the data in the file; loading has to connect it again.
  EXPECT_TRUE(Items<TText>()[0]->OnNeuZeichnen);
  for (TBauteil* b : Sheet()->Bauteile) {
    // Wires are left out of this check; components and texts must come back unmarked.
    if (!dynamic_cast<TSegment*>(b)) {
      EXPECT_FALSE(b->Markiert);
    }
  }
  EXPECT_FALSE(form->Laedt);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form->Dateiname, Path("kreis.prj"));
  // The project's folder stays the current one, for the relative names in it.
  EXPECT_EQ(QDir::currentPath(), projects.path());
  EXPECT_EQ(form->Projektpfad, projects.path());

  EXPECT_EQ(front->windowTitle(), "Kühlraum");
  dialogs.files.push_back(Path("wieder.prj"));
  form->Speichernals1->trigger();
  // The numbers 5 and 9 have become 2 and 1 by now, so equal bytes also show that the number does
  // not go into the file.
  EXPECT_EQ(FileBytes(Path("wieder.prj")), saved);
  // Save under the project's name writes the same file again.
  form->Speichern1->trigger();
  EXPECT_EQ(FileBytes(Path("wieder.prj")), saved);
}

TEST_F(ProjectFiles, FrontPanelWindowComesBackFromTheFile) {
  Start();
  form->show();  // the front panel with its status bar is shown too
  int statusBar = front->StatusBarHeight();
  ASSERT_GT(statusBar, 0);
  struct Case {
    uint8_t version;
    int extra;
  } cases[] = {{1, statusBar}, {2, 0}};
  // A height stored by version 1 lacks the status bar, so loading adds it: 240 becomes 240 plus
  // the bar. Version 2 stores the full height, and 240 stays 240.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    WriteFile(Path("fenster.prj"), ProjectBytes(kEmptyItems, c.version, {100, 80, 320, 240}, "Kühlraum 3"));
    ASSERT_TRUE(form->LoadProjekt(Path("fenster.prj")));
    EXPECT_EQ(form->GeleseneVersion, c.version);
    EXPECT_EQ(front->pos(), QPoint(100, 80));
    EXPECT_EQ(front->size(), QSize(320, 240 + c.extra));
    EXPECT_EQ(front->windowTitle(), "Kühlraum 3");
  }
}

TEST_F(ProjectFiles, FrontPanelWindowIsKeptOnTheScreen) {
  Start();
  QSize s = QGuiApplication::primaryScreen()->geometry().size();
  struct Case {
    QRect stored, expected;
  } cases[] = {
      {{-10, -20, 200, 100}, {0, 0, 200, 100}},
      {{s.width() - 50, s.height() - 30, 200, 100}, {s.width() - 200, s.height() - 100, 200, 100}},
      {{20, 30, s.width() + 500, 100}, {0, 30, s.width(), 100}},
  };
  // The size is limited first, then the place is moved until the window fits. On a screen of 800 x
  // 600, {750, 570, 200, 100} becomes {600, 500, 200, 100}. A window wider than the screen gets
  // the screen's width and x = 0, while its y and height stay.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.x());
    WriteFile(Path("rand.prj"), ProjectBytes(kEmptyItems, 2, c.stored));
    ASSERT_TRUE(form->LoadProjekt(Path("rand.prj")));
    EXPECT_EQ(QRect(front->pos(), front->size()), c.expected);
  }
}

TEST_F(ProjectFiles, WindowsBeyondTheScreenMoveTo50And70InTheirOrder) {
  Start();
  QSize s = QGuiApplication::primaryScreen()->geometry().size();
  QWidget right, below, inside;
  right.move(s.width() + 10, 10);
  below.move(10, s.height() + 10);
  inside.move(100, 120);
  for (QWidget* w : {&right, &below, &inside}) w->show();
  // Showing a window can change its place, so the two are moved out again before the load.
  right.move(s.width() + 10, 10);
  below.move(10, s.height() + 10);
  WriteFile(Path("formen.prj"), ProjectBytes(kEmptyItems));
  ASSERT_TRUE(form->LoadProjekt(Path("formen.prj")));
  // Each window found outside goes 20 pixels further right and down than the one before it; the
  // one inside is not touched and does not use up a place.
  EXPECT_EQ(right.pos(), QPoint(50, 50));
  EXPECT_EQ(below.pos(), QPoint(70, 70));
  EXPECT_EQ(inside.pos(), QPoint(100, 120));
}

TEST_F(ProjectFiles, LibraryFileHoldsNoElementFlagsAndLoadsWithoutThePanel) {
  Start();
  Circuit();
  QString prj = SaveAs("kreis.prj");
  dialogs.files.push_back(Path("Zyklus.bib"));
  form->SaveBibo1->trigger();
  EXPECT_EQ(dialogs.fileRequests.back().FileName, "*.bib");
  EXPECT_EQ(form->Dateiname, prj);  // the library file does not name the project
  Bytes bib = FileBytes(Path("Zyklus.bib"));
  // The circuit has six items, but only its three components carry the one-byte flag; the two
  // wires and the text do not.
  ASSERT_EQ(bib.size(), FileBytes(prj).size() - 3);  // one flag per component
  {
    // Behind each record comes the next class name or the decorations, never a Boolean.
    TMemoryStream s;
    s.Write(bib.data(), int64_t(bib.size()));
    // Skips the five header bytes, so that reading starts at the item count.
    s.SetPosition(5);
    TReader r(s);
    int32_t n = r.ReadInteger();
    for (int32_t i = 0; i < n; ++i) {
      std::unique_ptr<TPersistent> obj(CreateByName(r.ReadString()));
      static_cast<TBauteil*>(obj.get())->LoadFromStream(s, r, 2);
      // NextValue only looks at the type of the next value. The value stays in the stream for the
      // ReadString of the next round or for the decoration count after the loop.
      TValueType next = r.NextValue();
      EXPECT_NE(next, vaFalse);
      EXPECT_NE(next, vaTrue);
    }
    EXPECT_EQ(r.ReadInteger(), 0);
  }

  // Gives the panel a place and size other than those at the time of saving, so a load that
  // applied stored values would show.
  front->move(33, 44);
  front->resize(250, 150);
  QString folder = QDir::currentPath();
  dialogs.answers.push_back(IDNO);
  dialogs.files.push_back(Path("Zyklus.bib"));
  form->LoadBibo1->trigger();
  EXPECT_EQ(Items<TProjektBT>().size(), 2u);
  EXPECT_EQ(Items<TAnderesBT>().size(), 1u);
  EXPECT_FALSE(form->BiboLaden);
  EXPECT_FALSE(Sheet()->OhneElemente);
  EXPECT_EQ(QRect(front->pos(), front->size()), QRect(33, 44, 250, 150));
  EXPECT_EQ(QDir::currentPath(), folder);
  EXPECT_EQ(form->Dateiname, "");

  // The palette shows a library file of components as it was saved.
  form->DateiNeuBtnClick();
  // The classes are added in the opposite order to Circuit, and the palette's entries must follow
  // the order in the file: TAnderesBT first, then TProjektBT with its value 17.
  Add<TAnderesBT>(400, 400);
  Add<TProjektBT>(800, 400)->Wert = 17;
  dialogs.files.push_back(Path("Palette.bib"));
  form->SaveBibo1Click();
  form->Bibliothek->BiboPfad = projects.path() + "/";
  form->Bibliothek->LoadLibraryFile("Palette.bib");
  ASSERT_EQ(form->Bibliothek->Eintraege.size(), 2u);
  EXPECT_EQ(QString(form->Bibliothek->Eintraege[0]->ClassName()), "TAnderesBT");
  EXPECT_EQ(static_cast<TProjektBT*>(form->Bibliothek->Eintraege[1].get())->Wert, 17);
  EXPECT_EQ(form->Bibliothek->Version, 2);
}

TEST_F(ProjectFiles, ModuleCarries59RandomIntegersBeforeTheHeader) {
  Start();
  Add<TProjektBT>(400, 400);
  // The mode is set before the save, which then writes the 59 Integers in front of the project.
  form->ModulModus = true;
  ASSERT_TRUE(form->SaveProjekt(Path("comp.mod")));
  EXPECT_EQ(form->Dateiname, "");  // a later save must not write the project into the module
  Bytes mod = FileBytes(Path("comp.mod"));
  TMemoryStream s;
  s.Write(mod.data(), int64_t(mod.size()));
  s.SetPosition(0);
  TReader r(s);
  // The numbers take two or three bytes each, depending on their value, so the header has no fixed
  // position and can only be reached by reading all 59.
  for (int i = 0; i < 59; ++i) {
    int32_t v = r.ReadInteger();
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 30000);
  }
  uint8_t header[5];
  r.Read(header, 5);
  EXPECT_EQ(Bytes(header, header + 5), Bytes({0x02, 0x3D, 0xBC, 0x02, 0x00}));

  // The prefix is read as Integers, whatever form each one takes.
  Bytes prefix;
  // Alternates a two-byte Integer of value 5 with a three-byte one of 0x752F = 29999, the largest
  // value allowed above: 30 x 2 + 29 x 3 = 147 bytes.
  for (int i = 0; i < 59; ++i) prefix = prefix + (i % 2 ? Bytes{0x03, 0x2F, 0x75} : Bytes{0x02, 0x05});
  // The stream stands behind the header just read, so five bytes back is where the project itself
  // begins.
  Bytes project(mod.begin() + int(s.Position()) - 5, mod.end());
  WriteFile(Path("comp.mod"), prefix + project);
  form->ModulModus = true;
  dialogs.answers.push_back(IDNO);
  ASSERT_TRUE(form->LoadProjekt(Path("comp.mod")));
  EXPECT_EQ(Items<TProjektBT>().size(), 1u);
}

TEST_F(ProjectFiles, FailedSaveLeavesThePreviousFileAndSaysSo) {
  Start();
  Add<TProjektBT>(400, 400);
  QString path = SaveAs("kreis.prj");
  Bytes before = FileBytes(path);
  // The first component is written in full and the second breaks off halfway, so a save straight
  // into the old file would have destroyed it by now.
  Add<TProjektBT>(400, 900)->Scheitern = true;
  EXPECT_FALSE(form->Speichern1Click());
  EXPECT_EQ(FileBytes(path), before);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Platte voll");
  EXPECT_EQ(dialogs.messages[0].caption, "Vektrona");
  EXPECT_TRUE(dialogs.messages[0].flags & MB_ICONERROR);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A file that cannot be created.
  Items<TProjektBT>()[1]->Scheitern = false;
  EXPECT_FALSE(form->SaveProjekt(Path("fehlt/kreis.prj")));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_TRUE(dialogs.messages[1].text.contains("fehlt/kreis.prj"));
  EXPECT_FALSE(QFile::exists(Path("fehlt/kreis.prj")));
  EXPECT_EQ(form->Dateiname, path);
}

TEST_F(ProjectFiles, SaveQuestionCancelledOrFailedKeepsTheCircuit) {
  // A valid project without items: if the open command went on in spite of the failed save, the
  // sheet would end up with no component and the count below would notice.
  WriteFile(Path("anderes.prj"), ProjectBytes(kEmptyItems));
  struct Case {
    const char* what;
    std::deque<QString> files;  // the save dialog's answer (and the open dialog's first)
    bool named;                  // the project has a name in a folder that is gone
    std::function<bool(TForm1&)> command;  // true: the window closed
  } cases[] = {
      {"new, save as cancelled", {""}, false, [](TForm1& f) { f.DateiNeuBtn->trigger(); return false; }},
      {"new from the tool bar, save failed", {}, true, [](TForm1& f) { f.ToolButtons[0]->click(); return false; }},
      {"open, save as cancelled", {"", ""}, false, [](TForm1& f) { f.ffnen2->trigger(); return false; }},
      {"close, save as cancelled", {""}, false, [](TForm1& f) { return f.close(); }},
      {"close, save failed", {}, true, [](TForm1& f) { return f.close(); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    Add<TProjektBT>(400, 400);
    // A project with a name is saved without a file dialog, so the missing folder makes the save
    // itself fail.
    if (c.named) form->SetProjektName(Path("weg/kreis.prj"));
    // The open command asks for the file to open before the save question leads to save as, so the
    // name of the existing project stands in front of the save dialog's answer.
    if (std::string(c.what).rfind("open", 0) == 0) c.files.front() = Path("anderes.prj");
    dialogs.files = c.files;
    dialogs.answers = {IDYES};
    dialogs.messages.clear();
    EXPECT_FALSE(c.command(*form));
    EXPECT_EQ(Items<TProjektBT>().size(), 1u);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages[0].caption, "Vektrona");
    // The first message is the save question. A failed save adds its error as the second, while a
    // cancelled dialog adds none.
    EXPECT_EQ(dialogs.messages[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
    // A failed save said why.
    EXPECT_EQ(dialogs.messages.size(), c.named ? 2u : 1u);
    // No answer may be left over for the question that closing could ask or for the next case.
    dialogs.answers.clear();
    Close();
  }
}

TEST_F(ProjectFiles, SaveQuestionAnsweredNoOrYesGoesOn) {
  Start();
  Add<TProjektBT>(400, 400);
  // With No the component is dropped without a file dialog. With Yes the unnamed project first
  // asks for a name, is saved, and only then is the sheet cleared.
  dialogs.answers = {IDNO};
  form->DateiNeuBtn->trigger();
  EXPECT_EQ(Components(), 0);

  Add<TProjektBT>(400, 400);
  dialogs.answers = {IDYES};
  dialogs.files = {Path("gesichert.prj")};
  form->DateiNeuBtn->trigger();
  EXPECT_EQ(Components(), 0);
  EXPECT_FALSE(FileBytes(Path("gesichert.prj")).empty());
  EXPECT_EQ(form->Dateiname, "");
  EXPECT_EQ(form->windowTitle(), form->ProgramTitle());
}

TEST_F(ProjectFiles, FailedLoadShowsTheErrorKeepsWhatWasReadAndRestoresTheState) {
  Start();
  Add<TProjektBT>(400, 400);
  Add<TAnderesBT>(900, 400);
  Bytes good = FileBytes(SaveAs("gut.prj"));
  const QByteArray second = "TAnderesBT";
  // The offset of the second component's class name in the file. Changing a letter inside it keeps
  // the length valid, so the name is read properly and only the lookup of the class fails.
  auto at = size_t(std::search(good.begin(), good.end(), second.begin(), second.end()) - good.begin());
  ASSERT_LT(at, good.size());
  Bytes unknown = good;
  unknown[at + 1] = 'X';  // TXnderesBT
  // Ten bytes of class name and four of the record behind it remain, so the first component is
  // complete and the second is cut short.
  Bytes truncated(good.begin(), good.begin() + int(at) + 14);
  Bytes badCount = good;
  // Byte 5 is the type of the item count and byte 6 its value, which was 2.
  badCount[6] = 0x7F;  // 127 items announced

  struct Case {
    const char* what;
    Bytes bytes;
    const char* inText;
  } cases[] = {
      {"unknown class", unknown, "TXnderesBT"},
      {"truncated", truncated, ""},
      {"count beyond the data", badCount, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Path("kaputt.prj"), c.bytes);
    QDir::setCurrent(program.path());
    dialogs.messages.clear();
    dialogs.answers = {IDNO};
    EXPECT_FALSE(form->LoadProjekt(Path("kaputt.prj")));
    ASSERT_FALSE(dialogs.messages.empty());
    const auto& error = dialogs.messages.back();
    EXPECT_FALSE(error.text.isEmpty());
    EXPECT_TRUE(error.text.contains(c.inText)) << error.text.toStdString();
    EXPECT_TRUE(error.flags & MB_ICONERROR);
    // A count that the data cannot hold is refused before the first item is read, so nothing
    // arrives. In the other two cases the component before the damage stays on the sheet.
    EXPECT_EQ(Items<TProjektBT>().size(), std::string(c.what) == "count beyond the data" ? 0u : 1u);
    EXPECT_TRUE(Items<TAnderesBT>().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QDir::currentPath(), QDir(program.path()).absolutePath());
    EXPECT_FALSE(form->Laedt);
    EXPECT_EQ(form->Dateiname, "");
  }
  // A file that is not there.
  dialogs.messages.clear();
  dialogs.answers = {IDNO};
  EXPECT_FALSE(form->LoadProjekt(Path("nirgends.prj")));
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.messages.back().text.contains("nirgends.prj"));
}

TEST_F(ProjectFiles, HeaderOfALaterFormatIsRefusedOthersOpen) {
  Start();
  Add<TProjektBT>(400, 400);
  Bytes items = FileBytes(SaveAs("eins.prj"));
  // Takes off the 5 header bytes in front and, at the end, 2 bytes of decoration count, 8 of
  // window and 51 of caption.
  items = Bytes(items.begin() + 5, items.end() - 2 - 8 - 51);  // the item stream alone
  struct Case {
    Bytes header;
    int sprache;
    bool opens;
  } cases[] = {
      {{0x02, 0x3D, 0xBC, 0x03, 0x00}, 0, false},
      {{0x02, 0x3D, 0xBC, 0xFF, 0x00}, 1, false},
      {{0x07, 0x12, 0x34, 0x02, 0x00}, 0, true},  // another edition
      {{0x02, 0x3D, 0xBC, 0x01, 0x00}, 0, true},
  };
  // Only the version byte decides: 3 and 0xFF lie above the current 2 and are refused, while other
  // values in the first three bytes do no harm.
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.header[3]));
    // The message texts follow the global language at the time of the error, so it can be switched
    // without a new start.
    Sprache = uint8_t(c.sprache);
    Bytes file = c.header + items + Bytes{0x02, 0x00} + Int16s({5, 6, 210, 170}) + Caption("X");
    WriteFile(Path("format.prj"), file);
    front->move(60, 60);
    dialogs.messages.clear();
    dialogs.answers = {IDNO};
    EXPECT_EQ(form->LoadProjekt(Path("format.prj")), c.opens);
    // A refused file still leaves the sheet empty: the old circuit has gone by the time the header
    // is judged.
    EXPECT_EQ(Items<TProjektBT>().size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(front->pos(), QPoint(5, 6));
      continue;
    }
    EXPECT_EQ(front->pos(), QPoint(60, 60));
    ASSERT_FALSE(dialogs.messages.empty());
    const auto& m = dialogs.messages.back();
    EXPECT_EQ(m.text, c.sprache ? "File format mismatch!" : "Falsches Dateiformat!");
    EXPECT_EQ(m.caption, c.sprache ? "Open circuit" : "Schaltung öffnen");
    EXPECT_TRUE(m.flags & MB_ICONERROR);
    EXPECT_EQ(form->Dateiname, "");
    EXPECT_FALSE(form->Laedt);
  }
}

TEST_F(ProjectFiles, FileOfFewerThanTwoBytesReadsNothingAShortHeaderIsAnError) {
  Start();
  struct Case {
    Bytes bytes;
    bool opens;
  } cases[] = {{{}, true}, {{0x02}, true}, {{0x02, 0x3D, 0xBC}, false}};
  // Files of no bytes or one byte count as opened and change nothing but the project's name. From
  // two bytes on the header must be complete, so three bytes are an error, and the name set by the
  // pass before is dropped again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    WriteFile(Path("kurz.prj"), c.bytes);
    front->move(70, 80);
    dialogs.messages.clear();
    EXPECT_EQ(form->LoadProjekt(Path("kurz.prj")), c.opens);
    EXPECT_EQ(front->pos(), QPoint(70, 80));
    EXPECT_EQ(dialogs.messages.size(), c.opens ? 0u : 1u);
    EXPECT_EQ(form->Dateiname, c.opens ? Path("kurz.prj") : QString());
  }
}

TEST_F(ProjectFiles, RandomlyDamagedProjectsLoadOrFailWithAReadError) {
  Start();
  Circuit();
  std::vector<Bytes> originals{FileBytes(SaveAs("echt.prj"))};
  for (int i = 0; i < 6; ++i) Add<TAnderesBT>(1400 + 300 * i, 400 + 200 * i);
  originals.push_back(FileBytes(SaveAs("mehr.prj")));
  // The fixed seed gives the same damage on each run with the same standard library, so the index
  // in a failure message is enough to find a case again.
  std::mt19937 random(106);
  // Gives 0 to n - 1. n must not be 0, since n - 1 would wrap around to the largest size_t.
  auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
  for (int i = 0; i < 400; ++i) {
    // Originals alternate by i % 2 and the kinds of damage by i % 3, so six rounds in a row cover
    // each pairing once.
    Bytes bytes = originals[size_t(i) % originals.size()];
    switch (i % 3) {
      case 0:
        // The new size is below the old one in each case, so at least one byte is lost.
        bytes.resize(pick(bytes.size()));
        break;
      case 1:
        // Changes one to four times a byte at a random place. The mask is 1 to 255, never 0, so no
        // step leaves its byte as it was.
        for (int k = 0; k < 1 + int(pick(4)); ++k) bytes[pick(bytes.size())] ^= uint8_t(1 + pick(255));
        break;
      default: {
        // An Integer somewhere takes a random 32-bit value, often a count or a position.
        size_t at = 5 + pick(bytes.size() - 5);
        while (at < bytes.size() && (bytes[at] < 2 || bytes[at] > 4)) ++at;
        // No such byte up to the end: the break leaves the switch, and the project is loaded
        // undamaged.
        if (at == bytes.size()) break;
        size_t width = bytes[at] == 2 ? 2 : bytes[at] == 3 ? 3 : 5;
        int32_t v = int32_t(random());
        // Type 4 with the value behind it, low byte first: 0x01020304 becomes 04 04 03 02 01.
        // Replacing a shorter form moves the rest of the file back by two or three bytes.
        uint8_t raw[5] = {0x04, uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        // A hit close to the end may announce more bytes than are left, so the erased range stops
        // at the end of the file.
        bytes.erase(bytes.begin() + int(at), bytes.begin() + int(std::min(bytes.size(), at + width)));
        bytes.insert(bytes.begin() + int(at), raw, raw + 5);
      }
    }
    WriteFile(Path("zufall.prj"), bytes);
    size_t messages = dialogs.messages.size();
    bool ok = form->LoadProjekt(Path("zufall.prj"));
    ASSERT_FALSE(form->Laedt);
    // The caption is the last thing in a project, so a cut file always lacks something and must
    // fail. Below two bytes it counts as opened, and the other kinds of damage may happen to give
    // a readable file.
    if (i % 3 == 0 && bytes.size() >= 2) EXPECT_FALSE(ok) << i << ": cut to " << bytes.size() << " bytes";
    if (ok) continue;
    // The save question may come first; the last message is the error.
    ASSERT_GT(dialogs.messages.size(), messages) << i;
    EXPECT_FALSE(dialogs.messages.back().text.isEmpty()) << i;
    EXPECT_TRUE(dialogs.messages.back().flags & MB_ICONERROR) << i;
  }
}

TEST_F(ProjectFiles, EveryRegisteredNameCreatesItsClass) {
  Start();
  QStringList names = RegisteredClasses();
  for (const char* base : {"TBauteil", "TIOBauteil", "TSegment", "TGrundBT"}) EXPECT_TRUE(names.contains(base)) << base;
  for (const QString& name : names) {
    // The caller owns what CreateByName returns. The list holds base classes and the two classes
    // from SetUp as well, so these too must be creatable and report the very name they are
    // registered under.
    std::unique_ptr<TPersistent> obj(CreateByName(name));
    EXPECT_EQ(QString::fromLatin1(obj->ClassName()), name);
  }
}
