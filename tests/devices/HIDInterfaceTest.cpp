/*
 * Drives a HID interface against simulated devices, from listing and choosing to opening, talking
 * and closing. The fixture binds the HID calls before each test and releases them afterwards. A
 * test plugs devices into sim and then constructs TTestHID, because the constructor already reads
 * the device list. Waehlen turns a list row into vendor, product and position among equal devices.
 * That selection, not the path, decides what SimStart opens. The counters in sim show who has a
 * device open: ExklusivOffen rises for a run but not for the identity reads of a listing.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cerrno>

#include "BTHardware.h"
#include "HIDInterface.h"
#include "HidLibrary.h"
#include "IniFile.h"
#include "Platine.h"
#include "PortUmgebung.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"
#include "SimHidGeraete.h"
#include "Sprache.h"

namespace {
constexpr uint16_t kMeterV = 0x0925, kMeterP = 0x1234;

// An interface with one port, as the HID meter builds it.
class TTestHID : public THIDInterface {
 public:
  // The port has to be in Ports before PinsSammeln runs, since the pins are gathered from there.
  TTestHID() {
    Ports.push_back(std::make_unique<THIDPort>());
    Ports.back()->Eingang = true;
    PinsSammeln();
  }
  // The unchecked cast holds because the constructor puts a THIDPort into slot 0 and no test
  // replaces it.
  THIDPort& Port() { return static_cast<THIDPort&>(*Ports[0]); }
};

// Simulated HID devices with the HID calls bound, as the main window leaves them.
struct HidLayer : ::testing::Test {
  TPortUmgebung umgebung;
  TSimHidGeraete sim;
  ScriptedDialogHost host;

  // The fixture's members are constructed before SetUp, so sim is in place when the calls are
  // bound. A failed binding ends the test here instead of producing misleading results later.
  void SetUp() override {
    ASSERT_TRUE(LoadSetupApi());
    ASSERT_TRUE(LoadHid());
  }
  // Some tests unload the libraries themselves, so both unload calls must tolerate being called a
  // second time.
  void TearDown() override {
    UnloadHid();
    UnloadSetupApi();
    EXPECT_TRUE(host.messages.empty()) << "the HID layer shows no message";
  }
  // Two identical meters with a keyboard between them.
  void ZweiMeter() {
    // The keyboard in the middle makes list row and position among equals differ: the second meter
    // is row 3 but position 2.
    sim.Einstecken("/dev/hidraw0", kMeterV, kMeterP, "USB-Meter", "hidraw0 (USB)");
    sim.Einstecken("/dev/hidraw1", 0x046D, 0xC31C, "Keyboard", "hidraw1 (USB)");
    sim.Einstecken("/dev/hidraw2", kMeterV, kMeterP, "USB-Meter", "hidraw2 (USB)");
  }
  static QStringList Texte(const THIDInterface& h) {
    QStringList t;
    for (const auto& g : h.Geraete) t << g->Text;
    return t;
  }
};
}  // namespace

TEST_F(HidLayer, TheListStartsWithNoDeviceAndMarksEachMeterWithItsMemberNumber) {
  ZweiMeter();
  TTestHID h;
  // The number in brackets is the row in the whole list, so the second meter shows 3 and not 2.
  // The keyboard gets neither number nor model name.
  EXPECT_EQ(Texte(h), (QStringList{"Kein", "hidraw0 (USB): USB-Meter[1] = M-3890D USB", "hidraw1 (USB): Keyboard",
                                   "hidraw2 (USB): USB-Meter[3] = M-3890D USB"}));
  EXPECT_EQ(h.Geraete[0]->Pfad, "");
  EXPECT_EQ(h.Geraete[0]->VendorID, 0);
  EXPECT_EQ(h.Geraete[3]->Pfad, "/dev/hidraw2");
  EXPECT_EQ(h.Geraete[3]->VendorID, kMeterV);
  EXPECT_EQ(h.Geraete[3]->ProductID, kMeterP);
  EXPECT_EQ(h.EingangsPinAnz, 0);
  EXPECT_EQ(h.HidGuid, kHidKlasse);
  for (const char* p : {"/dev/hidraw0", "/dev/hidraw1", "/dev/hidraw2"})
    EXPECT_EQ(sim.Geraet(p).Offen, 0) << p << ": the identity is read and the device closed again";
}

TEST_F(HidLayer, TheSecondOfTwoEqualMetersIsStoredAsPosition2AndFoundAgainAfterReplugging) {
  ZweiMeter();
  TTestHID h;
  // Row 3 matches row 1 in vendor and product while the keyboard in row 2 does not count, which
  // gives position 2.
  h.Waehlen(3);
  EXPECT_EQ(h.Auswahl.GeraeteIndex, 2);
  EXPECT_EQ(h.Adresse, 2);
  EXPECT_EQ(h.Auswahl.VendorID, kMeterV);
  h.Waehlen(1);
  EXPECT_EQ(h.Auswahl.GeraeteIndex, 1);
  h.Waehlen(2);
  EXPECT_EQ(h.Auswahl.GeraeteIndex, 1) << "the keyboard is the first of its kind";
  // Row 0 is the entry for no device. It stores position 0, so real positions start at 1.
  h.Waehlen(0);
  EXPECT_EQ(h.Auswahl.GeraeteIndex, 0);
  h.Waehlen(3);

  // Re-plugged into other sockets: the paths change, the system's order decides.
  sim.Ausstecken("/dev/hidraw0");
  sim.Ausstecken("/dev/hidraw2");
  sim.Einstecken("/dev/hidraw5", kMeterV, kMeterP, "USB-Meter");
  sim.Einstecken("/dev/hidraw7", kMeterV, kMeterP, "USB-Meter");
  // The preparation lists the devices again. The meters are now hidraw5 and hidraw7, so the stored
  // position 2 leads to hidraw7 although the chosen path no longer exists.
  h.SimVorbereiten();
  h.SimStart();
  EXPECT_EQ(sim.Geoeffnet.back(), "/dev/hidraw7");
  ASSERT_NE(h.Handle, nullptr);
  EXPECT_EQ(h.Port().Handle, h.Handle) << "the port works on the interface's device";
  EXPECT_EQ(sim.Geraet("/dev/hidraw7").ExklusivOffen, 1);
  h.SimStop();
  EXPECT_EQ(h.Handle, nullptr);
  EXPECT_EQ(h.Port().Handle, nullptr);
  EXPECT_EQ(sim.Geraet("/dev/hidraw7").Offen, 0);
}

TEST_F(HidLayer, AChosenDeviceThatIsNotPresentOpensNothingAndTheRunStartsAllTheSame) {
  ZweiMeter();
  TTestHID h;
  h.Waehlen(3);
  // One meter is left for the stored position 2. The run must not fall back to that first meter.
  sim.Ausstecken("/dev/hidraw2");
  sim.Geoeffnet.clear();
  h.SimVorbereiten();
  h.SimStart();
  EXPECT_TRUE(h.Laeuft);
  EXPECT_EQ(h.Handle, nullptr);
  EXPECT_EQ(h.Port().Handle, nullptr);
  // The identity reads of the listing open the meter that is left, but not for the run.
  EXPECT_EQ(sim.Geraet("/dev/hidraw0").ExklusivOffen, 0);
  h.SimStop();
}

TEST_F(HidLayer, ADeviceThatCannotBeOpenedIsListedWithoutIdentityAndIsNotCountedAmongItsKind) {
  ZweiMeter();
  // Set before the interface is constructed, because the constructor's listing already tries to
  // open the device.
  sim.Geraet("/dev/hidraw0").OeffnenFehler = EACCES;
  TTestHID h;
  EXPECT_EQ(h.Geraete[1]->Text, "hidraw0 (USB): ");
  EXPECT_EQ(h.Geraete[1]->VendorID, 0);
  EXPECT_EQ(h.Geraete[1]->ProductID, 0);
  EXPECT_EQ(h.GetVendorID("/dev/hidraw0"), 0);
  EXPECT_EQ(h.GetProduktText("/dev/hidraw0"), "");
  // The meter in row 1 has vendor and product 0 and so is no equal of row 3, which therefore
  // becomes position 1 instead of 2.
  h.Waehlen(3);
  EXPECT_EQ(h.Auswahl.GeraeteIndex, 1);
}

TEST_F(HidLayer, AnotherProgramHoldingTheDeviceLeavesTheRunWithoutHandle) {
  ZweiMeter();
  TTestHID h;
  h.Waehlen(1);
  int fehler = 0;
  // fremd stays in scope until the end of the test, so the device is still held when SimStart
  // tries to open it.
  auto fremd = sim.Oeffnen("/dev/hidraw0", true, fehler);
  ASSERT_NE(fremd, nullptr);
  h.SimStart();
  EXPECT_EQ(h.Handle, nullptr);
  EXPECT_EQ(h.Port().Handle, nullptr);
  h.SimStop();
}

TEST_F(HidLayer, ListingDuringARunLeavesTheRunsDeviceOpen) {
  ZweiMeter();
  TTestHID h;
  h.Waehlen(1);
  h.SimStart();
  ASSERT_NE(h.Handle, nullptr);
  std::vector<std::unique_ptr<TDeviceInfo>> liste;
  // The list belongs to the caller and gets four entries: no device, two meters and the keyboard.
  // Reading the identities touches hidraw0 while the run holds it, and must not close the run's
  // handle.
  h.GeraeteSuchen(liste);
  EXPECT_EQ(liste.size(), 4u);
  EXPECT_EQ(h.GetProductID("/dev/hidraw0"), kMeterP);
  EXPECT_FALSE(h.Handle->Geschlossen());
  EXPECT_EQ(sim.Geraet("/dev/hidraw0").ExklusivOffen, 1);
  // A second open while one is open does nothing.
  h.Oeffnen("/dev/hidraw2");
  EXPECT_EQ(sim.Geraet("/dev/hidraw2").ExklusivOffen, 0);
  h.SimStop();
}

TEST_F(HidLayer, WithoutTheHidLibraryOnlyNoDeviceIsOfferedAndNothingOpens) {
  ZweiMeter();
  UnloadHid();
  TTestHID h;
  EXPECT_EQ(Texte(h), QStringList{"Kein"});
  EXPECT_EQ(h.HidGuid, kHidKlasse);
  // The selection is filled by hand because the list offers no meter to choose. It is complete, so
  // the unbound library is the one thing that keeps the device shut.
  h.Auswahl.VendorID = kMeterV;
  h.Auswahl.ProductID = kMeterP;
  h.Auswahl.GeraeteIndex = 1;
  h.SimVorbereiten();
  h.SimStart();
  EXPECT_TRUE(sim.Geoeffnet.empty());
  EXPECT_EQ(sim.Auflistungen, 0);
  h.SimStop();
}

TEST_F(HidLayer, AMachineWithoutHidListingBindsNothing) {
  // SetUp has already bound both libraries, so they are released first to make the load calls
  // below start afresh.
  UnloadHid();
  UnloadSetupApi();
  sim.Fehlt = true;
  EXPECT_FALSE(LoadSetupApi());
  EXPECT_FALSE(LoadHid());
  EXPECT_FALSE(HidGebunden());
  TTestHID h;
  EXPECT_EQ(h.Geraete.size(), 1u);
}

TEST_F(HidLayer, TheDeviceSettingsFileKeepsThePositionAmongEqualDevicesInHex) {
  QTemporaryDir dir;
  TIniFile ini(dir.filePath("HARDWARE.INI"));
  TTestHID h;
  // 0x12 is 18 in decimal, so the expected "0012" tells four-digit hex from decimal output.
  h.Adresse = 0x12;
  h.SaveToIni(ini, "1.DMM1");
  EXPECT_EQ(ini.ReadString("1.DMM1", "DeviceIndex", ""), "0012");
  ini.WriteString("1.DMM1", "DeviceIndex", "0002");
  // Loading has to set Adresse and the selection's position together, as the run searches by the
  // selection.
  h.LoadFromIni(ini, "1.DMM1");
  EXPECT_EQ(h.Adresse, 2);
  EXPECT_EQ(h.Auswahl.GeraeteIndex, 2);
  h.LoadFromIni(ini, "1.DMM2");
  EXPECT_EQ(h.Adresse, 1) << "a missing key selects the first";
  EXPECT_EQ(h.Auswahl.GeraeteIndex, 1);
}

TEST_F(HidLayer, TheNameFollowsTheLanguage) {
  // Sprache is global, so the old value is put back for later tests. Each check constructs a new
  // interface under the language just set.
  const int sprache = Sprache;
  Sprache = 0;
  EXPECT_EQ(TTestHID().Name, "HID-Schnittstelle");
  Sprache = 1;
  EXPECT_EQ(TTestHID().Name, "HID Interface");
  Sprache = sprache;
}

TEST_F(HidLayer, APortTalksToTheDeviceInReportsAndABoundedReadOfASilentDeviceReturns) {
  sim.Einstecken("/dev/hidraw0", kMeterV, kMeterP, "USB-Meter");
  TSimHid& meter = sim.Geraet("/dev/hidraw0");
  // The meter answers its request with a reading of two reports.
  meter.BeimSchreiben = [](TSimHid& g, const std::vector<uint8_t>& r) {
    // Any other request stays unanswered, so the reads below also prove that the three bytes
    // arrived unchanged.
    if (r != std::vector<uint8_t>{0x00, 0x41, 0x41}) return;
    g.Senden({0, 1, 2, 3, 4, 5, 6, 7, 8});
    g.Senden({0, 1, 2, 3, 4, 5, 6, 7, 0xFA});
  };
  TTestHID h;
  h.Waehlen(1);
  h.SimStart();
  THidHandle d = h.Port().Handle;
  ASSERT_NE(d, nullptr);
  const uint8_t anfrage[] = {0x00, 0x41, 0x41};
  EXPECT_EQ(d->Schreiben(anfrage, 3).Anzahl, 3);
  uint8_t b[9] = {};
  // This read takes the first report, ending in 8. The second one, ending in 0xFA, is still queued
  // until Leeren discards it, which leaves the next read nothing to return.
  EXPECT_EQ(d->Lesen(b, 9, 500).Anzahl, 9);
  EXPECT_EQ(b[8], 8);
  EXPECT_EQ(d->Leeren(), 0);
  const THidTransfer t = d->Lesen(b, 9, 500);
  EXPECT_TRUE(t.Zeitueberschreitung) << "the flushed report is gone, and the wait is bounded";
  // Both reads passed on their limit of 500, and Leeren added no wait of its own.
  EXPECT_EQ(meter.Wartezeiten, (std::vector<int>{500, 500}));
  h.SimStop();
  // d keeps the handle object alive after the interface has dropped its own, so the read reports
  // an error instead of touching freed memory.
  EXPECT_EQ(d->Lesen(b, 9, 0).Fehler, EBADF) << "a copy of the handle finds the device closed";
}

TEST_F(HidLayer, ARunPreparationListsTheDevicesAgainSoAMeterPluggedInSinceIsOpened) {
  TPlatine p{nullptr};
  auto* b = Platziere<TBTHardware>(p, 300, 300, std::make_unique<TTestHID>(), QStringLiteral("HID"), QStringLiteral("HID"));
  auto& h = static_cast<TTestHID&>(*b->Interface);
  // Entered directly, because the meter is not plugged in yet and has no row that Waehlen could
  // take.
  h.Auswahl.VendorID = kMeterV;
  h.Auswahl.ProductID = kMeterP;
  h.Auswahl.GeraeteIndex = 1;
  ASSERT_EQ(h.Geraete.size(), 1u) << "nothing plugged in when the component was made";
  sim.Einstecken("/dev/hidraw4", kMeterV, kMeterP, "USB-Meter");
  // The call reaches the interface through the component on the board, and the device is already
  // open when it returns, before the first step.
  p.PrepareRun();
  EXPECT_EQ(h.Geraete.size(), 2u);
  ASSERT_NE(h.Port().Handle, nullptr);
  EXPECT_EQ(sim.Geraet("/dev/hidraw4").ExklusivOffen, 1);
  p.Step();
  p.StopRun();
  EXPECT_EQ(sim.Geraet("/dev/hidraw4").Offen, 0);
  EXPECT_EQ(h.Port().Handle, nullptr);
}
