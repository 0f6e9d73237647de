/*
 * Checks port access first with the backend that is in place by default, then with simulated ones
 * that a test fills itself. The order in a test is attach a device, grant its range, then read or
 * write. A refused access returns all bits set and goes to one log, a granted one reaches the
 * device and goes to the other.
 */
#include <gtest/gtest.h>

#include "DruckerGeraete.h"
#include "PortIO.h"
#include "SimPortIO.h"

namespace {
using Z = TSimPortIO::TZugriff;

// A device of two 8-bit registers that counts how often it is read.
struct TZweiRegister : TPortEmulator {
  uint8_t reg[2] = {0x12, 0x34};
  std::vector<std::pair<uint16_t, uint8_t>> geschrieben;
  // The lowest address bit picks the register, 0x300 giving 0x12 and 0x301 giving 0x34, so the
  // device has to sit at an even base.
  uint8_t Lies(uint16_t port) override { return reg[port & 1]; }
  void Schreib(uint16_t port, uint8_t w) override { geschrieben.push_back({port, w}); }
};
}  // namespace

TEST(PortAccess, WithoutAnInstalledBackendNoPortIsEverReached) {
  // The test programs run as root on CI: the system's access must never be the default.
  ASSERT_NE(&PortIO(), &SystemPortIO());
  EXPECT_NE(PortIO().Freigeben(0x378, 0x37A, true), 0);
  EXPECT_FALSE(PortIO().Erlaubt(0x378));
  EXPECT_EQ(PortIO().In(0x379), 0xFF);
  EXPECT_EQ(DruckerGeraete().Oeffnen(1), -1);
  EXPECT_NE(&DruckerGeraete(), &SystemDruckerGeraete());
}

TEST(PortAccess, OnlyGrantedPortsReachTheDeviceAndEveryAccessIsLogged) {
  TSimPortIO io;
  TZweiRegister geraet;
  io.Anschliessen(0x300, 0x301, &geraet);
  EXPECT_EQ(io.In(0x300), 0xFF) << "not granted yet";
  io.Out(0x301, 7);
  EXPECT_TRUE(geraet.geschrieben.empty());
  // A refused read is logged with value 0, although the caller got 0xFF; a refused write keeps the
  // value it tried to send.
  EXPECT_EQ(io.Verweigert, (std::vector<Z>{{TSimPortIO::In8, 0x300, 0}, {TSimPortIO::Out8, 0x301, 7}}));

  ASSERT_EQ(io.Freigeben(0x300, 0x301, true), 0);
  EXPECT_EQ(io.In(0x301), 0x34);
  io.Out(0x300, 0x55);
  EXPECT_EQ(io.InW(0x300), 0x3412) << "a word is the low register and the one above it";
  io.OutW(0x300, 0xBEEF);
  // The word 0xBEEF arrives as two bytes, the low 0xEF at 0x300 first and then 0xBE at 0x301,
  // while the log holds it as one 16-bit access.
  EXPECT_EQ(geraet.geschrieben,
            (std::vector<std::pair<uint16_t, uint8_t>>{{0x300, 0x55}, {0x300, 0xEF}, {0x301, 0xBE}}));
  EXPECT_EQ(io.Protokoll, (std::vector<Z>{{TSimPortIO::In8, 0x301, 0x34},
                                          {TSimPortIO::Out8, 0x300, 0x55},
                                          {TSimPortIO::In16, 0x300, 0x3412},
                                          {TSimPortIO::Out16, 0x300, 0xBEEF}}));
  EXPECT_FALSE(io.Erlaubt(0x301, 0x302)) << "a word at the last granted port reaches past the grant";
  EXPECT_EQ(io.InW(0x301), 0xFFFF);

  io.Freigeben(0x300, 0x301, false);
  EXPECT_EQ(io.In(0x300), 0xFF);
}

TEST(PortAccess, PortsWithoutADeviceKeepWhatWasWrittenAndASystemWithoutRightsRefusesGrants) {
  TSimPortIO io;
  io.Freigeben(0x378, 0x37A, true);
  EXPECT_EQ(io.In(0x378), 0xFF) << "nothing written, nothing there";
  io.Out(0x378, 0xA5);
  EXPECT_EQ(io.In(0x378), 0xA5);

  TSimPortIO ohneRechte;
  ohneRechte.Verweigern = true;
  EXPECT_NE(ohneRechte.Freigeben(0x278, 0x27A, true), 0);
  EXPECT_FALSE(ohneRechte.Erlaubt(0x278));
}
