// Every file the programs write, through one failing write: the old file
// stays whole and the user is told why, in the user's language.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>
#include <cerrno>
#include <functional>
#include <memory>

#include "BTPin.h"
#include "Dateidienst.h"
#include "FPGraf.h"
#include "Gatter.h"
#include "HexEditor.h"
#include "IniFile.h"
#include "KleinesDateisystem.h"
#include "MesswertRecorder.h"
#include "Nebenfenster.h"
#include "SimUhr.h"
#include "Tabelle.h"
#include "Unit1.h"
#include "YTGraf.h"

namespace {
// A file that cannot be opened reads as "<fehlt>", so that a vanished file never compares equal to
// one that is there but empty.
QByteArray Lies(const QString& pfad) {
  QFile f(pfad);
  if (!f.open(QIODevice::ReadOnly)) return "<fehlt>";
  return f.readAll();
}
// ASSERT_TRUE leaves only this helper: a failed open marks the test as failed, yet the caller goes
// on. Opened without QIODevice::Text, so the "\r\n" given by a caller reaches the file unchanged.
void Lege(const QString& pfad, const QByteArray& inhalt) {
  QFile f(pfad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
  f.write(inhalt);
}

// Gestoert has a hook answer ENOSPC for the target's write and sync steps; VollePlatte fills a
// small file system for real. Both must lead to the same reason in the message.
enum class TWeg { Gestoert, VollePlatte };

// Declared ahead because the functions in TSchreiber take the fixture, while the fixture's
// parameter type contains TSchreiber.
class Schreibfehler;

// One writer: what it writes over, and the command that writes it.
struct TSchreiber {
  // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
  const char* Name;
  // Lays the old file (and what the writer needs) and returns its path.
  std::function<QString(Schreibfehler&)> Vorbereiten;
  // "ziel" is the path that Vorbereiten returned. Writers that form their file's path themselves
  // ignore it.
  std::function<void(Schreibfehler&, const QString& ziel)> Schreiben;
  // Written as the program ends: nobody is told, but nothing is lost.
  bool Still = false;
  // The file named in the message when it is not the target (a copy names its source).
  std::function<QString(Schreibfehler&)> Genannt;
  // Files that belong with the target and must stay as they were with it.
  std::function<QStringList(Schreibfehler&)> Dazu;
  // False where a full disk shows nothing of this writer: an emptied file or a
  // short line still fits, or another file fails first.
  bool AufVollerPlatte = true;
};

// The parameter is the writer, the language number and the way of failing. The objects under test
// are members, not locals, because Vorbereiten creates them and Schreiben uses them later, in
// another function.
class Schreibfehler : public Nebenfenster,
                      public testing::WithParamInterface<std::tuple<TSchreiber, int, TWeg>> {
 protected:
  void SetUp() override {
    const auto& [schreiber, sprache, weg] = GetParam();
    // Decided before any folder is made, because the program, settings and data folders all go
    // below the root chosen here. A skip leaves SetUp at once; TearDown still runs then and finds
    // the writers' pointers empty.
    if (weg == TWeg::VollePlatte) {
      platte = std::make_unique<TKleinesDateisystem>(1024);
      if (!platte->Bereit()) GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const QString wurzel = platte ? platte->Pfad() : eigenerOrt.path();
    for (const char* ordner : {"prog", "conf", "daten"}) QDir(wurzel).mkdir(ordner);
    prog = wurzel + "/prog";
    daten = wurzel + "/daten";
    Einrichten(prog, wurzel + "/conf");
    // The "Laufzeitkopie" row expects this file's name in its message, because a failed copy names
    // its source.
    Lege(prog + "/vektrona", "#!/bin/sh\necho Vektrona\n");
    // Written before the windows are started, so that they find the language when they come up. In
    // this test 1 stands for English and 0 for German.
    TIniFile(prog + "/SPRACHE.INI").WriteInteger("Sprache", "Sprache", sprache);
    StarteAlle();
    form->show();
  }
  // The hook goes first, so that nothing written while closing is disturbed. The writers go before
  // the main window, and the file system goes last because the program's folders lie on it.
  void TearDown() override {
    SetSchreibstoerung({});
    logger.reset();
    loggerGraf.reset();
    schreiber.reset();
    tabelle.reset();
    editor.reset();
    recorder.reset();
    Nebenfenster::TearDown();
    platte.reset();
  }

 public:
  using Hauptfenster::Place;
  using Hauptfenster::dialogs;
  using Hauptfenster::form;
  using Nebenfenster::liste;
  // The name is appended as it stands, so SettingsFolder() has to end with a separator.
  QString Einstellungen() const { return SettingsFolder() + "QUOREL.INI"; }
  // One falling edge at "|Add" of the measured-value recorder.
  void Probe() {
    // The high level has to be calculated first: "add" rests at 0, and without the pass at 5.0
    // there would be no edge to fall. Each call therefore gives one edge, however often it is
    // repeated.
    add = 5.0L;
    recorder->Berechne();
    add = 0.0L;
    recorder->Berechne();
  }

  // Empty unless the way is VollePlatte; the folders then lie in eigenerOrt.
  std::unique_ptr<TKleinesDateisystem> platte;
  QTemporaryDir eigenerOrt;
  QString prog, daten;
  TSimUhr uhr;
  std::unique_ptr<Tarvilog::TForm1> logger;
  std::unique_ptr<Tarvilog::TYTGraf> loggerGraf;
  std::unique_ptr<TFPGraf> schreiber;
  std::unique_ptr<TTabelle> tabelle;
  std::unique_ptr<THexEditor> editor;
  std::unique_ptr<TBTMesswertRecorder> recorder;
  // The recorder's Quellen point at these members in the appending row. They are declared after it
  // and so would be destroyed before it, but TearDown has already reset the recorder by then.
  TSignal wert = 1.5L, add = 0.0L, ruecksetzen = 5.0L;
};

// Returns the path, so that a Vorbereiten can end with this call.
QString Alt(const QString& pfad) {
  Lege(pfad, "alter Inhalt, der bleibt\r\n");
  return pfad;
}

// Compile has three files to replace: the program copy, comp.mod and HARDWARE.INI. All three are
// laid here, so that each of the three rows built on this can pick its own target and still find
// the others in place.
QString KopieVorbereiten(Schreibfehler& f) {
  f.Place<TBTAnd>();
  Alt(f.daten + "/anlage");
  Alt(f.daten + "/comp.mod");
  Alt(f.daten + "/HARDWARE.INI");
  return f.daten + "/anlage";
}

// A row gives its values in the order of the fields of TSchreiber; those left out keep their
// defaults, and {} stands for an empty function. Vorbereiten must leave an existing file at the
// path it returns, or the test stops before the write.
const TSchreiber kSchreiber[] = {
    {"Projekt",
     [](Schreibfehler& f) {
       f.Place<TBTAnd>();
       return Alt(f.daten + "/anlage.prj");
     },
     [](Schreibfehler& f, const QString& ziel) { f.form->SaveProjekt(ziel); }},
    {"Makro",
     [](Schreibfehler& f) {
       f.Place<TBTPin>();
       return Alt(f.daten + "/teil.mak");
     },
     [](Schreibfehler& f, const QString& ziel) {
       // Queued before the command runs, because the file dialog takes its answer from this list.
       // The other rows that save through a dialog do the same.
       f.dialogs.files.push_back(ziel);
       f.form->MakroSpeichern1Click();
     }},
    {"Bibliothek",
     [](Schreibfehler& f) {
       f.Place<TBTAnd>();
       return Alt(f.daten + "/teile.bib");
     },
     [](Schreibfehler& f, const QString& ziel) {
       f.dialogs.files.push_back(ziel);
       f.form->SaveBibo1Click();
     }},
    {"Laufzeitkopie", KopieVorbereiten, [](Schreibfehler& f, const QString& ziel) { f.form->Compile(ziel); }, false,
     [](Schreibfehler& f) { return f.prog + "/vektrona"; }},
    {"Modul", [](Schreibfehler& f) { return KopieVorbereiten(f), f.daten + "/comp.mod"; },
     [](Schreibfehler& f, const QString&) { f.form->Compile(f.daten + "/anlage"); }, false, {},
     [](Schreibfehler& f) { return QStringList{f.daten + "/HARDWARE.INI"}; }},
    {"Geraeteeinstellungen", [](Schreibfehler& f) { return KopieVorbereiten(f), f.daten + "/HARDWARE.INI"; },
     [](Schreibfehler& f, const QString&) { f.form->Compile(f.daten + "/anlage"); }, false, {},
     [](Schreibfehler& f) { return QStringList{f.daten + "/comp.mod"}; }, false},
    {"Schreiberdatei",
     [](Schreibfehler& f) {
       f.schreiber = std::make_unique<TFPGraf>();
       // One value in channel 0 gives the file something to hold. MenuClick(7) below is the menu
       // entry that saves it.
       f.schreiber->AddWerte(0, 0.0, 1.0);
       return Alt(f.daten + "/kurve.GRF");
     },
     [](Schreibfehler& f, const QString& ziel) {
       f.dialogs.files.push_back(ziel);
       f.schreiber->MenuClick(7);
     }},
    {"Tabellenexport",
     [](Schreibfehler& f) {
       f.tabelle = std::make_unique<TTabelle>();
       return Alt(f.daten + "/werte.txt");
     },
     [](Schreibfehler& f, const QString& ziel) {
       f.dialogs.files.push_back(ziel);
       f.tabelle->MenuClick(1);
     }},
    {"Loggerdatei",
     [](Schreibfehler& f) {
       f.loggerGraf = std::make_unique<Tarvilog::TYTGraf>();
       f.loggerGraf->AddWert(0, 0.0, 1.0);
       return Alt(f.daten + "/logger.GRF");
     },
     [](Schreibfehler& f, const QString& ziel) {
       f.dialogs.files.push_back(ziel);
       f.loggerGraf->SaveAs();
     }},
    {"EinstellungenAmEnde", [](Schreibfehler& f) { return f.Einstellungen(); },
     [](Schreibfehler& f, const QString&) { f.form->FormClose(); }, true},
    {"Dateiliste", [](Schreibfehler& f) { return f.Einstellungen(); },
     [](Schreibfehler& f, const QString&) { f.form->SaveProjekt(f.daten + "/neu.prj"); }, false, {}, {}, false},
    {"LoggerEinstellungen",
     [](Schreibfehler& f) {
       // The first logger is closed only to have setup.ini written, so that the old file is one of
       // the writer's own. The second logger is the one whose closing is made to fail.
       f.logger = std::make_unique<Tarvilog::TForm1>();
       f.logger->FormClose();
       f.logger = std::make_unique<Tarvilog::TForm1>();
       return f.prog + "/setup.ini";
     },
     [](Schreibfehler& f, const QString&) { f.logger->FormClose(); }, true},
    {"Speicherinhalt",
     [](Schreibfehler& f) {
       f.editor = std::make_unique<THexEditor>();
       // The length comes before FillGrid, which fills the grid that the button then writes out.
       f.editor->Laenge = 64;
       f.editor->FillGrid();
       return Alt(f.daten + "/inhalt.txt");
     },
     [](Schreibfehler& f, const QString& ziel) {
       f.dialogs.files.push_back(ziel);
       f.editor->Button4Click();
     }},
    {"MesswertdateiLeeren",
     [](Schreibfehler& f) {
       f.recorder = std::make_unique<TBTMesswertRecorder>();
       // The file's name is formed from the prefix, MESS.LOG here, so it is set before SimStart.
       // In this row SimStart is itself the write under test, since it empties the file.
       f.recorder->Praefix = "MESS";
       return Alt(f.prog + "/MESS.LOG");
     },
     [](Schreibfehler& f, const QString&) { f.recorder->SimStart(); }, false, {}, {}, false},
    {"MesswertdateiAnhaengen",
     [](Schreibfehler& f) {
       f.recorder = std::make_unique<TBTMesswertRecorder>();
       f.recorder->Praefix = "MESS";
       // Input 1 is the one Probe moves, while the other two keep their values. The sources must
       // be in place before the first Berechne.
       f.recorder->Quellen.at(0) = &f.wert;
       f.recorder->Quellen.at(1) = &f.add;
       f.recorder->Quellen.at(2) = &f.ruecksetzen;
       // The start gives a fresh file and the first Probe puts a line into it. The write under
       // test is the second Probe, which must leave that first line as it was.
       f.recorder->SimStart();
       f.Probe();
       return f.prog + "/MESS.LOG";
     },
     [](Schreibfehler& f, const QString&) { f.Probe(); }, false, {}, {}, false},
    {"Stueckliste",
     [](Schreibfehler& f) {
       f.liste->SetZeilen({"Stückliste", "", "1x UND"});
       return Alt(f.daten + "/liste.txt");
     },
     [](Schreibfehler& f, const QString& ziel) {
       f.dialogs.files.push_back(ziel);
       f.liste->SB_Save->click();
     }},
};

// gtest finds these two through the namespace of the types, so they have to stay in the same one.
// Failure output then shows names instead of raw bytes.
void PrintTo(const TSchreiber& s, std::ostream* os) { *os << s.Name; }
void PrintTo(TWeg w, std::ostream* os) { *os << (w == TWeg::Gestoert ? "Schreibfehler" : "VollePlatte"); }

// Hidden files are listed too, because a temporary file may have a name with a leading dot. An
// empty result means that a failed write has cleared up after itself.
QStringList Zurueckgelassen(const QString& ordner) {
  QStringList uebrig;
  for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
    if (n.endsWith(".tmp")) uebrig << n;
  return uebrig;
}
}  // namespace

// Prepares the old file, remembers its bytes, makes writing fail, runs the command and compares.
// The failure must come after the preparation, which writes files itself, and must end before the
// checks.
TEST_P(Schreibfehler, TheOldFileStaysWholeAndTheUserIsToldWhy) {
  const auto& [s, sprache, weg] = GetParam();
  const QString ziel = s.Vorbereiten(*this);
  const QByteArray vorher = Lies(ziel);
  // Without this, a file missing both before and after would count as unchanged.
  ASSERT_NE(vorher, "<fehlt>") << ziel.toStdString();
  // Read before the failure as well: when comp.mod cannot be written, HARDWARE.INI must keep its
  // old contents too, and the other way round, so that the pair still fits together.
  std::vector<std::pair<QString, QByteArray>> dazu;
  if (s.Dazu)
    for (const QString& d : s.Dazu(*this)) dazu.emplace_back(d, Lies(d));
  // Drops whatever the preparation reported; a silent writer is checked for having no messages at
  // all.
  dialogs.messages.clear();
  if (weg == TWeg::VollePlatte) {
    // Filled only now, because the old files needed room on the same file system.
    platte->Fuellen();
  } else {
    // The bytes cannot be written, and new contents without bytes cannot be synced.
    const QString kanonisch = QFileInfo(ziel).canonicalFilePath();
    // Both sides are compared as canonical paths, so another spelling or a link to the target
    // still matches. The path is taken now, while the file exists, since Qt returns an empty one
    // for a missing file, and it is captured by value because the hook outlives this block. In the
    // "Modul" row, writing comp.mod gives ENOSPC, while HARDWARE.INI gets 0 and goes on.
    SetSchreibstoerung([kanonisch](TSchreibschritt schritt, const QString& pfad) {
      const bool schreibt = schritt == TSchreibschritt::Schreiben || schritt == TSchreibschritt::Sichern;
      return schreibt && QFileInfo(pfad).canonicalFilePath() == kanonisch ? ENOSPC : 0;
    });
  }

  s.Schreiben(*this, ziel);
  SetSchreibstoerung({});

  EXPECT_EQ(Lies(ziel), vorher) << "the old file stays whole";
  for (const auto& [pfad, inhalt] : dazu) EXPECT_EQ(Lies(pfad), inhalt) << pfad.toStdString() << " stays with it";
  EXPECT_EQ(Zurueckgelassen(QFileInfo(ziel).absolutePath()), QStringList());
  // These texts are the end message of Compile in both languages. The loop runs for every writer,
  // but has something to find only where Compile was called.
  for (const auto& m : dialogs.messages)
    EXPECT_TRUE(m.text != "Die Compilierung wurde beendet!" && m.text != "Compilation successful!")
        << "no success after a failure";
  // A writer that runs as the program ends has to keep quiet, so the search for a message below
  // does not apply to it.
  if (s.Still) {
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    return;
  }
  const QString grund = sprache == 1 ? "There is no space left on the disk." : "Auf dem Datenträger ist kein Platz mehr frei.";
  // The name alone is looked for, without its folder. For "Laufzeitkopie" that is "vektrona", not
  // the target "anlage".
  const QString name = QFileInfo(s.Genannt ? s.Genannt(*this) : ziel).fileName();
  // Name and reason must stand in the same message; one message with the name and another with the
  // reason do not count. Further messages are allowed.
  bool gesagt = false;
  for (const auto& m : dialogs.messages) gesagt = gesagt || (m.text.contains(name) && m.text.contains(grund));
  EXPECT_TRUE(gesagt) << "a message names " << name.toStdString() << " and the reason; messages: "
                      << dialogs.messages.size()
                      << (dialogs.messages.empty() ? "" : " first: " + dialogs.messages[0].text.toStdString());
}

// The way of failing is left out, because each way has an instantiation of its own whose prefix
// keeps the names apart. The row "Projekt" with language 1 becomes "Projekt_Englisch".
std::string Name(const testing::TestParamInfo<std::tuple<TSchreiber, int, TWeg>>& info) {
  return std::string(std::get<0>(info.param).Name) + (std::get<1>(info.param) == 1 ? "_Englisch" : "_Deutsch");
}

// Four of the 16 rows are marked false, so 12 remain for the full disk.
std::vector<TSchreiber> AufVollerPlatte() {
  std::vector<TSchreiber> v;
  for (const TSchreiber& s : kSchreiber)
    if (s.AufVollerPlatte) v.push_back(s);
  return v;
}

// 16 writers in two languages give 32 tests, which need no file system of their own.
INSTANTIATE_TEST_SUITE_P(Schreibfehler, Schreibfehler,
                         testing::Combine(testing::ValuesIn(kSchreiber), testing::Values(0, 1),
                                          testing::Values(TWeg::Gestoert)),
                         Name);
// 12 writers in two languages give 24 tests; each is skipped where the small file system cannot be
// mounted.
INSTANTIATE_TEST_SUITE_P(VollePlatte, Schreibfehler,
                         testing::Combine(testing::ValuesIn(AufVollerPlatte()), testing::Values(0, 1),
                                          testing::Values(TWeg::VollePlatte)),
                         Name);
