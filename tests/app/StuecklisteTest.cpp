/*
 * Checks the parts list: what is counted together, how macros, group headings and meters appear,
 * and how the text is saved, loaded and printed. The fixture writes a set of library files into
 * the program folder, and the captions and headings in the list come from them. A test places
 * numbered components on the sheet, has the main window build the list and compares its lines. The
 * sheet pointer belongs to the current project and has to be fetched again after a new one.
 */
#include <gtest/gtest.h>

#include "Nebenfenster.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "BTHardware.h"
#include "Bibo.h"
#include "BiboGenerator.h"
#include "ClassRegistry.h"
#include "Gatter.h"
#include "Makro.h"
#include "Platine.h"
#include "QtPrinters.h"
#include "Schaltung.h"
#include "SerialInterface.h"
#include "Text.h"
#include "Wandler.h"

namespace {
// A meter component as the multimeter family names it, for the lines of meters.
class TBTDMM : public TBTHardware {
  DECLARE_CLASS(TBTDMM, TBTHardware)
 public:
  TBTDMM() : TBTHardware(NeuesInterface(), QStringLiteral("DMM"), QStringLiteral("DMM")) {}

 private:
  // Static, because it runs for the base class's constructor argument, before the object itself
  // exists. The name set here is what the meter's line shows.
  static std::unique_ptr<TIOInterface> NeuesInterface() {
    auto i = std::make_unique<TSerialInterface>();
    i->Name = QStringLiteral("Metex M-3850");
    return i;
  }
};

class Stueckliste : public Nebenfenster {
 protected:
  void SetUp() override {
    Nebenfenster::SetUp();
    StarteAlle();
    // The class registry outlives a single test, so the class is registered only when it is not
    // yet known.
    if (!GetClass(QStringLiteral("TBTDMM"))) RegisterClass<TBTDMM>();
    // Written afresh for each test, so one test may damage a library file without affecting the
    // next.
    GenerateLibraryFiles(*form, program.path() + "/ZYK_BIBO");
    form->show();
    sheet = form->HauptPlatine;
  }
  // Always builds the list anew. Tests that check another way of building it read liste->Zeilen()
  // directly instead.
  QStringList Liste() {
    form->SB_SListClick();
    return liste->Zeilen();
  }
  static QString Caption(const char* klasse) { return TBibo::GetCaptionLine(QString::fromLatin1(klasse), Sprache); }
  template <class T>
  T* Setze(TPlatine& p, int x, int y) {
    T* b = Platziere<T>(p, x, y);
    // Platziere is followed by the numbering here, so that the component has a number of its own
    // among those on the sheet.
    p.NeueNummer(b);
    return b;
  }
  // The inner sheet starts empty; a test fills it through Innenschaltung. Macros are counted by
  // MakroName, so two with the same name share a line.
  TMakro* Makro(const QString& name, int x) {
    auto* m = Setze<TMakro>(*sheet, x, 2000);
    m->MakroName = name;
    m->Innenschaltung = form->CreatePlatine();
    return m;
  }

  TPlatine* sheet = nullptr;
};
}  // namespace

// One class may give several lines: the four AND gates split into three with 2 inputs and one with
// 4.
TEST_F(Stueckliste, GatesAndConvertersAreCountedByTheirPinCounts) {
  for (int i = 0; i < 3; ++i) Setze<TBTAnd>(*sheet, 300 + 600 * i, 300);
  Setze<TBTAnd>(*sheet, 300, 1200)->SetEingangsAnz(4);
  Setze<TBTADC>(*sheet, 1200, 1200)->SetAusgangsAnz(8);
  // Wires and texts are in no library file.
  Verbinde(*sheet, {100, 100}, {200, 100});
  sheet->Append(new TText);
  // An empty caption would appear on both sides of the comparison and go unnoticed.
  ASSERT_FALSE(Caption("TBTAnd").isEmpty());
  const QStringList erwartet{
      "Stückliste",
      "",
      "3x " + Caption("TBTAnd") + ", 2 Eingänge",
      "1x " + Caption("TBTAnd") + ", 4 Eingänge",
      "1x " + Caption("TBTADC") + ", 8 Ausgänge",
  };
  EXPECT_EQ(Liste(), erwartet);
  EXPECT_TRUE(liste->isVisible());
  // Building the list goes through the library, which must afterwards be audible again and back at
  // the category it showed before.
  EXPECT_FALSE(form->Bibliothek->Stumm);
  EXPECT_EQ(form->Bibliothek->BiboDatei, "anzeigen.bib") << "the palette shows its own category again";
}

