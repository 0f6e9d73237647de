#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QTest>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BTGraf.h"
#include "BTXY.h"
#include "ClassRegistry.h"
#include "FPGraf.h"
#include "FPXY.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Kurve.h"
#include "Graf.h"
#include "Platine.h"
#include "Schaltung.h"

namespace {
// First in the sheet list: notes the recorder at the start of each pass,
// drives "|RUN", "|STP" and "E1" (the pass number) of the recorder, gives the
// run a timer tick in the passes named, and stops the run at the end.
class TSchreiberDrehbuch : public TGrundBT {
  DECLARE_CLASS(TSchreiberDrehbuch, TGrundBT)
 public:
  TSchreiberDrehbuch() { SetAusgangsAnz(6); }
  std::set<int> runTief, stpTief, ticks;
  std::map<int, std::function<void()>> schritte;
  std::string aufnahme;  // '1' while recording, one per pass
  std::map<int, std::vector<TKurvenPunkt>> kanal0;  // channel 0 as seen at the start of a pass
  std::map<int, size_t> xyPunkte;                   // the plotter's points at the start of a pass
  TFPGraf* Graf = nullptr;
  TFPXY* XY = nullptr;
  int ende = 14, pass = 0;

  void SimStart() override {
    pass = 0;
    aufnahme.clear();
    kanal0.clear();
    xyPunkte.clear();
  }
  void SimStop() override {}
  void Berechne() override {
    aufnahme += Graf->Recording ? '1' : '0';
    kanal0[pass] = {Graf->Kanaele[0].begin(), Graf->Kanaele[0].end()};
    xyPunkte[pass] = XY->Graf->Kurven[0]->Punkte.size();
    // Outputs count from the bottom: output 5 lies level with input 0.
    SetAusgangDigital(5, !runTief.count(pass));
    SetAusgangDigital(4, !stpTief.count(pass));
    SetAusgangAnalog(3, pass);
    if (auto it = schritte.find(pass); it != schritte.end()) it->second();
    if (ticks.count(pass)) Form1()->LMDHiTimer1Timer();
    if (pass++ >= ende && Form1()->SimLaeuft) Form1()->SB_StopClick();
  }
};

// Drives the plotter: "Xin" is the pass number - 5, "Yin" twice that, "|Add"
// low in the passes named.
class TXYDrehbuch : public TGrundBT {
  DECLARE_CLASS(TXYDrehbuch, TGrundBT)
 public:
  TXYDrehbuch() { SetAusgangsAnz(3); }
  std::set<int> addTief;
  int pass = 0;
  void SimStart() override { pass = 0; }
  void SimStop() override {}
  void Berechne() override {
    SetAusgangAnalog(2, pass - 5);
    SetAusgangAnalog(1, 2 * (pass - 5));
    SetAusgangDigital(0, !addTief.count(pass));
    ++pass;
  }
};

struct SchreiberLauf : Hauptfenster {
  void SetUp() override {
    Hauptfenster::SetUp();
    RegisterClass<TSchreiberDrehbuch>();
    RegisterClass<TXYDrehbuch>();
    Start();
    form->show();
    front->resize(700, 500);
    front->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(front.get()));
    Baue();
  }

  // The scripts' outputs lie level with the inputs they drive, so every wire
  // is straight; read back through the item stream, so that the elements come
  // with their bindings as from a file.
  void Baue() {
    TPlatine& p = *form->HauptPlatine;
    auto* s = Platziere<TSchreiberDrehbuch>(p, 100, 100);
    auto* sxy = Platziere<TXYDrehbuch>(p, 100, 500);
    auto* yt = Platziere<TBTGraf>(p, 600, 100);
    auto* xy = Platziere<TBTXY>(p, 600, 500);
    for (int i = 0; i < 3; ++i) Verbinde(p, AusgangAn(s, 5 - i), EingangAn(yt, i));
    for (int i = 0; i < 3; ++i) Verbinde(p, AusgangAn(sxy, 2 - i), EingangAn(xy, i));
    TMemoryStream m;
    TWriter w(m);
    p.WriteBauteile(m, w, false);
    form->NeuesProjekt();
    m.SetPosition(0);
    TReader r(m);
    form->HauptPlatine->ReadBauteile(m, r, 2);
    for (TBauteil* b : form->HauptPlatine->Bauteile) {
      if (auto* d = dynamic_cast<TSchreiberDrehbuch*>(b)) drehbuch = d;
      if (auto* d = dynamic_cast<TXYDrehbuch*>(b)) xyDrehbuch = d;
      if (auto* k = dynamic_cast<TBTGraf*>(b)) graf = k->Graf();
      if (auto* k = dynamic_cast<TBTXY*>(b)) plotter = k->Plotter();
    }
    ASSERT_TRUE(drehbuch && xyDrehbuch && graf && plotter);
    drehbuch->Graf = graf;
    drehbuch->XY = plotter;
    plotter->move(320, 10);
  }

