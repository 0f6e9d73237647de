/*
 * Runs a polled module and a converter on two simulated ports at once, and checks that the module
 * is still asked while the converter waits within a pass. The emulated module counts the requests
 * it answers, the converter's port logs its line changes, and the test compares both counts once a
 * timer has ended the run.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <atomic>

#include "BTHardware.h"
#include "CommEventThread.h"
#include "Hauptfenster.h"
#include "ModemWandler.h"
#include "Platine.h"
#include "Schaltung.h"
#include "SerialInterface.h"
#include "SerialPortSim.h"
#include "SerielleModule.h"

namespace {
// A SIOS module whose inputs read A5 and whose analog inputs read full scale.
class TSiosModul : public TComEmulator {
 public:
  // 0x10, 0x40 and 0x41 are followed by a data byte, which must not be taken for a command: 0x10
  // 0x20 gives no reply, a further 0x20 gives A5. The flag is a member, so the pair may arrive in
  // two calls.
  void Empfangen(TSimCom& port, const std::vector<uint8_t>& bytes) override {
    for (uint8_t b : bytes) {
      if (daten_) {
        daten_ = false;
        continue;
      }
      if (b == 0x10 || b == 0x40 || b == 0x41) daten_ = true;
      else if (b == 0x20) port.Senden(std::vector<uint8_t>{0xA5}), ++anfragen;
      else if (b >= 0x30 && b <= 0x33) port.Senden(std::vector<uint8_t>{0xFF}), ++anfragen;
    }
  }
  // Atomic, so that the bytes may be counted on another thread than the test's.
  std::atomic<int> anfragen{0};

 private:
  bool daten_ = false;
};

struct SerialDevicesRun : Hauptfenster {
  TSimComGeraete geraete;
  TSimCom& sios = geraete.Port(2);
  TSimCom& serai = geraete.Port(3);
  TSiosModul modul;
  void TearDown() override {
    Hauptfenster::TearDown();
    // The port still points at "modul", so no port thread may be left when the members are
    // destroyed.
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }
};
}  // namespace

TEST_F(SerialDevicesRun, AModuleKeepsBeingPolledWhileAConverterWaitsInsideItsPass) {
  Start();
  sios.Geraet = &modul;
  serai.SetCts(true);  // a converter that reads full scale
  auto* s = Platziere<TBTSIOS>(*form->HauptPlatine, 300, 300);
  static_cast<TSerialInterface&>(*s->Interface).SetComIndex(2);
  auto* w = Platziere<TBTSERAI18API>(*form->HauptPlatine, 900, 300);
  static_cast<TSerialInterface&>(*w->Interface).SetComIndex(3);
  QTimer::singleShot(200, form.get(), [this] { form->StopRequest(); });
  form->StartRequest();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(sios.Offen());
  EXPECT_FALSE(serai.Offen());
  const int anfragen = modul.anfragen;
  int wandlungen = 0;
  // Each rise of RTS in the log is counted as one conversion.
  for (const std::string& l : serai.Linien()) wandlungen += l == "RTS+";
  EXPECT_GT(wandlungen, 0);
  EXPECT_GT(anfragen, wandlungen) << "the circuit is stepped during the converter's 5 ms waits";
  EXPECT_EQ(w->Ausgangswerte[0], 5.0L);
  // A5 is 1010 0101: bit 0 is set and bit 1 is not. The outputs count from the bottom, so DI0 is
  // at 4 + 7 = 11 and DI1 below it at 10.
  EXPECT_EQ(s->Ausgangswerte[4 + 7], 5.0L) << "DI0";
  EXPECT_EQ(s->Ausgangswerte[4 + 6], 0.0L) << "DI1";
}
