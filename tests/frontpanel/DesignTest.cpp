/*
 * Drives a design surface as real widgets in a shown window and checks its element list, its
 * selection frames and the stacking of its child widgets against each other. Stream tests write
 * with a TWriter into memory, rewind, and read the same bytes back through a TReader. Mouse tests
 * either call the surface's handlers directly or send events to the widget or its window.
 * Selecting an element moves it into a frame, so its own position is relative to the surface only
 * while it is not selected; several tests deselect before they look at it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QWindow>
#include <climits>
#include <random>
#include <string>

#include "ClassRegistry.h"
#include "Design.h"
#include "Frontplatte.h"
#include "Stream.h"
#include "ScriptedDialogHost.h"
#include "Sizer.h"
#include "TestElemente.h"

using namespace fptest;

namespace {
// Registered but no element: a stream that names it as a decoration is damaged.
class TKeinElement : public TPersistent {
  DECLARE_CLASS(TKeinElement, TPersistent)
};

// A 400 x 300 surface in a window of its own, in edit mode.
class Surface : public testing::Test {
 protected:
  // The window has to be exposed before a test body runs, since tests hit-test child widgets, grab
  // images and send events through the window handle. A failed assertion here makes the framework
  // skip the body.
  void SetUp() override {
    host.resize(400, 300);
    // The host owns the surface as its Qt parent, so nothing deletes it explicitly.
    design = new TDesign(&host);
    design->setGeometry(0, 0, 400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }

  // The cast is unchecked, so T must be the class registered under its StaticClassName. Wert
  // serves as a tag by which tests recognise an element after the list was reordered or read back.
  template <class T = TTestElement>
  T* Add(QRect r, int wert = 0) {
    auto* e = static_cast<T*>(design->AddElement(QString::fromLatin1(T::StaticClassName)));
    e->setGeometry(r);
    e->Wert = wert;
    return e;
  }
  // Gives the tags from bottom to top. It casts without a check, so it must not be called while
  // the list holds something that is not a TTestElement, such as a nested TDesign.
  std::vector<int> Werte() const {
    std::vector<int> out;
    for (TFP_Element* e : design->Elemente) out.push_back(static_cast<TTestElement*>(e)->Wert);
    return out;
  }
  // The result follows the order of the selection, not that of the element list.
  std::vector<TFP_Element*> Selected() const {
    std::vector<TFP_Element*> out;
    for (TSizer* s : design->Auswahl) out.push_back(s->Element);
    return out;
  }

  // Members are destroyed in reverse order: the host goes first and takes the surface and its
  // elements with it, while the dialog host and the class registrations still exist. Keep the host
  // below them.
  ScopedClass<TTestElement> element;
  ScopedClass<TRahmen> rahmen;
  ScopedClass<TDesign> surfaces;
  ScriptedDialogHost dialogs;
  QWidget host;
  TDesign* design = nullptr;
};

// The controls of the elements (their frames while selected) come in the
// list's order among the surface's children, which is the stacking order.
QWidget* Top(TDesign* d, TFP_Element* e) {
  TSizer* frame = d->FrameOf(e);
  return frame ? static_cast<QWidget*>(frame) : e;
}
bool StackedInListOrder(TDesign* d) {
  // Walks the children once and advances k only on the widget expected next, so other children
  // such as actions are skipped. For the list A, B and the children B, A only A is matched: k ends
  // at 1 instead of 2 and the result is false.
  size_t k = 0;
  for (QObject* kind : d->children())
    if (k < d->Elemente.size() && kind == Top(d, d->Elemente[k])) ++k;
  return k == d->Elemente.size();
}

std::vector<uint8_t> Bytes(const TMemoryStream& s) { return s.Bytes(); }
}  // namespace

TEST_F(Surface, ElementRecordReadsBackWhereverTheElementLies) {
  // The item writer has written "an element follows" before it asks for the
  // record, so the record must come whether the element lies on this surface,
  // in a frame or on another surface.
  enum Where { Plain, Selected, Elsewhere };
  for (Where where : {Plain, Selected, Elsewhere}) {
    SCOPED_TRACE(int(where));
    TDesign other(&host);
    TDesign* holder = where == Elsewhere ? &other : design;
    auto* e = static_cast<TTestElement*>(holder->AddElement("TTestElement"));
    e->setGeometry(70, 45, 40, 20);
    e->Wert = 4711;
    e->ElementNummer = 3;
    e->SetBisteTransparent(true);
    // From here the element sits at 6, 6 inside its frame, so a record taken from its raw position
    // would be wrong. WriteElement is expected to take it out of the selection, which the checks
    // after the write confirm.
    if (where == Selected) design->SelectElement(design->IndexOfElement(e));

    TMemoryStream s;
    TWriter w(s);
    design->WriteElement(e, s, w);
    // A marker behind the record: reading it back correctly shows that ReadElement consumed
    // exactly what WriteElement produced.
    w.WriteInteger(-12345);
    EXPECT_FALSE(design->isSelected(e));
    EXPECT_EQ(e->pos(), QPoint(70, 45));

    s.SetPosition(0);
    TReader r(s);
    auto* f = static_cast<TTestElement*>(design->AddElement("TTestElement"));
    design->ReadElement(f, s, 2, r);
    EXPECT_EQ(r.ReadInteger(), -12345);
    EXPECT_EQ(f->pos(), QPoint(70, 45));
    EXPECT_EQ(f->Wert, 4711);
    EXPECT_EQ(f->ElementNummer, 3);
    EXPECT_TRUE(f->BisteTransparent);
    // Deletion goes through the surface whose list holds the element, which is the other one in
    // the third round.
    holder->DeleteElement(e);
    design->DeleteElement(f);
  }
}

TEST_F(Surface, DecorationsAreWrittenByClassNameAndReadBack) {
  TMemoryStream empty;
  TWriter we(empty);
  design->WriteDecorations(empty, we);
  EXPECT_EQ(Bytes(empty), (std::vector<uint8_t>{0x02, 0x00}));

  auto* deko = Add<TRahmen>(QRect(30, 40, 50, 20), 7);
  deko->ElementNummer = 2;
  Add(QRect(100, 40, 50, 20), 99);  // bound to a component: written with it, not here
  TMemoryStream s;
  TWriter w(s);
  design->WriteDecorations(s, w);
  w.WriteInteger(-1);
  // Small integers take two bytes here, 0x02 and the value. So this is the count 1, the name with
  // its length 7, left 30, top 40, number 2, a false boolean, Wert 7, and the marker -1 as 0xFF.
  // The bound element with 99 does not appear.
  std::vector<uint8_t> expected{0x02, 0x01, 0x06, 0x07, 'T', 'R', 'a', 'h', 'm', 'e', 'n',
                                0x02, 30,   0x02, 40,   0x02, 0x02, 0x08, 0x02, 0x07, 0x02, 0xFF};
  EXPECT_EQ(Bytes(s), expected);

  s.SetPosition(0);
  TReader r(s);
  TDesign fresh(&host);
  fresh.ReadDecorations(s, r, 2);
  EXPECT_EQ(r.ReadInteger(), -1);
  ASSERT_EQ(fresh.Elemente.size(), 1u);
  auto* back = dynamic_cast<TRahmen*>(fresh.Elemente[0]);
  ASSERT_TRUE(back);
  // The record holds a position but no size: the width of 50 set above is lost and the element
  // comes back with the 40 x 20 it is created with.
  EXPECT_EQ(back->geometry(), QRect(30, 40, 40, 20));
  EXPECT_EQ(back->Wert, 7);
  EXPECT_EQ(back->ElementNummer, 2);
  EXPECT_TRUE(back->userEdit);
  EXPECT_FALSE(back->isEnabled());
}

TEST_F(Surface, DamagedDecorationsRaiseAndKeepWhatWasRead) {
  // With the class registered the lookup by name succeeds, so the case "not an element" has to
  // fail on the type of the object and raise EReadError rather than EClassNotFound.
  RegisterClass<TKeinElement>();
  struct Case {
    const char* name;
    std::function<void(TWriter&)> write;
    bool classNotFound;
  } cases[] = {
      {"unknown class",
       [](TWriter& w) {
         // Two records are announced. The first is complete, the second names a class nobody
         // registered, so the error comes after one good element is already on the surface.
         w.WriteInteger(2);
         w.WriteString("TRahmen");
         for (int v : {1, 2, 1}) w.WriteInteger(v);
         w.WriteBoolean(false);
         // Wert is the last field of the record. The check after the throw looks for this 5, which
         // an element abandoned halfway would not have.
         w.WriteInteger(5);
         w.WriteString("TGibtEsNicht");
         for (int v : {1, 2, 1}) w.WriteInteger(v);
         w.WriteBoolean(false);
       },
       true},
      {"not an element",
       [](TWriter& w) {
         w.WriteInteger(1);
         w.WriteString("TKeinElement");
         for (int v : {1, 2, 1}) w.WriteInteger(v);
         w.WriteBoolean(false);
       },
       false},
      {"negative count", [](TWriter& w) { w.WriteInteger(-3); }, false},
      {"count beyond the stream",
       [](TWriter& w) {
         // The count alone is plausible; the error has to come from running out of data within the
         // first record.
         w.WriteInteger(50);
         w.WriteString("TRahmen");
       },
       false},
      {"record cut short",
       [](TWriter& w) {
         w.WriteInteger(2);
         w.WriteString("TRahmen");
         for (int v : {1, 2, 1}) w.WriteInteger(v);
         w.WriteBoolean(false);
         w.WriteInteger(5);
         w.WriteString("TRahmen");
         w.WriteInteger(1);
         w.WriteInteger(2);
         w.WriteInteger(3);
         // In a complete record a boolean follows the three integers; here another integer stands
         // in its place.
         w.WriteInteger(4);
         w.WriteInteger(5);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDesign fresh(&host);
    TMemoryStream s;
    TWriter w(s);
    c.write(w);
    s.SetPosition(0);
    TReader r(s);
    if (c.classNotFound)
      EXPECT_THROW(fresh.ReadDecorations(s, r, 2), EClassNotFound);
    else
      EXPECT_THROW(fresh.ReadDecorations(s, r, 2), EReadError);
    // Only complete elements stay: the first good one where there is one.
    for (TFP_Element* e : fresh.Elemente) EXPECT_EQ(static_cast<TTestElement*>(e)->Wert, 5);
  }
}

TEST_F(Surface, RestoreZOrderPutsTheStoredOrderBack) {
  TMemoryStream s;
  TWriter w(s);
  w.WriteInteger(3);
  for (int number : {3, 1, 2}) {
    w.WriteString("TRahmen");
    // The three records share one position, so the elements cover each other and a hit test shows
    // which is on top.
    w.WriteInteger(50);
    w.WriteInteger(50);
    w.WriteInteger(number);
    w.WriteBoolean(false);
    w.WriteInteger(number);
  }
  s.SetPosition(0);
  TReader r(s);
  design->ReadDecorations(s, r, 2);
  // The list is 3, 1, 2 after reading. Taking number 1 to the top gives 3, 2, 1, then number 2
  // gives 3, 1, 2, and number 3 gives 1, 2, 3.
  design->RestoreZOrder();
  EXPECT_EQ(Werte(), (std::vector<int>{1, 2, 3}));
  // The controls are stacked the same way: number 3 lies on top.
  EXPECT_EQ(design->childAt(60, 60), design->Elemente[2]);
  EXPECT_EQ(design->ElementAt(QPoint(60, 60)), 2);

  // Numbers run from 1 at the bottom of the list upwards, which is the form RestoreZOrder expects.
  design->NumberElements();
  std::vector<int> numbers;
  for (TFP_Element* e : design->Elemente) numbers.push_back(e->ElementNummer);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

// Numbers given in any way (twice, 0, beyond the count) come back in the
// order the plain rule gives: number 1 to the top, then 2 above it, and so on.
TEST_F(Surface, RestoreZOrderFollowsThePlainRuleForAnyNumbers) {
  // The fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 zufall(7);
  for (int runde = 0; runde < 30; ++runde) {
    // Iterates over a copy, because DeleteElement removes entries from the list being walked.
    for (TFP_Element* e : std::vector<TFP_Element*>(design->Elemente)) design->DeleteElement(e);
    int n = std::uniform_int_distribution<int>(1, 12)(zufall);
    for (int i = 0; i < n; ++i) {
      TTestElement* e = Add(QRect(10 + 10 * i, 10, 40, 20), i);
      e->ElementNummer = std::uniform_int_distribution<int>(-1, n + 2)(zufall);
    }
    // The model of the rule. Numbers outside 1 to n are never moved and so end up at the bottom,
    // and equal numbers keep their relative order. For A = 2, B = 0, C = 2 the list A, B, C
    // becomes B, C, A and then B, A, C.
    std::vector<TFP_Element*> erwartet = design->Elemente;
    for (int k = 1; k <= n; ++k) {
      // Matches are collected first, since the moves below would invalidate a loop running over
      // the list itself.
      std::vector<TFP_Element*> nummer;
      for (TFP_Element* e : erwartet)
        if (e->ElementNummer == k) nummer.push_back(e);
      for (TFP_Element* e : nummer) {
        std::erase(erwartet, e);
        erwartet.push_back(e);
      }
    }
    design->RestoreZOrder();
    EXPECT_EQ(design->Elemente, erwartet) << "round " << runde;
    EXPECT_TRUE(StackedInListOrder(design)) << "round " << runde;
  }
}

// Whatever the surface does, its controls lie in the order of its list, and
// an element added to a surface whose controls were raised out of order puts
// the order back.
TEST_F(Surface, ControlsStayStackedInTheOrderOfTheList) {
  std::mt19937 zufall(11);
  // Both bounds are included, and lo must not exceed hi. That is why the cases that pick an
  // element test the count first: on an empty list the upper bound would be -1.
  auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(zufall); };
  for (int schritt = 0; schritt < 300; ++schritt) {
    int n = int(design->Elemente.size());
    switch (zahl(0, 6)) {
      // Two of the seven draws add an element, so that the list tends to grow despite the
      // deletions.
      case 0:
      case 1: Add(QRect(zahl(0, 300), zahl(0, 200), 40, 20)); break;
      case 2:
        if (n) design->SelectElement(zahl(0, n - 1));
        break;
      case 3: design->Deselect(-1); break;
      case 4:
        if (zahl(0, 1))
          design->BringSelectedToFront();
        else
          design->SendSelectedToBack();
        break;
      case 5:
        if (n) design->DeleteElement(design->Elemente[size_t(zahl(0, n - 1))]);
        break;
      case 6:
        if (n > 1) {
          // The last element is left out of the draw, as raising it would change nothing. Top is
          // needed because for a selected element the surface's child is the frame.
          Top(design, design->Elemente[size_t(zahl(0, n - 2))])->raise();
          // This addition has to repair the order just broken; without it the check below the
          // switch would fail.
          Add(QRect(zahl(0, 300), zahl(0, 200), 40, 20));
        }
        break;
    }
    ASSERT_TRUE(StackedInListOrder(design)) << "step " << schritt;
  }
}

TEST_F(Surface, MenuEnablingFollowsTheSelection) {
  auto* plain = Add(QRect(10, 10, 40, 20));
  auto* deko1 = Add<TRahmen>(QRect(60, 10, 40, 20));
  auto* deko2 = Add<TRahmen>(QRect(110, 10, 40, 20));
  // A surface can be created by name like an element because the fixture registers TDesign.
  auto* nested = static_cast<TDesign*>(design->AddElement("TDesign"));
  auto* clear = Add(QRect(160, 10, 40, 20));
  clear->SetBisteTransparent(true);
  struct Case {
    const char* name;
    std::vector<TFP_Element*> selection;
    // The rows follow these rules: properties needs a single element that is not a surface,
    // transparency needs a single element of either kind, reordering needs any selection, and
    // removing needs a selection made up of decorations alone.
    bool properties, transparent, checked, order, remove;
  } cases[] = {
      {"nothing", {}, false, false, false, false, false},
      {"one element", {plain}, true, true, false, true, false},
      {"one decoration", {deko1}, true, true, false, true, true},
      {"two decorations", {deko1, deko2}, false, false, false, true, true},
      {"decoration and bound element", {deko1, plain}, false, false, false, true, false},
      {"a macro area", {nested}, false, true, false, true, false},
      {"a transparent element", {clear}, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    design->Deselect(-1);
    for (TFP_Element* e : c.selection) design->SelectElement(design->IndexOfElement(e));
    // The enabled and checked states are brought up to date when the menu pops up, so this call
    // must come between the selection and the checks.
    design->PopupMenuPopup();
    const auto& m = design->MenuItems;
    EXPECT_EQ(m[0]->isEnabled(), c.properties);
    EXPECT_EQ(m[1]->isEnabled(), c.transparent);
    EXPECT_EQ(m[1]->isChecked(), c.checked);
    EXPECT_EQ(m[3]->isEnabled(), c.order);
    EXPECT_EQ(m[4]->isEnabled(), c.order);
    for (int i = 6; i <= 10; ++i) EXPECT_TRUE(m[size_t(i)]->isEnabled()) << i;
    EXPECT_EQ(m[12]->isEnabled(), c.remove);
  }
  // Tests address menu items by index, so a new entry or separator in the middle shifts the
  // indices used here and in the tests below.
  EXPECT_TRUE(design->MenuItems[2]->isSeparator());
  EXPECT_TRUE(design->MenuItems[5]->isSeparator());
  EXPECT_TRUE(design->MenuItems[11]->isSeparator());
}

TEST_F(Surface, MenuAddsDecorationsThatExistAndIgnoresTheOthers) {
  // Item 7 must find no class, although another test registers the full set of element classes
  // including this one. The guard keeps the result independent of the order in which tests run.
  ScopedNoClass noShape("TFlaeche");
  for (bool editing : {true, false}) {
    SCOPED_TRACE(editing);
    design->SetisEditing(editing);
    size_t before = design->Elemente.size();
    design->MenuItems[7]->trigger();  // "Neue Fläche": not built
    EXPECT_EQ(design->Elemente.size(), before);
    design->MenuItems[8]->trigger();  // "Neuer Rahmen"
    ASSERT_EQ(design->Elemente.size(), before + 1);
    TFP_Element* e = design->Elemente.back();
    EXPECT_STREQ(e->ClassName(), "TRahmen");
    EXPECT_EQ(e->pos(), QPoint(16, 16));
    EXPECT_TRUE(e->userEdit);
    EXPECT_EQ(e->isEnabled(), !editing);  // elements take the mouse only in run mode
  }
  // The failed command in each round must stay silent: no message box, just no new element.
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Surface, MenuCommandsActOnTheSelection) {
  auto* a = Add<TRahmen>(QRect(10, 10, 40, 20), 1);
  auto* b = Add<TRahmen>(QRect(60, 10, 40, 20), 2);
  auto* c = Add(QRect(110, 10, 40, 20), 3);

  design->SelectElement(design->IndexOfElement(c));
  design->PopupMenuPopup();
  // Dialoge counts the property dialogs opened. The command also ends the selection, so the next
  // step starts from an empty one.
  design->MenuItems[0]->trigger();
  EXPECT_EQ(c->Dialoge, 1);
  EXPECT_TRUE(design->Auswahl.empty());

  design->SelectElement(design->IndexOfElement(a));
  design->PopupMenuPopup();
  design->MenuItems[1]->trigger();
  EXPECT_TRUE(a->BisteTransparent);
  EXPECT_FALSE(a->Hintergrund.isNull());

  // The transparency command leaves a selected, so b joins it here and the removal takes both.
  // That is why just the tag 3 remains.
  design->SelectElement(design->IndexOfElement(b));
  design->PopupMenuPopup();
  design->MenuItems[12]->trigger();
  EXPECT_EQ(Werte(), (std::vector<int>{3}));
  EXPECT_TRUE(design->Auswahl.empty());
}

TEST_F(Surface, BringToFrontAndSendToBackMoveTheSelectionInTheList) {
  // To the front, the selection is processed from its last member backwards: 1, 2, 3, 4 with 2 and
  // 4 selected moves 4, then 2, and gives 1, 3, 4, 2. To the back it goes forwards: 2 gives 2, 1,
  // 3, 4 and then 4 gives 4, 2, 1, 3.
  struct Case {
    std::vector<int> selected;
    bool toFront;
    std::vector<int> order;
  } cases[] = {
      {{2, 4}, true, {1, 3, 4, 2}},
      {{2, 4}, false, {4, 2, 1, 3}},
      {{1}, true, {2, 3, 4, 1}},
      {{4}, false, {4, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    design->Deselect(-1);
    while (!design->Elemente.empty()) design->DeleteElement(design->Elemente.front());
    // All four cover the same place, so the widget found there tells which one is really on top.
    for (int i = 1; i <= 4; ++i) Add(QRect(100, 100, 40, 20), i);
    // Tag v lies at index v - 1, and this holds for the second selection too because selecting
    // does not reorder the list.
    for (int v : c.selected) design->SelectElement(v - 1);
    if (c.toFront)
      design->BringSelectedToFront();
    else
      design->SendSelectedToBack();
    EXPECT_EQ(Werte(), c.order);
    QWidget* top = design->childAt(110, 110);
    TFP_Element* last = design->Elemente.back();
    EXPECT_TRUE(top == last || top == design->FrameOf(last));
  }
}

TEST_F(Surface, ClicksAndTheBandSelect) {
  auto* a = Add(QRect(50, 50, 40, 20));
  auto* b = Add(QRect(150, 50, 40, 20));
  auto* hidden = static_cast<TDesign*>(design->AddElement("TDesign"));
  hidden->setGeometry(250, 50, 40, 40);
  hidden->SetisVisible(false);

  // Elements are disabled in edit mode; the press goes through them to the surface.
  QTest::mouseClick(design, Qt::LeftButton, {}, QPoint(60, 60));
  ASSERT_EQ(Selected(), (std::vector<TFP_Element*>{a}));
  TSizer* frame = design->Auswahl[0];
  // The frame extends 6 pixels beyond the element on each side: 50 - 6 = 44, 40 + 12 = 52 and 20 +
  // 12 = 32.
  EXPECT_EQ(frame->geometry(), QRect(44, 44, 52, 32));
  EXPECT_EQ(a->parentWidget(), frame);
  EXPECT_EQ(a->pos(), QPoint(6, 6));
  EXPECT_TRUE(frame->Sizeable());

  // Shift adds to the selection. With more than one element selected no frame can be resized.
  QTest::mouseClick(design, Qt::LeftButton, Qt::ShiftModifier, QPoint(160, 60));
  EXPECT_EQ(Selected(), (std::vector<TFP_Element*>{a, b}));
  for (TSizer* s : design->Auswahl) EXPECT_FALSE(s->Sizeable());

  QTest::mouseClick(design, Qt::LeftButton, {}, QPoint(300, 250));
  EXPECT_TRUE(design->Auswahl.empty());
  EXPECT_EQ(a->parentWidget(), design);
  EXPECT_EQ(a->pos(), QPoint(50, 50));

  // A band from the lower right over both and the invisible area; the corner
  // that leaves the surface is kept inside.
  design->MouseDown(Qt::LeftButton, {}, QPoint(320, 80));
  design->MouseMove(Qt::LeftButton, {}, QPoint(-30, 65));
  // The x of -30 is held at 2. The band was drawn towards the upper left, so its corners must be
  // ordered before comparing. It covers just the lower part of the elements, rows 65 to 69, so
  // touching is enough to select; the invisible area is crossed too but stays out.
  EXPECT_EQ(design->Band.Normalized(), TRect(2, 65, 320, 80));
  design->MouseUp(Qt::LeftButton, {}, QPoint(-30, 65));
  EXPECT_EQ(Selected(), (std::vector<TFP_Element*>{a, b}));
}

TEST_F(Surface, ThePressThatSelectsAlsoDragsInGridSteps) {
  auto* a = Add(QRect(50, 50, 40, 20));
  design->SetRasterweite(8);
  design->MouseDown(Qt::LeftButton, {}, QPoint(60, 60));
  design->MouseMove(Qt::LeftButton, {}, QPoint(61, 60));
  // The pointer is now 24 right and 11 down from the press, which would carry the frame from 44,
  // 44 to 68, 55. The grid rounds down, not to the nearest step: 64 and 48.
  design->MouseMove(Qt::LeftButton, {}, QPoint(84, 71));
  design->MouseUp(Qt::LeftButton, {}, QPoint(84, 71));
  // Takes the element out of its frame, so that its position is again measured on the surface.
  design->Deselect(-1);
  // The frame lands on the grid; the element lies 6 pixels inside it.
  EXPECT_EQ(a->pos(), QPoint(64 + 6, 48 + 6));
}

TEST_F(Surface, AWindowPressOnAnElementSelectsItAndTheDragMovesIt) {
  // Through the window, as the platform delivers it: the press reaches the
  // disabled element first, the moves go on to the frame it now lies in.
  auto* a = Add(QRect(50, 50, 40, 20));
  // A grid of 1 switches snapping off in effect, so the distance can be checked to the pixel.
  design->SetRasterweite(1);
  QWindow* window = host.windowHandle();
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(60, 60));
  ASSERT_TRUE(design->isSelected(a));
  QTest::mouseMove(window, QPoint(62, 61));
  // The drag counts from the first move, not from the press: 92 - 62 = 30 and 81 - 61 = 20, which
  // takes the element from 50, 50 to 80, 70.
  QTest::mouseMove(window, QPoint(92, 81));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(92, 81));
  // BoundsOf answers in surface coordinates even though the element still lies in its frame.
  EXPECT_EQ(design->BoundsOf(a).TopLeft(), QPoint(80, 70));
  EXPECT_FALSE(design->Auswahl[0]->Moving);
}

TEST_F(Surface, TheBandIsDrawnOverTheElements) {
  auto* a = Add(QRect(90, 30, 40, 20));
  a->Farbe = clWhite;
  design->MouseDown(Qt::LeftButton, {}, QPoint(200, 10));
  design->MouseMove(Qt::LeftButton, {}, QPoint(100, 100));
  QImage image = design->grab().toImage();
  // The band's left edge (one pixel outside it, at x = 99) runs across the element.
  int inverted = 0;
  for (int y = 30; y < 50; ++y)
    if (image.pixelColor(99, y) == QColor(0, 0, 0)) ++inverted;
  // One dark pixel is enough, so the outline need not be solid. The next check, at a point inside
  // the band, shows that the band is not filled.
  EXPECT_GT(inverted, 0);
  EXPECT_EQ(image.pixelColor(120, 40), QColor(255, 255, 255));
  design->MouseUp(Qt::LeftButton, {}, QPoint(100, 100));
  // After the release no trace of the outline may remain on the element.
  image = design->grab().toImage();
  for (int y = 30; y < 50; ++y) EXPECT_EQ(image.pixelColor(99, y), QColor(255, 255, 255)) << y;
}

TEST_F(Surface, TransparentElementsShowTheSurfaceBehindThem) {
  // A window of another program over the same place must not show up.
  QWidget foreign;
  // The green window covers the host exactly. If the background were copied from the screen
  // instead of painted from the surface, green would turn up in the pixels checked below.
  foreign.setGeometry(QRect(host.mapToGlobal(QPoint(0, 0)), QSize(400, 300)));
  foreign.setAutoFillBackground(true);
  QPalette pal = foreign.palette();
  pal.setColor(QPalette::Window, Qt::green);
  foreign.setPalette(pal);
  foreign.show();

  auto* red = Add(QRect(20, 20, 40, 20));
  red->Farbe = clRed;
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    auto* clear = Add(QRect(40, 25, 40, 20));
    clear->SetBisteTransparent(true);
    if (selected) design->SelectElement(design->IndexOfElement(clear));
    design->RefreshTransparency();
    ASSERT_EQ(clear->Hintergrund.size(), QSize(40, 20));
    // Position 5, 5 in the element is 45, 30 on the surface, within the red element that spans 20
    // to 59 and 20 to 39. Position 30, 5 is 70, 30, to the right of it, where the bare surface
    // shows.
    EXPECT_EQ(clear->Hintergrund.pixelColor(5, 5), QColor(255, 0, 0));  // the red element behind it
    EXPECT_EQ(clear->Hintergrund.pixelColor(30, 5), ToQColor(clBtnFace));
    EXPECT_EQ(Pixel(clear, QPoint(5, 5)), QColor(255, 0, 0));
    // Refreshing must leave the selection and the visibility as they were.
    EXPECT_EQ(design->isSelected(clear), selected);
    EXPECT_FALSE(clear->isHidden());
    design->DeleteElement(clear);
  }
}

TEST_F(Surface, ElementsRectIsTheUnionAndDeselects) {
  EXPECT_EQ(design->ElementsRect(), TRect(0, 0, 0, 0));
  Add(QRect(30, 40, 40, 20));
  auto* b = Add(QRect(100, 20, 40, 20));
  design->SelectElement(design->IndexOfElement(b));
  // The elements span 30, 40 to 70, 60 and 100, 20 to 140, 40, with right and bottom exclusive.
  // The frame's margin of 6 around b must not enter the union, and b's position is usable only
  // outside the frame.
  EXPECT_EQ(design->ElementsRect(), TRect(30, 20, 140, 60));
  EXPECT_TRUE(design->Auswahl.empty());
}

TEST_F(Surface, DeletingASelectedElementTakesItsFrame) {
  auto* a = Add(QRect(30, 40, 40, 20));
  auto* b = Add(QRect(100, 40, 40, 20));
  design->SelectElement(0);
  design->SelectElement(1);
  design->DeleteElement(a);
  ASSERT_EQ(Selected(), (std::vector<TFP_Element*>{b}));
  // With one element left in the selection, its frame can be resized again.
  EXPECT_TRUE(design->Auswahl[0]->Sizeable());
  // DeleteSelected also removes an element that is no decoration; the menu alone holds that
  // restriction, by disabling its entry.
  design->DeleteSelected();
  EXPECT_TRUE(design->Elemente.empty());
  EXPECT_TRUE(design->Auswahl.empty());
}

TEST_F(Surface, EditAndRunModeSwitchTheElements) {
  auto* a = Add(QRect(30, 40, 40, 20));
  design->SelectElement(0);
  design->SetisEditing(false);
  EXPECT_TRUE(design->Auswahl.empty());
  EXPECT_TRUE(a->isEnabled());
  EXPECT_FALSE(a->userEdit);
  // In run mode the call is refused with false and no dialog is counted; after the return to edit
  // mode it succeeds.
  EXPECT_FALSE(a->EditProperties());
  EXPECT_EQ(a->Dialoge, 0);
  // No selection in run mode.
  design->MouseDown(Qt::LeftButton, {}, QPoint(40, 50));
  EXPECT_TRUE(design->Auswahl.empty());
  design->SetisEditing(true);
  EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(a->userEdit);
  EXPECT_TRUE(a->EditProperties());
}

TEST_F(Surface, AnElementRecordPlacedBeyondAnyFrontPanelIsAReadError) {
  RegisterElementKlassen();
  const char* klassen[] = {"TPLED",     "TLEDBAR", "TSchalter", "TPoti",       "TSlider",    "TMeter",
                           "TPLampe",   "T7Segment", "TCounter", "TNumDisplay", "THexInput",  "THexDisplay",
                           "TNumEingabe", "TFPGraf", "TFPXY",    "TBeschriftung", "TLogo",    "TRahmen",
                           "TFlaeche",  "TSkale",  "TTabelle",  "TStopUhr",    "TSchaltUhr"};
  // The limit is 1000000 in both directions and still allowed, while 1000001 is refused. The
  // extreme 32-bit values would also overflow once a width or height is added.
  struct Lage {
    int32_t left, top;
    bool gut;
  } lagen[] = {{INT32_MAX, 10, false}, {10, INT32_MAX, false}, {INT32_MIN, 10, false}, {1000001, 0, false},
               {0, -1000001, false},   {1000000, -1000000, true}, {40, 30, true}};
  for (const char* klasse : klassen) {
    // Supplies valid class-specific data for the records below, so that the position is the one
    // thing that varies.
    TFP_Element* vorlage = design->AddElement(QString::fromLatin1(klasse));
    ASSERT_TRUE(vorlage) << klasse;
    for (const Lage& l : lagen) {
      SCOPED_TRACE(std::string(klasse) + " at " + std::to_string(l.left) + ", " + std::to_string(l.top));
      TMemoryStream s;
      {
        TWriter w(s);
        w.WriteInteger(l.left);
        w.WriteInteger(l.top);
        vorlage->WriteData(s, w);
      }
      s.SetPosition(0);
      TFP_Element* e = design->AddElement(QString::fromLatin1(klasse));
      TReader r(s);
      if (l.gut) {
        design->ReadElement(e, s, 2, r);
        EXPECT_EQ(e->pos(), QPoint(l.left, l.top));
        // QRect keeps its right edge as left + width - 1, so this shows that the far position did
        // not wrap around.
        EXPECT_EQ(e->geometry().right(), l.left + e->width() - 1);
      } else {
        // A plain catch is used because the message is examined as well: it must quote the
        // coordinate out of range.
        try {
          design->ReadElement(e, s, 2, r);
          ADD_FAILURE() << "read without an error";
        } catch (const EReadError& err) {
          // Where left is 10 or 0 the fault lies in top, otherwise in left: 10, INT32_MAX expects
          // the top value in the text, and 1000001, 0 the left one.
          EXPECT_TRUE(err.Text.contains(QString::number(l.left == 10 || l.left == 0 ? l.top : l.left)))
              << err.Text.toStdString();
        }
      }
      // The element was added before the read, so it is removed here even when reading it failed.
      design->DeleteElement(e);
    }
    design->DeleteElement(vorlage);
  }
}
