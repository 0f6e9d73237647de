/*
 * Tests a USB multimeter driver on simulated HID devices. A helper builds 18-byte readings that
 * are cut into two reports; the driver collects these, decodes the displays and offers values, an
 * overrange output and an error output. During a run a timer sends a request and reads one report
 * per 200 ms tick, so a complete reading takes two ticks, and the tests move the clock by hand to
 * count them. Further tests cover lost or missing devices, the stored record, the settings dialog,
 * and use through the general interface alone.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <array>
#include <cerrno>
#include <cmath>
#include <deque>

#include "ClassRegistry.h"
#include "Filer.h"
#include "HIDDlg.h"
#include "HIDDmm.h"
#include "HidLibrary.h"
#include "Platine.h"
#include "PortUmgebung.h"
#include "Schaltung.h"
#include "SchlafAufzeichner.h"
#include "ScriptedDialogHost.h"
#include "SimHidGeraete.h"
#include "SimUhr.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
constexpr uint16_t kMeterV = 0x0925, kMeterP = 0x1234;
// The interface's flat pins: K1, K2, K3, OL, ERR.
constexpr int kK1 = 0, kK2 = 1, kOL = 3, kERR = 4;
using TBericht = std::vector<uint8_t>;

// One reading of the meter: 18 bytes in two reports, numbered from 1 as the
// meter's documentation counts them; the last byte closes the reading.
struct TLesung {
  // Starts with zeros, so a display or mode a test does not set reads as zero digits without sign
  // or point.
  std::array<uint8_t, 18> b{};
  TLesung() { b[17] = 0xFA; }

  // Bits count from 1 and from the top of each byte: bit 14 lies in the second byte with mask 0x80
  // >> 5 = 0x04, bit 16 in the same byte with mask 0x01.
  void Bit(int n) { b[size_t((n - 1) / 8)] |= uint8_t(0x80 >> ((n - 1) % 8)); }
  // Display d (1 to 3): two digit bytes, sign and the point bits.
  TLesung& Anzeige(int d, uint8_t z1, uint8_t z2, bool minus = false, bool p1 = true, bool p2 = false) {
    // One row per display, counted from 1: the positions of its two digit bytes, then the numbers
    // of the sign bit and the two point bits. Display 2 has its digits in bytes 8 and 9 and its
    // sign in bit 48, the lowest bit of byte 6.
    static constexpr int lage[3][5] = {{4, 5, 16, 14, 15}, {8, 9, 48, 46, 47}, {13, 14, 88, 86, 87}};
    const int* l = lage[d - 1];
    b[size_t(l[0] - 1)] = z1;
    b[size_t(l[1] - 1)] = z2;
    if (minus) Bit(l[2]);
    if (p1) Bit(l[3]);
    if (p2) Bit(l[4]);
    return *this;
  }
  TLesung& Modus(uint8_t m) {
    // The mode byte belongs to the first report, while the closing byte is in the second. Neither
    // half can be decoded without the other.
    b[6] = m;
    return *this;
  }
  TBericht Erster() const { return {b.begin(), b.begin() + 9}; }
  TBericht Zweiter() const { return {b.begin() + 9, b.end()}; }
};

// Simulated HID devices with the HID calls bound, a clock that moves only
// when the test moves it, and sleeps that are only written down.
struct HidMeter : ::testing::Test {
  TPortUmgebung umgebung;
  TSimHidGeraete sim;
  ScriptedDialogHost host;
  TSimUhr uhr;
  TSchlafAufzeichner schlaf;

  void SetUp() override {
    // The calls must be bound before a test looks for devices. The teardown releases them in the
    // opposite order.
    ASSERT_TRUE(LoadSetupApi());
    ASSERT_TRUE(LoadHid());
  }
  void TearDown() override {
    UnloadHid();
    UnloadSetupApi();
    EXPECT_TRUE(host.messages.empty()) << "the USB meter shows no message";
  }

  TSimHid& Meter(const QString& pfad = QStringLiteral("/dev/hidraw0")) {
    return sim.Einstecken(pfad, kMeterV, kMeterP, "USB-Meter", "hidraw (USB)");
  }
  // The meter answers each request with the next of these reports.
  static void Antwortet(TSimHid& g, std::deque<TBericht> berichte) {
    // The handler stays with the device after this function has returned, so the queue is shared
    // with it instead of being captured by reference. Once the queue is empty, further requests
    // get no answer.
    auto rest = std::make_shared<std::deque<TBericht>>(std::move(berichte));
    g.BeimSchreiben = [rest](TSimHid& geraet, const std::vector<uint8_t>&) {
      if (rest->empty()) return;
      geraet.Senden(rest->front());
      rest->pop_front();
    };
  }
  static THID_DMM& Io(TBTHardware& k) { return static_cast<THID_DMM&>(*k.Interface); }
  static QStringList Ausgaenge(const TIOBauteil& k) {
    QStringList n;
    for (const auto& p : k.Ausgaenge) n << p->Name;
    return n;
  }
};

TEST_F(HidMeter, ReportsOfOneReadingAreDecodedIntoTheDisplaysAndTheReadingText) {
  struct Fall {
    const char* was;
    std::vector<TBericht> berichte;  // an empty one: nothing arrives in that read
    QString anzeige;
    std::array<double, 4> werte;
    bool dekodiert;
  };
  // With the first point bit alone the digits 1234 read 12.34. The cases that follow change one
  // thing each: both bits move the point to 0.123, the second alone gives 123.4, and none gives
  // 1234.
  const TLesung v = TLesung().Anzeige(1, 0x12, 0x34).Modus(1);
  const TLesung mv = TLesung().Anzeige(1, 0x12, 0x34).Modus(0);
  const TLesung ohm = TLesung().Anzeige(1, 0x01, 0x23, true, true, true).Modus(33);
  const TLesung uf = TLesung().Anzeige(1, 0x12, 0x34, false, false, true).Modus(161);
  const TLesung hz = TLesung().Anzeige(1, 0x12, 0x34, false, false, false).Modus(176);
  // 0xFF holds two digits above 9. The text shows a question mark for each, the value becomes 0
  // and the overrange channel goes to 5.
  const TLesung ol = TLesung().Anzeige(1, 0xFF, 0x34).Modus(1);
  // One mode gives each display its own unit. Displays 1 and 2 count in uA, so -05.00 becomes
  // -5e-6, and display 3 counts in thousands, so 0.050 becomes 50.
  const TLesung drei = TLesung()
                           .Anzeige(1, 0x01, 0x50)
                           .Anzeige(2, 0x05, 0x00, true)
                           .Anzeige(3, 0x00, 0x50, false, true, true)
                           .Modus(96);
  const TLesung grad = TLesung().Anzeige(1, 0x21, 0x50).Modus(227);
  const TLesung fremd = TLesung().Anzeige(1, 0x12, 0x34).Modus(7);
  TBericht kurz = v.Erster();
  kurz.resize(5);
  TBericht offen = v.Zweiter();
  // The second report without its closing byte: enough bytes arrive, but nothing marks the end of
  // the reading.
  offen[8] = 0x00;
  const std::vector<Fall> faelle = {
      {"volts", {v.Erster(), v.Zweiter()}, "12.34 V", {12.34, 0, 0, 0}, true},
      {"millivolts", {mv.Erster(), mv.Zweiter()}, "12.34 mV", {0.01234, 0, 0, 0}, true},
      {"sign, both points, kilo-ohms", {ohm.Erster(), ohm.Zweiter()}, "-0.123 kOhm", {-123, 0, 0, 0}, true},
      {"second point only", {uf.Erster(), uf.Zweiter()}, "123.4 uF", {123.4e-6, 0, 0, 0}, true},
      {"no point", {hz.Erster(), hz.Zweiter()}, "1234 Hz", {1234, 0, 0, 0}, true},
      {"digits above 9 are overrange", {ol.Erster(), ol.Zweiter()}, "??.34 V", {0, 0, 0, 5}, true},
      {"three displays", {drei.Erster(), drei.Zweiter()}, "01.50 uA", {1.5e-6, -5e-6, 50, 0}, true},
      {"degrees", {grad.Erster(), grad.Zweiter()}, QStringLiteral("21.50 \u00B0C"), {21.5, 0, 0, 0}, true},
      {"an unknown mode has no unit", {fremd.Erster(), fremd.Zweiter()}, "12.34 ", {12.34, 0, 0, 0}, true},
      {"a missed read in between", {v.Erster(), {}, v.Zweiter()}, "12.34 V", {12.34, 0, 0, 0}, true},
      {"a short report is dropped, and the rest is too short", {kurz, v.Zweiter()}, "", {0, 0, 0, 0}, false},
      {"a closing report alone", {v.Zweiter()}, "", {0, 0, 0, 0}, false},
      {"three reports without an end", {v.Erster(), offen, offen}, "", {0, 0, 0, 0}, false},
      {"three reports, the third closing", {v.Erster(), offen, v.Zweiter()}, "", {0, 0, 0, 0}, false},
      {"nothing arrives at all", {{}, {}, {}}, "", {0, 0, 0, 0}, false},
      {"a lost end, then a whole reading", {v.Erster(), offen, offen, mv.Erster(), mv.Zweiter()}, "12.34 mV",
       {0.01234, 0, 0, 0}, true},
  };
  TSimHid& g = Meter();
  int fehler = 0;
  for (const Fall& f : faelle) {
    // A fresh meter object for each case, so no collected bytes or decoded values carry over. The
    // device itself is shared and its handle is closed at the end of the round.
    TMetexHID m;
    m.Handle = sim.Oeffnen(g.Pfad, true, fehler);
    ASSERT_TRUE(m.Handle);
    g.Wartezeiten.clear();
    for (const TBericht& b : f.berichte) {
      // An empty entry queues nothing but still causes a read. The read then finds no report,
      // which must not disturb the half already collected.
      if (!b.empty()) g.Senden(b);
      m.Empfangen();
    }
    EXPECT_EQ(m.AnzeigeText(), f.anzeige) << f.was;
    // Channels count from 1. The first three are the displays in basic units, so 12.34 mV is
    // 0.01234, and the fourth is overrange.
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(m.GetKanalWert(k + 1), f.werte[size_t(k)], 1e-12 * std::max(1.0, std::fabs(f.werte[size_t(k)])))
          << f.was << ", channel " << k + 1;
    EXPECT_EQ(m.Dekodiert, f.dekodiert) << f.was;
    // Fewer bytes than a whole reading may remain, even after reports without an end. Otherwise
    // the leftovers would grow and later readings could not fall into step again.
    EXPECT_LT(m.Antwort.size(), 18) << f.was;
    for (int w : g.Wartezeiten) EXPECT_EQ(w, TMetexHID::kLeseZeitMs) << f.was << ": every read waits a bounded time";
    m.Handle->Schliessen();
  }
}

TEST_F(HidMeter, BitsAreCountedFromTheTopBitOfTheFirstByte) {
  TMetexHID m;
  // The length is given because the data contains a zero byte. Set bits are 1 (0x80 in byte 1), 16
  // (0x01 in byte 2) and 26 (0x40 in byte 4). The loop goes on to 40 to show that bits past the
  // end read as not set.
  m.Antwort = QByteArray("\x80\x01\x00\x40", 4);
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(m.BitGesetzt(n), n == 1 || n == 16 || n == 26) << n;
  // The unit depends on the display as well as on the mode. A display without a unit in a known
  // mode gives a blank, an unknown mode an empty text.
  EXPECT_EQ(TMetexHID::EinheitText(2, 246), "db");
  EXPECT_EQ(TMetexHID::EinheitText(3, 145), "V");
  EXPECT_EQ(TMetexHID::EinheitText(1, 64), "mA");
  EXPECT_EQ(TMetexHID::EinheitText(2, 33), " ");
  EXPECT_EQ(TMetexHID::EinheitText(1, 255), "");
}

TEST_F(HidMeter, TheStartAsksOnceSleepsFlushesTheOldReportsAndThenPollsEvery200ms) {
  TSimHid& g = Meter();
  THID_DMM d;
  d.Waehlen(1);
  THIDMultimeter& m = *d.Messgeraet();
  const TLesung alt = TLesung().Anzeige(1, 0x99, 0x99).Modus(1);
  // Puts a report into the queue exactly while the start sleeps. If the start did not flush
  // afterwards, this old half would be joined to the first report of the run.
  schlaf.BeimSchlafen = [&](int) { g.Senden(alt.Erster()); };
  const TLesung neu = TLesung().Anzeige(1, 0x12, 0x34).Modus(1);
  d.SimStart();
  EXPECT_EQ(g.Geschrieben, (std::vector<TBericht>{{0x00, 0x41, 0x41}}));
  EXPECT_EQ(schlaf.Pausen, std::vector<int>{200});
  EXPECT_EQ(g.Leerungen, 1);
  EXPECT_EQ(g.Wartend(), 0u) << "what came while the start slept is thrown away";
  EXPECT_EQ(g.ExklusivOffen, 1);
  EXPECT_EQ(uhr.Intervall(&m.PollTimer), 200);
  EXPECT_EQ(d.GetMesswert(kERR), 5.0L) << "before the first reading";
  // Answers are set up only after the start, so the start's own request does not use one up.
  Antwortet(g, {neu.Erster(), neu.Zweiter()});
  uhr.Weiter(200);
  EXPECT_EQ(g.Geschrieben.size(), 2u);
  // Half a reading after the first tick: the bytes are kept, but the error output stays up until
  // the second half arrives.
  EXPECT_EQ(m.Antwort.size(), 9);
  EXPECT_EQ(d.GetMesswert(kERR), 5.0L);
  uhr.Weiter(200);
  EXPECT_EQ(g.Geschrieben.size(), 3u);
  EXPECT_EQ(m.AnzeigeText(), "12.34 V");
  EXPECT_EQ(d.GetMesswert(kERR), 0.0L);
  EXPECT_NEAR(double(d.GetMesswert(kK1)), 12.34, 1e-12);
  EXPECT_EQ(d.GetMesswert(kOL), 0.0L);
  EXPECT_NE(d.GetZeitstempel(kK1), 0);

  d.SimStop();
  // The stop ends the timer and closes the device. The clock moved on afterwards proves that no
  // request is sent without a handle.
  EXPECT_FALSE(uhr.Laeuft(&m.PollTimer));
  EXPECT_EQ(g.Offen, 0);
  EXPECT_EQ(m.Handle, nullptr);
  uhr.Weiter(1000);
  EXPECT_EQ(g.Geschrieben.size(), 3u) << "no polls outside a run";
  EXPECT_NEAR(double(d.GetMesswert(kK1)), 12.34, 1e-12) << "the stop keeps the last reading";
}

TEST_F(HidMeter, AFailedRequestClearsTheValuesAndRaisesTheErrorOutput) {
  // Both ways of failing hit the write: the device is gone, or it is there and refuses the
  // request. The results must be the same.
  for (bool ausgesteckt : {false, true}) {
    TSimHidGeraete eigene;
    TSimHid& g = eigene.Einstecken("/dev/hidraw0", kMeterV, kMeterP, "USB-Meter");
    THID_DMM d;
    d.Waehlen(1);
    d.SimStart();
    const TLesung l = TLesung().Anzeige(1, 0x12, 0x34).Anzeige(2, 0x01, 0x00).Modus(96);
    Antwortet(g, {l.Erster(), l.Zweiter()});
    uhr.Weiter(400);
    ASSERT_EQ(d.GetMesswert(kERR), 0.0L);
    // Display 2 is given a value too, so that its later 0 shows a real clearing.
    ASSERT_NE(d.GetMesswert(kK2), 0.0L);
    if (ausgesteckt)
      eigene.Ausstecken(g.Pfad);
    else
      g.SchreibFehler = EIO;
    // One tick is enough. A failed request raises the error at once, unlike a missing report,
    // which is tolerated for 2 s.
    uhr.Weiter(200);
    EXPECT_EQ(d.GetMesswert(kERR), 5.0L) << ausgesteckt;
    for (int i = kK1; i <= kOL; ++i) EXPECT_EQ(d.GetMesswert(i), 0.0L) << ausgesteckt << " " << i;
    EXPECT_FALSE(d.Messgeraet()->Dekodiert);
    // Ticks after the failure must do no harm, and the stop still has to close the device.
    uhr.Weiter(1000);
    d.SimStop();
    EXPECT_EQ(g.Offen, 0);
  }
}

TEST_F(HidMeter, AMeterThatGivesNoReadingKeepsItsValuesFor2sThenShowsTheError) {
  // The ways to get no reading although requests succeed: the read fails, nothing comes, first
  // halves come without an end, or reports of 8 instead of 9 bytes come.
  enum Art { Lesefehler, Stumm, OhneEnde, Kurz };
  for (Art art : {Lesefehler, Stumm, OhneEnde, Kurz}) {
    TSimHidGeraete eigene;
    TSimHid& g = eigene.Einstecken("/dev/hidraw0", kMeterV, kMeterP, "USB-Meter");
    THID_DMM d;
    d.Waehlen(1);
    d.SimStart();
    const TLesung l = TLesung().Anzeige(1, 0x12, 0x34).Modus(1);
    Antwortet(g, {l.Erster(), l.Zweiter()});
    uhr.Weiter(400);
    ASSERT_EQ(d.GetMesswert(kERR), 0.0L) << art;
    TBericht offen = l.Erster(), kurz = l.Zweiter();
    kurz.resize(8);
    if (art == Lesefehler) g.LeseFehler = EIO;
    g.BeimSchreiben = [&](TSimHid& geraet, const std::vector<uint8_t>&) {
      if (art == OhneEnde) geraet.Senden(offen);
      if (art == Kurz) geraet.Senden(kurz);
    };
    // Nine ticks without a reading still show the last values. The tenth, 2000 ms after the last
    // good reading, clears them and raises the error.
    uhr.Weiter(1800);
    EXPECT_EQ(d.GetMesswert(kERR), 0.0L) << art << ": a missed report is only ignored";
    EXPECT_NEAR(double(d.GetMesswert(kK1)), 12.34, 1e-12) << art;
    uhr.Weiter(200);
    EXPECT_EQ(d.GetMesswert(kERR), 5.0L) << art << ": 2 s without a reading";
    EXPECT_EQ(d.GetMesswert(kK1), 0.0L) << art;
    g.LeseFehler = 0;
    // Half a reading may still wait in the collected bytes: the first whole
    // reading can be lost while the reports fall into step again.
    Antwortet(g, {l.Erster(), l.Zweiter(), l.Erster(), l.Zweiter()});
    uhr.Weiter(800);
    EXPECT_EQ(d.GetMesswert(kERR), 0.0L) << art << ": back when readings come again";
    EXPECT_NEAR(double(d.GetMesswert(kK1)), 12.34, 1e-12) << art;
    d.SimStop();
  }
}

TEST_F(HidMeter, WithoutADeviceTheRunStartsAtOnceAndShowsTheError) {
  struct Fall {
    const char* was;
    bool einstecken;
    uint16_t index;
  };
  // The index counts meters with the same vendor and product from 1, and 0 stands for no choice.
  // Index 2 with one meter plugged in therefore finds nothing, just like index 1 with none.
  for (const Fall& f : {Fall{"no device chosen", true, 0}, Fall{"the chosen one is missing", false, 1},
                        Fall{"the second of one", true, 2}}) {
    TSimHidGeraete eigene;
    if (f.einstecken) eigene.Einstecken("/dev/hidraw0", kMeterV, kMeterP, "USB-Meter");
    // A recorder for this round alone. With no device to wait for, the start must not sleep at
    // all.
    TSchlafAufzeichner s;
    THID_DMM d;
    d.Auswahl.VendorID = kMeterV;
    d.Auswahl.ProductID = kMeterP;
    d.Auswahl.GeraeteIndex = f.index;
    d.SimStart();
    EXPECT_EQ(d.Handle, nullptr) << f.was;
    EXPECT_TRUE(s.Pausen.empty()) << f.was;
    uhr.Weiter(1000);
    EXPECT_EQ(d.GetMesswert(kERR), 5.0L) << f.was;
    EXPECT_EQ(d.GetMesswert(kK1), 0.0L) << f.was;
    EXPECT_TRUE(d.Messgeraet()->AnzeigeText().isEmpty());
    d.SimStop();
  }
}

TEST_F(HidMeter, TheComponentOnASheetShowsTheReadingOnItsOutputsDuringARun) {
  TSimHid& g = Meter();
  TPlatine p{nullptr};
  auto* k = Platziere<TBTUSBDMM>(p, 300, 300);
  EXPECT_EQ(k->Bezeichner, "DMM");
  EXPECT_EQ(k->Titel, "DMM");
  EXPECT_EQ(k->EingangsAnz, 0);
  // The component lists its pins in the opposite order to the interface: output 0 is ERR and
  // output 4 is K1.
  EXPECT_EQ(Ausgaenge(*k), (QStringList{"ERR", "OL", "K3", "K2", "K1"}));
  THID_DMM& d = Io(*k);
  d.Waehlen(1);
  const TLesung l = TLesung().Anzeige(1, 0x12, 0x34).Anzeige(3, 0x00, 0x50, false, true, true).Modus(96);
  // The answer to the start's request is thrown away after the start's sleep.
  Antwortet(g, {l.Zweiter(), l.Erster(), l.Zweiter()});
  p.PrepareRun();
  EXPECT_EQ(g.ExklusivOffen, 1);
  // The sheet takes the values over in a pass. Each change of the clock therefore needs a step
  // before the outputs are compared.
  p.Step();
  EXPECT_EQ(k->Ausgangswerte[0], 5.0L) << "no reading yet";
  uhr.Weiter(400);
  p.Step();
  EXPECT_EQ(k->Ausgangswerte[0], 0.0L);
  EXPECT_EQ(k->Ausgangswerte[1], 0.0L);
  EXPECT_NEAR(double(k->Ausgangswerte[2]), 50.0, 1e-9) << "display 3 in kHz";
  EXPECT_NEAR(double(k->Ausgangswerte[4]), 12.34e-6, 1e-18) << "display 1 in uA";
  p.StopRun();
  EXPECT_EQ(g.Offen, 0);
}

TEST_F(HidMeter, TheRecordKeepsTheChosenMeterAndEndsWithVendorAndProductAsRawBytes) {
  Meter("/dev/hidraw0");
  // A foreign device between the two meters separates the two ways of counting: the second meter
  // is entry 3 of the list but number 2 among its equals. The stored number is the second one.
  sim.Einstecken("/dev/hidraw1", 0x046D, 0xC31C, "Keyboard");
  Meter("/dev/hidraw2");
  TBTUSBDMM alt;
  Io(alt).Waehlen(3);
  ASSERT_EQ(Io(alt).Auswahl.GeraeteIndex, 2);
  TMemoryStream s;
  TWriter w(s);
  alt.SaveToStream(s, w);
  const std::vector<uint8_t>& b = s.Bytes();
  ASSERT_GE(b.size(), 4u);
  // Each number is stored low byte first: 0x0925 as 25 09 and 0x1234 as 34 12.
  EXPECT_EQ(std::vector<uint8_t>(b.end() - 4, b.end()), (std::vector<uint8_t>{0x25, 0x09, 0x34, 0x12}));

  s.SetPosition(0);
  TReader r(s);
  TBTUSBDMM neu;
  neu.LoadFromStream(s, r, 2);
  EXPECT_EQ(s.Position(), s.Size());
  THID_DMM& d = Io(neu);
  EXPECT_EQ(d.Auswahl.VendorID, kMeterV);
  EXPECT_EQ(d.Auswahl.ProductID, kMeterP);
  EXPECT_EQ(d.Auswahl.GeraeteIndex, 2);
  EXPECT_EQ(d.Adresse, 2);
  EXPECT_EQ(d.Name, "Multimeter M-3890D USB");
  EXPECT_EQ(Ausgaenge(neu), (QStringList{"ERR", "OL", "K3", "K2", "K1"}));
  ASSERT_NE(d.Messgeraet(), nullptr);
  // The port reads through its own pointer to the meter, which has to lead to the object made
  // during loading.
  EXPECT_EQ(d.Port().Messgeraet, d.Messgeraet());
  d.SimVorbereiten();
  d.SimStart();
  // Vendor, product and number were enough to find the device again; the record was read into a
  // new component that had never been given a choice.
  EXPECT_EQ(sim.Geoeffnet.back(), "/dev/hidraw2") << "the second meter of that kind";
  d.SimStop();

  // Cuts off the last byte, then both numbers, then one byte more, which reaches into the field
  // before them. A missing part must raise an error and not leave a default.
  for (int64_t laenge : {s.Size() - 1, s.Size() - 4, s.Size() - 5}) {
    TMemoryStream kurz;
    kurz.Write(s.Memory(), laenge);
    kurz.SetPosition(0);
    TReader rk(kurz);
    TBTUSBDMM defekt;
    EXPECT_THROW(defekt.LoadFromStream(kurz, rk, 2), EReadError) << laenge;
  }
}

TEST_F(HidMeter, TheDialogOffersThePresentDevicesAndOkStoresThePositionAmongEqualMeters) {
  Meter("/dev/hidraw0");
  sim.Einstecken("/dev/hidraw1", 0x046D, 0xC31C, "Keyboard", "hidraw1 (USB)");
  TBTUSBDMM k;
  Meter("/dev/hidraw2");  // plugged in after the component was made: the dialog lists again
  THID_DMM& d = Io(k);
  struct Fall {
    int wahl, ergebnis;
    uint16_t index;
    QString pfad;
  };
  // The rounds build on each other on one component. Cancelling after the first choice must keep
  // index 2, entry 0 clears the choice, and entry 1 then picks the first meter.
  for (const Fall& f : {Fall{3, mrOk, 2, "/dev/hidraw2"}, Fall{1, mrCancel, 2, "/dev/hidraw2"},
                        Fall{0, mrOk, 0, ""}, Fall{1, mrOk, 1, "/dev/hidraw0"}}) {
    QStringList geraete, modelle;
    int vorgewaehlt = -1;
    // Runs in place of the user while the dialog is open. It notes the lists and the preselected
    // entry before it changes the selection, and its result says whether OK or Cancel was pressed.
    host.dialogs.push_back([&](QDialog& dlg) {
      auto& h = dynamic_cast<THIDDlg&>(dlg);
      for (int i = 0; i < h.TreiberCombo->count(); ++i) geraete << h.TreiberCombo->itemText(i);
      for (int i = 0; i < h.ModellListe->count(); ++i) modelle << h.ModellListe->itemText(i);
      vorgewaehlt = h.TreiberCombo->currentIndex();
      h.TreiberCombo->setCurrentIndex(f.wahl);
      return f.ergebnis;
    });
    // Taken before the dialog opens, because OK changes the choice it is compared with.
    const int vorher = d.GeraetFinden(d.Auswahl);
    k.Eigenschaften();
    // "Kein" plus the three devices plugged in. The keyboard is listed as well, so a list position
    // equals the device's place plus one.
    ASSERT_EQ(geraete.size(), 4);
    EXPECT_EQ(geraete[0], "Kein");
    EXPECT_TRUE(geraete[3].endsWith("[3] = M-3890D USB")) << geraete[3].toStdString();
    EXPECT_EQ(modelle, QStringList{"Multimeter M-3890D USB"});
    EXPECT_EQ(vorgewaehlt, vorher) << "the dialog opens on the chosen device";
    EXPECT_EQ(d.Auswahl.GeraeteIndex, f.index) << f.wahl;
    EXPECT_EQ(d.Auswahl.Pfad, f.pfad) << f.wahl;
    EXPECT_EQ(Ausgaenge(k), (QStringList{"ERR", "OL", "K3", "K2", "K1"}));
  }
  EXPECT_EQ(host.dialogTitles.back(), "HID-Interface");
}

TEST_F(HidMeter, TheDialogSpeaksTheLanguageOfTheProgram) {
  const int sprache = Sprache;
  for (int s : {0, 1}) {
    // Set before the objects are made, since their texts are checked as they stand after
    // construction. The old value is put back at the end, as the language is shared by the whole
    // program.
    Sprache = s;
    THIDDlg dlg;
    EXPECT_EQ(dlg.GroupBox2->title(), s ? "Device driver" : "HID-Gerätetreiber");
    EXPECT_EQ(dlg.GroupBox1->title(), s ? "Supported device" : "Unterstütztes Gerät");
    EXPECT_FALSE(dlg.Memo1->isEnabled());
    THIDDMMInPort p;
    EXPECT_EQ(p.Name, s ? "DMM channels" : "DMM-Kanäle");
    TMetexHID m;
    EXPECT_EQ(m.KanalNamen, (QStringList{"Kanal 1", "Kanal 2", "Kanal 3", "Overrange"})) << "in either language";
    EXPECT_EQ(m.KanalKurz, (QStringList{"K1", "K2", "K3", "OL"}));
  }
  Sprache = sprache;
}

TEST_F(HidMeter, TheInterfaceIsMadeByNameAndDrivenThroughTheDeviceOperationsAlone) {
  RegisterHIDMultimeter();
  std::unique_ptr<TPersistent> k(CreateByName("TBTUSBDMM"));
  EXPECT_NE(dynamic_cast<TBTUSBDMM*>(k.get()), nullptr);
  TSimHid& g = Meter();
  std::unique_ptr<TPersistent> obj(CreateByName("THID_DMM"));
  // From here on the test holds the general interface type. The concrete meter shows up only in
  // the checks and in the dialog's script.
  auto* d = dynamic_cast<TIOInterface*>(obj.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Name, "Multimeter M-3890D USB");
  // The logger's set-up: the dialog of the device's kind, then a start.
  std::unique_ptr<QDialog> dlg = d->CreateKonfigDialog();
  ASSERT_NE(dynamic_cast<THIDDlg*>(dlg.get()), nullptr);
  // The interface does not own the dialog but needs it for filling in and reading back. The
  // pointer is therefore set before the first transfer and cleared before the dialog is destroyed.
  d->Dialog = dlg.get();
  d->getKonfigData();
  host.dialogs.push_back([](QDialog& q) {
    static_cast<THIDDlg&>(q).TreiberCombo->setCurrentIndex(1);
    return mrOk;
  });
  ASSERT_EQ(d->ShowKonfigDialog(), mrOk);
  // The choice made in the dialog takes effect only with this transfer. Without it the start would
  // have no device to open.
  d->setKonfigData();
  d->Dialog = nullptr;
  dlg.reset();
  d->ResetHardware();
  const TLesung l = TLesung().Anzeige(1, 0x04, 0x56, true).Modus(80);
  // The first report answers the start's request and is flushed with it. The next two make up the
  // reading that is complete after two ticks.
  Antwortet(g, {l.Erster(), l.Erster(), l.Zweiter()});
  d->SimStart();
  uhr.Weiter(400);
  auto* port = dynamic_cast<THIDDMMInPort*>(d->Ports.front().get());
  ASSERT_NE(port, nullptr);
  // The start must have left the port with a meter, otherwise the text could not be read through
  // it.
  ASSERT_NE(port->Messgeraet, nullptr);
  EXPECT_EQ(port->Messgeraet->AnzeigeText(), "-04.56 A");
  d->SimStop();
  EXPECT_EQ(g.Offen, 0);
}
}  // namespace
