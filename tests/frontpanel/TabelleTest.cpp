/*
 * Tests the table element and the simulation component that fills it. The element keeps a heading
 * row, at least one data row and a time column behind its channels; it can be exported as text and
 * stored with shortened headings. The component turns a falling edge on its add input into a new
 * row, a low reset input empties the table, and its channel count sets both its pins and the
 * element's columns. Clock, decimal separator, language and dialogs are replaced by test helpers
 * or globals, which the tests put back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <string>

#include "BTTabelle.h"
#include "ClassRegistry.h"
#include "Codecs.h"
#include "FarbQuadrat.h"
#include "Frontplatte.h"
#include "KanalAnzDlg.h"
#include "NumberText.h"
#include "Sprache.h"
#include "TabDlg.h"
#include "Tabelle.h"
#include "TabelleUhrBauteile.h"
#include "TestUhr.h"
#include "Zahlen.h"

using namespace zahlentest;

namespace {
// The middle byte is the element number, so tests comparing with this prefix set ElementNummer to
// 1. The length is given because the bytes are data and not text.
const QByteArray kBasis("\x02\x01\x08", 3);

QByteArray Le16(int v) {
  uint8_t b[2];
  PutInt16(b, int16_t(v));
  return QByteArray(reinterpret_cast<const char*>(b), 2);
}
QByteArray Le32(int v) {
  uint8_t b[4];
  PutInt32(b, v);
  return QByteArray(reinterpret_cast<const char*>(b), 4);
}

// Places not named are 0. The list may hold at most ten values, since the copy does not check the
// size of the array.
std::array<double, 10> Werte(std::initializer_list<double> w) {
  std::array<double, 10> a{};
  std::copy(w.begin(), w.end(), a.begin());
  return a;
}

// The loop includes column Kanal, which is the time column behind the channels.
std::vector<std::string> Zeile(const TTabelle& t, int row) {
  std::vector<std::string> z;
  for (int c = 0; c <= t.Kanal(); ++c) z.push_back(t.Cell(c, row).toStdString());
  return z;
}

TEST(Tabelle, NewTableAndItsChannelCount) {
  TTabelle t;
  EXPECT_EQ(t.Kanal(), 1);
  EXPECT_EQ(t.size(), QSize(134, 208));
  EXPECT_FALSE(t.BreiteVeraenderbar);
  EXPECT_TRUE(t.HoeheVeraenderbar);
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(Zeile(t, 0), (std::vector<std::string>{"", "Zeit"}));
  EXPECT_EQ(Zeile(t, 1), (std::vector<std::string>{"", ""}));
  t.SetUeberschrift(0, "U1");
  for (auto [n, breite] : {std::pair{3, 256}, {10, 683}, {0, 134}, {12, 683}, {2, 195}}) {
    // The width is 61 per channel plus 73, so 3 gives 256. Counts outside 1 to 10 are clamped: 0
    // gives the width of one channel and 12 that of ten. The sequence both grows and shrinks, so
    // the time heading has to move each way.
    t.SetKanal(n);
    EXPECT_EQ(t.width(), breite) << n;
    EXPECT_EQ(t.Grid->columnCount(), t.Kanal() + 1);
    EXPECT_EQ(t.Cell(t.Kanal(), 0), "Zeit") << n;
    EXPECT_EQ(t.Grid->columnWidth(0), 60);
    EXPECT_EQ(t.Grid->columnWidth(t.Kanal()), 70);
    for (int c = 1; c < t.Kanal(); ++c) EXPECT_EQ(t.Cell(c, 0), "") << "the former time heading is emptied";
  }
  EXPECT_EQ(t.Ueberschrift(0), "U1");
  Sprache = 1;
  TTabelle e;
  // Texts are chosen when a table is built. Setting the language back here leaves e English, and t
  // stayed German while it was 1.
  Sprache = 0;
  EXPECT_EQ(e.Cell(1, 0), "Time");
  EXPECT_EQ(e.MenuItems[0]->text(), "Export");
  EXPECT_EQ(t.MenuItems[0]->text(), "Exportieren");
}

TEST(Tabelle, RowsFillTheEmptyRowFirstThenAppend) {
  TTestUhr uhr;
  TTabelle t;
  t.SetKanal(3);
  // Five values go in, but with three channels only the first three are shown, followed by the
  // time. The row count stays 2 because the empty first row is filled.
  t.AddZeile(Werte({1.5, 2.25, -3, 4, 5}));
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(Zeile(t, 1), (std::vector<std::string>{"1.5", "2.25", "-3", "10:17:34"}));
  uhr.Weiter(4);
  t.AddZeile(Werte({1.0 / 3, 1e20, 0}));
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(Zeile(t, 2), (std::vector<std::string>{"0.33333333", "1E0020", "0", "10:17:38"}));
  t.Clear();
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(Zeile(t, 1), (std::vector<std::string>{"", "", "", ""}));
  t.AddZeile(Werte({7}));
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.Cell(0, 1), "7");
}

TEST(Tabelle, StopsAtThirtyThousandGridRows) {
  TTabelle t;
  // The heading counts as a row, which leaves 29999 for data. Rows beyond that are dropped and the
  // old ones stay, so the last one shows 29998.
  for (int i = 0; i < TTabelle::MaxZeilen + 5; ++i) t.AddZeile(Werte({double(i)}));
  EXPECT_EQ(t.RowCount(), TTabelle::MaxZeilen);
  EXPECT_EQ(t.Cell(0, TTabelle::MaxZeilen - 1), "29998");
}

TEST(Tabelle, ExportUsesTheSystemSeparatorAndCrLf) {
  TTestUhr uhr;
  QTemporaryDir dir;
  TTabelle t;
  t.SetKanal(2);
  t.SetUeberschrift(0, "Spannung");
  t.SetUeberschrift(1, "I");
  t.AddZeile(Werte({1.5, 2.25}));
  uhr.Weiter(1);
  t.AddZeile(Werte({-0.5, 3}));
  struct {
    QChar sep;
    const char* text;
  } faelle[] = {{',', "Spannung;I;Zeit\r\n1,5;2,25;10:17:34\r\n-0,5;3;10:17:35\r\n"},
                {'.', "Spannung;I;Zeit\r\n1.5;2.25;10:17:34\r\n-0.5;3;10:17:35\r\n"}};
  for (auto& f : faelle) {
    SetDecimalSeparator(f.sep);
    FarbHost host;
    host.files.push_back(dir.path() + "/werte.txt");
    t.MenuItems[0]->trigger();
    // The separator is global, so it is put back before the first ASSERT, which could leave the
    // test early.
    SetDecimalSeparator(QChar());
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].Filter, "Textdateien (*.txt)|*.TXT");
    EXPECT_EQ(host.fileRequests[0].DefaultExt, "TXT");
    QFile file(dir.path() + "/werte.txt");
    // The file is opened without text mode, which could turn CR LF into LF and hide a wrong line
    // end.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(f.text));
  }
  // An empty table writes its headings and one empty row.
  t.Clear();
  EXPECT_EQ(t.ExportZeilen(), (QStringList{"Spannung;I;Zeit", ";;"}));
  // A file that cannot be created is reported.
  FarbHost host;
  EXPECT_FALSE(t.Exportiere(dir.path() + "/fehlt/werte.txt"));
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST(Tabelle, RecordKeepsFourCharactersOfEachHeading) {
  TTabelle t;
  t.ElementNummer = 1;
  t.SetKanal(2);
  t.resize(t.width(), 150);
  t.SetFarben(clYellow, clNavy);
  t.SetUeberschrift(0, "Spannung");
  t.SetUeberschrift(1, "I");
  const QByteArray satz = Schreibe(t);
  // A heading takes five bytes: its length and four characters filled up with zeros. Spannung is
  // cut to Span. The record holds the height but no width; the reader gets 195 from the channel
  // count.
  EXPECT_EQ(satz, kBasis + Le16(150) + Le32(clYellow) + Le32(clNavy) + Le16(2) + QByteArray("\x04Span\x01I\0\0\0", 10));
  TTabelle u;
  Lies(u, satz);
  EXPECT_EQ(u.Kanal(), 2);
  EXPECT_EQ(u.size(), QSize(195, 150));
  EXPECT_EQ(u.Zeichenfarbe(), clYellow);
  EXPECT_EQ(u.Hintergrundfarbe(), clNavy);
  EXPECT_EQ(u.Ueberschrift(0), "Span");
  EXPECT_EQ(u.Ueberschrift(1), "I");
  EXPECT_EQ(u.Cell(2, 0), "Zeit");

  // Negative colours leave the grid's colours; version 1 always holds four headings.
  TTabelle v;
  TMemoryStream m;
  // The literals are split after the length byte because a to d are hex digits and would otherwise
  // be read as part of the escape.
  const QByteArray alt = kBasis + Le16(100) + Le32(-1) + Le32(clBtnFace) + Le16(2) + QByteArray("\x01" "a\0\0\0", 5) +
                         QByteArray("\x01" "b\0\0\0", 5) + QByteArray("\x01" "c\0\0\0", 5) +
                         QByteArray("\x01" "d\0\0\0", 5) + QByteArray("\x7f", 1);
  m.Write(alt.constData(), alt.size());
  m.SetPosition(0);
  TReader r(m);
  v.ReadData(m, r, 1);
  // The byte left over is the 7f at the end. The reader must step over the third and fourth
  // heading although there are two channels, and c must not land in the time column.
  EXPECT_EQ(m.Remaining(), 1);
  EXPECT_EQ(v.Kanal(), 2);
  EXPECT_EQ(v.Ueberschrift(0), "a");
  EXPECT_EQ(v.Ueberschrift(1), "b");
  EXPECT_EQ(v.Cell(2, 0), "Zeit");
  EXPECT_EQ(v.Zeichenfarbe(), clBlack);
  EXPECT_EQ(v.Hintergrundfarbe(), clWhite);
  // A channel count beyond the columns is damage.
  TTabelle w;
  // The 55 zero bytes are enough for eleven headings, so the error comes from the count and not
  // from the end of the stream.
  EXPECT_THROW(Lies(w, kBasis + Le16(100) + Le32(0) + Le32(0) + Le16(11) + QByteArray(55, '\0')), EReadError);
}

TEST(Tabelle, DialogTakesColoursAndHeadings) {
  for (bool ok : {false, true}) {
    FarbHost host;
    // The colour choices are handed out in order, so the text square, which is asked first, gets
    // red and the background square yellow.
    host.farben = {clRed, clYellow};
    TTabelle t;
    t.userEdit = true;
    t.SetKanal(3);
    t.SetUeberschrift(1, "B");
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TTabDlg&>(d);
      EXPECT_EQ(dlg.S_Zeichen->Farbe(), clBlack);
      EXPECT_EQ(dlg.S_BK->Farbe(), clWhite);
      EXPECT_EQ(dlg.SG_Einheiten->rowCount(), 3);
      EXPECT_EQ(dlg.SG_Einheiten->item(2, 0)->text(), "Kanal 3");
      EXPECT_EQ(dlg.SG_Einheiten->item(1, 1)->text(), "B");
      EXPECT_FALSE(dlg.Tab->isEnabled());
      dlg.S_Zeichen->Waehlen();
      dlg.S_BK->Waehlen();
      // The preview table is disabled, so its colour is looked up in the disabled group of the
      // palette.
      EXPECT_EQ(dlg.Tab->palette().color(QPalette::Disabled, QPalette::Base), ToQColor(clYellow))
          << "the preview follows the squares";
      dlg.SG_Einheiten->item(0, 1)->setText("Temp");
      return int(ok ? mrOk : mrCancel);
    });
    t.ShowProperties();
    EXPECT_EQ(host.dialogTitles, std::vector<QString>{"Tabelle"});
    EXPECT_EQ(t.Zeichenfarbe(), ok ? clRed : clBlack);
    EXPECT_EQ(t.Hintergrundfarbe(), ok ? clYellow : clWhite);
    EXPECT_EQ(t.Ueberschrift(0), ok ? "Temp" : "");
    EXPECT_EQ(t.Ueberschrift(1), "B");
  }
  Sprache = 1;
  TTabDlg e;
  TKanalAnz_Dlg k;
  Sprache = 0;
  EXPECT_EQ(e.windowTitle(), "Table");
  EXPECT_EQ(e.GB_Ueberschriften->title(), "Headlines");
  EXPECT_EQ(e.L_Zeichen->text(), "Text");
  EXPECT_EQ(e.Button1->text(), "&Cancel");
  EXPECT_EQ(k.windowTitle(), "Table");
  EXPECT_EQ(k.GroupBox1->title(), "Channels");
}

// A table component bound to its element, with its inputs driven by the test.
struct TabellenLauf : testing::Test {
  void SetUp() override {
    b.Element = &t;
    Verbinde();
    b.SimStart();
  }
  // The value inputs come first, then add, then reset. Their places depend on the channel count,
  // so this must run again after the count changes. There are three test signals; value inputs
  // beyond them stay open.
  void Verbinde() {
    const int n = b.Kanaele();
    b.Quellen.assign(size_t(n + 2), nullptr);
    for (int i = 0; i < n && i < 3; ++i) b.Quellen[size_t(i)] = &e[size_t(i)];
    b.Quellen[size_t(n)] = &add;
    b.Quellen[size_t(n + 1)] = &rst;
  }
  void Pass(TSignal a, TSignal r = 5) {
    add = a;
    rst = r;
    b.Berechne();
  }
  // One pass high and one low make a single falling edge. Reset stays high through the default
  // argument of Pass.
  void Flanke() {
    Pass(5);
    Pass(0);
  }
  TTestUhr uhr;
  TTabelle t;
  TBTTabelle b;
  std::array<TSignal, 3> e{1.5, 2.25, 3};
  TSignal add = 5, rst = 5;
};

TEST_F(TabellenLauf, FallingEdgesAddRowsResetLowKeepsItEmpty) {
  EXPECT_EQ(b.Bezeichner, "TAB");
  EXPECT_EQ(b.ElementKlasse, "TTabelle");
  EXPECT_EQ(b.AusgangsAnz, 0);
  // The inputs were never high since the start, so a low add input must not count as an edge.
  Pass(0);
  EXPECT_EQ(t.Cell(0, 1), "") << "no edge at the first low pass after the start";
  Flanke();
  EXPECT_EQ(Zeile(t, 1), (std::vector<std::string>{"1.5", "10:17:34"}));
  Pass(0);
  EXPECT_EQ(t.RowCount(), 2) << "a low level is no edge";
  Flanke();
  EXPECT_EQ(t.RowCount(), 3);
  // Reset held low: empty in every pass, edges or not.
  Pass(5, 0);
  // This is a falling edge, but the reset is low and wins: no row is added, and none is made up
  // for later.
  Pass(0, 0);
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.Cell(0, 1), "");
  Pass(5, 5);
  Pass(0, 5);
  EXPECT_EQ(t.Cell(0, 1), "1.5");
  Flanke();
  // The end of a run keeps the rows for export; the next start empties the table.
  b.SimStop();
  // Three rows are the heading and two data rows, one from the edge after the reset and one from
  // the last edge.
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.Cell(0, 2), "1.5");
  b.SimStart();
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.Cell(0, 1), "");
}

TEST_F(TabellenLauf, DialogChangesChannelsPinsAndTheElement) {
  ScriptedDialogHost host;
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TKanalAnz_Dlg&>(d);
    EXPECT_EQ(dlg.KanalAnz->value(), 1);
    EXPECT_EQ(dlg.KanalAnz->maximum(), 10);
    dlg.KanalAnz->setValue(3);
    return int(mrOk);
  });
  b.Eigenschaften();
  std::vector<std::string> namen;
  for (auto& p : b.Eingaenge) namen.push_back(p->Name.toStdString());
  EXPECT_EQ(namen, (std::vector<std::string>{"E1", "E2", "E3", "|Add", "/RST"}));
  EXPECT_EQ(t.Kanal(), 3);
  EXPECT_EQ(t.width(), 3 * 61 + 73);
  // With one channel the add input was at index 1, with three it is at 3. Without connecting
  // again, the edge would arrive at a value input.
  Verbinde();
  b.Quellen[1] = nullptr;  // an open value input reads 0
  Flanke();
  EXPECT_EQ(Zeile(t, 1), (std::vector<std::string>{"1.5", "0", "3", "10:17:34"}));
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TKanalAnz_Dlg&>(d);
    EXPECT_EQ(dlg.KanalAnz->value(), 3);
    dlg.KanalAnz->setValue(5);
    return int(mrCancel);
  });
  b.Eigenschaften();
  // The cancelled 5 leaves three channels, and add and reset make five inputs.
  EXPECT_EQ(b.EingangsAnz, 5);
}

TEST(BTTabelle, RegisteredAndRefusesRecordsWithOtherPinCounts) {
  RegisterTabelleUhrBauteile();
  RegisterElementKlassen();
  std::unique_ptr<TPersistent> p(CreateByName("TBTTabelle"));
  auto* b = dynamic_cast<TBTTabelle*>(p.get());
  ASSERT_TRUE(b);
  std::unique_ptr<TPersistent> e(CreateByName(b->ElementKlasse));
  EXPECT_TRUE(dynamic_cast<TTabelle*>(e.get()));
  // Twelve inputs are ten channels plus add and reset, the most a record may hold. The object
  // itself can be given 13 and written; the refusal comes when that record is read.
  b->SetEingangsAnz(12);
  QByteArray satz = Satz(*b);
  TBTTabelle c;
  LiesSatz(c, satz);
  EXPECT_EQ(c.Kanaele(), 10);
  b->SetEingangsAnz(13);
  satz = Satz(*b);
  TBTTabelle d;
  EXPECT_THROW(LiesSatz(d, satz), EReadError);
}
}  // namespace
