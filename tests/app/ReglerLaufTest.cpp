#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <map>
#include <vector>

#include "BTRegler.h"
#include "BTZeiger.h"
#include "ClassRegistry.h"
#include "Design.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Meter.h"
#include "Platine.h"
#include "Poti.h"
#include "PotiDlg.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"

namespace {
// First in the sheet list: notes the meter's value at the start of each
// pass, does what the script says for that pass and stops the run at its end.
class TReglerDrehbuch : public TGrundBT {
  DECLARE_CLASS(TReglerDrehbuch, TGrundBT)
 public:
  std::map<int, std::function<void()>> schritte;
  std::vector<double> werte;
  TMeter* Meter = nullptr;
  int ende = 10, pass = 0;

  void SimStart() override {
    pass = 0;
    werte.clear();
  }
  void SimStop() override {}
  void Berechne() override {
    werte.push_back(Meter ? Meter->MWert() : NAN);
    if (auto it = schritte.find(pass); it != schritte.end()) it->second();
    if (pass++ >= ende && Form1()->SimLaeuft) Form1()->SB_StopClick();
  }
};

struct ReglerLauf : Hauptfenster {
  void SetUp() override {
    Hauptfenster::SetUp();
    RegisterClass<TReglerDrehbuch>();
    Start();
    form->show();
    front->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(front.get()));
  }

  // Script, knob and meter, wired and read back through the item stream, so
  // that the elements come as they do from a file.
  void Baue() {
    TPlatine& p = *form->HauptPlatine;
    Platziere<TReglerDrehbuch>(p, 100, 400);
    auto* poti = Platziere<TBTPoti>(p, 100, 100);
    auto* zeiger = Platziere<TBTZeiger>(p, 500, 100);
    Verbinde(p, AusgangAn(poti), EingangAn(zeiger));
    TMemoryStream m;
    TWriter w(m);
    p.WriteBauteile(m, w, false);
    form->NeuesProjekt();
    m.SetPosition(0);
    TReader r(m);
    form->HauptPlatine->ReadBauteile(m, r, 2);
    for (TBauteil* b : form->HauptPlatine->Bauteile) {
      if (auto* d = dynamic_cast<TReglerDrehbuch*>(b)) drehbuch = d;
      if (auto* k = dynamic_cast<TBTPoti*>(b)) knopf = dynamic_cast<TPoti*>(k->Element);
      if (auto* z = dynamic_cast<TBTZeiger*>(b)) meter = z->Meter();
    }
    ASSERT_TRUE(drehbuch && knopf && meter);
    drehbuch->Meter = meter;
    meter->SetMTraegheit(0);
    knopf->move(20, 20);
    meter->move(80, 20);
  }
  QPoint An(QPoint p) const { return knopf->mapTo(front.get(), p); }
  std::function<void()> Druecke(QPoint p) {
    return [this, p] { QTest::mousePress(front->windowHandle(), Qt::LeftButton, {}, An(p)); };
  }
  std::function<void()> Ziehe(QPoint p) {
    return [this, p] { QTest::mouseMove(front->windowHandle(), An(p)); };
  }
  std::function<void()> Loese(QPoint p) {
    return [this, p] { QTest::mouseRelease(front->windowHandle(), Qt::LeftButton, {}, An(p)); };
  }

  TReglerDrehbuch* drehbuch = nullptr;
  TPoti* knopf = nullptr;
  TMeter* meter = nullptr;
};

// The start sends the needle to the left end; the knob's value reaches the
// meter in the pass in which the knob turned, and the script sees it at the
// start of the next.
TEST_F(ReglerLauf, TurningTheKnobMovesTheMeter) {
  Baue();
  drehbuch->schritte = {{3, Druecke({20, 20})}, {5, Ziehe({40, 20})}, {6, Ziehe({40, 10})}, {8, Loese({40, 10})}};
  form->StartSimulation();
  const std::vector<double> erwartet = {-1.0E8, 0, 0, 0, 0.5, 0.5, 10.5, 15.5, 15.5, 15.5, 15.5};
  EXPECT_EQ(drehbuch->werte, erwartet);
  EXPECT_DOUBLE_EQ(knopf->PWert(), 0.0) << "the stop puts the knob back on its start value";
  EXPECT_DOUBLE_EQ(meter->MWert(), -1.0E8) << "and the needle back to the left";
}

// The start value set in the knob's dialog in edit mode is where each run begins.
TEST_F(ReglerLauf, EachRunStartsAtTheKnobsStartValue) {
  Baue();
  ASSERT_TRUE(knopf->userEdit);
  dialogs.dialogs.push_back([](QDialog& d) {
    dynamic_cast<TPotiDlg&>(d).ED_Start->setText("42");
    return int(mrOk);
  });
  knopf->EditProperties();
  drehbuch->ende = 3;
  drehbuch->schritte = {{1, Druecke({20, 20})}, {2, Loese({20, 20})}};
  form->StartSimulation();
  EXPECT_EQ(drehbuch->werte, (std::vector<double>{-1.0E8, 42.0, 42.0, 42.0})) << "the press after the dialog is swallowed";
  drehbuch->schritte = {{1, Druecke({20, 20})}, {2, Loese({20, 20})}};
  form->StartSimulation();
  EXPECT_EQ(drehbuch->werte, (std::vector<double>{-1.0E8, 42.0, 42.5, 42.5}));
}
}  // namespace
