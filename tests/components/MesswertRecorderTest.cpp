/*
 * Runs a recorder component that appends a line of channel values to a .LOG file on a falling edge
 * at "|Add", and compares the file byte for byte. The fixture puts the program folder, clock and
 * formats under test control and resets them afterwards. Tests bind values through Quellen, set
 * pins through a TBelegung and call Berechne once per pass; SimStart must come first, because it
 * settles the file name and empties the file. Further tests cover the saved record and the
 * settings dialog, whose callbacks wait in host.dialogs until Eigenschaften opens it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "Belegung.h"
#include "MesswertRecorder.h"
#include "MesswertRecorderDlg.h"
#include "NumberText.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Stream.h"
#include "Uhrzeit.h"

namespace {
// A recorder whose program folder, clock, time formats and decimal separator
// belong to the test.
struct Recorder : ::testing::Test {
  QTemporaryDir dir;
  QString programm;
  // Read while the fixture is constructed, before SetUp replaces the folder, so it still holds the
  // value that TearDown puts back.
  QString altesProgramm = ProgramFolder();
  ScriptedDialogHost host;

  void SetUp() override {
    // The program folder lies one level below the temporary directory, so a file that escapes with
    // "../" lands in dir, where a test can list it.
    QDir(dir.path()).mkdir("prog");
    programm = dir.filePath("prog") + "/";
    SetProgramFolder(programm);
    SetJetzt([] { return QDateTime(QDate(2024, 12, 21), QTime(10, 17, 34)); });
    SetZeitformate(QStringLiteral("HH:mm:ss"), QStringLiteral("dd.MM.yyyy"));
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a fatal assertion in the test body, so these settings
    // do not leak into the next test.
    SetProgramFolder(altesProgramm);
    SetJetzt({});
    SetZeitformate({}, {});
    SetDecimalSeparator(QChar());
  }

  // Channel count and pin count are set separately and must agree: the inputs are the n channels
  // followed by "|Add" and "/RST", so 2 channels need 4 inputs.
  static void Kanaele(TBTMesswertRecorder& rec, int n) {
    rec.Kanaele = n;
    rec.SetEingangsAnz(n + 2);
  }
  QByteArray Inhalt(const QString& name) {
    QFile f(programm + name);
    // A marker instead of an empty result, so that a file that was never created cannot pass for
    // an emptied one.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
  }
  void Lege(const QString& name, const QByteArray& text) {
    QFile f(programm + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QStringList Dateien() { return QDir(programm).entryList(QDir::Files, QDir::Name); }
};

// One edge at "|Add" with the channels at the given values.
void Probe(TBTMesswertRecorder& rec, TBelegung& e, const std::vector<std::optional<long double>>& werte) {
  // Static because rec keeps pointers into it after this function returns. The size stays at 16,
  // which keeps the addresses valid and limits werte to 16 entries.
  static std::vector<long double> halter(16);
  for (size_t i = 0; i < werte.size(); ++i) {
    if (werte[i]) {
      halter[i] = *werte[i];
      rec.Quellen[i] = &halter[i];
    } else {
      e.Offen(int(i));
    }
  }
  // An edge takes two passes: the first shows the recorder a high level, the second the drop.
  // Reset is held high, as a low one would empty the file.
  e.Pegel("|Add", true).Pegel("/RST", true);
  rec.Berechne();
  e.Pegel("|Add", false);
  rec.Berechne();
}

// Fields are joined by semicolons and the line ends in CR LF. Very large and very small numbers
// switch to a four-digit exponent: 123456789 is rounded to 1,2345679E0008 and 0.00001 becomes
// 1E-0005.
TEST_F(Recorder, OneLinePerFallingEdgeWithTheSystemSeparator) {
  struct Fall {
    std::vector<std::optional<long double>> werte;
    bool zeit, datum;
    QChar sep;
    const char* zeile;
  } faelle[] = {
      {{1.5L, -2.0L}, true, false, ',', "1,5;-2;10:17:34"},
      {{1.5L, -2.0L}, true, false, '.', "1.5;-2;10:17:34"},
      {{1.5L, -2.0L}, false, true, ',', "1,5;-2;21.12.2024"},  // the points of the date stay
      {{1.5L, -2.0L}, true, true, ',', "1,5;-2;10:17:34;21.12.2024"},
      {{0.1L, 123456789.0L, std::nullopt}, false, false, ',', "0,1;1,2345679E0008;0"},  // an open input reads 0
      {{0.00001L}, false, false, '.', "1E-0005"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    SetDecimalSeparator(f.sep);
    TBTMesswertRecorder rec;
    Kanaele(rec, int(f.werte.size()));
    rec.Praefix = QStringLiteral("TEST");
    rec.MitZeit = f.zeit;
    rec.MitDatum = f.datum;
    TBelegung e(rec);
    rec.SimStart();
    Probe(rec, e, f.werte);
    EXPECT_EQ(Inhalt("TEST.LOG"), QByteArray(f.zeile) + "\r\n");
  }
}

// The level of the previous pass decides about an edge, and it is tracked during a reset too: high
// under reset in the tenth pass, then low with reset released in the eleventh, gives a line.
TEST_F(Recorder, OnlyFallingEdgesAddAndResetEmptiesTheFile) {
  TBTMesswertRecorder rec;
  rec.Praefix = QStringLiteral("TEST");
  rec.MitZeit = false;
  TBelegung e(rec);
  long double wert = 1;
  rec.Quellen[0] = &wert;
  rec.SimStart();
  struct Pass {
    char add, rst;  // H, L or o (open)
    const char* datei;
  } paesse[] = {
      {'L', 'H', ""},  // low in the first pass is no edge
      {'H', 'H', ""},
      {'L', 'H', "1\r\n"},
      {'L', 'H', "1\r\n"},
      {'H', 'o', "1\r\n"},  // an open reset reads high
      {'L', 'o', "1\r\n1\r\n"},
      {'o', 'H', "1\r\n1\r\n"},  // an open input reads high: never an edge
      {'o', 'L', ""},
      {'L', 'L', ""},  // no line during a reset
      {'H', 'L', ""},
      {'L', 'H', "1\r\n"},
  };
  for (const Pass& p : paesse) {
    // Input 0 is the single default channel, so the pattern starts at input 1 with "|Add" and
    // "/RST".
    e.Muster(std::string{p.add, p.rst}, 1);
    rec.Berechne();
    // Reading between passes also requires that a line has reached the file by the time Berechne
    // returns.
    EXPECT_EQ(Inhalt("TEST.LOG"), QByteArray(p.datei));
  }
}

TEST_F(Recorder, EveryStartEmptiesTheFileAndAStopLeavesIt) {
  TBTMesswertRecorder rec;
  rec.Praefix = QStringLiteral("TEST");
  rec.MitZeit = false;
  Lege("TEST.LOG", "alt\r\n");
  TBelegung e(rec);
  rec.SimStart();
  EXPECT_EQ(Inhalt("TEST.LOG"), "");
  Probe(rec, e, {2.0L});
  rec.SimStop();
  EXPECT_EQ(Inhalt("TEST.LOG"), "2\r\n");
}

// With overwrite the name is the upper-case prefix plus ".LOG". Without it the lowest free number
// from 1 is inserted, so gaps are filled: with test1.log and TEST3.LOG present, the run gets
// TEST2.LOG.
TEST_F(Recorder, TheFileNameFollowsPrefixAndOverwrite) {
  struct Fall {
    const char* praefix;
    bool ueberschreiben;
    QStringList vorhanden;
    const char* name;
  } faelle[] = {
      {"TEST", true, {}, "TEST.LOG"},
      {"TEST", true, {"TEST.LOG"}, "TEST.LOG"},
      {"TEST", false, {}, "TEST1.LOG"},
      {"TEST", false, {"TEST1.LOG", "TEST2.LOG"}, "TEST3.LOG"},
      {"TEST", false, {"test1.log", "TEST3.LOG"}, "TEST2.LOG"},  // names match regardless of case
      {"Datei", true, {}, "DATEI.LOG"},
      {"", true, {}, ".LOG"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.praefix + std::string(f.ueberschreiben ? " overwrite" : ""));
    // Files left by the previous case would count as taken names and shift the number.
    for (const QString& alt : Dateien()) QFile::remove(programm + alt);
    for (const QString& name : f.vorhanden) Lege(name, "alt\r\n");
    TBTMesswertRecorder rec;
    rec.Praefix = QString::fromLatin1(f.praefix);
    rec.Ueberschreiben = f.ueberschreiben;
    rec.SimStart();
    EXPECT_EQ(rec.Dateiname, programm + f.name);
    EXPECT_EQ(Inhalt(f.name), "");
    for (const QString& name : f.vorhanden)
      if (name != f.name) EXPECT_EQ(Inhalt(name), "alt\r\n") << "other files stay";
  }
}

// The prefix comes from a project file: it must not lead the file elsewhere.
TEST_F(Recorder, APrefixWithAPathIsCleanedToItsLetters) {
  // Letters are upper-cased, everything outside A..Z is dropped and the rest is cut to ten:
  // "x/../../y" gives XY, and fourteen letters end at J.
  struct Fall {
    const char* praefix;
    const char* name;
  } faelle[] = {
      {"../EVIL", "EVIL.LOG"},
      {"/etc/passwd", "ETCPASSWD.LOG"},
      {"..\\..\\a", "A.LOG"},
      {"x/../../y", "XY.LOG"},
      {"ABCDEFGHIJKLMN", "ABCDEFGHIJ.LOG"},
      {"Ä1[b]", "B.LOG"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.praefix);
    TBTMesswertRecorder quelle;
    quelle.Praefix = QString::fromUtf8(f.praefix);
    TMemoryStream s;
    TWriter w(s);
    quelle.SaveToStream(s, w);
    s.SetPosition(0);
    TReader r(s);
    TBTMesswertRecorder rec;
    rec.LoadFromStream(s, r, 2);
    rec.SimStart();
    EXPECT_EQ(rec.Dateiname, programm + f.name);
    EXPECT_TRUE(QFile::exists(programm + f.name));

    // The second route skips the stream: the raw text stays in the field, so LogDatei itself has
    // to clean it.
    TBTMesswertRecorder direkt;
    direkt.Praefix = QString::fromUtf8(f.praefix);
    EXPECT_EQ(direkt.LogDatei(), programm + f.name) << "whatever the field holds";
  }
  // "prog" is a directory and therefore not listed; Hidden makes names with a leading dot show up
  // as well.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "nothing beside the program folder";
}

TEST_F(Recorder, AFileThatCannotBeWrittenIsReportedOncePerRun) {
  // This folder is never created, so opening the log file fails.
  SetProgramFolder(dir.filePath("fehlt"));
  TBTMesswertRecorder rec;
  rec.Praefix = QStringLiteral("TEST");
  TBelegung e(rec);
  rec.SimStart();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("TEST.LOG")));
  // The mask keeps just the icon bits of the message box flags.
  EXPECT_EQ(host.messages[0].flags & 0xF0, MB_ICONERROR);
  // Three more edges and a reset hit the same unwritable file without a new message; the next
  // SimStart reports again.
  for (int i = 0; i < 3; ++i) Probe(rec, e, {1.0L});
  e.Pegel("/RST", false);
  rec.Berechne();
  EXPECT_EQ(host.messages.size(), 1u);
  rec.SimStart();
  EXPECT_EQ(host.messages.size(), 2u);
}

std::vector<uint8_t> Record(TBauteil& b) {
  TMemoryStream s;
  TWriter w(s);
  b.SaveToStream(s, w);
  return s.Bytes();
}

TEST_F(Recorder, TheRecordHoldsChannelsPrefixDateTimeAndOverwrite) {
  TBTMesswertRecorder rec;
  Kanaele(rec, 2);
  rec.Praefix = QStringLiteral("AB");
  rec.MitDatum = true;
  rec.MitZeit = false;
  rec.Ueberschreiben = true;
  const std::vector<uint8_t> erwartet = {
      0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, 0x04, 0x02, 0x00, 0x08,  // four inputs
      0x02, 0x02,                                                                      // two channels
      0x06, 0x02, 'A',  'B',                                                           // prefix
      0x09, 0x08, 0x09,                                                                // date, time, overwrite
  };
  EXPECT_EQ(Record(rec), erwartet);

  // Loading starts from the literal bytes, not from what Record returned, so reading is checked
  // independently of writing.
  TMemoryStream s;
  s.Write(erwartet.data(), int64_t(erwartet.size()));
  s.SetPosition(0);
  TReader r(s);
  TBTMesswertRecorder neu;
  neu.LoadFromStream(s, r, 2);
  EXPECT_EQ(neu.Kanaele, 2);
  EXPECT_EQ(PinNamen(neu.Eingaenge), "E1 E2 |Add /RST");
  EXPECT_TRUE(neu.MitDatum);
  EXPECT_FALSE(neu.MitZeit);
}

TEST_F(Recorder, AChannelCountThatDoesNotFitThePinsIsAReadError) {
  for (int kanaele : {0, 3, 17, -1}) {
    // Two of the four inputs are "|Add" and "/RST", so 2 is the count that would fit. The cast
    // turns -1 into the single byte 0xFF.
    std::vector<uint8_t> bytes = {0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, 0x04, 0x02, 0x00, 0x08,
                                  0x02, uint8_t(int8_t(kanaele)), 0x06, 0x00, 0x08, 0x08, 0x08};
    TMemoryStream s;
    s.Write(bytes.data(), int64_t(bytes.size()));
    s.SetPosition(0);
    TReader r(s);
    TBTMesswertRecorder rec;
    EXPECT_THROW(rec.LoadFromStream(s, r, 2), EReadError) << kanaele;
  }
}

TEST_F(Recorder, TheDialogTakesOnlyAToZAndSetsThePins) {
  TBTMesswertRecorder rec;
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = static_cast<TMesswertRecorderDlg&>(d);
    EXPECT_EQ(dlg.E_Datei->text(), "Datei");
    EXPECT_EQ(dlg.L_Dateiname->text(), "Dateiname: DATEI.LOG");
    dlg.CB_Overwrite->setChecked(false);
    dlg.E_Datei->setText(QStringLiteral("log"));
    // Without overwrite the number is not known yet, so the preview shows "xxx" in its place.
    EXPECT_EQ(dlg.L_Dateiname->text(), "Dateiname: LOGxxx.LOG");
    for (const char* falsch : {"TEST1", "A[", "../X", "Ä"}) {
      // A refused entry shows one warning and leaves the dialog unaccepted, which makes four
      // messages after this loop.
      dlg.E_Datei->setText(QString::fromUtf8(falsch));
      dlg.OKBtn->click();
      EXPECT_NE(d.result(), QDialog::Accepted) << falsch;
    }
    EXPECT_EQ(host.messages.size(), 4u);
    EXPECT_EQ(host.messages.at(0).text, "Für den Datei-Präfix bitte nur A..Z benutzen.");
    EXPECT_EQ(host.messages.at(0).caption, "Vektrona");
    EXPECT_EQ(host.messages.at(0).flags, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    dlg.E_Datei->setText(QStringLiteral("mess"));
    dlg.SE_Kanal->setValue(4);
    dlg.CB_Datum->setChecked(true);
    dlg.OKBtn->click();
    // The outcome follows the real result of the click, so a wrongly refused "mess" would count as
    // a cancel and fail the checks below.
    return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
  });
  rec.Eigenschaften();
  EXPECT_EQ(host.dialogTitles.at(0), "Messwertrecorder");
  EXPECT_EQ(rec.Praefix, "MESS");
  EXPECT_EQ(rec.Kanaele, 4);
  EXPECT_FALSE(rec.Ueberschreiben);
  EXPECT_TRUE(rec.MitDatum);
  EXPECT_EQ(PinNamen(rec.Eingaenge), "E1 E2 E3 E4 |Add /RST");
}

TEST_F(Recorder, AnEmptyPrefixPassesAndCancelKeepsEverything) {
  TBTMesswertRecorder rec;
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = static_cast<TMesswertRecorderDlg&>(d);
    dlg.E_Datei->clear();
    dlg.OKBtn->click();
    return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
  });
  // Callbacks are used up in order, one per call of Eigenschaften; this one edits both fields and
  // then cancels. The 3 inputs at the end are one channel plus two control pins.
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = static_cast<TMesswertRecorderDlg&>(d);
    dlg.E_Datei->setText(QStringLiteral("XY"));
    dlg.SE_Kanal->setValue(16);
    return int(mrCancel);
  });
  rec.Eigenschaften();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(rec.Praefix, "");
  rec.Eigenschaften();
  EXPECT_EQ(rec.Praefix, "");
  EXPECT_EQ(rec.EingangsAnz, 3);
}

TEST_F(Recorder, TheDialogInEnglish) {
  const int alt = Sprache;
  // Set before the recorder is constructed, because the default prefix is chosen then: "File"
  // instead of "Datei".
  Sprache = 1;
  TBTMesswertRecorder rec;
  EXPECT_EQ(rec.Praefix, "File");
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = static_cast<TMesswertRecorderDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Data recorder");
    EXPECT_EQ(dlg.CB_Overwrite->text(), "&Owerwite file");
    EXPECT_EQ(dlg.L_Dateiname->text(), "Filename: FILE.LOG");
    EXPECT_EQ(dlg.CancelBtn->text(), "&Cancel");
    dlg.E_Datei->setText(QStringLiteral("1"));
    dlg.OKBtn->click();
    return int(mrCancel);
  });
  rec.Eigenschaften();
  // Restored before the ASSERT, which would leave the test on failure and keep English for later
  // tests.
  Sprache = alt;
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Use only A..Z for prefix.");
}
}  // namespace
