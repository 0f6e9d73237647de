// TIniFile with the semantics of the Windows profile functions.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Codecs.h"
#include "IniFile.h"

namespace {
// Each test gets its own temporary folder, which is removed with the fixture, so no INI file
// carries over from one test to the next.
class IniFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const QString& name = QStringLiteral("QUOREL.INI")) const { return dir.filePath(name); }
  // Writes raw bytes past TIniFile, so a test controls line ends and encoding exactly. WriteOnly
  // truncates, so a loop can reuse the same path for each case.
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A file that cannot be opened gives an empty array, the same as an empty file.
  QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
};
}  // namespace

TEST_F(IniFileTest, MissingFileGivesTheDefaultsAndIsNotCreatedByReading) {
  TIniFile ini(Path());
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "FPX", 60), 60);
  EXPECT_EQ(ini.ReadBool("OPTIONS", "HINT", true), true);
  EXPECT_EQ(ini.ReadBool("OPTIONS", "RASTER", false), false);
  EXPECT_EQ(ini.ReadString("History", "D1", "none"), "none");
  EXPECT_FALSE(ini.SectionExists("OPTIONS"));
  EXPECT_FALSE(ini.ValueExists("OPTIONS", "FPX"));
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  EXPECT_TRUE(ini.ReadSection("OPTIONS").isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Path()));
}

TEST_F(IniFileTest, WritingCreatesTheFileAndItsFolders) {
  QString path = dir.filePath("a/b/c/HARDWARE.INI");
  TIniFile ini(path);
  ini.WriteInteger("1.LPT1", "Basisadresse", 888);
  EXPECT_TRUE(QFileInfo(path).isFile());
  // A second TIniFile reads the value, so it must have reached the disk and not just the memory of
  // the first object.
  EXPECT_EQ(TIniFile(path).ReadInteger("1.LPT1", "Basisadresse", 0), 888);
}

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutRegardToCase) {
  WriteFile(Path(), "[Sprache]\r\nSprache=1\r\n[OPTIONS]\r\nFpX=12\r\n");
  TIniFile ini(Path());
  struct Case {
    const char* section;
    const char* key;
  } cases[] = {{"Sprache", "Sprache"}, {"SPRACHE", "sprache"}, {"sprache", "SPRACHE"}, {"sPrAcHe", "SpRaChE"}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger(c.section, c.key, 0), 1) << c.section << "/" << c.key;
  EXPECT_EQ(ini.ReadInteger("options", "FPX", 0), 12);
  EXPECT_TRUE(ini.SectionExists("Options"));
  EXPECT_TRUE(ini.ValueExists("options", "fpx"));

  // A write under another spelling replaces the value and keeps one entry.
  ini.WriteInteger("Options", "FPX", 99);
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "fpx", 0), 99);
  // A write that compared case would have added [Options] as a third section beside Sprache and
  // OPTIONS.
  EXPECT_EQ(ini.ReadSections().size(), 2);
  // The key keeps the spelling already in the file; the spelling used for the write is dropped.
  EXPECT_EQ(ini.ReadSection("OPTIONS"), QStringList{"FpX"});
}

// The whole text must be a number: 12abc gives the default and not 12. $ and 0x both mark
// hexadecimal, so $1F is 1 * 16 + 15 = 31. 99999999999 does not fit into an int and gives the
// default too, where clamping would give 2147483647.
TEST_F(IniFileTest, IntegerValues) {
  struct Case {
    const char* text;
    int def;
    int expected;
  } cases[] = {
      {"0", 7, 0},
      {"42", 7, 42},
      {"-17", 7, -17},
      {"  5  ", 7, 5},  // blanks round the value do not count
      {"$1F", 7, 31},
      {"0x10", 7, 16},
      {"2147483647", 7, 2147483647},
      {"-2147483648", 7, int(-2147483648LL)},
      {"", 7, 7},
      {"abc", 7, 7},
      {"12abc", 7, 7},
      {"1.5", 7, 7},
      {"99999999999", 7, 7},
  };
  for (const auto& c : cases) {
    WriteFile(Path(), QByteArray("[S]\r\nK=") + c.text + "\r\n");
    // A new TIniFile per case makes sure the text just written is the one that is read.
    EXPECT_EQ(TIniFile(Path()).ReadInteger("S", "K", c.def), c.expected) << '"' << c.text << '"';
  }
}

