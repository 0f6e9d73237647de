/*
 * Compares the exact port accesses of two A/D and D/A cards, pass by pass, with the bytes each
 * step should write or read. Kartenstand joins a component to a simulated card: values go in
 * through eingaenge or karte.Werte, Pass returns the list of accesses, and Wert gives the
 * converted result. Both drivers keep state between passes, so the order of the passes is part of
 * what is tested. The last test covers the resolution setting in the dialog and in the stored
 * record.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ADAKarten.h"
#include "CLabDlg.h"
#include "Kartenstand.h"
#include "ScriptedDialogHost.h"

namespace {
constexpr uint16_t B = 0x300;

struct ADA8 : ::testing::Test {
  // The control byte is static and outlives a test, so without this reset the expected bytes would
  // depend on which test ran before.
  void SetUp() override { TADA8::Steuerbyte = 0; }
};
}  // namespace

TEST_F(ADA8, AnOutputTakesTwoPassesAndTheInputsAreAllReadEveryPass) {
  Kartenstand<TBTADA8> s(B);
  s.Start();
  s.eingaenge[3] = 2.55L;
  auto& io = *s.bauteil.Interface;
  static_cast<TKartenPort&>(*io.Ports[0]).Kanal = 3;  // DA3 is next
  for (int n = 0; n < 8; ++n) s.karte.Werte[B] = 100;
  const int64_t vorher = s.uhr.stand;
  auto z = s.Pass();
  ASSERT_GE(z.size(), 3u);
  EXPECT_EQ(std::vector<Z>(z.begin(), z.begin() + 3), (std::vector<Z>{Aus(B + 3, 0x40), Aus(B + 3, 0x43), Aus(B + 2, 255)}));
  // Eight input channels: control, start, result.
  std::vector<Z> ein;
  uint8_t c = 0x43;
  for (int k = 0; k < 8; ++k) {
    // Only bits 3 to 5 carry the input channel, and the output bits from the first step stay:
    // channel 0 gives 0x43, channel 1 gives 0x4B and channel 7 gives 0x7B.
    c = uint8_t((c & ~0x38) | (k << 3));
    for (Z a : {Aus(B + 3, c), Aus(B, 0), Ein(B, 100)}) ein.push_back(a);
  }
  EXPECT_EQ(std::vector<Z>(z.begin() + 3, z.end()), ein);
  EXPECT_GE(s.uhr.stand - vorher, 8 * 400) << "0.1 and 0.3 ms per channel";
  EXPECT_NEAR(double(s.Wert("AD5")), 1.0, 1e-12);
  z = s.Pass();
  // The control byte left by channel 7 is 0x7B, so this write is 0x3B. No output value follows in
  // this pass, just the eight input channels with three accesses each.
  EXPECT_EQ(z[0], Aus(B + 3, uint8_t(c & ~0x40))) << "the second step clears bit 6";
  EXPECT_EQ(z.size(), 1u + 24u);
}

TEST_F(ADA8, TheTimeStampIsTakenBeforeTheLongWait) {
  Kartenstand<TBTADA8> s(B);
  s.Start();
  s.Pass();
  const auto& pin = *s.bauteil.Interface->Ports[1]->Pins[0];
  // Checked separately because a stamp that was never set would also pass the comparison below.
  EXPECT_NE(pin.Zeitstempel, 0);
  EXPECT_LT(pin.Zeitstempel, s.uhr.stand - 300) << "at least the 0.3 ms wait lies behind it";
}

TEST_F(ADA8, TwoCardsShareTheControlByteAndOnlyAddressZeroIsNoCard) {
  Kartenstand<TBTADA8> a(B);
  Kartenstand<TBTADA8> b(0x80);
  a.Start();
  b.Start();
  static_cast<TKartenPort&>(*a.bauteil.Interface->Ports[0]).Kanal = 5;
  a.Pass();  // leaves the input channel 7 and the output channel 5
  const auto z = b.Pass();
  ASSERT_FALSE(z.empty()) << "0x80 is accessed";
  // Card b has not selected anything yet, but its first byte already holds card a's channels:
  // 0x40, 0x38 and 0x05 make 0x7D.
  EXPECT_EQ(z[0], Aus(0x80 + 3, uint8_t(0x40 | 0x38 | 0x05)));

  Kartenstand<TBTADA8> kein(0);
  kein.Start();
  EXPECT_TRUE(kein.Pass().empty());
}

TEST(ADA162, OutputsOneChannelPerPass) {
  Kartenstand<TBTADA16_2> s(B);
  s.Start();
  auto& aus = static_cast<TKartenPort&>(*s.bauteil.Interface->Ports[0]);
  aus.Kanal = 5;
  // The inverse of the driver's scaling, -2 to +2 V over 4095 steps, so that the raw value is
  // exactly 0x0ABC. The channel 5 and the top four bits share one byte, 0x5A, and 0xBC follows as
  // the low byte.
  s.eingaenge[5] = -2 + 0x0ABC * 4.0L / 4095;
  auto z = s.Pass();
  EXPECT_EQ(std::vector<Z>(z.begin(), z.begin() + 2), (std::vector<Z>{Aus(B + 2, 0x5A), Aus(B + 1, 0xBC)}));
  EXPECT_EQ(aus.Kanal, 6);
}

TEST(ADA162, TheInputScanSelectsWaitsAndReadsWithTheSign) {
  struct Fall {
    int aufloesung;
    uint8_t status, hoch, tief;
    long double wert;
  } faelle[] = {{4, 0x05, 0x0F, 0xFF, 2.0L},
                {4, 0x01, 0x0F, 0xFF, -2.0L},
                {0, 0x03, 0x00, 0x00, -2.0L},  // overflow: the raw maximum, whatever the bytes
                {0, 0x05, 0xFF, 0xFF, 0.0L},   // 0xFFFF counts as 0
                {0, 0x05, 0x12, 0x34, 0x1234 * 2.0L / 65535},
                {0, 0x01, 0x12, 0x34, -(0x1234 * 2.0L / 65535)},
                {4, 0x05, 0x08, 0x00, 0x0800 * 2.0L / 4095}};
  // One conversion spans three passes: the first selects the channel and waits, the second finds
  // status 0 and leaves it pending, the third reads the result and selects the next channel. In
  // the table, status 0x05 and 0x01 differ in bit 2 alone and give the two signs, while 0x03 marks
  // the overflow.
  for (const Fall& f : faelle) {
    Kartenstand<TBTADA16_2> s(B);
    auto& ein = static_cast<TKartenPort&>(*s.bauteil.Interface->Ports[1]);
    ein.SetBereich(f.aufloesung, false);
    s.Start();
    int schritte = 0;
    for (auto& p : s.bauteil.Interface->Ports) p->OnWarte = [&] { ++schritte; };
    auto z = s.Pass();
    // The resolution sits in the upper four bits and the channel in the lower ones: resolution 4
    // gives 0x40 here and 0x41 for channel 1.
    EXPECT_EQ(s.Nur(z, TSimPortIO::Out8).back(), Aus(B, uint8_t(f.aufloesung * 16))) << "select channel 0";
    EXPECT_GT(schritte, 0) << "the 2-ms wait steps the circuit";
    s.karte.Werte[B + 2] = 0x00;
    z = s.Pass();
    EXPECT_EQ(s.Nur(z, TSimPortIO::In8), std::vector<Z>{Ein(B + 2, 0)}) << "not finished: nothing more";
    s.karte.Werte[B + 2] = f.status;
    s.karte.Werte[B + 1] = f.hoch;
    s.karte.Werte[B] = f.tief;
    z = s.Pass();
    EXPECT_EQ(s.Nur(z, TSimPortIO::Out8).back(), Aus(B, uint8_t(f.aufloesung * 16 + 1))) << "the next channel";
    EXPECT_NEAR(double(s.Wert("AD0")), double(f.wert), 1e-12) << int(f.status);
    EXPECT_EQ(ein.Kanal, 1);
    EXPECT_FALSE(ein.Gewaehlt);
  }
}

TEST(ADA162, TheResolutionTravelsInTheRecordAndComesFromTheDialog) {
  ScriptedDialogHost host;
  TBTADA16_2 a;
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = static_cast<TCLabDlg&>(d);
    EXPECT_EQ(dlg.PortEdit->text(), "300");
    auto* liste = d.findChild<QComboBox*>("CB_ADBits");
    EXPECT_EQ(liste->currentIndex(), 0);
    liste->setCurrentIndex(4);
    dlg.OkKnopf->click();
    return int(mrOk);
  });
  a.Eigenschaften();
  auto& ein = static_cast<TKartenPort&>(*a.Interface->Ports[1]);
  EXPECT_EQ(ein.Bereich, 4);
  // List entry 4 means 12 bits, so the raw maximum falls to 4095.
  EXPECT_EQ(ein.Pins[0]->RawMax, 4095);
  TBTADA16_2 b;
  Zurueck(a, b);
  EXPECT_EQ(static_cast<TKartenPort&>(*b.Interface->Ports[1]).Bereich, 4);
  EXPECT_EQ(b.Interface->Ports[1]->Pins[7]->RawMax, 4095);

  // A typed text is stored, the raw maximum stays.
  host.dialogs.push_back([&](QDialog& d) {
    auto* liste = d.findChild<QComboBox*>("CB_ADBits");
    liste->setEditText("8 Bit");
    static_cast<TCLabDlg&>(d).OkKnopf->click();
    return int(mrOk);
  });
  a.Eigenschaften();
  // The typed text matches no list entry, which is kept as -1, and 4095 remains from entry 4
  // chosen before.
  EXPECT_EQ(ein.Bereich, -1);
  EXPECT_EQ(ein.Pins[0]->RawMax, 4095);
}
