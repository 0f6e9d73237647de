/*
 * Exercises the front-panel window with real key and mouse events as well as direct calls: grid
 * and arrow keys, closing, name hints, run mode and the showing of nested surfaces. A fixture
 * builds and shows a new window for each test, counts its start and stop requests and puts test
 * elements on the root surface or on areas within it. Elements are created by class name, so the
 * test class must stay registered as long as the tests add elements.
 */
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "Design.h"
#include "Frontplatte.h"
#include "HintBox.h"
#include "ScriptedDialogHost.h"
#include "Sizer.h"
#include "TestElemente.h"

using namespace fptest;

namespace {
// The front-panel window, 400 x 300, shown.
class Panel : public testing::Test {
 protected:
  void SetUp() override {
    front.OnStopRequest = [this] { ++stops; };
    front.OnStartRequest = [this] { ++starts; };
    front.resize(400, 300);
    front.show();
    // Events are sent only once the window is really on screen. If that fails, the ASSERT leaves
    // SetUp and the test body is not run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
    root = front.HauptDesign;
  }
  // The cast is unchecked, so the class name and the type must agree. The rectangle is relative to
  // the surface the element is put on.
  TTestElement* Add(TDesign* on, QRect r) {
    auto* e = static_cast<TTestElement*>(on->AddElement("TTestElement"));
    e->setGeometry(r);
    return e;
  }
  // Makes a surface nested in the root, itself an element of it, for the tests that switch
  // surfaces or run several at once.
  TDesign* AddArea(QRect r) {
    auto* d = static_cast<TDesign*>(root->AddElement("TDesign"));
    d->setGeometry(r);
    return d;
  }

  // Members are built in this order and destroyed in reverse, so the dialog host is there before
  // the window and outlasts it.
  ScriptedDialogHost dialogs;
  TFrontplatte front;
  // Registered after the window, which registers its own classes.
  ScopedClass<TTestElement> element;
  TDesign* root = nullptr;
  int stops = 0, starts = 0;
};
}  // namespace

// The keys go to the window, a tool button and an element in turn. Two Escapes make two stops and
// one F9 one start; the letter A adds to neither.
TEST_F(Panel, EscAndF9ReachTheRunWhicheverControlHasTheKey) {
  auto* e = Add(root, QRect(50, 50, 40, 20));
  QTest::keyClick(&front, Qt::Key_Escape);
  QTest::keyClick(front.SB_R8, Qt::Key_F9);
  QTest::keyClick(e, Qt::Key_Escape);
  QTest::keyClick(&front, Qt::Key_A);
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(starts, 1);
}

