/*
 * Tests the port driver against simulated ports. PortDriver() hands out one shared object, so its
 * map and state outlast a test unless they are reset. Access takes three steps in order:
 * OpenDevice(), GrantPortRange() to change the map, ActivateMap() to make it effective; after that
 * PortIn and PortOut reach the ports. In the map a set bit forbids a port, and byte k holds the
 * ports 8k to 8k+7.
 */
#include <gtest/gtest.h>

#include "PortDriver.h"
#include "PortUmgebung.h"

namespace {
// The map byte k as the driver keeps it.
uint8_t MapByte(uint16_t k) {
  // A failed read is reported but does not stop the test; it then goes on with this 0.
  uint8_t b = 0;
  EXPECT_EQ(PortDriver().ReadMapByte(k, b), 0);
  return b;
}

struct PortDriverTest : ::testing::Test {
  TPortUmgebung umgebung;
  TNT40& d = PortDriver();
  // Tests on this fixture start with the device open. The ASSERT keeps a test from running when it
  // could not be opened.
  void SetUp() override { ASSERT_EQ(d.OpenDevice(), 0); }
  void TearDown() override { d.CloseDevice(); }
};
}  // namespace

// The function number is shifted left by two bits below the device type in the upper word: 0x911 *
// 4 = 0x2444, together 0xF1002444.
TEST(PortDriverControl, TheControlCodesAreThoseOfTheDriver) {
  EXPECT_EQ(TNT40::CtlCode(0xF100, 0x911, 0, 0), 0xF1002444u);
  EXPECT_EQ(TNT40::CtlCode(0xF100, 0x912, 0, 0), 0xF1002448u);
  EXPECT_EQ(TNT40::CtlCode(0xF100, 0x920, 0, 0), 0xF1002480u);
}

TEST(PortDriverControl, InstallingNamesTheDriverFileBesideTheProgramAndTheSequencesNeedTheServiceManager) {
  TPortUmgebung umgebung;
  TNT40& d = PortDriver();
  const QString ordner = d.ProgrammOrdner;
  // The folder must be set before the restart, which builds the file path from it. It is put back
  // at once, and the path stays as built.
  d.ProgrammOrdner = QStringLiteral("/opt/vektrona/");
  TPortUmgebung::Neustart();
  d.ProgrammOrdner = ordner;
  EXPECT_EQ(d.TreiberDatei, QStringLiteral("/opt/vektrona/gwiopm.sys"));
  EXPECT_TRUE(d.Gestartet());
  EXPECT_NE(d.StartDriver(), 0) << "without the service manager";
  d.OpenSCM();
  EXPECT_NE(d.StartDriver(), 0) << "already running";
  EXPECT_EQ(d.RemoveDriver(), 0);
  EXPECT_NE(d.RemoveDriver(), 0) << "nothing left to remove";
  d.CloseSCM();
  EXPECT_NE(d.OpenDevice(), 0) << "no driver, no device";
  EXPECT_EQ(d.Geraet, -1);
}

TEST(PortDriverControl, WithoutTheDeviceEveryControlCallFailsAndLeavesTheByte) {
  TPortUmgebung umgebung;
  TNT40& d = PortDriver();
  d.CloseDevice();
  // An arbitrary pattern that a failed read must not overwrite.
  uint8_t b = 0x5A;
  EXPECT_EQ(d.ReadMapByte(0x6F, b), TNT40::kGeraetNichtOffen);
  EXPECT_EQ(b, 0x5A);
  EXPECT_EQ(d.WriteMapByte(0x6F, 0), TNT40::kGeraetNichtOffen);
  EXPECT_EQ(d.GrantPortRange(0x378, 0x37A, true), TNT40::kGeraetNichtOffen);
  EXPECT_EQ(d.ActivateMap(), TNT40::kGeraetNichtOffen);
  EXPECT_TRUE(umgebung.ports.Freigaben.empty());
}

// 0x378 to 0x37A are bits 0 to 2 of byte 0x6F, since 0x378 / 8 = 0x6F: allowing them turns 0xFF
// into 0xF8. 0x3F8 to 0x400 fills byte 0x7F and takes only bit 0 of 0x80. Forbidding 0x37A alone
// sets bit 2, 0x04.
TEST_F(PortDriverTest, AGrantChangesOnlyTheBitsOfItsRangeInEveryMapByteItTouches) {
  struct Fall {
    uint16_t erster, letzter;
    bool erlauben;
    std::vector<std::pair<uint16_t, uint8_t>> vorher, nachher;
  } faelle[] = {
      {0x378, 0x37A, true, {{0x6F, 0xFF}}, {{0x6F, 0xF8}}},
      {0x378, 0x37A, true, {{0x6F, 0xA5}}, {{0x6F, 0xA0}}},  // bits 3 to 7 keep their state
      {0x3F8, 0x400, true, {{0x7F, 0xFF}, {0x80, 0xFF}, {0x81, 0xFF}}, {{0x7F, 0x00}, {0x80, 0xFE}, {0x81, 0xFF}}},
      {0x37A, 0x37A, false, {{0x6F, 0x00}}, {{0x6F, 0x04}}},
      {5, 4, true, {{0, 0xFF}}, {{0, 0xFF}}},  // an empty range touches nothing
  };
  for (const Fall& f : faelle) {
    for (auto [k, b] : f.vorher) ASSERT_EQ(d.WriteMapByte(k, b), 0);
    EXPECT_EQ(d.GrantPortRange(f.erster, f.letzter, f.erlauben), 0);
    for (auto [k, b] : f.nachher) EXPECT_EQ(MapByte(k), b) << std::hex << f.erster << " map byte " << k;
    // Forbids everything again, as the map belongs to the shared driver and would carry this row
    // into the next one.
    for (auto [k, b] : f.vorher) d.WriteMapByte(k, 0xFF);
  }
}

