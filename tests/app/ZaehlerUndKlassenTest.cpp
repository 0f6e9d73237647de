/*
 * Starts the main window and checks two results of that start: the counter frequency taken from
 * the time source, and the component classes that can then be found by name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "Hauptfenster.h"

#include "ClassRegistry.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"
#include "TestZeitquelle.h"

namespace {
// The main window's start.
using ZaehlerUndKlassen = Hauptfenster;

TEST_F(ZaehlerUndKlassen, ReadsTheCounterFrequencyOnce) {
  TTestZeitquelle uhr(3'579'545);
  // Zeroed so that the value checked below can only come from Start.
  ZaehlerFrequenz = 0;
  Start();
  EXPECT_EQ(ZaehlerFrequenz, 3'579'545);
}

TEST_F(ZaehlerUndKlassen, RegistersTheLogicAndTimingComponents) {
  Start();
  for (const char* name :
       {"TBTMUX2", "TBTMUX4", "TBTMUX8", "TBTMUX16", "TBTDMUX2", "TBTDMUX4", "TBTDMUX8", "TBTDMUX16", "TBTADD2",
        "TBTADD4", "TBTADD8", "TBTVGL4", "TBTVGL8", "TBTBCDDekoder", "TBTSeg7Decoder", "TBTTaktgeber", "TBTHiTakt",
        "TBTMonoFlop", "TBTVerzoegerung", "TBTPowerOnReset"})
    EXPECT_NE(GetClass(QString::fromLatin1(name)), nullptr) << name;
}
}  // namespace
