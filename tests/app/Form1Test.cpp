/*
 * Starts the main window in prepared program and settings folders and checks what it makes of
 * them: language, runtime mode, project history, window sizes, grid and the category palette. INI
 * files and library files have to be in place before Start, which reads them. What closing saves
 * is checked by reading the INI file afterwards or by starting a second time. Other tests call the
 * window's handlers directly instead of going through mouse or menu.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

#include "Bibo.h"
#include "Design.h"
#include "FP_Element.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "HintBox.h"
#include "IniFile.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

namespace {
// Every category file is there and empty: the palette shows nothing and reports no error.
class MainWindow : public Hauptfenster {
 protected:
  void SetUp() override {
    Hauptfenster::SetUp();
    for (const char* f : {"bedien_d", "bedien_a", "gatter", "flipflop", "zaehler", "register", "schieber", "mux",
                          "arithm", "ramrom", "timer", "diverses", "hardware", "formeln", "wandler", "analog",
                          "kolter", "elv", "modulbus", "com", "uhren", "dekoder", "dmm", "relais", "ports"}) {
      QFile file(program.path() + "/ZYK_BIBO/" + f + ".bib");
      // Opening for writing is enough to create the file with no content; it is closed when the
      // object goes out of scope at the end of each round.
      file.open(QIODevice::WriteOnly);
    }
  }
  void ShowAll() { form->show(); }
  QString Ini() const { return config.path() + "/vektrona/QUOREL.INI"; }
};
}  // namespace

// Letter case and an .exe ending do not count, but the rest of the name must match in full:
// Vektrona.exe is the normal program, while vektrona2 is a runtime copy.
TEST(RuntimeMode, DecidedByTheProgramFileNameInLowerCase) {
  struct Case {
    const char* path;
    bool runtime;
  } cases[] = {
      {"/opt/v/vektrona", false}, {"/opt/v/VEKTRONA", false}, {"/opt/v/Vektrona.exe", false},
      {"/opt/v/anlage", true},    {"/opt/v/vektrona2", true},
  };
  for (const auto& c : cases) EXPECT_EQ(TForm1::IsRuntimeName(c.path), c.runtime) << c.path;
}

TEST_F(MainWindow, StartsInGermanWithTheMainCircuitTab) {
  Start();
  EXPECT_FALSE(form->Laufzeitmodus);
  EXPECT_EQ(Sprache, 0);
  EXPECT_EQ(form->TabSet->tabText(0), "Hauptschaltung");
  EXPECT_EQ(form->Datei1->title(), "&Datei");
  EXPECT_EQ(front->windowTitle(), "Frontplatte");
  ASSERT_TRUE(form->HauptPlatine);
  EXPECT_EQ(form->AktPlatine, form->HauptPlatine);
  EXPECT_EQ(form->Platinen.size(), 1u);
  EXPECT_EQ(form->HauptPlatine->Wurzel, form->HauptPlatine);
  EXPECT_EQ(form->Farbpalette.Entries[1], QColor(255, 255, 246));
}

TEST_F(MainWindow, EnglishWithSpracheIniSetToOne) {
  TIniFile(program.path() + "/sprache.ini").WriteInteger("Sprache", "Sprache", 1);
  Start();
  EXPECT_EQ(Sprache, 1);
  EXPECT_EQ(form->TabSet->tabText(0), "Main circuit");
  EXPECT_EQ(form->Datei1->title(), "&File");
  EXPECT_EQ(form->Lschen1->text(), "&Delete");
  EXPECT_EQ(form->Kopieren1->text(), "&Copy");
  EXPECT_EQ(front->windowTitle(), "Front panel");
}

TEST_F(MainWindow, HistoryKeepsAListedProjectInItsPlace) {
  Start();
  form->AddHistory("/p/a.prj");
  form->AddHistory("/p/b.prj");
  // Differs from the listed a.prj only in case, so it counts as the same project: it neither moves
  // to the front nor changes the stored spelling. The .mak file added next does not enter the
  // history at all, which leaves the third place empty.
  form->AddHistory("/p/A.PRJ");
  form->AddHistory("/p/m.mak");
  EXPECT_EQ(form->HistoryNamen[0], "/p/b.prj");
  EXPECT_EQ(form->HistoryNamen[1], "/p/a.prj");
  EXPECT_EQ(form->HistoryNamen[2], "");
  EXPECT_EQ(form->History1->text(), "&1 /p/b.prj");
  // The keys count from 1, so D2 belongs to HistoryNamen[1]. It is already in the file before the
  // window closes.
  EXPECT_EQ(TIniFile(Ini()).ReadString("History", "D2", ""), "/p/a.prj");
  Close();
  Start();
  EXPECT_EQ(form->HistoryNamen[0], "/p/b.prj");
}

TEST_F(MainWindow, RuntimeCopyNeverExtendsTheHistory) {
  // Set before Start, because the mode is decided from this name while the window starts.
  TForm1::ProgramFile = program.path() + "/anlage";
  Start();
  EXPECT_TRUE(form->Laufzeitmodus);
  form->AddHistory("/p/a.prj");
  EXPECT_EQ(form->HistoryNamen[0], "");
}

TEST_F(MainWindow, SecondStartRestoresTheWindowPositions) {
  {
    // The inner block ends this object's life before Start opens the same file.
    TIniFile ini(Ini());
    // A maximised window would hide the stored width and height.
    ini.WriteBool("HAUPTFENSTER", "MAX", false);
    ini.WriteInteger("HAUPTFENSTER", "X", 40);
    ini.WriteInteger("HAUPTFENSTER", "Y", 50);
    ini.WriteInteger("HAUPTFENSTER", "W", 900);
    ini.WriteInteger("HAUPTFENSTER", "H", 640);
    ini.WriteInteger("OPTIONS", "FPX", 300);
    ini.WriteInteger("OPTIONS", "FPY", 200);
    ini.WriteInteger("OPTIONS", "FPW", 400);
    ini.WriteInteger("OPTIONS", "FPH", 300);
  }
  Start();
  ShowAll();
  // Only sizes are compared, since a window system may shift a window away from the stored X and
  // Y.
  EXPECT_EQ(form->geometry().size(), QSize(900, 640));
  EXPECT_EQ(front->geometry().size(), QSize(400, 300));
  front->resize(500, 350);
  form->resize(800, 600);
  Close();
  TIniFile ini(Ini());
  // The defaults, here true and below 0, differ from the expected values, so a key that was never
  // written fails the check.
  EXPECT_FALSE(ini.ReadBool("HAUPTFENSTER", "MAX", true));
  EXPECT_EQ(ini.ReadInteger("HAUPTFENSTER", "W", 0), 800);
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "FPW", 0), 500);
  Start();
  ShowAll();
  EXPECT_EQ(form->geometry().size(), QSize(800, 600));
  EXPECT_EQ(front->geometry().size(), QSize(500, 350));
}

TEST_F(MainWindow, GridOptionComesBackAtStart) {
  // Switched on in the file alone; both the sheet and the button have to follow it.
  TIniFile(Ini()).WriteBool("OPTIONS", "RASTER", true);
  Start();
  ShowAll();
  EXPECT_TRUE(form->HauptPlatine->RasterZeigen);
  EXPECT_TRUE(form->SB_Raster->isChecked());
}

TEST_F(MainWindow, CloseWithAnEmptyCircuitAsksNothing) {
  Start();
  ShowAll();
  // close() returns true only when the window accepts closing, and a question on the way would
  // have left a message.
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindow, CategoryMenuInItsOrderUnderTheFiveGroups) {
  Start();
  ASSERT_EQ(form->PopupBibo->actions().size(), 7);  // five groups, a separator, the macros
  EXPECT_EQ(form->Makros1->data().toInt(), 1000);
  // The records of each group in menu order; 17 and 27 are not offered.
  const std::vector<int> gruppen[5] = {
      {16, 0, 1},
      {2, 10, 3, 4, 5, 6, 7, 23, 8, 9, 14, 22},
      {15, 13},
      {11},
      {24, 25, 18, 19, 20, 21, 26, 12},
  };
  for (int g = 0; g < 5; ++g) {
    std::vector<int> tags;
    // Each action carries its record number as data, so the comparison covers both the choice of
    // records and their order.
    for (QAction* a : form->BiboGruppen[g]->actions()) tags.push_back(a->data().toInt());
    EXPECT_EQ(tags, gruppen[g]) << "group " << g;
  }
  EXPECT_EQ(form->BiboGruppen[1]->actions().first()->text(), "Gatter");
  EXPECT_EQ(form->BiboGruppen[4]->actions().last()->text(), "Diverse");
  // Record 16 is the first entry of the first group and is the one shown after starting.
  EXPECT_EQ(form->BiboTag, 16);
  EXPECT_EQ(form->BiboButton->text(), "Anzeigen");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindow, SteppingThroughTheCategories) {
  Start();
  // Searches the groups for the action that carries the record and selects it; a record that is
  // not offered, such as 17, changes nothing.
  auto select = [&](int record) {
    for (QMenu* g : form->BiboGruppen)
      for (QAction* a : g->actions())
        if (a->data().toInt() == record) form->SelectBibliothek(a);
  };
  struct Case {
    int from;
    bool next;
    const char* shown;
  } cases[] = {
      {4, true, "Register"},           // Zähler → Register
      {22, true, "Analogfunktionen"},  // Uhren, the last of its group → the first of the next
      {16, false, "Diverse"},          // Anzeigen, the very first → the last of the last group
      {12, true, "Anzeigen"},          // Diverse, the very last → wraps to the first
      {10, false, "Gatter"},           // within a group
      {2, false, "Bedienung analog"},  // the first of a group → the last of the previous
  };
  for (const auto& c : cases) {
    // Each case sets its own starting point, so the cases do not depend on one another. Stepping
    // follows the menu order, not the record numbers: from 22, the last of the second group, the
    // next is 15, the first of the third.
    select(c.from);
    if (c.next)
      form->SB_BiboPlusClick();
    else
      form->SB_BiboMinusClick();
    EXPECT_EQ(form->BiboButton->text(), QString::fromUtf8(c.shown)) << c.from;
  }
}

TEST_F(MainWindow, MissingLibraryFileIsReportedAndThePaletteStaysEmpty) {
  // Anzeigen is the category shown at start, so its missing file is noticed without selecting
  // anything.
  QFile::remove(program.path() + "/ZYK_BIBO/anzeigen.bib");
  Start();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains("anzeigen.bib"));
  EXPECT_TRUE(form->Bibliothek->Eintraege.empty());
}

// The idle handler hides the front panel's hover hint once the cursor has
// left the front-panel window, and leaves it while the cursor is on it.
TEST_F(MainWindow, TheIdleHandlerHidesTheHoverHintOutsideTheFrontPanel) {
  Start();
  ShowAll();
  // The cursor belongs to the whole desktop, so its place is noted here and restored after the
  // loop.
  const QPoint saved = QCursor::pos();
  const QRect panel = front->frameGeometry();
  struct Case {
    QPoint cursor;
    bool shown;
  } cases[] = {{panel.center(), true}, {panel.bottomRight() + QPoint(40, 40), false}};
  for (const Case& c : cases) {
    QCursor::setPos(c.cursor);
    // Lets the events of the cursor's jump be handled before the hint appears, so that afterwards
    // only the idle handler acts on it.
    QCoreApplication::processEvents();
    // The hint is shown by hand in both cases, even with the cursor outside, which leaves the
    // cursor position as the only difference.
    front->HoverName("LA2", panel.center());
    ASSERT_TRUE(front->Hinweis->isVisible());
    // Called directly instead of waiting for the event loop to become idle.
    form->AppIdle();
    EXPECT_EQ(front->Hinweis->isVisible(), c.shown) << c.cursor.x() << "," << c.cursor.y();
  }
  QCursor::setPos(saved);
}

// The first showing refreshes the transparent elements of the front panel,
// not only a project load.
TEST_F(MainWindow, TheFirstShowingRefreshesTheTransparentElements) {
  Start();
  TFP_Element* e = front->HauptDesign->AddElement("TPLED");
  ASSERT_TRUE(e);
  e->setGeometry(20, 20, 40, 40);
  e->SetBisteTransparent(true);
  // Cleared after transparency is switched on, so that a background found later can only come from
  // the showing.
  e->Hintergrund = QImage();
  ShowAll();
  EXPECT_FALSE(e->Hintergrund.isNull());
  // The background covers just the element's own area of 40 by 40, not the whole panel.
  EXPECT_EQ(e->Hintergrund.size(), QSize(40, 40));
}
