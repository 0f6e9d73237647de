/*
 * Runs the bit-bus I/O and A/D interfaces against a simulated device on a simulated COM port and
 * compares what the device received with what the pins show. A test attaches a TBitBusModul to the
 * port, starts an interface through Starte, sets the output pins or the device's Eingabe, and then
 * calls MachEsJetzt pass by pass. The device records the frames, load pulses and clocks that
 * reached it. Time comes from a stepping clock that tests push forward by hand, so intervals are
 * checked without waiting. Dialog tests queue a function that operates the dialog in place of a
 * user; storage tests write a stream or settings file and read it back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "BitBusModul.h"
#include "CLabDlg.h"
#include "IniFile.h"
#include "PinEdit.h"
#include "PortUmgebung.h"
#include "ScriptedDialogHost.h"
#include "SerialPortSim.h"
#include "Sprache.h"
#include "Stream.h"
#include "VModul.h"
#include "VModulAD.h"
#include "VModulAD_Dlg.h"

namespace {
constexpr int kCom = 4;

struct BitBus : ::testing::Test {
  TPortUmgebung umgebung;
  TSchrittZeitquelle uhr{1000};  // every reading of the counter a millisecond later
  TSimComGeraete geraete;
  TSimCom& com = geraete.Port(kCom);
  // Sprache is a global that some tests switch, so the fixture remembers its value and TearDown
  // puts it back for whatever test runs next.
  int sprache = Sprache;
  void TearDown() override { Sprache = sprache; }

  template <class T>
  void Starte(T& io, TComEmulator& modul, int adresse = kCom) {
    // The device is attached before the start because the USB forms already pulse lines there. The
    // port holds just its address, so modul has to stay alive until the run has stopped.
    com.Geraet = &modul;
    io.Adresse = uint16_t(adresse);
    // The address is set on the interface first and then passed on to its ports; SimStart comes
    // last so that it opens the port with the new number.
    io.PortsAktualisieren();
    io.SimStart();
  }
  // The device outputs of an I/O module: output i + 1 high when its bit is set.
  static void Muster(TVModul& io, uint32_t muster) {
    for (int i = 0; i < 16; ++i) io.SetPinWert(i, (muster >> i) & 1 ? 5.0L : 0.0L);
  }
  // The inverse of Muster for the input port: pin i becomes bit i. The comparison with 5.0 is
  // exact, so a pin at any other level counts as low.
  static uint32_t Eingaenge(TVModul& io) {
    uint32_t v = 0;
    for (int i = 0; i < 16; ++i)
      if (io.EinPort().Pins[size_t(i)]->Wert == 5.0L) v |= 1u << i;
    return v;
  }
};

using TNeuesModul = std::function<std::unique_ptr<TVModul>()>;
// Factories instead of objects, so that each row of a table gets a fresh interface with no pattern
// or time left over from the row before.
const TNeuesModul kRS232 = [] { return std::make_unique<TVModul>(); };
const TNeuesModul kUSB = [] { return std::make_unique<TVModulUSB>(); };
const TNeuesModul kxcom = [] { return std::make_unique<TxcomUSB>(); };
}  // namespace

TEST_F(BitBus, AnOutputPatternGoesOutOnlyWhenItChangesLeastSignificantBitFirst) {
  // An empty rahmen means that the first pass sends nothing. That is so for 0x0001, because the
  // interface takes this pattern as already set after the start; even 0x0000 differs from it and
  // has to be sent.
  struct Fall {
    const char* was;
    TNeuesModul neu;
    bool usb;
    uint32_t muster;
    std::vector<uint32_t> rahmen;  // what the first pass after the start sends
  } faelle[] = {
      {"only R1 on is the pattern the start assumes", kRS232, false, 0x0001, {}},
      {"R1 and R2", kRS232, false, 0x0003, {0x0003}},
      {"all off", kRS232, false, 0x0000, {0x0000}},
      {"R16 on USB", kUSB, true, 0x8000, {0x8000}},
      {"all TTL outputs", kxcom, true, 0xFFFF, {0xFFFF}},
      {"only O1 on USB-PROTO", kxcom, true, 0x0001, {}},
  };
  for (const Fall& f : faelle) {
    TBitBusModul modul(f.usb);
    // The port is shared by the rows, so the log is cleared before each start; otherwise the bytes
    // of an earlier row would enter the count compared with Takte below.
    com.ProtokollLeeren();
    auto io = f.neu();
    Starte(*io, modul);
    Muster(*io, f.muster);
    io->MachEsJetzt();
    EXPECT_EQ(modul.Werte(), f.rahmen) << f.was;
    io->MachEsJetzt();
    EXPECT_EQ(modul.Rahmen.size(), f.rahmen.size()) << f.was << ": the same pattern again sends nothing";
    // Flipping bit 8 gives a pattern that surely differs from the last one: 0x0001 becomes 0x0101,
    // 0xFFFF becomes 0xFEFF. Exactly one more frame must follow, also where the first pass had
    // sent none.
    Muster(*io, f.muster ^ 0x0100);
    io->MachEsJetzt();
    ASSERT_EQ(modul.Rahmen.size(), f.rahmen.size() + 1) << f.was;
    EXPECT_EQ(modul.Werte().back(), f.muster ^ 0x0100) << f.was;
    // RS232 clocks with a break on the transmit line, USB with one 00 byte.
    const std::vector<uint8_t> geschrieben = com.Geschrieben();
    // The log reaches back to before the start, so bytes and clocks are compared over the start
    // and the three passes together, not for one frame alone.
    if (f.usb) {
      EXPECT_EQ(modul.Breaks, 0) << f.was;
      EXPECT_EQ(int(geschrieben.size()), modul.Takte) << f.was;
      EXPECT_TRUE(std::all_of(geschrieben.begin(), geschrieben.end(), [](uint8_t b) { return b == 0; })) << f.was;
    } else {
      EXPECT_TRUE(geschrieben.empty()) << f.was;
      EXPECT_EQ(modul.Breaks, modul.Takte) << f.was;
    }
    io->SimStop();
    EXPECT_FALSE(com.Offen()) << f.was;
  }
}

// Looks at the single bits in the order of their arrival, not at the number that Werte makes of
// them. A reversed order would put the two ones of pattern 3 at positions 14 and 15.
TEST_F(BitBus, TheFirstDataBitsOfPatternThreeAreOneOneThenZeros) {
  TBitBusModul modul(false);
  TVModul io;
  Starte(io, modul);
  Muster(io, 3);
  io.MachEsJetzt();
  ASSERT_EQ(modul.Rahmen.size(), 1u);
  std::vector<int> erwartet(16, 0);
  erwartet[0] = erwartet[1] = 1;
  EXPECT_EQ(modul.Rahmen[0], erwartet);
}

TEST_F(BitBus, InputsAreShiftedInAfterALoadPulseAndReadAgainOnlyAfterTheirInterval) {
  // The rows enclose the reading interval from both sides: on RS232 5 ms is too short and 12 ms
  // enough, on USB 12 ms is too short and 20 ms enough. The clock's own steps add a little to each
  // of these times.
  struct Fall {
    TNeuesModul neu;
    bool usb;
    int spaeterMs;
    bool liestWieder;
  } faelle[] = {{kRS232, false, 5, false}, {kRS232, false, 12, true}, {kUSB, true, 12, false},
                {kUSB, true, 20, true},    {kxcom, true, 20, true}};
  for (const Fall& f : faelle) {
    TBitBusModul modul(f.usb);
    modul.Eingabe = 0xA5C3;
    auto io = f.neu();
    Starte(*io, modul);
    io->MachEsJetzt();
    // The first pass reads at once, without waiting for an interval to run out.
    EXPECT_EQ(modul.Ladungen, 1);
    EXPECT_EQ(Eingaenge(*io), 0xA5C3u);
    modul.Eingabe = 0x0F0F;
    // The clock counts in microseconds, hence the factor 1000. The device's inputs have changed by
    // now, so the pins tell whether a new reading took place: they keep 0xA5C3 until the next load
    // pulse.
    uhr.stand += f.spaeterMs * 1000;
    io->MachEsJetzt();
    EXPECT_EQ(modul.Ladungen, f.liestWieder ? 2 : 1) << f.spaeterMs << " ms later";
    EXPECT_EQ(Eingaenge(*io), f.liestWieder ? 0x0F0Fu : 0xA5C3u) << f.spaeterMs << " ms later";
    io->SimStop();
  }
}

// The component lists its outputs in reverse, so I1, which is bit 0 of the device's inputs, sits
// at index 15. With Eingabe 0x0001 output 15 is therefore high and output 0, at the other end,
// low.
TEST_F(BitBus, TheComponentShowsTheFirstInputAtItsTopOutput) {
  TBitBusModul modul(false);
  modul.Eingabe = 0x0001;
  TBTVModul b;
  EXPECT_EQ(b.EingangsAnz, 16);
  EXPECT_EQ(b.AusgangsAnz, 16);
  EXPECT_EQ(b.Eingaenge[0]->Name, "R1");
  EXPECT_EQ(b.Ausgaenge[15]->Name, "I1");
  auto& io = static_cast<TVModul&>(*b.Interface);
  com.Geraet = &modul;
  io.Adresse = kCom;
  io.PortsAktualisieren();
  b.SimStart();
  b.Berechne();
  // The frame is sent because 0xFFFF differs from the 0x0001 assumed after the start; it also
  // shows that an unconnected input counts as high.
  EXPECT_EQ(modul.Werte(), (std::vector<uint32_t>{0xFFFF})) << "open inputs hand 5.0 to the relays";
  EXPECT_EQ(b.Ausgangswerte[15], 5.0L);
  EXPECT_EQ(b.Ausgangswerte[0], 0.0L);
  b.SimStop();
}

TEST_F(BitBus, WithoutACOMNumberOrWithoutThePortNothingBreaks) {
  // Address 0 stands for no port, 9 for one that the simulation does not provide. Both have to
  // survive a start, two passes and a stop with the inputs left at 0.
  for (int adresse : {0, 9}) {
    TBitBusModul modul(false);
    modul.Eingabe = 0xFFFF;
    TVModul io;
    Starte(io, modul, adresse);
    Muster(io, 0x00FF);
    io.MachEsJetzt();
    io.MachEsJetzt();
    EXPECT_EQ(Eingaenge(io), 0u) << adresse;
    EXPECT_TRUE(modul.Rahmen.empty()) << adresse;
    io.SimStop();
  }
  // Covers both rounds of the loop: the missing port is tried once, at the start, and the two
  // passes do not try it again.
  EXPECT_EQ(geraete.Versuche(), (std::vector<int>{9})) << "COM number 0 opens nothing";
}

TEST_F(BitBus, TheUSBFormsSetTheirLineAndResetTheModuleAtTheStart) {
  // zustand says whether the form sets the line parameters, and also selects the USB variant of
  // the simulated device, as the two go together here.
  struct Fall {
    TNeuesModul neu;
    bool zustand;
    int rtsImpulse;
  } faelle[] = {{kRS232, false, 0}, {kUSB, true, 8}, {kxcom, true, 8}};
  for (const Fall& f : faelle) {
    TBitBusModul modul(f.zustand);
    com.ProtokollLeeren();
    auto io = f.neu();
    Starte(*io, modul);
    // Collects each setting of the line that the start made, so that a second one would be noticed
    // as well as a wrong one.
    std::vector<TComDCB> gesetzt;
    for (const auto& e : com.Protokoll())
      if (e.Art == TSimCom::Zustand) gesetzt.push_back(e.DCB);
    if (f.zustand) {
      ASSERT_EQ(gesetzt.size(), 1u);
      EXPECT_EQ(gesetzt[0].BaudRate, 256000u);
      EXPECT_EQ(gesetzt[0].ByteSize, 7);
      EXPECT_EQ(gesetzt[0].Parity, NOPARITY);
      EXPECT_EQ(gesetzt[0].StopBits, ONESTOPBIT);
      EXPECT_EQ(gesetzt[0].Flags, 0u);
    } else {
      EXPECT_TRUE(gesetzt.empty()) << "RS232 keeps the line as the system has it";
    }
    const auto linien = com.Linien();
    EXPECT_EQ(std::count(linien.begin(), linien.end(), "RTS+"), f.rtsImpulse);
    // The reset works through RTS pulses alone and must not look like an output pattern to the
    // device.
    EXPECT_TRUE(modul.Rahmen.empty());
    io->SimStop();
  }
}

TEST_F(BitBus, APassThatComesBackThroughAWaitStartsNoSecondTransfer) {
  TBitBusModul modul(false);
  TVModul io;
  Starte(io, modul);
  int wiederEin = 0;
  // The callback runs while a transfer waits and calls the interface again, as a program that
  // handles events during a wait can do. A nested pass that started its own transfer would mix its
  // bits into the frame under way.
  for (auto& p : io.Ports)
    p->OnWarte = [&] {
      ++wiederEin;
      io.MachEsJetzt();
    };
  Muster(io, 0x1234);
  io.MachEsJetzt();
  // Makes sure that the callback ran at all; without it the checks below would also pass if no
  // wait ever happened.
  EXPECT_GT(wiederEin, 0);
  EXPECT_EQ(modul.Werte(), (std::vector<uint32_t>{0x1234}));
  EXPECT_EQ(modul.Ladungen, 1) << "the inputs were read once, after the relays";
  io.SimStop();
}

TEST_F(BitBus, OKInTheDialogTakesTheCOMNumberAndResetsTheModule) {
  ScriptedDialogHost host;
  TBitBusModul modul(true);
  com.Geraet = &modul;
  TBTVModulUSB b;
  auto& io = static_cast<TVModul&>(*b.Interface);
  // A high input pin set by hand, so that the reset after OK leaves a visible trace: the pin has
  // to be back at 0.
  io.EinPort().Pins[3]->Wert = 5.0L;
  QStringList memo;
  // The function takes the place of the user while Eigenschaften shows the dialog. The text is
  // copied out here because the dialog is not available after the call.
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TCLabDlg&>(d);
    memo = dlg.Memo1->toPlainText().split('\n');
    // The list index equals the COM number, since entry 0 means no port.
    dlg.ComListe->setCurrentIndex(kCom);
    dlg.Button2->click();
    return int(mrOk);
  });
  b.Eigenschaften();
  EXPECT_EQ(io.Adresse, kCom);
  EXPECT_EQ(io.AusPort().Adresse, kCom);
  EXPECT_EQ(com.Oeffnungen(), 1);
  EXPECT_FALSE(com.Offen()) << "closed again: no run was going";
  EXPECT_EQ(io.EinPort().Pins[3]->Wert, 0.0L);
  EXPECT_EQ(memo.value(0), "Das Kolter-VModul-I/O wird ");
}

TEST_F(BitBus, TheUSBPROTOSaysItsOwnNameInTheInformationText) {
  ScriptedDialogHost host;
  for (int s : {0, 1}) {
    // Set before the component is built, because the port names compared below depend on the
    // language as well as the text of the dialog. The pin name I1 and the description Output 16
    // are the same in both.
    Sprache = s;
    TBTxcomUSB b;
    QStringList memo;
    host.dialogs.push_back([&](QDialog& d) {
      memo = dynamic_cast<TCLabDlg&>(d).Memo1->toPlainText().split('\n');
      return int(mrCancel);
    });
    b.Eigenschaften();
    ASSERT_GE(memo.size(), 6);
    EXPECT_EQ(memo[0], s == 0 ? "Das Kolter USB-PROTO wird " : "The Kolter USB-PROTO is ");
    EXPECT_EQ(memo[4], s == 0 ? " - 16 TTL-Ausgänge" : " - 16 TTL outputs");
    EXPECT_EQ(b.Interface->Ports[0]->Name, s == 0 ? "TTL -Ausgänge" : "TTL outputs");
    EXPECT_EQ(b.Interface->Ports[1]->Pins[0]->Name, "I1");
    EXPECT_EQ(b.Interface->Ports[0]->Pins[15]->Beschreibung, "Output 16");
  }
}

TEST_F(BitBus, TheCOMNumberIsTheAddressOfTheRecordAndTheKeyCOMOfTheSettingsFile) {
  QTemporaryDir dir;
  TIniFile ini(dir.filePath("HARDWARE.INI"));
  std::vector<std::function<std::unique_ptr<TBTHardware>()>> arten = {
      [] { return std::make_unique<TBTVModul>(); }, [] { return std::make_unique<TBTVModulUSB>(); },
      [] { return std::make_unique<TBTxcomUSB>(); }, [] { return std::make_unique<TBTVModulAD>(); },
      [] { return std::make_unique<TBTVModulADUSB>(); }};
  for (const auto& neu : arten) {
    auto alt = neu();
    alt->Interface->Adresse = 3;
    alt->Interface->PortsAktualisieren();
    TMemoryStream s;
    TWriter w(s);
    alt->SaveToStream(s, w);
    s.SetPosition(0);
    TReader r(s);
    auto gelesen = neu();
    gelesen->LoadFromStream(s, r, 2);
    EXPECT_EQ(gelesen->Interface->Adresse, 3) << alt->ClassName();
    EXPECT_EQ(gelesen->AusgangsAnz, 16) << alt->ClassName();
    // The reader must use up exactly what was written; a rest would shift whatever follows this
    // record in a larger stream.
    EXPECT_EQ(s.Remaining(), 0) << alt->ClassName();

    alt->Interface->SaveToIni(ini, "1.VM1");
    EXPECT_EQ(ini.ReadInteger("1.VM1", "COM", -1), 3);
    auto ausIni = neu();
    ausIni->Interface->LoadFromIni(ini, "1.VM1");
    EXPECT_EQ(ausIni->Interface->Adresse, 3) << alt->ClassName();
    // A missing section resets the number to 0. The same object held 3 just before, so this also
    // shows that the old value is not kept.
    ausIni->Interface->LoadFromIni(ini, "fehlt");
    EXPECT_EQ(ausIni->Interface->Adresse, 0) << alt->ClassName();
  }
}

TEST_F(BitBus, TheADRequestsItsChannelInOneStepAndReadsItInALaterOne) {
  // The device gets the channel number plus one as eight bits, lowest first. Channel 4 gives 5,
  // binary 101, and so 1 0 1 and five zeros; channel 15 gives 16, a single one in fifth place.
  struct Fall {
    uint8_t kanal;
    std::vector<int> bits;  // in time order
  } faelle[] = {{15, {0, 0, 0, 0, 1, 0, 0, 0}}, {0, {1, 0, 0, 0, 0, 0, 0, 0}}, {4, {1, 0, 1, 0, 0, 0, 0, 0}}};
  for (const Fall& f : faelle) {
    TBitBusModul modul(false);
    modul.Eingabe = 32768;
    TVModulAD io;
    Starte(io, modul);
    auto& port = static_cast<TVModulADAInPort&>(*io.Ports[0]);
    // Set after the start and before the first pass, so that the first request already goes to
    // this channel.
    port.Kanal = f.kanal;
    io.MachEsJetzt();
    ASSERT_EQ(modul.Rahmen.size(), 1u);
    EXPECT_EQ(modul.Rahmen[0], f.bits) << int(f.kanal);
    EXPECT_EQ(modul.Ladungen, 0);
    io.MachEsJetzt();
    EXPECT_EQ(modul.Ladungen, 0) << "not yet 10 ms later";
    // 11 ms in microseconds, past the waiting time between request and reading. The pass before
    // this came too early and had to leave the request standing.
    uhr.stand += 11'000;
    const int64_t vorher = uhr.stand;
    io.MachEsJetzt();
    EXPECT_EQ(modul.Ladungen, 1);
    // The raw value covers -10 to 10 in 65535 steps: 32768 * 20 / 65535 - 10 is about 0.00015. The
    // middle code is thus not exactly 0.
    EXPECT_NEAR(double(port.Pins[f.kanal]->Wert), -10 + 32768 * 20.0 / 65535, 1e-9);
    // The clock advances with each reading, so a time stamp taken during this pass is later than
    // the value saved before it.
    EXPECT_GT(port.Pins[f.kanal]->Zeitstempel, vorher);
    // The channels take turns and wrap round: after 15 comes 0. The request is used up along with
    // the reading.
    EXPECT_EQ(port.Kanal, (f.kanal + 1) % 16);
    EXPECT_FALSE(port.Angefordert);
    io.SimStop();
  }
}

TEST_F(BitBus, ARawValueLandsInTheRangeThatTheJumpersSelect) {
  // Raw 0 must give the lower limit of a range and 65535 the upper one, with a straight line
  // between them. A wrong pair of limits therefore shows up at one of the ends, such as -5 for
  // range 2 or 25 for range 5.
  struct Fall {
    int bereich;
    uint32_t raw;
    double wert;
  } faelle[] = {{0, 32768, 0.00015259}, {0, 0, -10}, {1, 65535, 10}, {2, 0, -5}, {3, 65535, 5},
                {4, 65535, 2.5},       {5, 65535, 25}, {5, 0, 0}};
  for (const Fall& f : faelle) {
    TBitBusModul modul(true);
    modul.Eingabe = f.raw;
    TVModulADUSB io;
    io.SetBereich(f.bereich);
    Starte(io, modul);
    io.MachEsJetzt();
    uhr.stand += 11'000;
    io.MachEsJetzt();
    EXPECT_NEAR(double(io.Ports[0]->Pins[0]->Wert), f.wert, 1e-6) << f.bereich << " " << f.raw;
    io.SimStop();
  }
}

TEST_F(BitBus, TheADStartsWithItsResetSequenceOnceOnRS232AndTwiceOnUSB) {
  // Both counts cover the start alone, as no pass is made. The USB form doubles the 8 RTS pulses
  // to 16 and sets the line once; a nonzero zustaende also selects the USB device.
  struct Fall {
    std::function<std::unique_ptr<TVModulAD>()> neu;
    int rtsImpulse;
    size_t zustaende;
  } faelle[] = {{[] { return std::make_unique<TVModulAD>(); }, 8, 0},
                {[] { return std::make_unique<TVModulADUSB>(); }, 16, 1}};
  for (const Fall& f : faelle) {
    TBitBusModul modul(f.zustaende != 0);
    com.ProtokollLeeren();
    auto io = f.neu();
    Starte(*io, modul);
    const auto linien = com.Linien();
    EXPECT_EQ(std::count(linien.begin(), linien.end(), "RTS+"), f.rtsImpulse);
    size_t zustaende = 0;
    for (const auto& e : com.Protokoll()) zustaende += e.Art == TSimCom::Zustand;
    EXPECT_EQ(zustaende, f.zustaende);
    io->SimStop();
  }
}

TEST_F(BitBus, TheRangeIndexIsStoredBeforeTheRecordAndABadOneIsRefused) {
  TBTVModulAD alt;
  auto& io = static_cast<TVModulAD&>(*alt.Interface);
  io.SetBereich(5);
  TMemoryStream s;
  TWriter w(s);
  io.WriteDaten(s, w);
  s.SetPosition(0);
  TReader r(s);
  EXPECT_EQ(r.ReadInteger(), 5);

  // Goes through the whole component. The new one begins with its default range, so the limits of
  // pin 7 show that the index was applied to the pins and not just stored.
  for (int bereich : {5, 2}) {
    io.SetBereich(bereich);
    TMemoryStream t;
    TWriter tw(t);
    alt.SaveToStream(t, tw);
    t.SetPosition(0);
    TReader tr(t);
    TBTVModulAD neu;
    neu.LoadFromStream(t, tr, 2);
    auto& n = static_cast<TVModulAD&>(*neu.Interface);
    EXPECT_EQ(n.Bereich, bereich);
    EXPECT_EQ(n.Ports[0]->Pins[7]->Max, kADBereiche[bereich].Max);
    EXPECT_EQ(n.Ports[0]->Pins[7]->RawMax, 65535);
  }

  // The valid indices run from 0 to 5. Both neighbours are tried, since either would reach outside
  // the table kADBereiche.
  for (int kaputt : {6, -1}) {
    TMemoryStream t;
    TWriter tw(t);
    tw.WriteInteger(kaputt);
    t.SetPosition(0);
    TReader tr(t);
    TVModulAD n;
    EXPECT_THROW(n.ReadDaten(t, tr), EReadError) << kaputt;
  }

  // A record with other pins than channels: the results could not find their pins.
  io.Ports[0]->Pins.pop_back();
  // The range is still 2 from the loop above and so valid; the refusal comes from the 15 pins that
  // are left.
  TMemoryStream t;
  TWriter tw(t);
  io.WriteDaten(t, tw);
  t.SetPosition(0);
  TReader tr(t);
  TVModulAD n;
  EXPECT_THROW(n.ReadDaten(t, tr), EReadError);
}

TEST_F(BitBus, ADialogRangeChangeActsAtOnceAndCancelPutsTheOldRangeBack) {
  ScriptedDialogHost host;
  // Both runs make the same changes in the dialog and differ in the result and the click on OK, so
  // the Cancel run shows what is undone.
  for (int ergebnis : {int(mrCancel), int(mrOk)}) {
    TBTVModulAD b;
    auto& io = static_cast<TVModulAD&>(*b.Interface);
    io.SetBereich(1);
    io.PinsSammeln();
    long double waehrend = -1;
    QString titel;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TVModulAD_Dlg&>(d);
      titel = dlg.windowTitle();
      EXPECT_EQ(dlg.Spannungscombo->currentIndex(), 1);
      dlg.Spannungscombo->setCurrentIndex(5);
      // Taken while the dialog is still open: the pins must follow the list at once, before OK or
      // Cancel.
      waehrend = io.Ports[0]->Pins[0]->Max;
      dlg.ComListe->setCurrentIndex(19);
      if (ergebnis == mrOk) dlg.Button1->click();
      return ergebnis;
    });
    b.Eigenschaften();
    EXPECT_EQ(waehrend, 25.0L);
    EXPECT_EQ(titel, "Kolter VModul A/D");
    if (ergebnis == mrOk) {
      EXPECT_EQ(io.Bereich, 5);
      EXPECT_EQ(io.Ports[0]->Pins[0]->Max, 25.0L);
      EXPECT_EQ(io.Adresse, 19);
    } else {
      EXPECT_EQ(io.Bereich, 1);
      EXPECT_EQ(io.Ports[0]->Pins[0]->Max, 10.0L);
      // Range 1 goes from 0 to 10. Both limits are checked because Cancel has to restore the pins
      // along with the index.
      EXPECT_EQ(io.Ports[0]->Pins[0]->Min, 0.0L);
      EXPECT_EQ(io.Adresse, 0);
    }
  }
}

TEST_F(BitBus, TheADDialogOpensNarrowAndWidensToShowThePinEditor) {
  for (int s : {0, 1}) {
    Sprache = s;
    TVModulAD_Dlg d;
    EXPECT_EQ(d.width(), 181);
    EXPECT_EQ(d.height(), 308);
    EXPECT_EQ(d.ComListe->count(), 20);
    EXPECT_EQ(d.ComListe->itemText(0), s == 0 ? "KEIN" : "None");
    EXPECT_EQ(d.ComListe->itemText(19), "COM19");
    EXPECT_EQ(d.Spannungscombo->itemText(5), "0...25 mA (Shunt)");
    EXPECT_EQ(d.GroupBox1->title(), s == 0 ? "AD-Bereich (Jumper!)" : "A/D-Range (Jumper!)");
    EXPECT_EQ(d.Button2->text(), s == 0 ? "&Abbruch" : "&Cancel");
    d.OptionsBtn->click();
    // Three gaps of 8, the 161 of the narrow part and the editor's own width. The second click has
    // to lead back to exactly 181.
    EXPECT_EQ(d.width(), 8 * 3 + 161 + d.PinEdit1->width());
    d.OptionsBtn->click();
    EXPECT_EQ(d.width(), 181);
  }
}