TEST_F(Stueckliste, MacrosByNameWithTheirInnerSheetsWhenDetailed) {
  TMakro* a1 = Makro("ZAEHLER", 300);
  Makro("ZAEHLER", 900);
  TMakro* b = Makro("ANZEIGE", 1500);
  // Only the first ZAEHLER gets a gate. The detailed list shows the inner sheet once below "2x
  // ZAEHLER", and the contents come from this first one.
  Setze<TBTAnd>(*a1->Innenschaltung, 300, 300);
  TMakro* innen = Setze<TMakro>(*b->Innenschaltung, 300, 300);
  innen->MakroName = "TIEF";
  innen->Innenschaltung = form->CreatePlatine();
  Setze<TBTOr>(*innen->Innenschaltung, 300, 300);

  EXPECT_EQ(Liste(), (QStringList{"Stückliste", "", "2x ZAEHLER", "1x ANZEIGE"}));

  liste->CB_Makros->click();  // rebuilds through the list's own event
  // Each level is indented by three more spaces, and an empty line closes each inner list. TIEF
  // lies inside ANZEIGE, so both close at the end and leave two empty lines.
  const QStringList erwartet{
      "Stückliste",
      "",
      "2x ZAEHLER",
      "   1x " + Caption("TBTAnd") + ", 2 Eingänge",
      "",
      "1x ANZEIGE",
      "   1x TIEF",
      "      1x " + Caption("TBTOr") + ", 2 Eingänge",
      "",
      "",
  };
  EXPECT_EQ(liste->Zeilen(), erwartet);
}

TEST_F(Stueckliste, GroupHeadlinesAndAnEmptyMacroGroupGoesAgain) {
  Setze<TBTAnd>(*sheet, 300, 300);
  liste->CB_Gruppen->click();
  // The search stops at 28 when nothing is found, and the assertion then ends the test before
  // Bibliotheken is read with that index.
  int record = 0;
  while (record < 28 && form->Bibliotheken[record].Datei != "gatter.bib") ++record;
  ASSERT_LT(record, 28);
  const QString gatter = "--- " + form->Bibliotheken[record].Titel + " ---";
  QStringList ohne{"Stückliste", "", "", gatter, "1x " + Caption("TBTAnd") + ", 2 Eingänge"};
  EXPECT_EQ(liste->Zeilen(), ohne) << "no macros: the macro heading is removed";
  Makro("M", 900);
  // The box stays ticked, so this rebuild keeps the headings; now that a macro exists, its group
  // follows the gates after an empty line.
  EXPECT_EQ(Liste(), (ohne + QStringList{"", "--- Makros ---", "1x M"}));
}

TEST_F(Stueckliste, MeterLinesNameTheirInterfaceAndPort) {
  const struct {
    int com;
    const char* port;
  } faelle[] = {{3, "COM3"}, {0, "kein"}, {12, "COM12"}};
  for (const auto& f : faelle) {
    // A new project replaces the sheet, so the pointer is fetched again before anything is placed.
    form->NeuesProjekt();
    sheet = form->HauptPlatine;
    Setze<TBTAnd>(*sheet, 300, 300);  // number 1 goes to another component
    // Created by name through the registry, not through Setze, so position, pins and number have
    // to be set by hand. The number 2 is what makes the line begin with "DMM2".
    auto* dmm = dynamic_cast<TBTHardware*>(CreateByName("TBTDMM"));
    ASSERT_TRUE(dmm);
    dmm->X = dmm->Y = 900;
    dmm->LayoutPins();
    sheet->Append(dmm);
    dmm->Nummer = 2;
    auto* serial = dynamic_cast<TSerialInterface*>(dmm->Interface.get());
    ASSERT_TRUE(serial);
    serial->ComIndex = int16_t(f.com);
    const QStringList zeilen = Liste();
    // Title, empty line, gate and meter make four lines, so the meter is at index 3. A port index
    // of 0 reads "kein" there.
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[3], QString("DMM2: ") + dmm->Interface->Name + " an " + f.port);
  }
}

