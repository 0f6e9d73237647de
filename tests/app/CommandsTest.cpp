#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "ClassRegistry.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "GrundBT.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"
#include "ScrollBoxEx.h"
#include "Sprache.h"

namespace {
class TBTCmdTest : public TGrundBT {
  DECLARE_CLASS(TBTCmdTest, TGrundBT)
 public:
  TBTCmdTest() {
    Bezeichner = "C";
    HatEigenschaften = true;
    SetEingangsAnz(1);
    SetAusgangsAnz(1);
  }
  int dialogs = 0;
  void Eigenschaften() override { ++dialogs; }
};

class Commands : public Hauptfenster {
 protected:
  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    RegisterClass<TBTCmdTest>();
    form->show();
    form->showNormal();
    form->resize(1000, 700);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    sheet = form->HauptPlatine;
  }
  TBTCmdTest* Add(int x) {
    auto* b = new TBTCmdTest;
    b->X = x;
    b->Y = 300;
    b->LayoutPins();
    sheet->CreatePinStubs(b);
    sheet->NeueNummer(b);
    sheet->Append(b);
    sheet->MarkiereAlle(false);
    return b;
  }
  std::vector<TBTCmdTest*> Components() const {
    std::vector<TBTCmdTest*> out;
    for (TBauteil* b : sheet->Bauteile)
      if (auto* c = dynamic_cast<TBTCmdTest*>(b)) out.push_back(c);
    return out;
  }
  void PlaceFloatingBlock() {
    QPoint p(sheet->ScrollX + 200, sheet->ScrollY + 200);
    QTest::mouseMove(sheet, p);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, p);
  }

  TPlatine* sheet = nullptr;
};
}  // namespace

TEST_F(Commands, EditMenuEnablingFollowsTheSheet) {
  struct Case {
    bool items, marked, clipboard;
  } cases[] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << c.marked << c.clipboard);
    sheet->MarkiereAlle(true);
    sheet->DeleteMarked();
    form->Zwischenablage->Clear();
    if (c.items) Add(300);
    if (c.marked) sheet->MarkiereAlle(true);
    if (c.clipboard) form->Zwischenablage->Write("abcd", 4);
    form->Bearbeiten1Click();
    for (QAction* a : {form->Ausschneiden1, form->Kopieren1, form->Duplizieren1, form->Lschen1,
                       form->Nachvornesetzen1, form->Nachhintensetzen1})
      EXPECT_EQ(a->isEnabled(), c.marked) << a->objectName().toStdString();
    EXPECT_EQ(form->Einfgen1->isEnabled(), c.clipboard);
    EXPECT_EQ(form->Allesauswhlen1->isEnabled(), c.items);
    form->Datei1Click();
    EXPECT_EQ(form->Drucken1->isEnabled(), c.items);
  }
}

TEST_F(Commands, PopupEnablingForOneComponent) {
  TBTCmdTest* a = Add(300);
  Add(1000);
  sheet->Markiere(a, true);
  form->PopupRequest(sheet);
  EXPECT_TRUE(form->Eigenschaften->isEnabled());
  EXPECT_TRUE(form->Tauschen->isEnabled());
  EXPECT_FALSE(form->Bearbeiten2->isEnabled());
  EXPECT_FALSE(form->Einfgen->isEnabled());
  form->BauteilMenu->hide();
  sheet->MarkiereAlle(true);
  form->PopupRequest(sheet);
  EXPECT_FALSE(form->Eigenschaften->isEnabled());
  EXPECT_FALSE(form->Tauschen->isEnabled());
  EXPECT_TRUE(form->Lschen2->isEnabled());
  form->BauteilMenu->hide();
}

TEST_F(Commands, CutThenPasteRestoresTheItemsWithNewNumbers) {
  Add(300);
  TBTCmdTest* b = Add(1000);
  Add(2000);
  sheet->Markiere(b, true);
  form->Ausschneiden1Click();
  ASSERT_EQ(Components().size(), 2u);
  EXPECT_EQ(Components()[1]->Nummer, 2);  // renumbered after the delete
  form->Einfgen1Click();
  PlaceFloatingBlock();
  ASSERT_EQ(Components().size(), 3u);
  EXPECT_EQ(Components()[2]->Nummer, 3);
  EXPECT_EQ(sheet->Modus, pmAuswahl);
}

TEST_F(Commands, DuplicateMakesAFloatingCopy) {
  TBTCmdTest* a = Add(300);
  sheet->Markiere(a, true);
  form->Duplizieren1Click();
  EXPECT_EQ(sheet->Modus, pmEinfuegen);
  PlaceFloatingBlock();
  ASSERT_EQ(Components().size(), 2u);
  EXPECT_NE(Components()[1]->X, a->X);
  EXPECT_TRUE(Components()[1]->Markiert);
  EXPECT_FALSE(a->Markiert);
}

TEST_F(Commands, ControlKeyActsOnceWhileHeld) {
  TBTCmdTest* a = Add(300);
  sheet->Markiere(a, true);
  form->Duplizieren1->setEnabled(false);  // the key reaches the window itself
  sheet->setFocus();
  QTest::keyPress(sheet, Qt::Key_D, Qt::ControlModifier);
  PlaceFloatingBlock();
  QTest::keyPress(sheet, Qt::Key_D, Qt::ControlModifier);  // a repeat while held
  EXPECT_EQ(Components().size(), 2u);
  EXPECT_EQ(sheet->Modus, pmAuswahl);
  QTest::keyRelease(sheet, Qt::Key_D, Qt::ControlModifier);
  QTest::keyPress(sheet, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(sheet->Modus, pmEinfuegen);
}

TEST_F(Commands, DeleteKeyOnlyWhileTheMainWindowIsActive) {
  TBTCmdTest* a = Add(300);
  sheet->Markiere(a, true);
  front->show();
  front->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(front.get()));
  form->Lschen1Click();
  EXPECT_EQ(Components().size(), 1u);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->Lschen1Click();
  EXPECT_TRUE(Components().empty());
}

TEST_F(Commands, ModeButtonsSetEverySheet) {
  form->SpeedBtnClick(2);
  EXPECT_EQ(sheet->Modus, pmZoom);
  EXPECT_EQ(sheet->AlterModus, pmZoom);
  EXPECT_TRUE(form->ZoomBtn->isChecked());
  EXPECT_FALSE(form->StandardBtn->isChecked());
  form->SB_TextClick();
  EXPECT_EQ(sheet->Modus, pmNeuerText);
  sheet->Modus = pmVerbinden;
  form->ModeChanged(sheet);
  EXPECT_TRUE(form->LineBtn->isChecked());
}

TEST_F(Commands, RightClickBesideASmallSheetZoomsOut) {
  // Above the lower limit of 0.5 and in a window wide enough to show the
  // whole sheet, so that one step out is seen.
  form->resize(1400, 900);
  QCoreApplication::processEvents();
  sheet->SetZoom(0.8);
  form->PlatineChanged(sheet);
  QPoint beside(sheet->width() + 20, 20);
  ASSERT_LT(beside.x(), form->PlatineScrollbox->viewport()->width());
  QTest::mousePress(form->PlatineScrollbox->viewport(), Qt::RightButton, {}, beside);
  QTest::mouseRelease(form->PlatineScrollbox->viewport(), Qt::RightButton, {}, beside);
  EXPECT_DOUBLE_EQ(sheet->Zoom, 0.8 / 1.4);
}
