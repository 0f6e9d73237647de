/*
 * Tests the components that read or write a port byte or word when their clock input falls.
 * Kartenstand feeds the inputs and simulates the card, and its Pass returns the port accesses of
 * that one pass, so an empty list means the port was left alone. An edge needs two passes, one
 * that sees the clock high and a later one that sees it low. Further tests cover the granted
 * range, the settings dialog and the saved record.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "CLabDlg.h"
#include "Kartenstand.h"
#include "PortZugriff.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

namespace {
constexpr uint16_t B = 0x300;

// Prepares a falling edge but does not finish it: one pass sees the clock high, then the input is
// set low. The access itself happens in the caller's next Pass, whose return value can then be
// checked.
template <class T>
void Flanke(Kartenstand<T>& s, int takt) {
  s.eingaenge[size_t(takt)] = 5.0L;
  s.Pass();
  s.eingaenge[size_t(takt)] = 0.0L;
}
}  // namespace

TEST(PortAccess, EachMemberHasItsPinsAndTheClockInputLast) {
  struct Fall {
    std::unique_ptr<TBTHardware> b;
    QStringList ein;
    int aus;
    QString erster;
  };
  Fall faelle[] = {
      {std::make_unique<TBTPort_W>(), {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "|CK"}, 0, {}},
      {std::make_unique<TBTPort_R>(), {"|CK"}, 8, "D7"},
      {std::make_unique<TBTPort16_R>(), {"|CK"}, 16, "D15"},
      {std::make_unique<TBTPort16_W>(),
       {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "D11", "D12", "D13", "D14", "D15", "|CK"},
       0,
       {}},
  };
  for (Fall& f : faelle) {
    QStringList ein;
    for (auto& p : f.b->Eingaenge) ein << p->Name;
    EXPECT_EQ(ein, f.ein) << f.b->ClassName();
    EXPECT_EQ(f.b->AusgangsAnz, f.aus) << f.b->ClassName();
    if (f.aus) {
      EXPECT_EQ(f.b->Ausgaenge[0]->Name, f.erster);
    }
  }
}

TEST(PortAccess, OnlyAFallingEdgeOfTheClockTouchesThePort) {
  Kartenstand<TBTPort_W> s(B);
  s.Start();
  s.Setze({5, 0, 0, 0, 0, 0, 0, 5, 5});  // D0, D7, |CK high
  EXPECT_TRUE(s.Pass().empty()) << "high stays high";
  EXPECT_TRUE(s.Pass().empty());
  s.eingaenge[8] = 0;
  // D0 gives 1 and D7 gives 0x80, together 0x81.
  EXPECT_EQ(s.Pass(), std::vector<Z>{Aus(B, 0x81)}) << "the falling edge writes once";
  EXPECT_TRUE(s.Pass().empty()) << "low stays low";
  s.eingaenge[8] = 5;
  EXPECT_TRUE(s.Pass().empty()) << "a rising edge does nothing";

  // The previous level survives a stop and a start.
  s.bauteil.SimStop();
  s.Start();
  // The last level seen before the stop was high, so a low in the first pass of the new run
  // already counts as a falling edge.
  s.eingaenge[8] = 0;
  EXPECT_EQ(s.Pass(), std::vector<Z>{Aus(B, 0x81)});

  // An open clock input reads high: nothing ever happens.
  Kartenstand<TBTPort_W> offen(B);
  offen.Start();
  // A null source stands for an open input.
  offen.bauteil.Quellen[8] = nullptr;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(offen.Pass().empty());
}

TEST(PortAccess, ReadsAndWritesOfEachWidth) {
  // 16-bit write: open data inputs are high.
  Kartenstand<TBTPort16_W> w16(B);
  w16.Start();
  w16.eingaenge[0] = 5;
  w16.bauteil.Quellen[15] = nullptr;
  Flanke(w16, 16);
  // D0 is driven high and D15 is open and so reads high, which gives 0x0001 + 0x8000.
  EXPECT_EQ(w16.Pass(), std::vector<Z>{AusW(B, 0x8001)});

  Kartenstand<TBTPort16_R> r16(B);
  r16.Start();
  // The low byte lies at the base address and the high byte one above it, so 01 and 80 read as the
  // word 0x8001.
  r16.karte.Werte[B] = 0x01;
  r16.karte.Werte[B + 1] = 0x80;
  Flanke(r16, 0);
  EXPECT_EQ(r16.Pass(), std::vector<Z>{EinW(B, 0x8001)});
  std::vector<TSignal> erwartet(16, 0.0L);
  erwartet[0] = erwartet[15] = 5.0L;  // D15 first, D0 last
  EXPECT_EQ(r16.bauteil.Ausgangswerte, erwartet);

  Kartenstand<TBTPort_R> r8(B);
  r8.Start();
  // 5 is binary 101, so D0 and D2 go high and D1 stays low.
  r8.karte.Werte[B] = 0x05;
  Flanke(r8, 0);
  EXPECT_EQ(r8.Pass(), std::vector<Z>{Ein(B, 0x05)});
  EXPECT_EQ(r8.Wert("D0"), 5.0L);
  EXPECT_EQ(r8.Wert("D1"), 0.0L);
  EXPECT_EQ(r8.Wert("D2"), 5.0L);
  // Changes the card without a clock edge, so neither an access nor new outputs may follow.
  r8.karte.Werte[B] = 0x00;
  EXPECT_TRUE(r8.Pass().empty());
  EXPECT_EQ(r8.Wert("D0"), 5.0L) << "between edges the outputs keep their values";
}

TEST(PortAccess, TheGrantCoversTheAddressOrTheWordAndAnAddressBelow255TouchesNothing) {
  {
    Kartenstand<TBTPort16_R> s(B);
    s.Start();
    // A word access reaches two addresses, so both must be granted and the one after them must
    // not.
    EXPECT_TRUE(s.umgebung.ports.Erlaubt(B, B + 1));
    EXPECT_FALSE(s.umgebung.ports.Erlaubt(B + 2));
  }
  {
    Kartenstand<TBTPort_W> s(B);
    s.Start();
    EXPECT_TRUE(s.umgebung.ports.Erlaubt(B));
    EXPECT_FALSE(s.umgebung.ports.Erlaubt(B + 1));
  }
  Kartenstand<TBTPort_R> s(0x2A);
  s.Start();
  // Makes a full falling edge, so that only the low address can explain the missing access.
  s.eingaenge[0] = 5;
  s.Pass();
  s.eingaenge[0] = 0;
  EXPECT_TRUE(s.Pass().empty());
  EXPECT_TRUE(s.umgebung.ports.Verweigert.empty());
}

TEST(PortAccess, TheAddressDialogShowsTheAddressInHexAndTakesItBack) {
  ScriptedDialogHost host;
  // Sprache is shared by the whole program, so it is saved here and put back at the end for the
  // tests that follow.
  const int sprache = Sprache;
  struct Fall {
    // A factory instead of an object, because the dialog changes the address and each language
    // needs a fresh component.
    std::function<std::unique_ptr<TBTHardware>()> neu;
    const char* feld;
    const char* memo[2];
  } faelle[] = {
      {[] { return std::make_unique<TBTPort_W>(); }, "Portadresse [HEX]", {"Universelles 8-Bit-Register", "Write access to port address."}},
      {[] { return std::make_unique<TBTPort_R>(); }, "Basisadresse [HEX]", {"Universelles 8-Bit-Register", "Read access to port address."}},
      {[] { return std::make_unique<TBTPort16_R>(); }, "Basisadresse [HEX]", {"Universelles 16-Bit-Register", "Read access to port address."}},
      {[] { return std::make_unique<TBTPort16_W>(); }, "Portadresse [HEX]", {"Universelles 16-Bit-Register", "Write access to port address."}},
  };
  for (int sp : {0, 1}) {
    Sprache = sp;
    for (const Fall& f : faelle) {
      auto b = f.neu();
      b->Interface->Adresse = 0x2A;
      QString text, feld, memo;
      bool sichtbar = false;
      // The dialog exists only while Eigenschaften runs, so its texts are copied into locals and
      // compared afterwards.
      host.dialogs.push_back([&](QDialog& d) {
        auto& dlg = static_cast<TCLabDlg&>(d);
        text = dlg.PortEdit->text();
        sichtbar = !dlg.PortEdit->isHidden();
        feld = dlg.FeldTitel->title();
        memo = dlg.Memo1->toPlainText().split('\n').first();
        dlg.PortEdit->setText("3a8");
        dlg.OkKnopf->click();
        return int(mrOk);
      });
      b->Eigenschaften();
      // 2A is padded to three digits, and the small letters of 3a8 are accepted on the way back.
      EXPECT_EQ(text, "02A");
      EXPECT_TRUE(sichtbar);
      EXPECT_EQ(feld, f.feld);
      EXPECT_EQ(memo, f.memo[sp]);
      // The new address must reach both the interface and its port.
      EXPECT_EQ(b->Interface->Adresse, 0x3A8);
      EXPECT_EQ(b->Interface->Ports[0]->Adresse, 0x3A8);
      EXPECT_EQ(b->Eingaenge.back()->Name, "|CK") << "the clock stays after the settings";
    }
  }
  Sprache = sprache;
}

TEST(PortAccess, TheAddressAndPinsTravelInTheRecord) {
  TBTPort16_W a;
  a.Interface->Adresse = 0x310;
  a.Interface->PortsAktualisieren();
  a.Interface->Ports[0]->Pins[3]->Beschreibung = "Motor";
  TBTPort16_W b;
  Zurueck(a, b);
  EXPECT_EQ(b.Interface->Ports[0]->Adresse, 0x310);
  // Sixteen data inputs plus the clock, which is not a pin of the port and must still come last
  // after loading.
  EXPECT_EQ(b.EingangsAnz, 17);
  EXPECT_EQ(b.Eingaenge[16]->Name, "|CK");
  EXPECT_EQ(b.Interface->GetEingangText(3), "Motor");
}
