/*
 * Checks four analogue card drivers by the exact list of port accesses in each pass and by the
 * voltages that come out of the bytes read. The scanning cards spread one conversion over several
 * passes, so the tests call Pass repeatedly and set the card's answers in between. The settings
 * tests drive the dialogs from scripts queued in ScriptedDialogHost, once ending in OK and once in
 * Cancel, and copy components through Zurueck to see that model and range survive.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AnalogKarten.h"
#include "CLabDlg.h"
#include "Kartenstand.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

namespace {
constexpr uint16_t B = 0x300;

template <class T>
void Umbauen(Kartenstand<T>& s) {
  TIOInterface& io = *s.bauteil.Interface;
  io.PinsSammeln();
  s.bauteil.SetEingangsAnz(io.EingangsPinAnz);
  s.bauteil.SetAusgangsAnz(io.GetAusgangAnz());
  s.Binde();
}
}  // namespace

TEST(AnalogCards, TheDac4WritesEachChannelAsAClampedRawWord) {
  Kartenstand<TBTDAC4> s(B);
  EXPECT_EQ(s.bauteil.Interface->Adresse, B) << "preset";
  // Built without the test stand, so the address can only come from the component itself.
  TBTDAC4 neu;
  EXPECT_EQ(neu.Interface->Adresse, 0x300);
  s.Start();
  s.Setze({10.0L, -10.0L, 12.0L, -12.0L});
  // -10 to +10 V map to 0 to 4095, one word per channel, and the 12 V inputs stop at the ends
  // instead of running over. A read of the base address closes the pass.
  EXPECT_EQ(s.Pass(), (std::vector<Z>{AusW(B, 4095), AusW(B + 2, 0), AusW(B + 4, 4095), AusW(B + 6, 0), Ein(B, 0)}));
  s.Setze({0.0L, 0, 0, 0});
  // 0 V lies at 2047.5, between two raw values, and rounds to 2048.
  EXPECT_EQ(s.Pass()[0], AusW(B, 2048)) << "0 V is the middle, a half to the even neighbour";
  EXPECT_TRUE(s.umgebung.ports.Erlaubt(B, B + 8));
}

TEST(AnalogCards, TheDac4ShowsAMessageInsteadOfADialog) {
  ScriptedDialogHost host;
  QMainWindow hauptfenster;
  QWidget anderes;  // another window of the program has the focus
  anderes.show();
  anderes.activateWindow();
  // Activation takes effect later. Without this wait no window might be active yet, and a message
  // owned by the active window would go unnoticed.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
  TBTDAC4 b;
  b.Eigenschaften();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].parent, &hauptfenster) << "the main window owns it";
  EXPECT_EQ(host.messages[0].caption, "Kolter DAC-4");
  EXPECT_TRUE(host.messages[0].text.contains("$300 (fest)"));
  EXPECT_TRUE(host.dialogTitles.empty());
}

TEST(AnalogCards, TheAdgvtReadsSixfoldStrobedBitsMostSignificantFirst) {
  struct Fall {
    int bereich;
    uint8_t lesung;  // what every read at the base gives during the read-out
    long double wert;
  } faelle[] = {{1, 0xFF, 5.0L}, {1, 0xFE, -5.0L}, {2, 0xFF, 10.0L}, {0, 0xFF, (long double)(10.0 / 3.0)}};
  // One conversion takes three passes: select the channel, strobe the start, read out 16 bits. Bit
  // 0 of each read carries the data, so 0xFF gives sixteen ones and the top of the range, and 0xFE
  // gives sixteen zeros and the bottom.
  for (const Fall& f : faelle) {
    Kartenstand<TBTADGVT> s(B);
    auto& io = static_cast<TADGVT&>(*s.bauteil.Interface);
    io.Eingaenge().SetBereich(f.bereich, false);
    // The last channel, so that the next selection has to wrap to 0 and the result lands on K1.
    io.Eingaenge().Kanal = 15;
    EXPECT_TRUE(s.Start().empty());
    s.karte.Werte[B] = 0x00;  // ready
    auto z = s.Pass();
    // One read of the ready state and one write, repeated six times.
    EXPECT_EQ(z.size(), 7u);
    EXPECT_EQ(z[1], Aus(B, 0)) << "channel index wraps to 0";
    z = s.Pass();
    // The ready read and three strobe levels, 0, 2 and 0, each written six times.
    ASSERT_EQ(z.size(), 19u);
    EXPECT_EQ(z[1], Aus(B + 1, 0));
    EXPECT_EQ(z[7], Aus(B + 1, 2));
    EXPECT_EQ(z[13], Aus(B + 1, 0));
    // The first read gets 0x00 and the 16 bit reads after it get the case's value, which makes the
    // 17 reads counted below.
    s.karte.Folgen[B] = {0x00, f.lesung};  // ready, then the bits
    z = s.Pass();
    EXPECT_EQ(s.Nur(z, TSimPortIO::Out8).size(), 3u * 6 + 16u * 12) << f.bereich;
    EXPECT_EQ(s.Nur(z, TSimPortIO::In8).size(), 17u);
    EXPECT_NEAR(double(s.Wert("K1")), double(f.wert), 1e-12) << f.bereich << " " << int(f.lesung);
  }
}

TEST(AnalogCards, PciAnalogueScanOutputsAndDigitalLines) {
  Kartenstand<TBTPCI_Analog> s(B);  // model 1: A/D, D/A, digital out, digital in
  EXPECT_EQ(s.Eingangsnamen(), (QStringList{"DAA", "DAB", "DAC", "DAD", "DO"}));
  auto& io = static_cast<TPCIAnalogkarte&>(*s.bauteil.Interface);
  io.Port(0).Kanal = 15;
  s.Start();
  s.Setze({10.0L, -10.0L, 0, 0, 5});
  s.karte.Werte[B + 1] = 0x01;  // ready
  s.karte.Werte[B + 17] = 0x02;
  auto z = s.Pass();
  // The registers lie four addresses apart, low byte first: 10 V is 0x0FFF, -10 V is 0 and 0 V
  // rounds to 0x0800. The 5 V on DO become bit 0 of the digital byte.
  EXPECT_EQ(z, (std::vector<Z>{Ein(B + 1, 1), Aus(B + 4, 0),                                      // select channel 0
                               Aus(B + 32, 0xFF), Aus(B + 36, 0x0F), Aus(B + 40, 0), Aus(B + 44, 0),  // DAA, DAB
                               Aus(B + 48, 0x00), Aus(B + 52, 0x08), Aus(B + 56, 0x00), Aus(B + 60, 0x08),
                               Ein(B + 29, 0), Aus(B + 16, 1), Ein(B + 17, 2)}));
  // Comes from bit 1 of the byte 0x02 read at B + 17.
  EXPECT_EQ(s.Wert("DI"), 5.0L);
  z = s.Pass();
  EXPECT_EQ(std::vector<Z>(z.begin(), z.begin() + 3), (std::vector<Z>{Ein(B + 1, 1), Aus(B, 1), Aus(B, 0)}));
  // High byte first, then the low one after the switch to 3, which makes the raw value 0x8000.
  s.karte.Folgen[B] = {0x80, 0x00};
  z = s.Pass();
  EXPECT_EQ(std::vector<Z>(z.begin(), z.begin() + 5),
            (std::vector<Z>{Ein(B + 1, 1), Aus(B, 1), Ein(B, 0x80), Aus(B, 3), Ein(B, 0x00)}));
  EXPECT_NEAR(double(s.Wert("A0")), -10 + 32768 * 20.0 / 65535, 1e-12);
}

TEST(AnalogCards, PciAnalogueModelsAndTheStoredRange) {
  Kartenstand<TBTPCI_Analog> s(0xF0);
  s.Start();
  s.Pass();
  EXPECT_TRUE(s.umgebung.ports.Protokoll.empty()) << "below 255 nothing is read";

  struct Fall {
    uint8_t modell;
    QStringList ports;
    int ein, aus;
  } faelle[] = {
      {0, {"Analog-Eingänge", "Digital-Ausgang", "Digital-Eingang"}, 1, 17},
      {1, {"Analog-Eingänge", "Analog-Ausgänge", "Digital-Ausgang", "Digital-Eingang"}, 5, 17},
      {2, {"Analog-Ausgänge", "Digital-Ausgang", "Digital-Eingang"}, 5, 1},
  };
  for (const Fall& f : faelle) {
    const uint8_t modell = f.modell;
    TBTPCI_Analog a;
    auto& io = static_cast<TPCIAnalogkarte&>(*a.Interface);
    // The order matters: the model decides which ports exist, the range then sets the limits of
    // their pins, and the pins are collected last because the component takes its input and output
    // counts from them.
    io.ModellBauen(modell);
    io.ADBereich = 3;
    io.BereichAnwenden();
    io.PinsSammeln();
    a.SetEingangsAnz(io.EingangsPinAnz);
    a.SetAusgangsAnz(io.GetAusgangAnz());
    EXPECT_EQ(a.EingangsAnz, f.ein);
    TBTPCI_Analog b;
    Zurueck(a, b);
    auto& jo = static_cast<TPCIAnalogkarte&>(*b.Interface);
    EXPECT_EQ(jo.Modell, modell);
    EXPECT_EQ(jo.ADBereich, 3);
    QStringList ports;
    for (auto& p : jo.Ports) ports << p->Name;
    EXPECT_EQ(ports, f.ports) << int(modell);
    // Model 2 has no analogue inputs, so its first port is the output port and the range does not
    // apply to it. The stored range number is still kept.
    if (modell != 2) {
      EXPECT_EQ(jo.Port(0).Pins[0]->Max, 5.0L) << "range 3 is 0..5 V";
    }
    EXPECT_EQ(b.EingangsAnz, f.ein);
    EXPECT_EQ(b.AusgangsAnz, f.aus);
  }
}

TEST(AnalogCards, PciAnalogueDialogDisablesTheRangeWithoutAdAndCancelRestores) {
  ScriptedDialogHost host;
  for (bool ok : {false, true}) {
    TBTPCI_Analog b;
    auto& io = static_cast<TPCIAnalogkarte&>(*b.Interface);
    // Both start with the opposite of the expected value, so a script that never ran would fail
    // the test.
    bool anfangs = false, nachModell2 = true;
    host.dialogs.push_back([&](QDialog& d) {
      auto* modell = d.findChild<QComboBox*>("ModellCombo");
      auto* bereich = d.findChild<QComboBox*>("Spannungscombo");
      anfangs = bereich->isEnabled();
      bereich->setCurrentIndex(4);
      // Qt sends activated only for a user's choice, not for setCurrentIndex, so the script has to
      // send it itself.
      emit bereich->activated(4);
      EXPECT_EQ(io.Port(0).Pins[0]->Max, 2.5L) << "applied at once";
      modell->setCurrentIndex(2);
      emit modell->activated(2);
      nachModell2 = bereich->isEnabled();
      if (ok) static_cast<TCLabDlg&>(d).OkKnopf->click();
      return int(ok ? mrOk : mrCancel);
    });
    b.Eigenschaften();
    EXPECT_TRUE(anfangs);
    EXPECT_FALSE(nachModell2);
    EXPECT_EQ(io.Modell, ok ? 2 : 1);
    EXPECT_EQ(io.ADBereich, ok ? 4 : 0);
    // After OK the card is model 2, which has no analogue input port left to look at.
    if (!ok) {
      EXPECT_EQ(io.Port(0).Pins[0]->Max, 10.0L);
    }
    EXPECT_EQ(b.AusgangsAnz, ok ? 1 : 17);
  }
}

TEST(AnalogCards, TheDac416WritesWordsThroughItsRangeAndItsDigitalByte) {
  struct Fall {
    int bereich;
    bool unipolar;
    long double wert;
    uint16_t raw;
  } faelle[] = {{2, true, 10.0L, 65535}, {2, true, 0.0L, 0}, {0, false, -2.5L, 0}, {0, false, 2.5L, 65535}};
  for (const Fall& f : faelle) {
    Kartenstand<TBTDAC416> s(B);
    auto& io = static_cast<TDAC416&>(*s.bauteil.Interface);
    io.Analog().SetBereich(f.bereich, f.unipolar);
    s.Start();
    s.Setze({f.wert, 0, 0, 0, 5, 0});
    const auto z = s.Pass();
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[0], AusW(B, f.raw));
    EXPECT_EQ(z[4], Aus(B + 56, 0));
    // The fifth input is at 5 V and the sixth at 0, so only bit 0 is set.
    EXPECT_EQ(z[5], Aus(B + 60, 0x01));
  }
  // Range 1 unipolar means 0 to 5 V. The limits are checked on the copy as well, because they have
  // to be derived again from the two loaded settings.
  TBTDAC416 a;
  static_cast<TDAC416&>(*a.Interface).Analog().SetBereich(1, true);
  TBTDAC416 b;
  Zurueck(a, b);
  EXPECT_EQ(static_cast<TDAC416&>(*b.Interface).Analog().Bereich, 1);
  EXPECT_TRUE(static_cast<TDAC416&>(*b.Interface).Analog().Unipolar);
  EXPECT_EQ(b.Interface->Ports[0]->Pins[0]->Min, 0.0L);
  EXPECT_EQ(b.Interface->Ports[0]->Pins[0]->Max, 5.0L);
}

TEST(AnalogCards, Dac416AndAdgvtDialogsApplyAtOnceAndCancelRestores) {
  ScriptedDialogHost host;
  for (bool ok : {false, true}) {
    TBTDAC416 b;
    auto& io = static_cast<TDAC416&>(*b.Interface);
    host.dialogs.push_back([&](QDialog& d) {
      auto* liste = d.findChild<QComboBox*>("SpannungsCombo");
      liste->setCurrentIndex(2);
      emit liste->activated(2);
      // Range 2 and unipolar together give 0 to 10 V, already in force while the dialog is open.
      // Cancel therefore has to undo both and restore the limit of -2.5 V.
      d.findChild<QRadioButton*>("rb_Unipolar")->click();
      EXPECT_EQ(io.Analog().Pins[0]->Min, 0.0L);
      EXPECT_EQ(io.Analog().Pins[0]->Max, 10.0L);
      if (ok) static_cast<TCLabDlg&>(d).OkKnopf->click();
      return int(ok ? mrOk : mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(io.Analog().Bereich, ok ? 2 : 0);
    EXPECT_EQ(io.Analog().Unipolar, ok);
    EXPECT_EQ(io.Analog().Pins[0]->Min, ok ? 0.0L : -2.5L);

    TBTADGVT g;
    auto& go = static_cast<TADGVT&>(*g.Interface);
    host.dialogs.push_back([&](QDialog& d) {
      auto* liste = d.findChild<QComboBox*>("SpannungsCombo");
      // This card starts at range 2, which is 10 V, and not at 0 like the one above.
      EXPECT_EQ(liste->currentIndex(), 2);
      liste->setCurrentIndex(1);
      emit liste->activated(1);
      EXPECT_EQ(go.Eingaenge().Pins[5]->Max, 5.0L);
      if (ok) static_cast<TCLabDlg&>(d).OkKnopf->click();
      return int(ok ? mrOk : mrCancel);
    });
    g.Eigenschaften();
    EXPECT_EQ(go.Eingaenge().Bereich, ok ? 1 : 2);
    EXPECT_EQ(go.Eingaenge().Pins[5]->Max, ok ? 5.0L : 10.0L);
  }
}
