/*
 * Builds small circuits on a TPlatine, runs them, and checks which output an input is bound to,
 * the order in which components pass, and the state a stop leaves. A circuit is placed and wired
 * first; PrepareRun then binds inputs to outputs and starts the components, Step runs one pass,
 * and StopRun ends the run. Hooks on the counting component let a test step or stop the circuit
 * from within a start or a pass. The last group puts the sheet in a window and reads the level
 * stored in a wire to tell whether a redraw has happened.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "GrundBT.h"
#include "LaufBauteile.h"
#include "MakroLauf.h"
#include "Platine.h"
#include "Schaltung.h"

namespace {
// Counts its passes on its output; the start sets it back. `Extra` runs in
// every pass, for components that do more inside their pass.
class TZaehler : public TGrundBT {
  DECLARE_CLASS(TZaehler, TGrundBT)
 public:
  TZaehler() { SetAusgangsAnz(1); }
  int passes = 0, starts = 0, stops = 0;
  // Both hooks are optional. A test sets them after placing the component, and BeimStart can also
  // fire during a stop, because the base stop starts the component again.
  std::function<void()> Extra, BeimStart;
  void SimStart() override {
    passes = 0;
    SetAusgangAnalog(0, 0);
    ++starts;
    if (BeimStart) BeimStart();
  }
  void SimStop() override {
    ++stops;
    // The base stop calls SimStart, so a stop raises `starts` as well and puts `passes` and the
    // output back to 0. Without this call the last count would remain after the run.
    TGrundBT::SimStop();
  }
  void Berechne() override {
    // The output is written before Extra runs, so a nested step or a stop made from Extra already
    // finds this pass counted. After pass n the output holds n.
    SetAusgangAnalog(0, ++passes);
    if (Extra) Extra();
  }
};

// A macro as the run sees it: pins outside, its own sheet inside.
class TTestMakro : public TIOBauteil, public TMakroLauf {
  DECLARE_CLASS(TTestMakro, TIOBauteil)
 public:
  std::unique_ptr<TPlatine> innen = std::make_unique<TPlatine>(nullptr);
  TTestMakro(TPlatine& wurzel, int eingaenge, int ausgaenge) {
    Art = baMakro;
    IstMakro = true;
    // The inner sheet has no parent widget and belongs to the macro through `innen`. Wurzel ties
    // it to the outermost sheet, which is the one the tests prepare, step and stop.
    innen->Wurzel = &wurzel;
    SetEingangsAnz(eingaenge);
    SetAusgangsAnz(ausgaenge);
  }
  TIOBauteil& MakroBauteil() override { return *this; }
  TPlatine* InnenPlatine() override { return innen.get(); }
};

// A macro pin: its one pin is pin `nummer` of the macro.
class TTestPin : public TGrundBT {
  DECLARE_CLASS(TTestPin, TGrundBT)
 public:
  explicit TTestPin(int nummer) {
    IstMakroPin = true;
    // Numbers start at 1 and go through the macro's inputs first, then its outputs. With one input
    // and one output, 1 is the input and 2 the output; with two inputs and no output, 1 and 2 are
    // both inputs.
    Nummer = nummer;
    // The pin has an input even when it stands for an output of the macro, so inside the macro
    // sheet wires are attached to it with EingangAn in either case.
    SetEingangsAnz(1);
  }
};

// An output named by its component and number: a run keeps the values in
// its own storage, so the place is looked up once the run is prepared.
struct Ausgang {
  TIOBauteil* b = nullptr;  // nullptr: unconnected
  int i = 0;
  Ausgang(std::nullptr_t) {}
  Ausgang(TIOBauteil* bauteil, int nummer) : b(bauteil), i(nummer) {}
  const TSignal* Ort() const { return b ? &b->Ausgangswerte[size_t(i)] : nullptr; }
};
Ausgang Out(TIOBauteil* b, int i = 0) { return {b, i}; }

// One expected binding: input `eingang` of `bauteil`, counted from 0, must read from `treiber`. A
// nullptr given as the driver converts to an empty Ausgang and means that the input must stay
// unbound.
struct Bindung {
  TIOBauteil* bauteil;
  int eingang;
  Ausgang treiber;
};

// `bau` draws the circuit on an empty sheet and returns the bindings to check. The short-circuit
// cases return an empty list, so for them the flag alone is tested.
struct NetzFall {
  const char* name;
  std::function<std::vector<Bindung>(TPlatine&)> bau;
  bool kurzschluss;
};

// Sources at x 300 have their output at x 440; readers at x 600 their input at x 560.
const NetzFall kNetzFaelle[] = {
    {"one output drives three inputs through a branching wire",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q = Platziere<TQuelle>(p, 300, 300);
       auto* a = Platziere<TLeser>(p, 600, 300);
       auto* b = Platziere<TLeser>(p, 600, 500);
       auto* c = Platziere<TLeser>(p, 600, 700);
       // The corner at 500,340 splits the wire into two segments that both end there, which is
       // what lets the next wire join at that point. The same holds for 500,540 one level lower.
       Draht(p, {AusgangAn(q), {500, 340}, EingangAn(a)});
       Draht(p, {{500, 340}, {500, 540}, EingangAn(b)});
       Draht(p, {{500, 540}, {500, 740}, EingangAn(c)});
       return {{a, 0, Out(q)}, {b, 0, Out(q)}, {c, 0, Out(q)}};
     },
     false},
    {"two outputs on one net that no input reads",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q1 = Platziere<TQuelle>(p, 300, 300);
       auto* q2 = Platziere<TQuelle>(p, 300, 500);
       Verbinde(p, AusgangAn(q1), AusgangAn(q2));
       return {};
     },
     true},
    {"two outputs on one net with a reader on it",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q1 = Platziere<TQuelle>(p, 300, 300);
       auto* q2 = Platziere<TQuelle>(p, 300, 500);
       auto* a = Platziere<TLeser>(p, 600, 300);
       Verbinde(p, AusgangAn(q1), EingangAn(a));
       Verbinde(p, AusgangAn(q2), AusgangAn(q1));
       return {};
     },
     true},
    {"a wire that no output drives",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* a = Platziere<TLeser>(p, 600, 300);
       Draht(p, {EingangAn(a), {400, 340}, {400, 800}});
       return {{a, 0, nullptr}};
     },
     false},
    {"a wire running through a pin without ending there",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q = Platziere<TQuelle>(p, 300, 300);
       auto* a = Platziere<TLeser>(p, 600, 300);
       // The reader's pin lies at 560,340, between the wire's ends at 440 and 900. Only ends
       // connect, so the input stays open although the line crosses it.
       Draht(p, {AusgangAn(q), {900, 340}});
       return {{a, 0, nullptr}};
     },
     false},
    {"a wire ending on the middle of another",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q = Platziere<TQuelle>(p, 300, 300);
       auto* a = Platziere<TLeser>(p, 600, 500);
       Draht(p, {AusgangAn(q), {900, 340}});
       // This wire starts at 500,340, but the first one has no corner there: it is a single
       // segment from 440 to 900. The two therefore remain separate nets, unlike in the branching
       // case.
       Draht(p, {{500, 340}, {500, 540}, EingangAn(a)});
       return {{a, 0, nullptr}};
     },
     false},
    {"two nets side by side",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q1 = Platziere<TQuelle>(p, 300, 300);
       auto* q2 = Platziere<TQuelle>(p, 300, 500);
       auto* a = Platziere<TLeser>(p, 600, 300);
       auto* b = Platziere<TLeser>(p, 600, 500);
       Verbinde(p, AusgangAn(q1), EingangAn(a));
       Verbinde(p, AusgangAn(q2), EingangAn(b));
       return {{a, 0, Out(q1)}, {b, 0, Out(q2)}};
     },
     false},
    {"an input whose pin touches an output pin directly",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q = Platziere<TQuelle>(p, 300, 300);
       auto* a = Platziere<TLeser>(p, 480, 300);  // input pin at 440, on the output pin
       return {{a, 0, Out(q)}};
     },
     false},
    {"an output drives an input inside a macro through its macro pin",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q = Platziere<TQuelle>(p, 300, 300);
       auto* m = Platziere<TTestMakro>(p, 600, 300, p, 1, 1);
       Verbinde(p, AusgangAn(q), EingangAn(m));
       auto* pin = Platziere<TTestPin>(*m->innen, 300, 300, 1);
       auto* innen = Platziere<TLeser>(*m->innen, 600, 300);
       Verbinde(*m->innen, EingangAn(pin), EingangAn(innen));
       return {{innen, 0, Out(q)}};
     },
     false},
    {"an output inside a macro drives an input outside",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* m = Platziere<TTestMakro>(p, 300, 300, p, 1, 1);
       auto* a = Platziere<TLeser>(p, 600, 300);
       Verbinde(p, AusgangAn(m), EingangAn(a));
       auto* q = Platziere<TQuelle>(*m->innen, 300, 300);
       auto* pin = Platziere<TTestPin>(*m->innen, 600, 300, 2);  // the macro's first output
       Verbinde(*m->innen, AusgangAn(q), EingangAn(pin));
       return {{a, 0, Out(q)}};
     },
     false},
    {"two outputs meeting at a macro pin",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* q = Platziere<TQuelle>(p, 300, 300);
       auto* m = Platziere<TTestMakro>(p, 600, 300, p, 1, 1);
       Verbinde(p, AusgangAn(q), EingangAn(m));
       auto* innen = Platziere<TQuelle>(*m->innen, 300, 300);
       auto* pin = Platziere<TTestPin>(*m->innen, 600, 300, 1);
       // The inner source reaches macro pin 1, which the outer source already drives through the
       // macro's input. Each sheet holds just one output on its own, so the conflict shows only
       // once the nets are joined across the pin.
       Verbinde(*m->innen, AusgangAn(innen), EingangAn(pin));
       return {};
     },
     true},
    {"two macros, each with an output on the net that joins them",
     [](TPlatine& p) -> std::vector<Bindung> {
       auto* m1 = Platziere<TTestMakro>(p, 600, 300, p, 1, 1);
       auto* m2 = Platziere<TTestMakro>(p, 600, 700, p, 1, 1);
       // The outer net has no output of its own; both drivers come from below, one out of each
       // macro. Joining two inputs is legal as wiring, and the short circuit arises from the
       // sources inside.
       Verbinde(p, EingangAn(m1), EingangAn(m2));
       for (TTestMakro* m : {m1, m2}) {
         auto* q = Platziere<TQuelle>(*m->innen, 300, 300);
         auto* pin = Platziere<TTestPin>(*m->innen, 600, 300, 1);
         Verbinde(*m->innen, AusgangAn(q), EingangAn(pin));
       }
       return {};
     },
     true},
    {"a wire inside a macro joins two outer nets, one of them driven through another macro",
     [](TPlatine& p) -> std::vector<Bindung> {
       // m0 is listed first, so its inner net is numbered before the feedthrough in m1 joins the outer nets.
       auto* m0 = Platziere<TTestMakro>(p, 300, 300, p, 1, 1);
       auto* m1 = Platziere<TTestMakro>(p, 900, 300, p, 2, 0);
       auto* a = Platziere<TLeser>(p, 900, 900);
       Draht(p, {AusgangAn(m0), {700, 340}, {700, 380}, EingangAn(m1, 1)});
       Draht(p, {EingangAn(m1, 0), {800, 300}, {800, 940}, EingangAn(a)});
       auto* q = Platziere<TQuelle>(*m0->innen, 300, 300);
       auto* aus = Platziere<TTestPin>(*m0->innen, 600, 300, 2);
       Verbinde(*m0->innen, AusgangAn(q), EingangAn(aus));
       auto* p1 = Platziere<TTestPin>(*m1->innen, 300, 300, 1);
       auto* p2 = Platziere<TTestPin>(*m1->innen, 300, 600, 2);
       // This wire links inputs 0 and 1 of m1 from the inside. The value thus goes from the source
       // in m0 to input 1 of m1, through to input 0, and from there to the reader, which no outer
       // wire connects to m0.
       Verbinde(*m1->innen, EingangAn(p1), EingangAn(p2));
       return {{a, 0, Out(q)}};
     },
     false},
};

TEST(NetsAndDrivers, InputsAreBoundToTheOneOutputOnTheirNet) {
  for (const NetzFall& f : kNetzFaelle) {
    TPlatine p(nullptr);
    const std::vector<Bindung> erwartet = f.bau(p);
    p.PrepareRun();
    EXPECT_EQ(p.Kurzschluss, f.kurzschluss) << f.name;
    for (const Bindung& b : erwartet) {
      // Compares addresses, not values: the input must point at the very storage cell of the
      // expected output. Ort() is called here, after PrepareRun, because an address taken while
      // building could be out of date.
      EXPECT_EQ(b.bauteil->Quellen[size_t(b.eingang)], b.treiber.Ort()) << f.name;
      if (!b.treiber.b) {
        EXPECT_TRUE(b.bauteil->GetEingangDigital(b.eingang)) << f.name << ": open reads high";
      }
    }
    p.StopRun();
  }
}

TEST(NetsAndDrivers, EveryWireOfANetCarriesItsDriverAndAMacroKnowsTheDriversAtItsPins) {
  TPlatine p(nullptr);
  auto* q = Platziere<TQuelle>(p, 300, 300);
  auto* m = Platziere<TTestMakro>(p, 700, 300, p, 1, 1);
  Draht(p, {AusgangAn(q), {560, 340}, {560, 600}, {620, 600}});
  Draht(p, {{560, 340}, EingangAn(m)});
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  for (TSegment* s : p.SegmentListe) {
    // The net is recognised by the number on the source's own output stub. The tail that ends in
    // the open at 620,600 belongs to it too and must carry the driver, although nothing reads it
    // there.
    const bool amNetz = s->Netz == q->Ausgaenge[0]->Segment->Netz;
    EXPECT_EQ(s->Treiber, amNetz ? Out(q).Ort() : nullptr) << s->X1 << "," << s->Y1 << " " << s->X2 << "," << s->Y2;
  }
  EXPECT_EQ(m->EingangsTreiber, std::vector<const TSignal*>{Out(q).Ort()});
  // No source feeds the macro's output from inside or outside, so its entry is there but null.
  EXPECT_EQ(m->AusgangsTreiber, std::vector<const TSignal*>{nullptr});
  p.StopRun();
}

TEST(NetsAndDrivers, ASecondRunWithMoreNetsBindsTheNewInputs) {
  TPlatine p(nullptr);
  auto* q = Platziere<TQuelle>(p, 300, 300);
  auto* a = Platziere<TLeser>(p, 600, 300);
  Verbinde(p, AusgangAn(q), EingangAn(a));
  p.PrepareRun();
  p.StopRun();
  std::vector<std::pair<TQuelle*, TLeser*>> neue;
  // The first run knew one driven net, the second has 41. The old pair is checked along with the
  // new ones, since its output may have moved to another place in the run's storage.
  for (int k = 1; k <= 40; ++k) {
    auto* q2 = Platziere<TQuelle>(p, 300, 300 + 200 * k);
    auto* a2 = Platziere<TLeser>(p, 600, 300 + 200 * k);
    Verbinde(p, AusgangAn(q2), EingangAn(a2));
    neue.push_back({q2, a2});
  }
  p.PrepareRun();
  EXPECT_FALSE(p.Kurzschluss);
  EXPECT_EQ(a->Quellen[0], Out(q).Ort());
  for (auto [q2, a2] : neue) EXPECT_EQ(a2->Quellen[0], Out(q2).Ort());
  p.StopRun();
}

// The three stages by their place in the signal path, whichever order the sheet lists them in.
struct Kette {
  TZaehler* zaehler;
  TKopie* erste;
  TKopie* zweite;
};

// Counter -> copy -> copy, listed on the sheet in signal order or backwards.
Kette BaueKette(TPlatine& p, bool vorwaerts) {
  Kette k{};
  if (vorwaerts) {
    k.zaehler = Platziere<TZaehler>(p, 300, 300);
    k.erste = Platziere<TKopie>(p, 600, 300);
    k.zweite = Platziere<TKopie>(p, 900, 300);
  } else {
    k.zweite = Platziere<TKopie>(p, 900, 300);
    k.erste = Platziere<TKopie>(p, 600, 300);
    k.zaehler = Platziere<TZaehler>(p, 300, 300);
  }
  // The wiring is the same for both list orders, so a difference in the results can come only from
  // the order in which the components pass.
  Verbinde(p, AusgangAn(k.zaehler), EingangAn(k.erste));
  Verbinde(p, AusgangAn(k.erste), EingangAn(k.zweite));
  return k;
}

TEST(Pass, AValueWrittenEarlyInAPassIsSeenByLaterComponentsOfTheSamePass) {
  // Listed backwards, the last copy reads before its predecessor has written. Pass 1 leaves
  // counter 1, first copy 0, last copy 0; pass 2 leaves 2, 1, 0; pass 3 leaves 3, 2, 1. The last
  // stage thus lags the counter by two passes, while in signal order it lags by none.
  struct Fall {
    bool vorwaerts;
    int passes;
    TSignal amEnde;
  } faelle[] = {
      {true, 1, 1},   // listed in signal order: through the chain in one pass
      {true, 3, 3},
      {false, 1, 0},  // listed backwards: one pass per stage
      {false, 2, 0},
      {false, 3, 1},
  };
  for (const Fall& f : faelle) {
    TPlatine p(nullptr);
    Kette k = BaueKette(p, f.vorwaerts);
    p.PrepareRun();
    ASSERT_FALSE(p.Kurzschluss);
    for (int i = 0; i < f.passes; ++i) p.Step();
    EXPECT_EQ(k.zweite->Ausgangswerte[0], f.amEnde) << (f.vorwaerts ? "forwards " : "backwards ") << f.passes;
    EXPECT_EQ(p.Durchlaeufe, f.passes);
    p.StopRun();
  }
}

TEST(Pass, MacroSheetsAreSteppedAfterTheirParentAndStoppedWithIt) {
  TPlatine p(nullptr);
  std::vector<const char*> folge;
  auto* aussen = Platziere<TZaehler>(p, 300, 300);
  auto* m = Platziere<TTestMakro>(p, 300, 700, p, 1, 1);
  // Placed after the macro, to show that the inner sheet waits for the whole parent list and is
  // not stepped at the macro's own position.
  auto* spaeter = Platziere<TZaehler>(p, 300, 1100);
  auto* innen = Platziere<TZaehler>(*m->innen, 300, 300);
  aussen->Extra = [&] { folge.push_back("outer"); };
  spaeter->Extra = [&] { folge.push_back("outer, later in the list"); };
  innen->Extra = [&] { folge.push_back("inner"); };
  p.PrepareRun();
  p.Step();
  EXPECT_EQ(folge, (std::vector<const char*>{"outer", "outer, later in the list", "inner"}));
  p.StopRun();
  EXPECT_EQ(innen->stops, 1);
  EXPECT_EQ(innen->passes, 0);
}

TEST(Stop, ReturnsEveryComponentToItsStartStateOnce) {
  TPlatine p(nullptr);
  auto* z = Platziere<TZaehler>(p, 300, 300);
  auto* q = Platziere<TQuelle>(p, 300, 700, 3.0L);
  p.PrepareRun();
  for (int i = 0; i < 5; ++i) p.Step();
  EXPECT_EQ(z->Ausgangswerte[0], 5);
  p.StopRun();
  EXPECT_EQ(z->Ausgangswerte[0], 0);
  EXPECT_EQ(z->passes, 0);
  EXPECT_EQ(q->Ausgangswerte[0], 3.0L) << "a component that only starts keeps its start state";
  // One start comes from PrepareRun and one from the stop. The second StopRun below must add
  // neither a stop nor a start.
  EXPECT_EQ(z->starts, 2) << "the base stop starts again";
  p.StopRun();
  EXPECT_EQ(z->stops, 1) << "a second stop finds no run";
  p.Step();
  EXPECT_EQ(z->passes, 0) << "no passes after the stop";
}

TEST(Reentry, ADeviceWaitingInsideItsPassStepsTheCircuitAgain) {
  TPlatine p(nullptr);
  auto* wartend = Platziere<TZaehler>(p, 300, 300);
  auto* andere = Platziere<TZaehler>(p, 300, 700);
  int tiefe = 0;
  wartend->Extra = [&] {
    // Only the outermost call steps again, otherwise the recursion would not end. The outer pass
    // counts 1 on `wartend`, the nested one brings it to 2 and `andere` to 1, and then the outer
    // pass goes on and brings `andere` to 2.
    if (tiefe++ == 0) p.Step();
    --tiefe;
  };
  p.PrepareRun();
  p.Step();
  EXPECT_EQ(p.Durchlaeufe, 2);
  EXPECT_EQ(wartend->passes, 2);
  EXPECT_EQ(andere->passes, 2);
  EXPECT_EQ(p.Passtiefe, 0);
  p.StopRun();
}

TEST(Reentry, AStopThatComesThroughInsideAPassEndsThatPass) {
  TPlatine p(nullptr);
  auto* stoppend = Platziere<TZaehler>(p, 300, 300);
  auto* danach = Platziere<TZaehler>(p, 300, 700);
  stoppend->Extra = [&] { p.StopRun(); };
  p.PrepareRun();
  p.Step();
  // The stop has already set the count to 0, so a pass that carried on down its list afterwards
  // would leave 1 here.
  EXPECT_EQ(danach->passes, 0);
  EXPECT_EQ(danach->stops, 1);
  EXPECT_EQ(p.Passtiefe, 0);
}

TEST(Reentry, PassesRunFromAStartOperationSkipMacroSheetsNotYetPrepared) {
  TPlatine p(nullptr);
  auto* wartend = Platziere<TZaehler>(p, 300, 300);
  auto* m = Platziere<TTestMakro>(p, 300, 700, p, 1, 1);
  auto* weg = Platziere<TZaehler>(*m->innen, 300, 300);
  auto* bleibt = Platziere<TZaehler>(*m->innen, 300, 700);
  // A complete first run is needed so that the inner sheet has lists from an earlier run, which
  // the removal below then makes stale.
  p.PrepareRun();
  p.StopRun();
  m->innen->Entferne(weg);  // edited between the runs; the old lists still name it
  int innenVorStart = -1;
  // Set only now, so that the first run starts without it. It fires while the outer sheet is being
  // started, before the inner one has been prepared again; a count of 0 shows that the nested step
  // left that sheet alone.
  wartend->BeimStart = [&] {
    const int vorher = bleibt->passes;
    p.Step();
    innenVorStart = bleibt->passes - vorher;
  };
  p.PrepareRun();
  EXPECT_EQ(innenVorStart, 0);
  EXPECT_EQ(bleibt->starts, 3) << "started, started again by the stop, started";
  p.Step();
  EXPECT_EQ(bleibt->passes, 1);
  p.StopRun();
}

// A source and a wire on a sheet that can be shown.
struct ZustandsFixture : ::testing::Test {
  QWidget ansicht;
  TPlatine* p = new TPlatine(&ansicht);
  TQuelle* q = nullptr;
  TSegment* draht = nullptr;
  TSegment* offen = nullptr;

  void SetUp() override {
    ansicht.resize(300, 300);
    p->SetZoom(0.5);
    q = Platziere<TQuelle>(*p, 300, 300);
    auto* a = Platziere<TLeser>(*p, 600, 300);
    draht = p->NewSegment(AusgangAn(q), EingangAn(a));
    offen = p->NewSegment({1000, 1000}, {1200, 1000});
  }
  void Start(bool zeigen, bool zustand, int rate) {
    if (zeigen) ansicht.show();
    p->Zustandsanzeige = zustand;
    p->PrepareRun();
    // Set after PrepareRun, so that the rate chosen by the test is the one in force and the passes
    // count from 0. The redraw interval depends on both.
    p->ErsteSekundeRate = rate;
    p->Durchlaeufe = 0;
  }
  void TearDown() override { p->StopRun(); }
};

TEST_F(ZustandsFixture, PassesRedrawTheStateOnlyAboveARateOf60) {
  Start(true, true, 60);
  // By the division alone, 60 / 57 gives 1 and each pass would redraw. The level is false until a
  // redraw compares it, so it staying false after 200 passes shows that the threshold holds.
  for (int i = 0; i < 200; ++i) p->Step();
  EXPECT_FALSE(draht->Pegel) << "no redraw from the passes at 60";
  p->Tick();
  EXPECT_TRUE(draht->Pegel) << "the tick redraws";
  EXPECT_TRUE(offen->Pegel) << "an undriven net shows high";
}

TEST_F(ZustandsFixture, PassesRedrawEveryRateDiv57thPass) {
  // 570 / 57 gives 10: nine passes leave the wire as it was, and the tenth updates it.
  Start(true, true, 570);  // every tenth pass
  for (int i = 0; i < 9; ++i) p->Step();
  EXPECT_FALSE(draht->Pegel);
  p->Step();
  EXPECT_TRUE(draht->Pegel);
  EXPECT_FALSE(q->NeuZeichnen) << "the redraw repaints the pins and clears the flag";
}

// Counts its paints.
class TGemalt : public TLeser {
 public:
  int gemalt = 0;
  void Paint(TCanvas& c) override {
    ++gemalt;
    TLeser::Paint(c);
  }
};

// Nothing moves during a run, so the state display and the paints of the
// view look only at what is in view; what comes into view is brought up to date.
TEST_F(ZustandsFixture, DuringARunOnlyWhatIsInViewIsComparedAndPainted) {
  TSegment* fern = p->NewSegment({15000, 15000}, {15200, 15000});
  auto* nah = Platziere<TGemalt>(*p, 300, 1500);
  auto* weit = Platziere<TGemalt>(*p, 15000, 15500);
  Start(true, true, 570);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
  // Set by hand, because the fixture prepares the run directly; the limit to what is in view
  // applies while this is set. It is cleared again at the end before the sheet moves back.
  p->Laeuft = true;
  p->Tick();
  EXPECT_TRUE(draht->Pegel);
  EXPECT_FALSE(fern->Pegel) << "out of view, not compared";
  // Showing the window has already painted, so the counts restart before the repaint that is
  // measured.
  nah->gemalt = weit->gemalt = 0;
  p->repaint();
  EXPECT_GT(nah->gemalt, 0);
  EXPECT_EQ(weit->gemalt, 0) << "out of view, not painted";

  const QPoint d = p->LogicalToClient({15000, 15000});
  // Shifts the sheet so that the far wire's start lands at 50,50 of the view: a point at client x
  // 2000 needs the sheet at -1950. The near component leaves the view by the same move.
  p->move(-(d.x() - 50), -(d.y() - 50));
  p->Tick();
  EXPECT_TRUE(fern->Pegel) << "in view now";
  nah->gemalt = weit->gemalt = 0;
  p->repaint();
  EXPECT_EQ(nah->gemalt, 0);
  EXPECT_GT(weit->gemalt, 0);
  p->Laeuft = false;
  p->move(0, 0);
}

TEST_F(ZustandsFixture, NoRedrawWithTheDisplayOffOrTheSheetHidden) {
  // The hidden round must come first, since the view stays shown once Start has shown it. Each
  // round switches off just one of the two conditions: first hidden with the display on, then
  // shown with the display off.
  for (bool zeigen : {false, true}) {
    Start(zeigen, !zeigen, 570);
    for (int i = 0; i < 100; ++i) p->Step();
    p->Tick();
    EXPECT_FALSE(draht->Pegel) << (zeigen ? "display off" : "sheet hidden");
    p->StopRun();
  }
}
}  // namespace
