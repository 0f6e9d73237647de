#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BTCounter.h"
#include "BTHex.h"
#include "BTNumDisplay.h"
#include "BTNumEingabe.h"
#include "ClassRegistry.h"
#include "Counter.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "HexZiffer.h"
#include "NumDisplay.h"
#include "NumEingabe.h"
#include "Platine.h"
#include "Schaltung.h"

namespace {
// First in the sheet list: notes the displays at the start of each pass,
// does what the script says, drives its one output and stops the run at the end.
class TZahlenDrehbuch : public TGrundBT {
  DECLARE_CLASS(TZahlenDrehbuch, TGrundBT)
 public:
  TZahlenDrehbuch() { SetAusgangsAnz(1); }
  std::map<int, std::function<void()>> schritte;
  std::set<int> tief;  // the passes in which the output is low
  std::string hex, zaehler, texte;
  std::vector<double> werte;
  THexDisplay* Hex = nullptr;
  TNumDisplay *Zahl = nullptr, *Text = nullptr;
  TCounter* Zaehler = nullptr;
  int ende = 10, pass = 0;

  void SimStart() override {
    pass = 0;
    hex.clear();
    zaehler.clear();
    texte.clear();
    werte.clear();
  }
  void SimStop() override {}
  void Berechne() override {
    hex += THexZiffer::Zeichen(Hex->Stand()).toStdString();
    zaehler += std::to_string(Zaehler->CZaehlerstand());
    werte.push_back(Zahl->NDValue());
    texte += Text->NDUserText() == "alle" ? 'a' : 'x';
    if (auto it = schritte.find(pass); it != schritte.end()) it->second();
    SetAusgangDigital(0, !tief.count(pass));
    if (pass++ >= ende && Form1()->SimLaeuft) Form1()->SB_StopClick();
  }
};

struct ZahlenLauf : Hauptfenster {
  void SetUp() override {
    Hauptfenster::SetUp();
    RegisterClass<TZahlenDrehbuch>();
    Start();
    form->show();
    front->resize(500, 400);
    front->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(front.get()));
    Baue();
  }

  // Hex input to hex display, numeric input to numeric display, the script's
  // output to the counter's "|UP", and a text display with open inputs; read
  // back through the item stream, so that the elements come as from a file.
  void Baue() {
    TPlatine& p = *form->HauptPlatine;
    auto* skript = Platziere<TZahlenDrehbuch>(p, 100, 700);
    auto* hi = Platziere<TBTHexInput>(p, 100, 100);
    auto* hd = Platziere<TBTHexDisplay>(p, 400, 100);
    auto* ne = Platziere<TBTNumEingabe>(p, 100, 400);
    auto* nd = Platziere<TBTNumDisplay>(p, 400, 400);
    auto* co = Platziere<TBTCounter>(p, 400, 700);
    auto* td = Platziere<TBTTextDisplay>(p, 700, 100);
    td->Texte[15] = "alle";
    for (int bit = 0; bit < 4; ++bit) Verbinde(p, AusgangAn(hi, 3 - bit), EingangAn(hd, bit));
    Verbinde(p, AusgangAn(ne), EingangAn(nd));
    Verbinde(p, AusgangAn(skript), EingangAn(co, 0));
    TMemoryStream m;
    TWriter w(m);
    p.WriteBauteile(m, w, false);
    form->NeuesProjekt();
    m.SetPosition(0);
    TReader r(m);
    form->HauptPlatine->ReadBauteile(m, r, 2);
    for (TBauteil* b : form->HauptPlatine->Bauteile) {
      if (auto* d = dynamic_cast<TZahlenDrehbuch*>(b)) drehbuch = d;
      if (auto* k = dynamic_cast<TBTHexInput*>(b)) eingabe = k->Eingabe();
      if (auto* k = dynamic_cast<TBTHexDisplay*>(b)) anzeige = k->Anzeige();
      if (auto* k = dynamic_cast<TBTNumEingabe*>(b)) zahlEingabe = k->Eingabe();
      if (auto* k = dynamic_cast<TBTNumDisplay*>(b)) zahl = k->Display();
      if (auto* k = dynamic_cast<TBTCounter*>(b)) zaehler = k->Zaehler();
      if (auto* k = dynamic_cast<TBTTextDisplay*>(b)) text = k->Display();
    }
    ASSERT_TRUE(drehbuch && eingabe && anzeige && zahlEingabe && zahl && zaehler && text);
    drehbuch->Hex = anzeige;
    drehbuch->Zahl = zahl;
    drehbuch->Zaehler = zaehler;
    drehbuch->Text = text;
    // All came to the same place; they would lie over one another.
    eingabe->move(20, 20);
    anzeige->move(80, 20);
    zahlEingabe->move(20, 100);
    zahl->move(20, 140);
    zaehler->move(200, 20);
    text->move(200, 100);
  }

  TZahlenDrehbuch* drehbuch = nullptr;
  THexInput* eingabe = nullptr;
  THexDisplay* anzeige = nullptr;
  TNumEingabe* zahlEingabe = nullptr;
  TNumDisplay *zahl = nullptr, *text = nullptr;
  TCounter* zaehler = nullptr;
};

// The script sees at the start of a pass what the passes before it did.
TEST_F(ZahlenLauf, DisplaysFollowTheInputsAndTheCounterCountsFallingEdges) {
  EXPECT_TRUE(text->TextModus()) << "the text display's element is in text mode";
  EXPECT_FALSE(zahl->TextModus());
  eingabe->DefaultStand = 3;
  zahlEingabe->DefaultWert = 1.5;
  zaehler->SetStartwert(7);
  const QPoint plus = eingabe->Plus->mapTo(front.get(), eingabe->Plus->rect().center());
  drehbuch->schritte = {
      {2,
       [&] {
         QTest::mousePress(front->windowHandle(), Qt::LeftButton, {}, plus);
         QTest::mouseRelease(front->windowHandle(), Qt::LeftButton, {}, plus);
       }},
      {4,
       [&] {
         zahlEingabe->Eingabe->clear();
         QTest::keyClicks(zahlEingabe->Eingabe, "2,5");
         QTest::keyClick(zahlEingabe->Eingabe, Qt::Key_Return);
       }},
  };
  drehbuch->tief = {5, 6, 8, 9};
  form->StartSimulation();
  // The start resets the hex input to its default after the components have started.
  EXPECT_EQ(drehbuch->hex, "03344444444");
  EXPECT_EQ(drehbuch->werte, (std::vector<double>{0, 1.5, 1.5, 1.5, 1.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5}));
  EXPECT_EQ(drehbuch->zaehler, "77777788899");
  EXPECT_EQ(drehbuch->texte, "xaaaaaaaaaa");
  EXPECT_EQ(zahlEingabe->Eingabe->text(), "1.5") << "the stop takes the default again";
  EXPECT_EQ(zahl->NDValue(), 0.0);
  EXPECT_EQ(eingabe->Stand(), 3);
  EXPECT_EQ(anzeige->Stand(), 0);
  EXPECT_EQ(zaehler->CZaehlerstand(), 7);
  EXPECT_EQ(text->NDUserText(), "Text");
}
}  // namespace
