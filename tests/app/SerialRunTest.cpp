/*
 * Runs the main window's simulation against simulated serial ports and checks which port errors
 * end a run and which it outlives. A small component writes one byte to its port in each pass, and
 * the tests set the error on the simulated port before the start. StartRequest returns only when
 * the run is over, so messages and port state are checked right after it. A run that is meant to
 * go on needs a timer, set beforehand, to stop it.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "BTHardware.h"
#include "CommEventThread.h"
#include "Hauptfenster.h"
#include "Platine.h"
#include "Schaltung.h"
#include "SerialInterface.h"
#include "SerialPortSim.h"
#include "SerialPortTable.h"

namespace {
// Writes one byte in every pass.
class TSchreibPort : public TSerialDOutPort {
 public:
  // Comm is tested because a run may go on without its port, and the pass still comes here.
  void MachEsJetzt() override {
    const uint8_t b = 0x55;
    if (Comm) Comm->Write(&b, 1);
  }
};

class TSchreiber : public TSerialInterface {
 public:
  TSchreiber() {
    // The port has to be in the list before PinsSammeln gathers the pins from it.
    Ports.push_back(std::make_unique<TSchreibPort>());
    PinsSammeln();
  }
};

class TBTSchreiber : public TBTHardware {
  DECLARE_CLASS(TBTSchreiber, TBTHardware)
 public:
  TBTSchreiber() : TBTHardware(std::make_unique<TSchreiber>(), "SW", "Schreiber") {}
};

struct SerialRun : Hauptfenster {
  TSimComGeraete geraete;
  // Refers into geraete, which therefore has to be declared first.
  TSimCom& com = geraete.Port(2);

  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    auto* k = Platziere<TBTSchreiber>(*form->HauptPlatine, 300, 300);
    static_cast<TSerialInterface&>(*k->Interface).SetComIndex(2);
  }
  // The port threads may outlast the window for a moment. Waiting for them, up to 10 seconds,
  // keeps them out of the next test.
  void TearDown() override {
    Hauptfenster::TearDown();
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }
  // Not running is not enough: the tool button and the sheet must be usable again as well.
  bool Bereit() const { return !form->SimLaeuft && form->ToolButtons[0]->isEnabled() && form->HauptPlatine->isEnabled(); }
};
}  // namespace

TEST_F(SerialRun, APortThatRefusesItsSettingsAtTheStartIsShownAndTheRunDoesNotBegin) {
  com.ZustandFehler = 22;
  form->StartRequest();
  EXPECT_TRUE(Bereit());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Error updating DataControlBlock (Error: 22) ");
  EXPECT_EQ(dialogs.messages[0].caption, "Vektrona");
  EXPECT_FALSE(com.Offen()) << "what the start opened is closed again";
}

TEST_F(SerialRun, APortThatFailsInAPassEndsTheRunWithItsMessageAndTheNextRunGoes) {
  com.SchreibFehler = EIO;
  form->StartRequest();  // returns once the run is over
  EXPECT_TRUE(Bereit());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Write error (Error: %1) ").arg(EIO));
  EXPECT_FALSE(com.Offen());

  // The same port is used again without its error. The messages are not cleared, so a count that
  // is still 1 shows that the second run added none.
  com.SchreibFehler = 0;
  QTimer::singleShot(30, form.get(), [this] { form->StopRequest(); });
  form->StartRequest();
  EXPECT_TRUE(Bereit());
  EXPECT_EQ(dialogs.messages.size(), 1u);
  const auto geschrieben = com.Geschrieben();
  ASSERT_FALSE(geschrieben.empty());
  EXPECT_EQ(geschrieben[0], 0x55);
}

TEST_F(SerialRun, APortThatCannotBeUsedIsToldOnceAtTheStartAndTheRunGoesOnWithout) {
  // A second writer on the same port: one message for the device, not one per component.
  auto* zweiter = Platziere<TBTSchreiber>(*form->HauptPlatine, 300, 700);
  static_cast<TSerialInterface&>(*zweiter->Interface).SetComIndex(2);
  TSimCom& fehlt = geraete.Port(3);
  // A port that does not exist is passed over silently, unlike port 2, which exists but refuses to
  // open.
  fehlt.Vorhanden = false;
  auto* dritter = Platziere<TBTSchreiber>(*form->HauptPlatine, 700, 700);
  static_cast<TSerialInterface&>(*dritter->Interface).SetComIndex(3);
  com.OeffnenFehler = EACCES;
  // The second round shows that the message comes again with each start and is not suppressed for
  // good after the first.
  for (int lauf = 0; lauf < 2; ++lauf) {
    dialogs.messages.clear();
    bool liefDanach = false;
    // Fires inside StartRequest, while the locals it refers to are still alive.
    QTimer::singleShot(30, form.get(), [&] {
      liefDanach = form->SimLaeuft;
      form->StopRequest();
    });
    form->StartRequest();
    EXPECT_TRUE(liefDanach) << "the run went on";
    ASSERT_EQ(dialogs.messages.size(), 1u) << "once per run, and nothing for the missing port";
    EXPECT_EQ(dialogs.messages[0].text,
              "COM2: Keine Berechtigung für \"/dev/ttyS1\". Der Benutzer braucht Lese- und Schreibrechte auf das "
              "Gerät, meist über die Gruppe dialout.");
    EXPECT_EQ(dialogs.messages[0].caption, "Vektrona");
    EXPECT_EQ(dialogs.messages[0].flags, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  }
  EXPECT_TRUE(com.Geschrieben().empty());
}
