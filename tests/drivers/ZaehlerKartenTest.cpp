/*
 * Checks the port traffic of two card components against exact, ordered lists. A stand built on a
 * base address runs Start and Pass, which return the accesses made; input bytes are planted in
 * karte.Werte beforehand and output levels are given through Setze. The relay tests replace the
 * clock, because the result of a pass there also depends on the time since the last write. Dialog
 * tests queue a callback that acts as the user when Eigenschaften opens the dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "CLabDlg.h"
#include "Kartenstand.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "TestZeitquelle.h"
#include "ZaehlerKarten.h"

namespace {
constexpr uint16_t C = 0xC000;
constexpr uint16_t B = 0x300;
}  // namespace

TEST(Counter1, TheStartProgramsTheOscillatorAndClearsTheCounters) {
  // The byte written is the oscillator setting plus one in 8 bits: 2 gives 3, and 255 wraps to 0.
  struct Fall {
    uint8_t osc;
    uint8_t geschrieben;
  } faelle[] = {{2, 3}, {0, 1}, {255, 0}};
  for (const Fall& f : faelle) {
    Kartenstand<TBTCounter1> s(C);
    static_cast<TCounter1&>(*s.bauteil.Interface).Oszillator = f.osc;
    EXPECT_EQ(s.Start(), (std::vector<Z>{Aus(C + 248, f.geschrieben), Aus(C, 0), Aus(C + 32, 0), Aus(C + 64, 0)}));
    EXPECT_TRUE(s.umgebung.ports.Erlaubt(C, C + 255));
  }
  TBTCounter1 neu;
  EXPECT_EQ(neu.Interface->Adresse, 0xC000);
  // At the low address 0xF0 neither the start nor a pass touches a port.
  Kartenstand<TBTCounter1> tief(0xF0);
  EXPECT_TRUE(tief.Start().empty());
  EXPECT_TRUE(tief.Pass().empty());
}

TEST(Counter1, CountersAreSigned24BitReadingsAndTheOutputsOneByte) {
  Kartenstand<TBTCounter1> s(C);
  EXPECT_EQ(s.Eingangsnamen(), (QStringList{"DIO1", "DIO2", "DIO3"}));
  EXPECT_EQ(s.Ausgangsnamen(), (QStringList{"Z3", "Z2", "Z1"}));
  s.Start();
  // Each counter has a block of 32 addresses with its low, middle and high byte at offsets 4, 8
  // and 12. The bytes 1, 2, 3 make 3 * 65536 + 2 * 256 + 1 = 197121.
  for (int i = 0; i < 3; ++i) {
    s.karte.Werte[uint16_t(C + 32 * i + 4)] = 0x01;
    s.karte.Werte[uint16_t(C + 32 * i + 8)] = 0x02;
    s.karte.Werte[uint16_t(C + 32 * i + 12)] = 0x03;
  }
  // A 1 at offset 16 makes the second counter negative; its magnitude stays 197121, so this is a
  // sign beside the value and not two's complement.
  s.karte.Werte[C + 32 + 16] = 1;
  s.Setze({0, 5, 0});
  const auto z = s.Pass();
  EXPECT_EQ(z.size(), 16u);
  EXPECT_EQ(z[0], Ein(C, 0));
  EXPECT_EQ(z.back(), Aus(C + 252, 0x02));
  EXPECT_EQ(s.Wert("Z1"), 197121.0L);
  EXPECT_EQ(s.Wert("Z2"), -197121.0L);
  EXPECT_EQ(s.bauteil.Interface->Ports[0]->Pins[0]->Zeitstempel, 0) << "no time stamp";
}

TEST(Counter1, TheDialogShowsFourDigitsAndTheOscillator) {
  ScriptedDialogHost host;
  TBTCounter1 a;
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = static_cast<TCLabDlg&>(d);
    EXPECT_EQ(dlg.PortEdit->text(), "C000");
    auto* osc = d.findChild<QComboBox*>("CB_OSC");
    EXPECT_EQ(osc->currentIndex(), 2);
    osc->setCurrentIndex(1);
    dlg.PortEdit->setText("D000");
    dlg.OkKnopf->click();
    return int(mrOk);
  });
  a.Eigenschaften();
  auto& io = static_cast<TCounter1&>(*a.Interface);
  EXPECT_EQ(io.Oszillator, 1);
  EXPECT_EQ(io.Ports[1]->Adresse, 0xD000);
  TBTCounter1 b;
  Zurueck(a, b);
  EXPECT_EQ(static_cast<TCounter1&>(*b.Interface).Oszillator, 1);

  host.dialogs.push_back([&](QDialog& d) {
    // Text in place of a list entry is stored as 255, the setting that the start writes as 0.
    d.findChild<QComboBox*>("CB_OSC")->setEditText("10 MHz");
    static_cast<TCLabDlg&>(d).OkKnopf->click();
    return int(mrOk);
  });
  a.Eigenschaften();
  EXPECT_EQ(io.Oszillator, 255) << "a typed text";
}

TEST(WatchdogRelayCard, RelaysAreStrobedAtMostEvery5Ms) {
  Kartenstand<TBTWatchdogRelaiskarte> s(B);
  TTestZeitquelle uhr(1'000'000);  // in place of the stand's own clock
  // Time stands still unless the test moves it, so each wait inside a pass must advance the clock
  // itself, or the strobe would never see its time go by.
  for (auto& p : s.bauteil.Interface->Ports) p->OnWarte = [&] { uhr.Weiter(100); };
  s.Start();
  // The first and the last relay are on, which gives bits 0 and 7 of the data byte, 0x81. The data
  // must be out before the strobe at B + 2 goes to 1 and back to 0.
  s.Setze({5, 0, 0, 0, 0, 0, 0, 5});
  auto relais = [&](const std::vector<Z>& z) { return s.Nur(z, TSimPortIO::Out8); };
  uhr.Weiter(3000);
  EXPECT_TRUE(relais(s.Pass()).empty()) << "3 ms after the start";
  uhr.Weiter(3000);
  EXPECT_EQ(relais(s.Pass()), (std::vector<Z>{Aus(B, 0x81), Aus(B + 2, 1), Aus(B + 2, 0)}));
  uhr.Weiter(3000);
  EXPECT_TRUE(relais(s.Pass()).empty()) << "3 ms after the write plus its 2-ms strobe";
  uhr.Weiter(6000);
  EXPECT_EQ(relais(s.Pass()).size(), 3u) << "6 ms later again";
  s.bauteil.SimStop();
}

TEST(WatchdogRelayCard, InputsAndTheirNamesInBothLanguages) {
  // Status 0x20 differs from 0x00 in E1 alone, so E1 follows bit 5. E3 is inverted: it reads 5 at
  // status 0x00 and 0 at 0xFF.
  struct Fall {
    uint8_t status;
    std::vector<TSignal> eingaenge;  // inputs 1 to 4
  } faelle[] = {{0x00, {0, 0, 5, 0}}, {0x20, {5, 0, 5, 0}}, {0x98, {0, 5, 0, 5}}, {0xFF, {5, 5, 0, 5}}};
  Kartenstand<TBTWatchdogRelaiskarte> s(B);
  EXPECT_EQ(s.Ausgangsnamen(), (QStringList{"E4", "E3", "E2", "E1"}));
  s.Start();
  for (const Fall& f : faelle) {
    s.karte.Werte[B + 1] = f.status;
    s.Pass();
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.Wert(QStringLiteral("E%1").arg(n)), f.eingaenge[size_t(n - 1)]) << int(f.status);
  }
  // Sprache is global, so the old value is put back for the tests that follow.
  const int sprache = Sprache;
  Sprache = 1;
  TBTWatchdogRelaiskarte en;
  EXPECT_EQ(en.Ausgaenge[3]->Name, "I1");
  EXPECT_EQ(en.Interface->GetAusgangText(0), "Input 1");
  EXPECT_EQ(en.Titel, "Hygrotec Relay");
  Sprache = sprache;
}

TEST(WatchdogRelayCard, NoAddressNoStrobe) {
  Kartenstand<TBTWatchdogRelaiskarte> s(0);
  TTestZeitquelle uhr(1'000'000);
  s.Start();
  // 10 ms is past the relay interval, so the silent pass comes from the address 0 and not from the
  // timing. The empty Verweigert shows that no access was even tried.
  uhr.Weiter(10000);
  EXPECT_TRUE(s.Pass().empty());
  EXPECT_TRUE(s.umgebung.ports.Verweigert.empty());
}
