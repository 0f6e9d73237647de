#include <gtest/gtest.h>

#include <functional>

#include "Hauptfenster.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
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
  // A move straight to the sheet, which holds the mouse while a block is
  // placed (the cursor may already stand there), and a click.
  void PlaceFloatingBlock() {
    QPoint p(sheet->ScrollX + 200, sheet->ScrollY + 200);
    QMouseEvent move(QEvent::MouseMove, p, sheet->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(sheet, &move);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, p);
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

namespace {
// The ways a platform repeats a held key: a release and a press, both
// marked as repeated (X11), or repeated presses alone.
enum class Wiederholung { MitLoslassen, NurDruecken };

// Ctrl and the key held down while the keyboard repeats the key three times;
// `between` runs after every press that arrives.
void HoldControlKey(QWidget* w, Qt::Key key, Wiederholung art, const std::function<void()>& between = {}) {
  QTest::simulateEvent(w, true, Qt::Key_Control, Qt::NoModifier, QString(), false);
  QTest::simulateEvent(w, true, key, Qt::ControlModifier, QString(), false);
  if (between) between();
  for (int i = 0; i < 3; ++i) {
    if (art == Wiederholung::MitLoslassen) QTest::simulateEvent(w, false, key, Qt::ControlModifier, QString(), true);
    QTest::simulateEvent(w, true, key, Qt::ControlModifier, QString(), true);
    if (between) between();
  }
  QTest::simulateEvent(w, false, key, Qt::ControlModifier, QString(), false);
  QTest::simulateEvent(w, false, Qt::Key_Control, Qt::ControlModifier, QString(), false);
}
}  // namespace

// Each Ctrl combination acts once per press, however long it is held: through
// its menu item, and through the window's own key handling when the item is
// disabled. A block that a key starts placing is placed before the next
// repeat, so that a repeated paste would show.
TEST_F(Commands, ControlKeyActsOnceWhileHeld) {
  struct Case {
    const char* name;
    Qt::Key key;
    QAction* item;
    bool enabled;
    Wiederholung art;
    size_t components;  // after the key was held
  };
  const Case cases[] = {
      {"Ctrl+D", Qt::Key_D, form->Duplizieren1, true, Wiederholung::MitLoslassen, 2},
      {"Ctrl+D", Qt::Key_D, form->Duplizieren1, true, Wiederholung::NurDruecken, 2},
      {"Ctrl+D, item disabled", Qt::Key_D, form->Duplizieren1, false, Wiederholung::MitLoslassen, 2},
      {"Ctrl+D, item disabled", Qt::Key_D, form->Duplizieren1, false, Wiederholung::NurDruecken, 2},
      {"Ctrl+V", Qt::Key_V, form->Einfgen1, true, Wiederholung::MitLoslassen, 2},
      {"Ctrl+V, item disabled", Qt::Key_V, form->Einfgen1, false, Wiederholung::MitLoslassen, 2},
      {"Ctrl+X", Qt::Key_X, form->Ausschneiden1, true, Wiederholung::MitLoslassen, 0},
      {"Ctrl+X, item disabled", Qt::Key_X, form->Ausschneiden1, false, Wiederholung::MitLoslassen, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << (c.art == Wiederholung::MitLoslassen ? ", X11 repeat" : ", repeat"));
    sheet->MarkiereAlle(true);
    sheet->DeleteMarked();
    TBTCmdTest* a = Add(300);
    sheet->Markiere(a, true);
    sheet->CopyMarked();  // what a cut must leave in the clipboard
    for (QAction* item : {form->Duplizieren1, form->Einfgen1, form->Ausschneiden1}) item->setEnabled(true);
    c.item->setEnabled(c.enabled);
    sheet->setFocus();
    HoldControlKey(sheet, c.key, c.art, [this] {
      if (sheet->Modus == pmEinfuegen) PlaceFloatingBlock();
    });
    EXPECT_EQ(Components().size(), c.components);
    EXPECT_EQ(sheet->Modus, pmAuswahl);
    // A cut repeated with nothing marked would have emptied the clipboard.
    form->Einfgen1Click();
    PlaceFloatingBlock();
    EXPECT_EQ(Components().size(), c.components + 1);
  }
  // A new press acts again.
  sheet->setFocus();
  HoldControlKey(sheet, Qt::Key_D, Wiederholung::MitLoslassen);
  EXPECT_EQ(sheet->Modus, pmEinfuegen);
}

// Every menu shortcut with Ctrl fires once per press while the key is held.
TEST_F(Commands, NoControlShortcutRepeatsWhileHeld) {
  int checked = 0;
  for (QAction* a : form->findChildren<QAction*>()) {
    if (a->shortcut().isEmpty() || !(a->shortcut()[0].keyboardModifiers() & Qt::ControlModifier)) continue;
    SCOPED_TRACE(a->objectName().toStdString());
    // Only the shortcut is under test here, not the command behind it.
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    a->setEnabled(true);
    QSignalSpy fired(a, &QAction::triggered);
    sheet->setFocus();
    HoldControlKey(sheet, a->shortcut()[0].key(), Wiederholung::MitLoslassen);
    EXPECT_EQ(fired.count(), 1);
    ++checked;
  }
  EXPECT_GE(checked, 7);  // at least Ctrl+A, C, D, V, X, Tab and F4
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
