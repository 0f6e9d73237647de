#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BTLed.h"
#include "BTSchalter.h"
#include "ClassRegistry.h"
#include "Design.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Gatter.h"
#include "GradBtn.h"
#include "PLED.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "Schalter.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"

namespace {
// First in the sheet list: notes the LED at the start of each pass, then
// does what the script says for that pass, and stops the run at its end.
class TDrehbuch : public TGrundBT {
  DECLARE_CLASS(TDrehbuch, TGrundBT)
 public:
  std::map<int, std::function<void()>> schritte;
  std::string led;  // '1' lit, '0' dark, one per pass
  TPLED* Led = nullptr;
  int ende = 12, pass = 0;

  void SimStart() override {
    pass = 0;
    led.clear();
  }
  void SimStop() override {}
  void Berechne() override {
    led += Led && Led->Eingeschaltet() ? '1' : '0';
    if (auto it = schritte.find(pass); it != schritte.end()) it->second();
    // The run loop only returns after a stop.
    if (pass++ >= ende && Form1()->SimLaeuft) Form1()->SB_StopClick();
  }
};

struct SchalterLauf : Hauptfenster {
  void SetUp() override {
    Hauptfenster::SetUp();
    RegisterClass<TDrehbuch>();
    Start();
    form->show();
    front->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(front.get()));
  }

  // Script, a switch component, an inverter and an LED, wired in a row and
  // read back through the item stream, so that the elements come as they do from a file.
  template <class Schalter>
  void Baue() {
    TPlatine& p = *form->HauptPlatine;
    Platziere<TDrehbuch>(p, 100, 400);
    auto* s = Platziere<Schalter>(p, 100, 100);
    auto* inv = Platziere<TBTInverter>(p, 400, 100);
    auto* led = Platziere<TBTLed>(p, 700, 100);
    Verbinde(p, AusgangAn(s), EingangAn(inv));
    Verbinde(p, AusgangAn(inv), EingangAn(led));
    TMemoryStream m;
    TWriter w(m);
    p.WriteBauteile(m, w, false);
    form->NeuesProjekt();
    m.SetPosition(0);
    TReader r(m);
    form->HauptPlatine->ReadBauteile(m, r, 2);
    for (TBauteil* b : form->HauptPlatine->Bauteile) {
      if (auto* d = dynamic_cast<TDrehbuch*>(b)) drehbuch = d;
      if (auto* k = dynamic_cast<TBTSchalterBasis*>(b)) schalter = dynamic_cast<TSchalter*>(k->Element);
      if (auto* l = dynamic_cast<TBTLed*>(b)) drehbuch->Led = l->Led();
    }
    ASSERT_TRUE(drehbuch && schalter && drehbuch->Led);
    // Both elements came to the same place; the LED would lie over the switch.
    schalter->move(60, 60);
  }
  // A press or release at a point of the switch element, through the front
  // panel's window, so that the control under the point takes it.
  std::function<void()> Druecke(QPoint p) {
    return [this, p] { QTest::mousePress(front->windowHandle(), Qt::LeftButton, {}, schalter->mapTo(front.get(), p)); };
  }
  std::function<void()> Loese(QPoint p) {
    return [this, p] { QTest::mouseRelease(front->windowHandle(), Qt::LeftButton, {}, schalter->mapTo(front.get(), p)); };
  }
  std::string Lauf() {
    form->StartSimulation();
    return drehbuch->led;
  }

  TDrehbuch* drehbuch = nullptr;
  TSchalter* schalter = nullptr;
  const QPoint a{5, 5}, b{14, 14};
};

// A press at pass 3 reaches the switch in that pass, the inverter after it
// and the LED after that; the script sees the LED at the start of pass 4.
TEST_F(SchalterLauf, SwitchTogglesOnEachPressThroughTheInverter) {
  Baue<TBTSchalter>();
  EXPECT_FALSE(schalter->Taster());
  drehbuch->schritte = {{3, Druecke(a)}, {5, Loese(a)}, {7, Druecke(b)}, {9, Loese(b)}};
  EXPECT_EQ(Lauf(), "0111000011111");
  EXPECT_FALSE(schalter->Eingeschaltet()) << "the stop resets the element to its default";
}

TEST_F(SchalterLauf, PushButtonIsOnOnlyWhileHeld) {
  Baue<TBTTaster>();
  EXPECT_TRUE(schalter->Taster()) << "the binding makes the element a push button";
  EXPECT_EQ(schalter->Typ(), Druckschalter);
  drehbuch->schritte = {{3, Druecke(a)}, {6, Loese(a)}, {8, Druecke(b)}, {9, Loese(b)}};
  EXPECT_EQ(Lauf(), "0111000110111");
}

TEST_F(SchalterLauf, ButtonLookOfTheSwitchLatches) {
  Baue<TBTSchalter>();
  schalter->SetSchaltflaeche(true);
  schalter->resize(60, 30);
  drehbuch->schritte = {{3, Druecke(a)}, {5, Loese(a)}, {7, Druecke(QPoint(40, 20))}, {9, Loese(QPoint(40, 20))}};
  EXPECT_EQ(Lauf(), "0111000011111");
  EXPECT_FALSE(schalter->Eingeschaltet());
  EXPECT_TRUE(schalter->Knopf()->IsUp());
}

TEST_F(SchalterLauf, ButtonLookOfThePushButtonReleasesWithTheMouse) {
  Baue<TBTTaster>();
  schalter->SetSchaltflaeche(true);
  schalter->resize(60, 30);
  int clicks = 0;
  schalter->Knopf()->OnClick = [&] { ++clicks; };
  drehbuch->schritte = {{3, Druecke(a)}, {6, Loese(a)}, {8, Druecke(QPoint(40, 20))}, {9, Loese(QPoint(40, 20))}};
  EXPECT_EQ(Lauf(), "0111000110111");
  EXPECT_EQ(clicks, 2);
}
}  // namespace
