/*
 * Checks HID access at three levels: reading a report descriptor, listing and opening hidraw
 * nodes, and the replaceable backend behind HidGeraete(). The hidraw cases run without hardware: a
 * temporary folder plays the class folder, and /dev/null and /dev/full play the nodes. The
 * installed backend is shared by the whole process, so a test that swaps it keeps the pointer
 * SetHidGeraete returns and puts it back. The joystick test at the end follows the same pattern.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <vector>

#include "HidGeraete.h"
#include "HidrawGeraete.h"
#include "Joysticks.h"
#include "SimHidGeraete.h"

// The low two bits of a short item's first byte give its data size, so a parser must step from
// item to item and not search for 0x85. In 0x27 they are 3, which means four data bytes, and the
// four 0x85 after it are skipped. 0xFE starts a long item: its next byte is the data size, so FE
// 02 10 85 01 is one item and the 85 03 behind it is the report id that counts.
TEST(HidDescriptor, AReportIdItemAnywhereMakesTheReportsNumbered) {
  struct Fall {
    const char* name;
    std::vector<uint8_t> deskriptor;
    bool nummeriert;
  } faelle[] = {
      {"empty", {}, false},
      // Usage page vendor, usage 1, collection, 8 input bytes, end.
      {"a vendor device without ids",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x08, 0x09, 0x01,
        0x81, 0x02, 0xC0},
       false},
      {"a keyboard and a consumer control with ids 1 and 2",
       {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x75, 0x01, 0xC0, 0x05, 0x0C, 0xA1, 0x01, 0x85, 0x02, 0xC0},
       true},
      // 0x85 inside the data of a four-byte item is no item of its own.
      {"0x85 as data of a long logical maximum", {0x27, 0x85, 0x85, 0x85, 0x85, 0x81, 0x02}, false},
      {"a long item skipped whole", {0xFE, 0x02, 0x10, 0x85, 0x01, 0x85, 0x03}, true},
      {"a long item whose size runs past the end", {0xFE, 0x40, 0x10}, false},
      {"an item cut off at the end", {0x26, 0xFF}, false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(BerichtsnummernImDeskriptor(f.deskriptor), f.nummeriert) << f.name;
}

namespace {
// Returns void because ASSERT_TRUE needs that; a failed open leaves this helper but not the
// calling test. The QFile closes on return, so the bytes are on disk before a backend reads them.
void Schreibe(const QString& datei, const QByteArray& inhalt) {
  QDir().mkpath(QFileInfo(datei).path());
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(inhalt);
}
}  // namespace

// Sorting the names as text would put hidraw10 before hidraw2. The bus comes from the first field
// of HID_ID: 0003 gives USB, 0005 gives Bluetooth, and 0019 adds nothing to the name.
TEST(HidrawBackend, ListsTheNodesOfTheClassFolderInNumberOrderWithTheirBus) {
  QTemporaryDir dir;
  const QString k = dir.path();
  Schreibe(k + "/hidraw10/device/uevent", "DRIVER=hid-generic\nHID_ID=0003:00000925:00001234\nHID_NAME=Meter\n");
  Schreibe(k + "/hidraw2/device/uevent", "HID_ID=0005:0000046D:0000B01A\n");
  Schreibe(k + "/hidraw0/device/uevent", "HID_ID=0019:00000000:00000000\n");
  // Neither a name without a number after hidraw nor a foreign name may reach the list, which is
  // why three entries are expected from five folders.
  Schreibe(k + "/hidrawx/device/uevent", "");
  Schreibe(k + "/other/device/uevent", "");
  auto g = HidrawGeraete(k);
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->Verfuegbar());
  const auto liste = g->Auflisten();
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0].Pfad, "/dev/hidraw0");
  EXPECT_EQ(liste[0].Beschreibung, "hidraw0");
  EXPECT_EQ(liste[1].Pfad, "/dev/hidraw2");
  EXPECT_EQ(liste[1].Beschreibung, "hidraw2 (Bluetooth)");
  EXPECT_EQ(liste[2].Pfad, "/dev/hidraw10");
  EXPECT_EQ(liste[2].Beschreibung, "hidraw10 (USB)");
}

TEST(HidrawBackend, WithoutTheClassFolderNothingIsListedAndNothingOpens) {
  auto g = HidrawGeraete("/nonexistent/hidraw-class");
  EXPECT_FALSE(g->Verfuegbar());
  EXPECT_TRUE(g->Auflisten().empty());
  int fehler = 0;
  EXPECT_EQ(g->Oeffnen("/nonexistent/hidraw0", true, fehler), nullptr);
  EXPECT_EQ(fehler, ENOENT);
  EXPECT_EQ(g->Oeffnen("", false, fehler), nullptr);
  EXPECT_NE(fehler, 0);
}

TEST(HidrawBackend, AFileThatIsNoDeviceIsRefused) {
  QTemporaryDir dir;
  Schreibe(dir.filePath("hidraw0"), "not a device");
  int fehler = 0;
  // The file exists and can be read, so ENODEV shows that the kind of file is checked, not just
  // whether the open succeeds.
  EXPECT_EQ(SystemHidGeraete().Oeffnen(dir.filePath("hidraw0"), false, fehler), nullptr);
  EXPECT_EQ(fehler, ENODEV);
}

TEST(HidrawBackend, ACharacterDeviceThatIsNoHidDeviceFailsEveryCallWithoutHanging) {
  int fehler = 0;
  auto h = SystemHidGeraete().Oeffnen("/dev/null", false, fehler);
  ASSERT_NE(h, nullptr) << fehler;
  THidAttribute a;
  EXPECT_NE(h->Attribute(a), 0);
  uint8_t puffer[9] = {};
  const THidTransfer t = h->Lesen(puffer, 9, 50);
  EXPECT_EQ(t.Anzahl, 0);
  EXPECT_NE(t.Fehler, 0) << "the end of the file is a device that is gone";
  EXPECT_NE(h->Leeren(), 0);
  h->Schliessen();
  EXPECT_TRUE(h->Geschlossen());
  // The literal holds a zero byte, so the length 3 is passed explicitly. After Schliessen the
  // handle object still exists and answers EBADF.
  EXPECT_EQ(h->Schreiben("\0AA", 3).Fehler, EBADF);
  EXPECT_EQ(h->Lesen(puffer, 9, 0).Fehler, EBADF);
}

// Both opens come from the same process, so a lock counted per process would not notice the second
// one.
TEST(HidrawBackend, ASecondExclusiveOpenOfTheSameNodeIsBusy) {
  int fehler = 0;
  auto a = SystemHidGeraete().Oeffnen("/dev/full", true, fehler);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SystemHidGeraete().Oeffnen("/dev/full", true, fehler), nullptr);
  EXPECT_EQ(fehler, EBUSY);
  EXPECT_NE(SystemHidGeraete().Oeffnen("/dev/full", false, fehler), nullptr) << "reading the identity shares";
  // The explicit close has to release the lock, since the object itself lives on to the end of the
  // test.
  a->Schliessen();
  EXPECT_NE(SystemHidGeraete().Oeffnen("/dev/full", true, fehler), nullptr);
}

TEST(HidBackend, UntilOneIsInstalledNothingIsListedOrOpened) {
  THidGeraete* vorher = SetHidGeraete(nullptr);
  EXPECT_FALSE(HidGeraete().Verfuegbar());
  EXPECT_TRUE(HidGeraete().Auflisten().empty());
  int fehler = 0;
  EXPECT_EQ(HidGeraete().Oeffnen("/dev/hidraw0", false, fehler), nullptr);
  SetHidGeraete(vorher);
}

TEST(SimulatedHid, AnUnpluggedDeviceIsNoLongerListedAndItsOpenHandleFails) {
  TSimHidGeraete sim;
  sim.Einstecken("/dev/hidraw1", 0x0925, 0x1234, "Meter");
  sim.Einstecken("/dev/hidraw2", 0x046D, 0xC52B, "Receiver");
  int fehler = 0;
  // No SetHidGeraete call is needed: constructing the simulation already makes it the current
  // backend.
  auto h = HidGeraete().Oeffnen("/dev/hidraw1", true, fehler);
  ASSERT_NE(h, nullptr);
  sim.Ausstecken("/dev/hidraw1");
  ASSERT_EQ(HidGeraete().Auflisten().size(), 1u);
  EXPECT_EQ(HidGeraete().Auflisten()[0].Pfad, "/dev/hidraw2");
  uint8_t b[9];
  EXPECT_EQ(h->Lesen(b, 9, 10).Fehler, ENODEV);
  EXPECT_EQ(h->Schreiben("\0AA", 3).Fehler, ENODEV);
}

TEST(SystemJoystickBackend, AnIdThatIsNotThereCannotBeRead) {
  TJoyInfo info;
  EXPECT_EQ(SystemJoysticks().Position(-1, info), JOYERR_PARMS);
  // Ids run from 0 to Anzahl() - 1, so Anzahl() is the first one past the end, also on a machine
  // with no joystick, where it is 0.
  EXPECT_EQ(SystemJoysticks().Position(SystemJoysticks().Anzahl(), info), JOYERR_PARMS);
  TJoysticks* vorher = SetJoysticks(nullptr);
  EXPECT_EQ(Joysticks().Anzahl(), 0);
  EXPECT_NE(Joysticks().Position(0, info), JOYERR_NOERROR);
  SetJoysticks(vorher);
}