// A boolean is read as a number: any value but 0 is true, so 2 and -1 count as true. Empty or
// non-numeric text gives the default, which is why those texts appear once with each default.
TEST_F(IniFileTest, BooleanValues) {
  struct Case {
    const char* text;
    bool def;
    bool expected;
  } cases[] = {
      {"1", false, true}, {"0", true, false}, {"2", false, true}, {"-1", false, true},
      {"", true, true},   {"", false, false}, {"x", true, true},  {"x", false, false},
  };
  for (const auto& c : cases) {
    WriteFile(Path(), QByteArray("[S]\r\nK=") + c.text + "\r\n");
    EXPECT_EQ(TIniFile(Path()).ReadBool("S", "K", c.def), c.expected) << '"' << c.text << '"' << c.def;
  }
  // The file still holds [S] with K=x from the last case, so both writes add keys to an existing
  // section.
  TIniFile ini(Path());
  ini.WriteBool("S", "T", true);
  ini.WriteBool("S", "F", false);
  EXPECT_TRUE(ini.ReadBool("S", "T", false));
  EXPECT_FALSE(ini.ReadBool("S", "F", true));
  // Written as 1 and 0, as the original writes them.
  QByteArray text = ReadFile(Path());
  EXPECT_TRUE(text.contains("T=1\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("F=0\r\n")) << text.toStdString();
}

// The values cover what could break a line of the file: backslashes, blanks, further equal signs
// and characters outside ASCII. a=b=c comes back whole, so the line splits at its first equal
// sign. The euro sign is the single byte 0x80 in Windows-1252.
TEST_F(IniFileTest, StringValues) {
  TIniFile ini(Path());
  struct Case {
    const char* key;
    QString value;
  } cases[] = {
      {"D1", QStringLiteral("c:\\projekte\\größe.prj")},
      {"D2", QStringLiteral("/home/user/a b/c.prj")},
      {"D3", QStringLiteral("a=b=c")},
      {"D4", QStringLiteral("€ 5")},
  };
  for (const auto& c : cases) ini.WriteString("History", c.key, c.value);
  // Reads through a new object, so the values have been through the encoding to the file and back.
  TIniFile again(Path());
  for (const auto& c : cases) EXPECT_EQ(again.ReadString("History", c.key, "-"), c.value) << c.key;
  // An empty value is a value, not a missing key.
  again.WriteString("History", "D1", "");
  EXPECT_EQ(again.ReadString("History", "D1", "default"), "");
  EXPECT_TRUE(again.ValueExists("History", "D1"));
  // The file is Windows-1252.
  EXPECT_TRUE(ReadFile(Path()).contains("D4=\x80 5"));
}

// Quotes go only as a matching pair round the whole value; a lone opening quote is part of the
// text. Blanks at both ends go as well.
TEST_F(IniFileTest, ValuesInQuotesLoseTheirQuotes) {
  WriteFile(Path(), "[S]\r\nA=\"quoted text\"\r\nB='single'\r\nC=\"unbalanced\r\nD=  padded  \r\n");
  TIniFile ini(Path());
  EXPECT_EQ(ini.ReadString("S", "A", ""), "quoted text");
  EXPECT_EQ(ini.ReadString("S", "B", ""), "single");
  EXPECT_EQ(ini.ReadString("S", "C", ""), "\"unbalanced");
  EXPECT_EQ(ini.ReadString("S", "D", ""), "padded");
}

TEST_F(IniFileTest, ValuesSurviveAReopen) {
  {
    TIniFile ini(Path());
    ini.WriteBool("OPTIONS", "RASTER", true);
    ini.WriteInteger("OPTIONS", "FPX", -4000);
    ini.WriteInteger("HAUPTFENSTER", "W", 1024);
    ini.WriteString("History", "D1", "a.prj");
  }
  TIniFile ini(Path());
  EXPECT_TRUE(ini.ReadBool("OPTIONS", "RASTER", false));
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "FPX", 0), -4000);
  EXPECT_EQ(ini.ReadInteger("HAUPTFENSTER", "W", 0), 1024);
  EXPECT_EQ(ini.ReadString("History", "D1", ""), "a.prj");
  // Sections and keys come back in the order they were first written, not sorted by name.
  EXPECT_EQ(ini.ReadSections(), (QStringList{"OPTIONS", "HAUPTFENSTER", "History"}));
  EXPECT_EQ(ini.ReadSection("OPTIONS"), (QStringList{"RASTER", "FPX"}));
}

// The dot in 1.LPT1 is a plain character of the section name. The calls that erase use lower case,
// so they must match names the same way as reads do.
TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
  TIniFile ini(Path());
  ini.WriteInteger("1.LPT1", "Basisadresse", 888);
  ini.WriteInteger("1.LPT1", "LPT", 1);
  ini.WriteInteger("2.DMM1", "COM", 2);
  ini.EraseSection("1.lpt1");
  EXPECT_FALSE(ini.SectionExists("1.LPT1"));
  // No key here holds -1, so getting the default back proves that the value is gone.
  EXPECT_EQ(ini.ReadInteger("1.LPT1", "Basisadresse", -1), -1);
  EXPECT_EQ(ini.ReadInteger("2.DMM1", "COM", -1), 2);
  ini.DeleteKey("2.dmm1", "com");
  EXPECT_FALSE(ini.ValueExists("2.DMM1", "COM"));
  // Erasing what is not there changes nothing.
  ini.EraseSection("none");
  ini.DeleteKey("none", "none");
  // Deleting its last key does not remove a section: 2.DMM1 is empty but still listed.
  EXPECT_EQ(ini.ReadSections(), QStringList{"2.DMM1"});
}

