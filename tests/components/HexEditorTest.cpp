/*
 * Tests the memory editor, first alone and then as opened by the RAM and ROM components. The
 * fixture fills Puffer and lets FillGrid show it as hex (mode 0), single bits (1) or decimal (2);
 * an entry is checked and written back to Puffer when the cell is left, the view changes or OK is
 * clicked. Messages, file names and dialogs are served by the ScriptedDialogHost, so answers are
 * queued before the call that needs them. Cells counts from 1 behind the headings, while
 * setCurrentCell counts from 0 and takes the row first.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>

#include "HexEditor.h"
#include "ScriptedDialogHost.h"
#include "Speicher.h"
#include "Sprache.h"
#include "Wiederherstellen.h"

namespace {
// An editor of 256 bytes as the RAM opens it, every byte its own address.
struct Editor : ::testing::Test {
  ScriptedDialogHost host;
  // Sprache is global; this holds its value for the test, so that the change to English does not
  // reach later tests.
  TBewahre<int> sprache{Sprache};
  THexEditor editor;

  void SetUp() override {
    editor.Laenge = 256;
    for (int i = 0; i < 256; ++i) editor.Puffer[size_t(i)] = uint8_t(i);
    editor.FillGrid();
  }
  void Modus(uint8_t m) {
    editor.SetModus(m);
    editor.FillGrid();
  }
  THexGrid& grid() { return *editor.HexGrid; }
  // Types into cell (c, r) and moves on to another cell.
  void Tippe(int c, int r, const QString& text) {
    grid().setCurrentCell(r - 1, c - 1);
    grid().SetCells(c, r, text);
    // The new cell differs from the old one in row and column: (2, 5) moves to (1, 1), while row 1
    // or column 1 moves to 2. Leaving the cell is what starts the check.
    grid().setCurrentCell(r == 1 ? 1 : 0, c == 1 ? 1 : 0);
  }
  bool Steht(int c, int r) { return grid().currentRow() == r - 1 && grid().currentColumn() == c - 1; }
};

TEST_F(Editor, ShowsTheBufferInEachView) {
  editor.Puffer[9] = 0x3C;
  struct Fall {
    uint8_t modus;
    int zeilen;
    const char *kopf1, *kopf8, *titel2, *titel10;
    int c, r;  // where byte 9 (or its bit 2) stands
    const char* zelle;
  } faelle[] = {
      {0, 32, "+0", "+7", "$008", "$048", 2, 2, "3C"},
      {1, 256, "bit 0", "bit 7", "$001", "$009", 3, 10, "1"},
      {2, 32, "+0", "+7", "8", "72", 2, 2, "60"},
  };
  // Byte 9 stands in row 9 / 8 + 1 = 2, column 9 % 8 + 1 = 2. In binary view a byte fills a whole
  // row, so it is row 10, and its bit 2 is in column 3. In the two byte views row 10 starts at
  // address 9 * 8 = 72, which is $048.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(int(f.modus));
    Modus(f.modus);
    EXPECT_EQ(grid().rowCount(), f.zeilen);
    EXPECT_EQ(grid().Cells(1, 0), f.kopf1);
    EXPECT_EQ(grid().Cells(8, 0), f.kopf8);
    EXPECT_EQ(grid().Cells(0, 2), f.titel2);
    EXPECT_EQ(grid().Cells(0, 10), f.titel10);
    EXPECT_EQ(grid().Cells(f.c, f.r), f.zelle);
    // isVisibleTo asks for the state inside the editor; isVisible would be false in any case,
    // because the editor itself is not shown.
    EXPECT_EQ(editor.L_Bin->isVisibleTo(&editor), f.modus == 1);
  }
  Modus(1);
  QString bits;
  for (int c = 1; c <= 8; ++c) bits += grid().Cells(c, 10);
  EXPECT_EQ(bits, "00111100") << "bit 0 in the first column";
}

TEST_F(Editor, ACellIsCheckedTidiedAndStoredWhenItIsLeft) {
  struct Fall {
    uint8_t modus;
    const char* getippt;
    const char* gezeigt;  // nullptr: refused
    int wert;
  } faelle[] = {
      {0, "7", "07", 0x07},   {0, "a5", "A5", 0xA5}, {0, "", "00", 0x00},   {0, "FF", "FF", 0xFF},
      {0, "G1", nullptr, 0},  {0, "123", nullptr, 0}, {0, " 1", nullptr, 0},
      {1, "1", "1", 1 << 1},  {1, "", "0", 0},        {1, "2", nullptr, 0},  {1, "01", nullptr, 0},
      {2, "255", "255", 255}, {2, "007", "7", 7},     {2, "", "0", 0},       {2, "256", nullptr, 0},
      {2, "-1", nullptr, 0},  {2, "1000", nullptr, 0}, {2, "1a", nullptr, 0},
  };
  const char* const warnungen[] = {"Kein gültiger HEX-Wert", "Kein gültiger Binärwert", "Kein gültiger Dezimalwert"};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.modus) + " '" + f.getippt + "'");
    // None of the expected values is 0xEE, so a byte that was not written stands out.
    std::fill(editor.Puffer.begin(), editor.Puffer.end(), 0xEE);
    // In binary view one bit is typed; starting from 0 the whole byte is that bit, 1 << 1 = 2.
    if (f.modus == 1) editor.Puffer[20] = 0;
    Modus(f.modus);
    host.messages.clear();
    // Hex and decimal: byte 8 * 4 + 1 = 33; binary: bit 1 of byte 20.
    const int c = 2, r = f.modus == 1 ? 21 : 5;
    const int index = f.modus == 1 ? 20 : 33;
    const uint8_t vorher = editor.Puffer[size_t(index)];
    Tippe(c, r, QString::fromUtf8(f.getippt));
    if (f.gezeigt) {
      EXPECT_TRUE(host.messages.empty());
      // The cell shows the tidied form: "7" becomes "07" in hex, "007" becomes "7" in decimal, and
      // an empty cell counts as zero.
      EXPECT_EQ(grid().Cells(c, r), QString::fromUtf8(f.gezeigt));
      EXPECT_EQ(editor.Puffer[size_t(index)], f.wert);
      EXPECT_FALSE(Steht(c, r));
    } else {
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].text, QString::fromUtf8(warnungen[f.modus]));
      EXPECT_EQ(host.messages[0].caption, "Fehleingabe");
      // 0xF0 isolates the icon part of the Windows message box flags, leaving the buttons aside.
      EXPECT_EQ(host.messages[0].flags & 0xF0, MB_ICONWARNING);
      EXPECT_TRUE(Steht(c, r)) << "the cell stays selected";
      EXPECT_EQ(editor.Puffer[size_t(index)], vorher) << "nothing is stored";
      EXPECT_EQ(grid().Cells(c, r), QString::fromUtf8(f.getippt));
    }
  }
}

TEST_F(Editor, TheWarningsInEnglish) {
  Sprache = 1;
  THexEditor englisch;
  englisch.SetModus(2);
  englisch.FillGrid();
  englisch.HexGrid->setCurrentCell(0, 0);
  englisch.HexGrid->SetCells(1, 1, QStringLiteral("300"));
  englisch.HexGrid->setCurrentCell(0, 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Invalid decimal value");
  EXPECT_EQ(host.messages[0].caption, "Invalid entry");
  EXPECT_EQ(englisch.windowTitle(), "Memory contents");
}

TEST_F(Editor, SwitchingTheViewKeepsTheAddressOfTheTopRow) {
  editor.Laenge = 1024;
  Modus(0);
  editor.show();
  // Row 11 starts at address 10 * 8 = 80, which in binary view, with one byte a row, is row 81. On
  // the way back, address 200 from row 201 is row 200 / 8 + 1 = 26.
  grid().SetTopRow(11);
  ASSERT_EQ(grid().TopRow(), 11) << "address 80";
  editor.RB_Bin->click();
  EXPECT_EQ(editor.Modus, 1);
  EXPECT_EQ(grid().TopRow(), 81);
  EXPECT_EQ(grid().Cells(0, grid().TopRow()), "$050");
  grid().SetTopRow(201);  // address 200
  editor.RB_Dez->click();
  EXPECT_EQ(grid().TopRow(), 26);
  EXPECT_EQ(grid().Cells(0, grid().TopRow()), "200");
  editor.RB_Hex->click();
  EXPECT_EQ(grid().TopRow(), 26);
  editor.hide();
}

TEST_F(Editor, ACellBeingEditedIsTakenBeforeTheViewChanges) {
  Modus(0);
  grid().setCurrentCell(0, 3);
  grid().SetCells(4, 1, QStringLiteral("zz"));
  // The cell is still current here, so the click on the view has to start the check that leaving
  // it would. After the refusal the radio button must return to Hex, to agree with the view that
  // is kept.
  editor.RB_Bin->click();
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(editor.Modus, 0) << "an invalid entry keeps the view";
  EXPECT_TRUE(editor.RB_Hex->isChecked());
  grid().SetCells(4, 1, QStringLiteral("9"));
  editor.RB_Bin->click();
  EXPECT_EQ(editor.Modus, 1);
  EXPECT_EQ(editor.Puffer[3], 0x09);
}

TEST_F(Editor, ADoubleClickInBinaryViewInvertsTheBitAtOnce) {
  editor.Puffer[5] = 0x00;
  Modus(1);
  grid().setCurrentCell(5, 2);  // byte 5, bit 2
  editor.HexGridDblClick();
  EXPECT_EQ(grid().Cells(3, 6), "1");
  EXPECT_EQ(editor.Puffer[5], 0x04);
  editor.HexGridDblClick();
  EXPECT_EQ(editor.Puffer[5], 0x00);
  Modus(0);
  grid().setCurrentCell(0, 5);
  editor.HexGridDblClick();
  EXPECT_EQ(editor.Puffer[5], 0x00) << "only in binary view";
}

TEST_F(Editor, FillAsksFirst) {
  editor.SE_Fill->setValue(0xA5);
  // Used up in this order: the first click is cancelled and must leave byte 7 at 7, the second one
  // fills.
  host.answers = {IDCANCEL, IDOK};
  editor.Button5Click();
  EXPECT_EQ(editor.Puffer[7], 7);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Füllen");
  EXPECT_EQ(host.messages[0].flags, MB_OKCANCEL | MB_ICONQUESTION);
  editor.Button5Click();
  EXPECT_TRUE(std::all_of(editor.Puffer.begin(), editor.Puffer.begin() + 256, [](uint8_t b) { return b == 0xA5; }));
  EXPECT_EQ(grid().Cells(8, 32), "A5");
}

TEST_F(Editor, SaveWritesTheLengthInUseAndLoadReportsWhatItRead) {
  QTemporaryDir dir;
  const QString gespeichert = dir.filePath("inhalt.txt");
  host.files = {gespeichert};
  editor.Button4Click();
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].Filter, "Alle Dateien|*");
  QFile f(gespeichert);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  // Two hex digits plus carriage return and line feed are 4 characters a byte, 1024 in all.
  EXPECT_EQ(text.size(), 256 * 4);
  EXPECT_TRUE(text.startsWith("00\r\n01\r\n02\r\n"));
  EXPECT_TRUE(text.endsWith("FE\r\nFF\r\n"));
  EXPECT_TRUE(host.messages.empty()) << "no message on save";

  const QString fremd = dir.filePath("fremd.txt");
  QFile g(fremd);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  // Input in another layout: spaces between values and an 0x prefix. Three bytes are expected, so
  // the ff on the second line does not count.
  g.write("A5 3F 0x1F\r\nff\r\n");
  g.close();
  host.files = {fremd};
  editor.Button3Click();
  EXPECT_EQ(editor.Puffer[0], 0xA5);
  EXPECT_EQ(editor.Puffer[2], 0x1F);
  // A shorter file clears the remainder instead of leaving the former contents.
  EXPECT_TRUE(std::all_of(editor.Puffer.begin() + 3, editor.Puffer.begin() + 256, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(grid().Cells(2, 1), "3F");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Es wurden 3 Bytes eingelesen.");
  EXPECT_EQ(host.messages[0].caption, "Vektrona");
  EXPECT_EQ(host.messages[0].flags, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);

  host.files = {gespeichert};
  editor.Button3Click();
  EXPECT_EQ(editor.Puffer[200], 200);
  EXPECT_EQ(host.messages.back().text, "Es wurden 256 Bytes eingelesen.");
}

TEST_F(Editor, AFileThatCannotBeReadChangesNothing) {
  QTemporaryDir dir;
  host.files = {dir.filePath("fehlt.txt")};
  editor.Button3Click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].flags & 0xF0, MB_ICONERROR);
  EXPECT_EQ(editor.Puffer[100], 100);
}

// The editor opened by a memory component.
struct EditorDesSpeichers : ::testing::Test {
  ScriptedDialogHost host;
  TBTRAM ram;
  // These start values differ from those the scripts enter, so taking over and leaving alone can
  // be told apart.
  void SetUp() override {
    for (int i = 0; i < 256; ++i) ram.Inhalt[size_t(i)] = uint8_t(i);
    ram.AutoLoad = false;
    ram.Dateiname = QStringLiteral("alt.txt");
    ram.Anzeigemodus = 2;
  }
};

TEST_F(EditorDesSpeichers, OkTakesContentsFileAutoloadAndView) {
  host.dialogs.push_back([](QDialog& d) {
    auto& e = static_cast<THexEditor&>(d);
    EXPECT_EQ(e.Laenge, 256);
    EXPECT_EQ(e.HexGrid->rowCount(), 32);
    EXPECT_TRUE(e.RB_Dez->isChecked());
    EXPECT_EQ(e.HexGrid->Cells(2, 2), "9");
    EXPECT_EQ(e.E_Datei->text(), "alt.txt");
    e.CB_AutoLoad->setChecked(true);
    e.E_Datei->setText(QStringLiteral("neu.txt"));
    e.RB_Hex->click();
    e.HexGrid->setCurrentCell(0, 0);
    e.HexGrid->SetCells(1, 1, QStringLiteral("7f"));
    e.Button1->click();  // OK takes the cell still being edited
    // Returns what the click on OK really led to; a refused click would come out as Cancel and
    // fail the checks below.
    return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
  });
  ram.Eigenschaften();
  EXPECT_EQ(host.dialogTitles.at(0), "Speicher-Inhalt");
  EXPECT_EQ(ram.Inhalt[0], 0x7F);
  EXPECT_EQ(ram.Inhalt[255], 255);
  EXPECT_TRUE(ram.AutoLoad);
  EXPECT_EQ(ram.Dateiname, "neu.txt");
  EXPECT_EQ(ram.Anzeigemodus, 0);
}

TEST_F(EditorDesSpeichers, OkWithAnInvalidCellKeepsTheEditorOpen) {
  host.dialogs.push_back([&](QDialog& d) {
    auto& e = static_cast<THexEditor&>(d);
    e.HexGrid->setCurrentCell(0, 0);
    e.HexGrid->SetCells(1, 1, QStringLiteral("999"));
    e.Button1->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(host.messages.size(), 1u);
    return int(mrCancel);
  });
  ram.Eigenschaften();
  EXPECT_EQ(ram.Inhalt[0], 0);
}

TEST_F(EditorDesSpeichers, CancelChangesNothing) {
  host.dialogs.push_back([](QDialog& d) {
    auto& e = static_cast<THexEditor&>(d);
    e.CB_AutoLoad->setChecked(true);
    e.E_Datei->setText(QStringLiteral("neu.txt"));
    e.RB_Bin->click();
    // Even a direct write to Puffer has no effect on the RAM after Cancel, because the editor
    // works on its own copy.
    e.Puffer.fill(0x11);
    return int(mrCancel);
  });
  ram.Eigenschaften();
  EXPECT_EQ(ram.Inhalt[10], 10);
  EXPECT_FALSE(ram.AutoLoad);
  EXPECT_EQ(ram.Dateiname, "alt.txt");
  EXPECT_EQ(ram.Anzeigemodus, 2);
}

TEST(EditorDesRom, ShowsAllTheRomsBytes) {
  ScriptedDialogHost host;
  TBTROM rom;
  rom.Inhalt[1023] = 0xC3;
  host.dialogs.push_back([](QDialog& d) {
    auto& e = static_cast<THexEditor&>(d);
    EXPECT_EQ(e.Laenge, 1024);
    EXPECT_EQ(e.HexGrid->rowCount(), 128);
    // 1024 / 8 = 128 rows; the last one starts at 127 * 8 = 1016, which is $3F8, and its eighth
    // cell is byte 1023.
    EXPECT_EQ(e.HexGrid->Cells(8, 128), "C3");
    EXPECT_EQ(e.HexGrid->Cells(0, 128), "$3F8");
    return int(mrOk);
  });
  rom.Eigenschaften();
  EXPECT_EQ(rom.Inhalt[1023], 0xC3);
}
}  // namespace