  TSchreiberDrehbuch* drehbuch = nullptr;
  TXYDrehbuch* xyDrehbuch = nullptr;
  TFPGraf* graf = nullptr;
  TFPXY* plotter = nullptr;
};

// The script sees at the start of a pass what the passes before it did; a
// tick in pass k samples the value that the script put out in pass k.
TEST_F(SchreiberLauf, TheRecorderSamplesOnTicksBetweenFallingEdgesAndThePlotterTakesPoints) {
  ASSERT_TRUE(graf->OnStart && graf->OnStop && graf->OnTBChange) << "the binding hands the events to the component";
  drehbuch->runTief = {1, 10, 11, 12, 13, 14};
  drehbuch->stpTief = {7};
  drehbuch->ticks = {2, 3, 4, 5, 6, 8, 11, 12, 13};
  drehbuch->schritte = {{12, [this] { graf->MenuClick(2); }}};  // "Stop" from the element's menu
  xyDrehbuch->addTief = {3, 6};
  form->StartSimulation();

  EXPECT_EQ(drehbuch->aufnahme, "001111110001100");
  using P = std::vector<TKurvenPunkt>;
  auto gleich = [](const P& a, const P& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
  };
  EXPECT_TRUE(gleich(drehbuch->kanal0[8], P{{0, 2}, {0.1, 4}, {0.1 * 2, 6}})) << drehbuch->kanal0[8].size();
  // The second start cleared the chart; the menu's stop in pass 12 came before that pass's tick.
  EXPECT_TRUE(gleich(drehbuch->kanal0[14], P{{0, 11}})) << drehbuch->kanal0[14].size();
  EXPECT_EQ(drehbuch->xyPunkte[3], 0u);
  EXPECT_EQ(drehbuch->xyPunkte[4], 1u);
  EXPECT_EQ(drehbuch->xyPunkte[14], 2u);

  // The end of the run keeps what both recorded, to be looked at, saved and printed.
  EXPECT_FALSE(graf->Recording);
  EXPECT_FALSE(graf->Graf->Busy);
  EXPECT_TRUE(gleich({graf->Kanaele[0].begin(), graf->Kanaele[0].end()}, P{{0, 11}})) << graf->Kanaele[0].size();
  ASSERT_EQ(plotter->Graf->Kurven[0]->Punkte.size(), 2u);
  EXPECT_EQ(plotter->Graf->Kurven[0]->Punkte[0]->x, -2);
  EXPECT_EQ(plotter->Graf->Kurven[0]->Punkte[1]->y, 2);
  EXPECT_FALSE(plotter->Spalten.empty()) << "the reset at the end built the columns";
  EXPECT_TRUE(dialogs.messages.empty());

  // The next run starts with both empty.
  drehbuch->runTief = drehbuch->stpTief = drehbuch->ticks = {};
  drehbuch->schritte.clear();
  xyDrehbuch->addTief = {};
  form->StartSimulation();
  EXPECT_TRUE(drehbuch->kanal0[0].empty());
  EXPECT_EQ(drehbuch->xyPunkte[0], 0u);
  for (const auto& k : graf->Kanaele) EXPECT_TRUE(k.empty());
  EXPECT_TRUE(plotter->Graf->Kurven[0]->Punkte.empty());
}
}  // namespace
