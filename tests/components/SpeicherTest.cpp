/*
 * Checks the RAM and the ROM: their passes, the text file for their contents, loading that file at
 * the start of a run, and their saved records. In the pass tests TBelegung sets inputs and reads
 * outputs as numbers by pin name, and Inhalt is looked at directly to tell stored bytes from shown
 * ones. In the record tests Kopf builds the common header, to which the fields of each memory are
 * appended by hand. The RAM and the ROM store these fields in opposite order.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "Belegung.h"
#include "Speicher.h"
#include "Speicherinhalt.h"
#include "Stream.h"

namespace {
// All outputs high: a pass that does not write them leaves 0xFF.
void AusgaengeHoch(TIOBauteil& b) {
  for (auto& v : b.Ausgangswerte) v = 5.0L;
}

// The steps form one sequence on one RAM, because an edge exists only relative to the level of the
// pass before. Reordering or removing a row changes what the later rows mean.
TEST(RAM, ReadsWhileHighAndWritesOnTheFallingEdge) {
  TBTRAM ram;
  ram.Inhalt[0x12] = 0xAB;
  ram.Inhalt[0xFF] = 0x5A;
  TBelegung e(ram);
  AusgaengeHoch(ram);
  ram.SimStart();
  struct Schritt {
    int adresse, daten;
    bool lesen;
    int ausgang;
    const char* warum;
  } schritte[] = {
      {0x12, 0x00, false, 0xFF, "low from the start: no edge, and the outputs are not written before the first read"},
      {0x12, 0x00, true, 0xAB, "a read"},
      {0xFF, 0x00, true, 0x5A, "the outputs follow the address while high"},
      {0x40, 0x1E, true, 0x00, "an empty byte"},
      {0x40, 0x1E, false, 0x00, "the falling edge writes; the outputs keep the last value read"},
      {0x40, 0x33, false, 0x00, "held low: no second write"},
      {0x41, 0x99, false, 0x00, "nor at another address"},
      {0x40, 0x00, true, 0x1E, "the byte written"},
      {0x41, 0x00, true, 0x00, "untouched"},
  };
  for (const Schritt& s : schritte) {
    e.Zahl("A", 8, s.adresse).Zahl("Di", 8, s.daten).Pegel("|R/W", s.lesen);
    ram.Berechne();
    EXPECT_EQ(e.Zahl("D", 8), s.ausgang) << s.warum;
  }
  // The outputs keep their old value while the line is low, so a wrong write would not be seen
  // there. A second write would have left 0x33 at 0x40, or 0x99 at 0x41.
  EXPECT_EQ(ram.Inhalt[0x40], 0x1E);
  EXPECT_EQ(ram.Inhalt[0x41], 0x00);
  EXPECT_EQ(ram.Inhalt[0x12], 0xAB);
}

TEST(RAM, AStartShowsTheAddressedByteAgain) {
  TBTRAM ram;
  ram.Inhalt[3] = 0x81;
  TBelegung e(ram);
  ram.SimStart();
  e.Zahl("A", 8, 3).Pegel("|R/W", true);
  ram.Berechne();
  ASSERT_EQ(e.Zahl("D", 8), 0x81);
  ram.SimStop();
  // Clears the outputs by hand, so that 0x81 can come only from the start or the pass after it. A
  // RAM that skipped the output because the byte had not changed since the last run would show 0.
  for (auto& v : ram.Ausgangswerte) v = 0.0L;
  ram.SimStart();
  ram.Berechne();
  EXPECT_EQ(e.Zahl("D", 8), 0x81) << "the same byte is written again after a start";
}

TEST(RAM, AStartForgetsTheReadLevelSoTheFirstLowIsNoWrite) {
  TBTRAM ram;
  TBelegung e(ram);
  ram.SimStart();
  // Leaves the line high at the end of the first run. If that level survived the restart, the low
  // pass below would count as a falling edge and put 0x42 at address 7.
  e.Zahl("A", 8, 7).Zahl("Di", 8, 0x42).Pegel("|R/W", true);
  ram.Berechne();
  ram.SimStop();
  ram.SimStart();
  e.Pegel("|R/W", false);
  ram.Berechne();
  EXPECT_EQ(ram.Inhalt[7], 0);
}

TEST(ROM, EveryAddressBitSelectsItsByte) {
  TBTROM rom;
  // i * 7 alone repeats every 256 addresses in its low byte, so the block number is added: 0x055
  // holds 0x53 and 0x155 holds 0x54. A lost upper address bit thus gives a different byte.
  for (int i = 0; i < 1024; ++i) rom.Inhalt[size_t(i)] = uint8_t(i * 7 + (i >> 8));
  TBelegung e(rom);
  rom.SimStart();
  // 0x155 and 0x2AA are complements within ten bits, so each address line is high in one and low
  // in the other. The final 0 shows that the outputs also return from the highest address.
  for (int adresse : {0, 1, 2, 0x155, 0x2AA, 0x200, 0x3FF, 0}) {
    e.Zahl("A", 10, adresse);
    rom.Berechne();
    EXPECT_EQ(e.Zahl("D", 8), rom.Inhalt[size_t(adresse)]) << adresse;
  }
}

// The contents text file.
TEST(Inhaltsdatei, OneByteALineAsTwoUpperCaseDigits) {
  // 0x00 and 0x0F are there for the leading zero, without which a line would hold one digit and no
  // longer be read as a byte.
  const uint8_t bytes[] = {0x00, 0xA5, 0x0F, 0xFF, 0x7C};
  EXPECT_EQ(InhaltAlsText(bytes, 5), QByteArray("00\r\nA5\r\n0F\r\nFF\r\n7C\r\n"));
}

// A character that is no digit ends a pair begun before it: in "1a2B" the 1 is dropped and 2B
// remains, and in "0x1F" the 0 before the x is dropped in the same way. That is why prefixes and
// separators need no handling of their own.
TEST(Inhaltsdatei, EveryPairOfAdjacentUpperCaseDigitsIsAByte) {
  struct Fall {
    const char* text;
    std::vector<uint8_t> bytes;
  } faelle[] = {
      {"A5 3F 0x1F\r\n", {0xA5, 0x3F, 0x1F}},
      {"ff\r\n", {}},  // lower case is no digit
      {"1a2B", {0x2B}},
      {"ABC\r\nDE", {0xAB, 0xDE}},  // pairs do not overlap; a third digit is left
      {"ABCD", {0xAB, 0xCD}},
      {"A\r\n5", {}},  // a pair does not reach over a line end
      {"01\r\n02 03\n04;05", {0x01, 0x02, 0x03, 0x04, 0x05}},
      {"GARBAGE", {0xBA}},
      {"$0F: 10,11", {0x0F, 0x10, 0x11}},
      {"", {}},
  };
  for (const Fall& f : faelle) {
    uint8_t ziel[16] = {};
    const int n = InhaltAusText(QByteArray(f.text), ziel, 16);
    // The vector is cut to the returned count, so the comparison covers the number of bytes as
    // well as their values.
    EXPECT_EQ(std::vector<uint8_t>(ziel, ziel + n), f.bytes) << f.text;
  }
}

TEST(Inhaltsdatei, ReadingStopsWhenTheMemoryIsFull) {
  // One byte larger than the limit passed in, so that a write past the limit lands in ziel[2] and
  // is seen.
  uint8_t ziel[3] = {};
  EXPECT_EQ(InhaltAusText("11 22 33 44 55", ziel, 2), 2);
  EXPECT_EQ(ziel[1], 0x22);
  EXPECT_EQ(ziel[2], 0x00);
}

TEST(Inhaltsdatei, WhatIsWrittenIsReadBack) {
  std::vector<uint8_t> bytes(1024);
  // 37 is odd, so i * 37 runs through all 256 byte values, four times over the 1024 bytes.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37);
  std::vector<uint8_t> zurueck(1024, 0xEE);
  EXPECT_EQ(InhaltAusText(InhaltAlsText(bytes.data(), 1024), zurueck.data(), 1024), 1024);
  EXPECT_EQ(zurueck, bytes);
}

// Autoload at the start of a run, with the file in a folder of the test's own.
struct AutoLoad : ::testing::Test {
  // The fixture is built anew for each test, so the files of one test are not seen by another, and
  // the folder is removed with it.
  QTemporaryDir dir;
  // Returns the full path. The file is closed when f goes out of scope, so its text is on disk
  // before the caller starts a run.
  QString Datei(const QString& name, const QByteArray& text) {
    const QString pfad = dir.filePath(name);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return pfad;
  }
};

TEST_F(AutoLoad, AStartReadsTheFileAndClearsTheRest) {
  TBTRAM ram;
  // A filling other than zero, since otherwise bytes that were never cleared would look the same
  // as cleared ones.
  ram.Inhalt.fill(0xEE);
  ram.AutoLoad = true;
  ram.Dateiname = Datei("ram.txt", "12\r\n34\r\n");
  ram.SimStart();
  EXPECT_EQ(ram.Inhalt[0], 0x12);
  EXPECT_EQ(ram.Inhalt[1], 0x34);
  EXPECT_TRUE(std::all_of(ram.Inhalt.begin() + 2, ram.Inhalt.begin() + 256, [](uint8_t b) { return b == 0; }));

  // A byte written during the run is kept when the run stops, to be looked at
  // in the editor; the next start reads the file again.
  TBelegung e(ram);
  // A write takes two passes, one with the line high and one with it low, because the falling edge
  // does it.
  e.Zahl("A", 8, 1).Zahl("Di", 8, 0x99).Pegel("|R/W", true);
  ram.Berechne();
  e.Pegel("|R/W", false);
  ram.Berechne();
  ASSERT_EQ(ram.Inhalt[1], 0x99);
  ram.SimStop();
  EXPECT_EQ(ram.Inhalt[1], 0x99);
  EXPECT_EQ(ram.Inhalt[0], 0x12);
  ram.SimStart();
  EXPECT_EQ(ram.Inhalt[1], 0x34);
}

TEST_F(AutoLoad, TheRomTakesNoMoreThanItHolds) {
  TBTROM rom;
  QByteArray text;
  // Six bytes more than the 1024 the ROM holds, and of another value: if reading wrapped round to
  // the start, FF would appear among the 5A.
  for (int i = 0; i < 1030; ++i) text += i < 1024 ? "5A\r\n" : "FF\r\n";
  rom.AutoLoad = true;
  rom.Dateiname = Datei("rom.txt", text);
  rom.SimStart();
  EXPECT_TRUE(std::all_of(rom.Inhalt.begin(), rom.Inhalt.end(), [](uint8_t b) { return b == 0x5A; }));
}

// The clearing that goes with a load must not happen unless the file could be read. The cases are
// a file that does not exist, an empty name, a folder in place of a file, and a readable file with
// autoload off.
TEST_F(AutoLoad, AMissingFileOrNoAutoloadLeavesTheContents) {
  const QString vorhanden = Datei("da.txt", "01 02 03");
  struct Fall {
    bool autoload;
    QString datei;
  } faelle[] = {{true, dir.filePath("fehlt.txt")}, {true, QString()}, {true, dir.path()}, {false, vorhanden}};
  for (const Fall& f : faelle) {
    TBTROM rom;
    rom.Inhalt.fill(0x77);
    rom.AutoLoad = f.autoload;
    rom.Dateiname = f.datei;
    rom.SimStart();
    EXPECT_TRUE(std::all_of(rom.Inhalt.begin(), rom.Inhalt.end(), [](uint8_t b) { return b == 0x77; }))
        << f.datei.toStdString();
  }
}

// Records.
std::vector<uint8_t> Record(TBauteil& b) {
  TMemoryStream s;
  TWriter w(s);
  b.SaveToStream(s, w);
  return s.Bytes();
}

// The header shared by both memories: kind, X 300, Y 300, the input count, eight outputs, not
// mirrored. The RAM has 17 inputs, eight address, eight data and the read/write line; the ROM has
// its 10 address lines.
std::vector<uint8_t> Kopf(int eingaenge) {
  return {0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, uint8_t(eingaenge), 0x02, 0x08, 0x08};
}

// Takes the left side by value and appends to that copy, so neither operand changes and several
// parts can be chained.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<uint8_t> Bytes(const uint8_t* p, int n) { return std::vector<uint8_t>(p, p + n); }

TEST(SpeicherRecord, TheRamWritesAutoloadAndFileBeforeItsBytes) {
  TBTRAM ram;
  for (int i = 0; i < 256; ++i) ram.Inhalt[size_t(i)] = uint8_t(255 - i);
  ram.AutoLoad = true;
  ram.Dateiname = QStringLiteral("ram.txt");
  // Set to show that the display mode is not saved: nothing in the expected bytes stands for it.
  ram.Anzeigemodus = 2;
  // 09 is autoload on; the name follows as tag 06, a length byte and its characters. The contents
  // come after it raw, without tag or length, so the reader has to know their size from the class.
  const std::vector<uint8_t> erwartet = Kopf(17) + std::vector<uint8_t>{0x09, 0x06, 7, 'r', 'a', 'm', '.', 't', 'x', 't'} +
                                        Bytes(ram.Inhalt.data(), 256);
  EXPECT_EQ(Record(ram), erwartet);
}

// Here autoload and name come after the contents, so they can be absent at the end of an older
// record without moving the bytes.
TEST(SpeicherRecord, TheRomWritesItsBytesFirst) {
  TBTROM rom;
  for (int i = 0; i < 1024; ++i) rom.Inhalt[size_t(i)] = uint8_t(i);
  rom.Dateiname = QStringLiteral("a");
  const std::vector<uint8_t> erwartet =
      Kopf(10) + Bytes(rom.Inhalt.data(), 1024) + std::vector<uint8_t>{0x08, 0x06, 1, 'a'};
  EXPECT_EQ(Record(rom), erwartet);
}

template <class T>
void Lade(T& b, const std::vector<uint8_t>& bytes, uint8_t version) {
  TMemoryStream s;
  s.Write(bytes.data(), int64_t(bytes.size()));
  s.SetPosition(0);
  TReader r(s);
  b.LoadFromStream(s, r, version);
  // Checks that the whole record was consumed: a field that is not read would leave bytes over and
  // shift whatever follows it in a real file. When loading throws, this line is not reached.
  EXPECT_EQ(r.Remaining(), 0);
}

TEST(SpeicherRecord, BothComeBackWithContentsFileAndAutoload) {
  TBTRAM ram;
  TBTROM rom;
  for (int i = 0; i < 1024; ++i) rom.Inhalt[size_t(i)] = uint8_t(i ^ 0x55);
  for (int i = 0; i < 256; ++i) ram.Inhalt[size_t(i)] = uint8_t(i * 3);
  ram.AutoLoad = rom.AutoLoad = true;
  // A name with a folder and a blank, which has to come back unchanged.
  ram.Dateiname = QStringLiteral("Speicher/ram inhalt.txt");
  rom.Dateiname = QStringLiteral("rom.txt");
  TBTRAM ram2;
  TBTROM rom2;
  Lade(ram2, Record(ram), 2);
  Lade(rom2, Record(rom), 2);
  EXPECT_EQ(ram2.Inhalt, ram.Inhalt);
  EXPECT_EQ(rom2.Inhalt, rom.Inhalt);
  EXPECT_TRUE(ram2.AutoLoad && rom2.AutoLoad);
  EXPECT_EQ(ram2.Dateiname, ram.Dateiname);
  EXPECT_EQ(rom2.Dateiname, rom.Dateiname);
}

// The version passed to the loader decides which fields it expects. In version 1 the RAM record
// ends after the header and the contents stay zero, while the ROM has its 1024 bytes and nothing
// after them.
TEST(SpeicherRecord, FormatVersionOneHasNoRamFieldsAndNoRomFile) {
  TBTRAM ram;
  Lade(ram, Kopf(17), 1);
  EXPECT_TRUE(std::all_of(ram.Inhalt.begin(), ram.Inhalt.end(), [](uint8_t b) { return b == 0; }));
  TBTROM rom;
  std::vector<uint8_t> bytes(1024, 0x3C);
  Lade(rom, Kopf(10) + bytes, 1);
  EXPECT_EQ(rom.Inhalt[1023], 0x3C);
  EXPECT_FALSE(rom.AutoLoad);
  EXPECT_TRUE(rom.Dateiname.isEmpty());
}

TEST(SpeicherRecord, OtherPinCountsOrMissingBytesAreAReadError) {
  TBTRAM ram;
  TBTROM rom;
  // The first two records are complete apart from the input count, 16 instead of 17 and 17 instead
  // of 10, so the count alone must cause the error. The last two have the right count but stop
  // short, at 255 of 256 and 1000 of 1024 bytes.
  EXPECT_THROW(Lade(ram, Kopf(16) + std::vector<uint8_t>{0x08, 0x06, 0} + std::vector<uint8_t>(256), 2), EReadError);
  EXPECT_THROW(Lade(rom, Kopf(17) + std::vector<uint8_t>(1024) + std::vector<uint8_t>{0x08, 0x06, 0}, 2), EReadError);
  EXPECT_THROW(Lade(ram, Kopf(17) + std::vector<uint8_t>{0x08, 0x06, 0} + std::vector<uint8_t>(255), 2), EReadError);
  EXPECT_THROW(Lade(rom, Kopf(10) + std::vector<uint8_t>(1000), 1), EReadError);
}
}  // namespace