TEST_F(Stueckliste, SavedAndLoadedAsText) {
  Setze<TBTAnd>(*sheet, 300, 300);
  const QStringList zeilen = Liste();
  const QString datei = program.path() + "/liste.txt";
  dialogs.files.push_back(datei);
  liste->SB_Save->click();
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].Filter, "Text (*.txt) |*.TXT");
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The file is Latin-1 with "\r\n" line ends. The literal is split because the "c" after \xfc
  // would otherwise be read as a further hex digit.
  EXPECT_TRUE(bytes.startsWith("St\xfc" "ckliste\r\n\r\n1x ")) << bytes.toStdString();
  f.close();

  // Other text is put in first, so that equal lines afterwards can only come from the file.
  liste->SetZeilen({"anders"});
  dialogs.files.push_back(datei);
  liste->SB_Load->click();
  EXPECT_EQ(liste->Zeilen(), zeilen);

  dialogs.files.push_back(program.path() + "/fehlt.txt");
  liste->SB_Load->click();
  ASSERT_EQ(dialogs.messages.size(), 1u) << dialogs.messages[0].text.toStdString();
  EXPECT_TRUE(dialogs.messages[0].text.contains("fehlt.txt"));
  EXPECT_EQ(liste->Zeilen(), zeilen) << "a failed load keeps the text";
}

TEST_F(Stueckliste, PrintedAfterThreeEmptyLinesBehindATab) {
  liste->SetZeilen({"XXXXXXXX", "XXXXXXXX"});
  QImage seite(600, 800, QImage::Format_RGB32);
  // 2835 dots per metre times 0.0254 is about 72 dots per inch.
  seite.setDotsPerMeterX(2835);  // 72 dpi: a font of 10 pixels
  seite.setDotsPerMeterY(2835);
  seite.fill(Qt::white);
  int seiten = 1;
  // The callback counts further pages and returns true to go on. Two lines fit on one page, so it
  // must not be called and the count stays at 1.
  liste->DruckeAuf(seite, [&] { return ++seiten, true; });
  EXPECT_EQ(seiten, 1);
  // The first loop finds the topmost row with a dark pixel, the second the leftmost column. On a
  // blank page both stay at -1 and the checks below fail.
  int oben = -1, links = -1;
  for (int y = 0; y < seite.height() && oben < 0; ++y)
    for (int x = 0; x < seite.width(); ++x)
      if (qGray(seite.pixel(x, y)) < 128) {
        oben = y;
        break;
      }
  for (int x = 0; x < seite.width() && links < 0; ++x)
    for (int y = 0; y < seite.height(); ++y)
      if (qGray(seite.pixel(x, y)) < 128) {
        links = x;
        break;
      }
  // Three lines of at least 8 pixels each put the first ink at row 24 or lower.
  EXPECT_GE(oben, 3 * 8) << "three empty lines come first";
  EXPECT_GT(links, 20) << "the tab in front of each line";
}

TEST_F(Stueckliste, HintsFollowTheMainWindowsOption) {
  EXPECT_EQ(liste->SB_Save->toolTip(), "Speichern");
  // Each call switches the option over: the first takes the hints away, the second brings them
  // back.
  form->HinweistexteClick();
  EXPECT_TRUE(liste->SB_Save->toolTip().isEmpty());
  form->HinweistexteClick();
  EXPECT_EQ(liste->SB_Print->toolTip(), "Drucken");
}

TEST_F(Stueckliste, ToolButtonAndMenuItemBuildTheList) {
  Setze<TBTAnd>(*sheet, 300, 300);
  form->ToolButtons[11]->click();
  EXPECT_EQ(liste->Zeilen().size(), 3);
  // Emptied in between, so that the three lines after the menu item (title, empty line, gate)
  // cannot be left over from the button.
  liste->SetZeilen({});
  form->Stueckliste->trigger();
  EXPECT_EQ(liste->Zeilen().size(), 3);
}

TEST_F(Stueckliste, DamagedLibraryFileIsReportedOnceAndTheRestIsListed) {
  QFile f(program.path() + "/ZYK_BIBO/uhren.bib");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("\x01\x02\x03 kaputt");
  f.close();
  Setze<TBTAnd>(*sheet, 300, 300);
  // With inner sheets listed too, the libraries matter for more than the main sheet, and the
  // damaged file must still be reported just once.
  liste->CB_Makros->setChecked(true);
  Setze<TBTAnd>(*Makro("M", 900)->Innenschaltung, 300, 300);
  const QStringList zeilen = Liste();
  EXPECT_EQ(dialogs.messages.size(), 1u);
  // Title and empty line, the gate, then the macro with its inner gate and the closing empty line:
  // 2 + 1 + 3 = 6.
  EXPECT_EQ(zeilen.size(), 6) << zeilen.join('|').toStdString();
}
