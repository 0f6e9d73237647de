// Files beside the program, found without regard to case (the original runs
// on a file system that ignores case: "TITEL.BMP" must find "titel.bmp").
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ProgramFolder.h"

namespace {
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    folder = tmp.path();
    Touch("titel.bmp");
    Touch("Vektrona.CHM");
    Touch("SPRACHE.INI");
    QDir(folder).mkdir("Makros");
    QDir(folder).mkdir("zyk_bibo");
    // A folder and a file whose names differ only in case.
    QDir(folder).mkdir("icon.ico");
    Touch("ICON.ICO");
  }
  void Touch(const QString& name) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir tmp;
  QString folder;
};
}  // namespace

TEST_F(ProgramFolderTest, FindFileNoCase) {
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"TITEL.BMP", "titel.bmp"},       {"titel.bmp", "titel.bmp"},       {"Titel.Bmp", "titel.bmp"},
      {"vektrona.chm", "Vektrona.CHM"}, {"VEKTRONA.CHM", "Vektrona.CHM"}, {"sprache.ini", "SPRACHE.INI"},
      {"icon.ico", "ICON.ICO"},  // the file, not the folder of that name
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindFileNoCase(folder, c.asked), QDir(folder).filePath(c.found)) << c.asked;
    EXPECT_EQ(FindFileNoCase(folder + "/", c.asked), QDir(folder).filePath(c.found)) << c.asked;
    EXPECT_TRUE(FileExistsNoCase(folder, c.asked)) << c.asked;
  }
  // Not there: the name as given, in the folder.
  EXPECT_EQ(FindFileNoCase(folder, "ICON2.ICO"), folder + "/ICON2.ICO");
  EXPECT_EQ(FindFileNoCase(folder + "/", "ICON2.ICO"), folder + "/ICON2.ICO");
  // A folder is not a file.
  EXPECT_EQ(FindFileNoCase(folder, "MAKROS"), folder + "/MAKROS");
}

TEST_F(ProgramFolderTest, FileAndDirExistNoCase) {
  struct Case {
    const char* name;
    bool file, dir;
  } cases[] = {
      {"TITEL.BMP", true, false}, {"titel.bmp", true, false},  {"MAKROS", false, true},
      {"Makros", false, true},    {"ZYK_BIBO", false, true},   {"Zyk_Bibo", false, true},
      {"ICON.ICO", true, true},   {"Icon.Ico", true, true},    {"nothing", false, false},
      {"titel", false, false},    {"titel.bmp.bak", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExistsNoCase(folder, c.name), c.file) << c.name;
    EXPECT_EQ(DirExistsNoCase(folder, c.name), c.dir) << c.name;
  }
  EXPECT_FALSE(FileExistsNoCase(folder + "/missing-folder", "TITEL.BMP"));
  EXPECT_FALSE(DirExistsNoCase(folder + "/missing-folder", "Makros"));
}

TEST_F(ProgramFolderTest, ProgramFolderCanBePointedElsewhere) {
  SetProgramFolder(folder);
  EXPECT_EQ(ProgramFolder(), folder + "/");
  EXPECT_TRUE(FileExistsNoCase(ProgramFolder(), "TITEL.BMP"));
  SetProgramFolder(QString());
  EXPECT_TRUE(ProgramFolder().endsWith('/'));
  EXPECT_EQ(ProgramFolder(), WithSlash(QCoreApplication::applicationDirPath()));
}

TEST(ProgramFolder, WithSlash) {
  EXPECT_EQ(WithSlash("/a/b"), "/a/b/");
  EXPECT_EQ(WithSlash("/a/b/"), "/a/b/");
  EXPECT_EQ(WithSlash(""), "");
  EXPECT_TRUE(SettingsFolder().endsWith("/vektrona/"));
}
