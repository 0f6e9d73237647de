/*
 * Drives the selection frames of the design surface through their mouse handlers and checks where
 * the elements end up. Elements are added to the surface by class name and then selected, which
 * gives them a frame six pixels larger on each side; presses, moves and releases on that frame
 * then move or size the element. Repeated selecting adds to the selection, and a second frame
 * switches sizing off, so the looping tests delete their elements before the next case.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "Design.h"
#include "ScriptedDialogHost.h"
#include "Sizer.h"
#include "TestElemente.h"

using namespace fptest;

namespace {
// A 400 x 300 surface in edit mode with frames driven through their mouse handlers.
class Frames : public testing::Test {
 protected:
  void SetUp() override {
    host.resize(400, 300);
    design = new TDesign(&host);
    design->setGeometry(0, 0, 400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  TTestElement* Add(QRect r) {
    auto* e = static_cast<TTestElement*>(design->AddElement("TTestElement"));
    e->setGeometry(r);
    return e;
  }
  // Selecting adds to what is already selected, so calling this twice leaves two frames. The
  // returned frame belongs to the given element and is not used again once a press has taken that
  // element out of the selection.
  TSizer* Select(TFP_Element* e) {
    design->SelectElement(design->IndexOfElement(e));
    return design->FrameOf(e);
  }
  // A drag of a frame, in its own client coordinates at the press.
  void Drag(TSizer* s, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
    // The frame moves under the mouse, so the target is fixed in surface coordinates and converted
    // again for the release. With the frame at (44, 44), the target (118, 53) is surface point
    // (162, 97); once the frame has moved by (10, 5), the same point is (108, 48) in the frame.
    QPoint surfaceTo = s->mapToParent(to);
    s->MouseDown(Qt::LeftButton, mods, from);
    s->MouseMove(Qt::LeftButton, mods, s->mapFromParent(surfaceTo));
    s->MouseUp(Qt::LeftButton, mods, s->mapFromParent(surfaceTo));
  }
  QRect Placed(TFP_Element* e) const { return design->BoundsOf(e).ToQRect(); }

  // Members are destroyed in reverse order, so the host window goes first and takes the surface
  // with it, while the element class and the dialog host are still there.
  ScopedClass<TTestElement> element;
  ScriptedDialogHost dialogs;
  QWidget host;
  TDesign* design = nullptr;
};
}  // namespace

TEST_F(Frames, HandlesFollowTheElementsResizeFlags) {
  // Element 100 x 40: frame 112 x 52, handle centres in frame coordinates.
  const QPoint centre[9] = {{}, {2, 2}, {2, 25}, {2, 48}, {55, 2}, {55, 48}, {108, 25}, {108, 2}, {108, 48}};
  // Handles 1 to 3 run down the left side, 4 and 5 are top and bottom middle, 6 is right middle, 7
  // and 8 are the right corners. A corner changes both dimensions and needs both flags; with width
  // alone, 2 and 6 remain, with height alone, 4 and 5.
  struct Case {
    bool width, height;
    std::vector<int> handles;  // HandleAt of centre 1..8
  } cases[] = {
      {true, true, {1, 2, 3, 4, 5, 6, 7, 8}},
      {true, false, {0, 2, 0, 0, 0, 6, 0, 0}},
      {false, true, {0, 0, 0, 4, 5, 0, 0, 0}},
      {false, false, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << c.height);
    auto* e = Add(QRect(50, 50, 100, 40));
    e->BreiteVeraenderbar = c.width;
    e->HoeheVeraenderbar = c.height;
    TSizer* s = Select(e);
    ASSERT_EQ(s->size(), QSize(112, 52));
    EXPECT_EQ(s->HandleAt(QPoint(50, 25)), 0);
    QImage image = s->grab().toImage();
    for (int k = 1; k <= 8; ++k) {
      EXPECT_EQ(s->HandleAt(centre[k]), c.handles[size_t(k - 1)]) << k;
      QColor expected = c.handles[size_t(k - 1)] ? QColor(0, 0, 0) : QColor(128, 128, 128);
      EXPECT_EQ(image.pixelColor(centre[k]), expected) << k;
    }
    // Without this, the next case would have two elements selected, and then no handle sizes.
    design->DeleteElement(e);
  }
}

TEST_F(Frames, WithTwoSelectedNoHandleSizesAndAllAreGrey) {
  auto* a = Add(QRect(50, 50, 100, 40));
  auto* b = Add(QRect(200, 50, 100, 40));
  TSizer* s = Select(a);
  Select(b);
  EXPECT_FALSE(s->Sizeable());
  EXPECT_EQ(s->grab().toImage().pixelColor(108, 48), QColor(128, 128, 128));
  // A press on the corner moves both instead.
  Drag(s, QPoint(108, 48), QPoint(118, 53), Qt::ControlModifier);
  // The corner handle would have sized a single element. Ctrl switches the grid off, so the offset
  // (10, 5) arrives unrounded at both elements.
  EXPECT_EQ(Placed(a), QRect(60, 55, 100, 40));
  EXPECT_EQ(Placed(b), QRect(210, 55, 100, 40));
}

TEST_F(Frames, GroupMoveIsSnappedCutAtTheLeftAndTopAndStoppedAtTheRightAndBottom) {
  // The frame of a starts at (14, 14). On a grid of 8 it goes to (27, 21), rounded down to (24,
  // 16), which puts the element at (30, 22). A move of -30 is cut to -14 for both elements, so
  // their distance stays the same. At the right, the frame of b would end at 146 + 260 = 406,
  // beyond 400; the horizontal part is then dropped whole while the 5 pixels down still count.
  struct Case {
    const char* name;
    int grid;
    Qt::KeyboardModifiers mods;
    QPoint offset;  // of the mouse
    QPoint a, b;    // the elements afterwards
  } cases[] = {
      {"free with Ctrl", 8, Qt::ControlModifier, {13, 7}, {33, 27}, {113, 67}},
      {"in grid steps", 8, {}, {13, 7}, {30, 22}, {110, 62}},
      {"grid of one", 1, {}, {13, 7}, {33, 27}, {113, 67}},
      {"cut at the left", 1, {}, {-30, 0}, {6, 20}, {86, 60}},
      {"cut at the top", 1, {}, {0, -50}, {20, 6}, {100, 46}},
      {"stopped at the right", 1, {}, {260, 5}, {20, 25}, {100, 65}},
      {"stopped at the bottom", 1, {}, {5, 250}, {25, 20}, {105, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* a = Add(QRect(20, 20, 40, 20));
    auto* b = Add(QRect(100, 60, 40, 20));
    design->SetRasterweite(c.grid);
    TSizer* s = Select(a);
    Select(b);
    Drag(s, QPoint(20, 10), QPoint(20, 10) + c.offset, c.mods);
    EXPECT_EQ(Placed(a).topLeft(), c.a);
    EXPECT_EQ(Placed(b).topLeft(), c.b);
    for (TSizer* f : design->Auswahl) EXPECT_FALSE(f->Moving);
    design->DeleteElement(a);
    design->DeleteElement(b);
  }
}

TEST_F(Frames, HandlesSizeTheElement) {
  // Left and top handles move the origin against the size: -10 at the top left turns x 50 into 40
  // and width 100 into 110. A middle handle ignores the other axis, so (30, 9) at the bottom
  // middle adds only 9 to the height.
  struct Case {
    const char* name;
    QPoint handle;
    int grid;
    Qt::KeyboardModifiers mods;
    QPoint offset;
    QRect element;
  } cases[] = {
      {"bottom right, free", {108, 48}, 8, Qt::ControlModifier, {23, 17}, {50, 50, 123, 57}},
      {"bottom right, grid", {108, 48}, 8, {}, {23, 17}, {50, 50, 120, 52}},
      {"top left", {2, 2}, 8, Qt::ControlModifier, {-10, -5}, {40, 45, 110, 45}},
      {"bottom middle", {55, 48}, 8, Qt::ControlModifier, {30, 9}, {50, 50, 100, 49}},
      {"right middle", {108, 25}, 8, Qt::ControlModifier, {-40, 9}, {50, 50, 60, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* e = Add(QRect(50, 50, 100, 40));
    design->SetRasterweite(c.grid);
    TSizer* s = Select(e);
    s->MouseDown(Qt::LeftButton, c.mods, c.handle);
    // Griff holds the grabbed handle from press to release and is 0 otherwise.
    EXPECT_EQ(s->Griff, s->HandleAt(c.handle));
    s->MouseMove(Qt::LeftButton, c.mods, c.handle + c.offset);
    s->MouseUp(Qt::LeftButton, c.mods, c.handle + c.offset);
    EXPECT_EQ(Placed(e), c.element);
    EXPECT_EQ(s->geometry(), c.element.adjusted(-6, -6, 6, 6));
    EXPECT_EQ(s->Griff, 0);
    design->DeleteElement(e);
  }
}

TEST_F(Frames, AnElementThatKeepsItsSizeKeepsTheFrameTwelveLarger) {
  auto* e = Add(QRect(50, 50, 100, 40));
  e->setMinimumSize(80, 30);
  TSizer* s = Select(e);
  s->MouseDown(Qt::LeftButton, Qt::ControlModifier, QPoint(108, 48));
  // The drag of (-60, -30) asks for 40 x 10, but the minimum size holds the element at 80 x 30.
  // The frame has to follow the size the element really took, not the mouse.
  s->MouseMove(Qt::LeftButton, Qt::ControlModifier, QPoint(48, 18));
  s->MouseUp(Qt::LeftButton, Qt::ControlModifier, QPoint(48, 18));
  EXPECT_EQ(e->size(), QSize(80, 30));
  EXPECT_EQ(s->size(), QSize(92, 42));
}

TEST_F(Frames, ShiftPressTakesOneElementOutOfTheSelection) {
  auto* a = Add(QRect(20, 20, 40, 20));
  auto* b = Add(QRect(100, 60, 40, 20));
  TSizer* s = Select(a);
  Select(b);
  s->MouseDown(Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
  ASSERT_EQ(design->Auswahl.size(), 1u);
  EXPECT_EQ(design->Auswahl[0]->Element, b);
  EXPECT_TRUE(design->Auswahl[0]->Sizeable());
  EXPECT_EQ(a->parentWidget(), design);
  // Out of the selection, the element is a direct child of the surface again and its position
  // counts from the surface's corner, not from a frame's.
  EXPECT_EQ(a->pos(), QPoint(20, 20));
}

TEST_F(Frames, APressWhereAnotherElementLiesOnTopSelectsThatOne) {
  auto* a = Add(QRect(50, 50, 100, 40));
  auto* b = Add(QRect(120, 60, 40, 20));
  TSizer* s = Select(a);
  s->MouseDown(Qt::LeftButton, {}, s->mapFromParent(QPoint(60, 60)));
  s->MouseUp(Qt::LeftButton, {}, s->mapFromParent(QPoint(60, 60)));
  ASSERT_EQ(design->Auswahl.size(), 1u);
  EXPECT_EQ(design->Auswahl[0]->Element, a);
  // The point (130, 65) lies in both elements, and b was added later and lies above a. The earlier
  // point (60, 60) lies in a alone and keeps a selected.
  s->MouseDown(Qt::LeftButton, {}, s->mapFromParent(QPoint(130, 65)));
  ASSERT_EQ(design->Auswahl.size(), 1u);
  EXPECT_EQ(design->Auswahl[0]->Element, b);
}

TEST_F(Frames, DoubleClickOpensThePropertiesOnlyInEditMode) {
  for (bool edit : {true, false}) {
    SCOPED_TRACE(edit);
    auto* e = Add(QRect(50, 50, 100, 40));
    e->DialogGroesse = QSize(70, 30);
    TSizer* s = Select(e);
    e->userEdit = edit;
    s->DblClick();
    EXPECT_EQ(e->Dialoge, edit ? 1 : 0);
    // The frame must fit the element after the double click, whether or not a dialog was run that
    // could have changed its size.
    EXPECT_EQ(s->size(), e->size() + QSize(12, 12));
    // The press that the double click brings with it is swallowed.
    s->MouseDown(Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_FALSE(s->Moving);
    design->DeleteElement(e);
  }
}
