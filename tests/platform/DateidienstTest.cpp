// Writing files: the old file stays whole until the new one is complete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "Dateidienst.h"
#include "IniFile.h"
#include "KleinesDateisystem.h"
#include "Sprache.h"
#include "Stream.h"
#include "Wiederherstellen.h"

namespace {

// Makes one step fail on every target for the life of the object.
struct Stoerung {
  // The hook outlives this constructor, so it captures schritt and code by value. It returns code
  // for the chosen step and 0 for the others, which lets those go on. The hook set before is kept
  // in alt.
  Stoerung(TSchreibschritt schritt, int code) {
    alt = SetSchreibstoerung([=](TSchreibschritt s, const QString&) { return s == schritt ? code : 0; });
  }
  // Puts the earlier hook back however the scope is left, also when a failed ASSERT returns early,
  // so no later test meets this failure.
  ~Stoerung() { SetSchreibstoerung(alt); }
  TSchreibstoerung alt;
};

struct Dateidienst : testing::Test {
  TBewahre<int> sprache{Sprache};
  QString Pfad(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Everything in the folder, hidden files too: a failed write leaves nothing behind.
  QStringList Dateien() const {
    // Folders are not listed. The order is by character code, so capitals come before small
    // letters: HARDWARE.INI stands before comp.mod in the expected lists.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
  // gtest builds a new fixture for each test, so every test starts in an empty folder, which is
  // removed with its contents afterwards.
  QTemporaryDir dir;
};
}  // namespace

TEST_F(Dateidienst, AFailureAtAnyStepKeepsTheOldFileAndSaysWhy) {
  struct Fall {
    TSchreibschritt schritt;
    int code;
    const char* deutsch;
    const char* englisch;
  } faelle[] = {
      {TSchreibschritt::Anlegen, EACCES, "Zugriff verweigert", "Access denied"},
      {TSchreibschritt::Schreiben, ENOSPC, "kein Platz mehr", "no space left"},
      {TSchreibschritt::Sichern, EIO, "Ein-/Ausgabefehler", "Input/output error"},
      {TSchreibschritt::Schliessen, EDQUOT, "Speicherkontingent", "quota"},
      {TSchreibschritt::Ersetzen, EROFS, "schreibgeschützt", "read-only"},
  };
  const QString ziel = Pfad("anlage.prj");
  for (const Fall& f : faelle) {
    // 0 gives the German messages and 1 the English ones. This local sprache hides the fixture's
    // member of the same name.
    for (int sprache : {0, 1}) {
      SCOPED_TRACE(f.englisch);
      Sprache = sprache;
      // Laid down anew for each run and before the disturbance begins, so a failure left over from
      // the last run cannot pass for the old contents.
      ASSERT_TRUE(Lege(ziel, "alter Inhalt"));
      // Stays in force to the end of the loop body, so SchreibeDatei and the stream's SaveToFile
      // below meet the same failure.
      Stoerung s(f.schritt, f.code);
      QString grund;
      EXPECT_FALSE(SchreibeDatei(ziel, QByteArray(20000, 'n'), &grund));
      EXPECT_EQ(Lies(ziel), "alter Inhalt");
      EXPECT_EQ(Dateien(), QStringList{"anlage.prj"}) << "no temporary file stays";
      EXPECT_TRUE(grund.contains(QString::fromUtf8(sprache ? f.englisch : f.deutsch))) << grund.toStdString();

      // The stream's save raises it with the file's name.
      TMemoryStream m;
      m.Write("neu", 3);
      try {
        m.SaveToFile(ziel);
        // Reached when SaveToFile returns normally. Without it a swallowed error would pass this
        // test unseen.
        ADD_FAILURE() << "no error";
      } catch (const EFileError& e) {
        // An empty grund would be contained in every text; the check on its wording above rules
        // that out.
        EXPECT_TRUE(e.Text.contains(ziel) && e.Text.contains(grund)) << e.Text.toStdString();
      }
      EXPECT_EQ(Lies(ziel), "alter Inhalt");
    }
  }
}

TEST_F(Dateidienst, ANewFileTakesThePlaceOfTheOldWithItsPermissionsAndLinks) {
  const QString ziel = Pfad("QUOREL.INI");
  ASSERT_TRUE(Lege(ziel, "alt"));
  QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  // Read back instead of reusing the flags set above, because Qt may also report the rights of the
  // current user, which are not among them.
  const QFile::Permissions rechte = QFile::permissions(ziel);
  ASSERT_TRUE(SchreibeDatei(ziel, "neu"));
  EXPECT_EQ(Lies(ziel), "neu");
  EXPECT_EQ(QFile::permissions(ziel), rechte);
  EXPECT_EQ(Dateien(), QStringList{"QUOREL.INI"});

  // A link stays a link; the file it names gets the new contents.
  ASSERT_TRUE(QFile::link(ziel, Pfad("verweis.ini")));
  ASSERT_TRUE(SchreibeDatei(Pfad("verweis.ini"), "über den Verweis"));
  EXPECT_TRUE(QFileInfo(Pfad("verweis.ini")).isSymLink());
  EXPECT_EQ(Lies(ziel), "über den Verweis");

  // A folder in the target's place is named as such.
  QDir(dir.path()).mkdir("HARDWARE.INI");
  QString grund;
  EXPECT_FALSE(SchreibeDatei(Pfad("HARDWARE.INI"), "x", &grund));
  // The exact German text is expected here and in the tests below, so these rely on Sprache being
  // 0.
  EXPECT_EQ(grund, "Unter diesem Namen liegt ein Ordner.");
  EXPECT_TRUE(QFileInfo(Pfad("HARDWARE.INI")).isDir());
}

TEST_F(Dateidienst, ACopyReplacesTheTargetOnlyWhenComplete) {
  const QString quelle = Pfad("vektrona"), ziel = Pfad("anlage");
  ASSERT_TRUE(Lege(quelle, QByteArray(300000, 'p')));
  // The source gets the execute bit, so that the check on ziel further down shows the copy taking
  // it over.
  QFile::setPermissions(quelle, QFile::permissions(quelle) | QFile::ExeOwner);
  ASSERT_TRUE(Lege(ziel, "altes Programm"));
  {
    // The block limits the disturbance to this one copy. The next KopiereDatei with the same files
    // must succeed.
    Stoerung s(TSchreibschritt::Schreiben, ENOSPC);
    QString grund;
    EXPECT_FALSE(KopiereDatei(quelle, ziel, &grund));
    EXPECT_EQ(grund, "Auf dem Datenträger ist kein Platz mehr frei.");
    EXPECT_EQ(Lies(ziel), "altes Programm") << "the old program is not deleted first";
  }
  ASSERT_TRUE(KopiereDatei(quelle, ziel));
  EXPECT_EQ(Lies(ziel), Lies(quelle));
  EXPECT_TRUE(QFileInfo(ziel).isExecutable());
  // Onto itself: the file stays as it was.
  ASSERT_TRUE(KopiereDatei(quelle, quelle));
  // A copy that emptied its target before reading the source would have lost all 300000 bytes
  // here.
  EXPECT_EQ(Lies(quelle), QByteArray(300000, 'p'));
  QString grund;
  EXPECT_FALSE(KopiereDatei(Pfad("fehlt"), ziel, &grund));
  EXPECT_EQ(grund, "Die Datei oder der Ordner existiert nicht.");
  EXPECT_EQ(Dateien(), (QStringList{"anlage", "vektrona"}));
}

TEST_F(Dateidienst, AFailedAppendLeavesNoHalfLine) {
  const QString ziel = Pfad("MESS.LOG");
  // The file does not exist yet: the first append creates it, the second adds to its end.
  ASSERT_TRUE(HaengeAnDatei(ziel, "1;2\r\n"));
  ASSERT_TRUE(HaengeAnDatei(ziel, "3;4\r\n"));
  // When closing fails, the writing step is already past, yet the file must still hold just the
  // two earlier lines.
  for (TSchreibschritt schritt : {TSchreibschritt::Anlegen, TSchreibschritt::Schreiben, TSchreibschritt::Schliessen}) {
    Stoerung s(schritt, ENOSPC);
    QString grund;
    EXPECT_FALSE(HaengeAnDatei(ziel, "5;6\r\n", &grund));
    EXPECT_EQ(grund, "Auf dem Datenträger ist kein Platz mehr frei.");
    EXPECT_EQ(Lies(ziel), "1;2\r\n3;4\r\n");
  }
}

TEST_F(Dateidienst, OnAFullDiskTheOldFileStaysWhole) {
  TKleinesDateisystem platte(64);
  if (!platte.Bereit()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const QString ziel = platte.Pfad() + "/anlage.prj", liste = platte.Pfad() + "/MESS.LOG";
  const QByteArray alt(3000, 'a');
  ASSERT_TRUE(Lege(ziel, alt));
  // Both files must exist before Fuellen takes up the remaining space, since afterwards there is
  // no room to create them.
  ASSERT_TRUE(Lege(liste, "1;2\r\n"));
  platte.Fuellen();
  QString grund;
  // Smaller than a page and larger than one: both found the disk full.
  for (int groesse : {100, 3000, 16000, 200000}) {
    EXPECT_FALSE(SchreibeDatei(ziel, QByteArray(groesse, 'n'), &grund)) << groesse;
    EXPECT_EQ(Lies(ziel), alt);
    EXPECT_EQ(grund, "Auf dem Datenträger ist kein Platz mehr frei.");
  }
  // Part of this may fit. With pages of 4096 bytes the 5 bytes in the list leave room for 4091 of
  // the 5000, and the rest finds none. The part that fitted must not stay.
  EXPECT_FALSE(HaengeAnDatei(liste, QByteArray(5000, 'z'), &grund));
  EXPECT_EQ(Lies(liste), "1;2\r\n");
  TIniFile ini(ziel);
  EXPECT_FALSE(ini.WriteString("OPTIONS", "RASTER", "1"));
  EXPECT_EQ(ini.Fehler(), "Auf dem Datenträger ist kein Platz mehr frei.");
  EXPECT_EQ(Lies(ziel), alt);
  // Dateien() looks into the fixture's folder, so the small file system is listed here directly.
  // The filler file .fuellung is expected beside the two targets.
  EXPECT_EQ(QDir(platte.Pfad()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{".fuellung", "MESS.LOG", "anlage.prj"}));
}

TEST_F(Dateidienst, FilesThatBelongTogetherAreCompletedFirstAndReplacedThen) {
  const QString modul = Pfad("comp.mod"), geraete = Pfad("HARDWARE.INI");
  for (bool zweiteScheitert : {true, false}) {
    SCOPED_TRACE(zweiteScheitert);
    ASSERT_TRUE(Lege(modul, "altes Modul"));
    ASSERT_TRUE(Lege(geraete, "alte Geräte"));
    // Stoerung ignores the target, so this test sets its own hook, which fails just for the second
    // file. It captures by reference and must therefore be taken out before zweiteScheitert goes
    // out of scope.
    TSchreibstoerung alt = SetSchreibstoerung([&](TSchreibschritt s, const QString& ziel) {
      return zweiteScheitert && s == TSchreibschritt::Sichern && ziel.endsWith("HARDWARE.INI") ? EIO : 0;
    });
    {
      TNeueDatei a(modul), b(geraete);
      // The order is the point: both files are completed before either is replaced. If b fails in
      // Fertigstellen, the && chain stops before a.Ersetzen(), and the old module stays beside the
      // old devices. The lengths are UTF-8 bytes: "neue Geräte" has 11 characters but 12 bytes.
      const bool ok = a.Schreiben("neues Modul", 11) && a.Fertigstellen() && b.Schreiben("neue Geräte", 12) &&
                      b.Fertigstellen() && a.Ersetzen() && b.Ersetzen();
      EXPECT_EQ(ok, !zweiteScheitert);
      EXPECT_TRUE(a.Fehlerfrei());
      EXPECT_EQ(b.Fehlerfrei(), !zweiteScheitert);
    }
    // Comes after the block, when a and b are already destroyed, so their clean-up is over before
    // the folder is listed.
    SetSchreibstoerung(alt);
    EXPECT_EQ(Lies(modul), zweiteScheitert ? "altes Modul" : "neues Modul");
    EXPECT_EQ(Lies(geraete), zweiteScheitert ? "alte Geräte" : "neue Geräte");
    EXPECT_EQ(Dateien(), (QStringList{"HARDWARE.INI", "comp.mod"}));
  }
}
