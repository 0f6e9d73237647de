/*
 * Steps a circuit of three linked port devices 300 times and checks with a counting new that no
 * step allocates memory. A first step outside the count lets one-time allocations happen
 * beforehand.
 */
#include <gtest/gtest.h>

#include "Druckerport.h"
#include "LPTGeraete.h"
#include "Platine.h"
#include "PortUmgebung.h"
#include "Relaiskarte.h"
#include "Schaltung.h"
#include "ZaehlendesNew.h"

namespace {
TEST(PassAllocation, DevicePassesAllocateNothing) {
  const long anfang = g_neu.load();
  TPortUmgebung umgebung;
  TDruckerport lpt(0x378);
  TCSIEmulator csi(0x278);
  umgebung.ports.Anschliessen(0x378, 0x37B, &lpt);
  umgebung.ports.Anschliessen(0x278, 0x27B, &csi);
  TPlatine p(nullptr);
  auto* a = Platziere<TBTLPT>(p, 300, 300);
  auto* b = Platziere<TBTCSI7001>(p, 900, 300);
  auto* c = Platziere<TBTRelaiskarte>(p, 1500, 300);
  a->Interface->Adresse = 0x378;
  b->Interface->Adresse = 0x278;
  c->Interface->Adresse = 1;
  for (TBTHardware* h : {static_cast<TBTHardware*>(a), static_cast<TBTHardware*>(b), static_cast<TBTHardware*>(c)})
    h->Interface->PortsAktualisieren();
  Verbinde(p, AusgangAn(a, 0), EingangAn(b, 0));
  Verbinde(p, AusgangAn(b, 0), EingangAn(c, 0));
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  p.Step();
  const size_t zugriffe = umgebung.ports.Protokoll.size();
  // Room is reserved in both logs before counting, since their growth would otherwise be counted
  // as allocations of the steps.
  umgebung.ports.Protokoll.reserve(zugriffe * 400);
  umgebung.drucker.Bytes[1].reserve(400);
  const long vorher = g_neu.load();
  // Building the circuit must have allocated something, so an unchanged counter means it does not
  // count.
  ASSERT_GT(vorher, anfang) << "the counting new is not in use";
  for (int i = 0; i < 300; ++i) p.Step();
  EXPECT_EQ(g_neu.load() - vorher, 0);
  // The uncounted first step plus 300 make 301.
  EXPECT_EQ(umgebung.ports.Protokoll.size(), zugriffe * 301) << "the devices were served in every pass";
  EXPECT_EQ(umgebung.drucker.Bytes[1].size(), 301u);
  p.StopRun();
}
}  // namespace
