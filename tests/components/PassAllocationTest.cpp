/*
 * Checks that a running circuit allocates no heap memory, by comparing the allocation counter
 * g_neu before and after many passes. Building the circuit, PrepareRun and a first Step come
 * before the measurement, so what they allocate does not count.
 */
#include <gtest/gtest.h>

#include "Analog.h"
#include "BTFormel.h"
#include "Gatter.h"
#include "Integrierer.h"
#include "Platine.h"
#include "Quellen.h"
#include "Rechner.h"
#include "Schaltung.h"
#include "ZaehlendesNew.h"
#include "Wandler.h"


namespace {
TEST(PassAllocation, PassesAndTicksAllocateNothing) {
  const long anfang = g_neu.load();
  TPlatine p(nullptr);
  auto* vcc = Platziere<TBTVcc>(p, 300, 300);
  auto* kipp = Platziere<TBTInverter>(p, 300, 700);
  // The output is wired back to the input, so the inverter toggles in each pass and keeps the
  // chain behind it switching.
  Draht(p, {EingangAn(kipp), {260, 680}, {440, 680}, AusgangAn(kipp)});
  QPoint letzter = AusgangAn(kipp);
  for (int k = 0; k < 20; ++k) {
    auto* g = Platziere<TBTExor>(p, 600 + 300 * k, 700);
    Verbinde(p, letzter, EingangAn(g, 0));
    // The second input is tied high, which makes each Exor invert the one before it.
    Draht(p, {AusgangAn(vcc), {460 + 300 * k, 340}, {460 + 300 * k, 780}, EingangAn(g, 1)});
    letzter = AusgangAn(g);
  }
  p.Zustandsanzeige = false;
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  p.Step();
  const long vorher = g_neu.load();
  // Placing the components must have raised the counter; otherwise the zero below would prove
  // nothing.
  ASSERT_GT(vorher, anfang) << "the counting new is not in use";
  for (int i = 0; i < 1000; ++i) p.Step();
  p.Tick();
  EXPECT_EQ(g_neu.load() - vorher, 0);
  p.StopRun();
}

// The analog components and a formula compute in every pass and tick
// without allocating.
TEST(PassAllocation, AnalogPassesAndFormulasAllocateNothing) {
  TPlatine p(nullptr);
  auto* fw = Platziere<TBTFest>(p, 300, 300);
  fw->Wert = 0.7L;
  auto* frm = Platziere<TBTFormel>(p, 800, 300);
  frm->SetEingangsAnz(3);
  // With E0 at 0.7 the base E0-1 is not zero, so the negative power is defined and the formula
  // runs without an error.
  frm->SetFormel("SIN(E0)^2+LOG(ABS(E1)+1)*2-E2/3+(E0-1)^-2");
  Verbinde(p, AusgangAn(fw), EingangAn(frm));
  auto* adc = Platziere<TBTADC>(p, 1300, 300);
  Verbinde(p, AusgangAn(frm), EingangAn(adc));
  Platziere<TBTDAC>(p, 300, 1000);
  Platziere<TBTIntegrierer>(p, 800, 1000);
  Platziere<TBTDifferenzierer>(p, 1300, 1000);
  Platziere<TBTAnalogVgl>(p, 300, 1600);
  Platziere<TBTSample>(p, 800, 1600);
  Platziere<TBTRelais>(p, 1300, 1600);
  Platziere<TBTTrigger>(p, 300, 2200);
  Platziere<TBTDiv>(p, 800, 2200);
  Platziere<TBTMul>(p, 1300, 2200);
  p.Zustandsanzeige = false;
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  p.Step();
  const long vorher = g_neu.load();
  for (int i = 0; i < 200; ++i) {
    p.Step();
    p.Tick();
  }
  EXPECT_EQ(g_neu.load() - vorher, 0);
  EXPECT_EQ(frm->LetzterFehler, TFormelFehlerArt::Keiner);
  EXPECT_NE(frm->Ausgangswerte[0], 0.0L);
  p.StopRun();
}
}  // namespace
