/*
 * Compiles a project into a copy of the program with a module, data files and device settings,
 * then starts that copy and follows it from loading to its end. Laufzeitkopie builds the project
 * through the editor's own commands, with file names queued for the dialogs, and checks what
 * arrives in the target folder. Laufzeitstart restarts the window under the copy's name, so that
 * it finds those files beside itself. A counting component in the project reports on the run
 * through static fields, which outlive windows and tests and are therefore reset between uses.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <set>

#include "BTHardware.h"
#include "BTPin.h"
#include "ClassRegistry.h"
#include "ComBauteile.h"
#include "Codecs.h"
#include "Design.h"
#include "Diverse.h"
#include "Filer.h"
#include "IniFile.h"
#include "LPTGeraete.h"
#include "Logo.h"
#include "Makro.h"
#include "Platine.h"
#include "PortUmgebung.h"
#include "Schaltung.h"

namespace {
// Counts the passes of a run and acts at a chosen one; the instance comes
// from the module, so what it sees is kept in static fields.
class TLaufzaehler : public TGrundBT {
  DECLARE_CLASS(TLaufzaehler, TGrundBT)
 public:
  TLaufzaehler() { SetEingangsAnz(1); }
  static inline int passes = 0, starts = 0, stops = 0;
  // The action fires at exactly this pass, once per run, when the run is well under way.
  static inline int aktionBeiPass = 200;
  static inline std::function<void()> Aktion;
  static inline bool notbremse = false;
  // Static fields keep their values from one test to the next, so SetUp and TearDown both call
  // this.
  static void Zuruecksetzen() {
    passes = starts = stops = 0;
    aktionBeiPass = 200;
    Aktion = nullptr;
    notbremse = false;
  }
  // The clock must be running before Berechne asks it for the elapsed time.
  void SimStart() override {
    ++starts;
    uhr_.start();
  }
  void SimStop() override { ++stops; }
  // The count is compared for equality, so the action runs when passes goes from 199 to 200 and
  // not again. The clock is read only when the low twelve bits are zero, every 4096 passes, to
  // keep the passes cheap.
  void Berechne() override {
    if (++passes == aktionBeiPass && Aktion) Aktion();
    // The loop returns only after a stop: a run that nothing stops ends here.
    if ((passes & 0xFFF) == 0 && uhr_.elapsed() > 20000 && Form1()->SimLaeuft) {
      // Records that the run ended here after more than 20 seconds. Tests check it, so a stop that
      // had no effect shows as a failure and not as a hang.
      notbremse = true;
      Form1()->SimLaeuft = false;
    }
  }

 private:
  QElapsedTimer uhr_;
};

// Works on whatever sheet it is given, also on the Innenschaltung of a macro, which Last in
// Hauptfenster does not search.
template <class T>
T* Letztes(const TPlatine& p) {
  for (auto it = p.Bauteile.rbegin(); it != p.Bauteile.rend(); ++it)
    if (auto* t = dynamic_cast<T*>(*it)) return t;
  return nullptr;
}

// Keeps the order of the sheet: index 1 is the second of its class to be placed.
template <class T>
std::vector<T*> Alle(const TPlatine& p) {
  std::vector<T*> out;
  for (TBauteil* b : p.Bauteile)
    if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
  return out;
}

// A file that cannot be opened gives the same empty result as an empty file. Comparisons that
// could pass on two empty results need a check of their own.
QByteArray Inhalt(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the old contents completely. A failed open ends only this helper, not the test that
// calls it.
void Schreibe(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Lets events run until the condition holds or the bound is reached.
bool WarteBis(const std::function<bool()>& bedingung, int ms = 20000) {
  // The time is checked only between waits, so a handler that does not return is not cut short by
  // it; for a run that keeps going TLaufzaehler has its own limit.
  QElapsedTimer t;
  t.start();
  while (!bedingung() && t.elapsed() < ms) QTest::qWait(10);
  // Asked once more, so a condition met during the last wait still counts.
  return bedingung();
}

// Builds the section name from sheet number, Bezeichner and Nummer: sheet 1 with the second LPT
// gives "1.LPT2".
QString Abschnitt(int platine, const TBTHardware* h) { return QStringLiteral("%1.%2%3").arg(platine).arg(h->Bezeichner).arg(h->Nummer); }

// A project with a macro holding a macro, a second macro, hardware on the
// main sheet and in the macros, a sound in the inner macro, a picture on
// the front panel; and the program file that the copy takes.
class Laufzeitkopie : public Hauptfenster {
 protected:
  void SetUp() override {
    Hauptfenster::SetUp();
    RegisterClass<TLaufzaehler>();
    TLaufzaehler::Zuruecksetzen();
    // A small script takes the place of the program. Compiling only copies this file, so its
    // contents and its rights are all that matter.
    Schreibe(program.filePath("vektrona"), "#!/bin/sh\necho Vektrona\n");
    // Others get no rights at all. A copy made with default rights would most likely differ from
    // this set, which the permission check would show.
    QFile::setPermissions(program.filePath("vektrona"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                            QFile::ReadGroup | QFile::ExeGroup);
    QDir(program.path()).mkdir("Makros");
    klang = quelle.filePath("klang.wav");
    bild = quelle.filePath("bild.bmp");
    Schreibe(klang, "RIFF\x10\0\0\0WAVEfmt ");
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(bild, "BMP"));
    Start();
    form->show();
  }
  void TearDown() override {
    // The windows close first, since a run still open may call SimStop and count into the static
    // fields once more.
    Hauptfenster::TearDown();
    TLaufzaehler::Zuruecksetzen();  // the action may point into this test
  }

  template <class T>
  T* Setze(int x, int y, const std::function<void(T&)>& vorher = {}) {
    // The component travels as a palette item does, a count of 1, the name, the record and a false
    // flag, but at a chosen place and with chosen settings. It lands on AktPlatine, the sheet now
    // being edited.
    TMemoryStream s;
    {
      TWriter w(s);
      T proto;
      proto.X = x;
      proto.Y = y;
      proto.LayoutPins();
      // The settings are applied just before saving, so they are part of the record from which the
      // sheet makes its own instance. The prototype ends with this block.
      if (vorher) vorher(proto);
      w.WriteInteger(1);
      w.WriteString(QString::fromLatin1(proto.ClassName()));
      proto.SaveToStream(s, w);
      w.WriteBoolean(false);
      // The reader works on the stream itself, so anything still in the writer's buffer must be
      // written out first.
      w.FlushBuffer();
    }
    form->AktPlatine->Einfuegen(s, 2);
    form->AktPlatine->EndDrag(Qt::LeftButton);
    return Letztes<T>(*form->AktPlatine);
  }
  // Saves what is on the sheet as a macro and then clears the sheet for the next part. Pointers to
  // components placed before are void after this call.
  QString AlsMakro(const QString& name) {
    QString path = program.filePath("Makros/" + name);
    // The file name is queued before the command, which takes it as the answer to its file dialog.
    dialogs.files.push_back(path);
    form->MakroSpeichern1Click();
    form->NeuesProjekt();
    return path;
  }
  TMakro* Importiere(const QString& path) {
    dialogs.files.push_back(path);
    form->Makroimportieren1Click();
    // The imported macro hangs on the mouse until the drag is ended.
    form->AktPlatine->EndDrag(Qt::LeftButton);
    return Letztes<TMakro>(*form->AktPlatine);
  }
  // The pins carry names so that each macro has a connection of its own.
  TBTPin* Pin(int y, const QString& name) {
    return Setze<TBTPin>(300, y, [&](TBTPin& p) { p.PinName = name; });
  }

  void BaueProjekt() {
    Pin(300, "a");
    Setze<TBTSound>(700, 300, [&](TBTSound& s) { s.Datei = klang; });
    Setze<TBTLPT>(700, 800);
    // The inner macro has to be saved first, because the outer one imports its file.
    const QString innen = AlsMakro("innen.mak");
    Pin(300, "b");
    Importiere(innen);
    const QString aussen = AlsMakro("aussen.mak");
    Pin(300, "c");
    Setze<TBTCOM_SendByte>(700, 300);
    const QString zweit = AlsMakro("zweit.mak");

    TPlatine& haupt = *form->HauptPlatine;
    Setze<TBTLPT>(300, 300);
    Setze<TBTLPT>(300, 900);
    // The order of the two imports matters: it settles the sheet numbers that ErwarteteAbschnitte
    // counts on.
    aussenMakro = Importiere(aussen);
    zweitMakro = Importiere(zweit);
    // The counter sits on the main sheet, so there is one instance and each pass counts once.
    Setze<TLaufzaehler>(1500, 300);
    ASSERT_EQ(Alle<TBTLPT>(haupt).size(), 2u);
    ASSERT_EQ(Alle<TMakro>(haupt).size(), 2u);
    // The inner macro is looked up inside the imported outer one, since the instance used while
    // building it was cleared by AlsMakro.
    innenMakro = Letztes<TMakro>(*aussenMakro->Innenschaltung);
    ASSERT_NE(innenMakro, nullptr);
    ASSERT_NE(Letztes<TBTSound>(*innenMakro->Innenschaltung), nullptr);

    auto* logo = static_cast<TLogo*>(form->HauptDesign->AddElement("TLogo"));
    ASSERT_TRUE(logo->LadeBild(bild));
    // The path is stored separately from the loaded picture; it tells compiling which file to
    // copy.
    logo->DateiName = bild;

    dialogs.files.push_back(quelle.filePath("projekt.prj"));
    ASSERT_TRUE(form->Speichernals1Click());
  }

  // The sections the project must give, by walking what was built.
  std::set<QString> ErwarteteAbschnitte() {
    // Sheets are numbered in depth: the main sheet is 1, the outer macro 2, the inner one within
    // it 3, the second macro 4. Number 2 gives no section, because the outer macro holds no
    // hardware of its own.
    std::set<QString> s;
    for (TBTLPT* l : Alle<TBTLPT>(*form->HauptPlatine)) s.insert(Abschnitt(1, l));
    s.insert(Abschnitt(3, Letztes<TBTLPT>(*innenMakro->Innenschaltung)));
    s.insert(Abschnitt(4, Letztes<TBTCOM_SendByte>(*zweitMakro->Innenschaltung)));
    return s;
  }

  void Compiliere(const QString& name) {
    dialogs.files.push_back(ziel.filePath(name));
    // Triggering would work on a hidden action as well, so the menu entry is checked to be offered
    // at all.
    ASSERT_TRUE(form->Compilieren->isVisible());
    form->Compilieren->trigger();
  }

  // A runtime main window started as the copy `name` in the target folder.
  void StarteKopie(const QString& name = "anlage") {
    // The old windows must be gone before the names change, and ProgramFile and the program folder
    // must be set before Start, because the new window takes its role from them.
    Close();
    dialogs.messages.clear();
    TForm1::ProgramFile = ziel.filePath(name);
    SetProgramFolder(ziel.path());
    Start();
    form->show();
  }

  // quelle holds the originals and ziel receives the copy. Both are apart from the program folder,
  // so whatever turns up in ziel was put there by compiling.
  QTemporaryDir quelle, ziel;
  QString klang, bild;
  // They point into the editor's project and are void once StarteKopie has closed it.
  TMakro *aussenMakro = nullptr, *innenMakro = nullptr, *zweitMakro = nullptr;
};

TEST_F(Laufzeitkopie, CompileWritesTheProgramTheModuleTheFilesAndTheDeviceSections) {
  BaueProjekt();
  // Name and title are kept for the end of the test: compiling writes the project elsewhere but
  // must not rename the open one.
  const QString projekt = form->Dateiname;
  const QString titel = form->windowTitle();
  const std::set<QString> abschnitte = ErwarteteAbschnitte();
  EXPECT_TRUE(abschnitte.count("1.LPT1") && abschnitte.count("1.LPT2"))
      << "two of one class on the main sheet differ in the last digit";
  // Building the project may have shown messages; only those of compiling are to be counted.
  dialogs.messages.clear();

  Compiliere("anlage");

  ASSERT_FALSE(dialogs.fileRequests.empty());
  EXPECT_TRUE(dialogs.fileRequests.back().Filter.startsWith("Programmdateien (*.EXE)|*.EXE"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Die Compilierung wurde beendet!");
  EXPECT_EQ(dialogs.messages[0].caption, "Vektrona");
  EXPECT_EQ(dialogs.messages[0].flags, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  EXPECT_TRUE(form->Status->text().isEmpty());

  const QFileInfo programm(ziel.filePath("anlage"));
  ASSERT_TRUE(programm.isFile()) << "the name is taken without an extension";
  EXPECT_EQ(Inhalt(programm.filePath()), Inhalt(program.filePath("vektrona")));
  EXPECT_TRUE(programm.isExecutable());
  EXPECT_EQ(programm.permissions(), QFileInfo(program.filePath("vektrona")).permissions());
  EXPECT_EQ(Inhalt(ziel.filePath("klang.wav")), Inhalt(klang)) << "the sound inside the macro";
  EXPECT_EQ(Inhalt(ziel.filePath("bild.bmp")), Inhalt(bild));
  EXPECT_FALSE(QFileInfo::exists(ziel.filePath("gwiopm.sys"))) << "no port driver file beside the program";

  // The module: 59 random numbers, then the project file exactly.
  TMemoryStream modul;
  modul.LoadFromFile(ziel.filePath("comp.mod"));
  TReader r(modul, 2000);
  for (int i = 0; i < 59; ++i) {
    const int32_t z = r.ReadInteger();
    EXPECT_TRUE(z >= 0 && z < 30000) << z;
  }
  const QByteArray alles = Inhalt(ziel.filePath("comp.mod"));
  const QByteArray datei = Inhalt(projekt);
  // The tail of length zero equals any empty file, so without this check the comparison below
  // could pass on nothing.
  ASSERT_FALSE(datei.isEmpty());
  EXPECT_EQ(alles.right(datei.size()), datei);
  // The expected offset is the difference of the two file sizes, so no width is assumed for a
  // stored number.
  EXPECT_EQ(r.Position(), alles.size() - datei.size()) << "nothing between the numbers and the project";

  TIniFile ini(ziel.filePath("HARDWARE.INI"));
  const QStringList gelesen = ini.ReadSections();
  // Both sides are sets, so the order of the sections is free, but none may be missing or extra.
  EXPECT_EQ(std::set<QString>(gelesen.begin(), gelesen.end()), abschnitte);
  // The default "?" tells a missing key from a key with the value "0000".
  EXPECT_EQ(ini.ReadString("1.LPT2", "Basisadresse", "?"), "0000");
  const QString com = Abschnitt(4, Letztes<TBTCOM_SendByte>(*zweitMakro->Innenschaltung));
  EXPECT_EQ(ini.ReadString(com, "COM", "?"), "0");

  EXPECT_EQ(form->Dateiname, projekt) << "the editor keeps its project";
  EXPECT_EQ(form->windowTitle(), titel);
}

TEST_F(Laufzeitkopie, CompilingAgainReplacesTheFilesAndWritesTheSectionsAfresh) {
  BaueProjekt();
  Compiliere("anlage");
  TPlatine& haupt = *form->HauptPlatine;
  // The second LPT is removed, so the first keeps its number and no other section changes its
  // name.
  TBTLPT* zweite = Alle<TBTLPT>(haupt)[1];
  ASSERT_EQ(zweite->Nummer, 2);
  haupt.MarkiereAlle(false);
  haupt.Markiere(zweite, true);
  haupt.DeleteMarked();
  // The program and the sound change as well, so files left from the first compile would be
  // noticed.
  Schreibe(program.filePath("vektrona"), "#!/bin/sh\necho neu\n");
  Schreibe(klang, "RIFF neu");
  const QStringList vorher = TIniFile(ziel.filePath("HARDWARE.INI")).ReadSections();
  dialogs.messages.clear();

  Compiliere("anlage");

  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Die Compilierung wurde beendet!");
  EXPECT_EQ(Inhalt(ziel.filePath("anlage")), "#!/bin/sh\necho neu\n");
  EXPECT_TRUE(QFileInfo(ziel.filePath("anlage")).isExecutable());
  EXPECT_EQ(Inhalt(ziel.filePath("klang.wav")), "RIFF neu");
  const QStringList nachher = TIniFile(ziel.filePath("HARDWARE.INI")).ReadSections();
  EXPECT_TRUE(vorher.contains("1.LPT2"));
  EXPECT_FALSE(nachher.contains("1.LPT2")) << "the removed component's section goes";
  // Exactly one section fewer: the others are written again.
  EXPECT_EQ(nachher.size(), vorher.size() - 1);
}

TEST_F(Laufzeitkopie, TheProgramsOwnNameIsRefusedInAnyCase) {
  Setze<TBTLPT>(300, 300);
  const struct {
    const char* name;
    bool verweigert;
  } faelle[] = {{"vektrona", true},      {"VEKTRONA.EXE", true}, {"Vektrona.exe", true},
                {"VekTronA", true},      {"vektrona2", false},   {"anlage.EXE", false}};
  for (const auto& f : faelle) {
    dialogs.messages.clear();
    // The folder is emptied for every row, otherwise files from a row before would hide whether
    // this one wrote something.
    for (const QString& e : QDir(ziel.path()).entryList(QDir::Files)) QFile::remove(ziel.filePath(e));
    Compiliere(f.name);
    ASSERT_EQ(dialogs.messages.size(), 1u) << f.name;
    if (f.verweigert) {
      EXPECT_EQ(dialogs.messages[0].text, "Die Datei darf nicht \"VEKTRONA.EXE\" heissen.") << f.name;
      EXPECT_EQ(dialogs.messages[0].flags, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
      EXPECT_TRUE(QDir(ziel.path()).entryList(QDir::Files).isEmpty()) << f.name << ": nothing is written";
    } else {
      EXPECT_EQ(dialogs.messages[0].text, "Die Compilierung wurde beendet!") << f.name;
      EXPECT_TRUE(QFileInfo::exists(ziel.filePath(f.name))) << f.name;
    }
  }
  // Language 1 gives the English text. Hauptfenster restores Sprache after the test.
  Sprache = 1;
  dialogs.messages.clear();
  Compiliere("VEKTRONA");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Name \"VEKTRONA.EXE\" is reserved. Please rename!");
}

TEST_F(Laufzeitkopie, AFileThatCannotBeCopiedIsNamedAndTheRestIsStillWritten) {
  Setze<TBTSound>(700, 300, [&](TBTSound& s) { s.Datei = klang; });
  Setze<TBTLPT>(300, 300);
  // The port driver file goes along where there is one.
  Schreibe(program.filePath("gwiopm.sys"), "treiber");
  // The sound goes only after the component has taken its path, so the failure comes from copying
  // and not from placing.
  QFile::remove(klang);
  dialogs.messages.clear();

  Compiliere("anlage");

  // One message in all: the warning takes the place of the success message, although the remaining
  // files are written.
  ASSERT_EQ(dialogs.messages.size(), 1u) << "no success after a failure";
  EXPECT_EQ(dialogs.messages[0].text,
            "Datei \"" + klang + "\" kann nicht kopiert werden!\nDie Datei oder der Ordner existiert nicht.")
      << "the source and the reason";
  EXPECT_EQ(dialogs.messages[0].caption, "Vektrona");
  EXPECT_EQ(dialogs.messages[0].flags, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  EXPECT_TRUE(QFileInfo::exists(ziel.filePath("anlage")));
  EXPECT_TRUE(QFileInfo::exists(ziel.filePath("comp.mod")));
  EXPECT_EQ(Inhalt(ziel.filePath("gwiopm.sys")), "treiber");
  EXPECT_TRUE(TIniFile(ziel.filePath("HARDWARE.INI")).SectionExists("1.LPT1"));
}

TEST_F(Laufzeitkopie, DeviceSettingsThatCannotBeWrittenAreNamedAndNoSuccessIsShown) {
  Setze<TBTLPT>(300, 300);
  Compiliere("anlage");
  // Taken after a successful compile, as the state that a failed one must leave alone.
  const QByteArray modul = Inhalt(ziel.filePath("comp.mod"));
  ASSERT_TRUE(QFile::remove(ziel.filePath("HARDWARE.INI")));
  // A folder under the file's name keeps the settings file from being created.
  ASSERT_TRUE(QDir(ziel.path()).mkdir("HARDWARE.INI"));
  // The project differs from the compiled one now, so a module written afresh could not have the
  // old bytes.
  Setze<TBTLPT>(700, 300);
  for (int sprache : {0, 1}) {
    Sprache = sprache;
    dialogs.messages.clear();

    // Called directly and not through the menu, because the return value is part of the check.
    EXPECT_FALSE(form->Compile(ziel.filePath("anlage")));

    ASSERT_EQ(dialogs.messages.size(), 1u) << "no success after a failure";
    EXPECT_EQ(dialogs.messages[0].text,
              sprache ? "Cannot create file \"" + ziel.filePath("HARDWARE.INI") + "\". A folder has this name."
                      : "Datei \"" + ziel.filePath("HARDWARE.INI") + "\" kann nicht erstellt werden. Unter diesem "
                        "Namen liegt ein Ordner.");
    EXPECT_EQ(Inhalt(ziel.filePath("comp.mod")), modul) << "the module stays with the settings it was written with";
  }
}

TEST_F(Laufzeitkopie, CompilingIntoTheFolderOfTheFilesKeepsThem) {
  // The sound lies in the target folder already: it is its own copy.
  const QString hier = ziel.filePath("klang.wav");
  Schreibe(hier, "RIFF hier");
  Setze<TBTSound>(700, 300, [&](TBTSound& s) { s.Datei = hier; });
  dialogs.messages.clear();
  // Source and target are the same file. Opening the target for writing first would empty the
  // source before it is read.
  Compiliere("anlage");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Die Compilierung wurde beendet!");
  EXPECT_EQ(Inhalt(hier), "RIFF hier");
}

// Started as the copy, the program reads its module and its device settings,
// shows the front panel alone and runs; closing the front panel ends it.
struct Laufzeitstart : Laufzeitkopie {
  // A picture of the state in mid-run, because afterwards the loop has ended and the values may
  // have changed. The starting values are ones that the checks reject, so an action that never ran
  // is noticed.
  struct {
    bool laeuft = false, gesperrt = false, frontplatte = false, laufzeit = false;
    int lpt2Adresse = -1;
    bool ausserSicht = false;
    size_t makros = 0;
  } waehrend;

  void Vorbereiten() {
    BaueProjekt();
    Compiliere("anlage");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The copy finds its files beside itself, not where the project was.
    QFile::remove(klang);
    QFile::remove(bild);
    // Compiling wrote "0000". The changed address proves that the copy reads this file and not the
    // value in the project.
    TIniFile(ziel.filePath("HARDWARE.INI")).WriteString("1.LPT2", "Basisadresse", "0378");
    // Anything counted in the editor is dropped, so the numbers belong to the copy's run alone.
    TLaufzaehler::Zuruecksetzen();
  }
  // Called from within a pass, while SimLaeuft is still set.
  void Beobachte() {
    waehrend.laeuft = form->SimLaeuft;
    waehrend.gesperrt = !form->StandardBtn->isEnabled() && !form->Datei1->menuAction()->isEnabled();
    waehrend.frontplatte = front->isVisible();
    waehrend.laufzeit = front->Laufzeitmodus;
    // A right edge below zero puts the whole window left of the screen: at x = -4000 a width of
    // 1000 ends at -3001.
    waehrend.ausserSicht = form->frameGeometry().right() < 0;
    waehrend.makros = Alle<TMakro>(*form->HauptPlatine).size();
    for (TBTLPT* l : Alle<TBTLPT>(*form->HauptPlatine))
      if (l->Nummer == 2) waehrend.lpt2Adresse = l->Interface->Adresse;
  }
};

TEST_F(Laufzeitstart, TheCopyLoadsItsModuleReadsItsDevicesAndRunsUntilTheFrontPanelCloses) {
  Vorbereiten();
  // Set up before the copy starts, so that port accesses are recorded from the first one.
  TPortUmgebung umgebung;
  // The action must be in place before StarteKopie, since the run begins by itself once events are
  // handled.
  TLaufzaehler::Aktion = [this] {
    Beobachte();
    front->OnStopRequest();  // ESC on the front panel
  };
  StarteKopie();
  ASSERT_TRUE(form->Laufzeitmodus);
  // Both parts are needed: SimLaeuft is also false before the run begins, and the passes alone
  // would not show that it has ended.
  ASSERT_TRUE(WarteBis([] { return TLaufzaehler::passes >= TLaufzaehler::aktionBeiPass && !Form1()->SimLaeuft; }));
  ASSERT_FALSE(TLaufzaehler::notbremse) << "ESC did not stop the run";

  EXPECT_TRUE(waehrend.laeuft);
  EXPECT_TRUE(waehrend.gesperrt);
  EXPECT_TRUE(waehrend.frontplatte);
  EXPECT_TRUE(waehrend.laufzeit);
  EXPECT_TRUE(waehrend.ausserSicht) << "the main window lies out of sight";
  EXPECT_EQ(waehrend.makros, 2u);
  EXPECT_EQ(waehrend.lpt2Adresse, 0x378) << "read from HARDWARE.INI";
  // The recorded accesses show that the address was not just loaded but used for output.
  const auto zugriffe = umgebung.ports.Zugriffe();
  EXPECT_TRUE(std::any_of(zugriffe.begin(), zugriffe.end(), [](const TSimPortIO::TZugriff& z) {
    return z.Art == TSimPortIO::Out8 && z.Port == 0x378;
  })) << "the device was driven at its address";
  EXPECT_EQ(form->x(), -4000);
  EXPECT_TRUE(front->isVisible());

  // The copy's own files, found beside the module.
  TLogo* logo = nullptr;
  for (TFP_Element* e : form->HauptDesign->Elemente)
    if (auto* l = dynamic_cast<TLogo*>(e)) logo = l;
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(QFileInfo(logo->DateiName).absoluteFilePath(), QFileInfo(ziel.filePath("bild.bmp")).absoluteFilePath());
  EXPECT_EQ(logo->Bild.size(), QSize(8, 6));
  // The outer macro was imported first, so it stands at index 0.
  TMakro* aussen = Alle<TMakro>(*form->HauptPlatine)[0];
  TMakro* innen = Letztes<TMakro>(*aussen->Innenschaltung);
  ASSERT_NE(innen, nullptr);
  TBTSound* sound = Letztes<TBTSound>(*innen->Innenschaltung);
  ASSERT_NE(sound, nullptr);
  // The stored name has no folder, which lets the copy be moved together with its files.
  EXPECT_EQ(sound->Datei, "klang.wav");

  // ESC only ends the loop: the components stop when the front panel closes.
  EXPECT_EQ(TLaufzaehler::starts, 1);
  EXPECT_EQ(TLaufzaehler::stops, 0);
  EXPECT_TRUE(form->HauptPlatine->Laeuft);
  // With the loop already ended, the close can take effect at once: it stops the components and
  // closes the main window too.
  front->close();
  EXPECT_EQ(TLaufzaehler::stops, 1);
  EXPECT_EQ(form->HauptPlatine, nullptr) << "the main window closed";
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Laufzeitstart, ClosingTheFrontPanelDuringTheRunStopsItAndEndsWithoutAQuestion) {
  Vorbereiten();
  TPortUmgebung umgebung;
  bool zuVorDemTimer = false;
  TLaufzaehler::Aktion = [&] {
    // This closes the panel from inside Berechne. The sheet is still in the middle of a pass and
    // must outlive it, so only the flag may drop here, and the rest waits for CloseTimer.
    front->close();
    zuVorDemTimer = form->HauptPlatine != nullptr && !form->SimLaeuft && form->CloseTimer.isActive();
  };
  StarteKopie();
  // HauptPlatine becomes null when the main window has closed, which makes it the sign to wait
  // for.
  ASSERT_TRUE(WarteBis([this] { return form->HauptPlatine == nullptr; }));
  ASSERT_FALSE(TLaufzaehler::notbremse);
  EXPECT_TRUE(zuVorDemTimer) << "the close stops the run and waits for the close timer";
  EXPECT_EQ(TLaufzaehler::stops, 1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(front->isVisible());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Laufzeitstart, AMissingOrDamagedModuleClosesTheWindowWithoutAMessage) {
  // A module's 59 numbers, then what follows them.
  auto modul = [](const std::function<void(TWriter&)>& rest) {
    TMemoryStream s;
    TWriter w(s);
    // The numbers run from 0 to 29000 and so stay in the range below 30000 that a compiled module
    // has.
    for (int i = 0; i < 59; ++i) w.WriteInteger(i * 500);
    rest(w);
    // Bytes reads the stream, so the buffer has to be written out before.
    w.FlushBuffer();
    const std::vector<uint8_t> b = s.Bytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
  };
  auto kopf = [](TWriter& w, uint8_t version) {
    // Only the version byte differs between the cases: 2 is the format used throughout these
    // tests, 9 a later one.
    uint8_t h[5] = {2, 0x3D, 0xBC, version, 0};
    w.Write(h, 5);
  };
  const struct {
    const char* fall;
    bool vorhanden;
    QByteArray inhalt;
  } faelle[] = {
      {"missing", false, {}},
      {"empty", true, {}},
      {"numbers only", true, modul([](TWriter&) {})},
      {"later format", true, modul([&](TWriter& w) { kopf(w, 9); })},
      {"unknown class", true, modul([&](TWriter& w) {
         kopf(w, 2);
         w.WriteInteger(1);
         w.WriteString("TGibtEsNicht");
       })},
      {"cut in a component", true, modul([&](TWriter& w) {
         kopf(w, 2);
         w.WriteInteger(1);
         // The class is known, so reading gets past the name and fails in the component's own
         // data.
         w.WriteString("TLaufzaehler");
       })},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    // Removed for every row, so that "missing" and the others do not depend on the row before.
    QFile::remove(ziel.filePath("comp.mod"));
    if (f.vorhanden) Schreibe(ziel.filePath("comp.mod"), f.inhalt);
    TLaufzaehler::Zuruecksetzen();
    // No program is compiled here. StarteKopie only sets the name and the folder, so the module is
    // all that varies.
    StarteKopie();
    ASSERT_TRUE(WarteBis([this] { return form->HauptPlatine == nullptr; }));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    // Loading failed before the run, so SimStart was not reached.
    EXPECT_EQ(TLaufzaehler::starts, 0) << "no run";
  }
}
}  // namespace