TEST_F(Panel, ArrowKeysNudgeTheSelectionByTheGridStep) {
  struct Case {
    const char* name;
    // A pointer to member, so the table can name a button without needing a window; it is applied
    // to the fixture's window in the loop.
    QToolButton* TFrontplatte::*step;  // nullptr: the grid switched off
    Qt::Key key;
    // The last row shows the clamp: 32 up from y = 20 would give -12, but the element stops at 6.
    QPoint start, end;
  } cases[] = {
      {"16 to the right", &TFrontplatte::SB_R16, Qt::Key_Right, {50, 50}, {66, 50}},
      {"8 down", &TFrontplatte::SB_R8, Qt::Key_Down, {50, 50}, {50, 58}},
      {"grid off: 1 to the left", nullptr, Qt::Key_Left, {50, 50}, {49, 50}},
      {"cut at the top", &TFrontplatte::SB_R32, Qt::Key_Up, {50, 20}, {50, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.step) {
      // The grid button toggles, so it is clicked only when its state differs from the one wanted.
      // The grid must be on before a step is chosen, because the step buttons are disabled without
      // it.
      if (!front.SB_Raster->isChecked()) front.SB_Raster->click();
      (front.*c.step)->click();
    } else if (front.SB_Raster->isChecked()) {
      front.SB_Raster->click();
    }
    auto* e = Add(root, QRect(c.start, QSize(40, 20)));
    root->SelectElement(root->IndexOfElement(e));
    QTest::keyClick(&front, c.key);
    EXPECT_EQ(root->BoundsOf(e).TopLeft(), c.end);
    // Also takes the selection away, which the checks after the loop depend on.
    root->DeleteElement(e);
  }
  // Without a selection (as in run mode) the arrows stay with the focused control.
  EXPECT_FALSE(front.FormKeyDown(Qt::Key_Right));
  // The result says whether the window took the key; Escape is taken even with nothing selected.
  EXPECT_TRUE(front.FormKeyDown(Qt::Key_Escape));
}

// A step chosen while an area is shown reaches the root as well. Switching the grid off sets the
// step to 1 and locks the step buttons; switching it on brings back the 16 chosen before.
TEST_F(Panel, GridButtonsSetTheStepOnTheShownSurface) {
  TDesign* area = AddArea(QRect(100, 80, 120, 90));
  front.ShowDesign(area);
  front.SB_R16->click();
  EXPECT_EQ(root->Rasterweite, 16);
  EXPECT_EQ(area->Rasterweite, 16);
  front.SB_Raster->click();
  EXPECT_EQ(area->Rasterweite, 1);
  for (QToolButton* b : {front.SB_R4, front.SB_R8, front.SB_R16, front.SB_R32, front.SB_ZeichneRaster})
    EXPECT_FALSE(b->isEnabled());
  front.SB_Raster->click();
  EXPECT_EQ(area->Rasterweite, 16);
  EXPECT_TRUE(front.SB_R4->isEnabled());
}

TEST_F(Panel, GridPreviewMarksTheStepsWhileTheButtonIsDown) {
  front.SB_R8->click();
  // The expected mark is worked out from the surface's own colour, channel by channel, so the test
  // does not depend on the colour scheme.
  QColor face = ToQColor(clBtnFace), inverted(255 - face.red(), 255 - face.green(), 255 - face.blue());
  front.SB_ZeichneRasterMouseDown();
  QImage image = root->grab().toImage();
  EXPECT_EQ(image.pixelColor(14, 10), inverted);  // on the line x = 6 + 8
  EXPECT_EQ(image.pixelColor(10, 22), inverted);  // on the line y = 6 + 16
  EXPECT_EQ(image.pixelColor(10, 10), face);
  front.SB_ZeichneRasterMouseUp();
  EXPECT_EQ(root->grab().toImage().pixelColor(14, 10), face);
}

// The window asks the callback at each attempt to close. During the run it refuses and requests
// one stop; once the run is over it closes without a second request.
TEST_F(Panel, CloseDuringARunKeepsTheWindowAndStopsTheRun) {
  bool running = true;
  front.LaeuftAbfrage = [&] { return running; };
  EXPECT_FALSE(front.close());
  EXPECT_TRUE(front.QWidget::isVisible());
  EXPECT_EQ(stops, 1);
  running = false;
  EXPECT_TRUE(front.close());
  EXPECT_FALSE(front.QWidget::isVisible());
  EXPECT_EQ(stops, 1);
}

// In this mode the callback's answer decides, written through its reference: caNone keeps the
// window open, caHide lets it close. No stop is requested although the run is still on.
TEST_F(Panel, RuntimeCopyLetsTheMainWindowDecideTheClose) {
  front.Laufzeitmodus = true;
  front.Laeuft = true;
  TCloseAction answer = caNone;
  front.OnRuntimeClose = [&](TCloseAction& a) { a = answer; };
  EXPECT_FALSE(front.close());
  answer = caHide;
  EXPECT_TRUE(front.close());
  EXPECT_EQ(stops, 0);
}

TEST_F(Panel, HintShowsTheNameUnderTheMouseAboveTheCursor) {
  auto* e = Add(root, QRect(50, 50, 40, 20));
  e->Bezeichnung = "LED1";
  // The element is disabled in edit mode; the move goes through it to the surface.
  QTest::mouseMove(root, QPoint(60, 60));
  ASSERT_FALSE(front.Hinweis->isHidden());
  EXPECT_EQ(front.Hinweis->Text, "LED1");
  // The hint is placed in window coordinates, the mouse in those of the root, so the point is
  // mapped before comparing.
  QPoint cursor = root->mapTo(&front, QPoint(60, 60));
  EXPECT_EQ(front.Hinweis->x(), cursor.x());
  // QRect::bottom() is the last row inside the rectangle, hence the + 1; the hint ends 5 pixels
  // above the cursor.
  EXPECT_EQ(front.Hinweis->geometry().bottom() + 1, cursor.y() - 5);
  QTest::mouseMove(root, QPoint(200, 200));
  EXPECT_TRUE(front.Hinweis->isHidden());

  front.HoverName("Ein recht langer Name", front.mapToGlobal(QPoint(390, 100)));
  // With the cursor at x = 390 in a window 400 wide, the hint is moved left until its right edge
  // lies at 390, leaving 10 pixels free.
  EXPECT_EQ(front.Hinweis->geometry().right() + 1, front.width() - 10);
}

// Follows both surfaces and their elements through a run. Starting enables everything, clears the
// selection and shrinks the window by the status bar; ending undoes this, with only the root left
// enabled. Each element is reset once at the start and once at the end.
TEST_F(Panel, RunModeAndBack) {
  auto* a = Add(root, QRect(20, 20, 40, 20));
  TDesign* area = AddArea(QRect(100, 80, 120, 90));
  auto* b = Add(area, QRect(10, 10, 40, 20));
  root->SelectElement(root->IndexOfElement(a));
  int height = front.height();

  front.LaufBeginnt();
  EXPECT_TRUE(front.Laeuft);
  EXPECT_TRUE(root->Auswahl.empty());
  EXPECT_TRUE(front.StatusBar1->isHidden());
  EXPECT_TRUE(front.Hinweis->isHidden());
  EXPECT_EQ(front.height(), height - TFrontplatte::StatusbarHoehe);
  for (TDesign* d : {root, area}) {
    EXPECT_TRUE(d->isEnabled());
    EXPECT_FALSE(d->isEditing);
    EXPECT_EQ(d->PopupMenu, nullptr);
  }
  for (TTestElement* e : {a, b}) {
    EXPECT_TRUE(e->isEnabled());
    EXPECT_FALSE(e->userEdit);
    EXPECT_EQ(e->Resets, 1);
  }

  // The surface passed in is the one that can be edited afterwards.
  front.LaufEndet(root);
  front.LaufBeendet();
  EXPECT_FALSE(front.Laeuft);
  EXPECT_FALSE(front.StatusBar1->isHidden());
  EXPECT_EQ(front.height(), height);
  EXPECT_TRUE(root->isEnabled());
  EXPECT_FALSE(area->isEnabled());
  for (TDesign* d : {root, area}) {
    EXPECT_TRUE(d->isEditing);
    EXPECT_EQ(d->PopupMenu, d->Menu);
  }
  for (TTestElement* e : {a, b}) {
    EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(e->userEdit);
    EXPECT_EQ(e->Resets, 2);
  }
  // Editing works again on the root.
  QTest::mouseClick(root, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_TRUE(root->isSelected(a));
}

// Showing an area moves it out of the root into the window's Flaeche, which it fills and follows
// in size. Going back must restore its parent, its old rectangle and its elements.
TEST_F(Panel, AMacroAreaShownInTheWindowGoesBackToItsPlace) {
  TDesign* area = AddArea(QRect(100, 80, 120, 90));
  front.ShowDesign(area);
  EXPECT_EQ(front.AktDesign, area);
  EXPECT_EQ(front.GezeigtesEltern, root);
  EXPECT_EQ(area->parentWidget(), front.Flaeche);
  EXPECT_EQ(area->geometry(), front.Flaeche->rect());
  EXPECT_TRUE(area->isEnabled());
  EXPECT_FALSE(root->isEnabled());
  auto* e = Add(area, QRect(10, 10, 40, 20));
  e->Bezeichnung = "M1";
  QTest::mouseMove(area, QPoint(20, 20));
  EXPECT_EQ(front.Hinweis->Text, "M1");
  front.resize(500, 350);
  EXPECT_EQ(area->geometry(), front.Flaeche->rect());

  front.ShowDesign(root);
  EXPECT_EQ(front.AktDesign, root);
  EXPECT_EQ(area->parentWidget(), root);
  EXPECT_EQ(area->geometry(), QRect(100, 80, 120, 90));
  EXPECT_TRUE(root->isEnabled());
  EXPECT_FALSE(area->isEnabled());
  EXPECT_EQ(area->Elemente, (std::vector<TFP_Element*>{e}));
  // The point lies just inside the area's lower right corner (219, 169) and outside its element.
  // childAt skips hidden widgets, so this also proves that the area is visible again.
  EXPECT_EQ(root->childAt(215, 165), area);
}

// The shown area is itself one of the root's elements and goes with them, so the window must be
// back on the root and hold no pointer to the area.
TEST_F(Panel, DeleteAllEmptiesTheRootAlsoWhileAnAreaIsShown) {
  TDesign* area = AddArea(QRect(100, 80, 120, 90));
  Add(area, QRect(10, 10, 40, 20));
  Add(root, QRect(10, 10, 40, 20));
  front.ShowDesign(area);
  front.DeleteAll();
  EXPECT_TRUE(root->Elemente.empty());
  EXPECT_EQ(front.AktDesign, root);
  EXPECT_EQ(front.GezeigtesDesign, root);
}
