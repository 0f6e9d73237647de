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
  void MachEsJetzt() override {
    const uint8_t b = 0x55;
    if (Comm) Comm->Write(&b, 1);
  }
};

class TSchreiber : public TSerialInterface {
 public:
  TSchreiber() {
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
  TSimCom& com = geraete.Port(2);

  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    auto* k = Platziere<TBTSchreiber>(*form->HauptPlatine, 300, 300);
    static_cast<TSerialInterface&>(*k->Interface).SetComIndex(2);
  }
  void TearDown() override {
    Hauptfenster::TearDown();
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }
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

  com.SchreibFehler = 0;
  QTimer::singleShot(30, form.get(), [this] { form->StopRequest(); });
  form->StartRequest();
  EXPECT_TRUE(Bereit());
  EXPECT_EQ(dialogs.messages.size(), 1u);
  const auto geschrieben = com.Geschrieben();
  ASSERT_FALSE(geschrieben.empty());
  EXPECT_EQ(geschrieben[0], 0x55);
}
