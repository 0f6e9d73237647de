/*
 * Checks how one string to open turns into a program start with arguments or into a document
 * address, and which sound files are played. Recorders stand in as the backends while a test runs,
 * so the checks read from their lists what would have reached the system. The first test installs
 * none and expects each request to fail.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Aufzeichner.h"
#include "Fensternachricht.h"
#include "Klang.h"
#include "Programmstart.h"
#include "Wiederherstellen.h"

namespace {
// Without the program's own backends a test can neither start nor play anything.
TEST(Programmstart, UntilTheProgramInstallsTheSystemsBackendNothingIsStarted) {
  EXPECT_FALSE(OeffneMitSystem(QStringLiteral("/bin/true"), QString()));
  EXPECT_FALSE(Programmstart().OeffneDokument(QUrl(QStringLiteral("https://example.org"))));
  EXPECT_FALSE(Fensternachricht().Sende(QStringLiteral("TSonvelo"), WM_USER, 33, 5));
}

struct Start : ::testing::Test {
  TProgrammstartAufzeichner start;
  QTemporaryDir dir;
  TOrdnerwahl ordner;  // the tests change into their folder

  // The execute bit decides the route: with it the file is started as a program, without it the
  // same content is opened as a document.
  QString Datei(const QString& name, bool ausfuehrbar) {
    const QString pfad = dir.filePath(name);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    if (ausfuehrbar) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return pfad;
  }
};

TEST_F(Start, ProgramsGetTheirArgumentsAsSeparateValues) {
  const QString prog = Datei("mein prog", true);
  // Double quotes group words and are dropped, while single quotes, the dollar sign and the
  // semicolon stay plain characters because no shell reads them. The string gives four arguments.
  ASSERT_TRUE(OeffneMitSystem(prog, QStringLiteral("-v \"zwei Worte\" 'x' $HOME;ls")));
  ASSERT_EQ(start.Programme.size(), 1u);
  EXPECT_EQ(start.Programme[0].Programm, prog);
  EXPECT_EQ(start.Programme[0].Argumente, (QStringList{"-v", "zwei Worte", "'x'", "$HOME;ls"}));
  EXPECT_TRUE(start.Dokumente.empty());
}

TEST_F(Start, ANameIsTakenFromTheCurrentFolderOrLeftToThePath) {
  Datei("werkzeug", true);
  QDir::setCurrent(dir.path());
  OeffneMitSystem(QStringLiteral("werkzeug"), QString());
  OeffneMitSystem(QStringLiteral("gibtsnicht"), QStringLiteral("a"));
  ASSERT_EQ(start.Programme.size(), 2u);
  // The expected path is built from the current folder, not from dir, because the system may
  // report the folder with its symbolic links resolved.
  EXPECT_EQ(start.Programme[0].Programm, QDir::current().absoluteFilePath("werkzeug"));
  EXPECT_EQ(start.Programme[1].Programm, "gibtsnicht");
  EXPECT_EQ(start.Programme[1].Argumente, QStringList{"a"});
}

TEST_F(Start, DocumentsFoldersAndWebAddressesAreOpened) {
  const QString doc = Datei("brief.txt", false);
  // The arguments have no place in a document's address, so they are dropped and the call still
  // succeeds.
  EXPECT_TRUE(OeffneMitSystem(doc, QStringLiteral("ignoriert")));
  EXPECT_TRUE(OeffneMitSystem(dir.path(), QString()));
  EXPECT_TRUE(OeffneMitSystem(QStringLiteral("HTTPS://example.org/x?y=1"), QString()));
  // A name of blanks is refused before it reaches the backend, so the list below holds three
  // entries after four calls.
  EXPECT_FALSE(OeffneMitSystem(QStringLiteral("  "), QString()));
  ASSERT_EQ(start.Dokumente.size(), 3u);
  EXPECT_EQ(start.Dokumente[0], QUrl::fromLocalFile(doc));
  EXPECT_EQ(start.Dokumente[1], QUrl::fromLocalFile(dir.path()));
  EXPECT_EQ(start.Dokumente[2].host(), "example.org");
  EXPECT_TRUE(start.Programme.empty());
}

TEST(Klang, OnlyAnExistingFileIsPlayed) {
  TKlangAufzeichner klang;
  QTemporaryDir dir;
  const QString wav = dir.filePath("a.wav");
  QFile f(wav);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_FALSE(SpieleWav(dir.filePath("b.wav")));
  EXPECT_FALSE(SpieleWav(QString()));
  // The folder exists but is no file, so existence alone does not suffice.
  EXPECT_FALSE(SpieleWav(dir.path()));
  EXPECT_TRUE(SpieleWav(wav));
  EXPECT_EQ(klang.Gespielt, std::vector<QString>{wav});
}

TEST(Klang, AplayTakesTheFileAsOneArgumentAfterTheOptions) {
  // The "--" ends the options, so a name that begins with a dash is still read as a file; blanks
  // and semicolons do not split it.
  EXPECT_EQ(AplayArgumente(QStringLiteral("-x; rm a.wav")), (QStringList{"-q", "--", "-x; rm a.wav"}));
}
}  // namespace
