/*
 * Tests TPlatine, the sheet on which components are placed, marked, dragged, copied and wired with
 * the mouse. The fixture shows a sheet in a window, Add puts a component with its pin stubs on it,
 * and Px converts logical points to the pixels that the simulated mouse events need. A stub is a
 * segment owned by a component, and many tests check one rule: stubs are marked, moved, rebuilt
 * and deleted together with their component. The last test tries this rule for each pixel around
 * the pin ends.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <functional>
#include <string>

#include "ClassRegistry.h"
#include "GrundBT.h"
#include "Platine.h"
#include "Selector.h"

namespace {
class TSheetBT : public TGrundBT {
  DECLARE_CLASS(TSheetBT, TGrundBT)
 public:
  TSheetBT() {
    Bezeichner = "S";
    HatEigenschaften = true;
    // Two inputs and one output make three stubs for each component; the counts in the mirror and
    // delete tests rest on this.
    SetEingangsAnz(2);
    SetAusgangsAnz(1);
  }
  // Counts the calls in place of opening a dialog that would wait for an answer.
  int dialogs = 0;
  void Eigenschaften() override { ++dialogs; }
};

// A sheet at zoom 5 (80 pixels per 254 units) in an 800 x 600 view.
class Sheet : public testing::Test {
 protected:
  void SetUp() override {
    RegisterClass<TSheetBT>();
    RegisterClass<TSegment>();
    view.resize(800, 600);
    sheet = new TPlatine(&view);
    sheet->Palette = &palette;
    sheet->Zwischenablage = &clipboard;
    // Stores the marks at the moment of the request, so a test can tell whether the marking came
    // before the popup.
    sheet->OnPopupRequest = [this](TPlatine*) { popups.push_back(MarkedComponents()); };
    view.show();
  }
  // Deleted by hand while the palette and the clipboard, to which the sheet holds pointers, still
  // exist. Qt takes the deleted child out of its parent, so view does not delete it again.
  void TearDown() override { delete sheet; }

  TSheetBT* Add(int x, int y) {
    auto* b = new TSheetBT;
    b->X = x;
    b->Y = y;
    // The stubs start at the pins, so the pins need their places before CreatePinStubs runs.
    b->LayoutPins();
    sheet->CreatePinStubs(b);
    // No test may begin with a marked stub, as that would distort the checks on marking.
    for (auto& pin : b->Eingaenge) pin->Segment->Markiert = false;
    for (auto& pin : b->Ausgaenge) pin->Segment->Markiert = false;
    sheet->NeueNummer(b);
    // Through these two hooks the sheet learns of changes to the pins and can replace the stubs,
    // for example when a test calls SetEingangsAnz.
    b->OnPinsChanged = [this](TIOBauteil* x) { sheet->PinsChanged(x); };
    b->OnPinsChanging = [this](TIOBauteil* x) { sheet->PinsChanging(x); };
    // The component goes into the list after its stubs. Rebuilding the stubs reverses that order,
    // which the last test makes use of.
    sheet->Append(b);
    return b;
  }

  // The pixel of a logical point on the sheet control.
  QPoint Px(QPoint logical) const { return sheet->LogicalToClient(logical); }
  QPoint Px(int x, int y) const { return Px({x, y}); }
  // The middle of the body's width and 20 units below its upper edge, away from the pins at the
  // sides.
  QPoint BodyOf(TSheetBT* b) const { return Px((b->Koerper.Left + b->Koerper.Right) / 2, b->Koerper.Top + 20); }

  // Keeps the order of the sheet's list, which is also the stacking order, and skips stubs and
  // wires.
  std::vector<TSheetBT*> Components() const {
    std::vector<TSheetBT*> out;
    for (TBauteil* b : sheet->Bauteile)
      if (auto* c = dynamic_cast<TSheetBT*>(b)) out.push_back(c);
    return out;
  }
  std::vector<TSheetBT*> MarkedComponents() const {
    std::vector<TSheetBT*> out;
    for (TSheetBT* c : Components())
      if (c->Markiert) out.push_back(c);
    return out;
  }
  // A pin without a stub counts as a failure, whichever state is asked for.
  bool StubsMarked(TSheetBT* b, bool m) const {
    for (auto* list : {&b->Eingaenge, &b->Ausgaenge})
      for (auto& pin : *list)
        if (!pin->Segment || pin->Segment->Markiert != m) return false;
    return true;
  }
  // Only the first end of a stub is compared with its pin.
  bool StubsAtPins(TSheetBT* b) const {
    for (auto* list : {&b->Eingaenge, &b->Ausgaenge})
      for (auto& pin : *list)
        if (!pin->Segment || pin->Segment->X1 != pin->X || pin->Segment->Y1 != pin->Y) return false;
    return true;
  }

  void Press(QPoint px, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    QTest::mousePress(sheet, button, mods, px);
  }
  void Release(QPoint px, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseRelease(sheet, button, mods, px);
  }
  void Move(QPoint px) { QTest::mouseMove(sheet, px); }

  QWidget view;
  TPlatine* sheet = nullptr;
  TLogPalette palette{{QColor(230, 240, 248), QColor(255, 255, 246), QColor(230, 230, 230), QColor(210, 210, 250)}};
  TMemoryStream clipboard;
  std::vector<std::vector<TSheetBT*>> popups;
};
}  // namespace

TEST(PlatineZoom, LimitsAndControlSize) {
  QWidget view;
  TPlatine sheet(&view);
  // Values beyond the limits are moved to the nearest one, 0.5 or 20, and not refused.
  sheet.SetZoom(25);
  EXPECT_EQ(sheet.Zoom, 20);
  sheet.SetZoom(0.3);
  EXPECT_EQ(sheet.Zoom, 0.5);
  sheet.SetZoom(1);
  EXPECT_EQ(sheet.width(), 1259);
  EXPECT_EQ(sheet.height(), 1259);
}

TEST(PlatineZoom, GridLinesLieAtLeastTenPixelsApart) {
  QWidget view;
  TPlatine sheet(&view);
  TCanvas c;
  sheet.SetZoom(0.5);
  sheet.SetMapping(c);
  // At zoom 0.5 there are 8 pixels to 254 units, so 320 units make 10.08 pixels, while 160 would
  // make only 5. At zoom 5, 40 units make 12.6 pixels and 20 would make 6.3.
  EXPECT_EQ(sheet.GridStep(c), 320);
  sheet.SetZoom(5);
  sheet.SetMapping(c);
  EXPECT_EQ(sheet.GridStep(c), 40);
}

TEST_F(Sheet, ClickMarksOneComponentWithItsStubs) {
  TSheetBT* a = Add(300, 300);
  TSheetBT* b = Add(1000, 300);
  Press(BodyOf(a));
  Release(BodyOf(a));
  EXPECT_EQ(MarkedComponents(), (std::vector<TSheetBT*>{a}));
  EXPECT_TRUE(StubsMarked(a, true));

  Press(BodyOf(b));
  Release(BodyOf(b));
  EXPECT_EQ(MarkedComponents(), (std::vector<TSheetBT*>{b}));
  // A click without Shift takes the mark from the other component and from its stubs as well.
  EXPECT_TRUE(StubsMarked(a, false));

  // Shift toggles, and a Shift-click that unmarks takes the stubs along.
  Press(BodyOf(a), Qt::LeftButton, Qt::ShiftModifier);
  Release(BodyOf(a), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(MarkedComponents().size(), 2u);
  Press(BodyOf(b), Qt::LeftButton, Qt::ShiftModifier);
  Release(BodyOf(b), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(MarkedComponents(), (std::vector<TSheetBT*>{a}));
  EXPECT_TRUE(StubsMarked(b, false));

  // An empty spot unmarks all.
  Press(Px(3000, 3000));
  Release(Px(3000, 3000));
  EXPECT_TRUE(MarkedComponents().empty());
}

TEST_F(Sheet, DragMovesInGridStepsAndStubsFollow) {
  TSheetBT* a = Add(300, 300);
  TSheetBT* b = Add(1000, 300);
  Press(BodyOf(a));
  Move(BodyOf(a) + QPoint(33, 2));  // 104.8 units right, 6.4 down
  Release(BodyOf(a) + QPoint(33, 2));
  // The way is rounded to the grid of 20 units: 104.8 is 5.2 steps and becomes 100, and 6.4
  // becomes 0.
  EXPECT_EQ(a->X, 400);
  EXPECT_EQ(a->Y, 300);
  EXPECT_TRUE(StubsAtPins(a));
  EXPECT_EQ(b->X, 1000);
}

TEST_F(Sheet, DragBeyondTheSheetEdgeSticks) {
  TSheetBT* a = Add(100, 300);
  QPoint start = BodyOf(a);
  Press(start);
  // 60 pixels are about 190 units. The move is refused as a whole: the component stays at 100 and
  // is not pushed up to the edge.
  Move(start - QPoint(60, 0));  // the pins would pass the left edge
  EXPECT_EQ(a->X, 100);
  // The way counts from the press and not from the last mouse position; otherwise coming back from
  // the refused move would shift the component to the right.
  Move(start - QPoint(6, 0));  // 19 units: rounds to one grid step left
  EXPECT_EQ(a->X, 80);
  Release(start - QPoint(6, 0));
}

TEST_F(Sheet, RubberBandMarksWhatItMeets) {
  TSheetBT* a = Add(300, 300);
  TSheetBT* b = Add(1000, 300);
  TSheetBT* c = Add(300, 2000);
  Press(Px(100, 100));
  Move(Px(950, 600));
  // The band exists only between press and release; the press has to hit an empty spot.
  ASSERT_TRUE(sheet->Selector);
  Release(Px(950, 600));
  EXPECT_EQ(MarkedComponents(), (std::vector<TSheetBT*>{a, b}));  // b's pins reach into the band
  EXPECT_FALSE(c->Markiert);
  EXPECT_FALSE(sheet->Selector);
}

TEST_F(Sheet, RightPressMarksTheItemAloneBeforeThePopup) {
  TSheetBT* a = Add(300, 300);
  TSheetBT* b = Add(1000, 300);
  sheet->Markiere(a, true);
  Press(BodyOf(b), Qt::RightButton);
  ASSERT_EQ(popups.size(), 1u);
  // The earlier mark on a is gone by the time of the request, which already comes with the press.
  EXPECT_EQ(popups[0], (std::vector<TSheetBT*>{b}));
}

TEST_F(Sheet, DoubleClickOpensPropertiesAndSwallowsTheNextPress) {
  TSheetBT* a = Add(300, 300);
  QTest::mouseDClick(sheet, Qt::LeftButton, {}, BodyOf(a));
  EXPECT_EQ(a->dialogs, 1);
  // The flag is used up again, so it cannot swallow a later, separate press.
  EXPECT_FALSE(sheet->DoppelKlick);
  EXPECT_FALSE(sheet->Ziehen);  // the press of the double click started no drag
}

TEST_F(Sheet, StackingOrder) {
  TSheetBT* a = Add(300, 300);
  TSheetBT* b = Add(1000, 300);
  TSheetBT* c = Add(2000, 300);
  sheet->Markiere(a, true);
  sheet->BringToFront();
  // The front is the end of the list; the components that are not marked keep their order.
  EXPECT_EQ(Components(), (std::vector<TSheetBT*>{b, c, a}));
  // Otherwise a would still be marked and move to the back together with c.
  sheet->MarkiereAlle(false);
  sheet->Markiere(c, true);
  sheet->SendToBack();
  EXPECT_EQ(Components(), (std::vector<TSheetBT*>{c, b, a}));
}

TEST_F(Sheet, MirrorRebuildsTheStubs) {
  TSheetBT* a = Add(300, 300);
  TSheetBT* b = Add(1000, 300);
  sheet->Markiere(a, true);
  sheet->Markiere(b, true);
  // Set by hand without a wire, to show that the mirroring resets it along with the new stubs.
  a->Eingaenge[0]->Verbunden = true;
  sheet->MirrorMarked();
  EXPECT_TRUE(a->Gespiegelt);
  EXPECT_FALSE(b->Gespiegelt);  // only the first marked component
  EXPECT_FALSE(a->Eingaenge[0]->Verbunden);
  EXPECT_TRUE(StubsAtPins(a));
  int stubs = 0;
  for (TBauteil* x : sheet->Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(x); s && s->Besitzer == a) ++stubs;
  // More than three would mean that old stubs were left on the sheet.
  EXPECT_EQ(stubs, 3);
}

TEST_F(Sheet, DeleteRemovesComponentsWithTheirStubsAndRenumbers) {
  TSheetBT* a = Add(300, 300);
  TSheetBT* b = Add(1000, 300);
  TSheetBT* c = Add(2000, 300);
  std::vector<TIOBauteil*> removed;
  sheet->OnEntferneBauteil = [&](TPlatine*, TIOBauteil* x) { removed.push_back(x); };
  sheet->Markiere(b, true);
  sheet->DeleteMarked();
  // The callback reports the component but not its stubs. Since b has left the sheet, only the
  // pointers are compared.
  EXPECT_EQ(removed, (std::vector<TIOBauteil*>{b}));
  EXPECT_EQ(Components(), (std::vector<TSheetBT*>{a, c}));
  EXPECT_EQ(a->Nummer, 1);
  EXPECT_EQ(c->Nummer, 2);
  EXPECT_EQ(sheet->Bauteile.size(), 2u + 6u);  // two components and their stubs
  // The handler refers to a local variable that is gone when TearDown deletes the sheet.
  sheet->OnEntferneBauteil = nullptr;
}

TEST_F(Sheet, CopyAndPasteAFloatingBlock) {
  TSheetBT* a = Add(300, 300);
  sheet->Markiere(a, true);
  sheet->CopyMarked();
  ASSERT_TRUE(sheet->ClipboardFilled());

  sheet->Einfuegen(clipboard, 2);
  ASSERT_EQ(sheet->Modus, pmEinfuegen);
  ASSERT_EQ(Components().size(), 2u);
  TSheetBT* pasted = Components().back();
  EXPECT_TRUE(pasted->Markiert);
  EXPECT_FALSE(a->Markiert);
  // The copy does not keep the number of its original but gets the next free one.
  EXPECT_EQ(pasted->Nummer, 2);

  sheet->Einfuegen(clipboard, 2);  // a block is already being placed
  EXPECT_EQ(Components().size(), 2u);

  // The block follows the mouse, centred on it, in grid steps.
  TRect before = pasted->GetBounds();
  // The mouse goes to the block's centre plus 1000 and 600 units, so the component moves from 300,
  // 300 to 1300, 900.
  QPoint target = Px(before.Center() + QPoint(1000, 600));
  Move(target);
  EXPECT_EQ(pasted->X, 1300);
  EXPECT_EQ(pasted->Y, 900);
  EXPECT_TRUE(StubsAtPins(pasted));
  // The release alone puts the block down; no press is needed before it.
  Release(target);
  EXPECT_EQ(sheet->Modus, pmAuswahl);
  EXPECT_FALSE(sheet->Ziehen);
}

TEST_F(Sheet, RightPressWhilePlacingDeletesTheBlock) {
  TSheetBT* a = Add(300, 300);
  sheet->Markiere(a, true);
  sheet->CopyMarked();
  // Starts from a mode other than the usual one, to show that ending the paste returns to the
  // earlier mode and not simply to selecting.
  sheet->Modus = sheet->AlterModus = pmZoom;
  sheet->Einfuegen(clipboard, 2);
  Press(Px(5000, 5000), Qt::RightButton);
  // Only the floating copy goes; the component it was copied from stays.
  EXPECT_EQ(Components(), (std::vector<TSheetBT*>{a}));
  EXPECT_EQ(sheet->Modus, pmZoom);
}

TEST_F(Sheet, PastingAnEmptyClipboardDoesNothing) {
  TMemoryStream tiny;
  // The two bytes are the integer 0, a count of no components.
  tiny.Write("\x02\x00", 2);
  sheet->Einfuegen(tiny, 2);
  EXPECT_EQ(sheet->Modus, pmAuswahl);
  EXPECT_TRUE(sheet->Bauteile.empty());
}

TEST_F(Sheet, RunningSheetIsGreyWithoutGrid) {
  Add(300, 300);
  sheet->RasterZeigen = true;
  sheet->Laeuft = true;
  QImage image = sheet->grab(QRect(0, 0, 60, 60)).toImage();
  EXPECT_EQ(QColor(image.pixel(30, 30)), QColor(128, 128, 128));
  sheet->Laeuft = false;
  image = sheet->grab(QRect(0, 0, 60, 60)).toImage();
  // Lies between two grid lines and so shows the plain ground, the second colour of the palette.
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(255, 255, 246));
  bool grid = false;
  // At this zoom the lines are about 12.6 pixels apart, so a row of 60 pixels must cross some of
  // them.
  for (int x = 0; x < 60; ++x)
    if (QColor(image.pixel(x, 5)) == QColor(230, 230, 230)) grid = true;
  EXPECT_TRUE(grid);
}

namespace {
// Every pin of a component gets a wire from its free end 200 units away from the body.
void WirePins(TPlatine* sheet, TIOBauteil* b) {
  for (auto* list : {&b->Eingaenge, &b->Ausgaenge})
    for (auto& pin : *list) {
      // The wire leads away from the body on whichever side the pin lies, so this also fits a
      // mirrored component.
      int away = pin->X < b->Koerper.Left ? -200 : 200;
      sheet->AddWire({pin->X, pin->Y}, {pin->X + away, pin->Y});
    }
  sheet->MarkiereAlle(false);
}

// A stub is marked exactly when its component is.
std::string MarkFaults(TPlatine* sheet) {
  // One entry for each stub whose mark differs from its owner's, so empty text means no fault.
  // Wires have no owner and are passed over.
  std::string out;
  for (TBauteil* x : sheet->Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(x); s && s->Besitzer && s->Markiert != s->Besitzer->Markiert)
      out += "stub " + std::to_string(s->PinIndex) + (s->Markiert ? " marked alone; " : " left behind; ");
  return out;
}
}  // namespace

// After the stubs were made anew (a mirror or another pin count) they lie
// behind their component in the list; a press beside a pin end must still
// never take a stub apart from its component.
TEST_F(Sheet, APressBesideAPinEndNeverMarksAStubAlone) {
  // Each change is made, the pins are wired, and the change is undone and
  // made again, so that the new stubs come after the wires in the list.
  auto mirror = [this](TSheetBT* b) {
    sheet->Markiere(b, true);
    sheet->MirrorMarked();
    sheet->MarkiereAlle(false);
  };
  const struct {
    const char* name;
    std::function<void(TSheetBT*)> change, again;
  } changes[] = {
      {"mirrored", mirror,
       [&](TSheetBT* b) {
         mirror(b);
         mirror(b);
       }},
      {"three inputs", [](TSheetBT* b) { b->SetEingangsAnz(3); },
       [](TSheetBT* b) {
         b->SetEingangsAnz(2);
         b->SetEingangsAnz(3);
       }},
  };
  for (const auto& change : changes)
    for (double zoom : {1.0, 2.5, 5.0, 20.0}) {
      SCOPED_TRACE(testing::Message() << change.name << " at zoom " << zoom);
      // Clears what the round before left behind, wires included, so each zoom starts on an empty
      // sheet.
      sheet->MarkiereAlle(true);
      sheet->DeleteMarked();
      sheet->SetZoom(zoom);
      TSheetBT* b = Add(1000, 1000);
      change.change(b);
      WirePins(sheet, b);
      change.again(b);
      // Ten units in pixels and a margin of 3. At zoom 5 that is about 6 pixels to each side, so
      // 13 x 13 presses around each pin end.
      int reach = sheet->Mapping().LengthToDevice(10) + 3;
      int step = sheet->Mapping().LengthToDevice(4 * sheet->Raster);
      // Collected once before the presses; this holds because each drag below ends where it began.
      std::vector<QPoint> ends;
      for (auto* list : {&b->Eingaenge, &b->Ausgaenge})
        for (auto& pin : *list) ends.push_back(Px(pin->X, pin->Y));
      for (QPoint end : ends)
        for (int dy = -reach; dy <= reach; ++dy)
          for (int dx = -reach; dx <= reach; ++dx) {
            QPoint px = end + QPoint(dx, dy);
            // Calls the sheet's handlers directly, without a round through Qt's events, so each
            // press lands on exactly this pixel.
            sheet->MouseDown(Qt::LeftButton, {}, px);
            std::string faults = MarkFaults(sheet);
            EXPECT_TRUE(faults.empty()) << faults << "at " << dx << "," << dy << " from the pin end";
            // A press here either marks and starts a drag or begins a wire; only the drag is
            // followed further.
            if (sheet->Modus == pmAuswahl && sheet->Ziehen) {
              // A drag there and back: the stubs stay on their pins all the way.
              sheet->MouseMove(Qt::LeftButton, {}, px + QPoint(step, step));
              EXPECT_TRUE(StubsAtPins(b)) << "dragged from " << dx << "," << dy;
              sheet->MouseMove(Qt::LeftButton, {}, px);
            }
            sheet->MouseUp(Qt::LeftButton, {}, px);
            if (sheet->Modus == pmVerbinden) {
              sheet->MouseDown(Qt::RightButton, {}, px);  // the wire ends
              sheet->MouseDown(Qt::RightButton, {}, px);  // back to select mode
            }
            // Stops here, since a sheet left in another mode would make the presses that follow
            // meaningless.
            ASSERT_EQ(sheet->Modus, pmAuswahl);
            sheet->MarkiereAlle(false);
          }
    }
}
