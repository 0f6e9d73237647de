/*
 * Checks the random value, the sound, the program start and the window message, each with its
 * outside effect caught by a recorder. The recorders and the scripted dialog host are created
 * before the component acts, so that draws, files played, programs started and messages sent can
 * be counted afterwards. Sound and program start share Flanken, which feeds one level per pass and
 * notes the count after each. Record and Lade turn a component into bytes and back for the tests
 * of the saved form.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Aufzeichner.h"
#include "Belegung.h"
#include "Codecs.h"
#include "Diverse.h"
#include "DiverseDlg.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Stream.h"
#include "Wiederherstellen.h"

namespace {
std::vector<uint8_t> Record(TBauteil& b) {
  TMemoryStream s;
  TWriter w(s);
  b.SaveToStream(s, w);
  return s.Bytes();
}

void Lade(TBauteil& b, const std::vector<uint8_t>& bytes) {
  TMemoryStream s;
  s.Write(bytes.data(), int64_t(bytes.size()));
  // Writing leaves the position at the end, so it has to go back before the reader starts.
  s.SetPosition(0);
  TReader r(s);
  b.LoadFromStream(s, r, 2);
  // A record must be used up completely, as leftover bytes would be taken for the start of
  // whatever follows. When loading throws, this check is not reached.
  EXPECT_EQ(r.Remaining(), 0);
}

// The random value, set through its dialog.
struct Zufallswert : ::testing::Test {
  ScriptedDialogHost host;
  TTestZufall zufall;
  TBTRandom rnd;

  void Einstellen(bool digital, int von, int bis) {
    // The handler is queued first because Eigenschaften runs the dialog at once and takes its
    // answer from this queue.
    host.dialogs.push_back([=](QDialog& d) {
      auto& dlg = static_cast<TRandomDlg&>(d);
      (digital ? dlg.RB_Digital : dlg.RB_Analog)->setChecked(true);
      dlg.SE_Von->setValue(von);
      dlg.SE_Bis->setValue(bis);
      return int(mrOk);
    });
    rnd.Eigenschaften();
  }
};

TEST_F(Zufallswert, BitModeFrom0To15HasFourOutputsThatChangeEveryFifthPass) {
  Einstellen(true, 0, 15);
  ASSERT_EQ(PinNamen(rnd.Ausgaenge), "B3 B2 B1 B0");
  // These are the numbers the generator hands out, one for each draw. The first draw comes in pass
  // 5, so passes 1 to 4 still show 0, and the third comes in pass 15.
  zufall.Ganze = {9, 15, 6};
  rnd.SimStart();
  EXPECT_EQ(zufall.Randomizes, 1) << "seeded at the start";
  TBelegung e(rnd);
  std::vector<int> werte;
  for (int pass = 1; pass <= 15; ++pass) {
    rnd.Berechne();
    werte.push_back(e.Zahl("B", 4));
  }
  EXPECT_EQ(werte, (std::vector<int>{0, 0, 0, 0, 9, 9, 9, 9, 9, 15, 15, 15, 15, 15, 6}));
  // Each draw asks for 16 possible numbers, the upper bound minus the lower plus one.
  EXPECT_EQ(zufall.Bereiche, (std::vector<int64_t>{16, 16, 16}));
}

TEST_F(Zufallswert, ANegativeLowerBoundShiftsTheNumberAndShowsItsBits) {
  Einstellen(true, -3, 3);
  ASSERT_EQ(rnd.AusgangsAnz, 2) << "the bits of 3";
  // The range -3 to 3 has 7 numbers. A draw of 0 gives -3 and a draw of 6 gives 3, whose two low
  // bits are both set.
  zufall.Ganze = {0, 6};
  rnd.SimStart();
  TBelegung e(rnd);
  for (int i = 0; i < 5; ++i) rnd.Berechne();
  EXPECT_EQ(e.Zahl("B", 2), 1) << "-3 in two's complement ends in 01";
  for (int i = 0; i < 5; ++i) rnd.Berechne();
  EXPECT_EQ(e.Zahl("B", 2), 3);
  EXPECT_EQ(zufall.Bereiche, (std::vector<int64_t>{7, 7}));
}

TEST_F(Zufallswert, AnalogModeWithSwappedBoundsSpansTheRange) {
  // The bounds are entered the wrong way round and must come out sorted, since the draw is scaled
  // by their difference and added to the lower one.
  Einstellen(false, 10, 0);
  EXPECT_EQ(rnd.Von, 0);
  EXPECT_EQ(rnd.Bis, 10);
  ASSERT_EQ(PinNamen(rnd.Ausgaenge), "A");
  zufall.Reelle = {0.0L, 0.999L, 0.5L};
  rnd.SimStart();
  std::vector<double> werte;
  for (int i = 0; i < 15; ++i) {
    rnd.Berechne();
    // Passes 5, 10 and 15 are the ones that draw; with bounds 0 and 10 a draw of 0.5 gives 5.
    if (i % 5 == 4) werte.push_back(double(rnd.Ausgangswerte[0]));
  }
  EXPECT_EQ(werte, (std::vector<double>{0.0, double(0.999L * 10), 5.0}));
  EXPECT_TRUE(zufall.Bereiche.empty());
}

TEST_F(Zufallswert, CancelKeepsModeAndPins) {
  Einstellen(true, 0, 255);
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = static_cast<TRandomDlg&>(d);
    EXPECT_TRUE(dlg.RB_Digital->isChecked());
    EXPECT_EQ(dlg.SE_Bis->value(), 255);
    EXPECT_EQ(dlg.SE_Von->minimum(), -999999);
    EXPECT_EQ(dlg.SE_Bis->maximum(), 999999);
    // The change is made and then cancelled, so the component must keep bit mode and the 8 outputs
    // that 255 needs.
    dlg.RB_Analog->setChecked(true);
    return int(mrCancel);
  });
  rnd.Eigenschaften();
  EXPECT_TRUE(rnd.Digital);
  EXPECT_EQ(rnd.AusgangsAnz, 8);
  EXPECT_EQ(host.dialogTitles.at(0), "Zufallsgenerator");
}

// At least one bit is given even for zero and negative bounds. A further bit is needed at each
// power of two: 255 fits into 8 and 256 needs 9. The dialog's largest bound, 999999, lies below 2
// to the 20th and needs 20.
TEST(ZufallswertBits, TheBitCountOfTheUpperBound) {
  const std::pair<int, int> faelle[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {15, 4},
                                        {16, 5}, {255, 8}, {256, 9}, {999999, 20}};
  for (auto [bis, bits] : faelle) EXPECT_EQ(BitsFuer(bis), bits) << bis;
}

TEST(ZufallswertRecord, BringsBackModeBoundsAndBitNames) {
  TBTRandom rnd;
  rnd.Digital = true;
  rnd.Von = -1000;
  rnd.Bis = 300;
  // Setting the fields directly does not go through the dialog, so the output count has to be
  // matched by hand. 300 needs 9 bits, hence the names B8 to B0 after loading.
  rnd.SetAusgangsAnz(BitsFuer(300));
  const std::vector<uint8_t> bytes = Record(rnd);
  const std::vector<uint8_t> felder = {0x09, 0x03, 0x18, 0xFC, 0x03, 0x2C, 0x01};
  ASSERT_GE(bytes.size(), felder.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 7, bytes.end()), felder);
  TBTRandom neu;
  Lade(neu, bytes);
  EXPECT_TRUE(neu.Digital);
  EXPECT_EQ(neu.Von, -1000);
  EXPECT_EQ(neu.Bis, 300);
  EXPECT_EQ(PinNamen(neu.Ausgaenge), Reihe("B", 8, 0));
}

TEST(ZufallswertRecord, MoreThanTwentyBitsOrAnInputIsAReadError) {
  // Pairs of input and output count, put into an otherwise unchanged record: one output too many,
  // none at all, and an input where the component has none.
  for (auto [ein, aus] : {std::pair{0, 21}, {0, 0}, {1, 1}}) {
    std::vector<uint8_t> bytes = {0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01,
                                  0x02, uint8_t(ein), 0x02, uint8_t(aus), 0x08, 0x09, 0x02, 0x00, 0x02, 0x01};
    TBTRandom rnd;
    EXPECT_THROW(Lade(rnd, bytes), EReadError) << ein << " " << aus;
  }
}

// Sound and program start fire on a falling edge of "|E".
std::string Flanken(TIOBauteil& b, const std::string& pegel, const std::function<size_t()>& anzahl) {
  // Each letter is one pass and each digit of the result is the count after that pass, so the
  // string shows in which pass something fired. The count goes on over several calls with the same
  // recorder and must stay below 10 to keep one digit per pass.
  TBelegung e(b);
  std::string s;
  b.SimStart();
  for (char c : pegel) {
    e.Muster(std::string(1, c));
    b.Berechne();
    s += std::to_string(anzahl());
  }
  return s;
}

struct Klang : ::testing::Test {
  TKlangAufzeichner klang;
  QTemporaryDir dir;
  QString wav;
  void SetUp() override {
    wav = dir.filePath("ding.wav");
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content does not matter, since the recorder only notes the name; the file just has to
    // exist.
    f.write("RIFF");
  }
};

TEST_F(Klang, EachFallingEdgePlaysTheFileOnce) {
  TBTSound snd;
  snd.Datei = wav;
  auto gespielt = [&] { return klang.Gespielt.size(); };
  EXPECT_EQ(Flanken(snd, "oooooooo", gespielt), "00000000") << "an open input never plays";
  // The run before ended with a high level. The new start must forget it, or the first low would
  // count as a falling edge.
  EXPECT_EQ(Flanken(snd, "LLLL", gespielt), "0000") << "low from the start is no edge";
  // An open input counts as high, so the edges lie in passes 2, 6 and 8.
  EXPECT_EQ(Flanken(snd, "oLLLHLoL", gespielt), "01111223");
  for (const QString& f : klang.Gespielt) EXPECT_EQ(f, wav);
}

TEST_F(Klang, AMissingFileMakesNoSound) {
  // A name without a file, an empty name and a folder: each goes through two falling edges and
  // none may reach the player.
  for (const QString& datei : {dir.filePath("fehlt.wav"), QString(), dir.path()}) {
    TBTSound snd;
    snd.Datei = datei;
    Flanken(snd, "HLHL", [] { return size_t(0); });
  }
  EXPECT_TRUE(klang.Gespielt.empty());
}

TEST_F(Klang, TheFileOfARunIsTheOneSetAtItsStart) {
  TBTSound snd;
  snd.Datei = wav;
  snd.SimStart();
  // This second file does not exist, so if the name were read at the edge nothing would be played.
  snd.Datei = dir.filePath("anders.wav");
  TBelegung e(snd);
  e.Muster("H");
  snd.Berechne();
  e.Muster("L");
  snd.Berechne();
  EXPECT_EQ(klang.Gespielt, std::vector<QString>{wav});
}

// Reading takes a sound that lies beside the project, which is the current
// folder while a project is read.
struct KlangLesen : Klang {
  // The temporary folder belongs to the base class and is therefore created before this member and
  // removed after it.
  TOrdnerwahl ordner{dir.path()};

  // The name goes through a saved record because the search takes place while reading, not when
  // the name is set.
  QString Gelesen(const QString& datei) {
    TBTSound quelle;
    quelle.Datei = datei;
    TBTSound snd;
    Lade(snd, Record(quelle));
    return snd.Datei;
  }
};

TEST_F(KlangLesen, ASoundBesideTheProjectIsFoundWhereverItWas) {
  QTemporaryDir woanders;
  const QString anderswo = woanders.filePath("x.wav");
  QFile f(anderswo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // The temporary path may contain symbolic links; the names of missing files are expected with
  // the resolved path.
  const QString ordner = QDir(dir.path()).canonicalPath();
  struct Fall {
    QString datei, gelesen;
  } faelle[] = {
      {"C:\\Sounds\\ding.wav", "ding.wav"},
      {"C:\\Sounds\\DING.WAV", "ding.wav"},  // found regardless of case, named as it is
      {"/nowhere/ding.wav", "ding.wav"},
      {"ding.wav", "ding.wav"},
      {anderswo, anderswo},  // an existing file elsewhere stays
      {"/nowhere/fehlt.wav", ordner + "/fehlt.wav"},
      {"C:\\x\\fehlt.wav", ordner + "/fehlt.wav"},
      {"", ""},
  };
  for (const Fall& fall : faelle) EXPECT_EQ(Gelesen(fall.datei), fall.gelesen) << fall.datei.toStdString();
  TBTSound snd;
  snd.Datei = Gelesen("C:\\Sounds\\ding.wav");
  // The name read back is relative, so this also shows that it is found from the current folder
  // when the run starts.
  Flanken(snd, "HL", [] { return size_t(0); });
  EXPECT_EQ(klang.Gespielt.size(), 1u);
}

TEST(KlangRecord, TheFileNameIsAShortStringOf255) {
  TBTSound snd;
  snd.Datei = QStringLiteral("säge.wav");
  const std::vector<uint8_t> bytes = Record(snd);
  // The 13 bytes before the name are followed by a field of fixed size, a length byte and 255
  // characters. The name has 8 characters and 8 bytes, as the umlaut takes just one, and the
  // unused rest ends in zero.
  ASSERT_EQ(bytes.size(), 13u + 256u);
  EXPECT_EQ(bytes[13], 8);
  EXPECT_EQ(bytes[15], 0xE4) << "Windows-1252";
  EXPECT_EQ(bytes.back(), 0);
}

// A name the record cannot hold whole (more than 255 characters) is refused
// and the file dialog comes again, as for characters beyond Windows-1252.
TEST(KlangDialog, AWaveFileIsChosenAndANameLongerThan255IsRefused) {
  ScriptedDialogHost host;
  TBTSound snd;
  snd.Datei = QStringLiteral("alt.wav");
  // Answers to three file dialogs: an empty name means cancel, 300 characters are refused, and 255
  // just fit. The second call to Eigenschaften uses up the last two, which makes three requests in
  // all.
  host.files = {QString(), QString(300, 'a'), QString(255, 'a')};
  snd.Eigenschaften();
  EXPECT_EQ(snd.Datei, "alt.wav") << "cancelled";
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].Filter, "Audiodateien (*.WAV)|*.WAV");
  EXPECT_EQ(host.fileRequests[0].DefaultExt, "WAV");
  snd.Eigenschaften();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.messages[0].text.contains("länger als die 255 Zeichen"));
  EXPECT_EQ(host.fileRequests.size(), 3u);
  EXPECT_EQ(snd.Datei, QString(255, 'a'));
}

// Program start: what reaches the system is a program and separate arguments.
struct Programm : ::testing::Test {
  TProgrammstartAufzeichner start;
  QTemporaryDir dir;

  // Gives the start caused by one falling edge, or null if no program was started. The pointer
  // leads into the recorder's list and is only good until the next start is added.
  const TProgrammstartAufzeichner::TStart* Starte(const QString& befehl) {
    TBTEXE exe;
    exe.Befehl = befehl;
    const size_t vorher = start.Programme.size();
    Flanken(exe, "HL", [] { return size_t(0); });
    return start.Programme.size() > vorher ? &start.Programme.back() : nullptr;
  }
};

TEST_F(Programm, TheCommandLineIsSplitIntoFileAndArguments) {
  struct Fall {
    const char* befehl;
    const char* programm;
    QStringList argumente;
  } faelle[] = {
      {"/opt/my tools/run", "/opt/my tools/run", {}},  // no quote: the whole line, blanks and all
      {"\"/opt/my tools/run\" -a b", "/opt/my tools/run", {"-a", "b"}},
      {"\"/opt/my tools/run\"", "/opt/my tools/run", {}},
      {"\"/opt/run\" \"a b\" c", "/opt/run", {"a b", "c"}},  // quoted parameters stay parameters
      {"\"/opt/run\" ; rm -rf ~ && $(x)", "/opt/run", {";", "rm", "-rf", "~", "&&", "$(x)"}},  // no shell
      {"run \"a b\"", "run", {"a b"}},
      {"\"/opt/run", "/opt/run", {}},
  };
  // Without any quote the line is one program name, blanks included. As soon as a quote appears
  // anywhere, the line is split at blanks outside quotes, and a quote that is never closed reaches
  // to the end.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.befehl);
    const auto* s = Starte(QString::fromUtf8(f.befehl));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Programm, f.programm);
    EXPECT_EQ(s->Argumente, f.argumente);
  }
  EXPECT_TRUE(start.Dokumente.empty());
}

TEST_F(Programm, ADocumentIsOpenedAndNothingIsStartedForAnEmptyLine) {
  const QString doc = dir.filePath("bericht 1.txt");
  QFile f(doc);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // An existing file that is no program is opened as a document and the argument after it is
  // dropped. No program starts in any of the three cases; the empty line opens nothing either,
  // which leaves two documents.
  EXPECT_EQ(Starte('"' + doc + "\" x"), nullptr);
  EXPECT_EQ(Starte(QString()), nullptr);
  EXPECT_EQ(Starte(QStringLiteral("https://example.org/a b")), nullptr);
  ASSERT_EQ(start.Dokumente.size(), 2u);
  EXPECT_EQ(start.Dokumente[0], QUrl::fromLocalFile(doc));
  EXPECT_EQ(start.Dokumente[1].scheme(), "https");
}

TEST_F(Programm, OnlyAFallingEdgeStarts) {
  TBTEXE exe;
  exe.Befehl = QStringLiteral("/opt/run");
  // Passes 5, 7 and 11 go from high or open to low. Lows at the start and repeated lows add
  // nothing.
  EXPECT_EQ(Flanken(exe, "LLooLoLLHHLL", [&] { return start.Programme.size(); }), "000011222233");
}

TEST_F(Programm, TheDialogBrowsesAndQuotesANameWithABlank) {
  ScriptedDialogHost host;
  TBTEXE exe;
  exe.Befehl = QStringLiteral("alt");
  host.files = {QStringLiteral("/opt/my tools/run"), QStringLiteral("/bin/ls")};
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = static_cast<TEXEDlg&>(d);
    EXPECT_EQ(dlg.Befehl->text(), "alt");
    dlg.BrowseBtn->click();
    // The quotes keep a path with a blank in one piece when parameters are typed after it.
    // Choosing again replaces the whole text, and a path without a blank gets no quotes.
    EXPECT_EQ(dlg.Befehl->text(), "\"/opt/my tools/run\"");
    dlg.BrowseBtn->click();
    EXPECT_EQ(dlg.Befehl->text(), "/bin/ls");
    dlg.Befehl->setText(dlg.Befehl->text() + " -l");
    return int(mrOk);
  });
  host.dialogs.push_back([](QDialog& d) {
    static_cast<TEXEDlg&>(d).Befehl->setText(QStringLiteral("weg"));
    return int(mrCancel);
  });
  exe.Eigenschaften();
  EXPECT_EQ(exe.Befehl, "/bin/ls -l");
  exe.Eigenschaften();
  EXPECT_EQ(exe.Befehl, "/bin/ls -l");
  EXPECT_EQ(host.dialogTitles.at(0), "Ausführen");
  ASSERT_EQ(host.fileRequests.size(), 2u);
  EXPECT_TRUE(host.fileRequests[0].Filter.startsWith("Programmdateien (*.EXE)|*.EXE"));
  EXPECT_EQ(host.fileRequests[0].DefaultExt, "EXE");
}

TEST(ProgrammRecord, TheCommandIsATaggedString) {
  TBTEXE exe;
  exe.Befehl = QStringLiteral("\"a b\" c");
  const std::vector<uint8_t> bytes = Record(exe);
  // After the same 13 leading bytes the command takes only as much room as it needs, here 7
  // characters including the quotes, unlike the fixed field of the sound.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 13, bytes.end()),
            (std::vector<uint8_t>{0x06, 7, '"', 'a', ' ', 'b', '"', ' ', 'c'}));
  TBTEXE neu;
  Lade(neu, bytes);
  EXPECT_EQ(neu.Befehl, exe.Befehl);
}

// The window message to the companion program.
TEST(Fensternachricht, AChangedValueInRangeIsSentRounded) {
  TFensterAufzeichner kanal;
  TBtSendMessage sv;
  long double wert = 0;
  sv.SimStart();
  // The input is bound once to this variable, so each pass below only has to change the variable.
  sv.Quellen[0] = &wert;
  struct Pass {
    long double wert;
    std::optional<int64_t> gesendet;
  } paesse[] = {
      {5.0L, 5},          {5.0L, {}},            {5.0L, {}},          // once, while it stays
      {25000.0L, {}},     {5.0L, 5},                                  // out of range, then back
      {20999.4L, 20999},  {21000.0L, {}},
      {-209999.4L, -209999}, {-210000.0L, {}},                       // the lower bound is -210000
      {2.5L, 2},          {3.5L, 4},             {-0.6L, -1},          // rounded half to even
      {-30000.0L, -30000},
  };
  for (const Pass& p : paesse) {
    // A value is sent if it differs from the previous pass and lies strictly between -210000 and
    // 21000. The value out of range still counts as the previous one, so the 5 after 25000 is sent
    // again. The range is checked before rounding matters: 20999.4 goes out as 20999.
    const size_t vorher = kanal.Gesendet.size();
    wert = p.wert;
    sv.Berechne();
    if (!p.gesendet) {
      EXPECT_EQ(kanal.Gesendet.size(), vorher) << double(p.wert);
    } else {
      ASSERT_EQ(kanal.Gesendet.size(), vorher + 1) << double(p.wert);
      EXPECT_EQ(kanal.Gesendet.back().LParam, *p.gesendet) << double(p.wert);
    }
  }
  for (const auto& n : kanal.Gesendet) {
    EXPECT_EQ(n.Klasse, "TSonvelo");
    EXPECT_EQ(n.Nachricht, 1024u);
    EXPECT_EQ(n.WParam, 33u);
  }
}

TEST(Fensternachricht, AnOpenInputSendsZeroOnceAndAStartSendsAgain) {
  TFensterAufzeichner kanal;
  TBtSendMessage sv;
  sv.SimStart();
  sv.Berechne();
  sv.Berechne();
  // The first pass sends even a zero, so a start must not treat zero as already sent; the second
  // pass with the same zero stays silent.
  ASSERT_EQ(kanal.Gesendet.size(), 1u);
  EXPECT_EQ(kanal.Gesendet[0].LParam, 0);
  sv.SimStop();
  sv.SimStart();
  sv.Berechne();
  EXPECT_EQ(kanal.Gesendet.size(), 2u);
}

TEST(Fensternachricht, WithoutACompanionNothingIsSent) {
  {
    // The recorder lives only in this block. After it, the component is back on the program's own
    // channel.
    TFensterAufzeichner kanal;
    kanal.FensterDa = false;
    TBtSendMessage sv;
    sv.SimStart();
    sv.Berechne();
    EXPECT_TRUE(kanal.Gesendet.empty());
  }
  TBtSendMessage sv;  // the program's own channel finds no window here
  sv.SimStart();
  sv.Berechne();
  EXPECT_FALSE(Fensternachricht().Sende(QStringLiteral("TSonvelo"), WM_USER, 33, 1));
}

TEST(Fensternachricht, TheDialogSetsTheFunctionNumber) {
  ScriptedDialogHost host;
  TFensterAufzeichner kanal;
  TBtSendMessage sv;
  host.dialogs.push_back([](QDialog& d) {
    auto* spin = d.findChild<QSpinBox*>("SE_Funktion");
    EXPECT_NE(spin, nullptr);
    // A fatal assertion cannot be used in a handler that returns a value, so a missing field is
    // reported above and the dialog is left with cancel.
    if (!spin) return int(mrCancel);
    EXPECT_EQ(spin->value(), 33);
    spin->setValue(4711);
    return int(mrOk);
  });
  sv.Eigenschaften();
  EXPECT_EQ(host.dialogTitles.at(0), "Sonvelo 2.0 - message");
  sv.SimStart();
  sv.Berechne();
  ASSERT_EQ(kanal.Gesendet.size(), 1u);
  EXPECT_EQ(kanal.Gesendet[0].WParam, 4711u);
}

TEST(Fensternachricht, TheFunctionIsTwoRawBytes) {
  TBtSendMessage sv;
  // The number is above 32767, so it would come back negative if it were read as a signed 16-bit
  // value. The low byte is stored first.
  sv.Funktion = 0xFEDC;
  const std::vector<uint8_t> bytes = Record(sv);
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 2, bytes.end()), (std::vector<uint8_t>{0xDC, 0xFE}));
  TBtSendMessage neu;
  Lade(neu, bytes);
  EXPECT_EQ(neu.Funktion, 0xFEDC);
}
}  // namespace
