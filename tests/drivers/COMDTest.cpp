/*
 * Tests the driver that turns three component inputs into the COM lines DTR, RTS and break, and
 * the four modem status lines into component outputs. The port is opened at SimStart or by a
 * reset, each Berechne writes the lines and then reads the status, and SimStop closes it.
 * Simulated ports record openings, attempts and escape calls, so the tests can also prove that
 * nothing was touched. Further tests cover old records, the settings file, the dialog and a full
 * sheet with a loop-back plug.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>

#include "CLabDlg.h"
#include "COM_D.h"
#include "ClassRegistry.h"
#include "GrundBT.h"
#include "IniFile.h"
#include "PCPorts.h"
#include "Platine.h"
#include "PortUmgebung.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"
#include "SerialPortSim.h"
#include "Sprache.h"

namespace {
// The handshake component on simulated COM ports, its inputs fed from values the test sets.
struct ComLines : ::testing::Test {
  TPortUmgebung umgebung;
  TSimComGeraete com;
  ScriptedDialogHost host;
  TBTCOMD bauteil;
  // Has to stand after the component, since members are built in the order of their declaration
  // and this one refers into it.
  TCOM_D& io = static_cast<TCOM_D&>(*bauteil.Interface);
  std::vector<TSignal> ein = std::vector<TSignal>(3, 0.0L);

  void SetUp() override {
    // The component keeps pointers to these three elements, so a test may give them new values but
    // must not let the vector grow.
    for (size_t i = 0; i < 3; ++i) bauteil.Quellen[i] = &ein[i];
  }
  // Runs after each test of this fixture, so every failure to open or read a port provoked here
  // must also stay without a message.
  void TearDown() override { EXPECT_TRUE(host.messages.empty()) << "the lines never complain"; }
  void Com(uint16_t n) {
    io.Adresse = n;
    // Setting the address on the interface alone is not enough, because the ports hold their own
    // copy of it.
    io.PortsAktualisieren();
  }
  static QStringList Namen(const std::vector<std::unique_ptr<TAnschluss>>& pins) {
    QStringList l;
    for (const auto& p : pins) l << p->Name;
    return l;
  }
};

// A component record as a driver of the given COM address and output pins wrote it.
TMemoryStream Aufzeichnung(uint16_t adresse, int ausgangsPins = 3) {
  TBTCOMD a;
  auto& io = static_cast<TCOM_D&>(*a.Interface);
  io.Adresse = adresse;
  io.PortsAktualisieren();
  while (int(io.Ausgaenge().Pins.size()) > ausgangsPins) io.Ausgaenge().Pins.pop_back();
  io.PinsSammeln();
  TMemoryStream s;
  TWriter w(s);
  a.SaveToStream(s, w);
  s.SetPosition(0);
  return s;
}
}  // namespace

TEST_F(ComLines, ThreeOutputLinesInFourInputLinesOutDrawnFromTheTopAsCtsDsrRiDcd) {
  EXPECT_EQ(Namen(bauteil.Eingaenge), (QStringList{"DTR", "RTS", "TXD"}));
  // The component's outputs run against the order of the device pins: pin 0, CTS, is output 3, and
  // pin 3, DCD, is output 0.
  EXPECT_EQ(Namen(bauteil.Ausgaenge), (QStringList{"DCD", "RI", "DSR", "CTS"}));
  EXPECT_EQ(io.EingangsPinAnz, 3);
  EXPECT_EQ(io.Adresse, 0);
  EXPECT_EQ(io.Name, "COM-Port");
  EXPECT_EQ(bauteil.Bezeichner, "COMD");
  EXPECT_EQ(bauteil.Titel, "COM");
  EXPECT_EQ(io.Ausgaenge().Pins[1]->Beschreibung, "Ready to send");
  EXPECT_EQ(io.Eingaenge().Pins[3]->Beschreibung, "Data carrier detect");
}

TEST_F(ComLines, EveryPassWritesAllThreeLinesAboveTwoAndAHalfVoltsAsRaised) {
  TSimCom& port = com.Port(3);
  Com(3);
  bauteil.SimStart();
  ASSERT_TRUE(port.Offen());
  // Opening the port may move lines too, and those calls must not count as part of a pass.
  port.ProtokollLeeren();
  struct Fall {
    TSignal dtr, rts, txd;
    std::vector<int> escapes;
  } faelle[] = {
      {5, 0, 5, {SETDTR, CLRRTS, SETBREAK}},
      {5, 0, 5, {SETDTR, CLRRTS, SETBREAK}},  // unchanged lines are written again
      {2.5L, 2.51L, 0, {CLRDTR, SETRTS, CLRBREAK}},
  };
  // The limit itself does not count as raised: 2.5 V clears DTR, while 2.51 V sets RTS. TXD is
  // driven through the break state.
  for (const Fall& f : faelle) {
    ein = {f.dtr, f.rts, f.txd};
    port.ProtokollLeeren();
    bauteil.Berechne();
    EXPECT_EQ(port.Escapes(), f.escapes) << double(f.dtr) << " " << double(f.rts) << " " << double(f.txd);
  }
  EXPECT_FALSE(port.Dtr());
  EXPECT_TRUE(port.Rts());
  EXPECT_FALSE(port.Break());
  for (auto& q : bauteil.Quellen) q = nullptr;  // unconnected inputs hand 5.0 to the device
  bauteil.Berechne();
  EXPECT_TRUE(port.Dtr());
  EXPECT_TRUE(port.Break());
  bauteil.SimStop();
  EXPECT_FALSE(port.Offen());
}

TEST_F(ComLines, TheModemStatusBitsComeOutReversedAsFiveOrZeroVolts) {
  TSimCom& port = com.Port(1);
  Com(1);
  bauteil.SimStart();
  // Outputs from 0: DCD, RI, DSR, CTS.
  struct Fall {
    bool cts, dsr, ring, dcd;
    std::vector<TSignal> ausgaenge;
  } faelle[] = {
      {true, false, false, false, {0, 0, 0, 5}},
      {false, true, false, false, {0, 0, 5, 0}},
      {false, false, true, false, {0, 5, 0, 0}},
      {false, false, false, true, {5, 0, 0, 0}},
      {true, true, true, true, {5, 5, 5, 5}},
  };
  for (const Fall& f : faelle) {
    port.SetCts(f.cts);
    port.SetDsr(f.dsr);
    port.SetRing(f.ring);
    port.SetDcd(f.dcd);
    bauteil.Berechne();
    EXPECT_EQ(bauteil.Ausgangswerte, f.ausgaenge) << f.cts << f.dsr << f.ring << f.dcd;
  }
  // The case before left all four outputs at 5 V, so the zeros below cannot be left over from
  // earlier.
  port.ModemFehler = EIO;
  bauteil.Berechne();
  EXPECT_EQ(bauteil.Ausgangswerte, (std::vector<TSignal>{0, 0, 0, 0})) << "a status that cannot be read raises no line";
  bauteil.SimStop();
}

TEST_F(ComLines, NoComNumberOpensNothingAndAPortThatCannotBeOpenedStaysSilent) {
  Com(0);
  bauteil.SimStart();
  for (int i = 0; i < 3; ++i) bauteil.Berechne();
  bauteil.SimStop();
  // With number 0 not even an attempt to open is made, neither at the start nor in a pass.
  EXPECT_TRUE(com.Versuche().empty());

  struct Fall {
    const char* name;
    std::function<void(TSimCom&)> einrichten;
  } faelle[] = {
      {"missing", [](TSimCom& p) { p.Vorhanden = false; }},
      {"held by another program", [](TSimCom& p) { p.OeffnenFehler = EBUSY; }},
  };
  for (const Fall& f : faelle) {
    // A fresh set of devices for each case, so that its list holds the attempts of this case
    // alone.
    TSimComGeraete eigene;
    f.einrichten(eigene.Port(4));
    Com(4);
    bauteil.SimStart();
    EXPECT_EQ(io.Handle, nullptr) << f.name;
    bauteil.Berechne();
    EXPECT_EQ(bauteil.Ausgangswerte, (std::vector<TSignal>{0, 0, 0, 0})) << f.name;
    bauteil.SimStop();
    // One attempt for the whole run: the pass after the failed start does not try again.
    EXPECT_EQ(eigene.Versuche(), std::vector<int>{4}) << f.name;
  }
}

TEST_F(ComLines, APassThatFindsAPortWaitingTouchesNoLine) {
  TSimCom& port = com.Port(2);
  Com(2);
  bauteil.SimStart();
  port.ProtokollLeeren();
  // Waiting is set on the input port only, yet the output lines must stay untouched too, as the
  // whole pass is skipped.
  io.Eingaenge().Wartet = true;
  port.SetCts(true);
  bauteil.Berechne();
  EXPECT_TRUE(port.Escapes().empty());
  EXPECT_EQ(bauteil.Ausgangswerte[3], 0);
  io.Eingaenge().Wartet = false;
  bauteil.Berechne();
  // The first pass after the wait writes all three lines and picks up the CTS that was raised in
  // the meantime.
  EXPECT_EQ(port.Escapes().size(), 3u);
  EXPECT_EQ(bauteil.Ausgangswerte[3], 5);
  bauteil.SimStop();
}

TEST_F(ComLines, AResetOutsideARunOpensThePortOnceAndDuringARunReopensIt) {
  TSimCom& port = com.Port(5);
  Com(5);
  io.Eingaenge().Pins[0]->Wert = 5;
  io.ResetHardware();
  // Outside a run the reset opens the port and closes it again, and it also sets the pin values
  // back to 0.
  EXPECT_EQ(port.Oeffnungen(), 1);
  EXPECT_FALSE(port.Offen());
  EXPECT_FALSE(io.Laeuft);
  EXPECT_EQ(io.Eingaenge().Pins[0]->Wert, 0);

  bauteil.SimStart();
  io.ResetHardware();
  // One opening by the first reset, one by SimStart and one by the reset during the run.
  EXPECT_EQ(port.Oeffnungen(), 3);
  EXPECT_TRUE(port.Offen());
  EXPECT_TRUE(io.Laeuft);
  // The reopened port has a new handle, which has to reach the ports as well, or they would go on
  // using the closed one.
  EXPECT_EQ(io.Ausgaenge().Handle, io.Handle);
  bauteil.SimStop();
  EXPECT_FALSE(port.Offen());
}

TEST_F(ComLines, OldRecordsWithPortAddressesLoadAsComNumbers) {
  struct Fall {
    uint16_t gespeichert, geladen;
  } faelle[] = {{0x3F8, 1}, {0x2F8, 2}, {0x3E8, 3}, {0x2E8, 4}, {25, 0}, {20, 0},
                {19, 19},   {7, 7},     {0, 0},     {0x378, 0}};
  // The four classic port addresses turn into COM 1 to 4. Of the other values, 7 and 19 are kept
  // as numbers, while 20, 25 and the address 0x378 become 0, which means no port.
  for (const Fall& f : faelle) {
    TMemoryStream s = Aufzeichnung(f.gespeichert);
    TBTCOMD b;
    TReader r(s);
    b.LoadFromStream(s, r, 2);
    EXPECT_EQ(b.Interface->Adresse, f.geladen) << std::hex << f.gespeichert;
    EXPECT_EQ(b.Interface->Ports[0]->Adresse, f.geladen) << std::hex << f.gespeichert;
    // The record must be read to its last byte, or whatever follows it in a file would be read
    // from the wrong place.
    EXPECT_EQ(s.Remaining(), 0);
  }
}

TEST_F(ComLines, ARecordWithOnlyDtrAndRtsGetsItsTxdLineAndTheComponentItsThirdInput) {
  TMemoryStream s = Aufzeichnung(2, 2);
  TBTCOMD b;
  TReader r(s);
  b.LoadFromStream(s, r, 2);
  auto& u = static_cast<TCOM_D&>(*b.Interface);
  ASSERT_EQ(u.Ausgaenge().Pins.size(), 3u);
  const TPin& txd = *u.Ausgaenge().Pins[2];
  EXPECT_EQ(txd.Name, "TXD");
  EXPECT_EQ(txd.Beschreibung, "TXD");
  EXPECT_FALSE(txd.Analog);
  EXPECT_EQ(txd.RawMax, 5);
  EXPECT_EQ(u.EingangsPinAnz, 3);
  // The added pin must reach the component too, not just the driver's own count, or TXD would have
  // no input to connect to.
  EXPECT_EQ(b.EingangsAnz, 3);
  EXPECT_EQ(Namen(b.Eingaenge), (QStringList{"DTR", "RTS", "TXD"}));

  TMemoryStream voll = Aufzeichnung(2, 3);
  TBTCOMD c;
  TReader r2(voll);
  c.LoadFromStream(voll, r2, 2);
  EXPECT_EQ(static_cast<TCOM_D&>(*c.Interface).Ausgaenge().Pins.size(), 3u) << "a full record gets no fourth line";
}

TEST_F(ComLines, TheDeviceSettingsFileKeepsTheComNumber) {
  QTemporaryDir dir;
  TIniFile ini(dir.filePath("HARDWARE.INI"));
  bauteil.Nummer = 1;
  Com(7);
  bauteil.SaveToIni(ini, 1);
  // The section name is made of the number passed in, the Bezeichner and the component's Nummer.
  EXPECT_EQ(ini.ReadString("1.COMD1", "COM", ""), "7");
  TBTCOMD b;
  b.Nummer = 1;
  b.LoadFromIni(ini, 1);
  EXPECT_EQ(b.Interface->Adresse, 7);
  EXPECT_EQ(b.Interface->Ports[1]->Adresse, 7);
  // The component still holds 7 from the load before, so a missing key has to overwrite it and not
  // merely leave it alone.
  b.LoadFromIni(ini, 2);
  EXPECT_EQ(b.Interface->Adresse, 0) << "a missing key is no port";
  // The address is an unsigned 16-bit number, in which -3 would turn into 65533 if it were taken
  // over unchecked.
  ini.WriteInteger("1.COMD1", "COM", -3);
  b.LoadFromIni(ini, 1);
  EXPECT_EQ(b.Interface->Adresse, 0);
}

TEST_F(ComLines, TheDialogShowsTheComNumberAndOkTakesTheNewOneAtOnce) {
  // The language is a global setting that other tests share, so it is put back at the end.
  const int sprache = Sprache;
  for (int s : {0, 1}) {
    Sprache = s;
    TSimComGeraete eigene;
    TSimCom& port = eigene.Port(6);
    TBTCOMD b;
    auto& c = static_cast<TCOM_D&>(*b.Interface);
    c.Adresse = 2;
    int gewaehlt = -1;
    QString memo;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<TCLabDlg&>(d);
      gewaehlt = dlg.ComListe->currentIndex();
      memo = dlg.Memo1->toPlainText();
      // The list position is the COM number itself, with position 0 for no port.
      dlg.ComListe->setCurrentIndex(6);
      dlg.Button2->click();
      return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(gewaehlt, 2);
    EXPECT_EQ(memo, s ? "The COM port offers three\ndigital outputs and four\ndigital inputs.\n+/-3...+/-15 V!"
                      : "An einem COM-Port haben Sie\ndrei digitale Ausgänge und\nvier digitale Eingänge zur\n"
                        "Verfügung. +/-3...+/-15 V!");
    EXPECT_EQ(c.Adresse, 6);
    EXPECT_EQ(c.Ports[0]->Adresse, 6);
    // Taking over the number resets the hardware outside a run, which is what opens and closes the
    // port once.
    EXPECT_EQ(port.Oeffnungen(), 1) << "the new port is opened and closed once";
    EXPECT_FALSE(port.Offen());
    EXPECT_EQ(host.dialogTitles.back(), "COM-Port");

    // The script changes the selection before it cancels, so keeping COM 6 shows that the list
    // alone changes nothing.
    host.dialogs.push_back([](QDialog& d) {
      static_cast<TCLabDlg&>(d).ComListe->setCurrentIndex(1);
      return int(mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(c.Adresse, 6) << "cancel keeps the port";
  }
  Sprache = sprache;
}

TEST(PCPorts, BothComponentsAreCreatedByTheirClassNames) {
  // Has to come first, because CreateByName finds only classes that have been registered.
  RegisterPCPorts();
  for (const char* name : {"TBTCOMD", "TBTJoystick"}) {
    std::unique_ptr<TPersistent> p(CreateByName(QString::fromLatin1(name)));
    ASSERT_NE(p, nullptr) << name;
    EXPECT_STREQ(p->ClassName(), name);
  }
}

namespace {
// A signal source whose value the test can change between two steps, since it is put out afresh in
// each pass.
class TQuelle : public TGrundBT {
  DECLARE_CLASS(TQuelle, TGrundBT)
 public:
  explicit TQuelle(TSignal wert) : wert(wert) { SetAusgangsAnz(1); }
  void Berechne() override { SetAusgangAnalog(0, wert); }
  TSignal wert;
};

class TAnzeige : public TGrundBT {
  DECLARE_CLASS(TAnzeige, TGrundBT)
 public:
  TAnzeige() { SetEingangsAnz(1); }
  void Berechne() override { gelesen = GetEingangAnalog(0); }
  // Starts at -1, a value no line delivers, so a display that was never reached cannot pass for 0
  // V.
  TSignal gelesen = -1;
};
}  // namespace

TEST_F(ComLines, OnASheetWithALoopBackPlugTheLinesComeBackInTheSamePass) {
  TComSchleife stecker;  // RTS drives CTS, DTR drives DSR and DCD
  com.Port(1).Geraet = &stecker;
  TPlatine p{nullptr};
  auto* dtr = Platziere<TQuelle>(p, 100, 300, 5.0L);
  auto* rts = Platziere<TQuelle>(p, 100, 700, 0.0L);
  auto* c = Platziere<TBTCOMD>(p, 600, 300);
  auto* cts = Platziere<TAnzeige>(p, 1100, 300);
  auto* dcd = Platziere<TAnzeige>(p, 1100, 900);
  auto& cio = static_cast<TCOM_D&>(*c->Interface);
  // Must be set before PrepareRun, which opens the port.
  cio.Adresse = 1;
  cio.PortsAktualisieren();
  Verbinde(p, AusgangAn(dtr), EingangAn(c, 0));
  Verbinde(p, AusgangAn(rts), EingangAn(c, 1));
  Verbinde(p, AusgangAn(c, 3), EingangAn(cts));
  Verbinde(p, AusgangAn(c, 0), EingangAn(dcd));
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  // One step is enough because the driver writes its lines before it reads the status: DTR goes
  // up, the plug answers with DCD, and the same pass carries the 5 V to the display.
  p.Step();
  EXPECT_EQ(cts->gelesen, 0.0L);
  EXPECT_EQ(dcd->gelesen, 5.0L);
  dtr->wert = 0;
  rts->wert = 5;
  p.Step();
  EXPECT_EQ(cts->gelesen, 5.0L);
  EXPECT_EQ(dcd->gelesen, 0.0L);
  // An input without a wire counts as 5 V, which is above the limit, so break is set.
  EXPECT_TRUE(com.Port(1).Break()) << "the open TXD input holds the line in the break state";
  p.StopRun();
  EXPECT_FALSE(com.Port(1).Offen());
}
