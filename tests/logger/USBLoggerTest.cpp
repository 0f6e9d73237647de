/*
 * Follows one simulated USB meter from its choice in the set-up, through a reading, to a restart
 * that finds it again in the setup file. The meter is plugged in before the window opens and
 * answers a write with the next report from a queue that the test fills later.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <memory>

#include "HIDDlg.h"
#include "HIDDmm.h"
#include "KonfigDlg.h"
#include "Loggerfenster.h"
#include "SchlafAufzeichner.h"
#include "ScriptedDialogHost.h"
#include "SimHidGeraete.h"
#include "YTGraf.h"

using Tarvilog::TForm1;

namespace {
struct UsbLogger : Loggerfenster {
  TSimHidGeraete hid;
  TSchlafAufzeichner schlaf;
  ScriptedDialogHost dialogs;
};

// Display 1 of the meter reads 12.34 V.
std::vector<std::vector<uint8_t>> Lesung() {
  // The 18 bytes travel as two reports of nine, so a whole reading takes two writes to the meter.
  std::vector<uint8_t> b(18, 0);
  b[1] = 0x04;  // the first point of display 1
  b[3] = 0x12;
  b[4] = 0x34;
  b[6] = 1;  // volts
  b[17] = 0xFA;
  return {{b.begin(), b.begin() + 9}, {b.begin() + 9, b.end()}};
}
}  // namespace

TEST_F(UsbLogger, TheSetupSwitchesToTheUsbMeterWhoseReadingShowsAndWhichTheSetupFileKeeps) {
  TSimHid& meter = hid.Einstecken("/dev/hidraw0", 0x0925, 0x1234, "USB-Meter", "hidraw0 (USB)");
  // Shared between test and handler, so that the reading can be queued after the handler is
  // installed. While the queue is empty the meter stays silent.
  auto antworten = std::make_shared<std::vector<std::vector<uint8_t>>>();
  meter.BeimSchreiben = [antworten](TSimHid& g, const std::vector<uint8_t>&) {
    if (antworten->empty()) return;
    g.Senden(antworten->front());
    antworten->erase(antworten->begin());
  };
  form = std::make_unique<TForm1>();
  dialogs.dialogs.push_back([](QDialog& d) {
    dynamic_cast<Tarvilog::TKonfig_Dlg&>(d).RB_USB->setChecked(true);
    return mrOk;
  });
  dialogs.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<THIDDlg&>(d);
    EXPECT_EQ(dlg.TreiberCombo->count(), 2);
    dlg.TreiberCombo->setCurrentIndex(1);
    return mrOk;
  });
  form->SetupKnopfClick();
  ASSERT_TRUE(dialogs.dialogs.empty());
  ASSERT_NE(dynamic_cast<THID_DMM*>(form->Graf->Device.get()), nullptr);
  EXPECT_TRUE(form->USB);
  EXPECT_EQ(form->DMM_Label->text(), "Multimeter M-3890D USB");
  EXPECT_EQ(meter.ExklusivOffen, 1) << "the set-up starts the meter";

  *antworten = Lesung();
  // Time passes only by hand here, and the display is refreshed by a direct call.
  uhr.Weiter(400);
  form->Timer1Timer();
  EXPECT_EQ(form->P_AktMesswert->text(), "12.34 V");

  // The meter belongs to the simulation, not to the window, so its open count can still be read
  // afterwards.
  form.reset();
  EXPECT_EQ(meter.Offen, 0) << "closing stops the meter";
  form = std::make_unique<TForm1>();
  auto* d = dynamic_cast<THID_DMM*>(form->Graf->Device.get());
  ASSERT_NE(d, nullptr) << "the setup file names the USB meter";
  EXPECT_TRUE(form->USB);
  EXPECT_EQ(d->Auswahl.GeraeteIndex, 1);
  EXPECT_EQ(d->Auswahl.VendorID, 0x0925);
  EXPECT_EQ(meter.ExklusivOffen, 1) << "and starts it again";
  EXPECT_TRUE(dialogs.messages.empty());
}
