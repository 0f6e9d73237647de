#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ClassRegistry.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"
#include "TestZeitquelle.h"

namespace {
// The main window's start in a program folder of its own.
struct ZaehlerUndKlassen : testing::Test {
  void SetUp() override {
    TForm1::SplashPause = 0;
    TForm1::ProgramFile = program.path() + "/vektrona";
    SetProgramFolder(program.path());
    QDir(program.path()).mkdir("ZYK_BIBO");
  }
  void Erzeugen() {
    form = std::make_unique<TForm1>();
    front = std::make_unique<TFrontplatte>();
  }
  void TearDown() override {
    if (form) form->FormClose();
    front.reset();
    form.reset();
  }
  QTemporaryDir program;
  ScriptedDialogHost dialogs;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TFrontplatte> front;
};

TEST_F(ZaehlerUndKlassen, ReadsTheCounterFrequencyOnce) {
  TTestZeitquelle uhr(3'579'545);
  ZaehlerFrequenz = 0;
  Erzeugen();
  EXPECT_EQ(ZaehlerFrequenz, 3'579'545);
}

TEST_F(ZaehlerUndKlassen, RegistersTheLogicAndTimingComponents) {
  Erzeugen();
  for (const char* name :
       {"TBTMUX2", "TBTMUX4", "TBTMUX8", "TBTMUX16", "TBTDMUX2", "TBTDMUX4", "TBTDMUX8", "TBTDMUX16", "TBTADD2",
        "TBTADD4", "TBTADD8", "TBTVGL4", "TBTVGL8", "TBTBCDDekoder", "TBTSeg7Decoder", "TBTTaktgeber", "TBTHiTakt",
        "TBTMonoFlop", "TBTVerzoegerung", "TBTPowerOnReset"})
    EXPECT_NE(GetClass(QString::fromLatin1(name)), nullptr) << name;
}
}  // namespace
