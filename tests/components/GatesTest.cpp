/*
 * Tests gates in two ways. Rechne drives a single gate by hand: it points Quellen at chosen
 * levels, runs one Berechne and reads the first output, where 5.0 is high, 0.0 is low and an open
 * input counts as high. The other tests go through the surrounding program: class registry, saving
 * and loading on a sheet, a simulated run, the property dialog and painting. In a run PrepareRun
 * has to come before Step.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <memory>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "E_Anz_dlg.h"
#include "Gatter.h"
#include "Platine.h"
#include "Quellen.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"

namespace {
// Returns the base type, so that every instantiation has the same signature and fits the function
// pointer in GatterKlasse.
template <class T>
std::unique_ptr<TBTGatter> Neu() {
  return std::make_unique<T>();
}

struct GatterKlasse {
  const char* name;
  std::unique_ptr<TBTGatter> (*neu)();
};
// The order has to match the array erwartet in the truth table test, which is indexed with the
// same k.
const GatterKlasse kVariabel[] = {
    {"TBTAnd", Neu<TBTAnd>}, {"TBTNand", Neu<TBTNand>}, {"TBTOr", Neu<TBTOr>},
    {"TBTNor", Neu<TBTNor>}, {"TBTExor", Neu<TBTExor>},
};

// Levels by letter: H 5.0, L 0.0, h 2.5 (still high), l 2.49 (already low), o open.
struct Eingaenge {
  std::vector<TSignal> werte;
  explicit Eingaenge(const std::string& muster) {
    werte.reserve(muster.size());
    for (char c : muster) werte.push_back(c == 'H' ? 5.0L : c == 'h' ? 2.5L : c == 'l' ? 2.49L : 0.0L);
  }
};

// Sets the width first, because Quellen is then written at every index up to it. The pointers lead
// into the local e, so they are stale after the return and a further Berechne needs new sources.
bool Rechne(TBTGatter& g, const std::string& muster) {
  g.SetEingangsAnz(int(muster.size()));
  Eingaenge e(muster);
  for (size_t i = 0; i < muster.size(); ++i) g.Quellen[i] = muster[i] == 'o' ? nullptr : &e.werte[i];
  g.Berechne();
  const TSignal aus = g.Ausgangswerte[0];
  EXPECT_TRUE(aus == 5.0L || aus == 0.0L) << double(aus);
  return aus == 5.0L;
}

std::string Viele(char c, int n) { return std::string(size_t(n), c); }

// In "hl" 2.5 counts as high and 2.49 as low, so the row equals that of "HL". EXOR is high for an
// odd number of high inputs: "HHH" with 13 low ones has three and gives 1, "HH" with 14 low ones
// has two and gives 0.
TEST(Gates, TruthTablesWithOpenInputs) {
  struct Zeile {
    std::string muster;
    bool und, nand, oder, nor, exor;
  } zeilen[] = {
      {"oo", 1, 0, 1, 0, 0},
      {"LL", 0, 1, 0, 1, 0},
      {"HL", 0, 1, 1, 0, 1},
      {"LH", 0, 1, 1, 0, 1},
      {"HH", 1, 0, 1, 0, 0},
      {"hl", 0, 1, 1, 0, 1},
      {"oL", 0, 1, 1, 0, 1},
      {"ooo", 1, 0, 1, 0, 1},  // an odd count of open inputs is odd parity
      {Viele('o', 16), 1, 0, 1, 0, 0},
      {Viele('L', 16), 0, 1, 0, 1, 0},
      {Viele('H', 16), 1, 0, 1, 0, 0},
      {"H" + Viele('L', 15), 0, 1, 1, 0, 1},
      {"HH" + Viele('L', 14), 0, 1, 1, 0, 0},
      {"HHH" + Viele('L', 13), 0, 1, 1, 0, 1},
      {Viele('H', 15) + "L", 0, 1, 1, 0, 1},
      {Viele('o', 15) + "l", 0, 1, 1, 0, 1},
      {Viele('L', 15) + "h", 0, 1, 1, 0, 1},
  };
  for (const Zeile& z : zeilen) {
    const bool erwartet[] = {z.und, z.nand, z.oder, z.nor, z.exor};
    for (size_t k = 0; k < std::size(kVariabel); ++k) {
      auto g = kVariabel[k].neu();
      EXPECT_EQ(Rechne(*g, z.muster), erwartet[k]) << kVariabel[k].name << " " << z.muster;
    }
  }
}

TEST(Gates, TheInverterNegatesItsOneInput) {
  const std::pair<const char*, bool> faelle[] = {{"o", false}, {"H", false}, {"h", false}, {"l", true}, {"L", true}};
  for (auto [muster, erwartet] : faelle) {
    TBTInverter inv;
    EXPECT_EQ(Rechne(inv, muster), erwartet) << muster;
  }
}

TEST(Gates, EveryClassIsRegisteredByItsNameWithItsDesignatorAndPins) {
  RegisterGatter();
  struct Fall {
    const char* name;
    const char* bezeichner;
    int eingaenge;
    bool eigenschaften;
  } faelle[] = {
      {"TBTInverter", "INV", 1, false}, {"TBTAnd", "AND", 2, true},  {"TBTNand", "NAND", 2, true},
      {"TBTOr", "OR", 2, true},         {"TBTNor", "NOR", 2, true},  {"TBTExor", "EXOR", 2, true},
      {"TBTMasse", "", 0, false},       {"TBTVcc", "", 0, false},
  };
  for (const Fall& f : faelle) {
    std::unique_ptr<TPersistent> o(CreateByName(QString::fromLatin1(f.name)));
    auto* b = dynamic_cast<TGrundBT*>(o.get());
    ASSERT_NE(b, nullptr) << f.name;
    EXPECT_STREQ(b->ClassName(), f.name);
    EXPECT_STREQ(b->ClassParentName(), "TGrundBT") << f.name;
    EXPECT_EQ(b->Bezeichner, QString::fromLatin1(f.bezeichner)) << f.name;
    EXPECT_EQ(b->EingangsAnz, f.eingaenge) << f.name;
    EXPECT_EQ(b->AusgangsAnz, 1) << f.name;
    EXPECT_EQ(b->HatEigenschaften, f.eigenschaften) << f.name;
    EXPECT_TRUE(b->ElementKlasse.isEmpty()) << f.name;
    for (auto* list : {&b->Eingaenge, &b->Ausgaenge})
      for (auto& pin : *list) EXPECT_TRUE(pin->Name.isEmpty()) << f.name << " shows bare pins";
  }
}

TEST(Gates, ASixteenInputNorIsLoadedWithSixteenInputs) {
  RegisterGatter();
  TMemoryStream stream;
  {
    TPlatine quelle(nullptr);
    auto* nor = Platziere<TBTNor>(quelle, 300, 300);
    nor->SetEingangsAnz(16);
    TWriter w(stream, 2000);
    quelle.WriteBauteile(stream, w, false);
    // The writer buffers; without the flush the end of the record could still be missing from the
    // stream.
    w.FlushBuffer();
  }
  stream.SetPosition(0);
  TPlatine ziel(nullptr);
  TReader r(stream, 2000);
  ziel.ReadBauteile(stream, r, 2);
  // Sixteen inputs and one output make 17 stubs; the gate is expected behind them as the last
  // entry.
  ASSERT_EQ(ziel.Bauteile.size(), 1u + 17u) << "the gate and its stubs";
  auto* nor = dynamic_cast<TBTNor*>(ziel.Bauteile.back());
  ASSERT_NE(nor, nullptr);
  EXPECT_EQ(nor->EingangsAnz, 16);
  EXPECT_EQ(nor->Eingaenge.size(), 16u);
}

TEST(Sources, WriteTheirLevelAtStartAndKeepItAfterTheStop) {
  TPlatine p(nullptr);
  auto* masse = Platziere<TBTMasse>(p, 300, 300);
  auto* vcc = Platziere<TBTVcc>(p, 300, 600);
  auto* und = Platziere<TBTAnd>(p, 700, 300);
  auto* nand = Platziere<TBTNand>(p, 700, 700);
  EXPECT_EQ(vcc->Ausgangswerte[0], 0.0L) << "before the first run";
  Verbinde(p, AusgangAn(masse), EingangAn(und, 0));
  Verbinde(p, AusgangAn(vcc), EingangAn(und, 1));
  Draht(p, {AusgangAn(vcc), {560, 640}, {560, 740}, EingangAn(nand, 0)});
  // Puts the sources on their levels, so one Step is enough for the gates: AND sees 0.0 and 5.0
  // and gives 0.0, NAND sees 5.0 and an open, thus high, input and gives 0.0.
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  EXPECT_EQ(masse->Ausgangswerte[0], 0.0L);
  EXPECT_EQ(vcc->Ausgangswerte[0], 5.0L);
  p.Step();
  EXPECT_EQ(und->Ausgangswerte[0], 0.0L);
  EXPECT_EQ(nand->Ausgangswerte[0], 0.0L) << "supply and an open input";
  p.StopRun();
  EXPECT_EQ(masse->Ausgangswerte[0], 0.0L);
  EXPECT_EQ(vcc->Ausgangswerte[0], 5.0L);
}

// The shared dialog, answered by script; the gate lies on a sheet, which
// rebuilds its stubs through the pin events.
struct DialogFixture : ::testing::Test {
  ScriptedDialogHost host;
  TE_Anz_dlg dialog;
  TPlatine p{nullptr};
  // Members are initialised in order of declaration, so p has to stay above und.
  TBTAnd* und = Platziere<TBTAnd>(p, 300, 300);
  int vorher = 0, nachher = 0;
  // Value found in the dialog's spin box; -1 while no script has run or if the box is missing.
  int gesehen = -1;

  // The handlers count and then pass the event on; without the forwarding the sheet would take no
  // part in the rebuild and new pins would lack their stubs.
  void SetUp() override {
    und->OnPinsChanging = [this](TIOBauteil* b) {
      ++vorher;
      p.PinsChanging(b);
    };
    und->OnPinsChanged = [this](TIOBauteil* b) {
      ++nachher;
      p.PinsChanged(b);
    };
  }
  // Queues the reply for one dialog and must come before Eigenschaften. The values are captured by
  // copy because the script runs after this function has returned. The old count is read before it
  // is overwritten.
  void Antwort(int wert, int ergebnis) {
    host.dialogs.push_back([=, this](QDialog& d) {
      auto* spin = d.findChild<QSpinBox*>("EingangsAnz");
      gesehen = spin ? spin->value() : -1;
      if (spin) spin->setValue(wert);
      return ergebnis;
    });
  }
};

TEST_F(DialogFixture, CancelLeavesThePinsUntouched) {
  const TAnschluss* erster = und->Eingaenge[0].get();
  Antwort(16, mrCancel);
  und->Eigenschaften();
  EXPECT_EQ(gesehen, 2);
  EXPECT_EQ(und->EingangsAnz, 2);
  EXPECT_EQ(und->Eingaenge[0].get(), erster);
  EXPECT_EQ(vorher + nachher, 0);
}

TEST_F(DialogFixture, OkSetsTheChosenCountAndRebuildsThePins) {
  Antwort(16, mrOk);
  und->Eigenschaften();
  EXPECT_EQ(und->EingangsAnz, 16);
  EXPECT_EQ(vorher, 1);
  EXPECT_EQ(nachher, 1);
  for (auto& pin : und->Eingaenge) {
    EXPECT_TRUE(pin->Name.isEmpty());
    ASSERT_NE(pin->Segment, nullptr) << "the sheet gave the new pin its stub";
    EXPECT_EQ(pin->Segment->Anfang(), QPoint(pin->X, pin->Y));
  }
  Antwort(3, mrOk);
  und->Eigenschaften();
  EXPECT_EQ(gesehen, 16) << "the dialog opens with the current count";
  EXPECT_EQ(und->EingangsAnz, 3);
}

// Unlike Cancel, OK goes through the rebuild even if the number stays at 2.
TEST_F(DialogFixture, OkWithTheSameCountRebuildsThePinsWithThatCount) {
  // A rebuilt pin starts unconnected; the address of a freed pin may come back.
  und->Eingaenge[0]->Verbunden = true;
  Antwort(2, mrOk);
  und->Eigenschaften();
  EXPECT_EQ(und->EingangsAnz, 2);
  EXPECT_FALSE(und->Eingaenge[0]->Verbunden);
  EXPECT_EQ(nachher, 1);
}

TEST_F(DialogFixture, TheInverterHasNoDialog) {
  TBTInverter inv;
  inv.Eigenschaften();
  EXPECT_TRUE(host.dialogTitles.empty());
}

// The negation wedge beside the output edge, on the left when mirrored.
TEST(GateSymbols, NegatedGatesShowTheWedgeAtTheirOutputEdge) {
  // Paints the gate alone on white and tells whether one logical point is dark. The position is
  // set before LayoutPins, and painting ends before the pixel is read.
  auto dunkel = [](TBTGatter& g, QPoint logisch) {
    QImage bild(800, 800, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TCanvas c(&painter);
    c.SetMapping(254, 254);
    g.X = 300;
    g.Y = 300;
    g.LayoutPins();
    g.Paint(c);
    painter.end();
    return qGray(bild.pixel(c.LPtoDP(logisch))) < 128;
  };
  const QPoint rechts(408, 352), links(291, 352);  // halfway along the wedge, clear of the pin stub
  TBTAnd und;
  TBTNand nand;
  // The plain AND leaves the same spot light, so darkness there comes from the wedge and not from
  // the body's edge.
  EXPECT_FALSE(dunkel(und, rechts));
  EXPECT_TRUE(dunkel(nand, rechts));
  nand.SetGespiegelt(true);
  EXPECT_TRUE(dunkel(nand, links));
  EXPECT_FALSE(dunkel(nand, rechts));
}
}  // namespace

// A damaged record must not give a gate pins that its pass does not expect.
TEST(GateRecords, PinCountsOutsideTheGatesRangeAreReadErrors) {
  // The rows sit at the limits: AND takes 16 inputs but not 17, OR does not take 1, the inverter
  // takes 1 but not 0, and a missing output is refused too.
  struct Case {
    const char* klasse;
    int ein, aus;
    bool refused;
  } cases[] = {
      {"TBTAnd", 16, 1, false}, {"TBTAnd", 17, 1, true}, {"TBTOr", 1, 1, true}, {"TBTExor", 2, 0, true},
      {"TBTInverter", 1, 1, false}, {"TBTInverter", 0, 1, true}, {"TBTMasse", 0, 1, false}, {"TBTVcc", 0, 0, true},
  };
  RegisterGatter();
  for (const auto& c : cases) {
    TMemoryStream s;
    TWriter w(s);
    // LoadFromStream is called on the component itself, so the record starts without the count of
    // components and the class name that a sheet reads first.
    for (int v : {4, 300, 300, c.ein, c.aus}) w.WriteInteger(v);
    w.WriteBoolean(false);
    s.SetPosition(0);
    TReader r(s);
    std::unique_ptr<TPersistent> obj(CreateByName(c.klasse));
    auto* b = dynamic_cast<TIOBauteil*>(obj.get());
    ASSERT_TRUE(b);
    if (c.refused)
      EXPECT_THROW(b->LoadFromStream(s, r, 2), EReadError) << c.klasse << " " << c.ein << "/" << c.aus;
    else
      EXPECT_NO_THROW(b->LoadFromStream(s, r, 2)) << c.klasse << " " << c.ein << "/" << c.aus;
  }
}
