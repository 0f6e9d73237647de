/*
 * Checks wire editing at fixed coordinates. Most cases are rows of kWireCases: one parameterised
 * test takes a fresh TestSheet, runs the row's build and edit functions and compares the wires,
 * dots and pin connections left behind. The tests after it call single sheet operations directly,
 * draw wires with mouse events sent through Qt, and follow component numbers through a delete and
 * a paste.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "FadenKreuz.h"
#include "SheetHelper.h"
#include "Templine.h"

namespace {

// A component of its own class, so numbering per class can be seen.
class TTestGatter : public TGrundBT {
  DECLARE_CLASS(TTestGatter, TGrundBT)
};

// build prepares the sheet and may be empty; edit is the step under test. The wires may be listed
// in any order, and pin stubs are not among them. In pins each component gives its inputs, a bar
// and its outputs, 1 for connected: "0|1 1|0" is an output wired to the next component's input.
struct WireCase {
  const char* name;
  std::function<void(TestSheet&)> build;
  std::function<void(TestSheet&)> edit;
  std::vector<std::string> wires;  // "x1,y1-x2,y2", "*" marks a dot
  std::string pins;                // see TestSheet::PinSet
};

// Two collinear pieces with a stem below their meeting point (1100, 1000).
void BuildT(TestSheet& t) {
  t.Draw({1000, 1000}, {1200, 1000});
  // The stem starts inside the wire drawn before it and cuts it at x = 1100. Three ends then meet
  // there, so each piece carries a dot at that point.
  t.Draw({1100, 1000}, {1100, 1200});
}

// A component whose input pin is at (960, 1040) and output pin at (1140, 1040).
TGrundBT* BuildComponent(TestSheet& t) { return t.Component(1000, 1000, 1, 1); }

// Two components, the first one's output at (1140, 1040) wired to the
// second one's input at (1360, 1040).
void BuildTwoComponents(TestSheet& t) {
  t.Component(1000, 1000, 1, 1);
  t.Component(1400, 1000, 1, 1);
  t.Draw({1140, 1040}, {1360, 1040});
}

// A piece from (1100, 1000) to (1300, 1000) whose ends are T-junctions on
// two vertical wires.
void BuildTwoJunctions(TestSheet& t) {
  t.Draw({1100, 900}, {1100, 1200});
  t.Draw({1300, 900}, {1300, 1200});
  // Drawn last, so that its ends cut both verticals at y = 1000.
  t.Draw({1100, 1000}, {1300, 1000});
}
// What BuildTwoJunctions leaves: the crosspiece and two halves of each vertical, five pieces with
// dots wherever three ends meet. Cases that lay another wire exactly over the crosspiece must come
// back to this same set.
const std::vector<std::string> kTwoJunctions = {"*1100,1000-1300,1000*", "1100,900-1100,1000*", "*1100,1000-1100,1200",
                                                "1300,900-1300,1000*", "*1300,1000-1300,1200"};

// Gives the first in item order, or nullptr on a sheet without components; the cases call it only
// after building one.
TGrundBT* FirstComponent(TestSheet& t) {
  for (TBauteil* b : t.sheet->Bauteile)
    if (auto* g = dynamic_cast<TGrundBT*>(b)) return g;
  return nullptr;
}

const WireCase kWireCases[] = {
    {"StemOntoTheMiddleSplitsTheWire", [](TestSheet& t) { t.Draw({1000, 1000}, {1200, 1000}); },
     [](TestSheet& t) { t.Draw({1100, 1000}, {1100, 1200}); },
     {"1000,1000-1100,1000*", "*1100,1000-1200,1000", "*1100,1000-1100,1200"},
     ""},
    {"WireAcrossTheEndOfAStemIsSplit", [](TestSheet& t) { t.Draw({1100, 1000}, {1100, 1200}); },
     [](TestSheet& t) { t.Draw({1000, 1000}, {1200, 1000}); },
     {"1000,1000-1100,1000*", "*1100,1000-1200,1000", "*1100,1000-1100,1200"},
     ""},
    {"DeletingTheStemMergesTheRemainders", BuildT, [](TestSheet& t) { t.Delete({t.WireAt({1100, 1100})}); },
     {"1000,1000-1200,1000"},
     ""},
    {"DeletingTwoWiresOfAJunctionClearsItsDot", BuildT,
     [](TestSheet& t) { t.Delete({t.WireAt({1050, 1000}), t.WireAt({1150, 1000})}); },
     {"1100,1000-1100,1200"},
     ""},
    {"DraggingTheStemAwayMergesTheRemainders", BuildT, [](TestSheet& t) { t.Drag({1100, 1150}, {0, 100}); },
     {"1000,1000-1200,1000", "1100,1100-1100,1300"},
     ""},
    {"EndToEndPiecesMerge", [](TestSheet& t) { t.Draw({1000, 1000}, {1100, 1000}); },
     [](TestSheet& t) { t.Draw({1200, 1000}, {1100, 1000}); },
     {"1000,1000-1200,1000"},
     ""},
    {"EndToEndPiecesStayApartAtAThirdWire",
     [](TestSheet& t) {
       t.Draw({1000, 1000}, {1100, 1000});
       // Has to be there before the edit: its end makes three at (1100, 1000), which keeps the two
       // horizontal pieces from merging.
       t.Draw({1100, 1000}, {1100, 1200});
     },
     [](TestSheet& t) { t.Draw({1100, 1000}, {1200, 1000}); },
     {"1000,1000-1100,1000*", "*1100,1000-1200,1000", "*1100,1000-1100,1200"},
     ""},
    {"OverlappingPiecesMerge", [](TestSheet& t) { t.Draw({1000, 1000}, {1200, 1000}); },
     [](TestSheet& t) { t.Draw({1100, 1000}, {1300, 1000}); },
     {"1000,1000-1300,1000"},
     ""},
    {"ZeroLengthPieceStaysAtAHorizontalEnd", [](TestSheet& t) { t.Draw({1000, 1000}, {1100, 1000}); },
     [](TestSheet& t) { t.Draw({1100, 1000}, {1100, 1000}); },
     {"1000,1000-1100,1000", "1100,1000-1100,1000"},
     ""},
    {"ZeroLengthPieceMergesIntoAVerticalWire", [](TestSheet& t) { t.Draw({1000, 1000}, {1000, 1100}); },
     [](TestSheet& t) { t.Draw({1000, 1100}, {1000, 1100}); },
     {"1000,1000-1000,1100"},
     ""},
    {"MarkedPairDraggedTogetherStaysApart",
     [](TestSheet& t) {
       t.Draw({1000, 1000}, {1100, 1000});
       t.Draw({1100, 1000}, {1100, 1200});
       // Stays separate from the first piece because the stem already ends at (1100, 1000).
       t.Draw({1100, 1000}, {1200, 1000});
     },
     [](TestSheet& t) {
       // Both pieces are marked, so at (1100, 900) they stay two although only their two ends meet
       // there. The stem is left with a single end and loses its dot.
       t.sheet->Markiere(t.WireAt({1050, 1000}), true);
       t.sheet->Markiere(t.WireAt({1150, 1000}), true);
       t.Drag({1050, 1000}, {0, -100});
     },
     {"1000,900-1100,900", "1100,900-1200,900", "1100,1000-1100,1200"},
     ""},
    {"AMarkedWireCutByADragStaysMarkedAsAWhole",
     [](TestSheet& t) {
       t.Draw({1100, 900}, {1100, 1000});
       t.Draw({1000, 1100}, {1200, 1100});
     },
     [](TestSheet& t) {
       t.Drag({1050, 1100}, {0, -100});  // the stem's end now lies inside the wire
       // Both halves of the cut wire are still marked, so grabbing the left one takes the right
       // one along to y = 1200. As a marked pair they are not merged there.
       t.Drag({1050, 1000}, {0, 200});
     },
     {"1000,1200-1100,1200", "1100,1200-1200,1200", "1100,900-1100,1000"},
     ""},
    {"MarkedPairIsNotSplit", nullptr,
     [](TestSheet& t) {
       // NewSegment only places a piece, without merging or splitting, so the case decides what is
       // marked before NormalizeWires runs. The second piece ends in the middle of the first, but
       // with both marked nothing is cut.
       t.sheet->Markiere(t.sheet->NewSegment({1000, 1000}, {1200, 1000}), true);
       t.sheet->Markiere(t.sheet->NewSegment({1100, 800}, {1100, 1000}), true);
       t.sheet->NormalizeWires();
     },
     {"1000,1000-1200,1000", "1100,800-1100,1000"},
     ""},
    {"MarkedStemSplitsAnUnmarkedWire", nullptr,
     [](TestSheet& t) {
       t.sheet->NewSegment({1000, 1000}, {1200, 1000});
       // Only the stem is marked here. One unmarked piece in a pair is enough for the cut at
       // (1100, 1000), and the three ends there get their dots.
       t.sheet->Markiere(t.sheet->NewSegment({1100, 800}, {1100, 1000}), true);
       t.sheet->NormalizeWires();
     },
     {"1000,1000-1100,1000*", "*1100,1000-1200,1000", "1100,800-1100,1000*"},
     ""},
    // The pieces that a new wire joins may carry dots at their far ends, where
    // wires meet that the new wire does not touch.
    {"BridgingKeepsTheFarJunctionDot",
     [](TestSheet& t) {
       t.Draw({1000, 1000}, {1100, 1000});
       t.Draw({1200, 1000}, {1300, 1000});
       // Drawn before the piece to its right, so that 1200-1300 and 1300-1400 do not become one.
       // The bridge later joins 1000-1100 and 1200-1300 into one piece, which must bring the dot
       // at x = 1300 along.
       t.Draw({1300, 1000}, {1300, 1100});
       t.Draw({1300, 1000}, {1400, 1000});
     },
     [](TestSheet& t) { t.Draw({1100, 1000}, {1200, 1000}); },
     {"1000,1000-1300,1000*", "*1300,1000-1300,1100", "*1300,1000-1400,1000"},
     ""},
    {"CuttingKeepsTheFarJunctionDot",
     [](TestSheet& t) {
       // Again the vertical comes first, to keep the horizontals apart at x = 1300. The cut at x =
       // 1100 makes a new right-hand piece, and that one has to inherit the dot at its far end.
       t.Draw({1300, 1000}, {1300, 1100});
       t.Draw({1000, 1000}, {1300, 1000});
       t.Draw({1300, 1000}, {1400, 1000});
     },
     [](TestSheet& t) { t.Draw({1100, 900}, {1100, 1000}); },
     {"1000,1000-1100,1000*", "*1100,1000-1300,1000*", "1100,900-1100,1000*", "*1300,1000-1300,1100",
      "*1300,1000-1400,1000"},
     ""},
    {"LoadedWiresGetTheirDotsAndPinConnections", [](TestSheet& t) { BuildComponent(t); },
     [](TestSheet& t) {
       // As a project file leaves them: in normal form, no dots, pins unconnected.
       t.sheet->NewSegment({800, 1040}, {960, 1040});
       t.sheet->NewSegment({800, 900}, {800, 1040});
       t.sheet->NewSegment({800, 1040}, {800, 1200});
       // Three ends meet at (800, 1040), so all three get a dot. At (960, 1040) the wire meets
       // only the pin's stub: two ends, which means no dot but a connected input.
       t.sheet->RecomputeConnections();
     },
     {"*800,1040-960,1040", "*800,1040-800,1200", "800,900-800,1040*"},
     "1|0"},
    {"WireEndingOnAPinConnectsIt", [](TestSheet& t) { BuildComponent(t); },
     [](TestSheet& t) { t.Draw({800, 1040}, {960, 1040}); },
     {"800,1040-960,1040"},
     "1|0"},
    {"VerticalWireEndingOnAPinKeepsTheStub", [](TestSheet& t) { BuildComponent(t); },
     [](TestSheet& t) { t.Draw({960, 900}, {960, 1040}); },
     {"960,900-960,1040"},
     "1|0"},
    {"WireThroughAPinIsCutThere", [](TestSheet& t) { BuildComponent(t); },
     [](TestSheet& t) { t.Draw({960, 900}, {960, 1200}); },
     {"960,900-960,1040*", "*960,1040-960,1200"},
     "1|0"},
    {"WireNearAPinDoesNotConnect", [](TestSheet& t) { BuildComponent(t); },
     [](TestSheet& t) { t.Draw({800, 1060}, {960, 1060}); },
     {"800,1060-960,1060"},
     "0|0"},
    {"DeletingTheWireDisconnectsThePin",
     [](TestSheet& t) {
       BuildComponent(t);
       // Ends exactly on the input pin, so the pin is connected before the edit and the delete has
       // something to undo.
       t.Draw({800, 1040}, {960, 1040});
     },
     [](TestSheet& t) { t.Delete({t.WireAt({880, 1040})}); },
     {},
     "0|0"},
    {"DraggingTheComponentAwayDisconnectsIt",
     [](TestSheet& t) {
       BuildComponent(t);
       // The input moves from (960, 1040) to (960, 1240) while this wire stays behind with a free
       // end.
       t.Draw({800, 1040}, {960, 1040});
     },
     [](TestSheet& t) { t.Drag({1050, 1040}, {0, 200}); },
     {"800,1040-960,1040"},
     "0|0"},
    {"DraggingAPinOntoAWireEndConnectsIt",
     [](TestSheet& t) {
       BuildComponent(t);
       // Lies where the input will arrive: 1040 + 200 = 1240.
       t.Draw({800, 1240}, {960, 1240});
     },
     [](TestSheet& t) { t.Drag({1050, 1040}, {0, 200}); },
     {"800,1240-960,1240"},
     "1|0"},
    {"DraggingComponentAndWireTogetherKeepsThemConnected",
     [](TestSheet& t) {
       BuildComponent(t);
       t.Draw({800, 1040}, {960, 1040});
     },
     [](TestSheet& t) {
       t.sheet->Markiere(FirstComponent(t), true);
       t.sheet->Markiere(t.WireAt({880, 1040}), true);
       // The pin and the wire's end travel together from (960, 1040) to (960, 1240), so the
       // connection has to survive the move.
       t.Drag({1050, 1040}, {0, 200});
     },
     {"800,1240-960,1240"},
     "1|0"},
    {"DeletingAComponentClearsTheDotsAtItsPin",
     [](TestSheet& t) {
       BuildComponent(t);
       t.Draw({800, 1040}, {960, 1040});
       // Makes three ends at the pin, counting the stub, and so dots. With the component gone two
       // remain; they lose the dots but, being at right angles, do not merge.
       t.Draw({960, 1040}, {960, 1200});
     },
     [](TestSheet& t) { t.Delete({FirstComponent(t)}); },
     {"800,1040-960,1040", "960,1040-960,1200"},
     ""},
    {"MoreInputsOnAMarkedComponent",
     [](TestSheet& t) {
       BuildComponent(t);
       t.Draw({800, 1040}, {960, 1040});
       t.Draw({1140, 1040}, {1300, 1040});
     },
     [](TestSheet& t) {
       TGrundBT* g = FirstComponent(t);
       t.sheet->Markiere(g, true);
       // The first input stays at (960, 1040) and keeps its wire, the new second one is free, and
       // the output leaves its wire behind: "10|0".
       g->SetEingangsAnz(2);  // the output moves to (1140, 1060)
     },
     {"1140,1040-1300,1040", "800,1040-960,1040"},
     "10|0"},
    {"MoreInputsOnAnUnmarkedComponentClearTheDotsAtItsOldPin",
     [](TestSheet& t) {
       BuildComponent(t);
       t.Draw({1140, 1040}, {1300, 1040});
       // With the stub this makes three ends at the output. Once the output has moved down, two
       // wire ends remain at (1140, 1040) and their dots must go, although no wire was edited.
       t.Draw({1140, 1040}, {1140, 900});
     },
     [](TestSheet& t) { FirstComponent(t)->SetEingangsAnz(2); },
     {"1140,1040-1300,1040", "1140,900-1140,1040"},
     "00|0"},
    {"MirroringConnectsTheOtherSide",
     [](TestSheet& t) {
       BuildComponent(t);
       t.Draw({800, 1040}, {960, 1040});
     },
     [](TestSheet& t) {
       t.sheet->Markiere(FirstComponent(t), true);
       // The input and output change sides, so the output now sits at (960, 1040) where the wire
       // ends: "0|1".
       t.sheet->MirrorMarked();
     },
     {"800,1040-960,1040"},
     "0|1"},
    {"MirroringClearsTheDotsAtTheOldPin",
     [](TestSheet& t) {
       // Two inputs put the single output halfway between them, at y = 1060. After mirroring it
       // misses the wires at y = 1040 by 20, so nothing is connected.
       t.Component(1000, 1000, 2, 1);  // inputs at (960, 1040) and (960, 1080)
       t.Draw({800, 1040}, {960, 1040});
       t.Draw({960, 1040}, {960, 900});
     },
     [](TestSheet& t) {
       t.sheet->Markiere(FirstComponent(t), true);
       t.sheet->MirrorMarked();  // the output comes to (960, 1060)
     },
     {"800,1040-960,1040", "960,900-960,1040"},
     "00|0"},
    // A wire drawn over another one never stays doubled: overlapping pieces
    // become one, whatever meets at their ends.
    {"AWireDrawnTwiceBetweenTwoPinsIsOneWire", BuildTwoComponents,
     [](TestSheet& t) { t.Draw({1140, 1040}, {1360, 1040}); },
     {"1140,1040-1360,1040"},
     "0|1 1|0"},
    {"DeletingAWireDrawnTwiceRemovesIt", BuildTwoComponents,
     [](TestSheet& t) {
       t.Draw({1140, 1040}, {1360, 1040});
       // One delete must be enough: were the second wire lying doubled over the first, a piece
       // would remain and both pins would stay connected.
       t.Delete({t.WireAt({1250, 1040})});
     },
     {},
     "0|0 0|0"},
    {"AFreeWireDraggedOntoAPieceBetweenTwoJunctionsMergesIntoIt",
     [](TestSheet& t) {
       BuildTwoJunctions(t);
       // Starts 100 above the tops of the verticals, so it touches nothing until the drag puts it
       // exactly on the crosspiece.
       t.Draw({1100, 800}, {1300, 800});
     },
     [](TestSheet& t) { t.Drag({1200, 800}, {0, 200}); }, kTwoJunctions, ""},
    {"AWireDrawnAcrossAPieceBetweenTwoJunctionsIsNotDoubled", BuildTwoJunctions,
     [](TestSheet& t) { t.Draw({1000, 1000}, {1400, 1000}); },
     {"1000,1000-1100,1000*", "*1100,1000-1300,1000*", "*1300,1000-1400,1000", "1100,900-1100,1000*",
      "*1100,1000-1100,1200", "1300,900-1300,1000*", "*1300,1000-1300,1200"},
     ""},
    {"AWireFromAJunctionBeyondTheNextIsNotDoubled", BuildTwoJunctions,
     [](TestSheet& t) { t.Draw({1100, 1000}, {1400, 1000}); },
     {"*1100,1000-1300,1000*", "*1300,1000-1400,1000", "1100,900-1100,1000*", "*1100,1000-1100,1200",
      "1300,900-1300,1000*", "*1300,1000-1300,1200"},
     ""},
    {"AWireDrawnTwiceOverAPieceBetweenTwoJunctionsIsOneWire", BuildTwoJunctions,
     [](TestSheet& t) { t.Draw({1300, 1000}, {1100, 1000}); }, kTwoJunctions, ""},
    {"AWireOverlappingTheStemOfAJunctionKeepsTheJunction", BuildT,
     [](TestSheet& t) { t.Draw({1100, 800}, {1100, 1100}); },
     {"1000,1000-1100,1000*", "*1100,1000-1200,1000", "1100,800-1100,1000*", "*1100,1000-1100,1200"},
     ""},
    {"PastedBlockIsConnectedWhereItIsPlaced",
     [](TestSheet& t) {
       BuildComponent(t);
       t.Draw({800, 1040}, {960, 1040});
       // Runs past the spot where the copy's output will land, at y = 1040 + 400 = 1440, and is
       // cut there into 1040-1440 and 1440-1500. It is not marked for copying, so the copy
       // connects to this original wire.
       t.Draw({1140, 1040}, {1140, 1500});
     },
     [](TestSheet& t) {
       t.sheet->Markiere(FirstComponent(t), true);
       t.sheet->Markiere(t.WireAt({880, 1040}), true);
       t.sheet->CopyMarked();
       t.sheet->Einfuegen(t.clipboard, 2);
       // Down by 400: the copy's output lands on the inside of the vertical wire.
       QPoint to = t.Px(t.sheet->Anker + QPoint(0, 400));
       // The pasted block follows the mouse and is put down when the button is released; only then
       // is it joined to the wires around it.
       t.sheet->MouseMove(Qt::NoButton, Qt::NoModifier, to);
       t.sheet->MouseUp(Qt::LeftButton, Qt::NoModifier, to);
     },
     {"*1140,1440-1140,1500", "1140,1040-1140,1440*", "800,1040-960,1040", "800,1440-960,1440"},
     "1|1 1|1"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WireCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

class WireScenario : public ::testing::TestWithParam<WireCase> {};

TEST_P(WireScenario, GivesTheExpectedWiresDotsAndPins) {
  const WireCase& c = GetParam();
  TestSheet t;
  // An empty std::function throws when called, and some rows have no build step.
  if (c.build) c.build(t);
  c.edit(t);
  std::vector<std::string> expected = c.wires;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(t.WireSet(), expected);
  EXPECT_EQ(t.PinSet(), c.pins);
  // A piece left on the list would be counted in the next edit.
  EXPECT_TRUE(t.sheet->Arbeitsliste.empty());
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Edits, WireScenario, ::testing::ValuesIn(kWireCases),
                         [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.name); });

TEST(WireEditing, StubsOfAnUnmarkedComponentStayUnmarkedAfterItsPinsChange) {
  TestSheet t;
  TGrundBT* g = t.Component(1000, 1000, 1, 1);
  t.Draw({800, 1040}, {960, 1040});
  g->SetEingangsAnz(3);
  g->SetAusgangsAnz(2);
  // Covers the stubs as well, since they are items of the sheet. Both setters above replace them
  // while the component is unmarked.
  for (TBauteil* b : t.sheet->Bauteile) EXPECT_FALSE(b->Markiert) << b->ClassName();
  EXPECT_EQ(t.PinSet(), "100|00");
}

TEST(WireEditing, AWireTouchingTwoMarkedSegmentsJoinsTheWorkListOnce) {
  TestSheet t;
  TSegment* u = t.sheet->NewSegment({1000, 1000}, {1200, 1000});
  TSegment* m1 = t.sheet->NewSegment({1000, 900}, {1000, 1000});
  TSegment* m2 = t.sheet->NewSegment({1200, 1000}, {1200, 1100});
  t.sheet->CollectTouching(m1);
  // u also touches m2, at its other end. A second entry would count its ends twice, so that two
  // meeting ends could look like a junction.
  t.sheet->CollectTouching(m2);
  EXPECT_EQ(std::count(t.sheet->Arbeitsliste.begin(), t.sheet->Arbeitsliste.end(), u), 1);
  t.sheet->ClearWork();
}

TEST(WireEditing, RemovingASegmentTakesItOffTheWorkListAndItsPin) {
  TestSheet t;
  TGrundBT* g = t.Component(1000, 1000, 1, 0);
  TSegment* stub = g->Eingaenge[0]->Segment;
  ASSERT_NE(stub, nullptr);
  t.sheet->AddToWork(stub);
  t.sheet->Entferne(stub);
  // Both the work list and the pin refer to the stub, and either would go on pointing at a piece
  // the sheet no longer holds.
  EXPECT_TRUE(t.sheet->Arbeitsliste.empty());
  EXPECT_EQ(g->Eingaenge[0]->Segment, nullptr);
}

TEST(WireEditing, PinEndIsTheSquareAroundThePin) {
  TestSheet t;
  t.Component(1000, 1000, 1, 1);
  struct Probe {
    QPoint p;
    bool hit;
  };
  // For the pin at (960, 1040) the hits run from 950 to 969 across and from 1030 to 1049 down: 10
  // to each side, with the lower bound included and the upper one not. The last probe lies inside
  // the component, away from both pins.
  const Probe probes[] = {{{960, 1040}, true},  {{950, 1030}, true},  {{969, 1049}, true},  {{970, 1040}, false},
                          {{960, 1050}, false}, {{949, 1040}, false}, {{1140, 1040}, true}, {{1050, 1040}, false}};
  for (const Probe& p : probes) EXPECT_EQ(t.sheet->PinEndAt(p.p), p.hit) << p.p.x() << "," << p.p.y();
}

TEST(WireEditing, OrthoEndFollowsTheLongerOffset) {
  struct Case {
    QPoint start, mouse, end;
  };
  // The larger absolute offset sets the direction, and the other coordinate stays that of the
  // start. From (100, 100) to (-20, 90) the offsets are -120 and -10, so the piece is horizontal
  // and ends at (-20, 100).
  const Case cases[] = {
      {{0, 0}, {30, 100}, {0, 100}},
      {{0, 0}, {100, 30}, {100, 0}},
      {{0, 0}, {50, -50}, {0, -50}},  // a tie draws a vertical piece
      {{100, 100}, {-20, 90}, {-20, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(TPlatine::OrthoEnd(c.start, c.mouse), c.end) << c.mouse.x() << "," << c.mouse.y();
}

TEST(WireDrawing, MouseDrawsPiecesOnTheRealSheet) {
  TestSheet t;
  // Set directly, which does not count as a mode change; the counts checked below rely on that.
  t.sheet->Modus = pmVerbinden;
  QTest::mousePress(t.sheet, Qt::LeftButton, Qt::NoModifier, t.Px({1000, 1000}));
  ASSERT_TRUE(t.sheet->Templine);
  EXPECT_EQ(t.sheet->Templine->Stiftbreite, 5);
  EXPECT_TRUE(t.sheet->ZeichnetLeitung);

  QTest::mouseMove(t.sheet, t.Px({1041, 1102}));
  ASSERT_TRUE(t.sheet->FadenKreuz);
  EXPECT_EQ(t.sheet->FadenKreuz->Position, QPoint(1040, 1100));
  EXPECT_TRUE(t.sheet->FadenKreuz->Gezeigt);
  // The crosshair snaps to (1040, 1100). From (1000, 1000) that is 40 across and 100 down, so the
  // line is drawn vertically and ends at x = 1000.
  EXPECT_EQ(t.sheet->Templine->Ende, QPoint(1000, 1100));

  QTest::mousePress(t.sheet, Qt::LeftButton, Qt::NoModifier, t.Px({1041, 1102}));
  // The next piece starts where the last one ended.
  QTest::mousePress(t.sheet, Qt::LeftButton, Qt::NoModifier, t.Px({1213, 1090}));
  // The second piece starts at (1000, 1100). Its mouse offset is mostly horizontal, so it keeps y
  // = 1100, and x = 1213 snaps to 1220.
  EXPECT_EQ(t.WireSet(), (std::vector<std::string>{"1000,1000-1000,1100", "1000,1100-1220,1100"}));

  // The first right click only ends the chain of pieces and stays in wire mode. It takes a second
  // one, with no line in progress, to return to selection and hide the crosshair.
  QTest::mousePress(t.sheet, Qt::RightButton, Qt::NoModifier, t.Px({1213, 1090}));
  EXPECT_FALSE(t.sheet->ZeichnetLeitung);
  EXPECT_FALSE(t.sheet->Templine);
  EXPECT_EQ(t.sheet->Modus, pmVerbinden);
  EXPECT_EQ(t.modeChanges, 0);

  QTest::mousePress(t.sheet, Qt::RightButton, Qt::NoModifier, t.Px({1213, 1090}));
  EXPECT_EQ(t.sheet->Modus, pmAuswahl);
  EXPECT_EQ(t.modeChanges, 1);
  EXPECT_FALSE(t.sheet->FadenKreuz->Gezeigt);
}

TEST(WireDrawing, APressOnAPinEndStartsAWireThere) {
  TestSheet t;
  TGrundBT* g = t.Component(1000, 1000, 1, 1);
  t.sheet->Modus = pmAuswahl;
  // Five units off the pin at (960, 1040) in both directions, still within its square. The press
  // switches to wire mode by itself and must not mark the component.
  QTest::mousePress(t.sheet, Qt::LeftButton, Qt::NoModifier, t.Px({955, 1045}));
  EXPECT_EQ(t.sheet->Modus, pmVerbinden);
  EXPECT_EQ(t.modeChanges, 1);
  EXPECT_FALSE(g->Markiert);
  QTest::mouseMove(t.sheet, t.Px({805, 1050}));
  QTest::mousePress(t.sheet, Qt::LeftButton, Qt::NoModifier, t.Px({805, 1050}));
  // The wire begins at the pin itself rather than at the pressed point: its right end is (960,
  // 1040), and y stays 1040 although the mouse ended at 1050.
  EXPECT_EQ(t.WireSet(), std::vector<std::string>{"800,1040-960,1040"});
  EXPECT_EQ(t.PinSet(), "1|0");
}

TEST(Numbering, DeleteRenumbersTheClassAndAPasteTakesTheNextNumber) {
  RegisterClass<TTestGatter>();
  std::vector<TIOBauteil*> renamed;  // outlives the sheet, which renumbers while it goes
  TestSheet t;
  t.sheet->OnRenummeriert = [&](TIOBauteil* b) { renamed.push_back(b); };
  TGrundBT* a = t.Component(1000, 1000, 1, 1);
  TGrundBT* b = t.Component(1000, 1400, 1, 1);
  // Built by hand because it needs its own class. The number is given before the component is
  // appended.
  auto* other = new TTestGatter;
  other->X = 1400;
  other->Y = 1000;
  other->SetEingangsAnz(2);
  t.sheet->CreatePinStubs(other);
  t.sheet->NeueNummer(other);
  t.sheet->Append(other);
  TGrundBT* c = t.Component(1000, 1800, 1, 1);
  EXPECT_EQ(a->Nummer, 1);
  EXPECT_EQ(b->Nummer, 2);
  EXPECT_EQ(c->Nummer, 3);
  // It came after two others, yet starts at 1 because each class counts for itself.
  EXPECT_EQ(other->Nummer, 1);

  t.Delete({b});
  EXPECT_EQ(a->Nummer, 1);
  EXPECT_EQ(c->Nummer, 2);
  EXPECT_EQ(other->Nummer, 1);
  // The delete closes the gap, so c goes from 3 to 2. The handler is also called for a, whose
  // number stays 1, but not for the other class, and creating components did not call it.
  EXPECT_EQ(renamed, (std::vector<TIOBauteil*>{a, c}));

  t.sheet->MarkiereAlle(false);
  t.sheet->Markiere(a, true);
  t.sheet->CopyMarked();
  t.sheet->Einfuegen(t.clipboard, 2);
  EXPECT_EQ(t.sheet->Modus, pmEinfuegen);
  // The copy is put down 600 to the right of the original: 1000 + 600 = 1600. Its number follows
  // the highest one left in its class, 2, and becomes 3.
  QPoint to = t.Px(t.sheet->Anker + QPoint(600, 0));
  t.sheet->MouseMove(Qt::NoButton, Qt::NoModifier, to);
  t.sheet->MouseUp(Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(t.sheet->Modus, pmAuswahl);
  // The pasted component is expected as the last item; the check against a below makes sure it is
  // not the original.
  auto* pasted = dynamic_cast<TGrundBT*>(t.sheet->Bauteile.back());
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(pasted, a);
  EXPECT_EQ(pasted->Nummer, 3);
  EXPECT_EQ(pasted->X, 1600);
}

}  // namespace