// The neighbours 0x377 and 0x37B lie just outside the grant, in byte 0x6E and in bit 3 of byte
// 0x6F, so a range that is one port too wide is noticed.
TEST_F(PortDriverTest, ActivatingTheMapGivesTheProcessExactlyTheAllowedPortsUntilTheDriverStops) {
  d.GrantPortRange(0x378, 0x37A, true);
  d.GrantPortRange(0x278, 0x27B, true);
  EXPECT_FALSE(umgebung.ports.Erlaubt(0x378)) << "the map is not effective before it is activated";
  EXPECT_EQ(d.ActivateMap(), 0);
  EXPECT_TRUE(d.Verfuegbar());
  EXPECT_TRUE(umgebung.ports.Erlaubt(0x378, 0x37A));
  EXPECT_TRUE(umgebung.ports.Erlaubt(0x278, 0x27B));
  EXPECT_FALSE(umgebung.ports.Erlaubt(0x377));
  EXPECT_FALSE(umgebung.ports.Erlaubt(0x37B));
  const size_t gewaehrt = umgebung.ports.Freigaben.size();
  EXPECT_EQ(d.ActivateMap(), 0);
  EXPECT_EQ(umgebung.ports.Freigaben.size(), gewaehrt) << "an unchanged map asks the system for nothing";

  d.CloseDevice();
  EXPECT_TRUE(umgebung.ports.Erlaubt(0x378, 0x37A)) << "closing the device revokes nothing";
  TPortUmgebung::Entfernen();
  EXPECT_FALSE(umgebung.ports.Erlaubt(0x378));
  EXPECT_FALSE(umgebung.ports.Erlaubt(0x27B));
}

// Unreachable ports read as 0xFF and swallow writes; the empty log shows that no access was tried.
// The map is unchanged at the second activation, yet it must ask the system again because the
// first one failed.
TEST_F(PortDriverTest, ASystemThatRefusesThePortsMakesTheDriverUnavailableWithoutAnyAccess) {
  umgebung.ports.Verweigern = true;
  d.GrantPortRange(0x378, 0x37A, true);
  EXPECT_NE(d.ActivateMap(), 0);
  EXPECT_FALSE(d.Verfuegbar());
  EXPECT_FALSE(PortsErreichbar(0x378, 0x37A));
  EXPECT_EQ(PortIn(0x379), 0xFF);
  PortOut(0x378, 1);
  EXPECT_TRUE(umgebung.ports.Protokoll.empty());
  umgebung.ports.Verweigern = false;
  EXPECT_EQ(d.ActivateMap(), 0) << "a later activation tries again";
  EXPECT_TRUE(d.Verfuegbar());
  EXPECT_TRUE(PortsErreichbar(0x378, 0x37A));
}

// Opening an open device gives a new handle. The map is kept across it, so the second activation
// covers the earlier range as well as the new one.
TEST_F(PortDriverTest, ASecondOpenReopensTheDeviceAndGrantsAccumulate) {
  const int erstes = d.Geraet;
  d.GrantPortRange(0x378, 0x37A, true);
  d.ActivateMap();
  ASSERT_EQ(d.OpenDevice(), 0);
  EXPECT_NE(d.Geraet, erstes);
  d.GrantPortRange(0x300, 0x303, true);
  d.ActivateMap();
  EXPECT_TRUE(PortsErreichbar(0x378, 0x37A));
  EXPECT_TRUE(PortsErreichbar(0x300, 0x303));
}

// A word goes out low byte first: 0x1234 at 0x302 puts 0x34 there and 0x12 at 0x303.
TEST_F(PortDriverTest, RawPortOperationsGoToThePortsOnceGranted) {
  d.GrantPortRange(0x300, 0x303, true);
  d.ActivateMap();
  PortOut(0x300, 0x81);
  PortOutW(0x302, 0x1234);
  EXPECT_EQ(PortIn(0x300), 0x81);
  EXPECT_EQ(PortInW(0x302), 0x1234);
  EXPECT_EQ(PortIn(0x303), 0x12);
}
