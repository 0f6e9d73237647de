/*
 * Runs the Kolter USB mini modules against a simulated COM port with a bit bus module attached,
 * which records the frames, loads and clocks it receives. Each MachEsJetzt serves one port of an
 * interface, and Zuletzt holds the port served last, so the tests count passes or set Zuletzt to
 * reach the port they want. Further tests cover the COM index in the record, the settings dialog
 * and the registered components.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <deque>

#include "BitBusModul.h"
#include "CLabDlg.h"
#include "ClassRegistry.h"
#include "KolterUSB.h"
#include "PortUmgebung.h"
#include "ScriptedDialogHost.h"
#include "SerialPortSim.h"
#include "SerialPortTable.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
constexpr int kCom = 5;

struct MiniModul : ::testing::Test {
  TPortUmgebung umgebung;
  TSchrittZeitquelle uhr{1000};
  TSimComGeraete geraete;
  // Refers into geraete and therefore has to be declared after it, since members are initialised
  // in order of declaration.
  TSimCom& com = geraete.Port(kCom);
  TBitBusModul modul{false};  // the mini modules clock with a break
  // Keeps the global language so that TearDown can restore it even after a test has failed
  // halfway.
  int sprache = Sprache;

  void SetUp() override { com.Geraet = &modul; }
  void TearDown() override {
    Sprache = sprache;
    FreeSerialPortTable();
  }
  // Starts a run and then empties the module's records, so that frames, loads and clocks count
  // from the first pass. A test that looks at the start itself calls SimStart directly.
  void Starte(TSerialInterface& io, int com = kCom) {
    io.SetComIndex(com);
    io.SimStart();
    // What the start's reset sequence did is not the module's business here.
    modul.Rahmen.clear();
    modul.Ladungen = 0;
    modul.Takte = 0;
  }
};

TIOPort& Port(TIOInterface& io, int i) { return *io.Ports[size_t(i)]; }
}  // namespace

// The expected codes fit 65535 / 20000 = 3.27675 codes per millivolt around 32768: 1 V gives 32768
// + 3276.75 = 36044.75, rounded to 36045, and -9.999 V gives 3.78, rounded to 4. Voltages beyond
// the range, such as 12 or -20, end at 65535 and 0.
TEST_F(MiniModul, TheDACSendsWholeMillivoltsTimesItsStepAroundTheMiddleCode) {
  struct Fall {
    long double volt;
    uint32_t code;
  } faelle[] = {{0, 0x8000}, {10, 65535}, {-10, 0},     {1, 36045},     {2.5L, 40960},
                {-1, 29491}, {12, 65535}, {2, 39322},    {-9.999L, 4}, {-20, 0}};
  for (const Fall& f : faelle) EXPECT_EQ(TMini_DACOutPort::Code(f.volt), f.code) << double(f.volt);

  TMini_DAC io;
  Starte(io);
  // Passes with 0, 1, 1 and -10 V: four passes but three frames, because the repeated 1 V leaves
  // the code unchanged.
  for (const Fall& f : {faelle[0], faelle[3], faelle[3], faelle[2]}) {
    io.SetPinWert(0, f.volt);
    io.MachEsJetzt();
  }
  EXPECT_EQ(modul.Werte(), (std::vector<uint32_t>{0x8000, 36045, 0})) << "the same code again sends nothing";
  for (const auto& r : modul.Rahmen) EXPECT_EQ(r.size(), 16u);
  io.SimStop();
  // The last code is kept across runs: a new run at -10 V sends nothing.
  Starte(io);
  io.MachEsJetzt();
  EXPECT_TRUE(modul.Rahmen.empty());
  io.SimStop();
}

TEST_F(MiniModul, TheCounterReadsItsLowAndHighWordsAndResetsOnAFallingRST) {
  TMini_Counter io;
  Starte(io);
  // Low word 1, then high word 2, which makes 2 * 65536 + 1 = 131073 as the reading.
  std::deque<uint32_t> worte = {0x0001, 0x0002};
  modul.Wort = [&] {
    const uint32_t w = worte.empty() ? 0 : worte.front();
    if (!worte.empty()) worte.pop_front();
    return w;
  };
  io.SetPinWert(0, 0.0L);  // RST low
  io.MachEsJetzt();        // serves port 1 first: the reset, which has not changed
  EXPECT_TRUE(modul.Rahmen.empty());
  io.MachEsJetzt();  // port 0: the reading
  // The command 0x0000 fetches the low word and 0x8000 the high word, with one load for each.
  EXPECT_EQ(modul.Werte(), (std::vector<uint32_t>{0x0000, 0x8000}));
  EXPECT_EQ(modul.Ladungen, 2);
  EXPECT_EQ(io.GetMesswert(0), 131073.0L);

  struct Schritt {
    long double rst;
    // The levels run high, high, low, low, and just the third step sends anything: the reset
    // pattern 0x6000 followed by 0x0000 to release it. A steady level and a rising edge stay
    // silent.
    std::vector<uint32_t> gesendet;
  } schritte[] = {{5.0L, {}}, {5.0L, {}}, {0.0L, {0x6000, 0x0000}}, {0.0L, {}}};
  for (const Schritt& s : schritte) {
    modul.Rahmen.clear();
    io.SetPinWert(0, s.rst);
    io.Zuletzt = 0;  // the next pass serves the reset port
    io.MachEsJetzt();
    EXPECT_EQ(modul.Werte(), s.gesendet) << double(s.rst);
  }
  io.SimStop();
}

TEST_F(MiniModul, IOAndProtoSendTheirPatternOnChangeAndReadTheirInputsInTurn) {
  struct Fall {
    std::function<std::unique_ptr<TKolterUSBInterface>()> neu;
    uint32_t muster, eingabe;
    // Bits in the order they are clocked out, lowest pin first: pattern 0x2 on two pins is sent as
    // 0, 1.
    std::vector<int> bits;
  } faelle[] = {
      {[] { return std::make_unique<TMini_IO>(); }, 0x2, 0x1, {0, 1}},
      {[] { return std::make_unique<TMini_IO>(); }, 0x3, 0x2, {1, 1}},
      {[] { return std::make_unique<TMini_Proto>(); }, 0xFFFF, 0x8001,
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {[] { return std::make_unique<TMini_Proto>(); }, 0x0000, 0xFFFF,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Fall& f : faelle) {
    auto io = f.neu();
    const int n = Port(*io, 0).GetPinAnz();
    modul.Eingabe = f.eingabe;
    Starte(*io);
    for (int i = 0; i < n; ++i) io->SetPinWert(i, (f.muster >> i) & 1 ? 5.0L : 0.0L);
    io->MachEsJetzt();  // the inputs first
    EXPECT_TRUE(modul.Rahmen.empty());
    EXPECT_EQ(modul.Ladungen, 1);
    uint32_t gelesen = 0;
    // Puts the input pins back together into a number, pin i as bit i, to compare it with what the
    // module was given.
    for (int i = 0; i < n; ++i)
      if (Port(*io, 1).Pins[size_t(i)]->Wert == 5.0L) gelesen |= 1u << i;
    EXPECT_EQ(gelesen, f.eingabe);
    io->MachEsJetzt();  // then the outputs; -1 at the start, so any pattern goes out
    ASSERT_EQ(modul.Rahmen.size(), 1u);
    EXPECT_EQ(modul.Rahmen[0], f.bits);
    // Two more passes serve the inputs and the outputs once again: the inputs are loaded a second
    // time, while the unchanged pattern is not sent.
    io->MachEsJetzt();
    io->MachEsJetzt();
    EXPECT_EQ(modul.Rahmen.size(), 1u) << "unchanged";
    EXPECT_EQ(modul.Ladungen, 2);
    io->SimStop();
  }
}

TEST_F(MiniModul, AClockIsABreakPulseThatPurgesTheQueuesAndTheStartResetsTheModule) {
  com.ProtokollLeeren();
  TMini_IO io;
  io.SetComIndex(kCom);
  io.SimStart();
  std::vector<TComDCB> gesetzt;
  for (const auto& e : com.Protokoll())
    if (e.Art == TSimCom::Zustand) gesetzt.push_back(e.DCB);
  ASSERT_FALSE(gesetzt.empty());
  EXPECT_EQ(gesetzt.back().BaudRate, 256000u);
  EXPECT_EQ(gesetzt.back().ByteSize, 7);
  EXPECT_EQ(gesetzt.back().Parity, NOPARITY);
  EXPECT_EQ(gesetzt.back().StopBits, ONESTOPBIT);
  EXPECT_EQ(gesetzt.back().Flags, dcbBinary | dcbDtrEnable) << "the port object's instrument flag word";
  auto linien = com.Linien();
  EXPECT_EQ(std::count(linien.begin(), linien.end(), "RTS+"), 8);

  com.ProtokollLeeren();
  io.SetPinWert(0, 5.0L);
  io.SetPinWert(1, 0.0L);
  // With port 1 marked as served last, the next pass goes to port 0, the outputs.
  io.Zuletzt = 1;
  io.MachEsJetzt();
  linien = com.Linien();
  // Two output pins mean two bits and so two break pulses; no byte is written, since this module
  // takes its clock from the break alone.
  EXPECT_EQ(std::count(linien.begin(), linien.end(), "BRK+"), 2);
  EXPECT_TRUE(com.Geschrieben().empty());
  int geleert = 0;
  for (const auto& e : com.Protokoll()) geleert += e.Art == TSimCom::Leeren;
  EXPECT_EQ(geleert, 2 * 3) << "each break change purges";
  io.SimStop();
}

TEST_F(MiniModul, WithoutAnOpenPortNothingHappensAndNothingBreaks) {
  for (int c : {0, 11}) {  // none, and one that the machine does not have
    TMini_Proto io;
    Starte(io, c);
    for (int i = 0; i < 4; ++i) io.MachEsJetzt();
    EXPECT_TRUE(modul.Rahmen.empty());
    EXPECT_EQ(modul.Ladungen, 0);
    io.SimStop();
  }
}

TEST_F(MiniModul, TheADMiniAlwaysAsksForChannelOneAndShowsItOnA) {
  TBitBusModul usb(true);  // the VModul A/D-USB clocks with a byte
  // Replaces the fixture's module on the same port, so the frames have to be read from usb and not
  // from modul.
  com.Geraet = &usb;
  usb.Eingabe = 65535;
  TMini_AD io;
  io.Adresse = kCom;
  io.PortsAktualisieren();
  io.SimStart();
  for (int runde = 0; runde < 2; ++runde) {
    io.MachEsJetzt();
    // Moves the clock on by 11 ms between passes. The four passes together send two requests, both
    // with the value 1.
    uhr.stand += 11'000;
    io.MachEsJetzt();
    uhr.stand += 11'000;
  }
  EXPECT_EQ(usb.Werte(), (std::vector<uint32_t>{1, 1}));
  // The full code 65535 stands for 10 V.
  EXPECT_EQ(io.Ports[0]->Pins[0]->Wert, 10.0L);
  io.SimStop();
}

TEST_F(MiniModul, TheCOMIndexFollowsTheRecordAsOneRawByte) {
  TBT_USB_IO alt;
  auto& io = static_cast<TKolterUSBInterface&>(*alt.Interface);
  io.SetComIndex(7);
  TMemoryStream s;
  TWriter w(s);
  alt.SaveToStream(s, w);
  // The COM index is the very last byte of the record, behind everything the component itself
  // writes.
  s.SetPosition(s.Size() - 1);
  uint8_t letztes = 0;
  s.Read(&letztes, 1);
  EXPECT_EQ(letztes, 7);

  s.SetPosition(0);
  TReader r(s);
  TBT_USB_IO neu;
  neu.LoadFromStream(s, r, 2);
  EXPECT_EQ(static_cast<TKolterUSBInterface&>(*neu.Interface).ComIndex, 7);
  EXPECT_EQ(neu.EingangsAnz, 2);

  TMemoryStream kurz;
  // The same record without its last byte: a missing index has to raise a read error and must not
  // be taken as some default.
  kurz.Write(s.Memory(), s.Size() - 1);
  kurz.SetPosition(0);
  TReader kr(kurz);
  TBT_USB_IO dritter;
  EXPECT_THROW(dritter.LoadFromStream(kurz, kr, 2), EReadError);
}

TEST_F(MiniModul, TheDialogNamesTheUSBDevice) {
  ScriptedDialogHost host;
  for (int sp : {0, 1}) {
    // Set before the component is built, so that whatever it or its dialog picks by language is
    // picked in the right one.
    Sprache = sp;
    TBT_USB_DAC b;
    QStringList memo;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TCLabDlg&>(d);
      memo = dlg.Memo1->toPlainText().split('\n');
      // Entry 3 of the list has to arrive as ComIndex 3, so list position and index are the same
      // number.
      dlg.ComListe->setCurrentIndex(3);
      dlg.Button2->click();
      return int(mrOk);
    });
    b.Eigenschaften();
    EXPECT_EQ(memo.value(0), sp == 0 ? "Der Kolter USB Gerät wird" : "The USB device is connected");
    EXPECT_EQ(static_cast<TSerialInterface&>(*b.Interface).ComIndex, 3);
  }
}

TEST_F(MiniModul, TheComponentsHaveTheirPinsDesignatorsAndCaptions) {
  RegisterKolterUSB();
  struct Fall {
    const char* klasse;
    const char* bezeichner;
    const char* titel;
    int ein, aus;
    QStringList eingaenge, ausgaenge;  // outputs from the top
  } faelle[] = {
      {"TBTUSB_Counter", "CNT", "CNT", 1, 1, {"RST"}, {"Z"}},
      {"TBT_USB_DAC", "DAC", "DAC", 1, 0, {"DAC"}, {}},
      {"TBT_USB_IO", "I/O", "I/O", 2, 2, {"R1", "R2"}, {"O1", "O2"}},
      {"TBT_USB_PROTO", "I/O", "USB-PROTO", 16, 16, {"O0", "O1"}, {"I0", "I1"}},
      {"TBT_USB_AD", "VAD", "A/D", 0, 1, {}, {"A"}},
  };
  for (const Fall& f : faelle) {
    std::unique_ptr<TPersistent> p(CreateByName(f.klasse));
    auto* b = dynamic_cast<TBTHardware*>(p.get());
    ASSERT_TRUE(b) << f.klasse;
    EXPECT_EQ(b->Bezeichner, f.bezeichner);
    EXPECT_EQ(b->Titel, f.titel);
    EXPECT_EQ(b->EingangsAnz, f.ein) << f.klasse;
    EXPECT_EQ(b->AusgangsAnz, f.aus) << f.klasse;
    // The lists may name fewer pins than the component has; for the sixteen pins of USB-PROTO the
    // first two are compared.
    for (int i = 0; i < f.eingaenge.size(); ++i) EXPECT_EQ(b->Eingaenge[size_t(i)]->Name, f.eingaenge[i]) << f.klasse;
    for (int i = 0; i < f.ausgaenge.size(); ++i)
      EXPECT_EQ(b->Ausgaenge[size_t(b->AusgangsAnz - 1 - i)]->Name, f.ausgaenge[i]) << f.klasse;
  }
}