// The text has bare line feeds, blanks inside the section brackets and round the key, a repeated
// key and a line with no equal sign. None of these may stop the entries after them from being
// found.
TEST_F(IniFileTest, ReadsFilesWrittenByOtherProgramsAndKeepsTheirComments) {
  WriteFile(Path(),
            "; settings\n"
            "orphan=1\n"
            "[ OPTIONS ]\n"
            "  HINT = 0 \n"
            "; a comment about FPX\n"
            "FPX=10\n"
            "FPX=20\n"
            "not a key line\n"
            "\n"
            "[History]\n"
            "D1=x.prj\n");
  TIniFile ini(Path());
  EXPECT_FALSE(ini.ReadBool("OPTIONS", "HINT", true));
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "FPX", 0), 10);  // the first entry of a key counts
  EXPECT_EQ(ini.ReadInteger("", "orphan", 5), 5);       // no section: not seen
  EXPECT_EQ(ini.ReadString("history", "d1", ""), "x.prj");

  ini.WriteInteger("OPTIONS", "FPY", 30);
  // FPX stands in the section twice and the first entry counts, so the write has to change the
  // first one. If it changed the second, the read below would still give 10.
  ini.WriteInteger("OPTIONS", "FPX", 11);
  QByteArray text = ReadFile(Path());
  EXPECT_TRUE(text.contains("; settings")) << text.toStdString();
  EXPECT_TRUE(text.contains("; a comment about FPX")) << text.toStdString();
  TIniFile again(Path());
  EXPECT_EQ(again.ReadInteger("OPTIONS", "FPX", 0), 11);
  EXPECT_EQ(again.ReadInteger("OPTIONS", "FPY", 0), 30);
  EXPECT_EQ(again.ReadString("History", "D1", ""), "x.prj");
}

// The new key must go in before the [B] line. Added at the end of the file, z=3 would belong to B.
TEST_F(IniFileTest, NewKeysGoIntoTheirOwnSection) {
  WriteFile(Path(), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  TIniFile ini(Path());
  ini.WriteInteger("A", "z", 3);
  EXPECT_EQ(ini.ReadSection("A"), (QStringList{"x", "z"}));
  EXPECT_EQ(ini.ReadSection("B"), QStringList{"y"});
}

TEST_F(IniFileTest, AWriteThatCannotReachTheFileSaysSoAndKeepsTheOldFile) {
  // A folder where the file should be: every kind of write fails.
  QDir(dir.path()).mkdir("HARDWARE.INI");
  TIniFile ordner(Path("HARDWARE.INI"));
  EXPECT_FALSE(ordner.WriteString("1.LPT1", "Basisadresse", "0378"));
  EXPECT_EQ(ordner.Fehler(), "Unter diesem Namen liegt ein Ordner.");
  // Each kind of write reports the failure through its own return value; Fehler() holds the text
  // for the user.
  EXPECT_FALSE(ordner.WriteInteger("1.LPT1", "COM", 1));
  EXPECT_FALSE(ordner.WriteBool("1.LPT1", "X", true));
  ordner.BeginUpdate(true);
  EXPECT_TRUE(ordner.WriteString("1.LPT1", "Basisadresse", "0378")) << "collected in memory";
  // Between BeginUpdate and UpdateFile a write returns true because it changes memory alone. A
  // failure to reach the disk shows up at UpdateFile, so its result must be checked.
  EXPECT_FALSE(ordner.UpdateFile());
  EXPECT_EQ(ordner.Fehler(), "Unter diesem Namen liegt ein Ordner.");

  WriteFile(Path(), "[OPTIONS]\r\nFPX=12\r\n");
  TIniFile ini(Path());
  EXPECT_TRUE(ini.DeleteKey("OPTIONS", "FEHLT")) << "nothing to write";
  ini.BeginUpdate();
  EXPECT_TRUE(ini.WriteInteger("OPTIONS", "FPY", 7));
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "FPY", 0), 7) << "reads see the collected writes";
  EXPECT_EQ(ReadFile(Path()), "[OPTIONS]\r\nFPX=12\r\n") << "nothing written before the update";
  EXPECT_TRUE(ini.UpdateFile());
  // The comparison is byte for byte: the old line stays as it was, and the new key follows it with
  // the same CR LF line end.
  EXPECT_EQ(ReadFile(Path()), "[OPTIONS]\r\nFPX=12\r\nFPY=7\r\n");
  EXPECT_TRUE(ini.Fehler().isEmpty());
}
