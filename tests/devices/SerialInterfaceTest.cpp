/*
 * Tests how serial interfaces share COM ports, using simulated ports with optional device
 * emulators. SetComIndex() puts a port object into the global ComPortTabelle, and interfaces with
 * the same index use the same object. SimStart() opens it, ResetHardware() opens it afresh and
 * discards old input, Berechne() runs one pass of writing and reading, and SimStop() closes it for
 * everyone. Index 0 means no port, and the other valid ones are 1 to 19.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "BTHardware.h"
#include "CLabDlg.h"
#include "CommEventThread.h"
#include "IniFile.h"
#include "PinEdit.h"
#include "PortUmgebung.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"
#include "SerialInterface.h"
#include "SerialPortSim.h"
#include "SerialPortTable.h"
#include "Sprache.h"
#include "TestZeitquelle.h"

namespace {
// A device that takes one byte of levels per pass and answers each byte
// with its complement.
class TByteAus : public TSerialDOutPort {
 public:
  void MachEsJetzt() override {
    // There is no port object at COM index 0 or after the table was freed; the pass then does
    // nothing.
    if (!Comm) return;
    uint8_t b = 0;
    for (size_t i = 0; i < 8; ++i)
      if (Pins[i]->Wert > 2.5L) b = uint8_t(b | (1u << i));
    Comm->Write(&b, 1);
  }
};

// Takes at most one byte per pass; further ones wait for later passes. With nothing to read the
// pins keep their last levels.
class TByteEin : public TSerialDInPort {
 public:
  void MachEsJetzt() override {
    if (!Comm || Comm->InQueue() <= 0) return;
    uint8_t b = 0;
    if (Comm->Read(&b, 1) != 1) return;
    for (size_t i = 0; i < 8; ++i) Pins[i]->Wert = (b >> i) & 1 ? 5.0L : 0.0L;
  }
};

// The smallest serial driver: port 0 writes, port 1 reads. Its line settings are plain fields, so
// a test can change them before a COM index is chosen.
class TTestSeriell : public TSerialInterface {
 public:
  TBaudRate baud = TBaudRate::__19200;
  TParity paritaet = TParity::Even;
  bool multimeter = false;
  TTestSeriell() {
    Ports.push_back(std::make_unique<TByteAus>());
    Ports.push_back(std::make_unique<TByteEin>());
    PinsSammeln();
  }
  // Puts the driver's own settings on the port object. GetComm() has to return one at this moment,
  // because it is used without a check.
  void InitComm() override {
    TCustomComm* c = GetComm();
    c->Multimeter = multimeter;
    c->SetBaudRate(baud);
    c->SetParity(paritaet);
  }
  void getKonfigData() override {
    auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
    dlg->PinEdit1->SetPortliste(Ports);
    // Works without conversion because entry 0 of the list means no port and entry n is COMn.
    dlg->ComListe->setCurrentIndex(ComIndex);
  }
  // i is 0 for the writing and 1 for the reading port.
  TSerialPort& Port(int i) { return static_cast<TSerialPort&>(*Ports[size_t(i)]); }
};

// An interface that takes the port's input into a buffer of its own.
class TLeser : public TTestSeriell {
 public:
  bool LiestAllein() const override { return true; }
};

class TBTTestSeriell : public TBTHardware {
  DECLARE_CLASS(TBTTestSeriell, TBTHardware)
 public:
  TBTTestSeriell() : TBTHardware(std::make_unique<TTestSeriell>(), "TS", "Test seriell") {}
  TTestSeriell& Io() { return static_cast<TTestSeriell&>(*Interface); }
};

class TInverter : public TComEmulator {
 public:
  // Answers from within the write, so the reply is already waiting when the reading port has its
  // turn in the same pass.
  void Empfangen(TSimCom& port, const std::vector<uint8_t>& bytes) override {
    std::vector<uint8_t> antwort;
    for (uint8_t b : bytes) antwort.push_back(uint8_t(~b));
    port.Senden(antwort);
  }
};

// Greets whenever DTR comes up, as a device fed from DTR does at power-on.
class TGruss : public TComEmulator {
 public:
  void Leitungen(TSimCom& port) override {
    // Only the change from low to high counts; a further call with DTR still up sends no second
    // greeting.
    if (port.Dtr() && !dtr_) port.Senden("HELLO");
    dtr_ = port.Dtr();
  }

 private:
  bool dtr_ = false;
};

// Searches the log backwards for the last settings put on the port; nullopt if there were none.
// The log is held in a local so that both iterators belong to the same container.
std::optional<TComDCB> LetzterZustand(const TSimCom& c) {
  const auto p = c.Protokoll();
  for (auto it = p.rbegin(); it != p.rend(); ++it)
    if (it->Art == TSimCom::Zustand) return it->DCB;
  return std::nullopt;
}

// The table is global, so it is emptied before and after each test. The event threads may end a
// little later; waiting for them in TearDown makes sure the simulated ports, which are members,
// still exist until then.
struct SerialInterface : ::testing::Test {
  TPortUmgebung umgebung;
  TSimComGeraete geraete;
  void SetUp() override { FreeSerialPortTable(); }
  void TearDown() override {
    FreeSerialPortTable();
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }
};
}  // namespace

TEST_F(SerialInterface, AtComIndexZeroNothingOpensNothingIsRaisedAndTheResourceLineSaysKeine) {
  TBTTestSeriell k;
  TTestSeriell& io = k.Io();
  EXPECT_EQ(io.ComIndex, 0);
  EXPECT_EQ(io.Name, "serielle Schnittstelle");
  EXPECT_NO_THROW({
    k.SimStart();
    io.ResetHardware();
    for (int i = 0; i < 3; ++i) k.Berechne();
    k.SimStop();
  });
  // Not even an attempt to open a port was made.
  EXPECT_TRUE(geraete.Versuche().empty());
  io.GetBelegung();
  EXPECT_EQ(io.Belegung, QStringList{"serielle Schnittstelle: keine"});
}

TEST_F(SerialInterface, TheResourceLineNamesTheComPort) {
  struct Fall {
    int sprache, index;
    const char* zeile;
  };
  const int sprache = Sprache;
  for (const Fall& f : {Fall{0, 2, "serielle Schnittstelle: Com 2"}, Fall{1, 12, "Serial interface: Com 12"},
                        Fall{1, 0, "Serial interface: keine"}}) {
    Sprache = f.sprache;
    // Built after the language is set, since the name in the line follows it. The word "keine"
    // stays German in both languages.
    TSerialInterface io;
    io.SetComIndex(f.index);
    io.GetBelegung();
    EXPECT_EQ(io.Belegung, QStringList{f.zeile});
  }
  Sprache = sprache;
}

TEST_F(SerialInterface, AnotherComIndexCarriesTheLineSettingsOverAndFreesTheOldObject) {
  TTestSeriell io;
  io.SetComIndex(2);
  ASSERT_TRUE(ComPortTabelle[2]);
  EXPECT_EQ(ComPortTabelle[2]->BaudRate(), TBaudRate::__19200) << "set by the driver";
  // Baud rate and parity would be right on the new object through the driver alone. These two are
  // set past the driver, so they can only arrive by being carried over.
  ComPortTabelle[2]->SetDatabits(TDataBits::_7);
  ComPortTabelle[2]->SetStopbits(TStopBits::_2);
  io.SetComIndex(3);
  EXPECT_EQ(io.ComIndex, 3);
  EXPECT_FALSE(ComPortTabelle[2]) << "the old object is gone";
  ASSERT_TRUE(ComPortTabelle[3]);
  TCustomComm& c = *ComPortTabelle[3];
  EXPECT_EQ(c.BaudRate(), TBaudRate::__19200);
  EXPECT_EQ(c.Parity(), TParity::Even);
  EXPECT_EQ(c.Databits(), TDataBits::_7);
  EXPECT_EQ(c.Stopbits(), TStopBits::_2);
  // -1 and 20 lie outside the table, and 3 is the current index. None of them may replace the
  // object, hence the comparison of addresses.
  for (int falsch : {-1, 20, 3}) {
    io.SetComIndex(falsch);
    EXPECT_EQ(io.ComIndex, 3);
    EXPECT_EQ(ComPortTabelle[3].get(), &c);
  }
}

// The port object has no count of its users: the stop of one interface closes it under the other,
// whose passes then go on without writing and without an error.
TEST_F(SerialInterface, TwoInterfacesOnOneComPortShareOneObjectAndTheFirstStopClosesItForBoth) {
  TSimCom& com = geraete.Port(1);
  TBTTestSeriell a, b;
  b.Io().baud = TBaudRate::___4800;
  a.Io().SetComIndex(1);
  b.Io().SetComIndex(1);
  a.SimStart();
  b.SimStart();
  TCustomComm* c = ComPortTabelle[1].get();
  ASSERT_TRUE(c);
  for (TTestSeriell* io : {&a.Io(), &b.Io()})
    for (int p = 0; p < 2; ++p) EXPECT_EQ(io->Port(p).Comm, c);
  EXPECT_EQ(com.Oeffnungen(), 2) << "the second start opens it again";
  ASSERT_TRUE(LetzterZustand(com));
  EXPECT_EQ(LetzterZustand(com)->BaudRate, 4800u) << "with the second driver's settings";
  EXPECT_TRUE(com.Offen());
  a.SimStop();
  EXPECT_FALSE(com.Offen());
  com.ProtokollLeeren();
  b.Berechne();
  EXPECT_TRUE(com.Rahmen().empty()) << "nothing goes out on the closed port";
  b.SimStop();
}

// Two readers on one port would each get part of the bytes. The second therefore gets an object of
// its own that stays closed, while an interface that only sends may share.
TEST_F(SerialInterface, ASecondReaderOnAPortStaysClosedAndSplitsNoBytes) {
  TSimCom& com = geraete.Port(1);
  TLeser erster, zweiter;
  TTestSeriell sender;
  for (TSerialInterface* io : std::initializer_list<TSerialInterface*>{&erster, &zweiter, &sender}) io->SetComIndex(1);
  // The second round shows that the stop gives up the first reader's claim.
  for (int lauf = 0; lauf < 2; ++lauf) {
    SCOPED_TRACE(lauf);
    erster.SimStart();
    erster.ResetHardware();
    zweiter.SimStart();
    zweiter.ResetHardware();
    sender.SimStart();
    TCustomComm* geteilt = ComPortTabelle[1].get();
    EXPECT_EQ(erster.Port(1).Comm, geteilt);
    EXPECT_EQ(sender.Port(0).Comm, geteilt) << "a sender shares the port with its reader";
    ASSERT_TRUE(zweiter.Port(1).Comm);
    EXPECT_NE(zweiter.Port(1).Comm, geteilt);
    EXPECT_FALSE(zweiter.Port(1).Comm->IsOpen());
    EXPECT_TRUE(geteilt->IsOpen());

    com.Senden(std::vector<uint8_t>{0x0F, 0xF0});
    for (int i = 0; i < 2; ++i) {
      // The second reader goes first each time, so it would take a byte if it could. The last
      // byte, 0xF0, leaves pin 7 high and pin 0 low at the first reader.
      zweiter.Port(1).MachEsJetzt();
      erster.Port(1).MachEsJetzt();
    }
    EXPECT_EQ(erster.Port(1).Pins[7]->Wert, 5.0L) << "the first reader has both bytes";
    EXPECT_EQ(erster.Port(1).Pins[0]->Wert, 0.0L);
    EXPECT_EQ(zweiter.Port(1).Pins[0]->Wert, 0.0L) << "the second one none";
    sender.SimStop();
    zweiter.SimStop();
    erster.SimStop();
    EXPECT_FALSE(com.Offen());
  }
  // After the run the port is free for whichever starts first.
  zweiter.SimStart();
  EXPECT_EQ(zweiter.Port(1).Comm, ComPortTabelle[1].get());
  EXPECT_TRUE(zweiter.Port(1).Comm->IsOpen());
  zweiter.SimStop();
}

TEST_F(SerialInterface, AnObjectFreedByAnotherInterfacesChangeIsSeenAsNoneAndReplacedAtTheNextStart) {
  geraete.Port(1);
  TTestSeriell a, b;
  a.SetComIndex(1);
  b.SetComIndex(1);
  // Fetches the current object into the ports without starting, so that there is a reference which
  // the change below could leave dangling.
  b.PortsAktualisieren();
  ASSERT_TRUE(b.Port(0).Comm);
  a.SetComIndex(2);
  EXPECT_FALSE(ComPortTabelle[1]);
  EXPECT_FALSE(b.Port(0).Comm) << "no reference to a freed object";
  b.SimStart();
  ASSERT_TRUE(ComPortTabelle[1]);
  EXPECT_EQ(b.Port(0).Comm, ComPortTabelle[1].get());
  EXPECT_TRUE(ComPortTabelle[1]->IsOpen());
  b.SimStop();
}

// Inputs 0 and 7 high give 1 + 128 = 0x81, and the inverter returns 0x7E. The pattern is the same
// from either end, so the order of the block's inputs plays no part here.
TEST_F(SerialInterface, APassWritesItsFrameAndTakesTheDevicesReply) {
  TSimCom& com = geraete.Port(4);
  TInverter inverter;
  com.Geraet = &inverter;
  TBTTestSeriell k;
  std::vector<TSignal> ein = {5, 0, 0, 0, 0, 0, 0, 5};
  // The block keeps pointers to these elements, so the vector must not grow while it is in use.
  for (size_t i = 0; i < 8; ++i) k.Quellen[i] = &ein[i];
  k.Io().SetComIndex(4);
  k.SimStart();
  k.Io().ResetHardware();
  EXPECT_EQ(com.DCB.BaudRate, 19200u);
  EXPECT_EQ(com.DCB.Parity, EVENPARITY);
  k.Berechne();
  EXPECT_EQ(com.Rahmen(), (std::vector<std::vector<uint8_t>>{{0x81}}));
  // 0x7E comes back: DI1 to DI6 high; output j shows device input 7 - j.
  for (int j = 0; j < 8; ++j) EXPECT_EQ(k.Ausgangswerte[size_t(j)], (j == 0 || j == 7) ? 0.0L : 5.0L) << j;
  k.SimStop();
  EXPECT_FALSE(com.Offen());
}

TEST_F(SerialInterface, AResetThrowsAwayWhatTheDeviceSentBeforeTheRun) {
  TSimCom& com = geraete.Port(2);
  TGruss gruss;
  com.Geraet = &gruss;
  TBTTestSeriell k;
  k.Io().multimeter = true;  // DTR up while open
  k.Io().SetComIndex(2);
  k.SimStart();
  ASSERT_EQ(com.Wartend(), 5u);
  // Cleared here so that the reads counted below are those of the reset alone.
  com.ProtokollLeeren();
  k.Io().ResetHardware();
  EXPECT_EQ(com.Oeffnungen(), 2);
  EXPECT_EQ(com.Wartend(), 0u);
  int gelesen = 0;
  for (const auto& e : com.Protokoll())
    if (e.Art == TSimCom::Lesen) {
      EXPECT_EQ(e.Bytes.size(), 1u) << "one byte at a time";
      ++gelesen;
    }
  EXPECT_EQ(gelesen, 5);
  k.Berechne();
  // The letter H is 0x48; as a reply it would have set two outputs high.
  for (TSignal w : k.Ausgangswerte) EXPECT_EQ(w, 0.0L) << "the greeting does not reach the driver";
  k.SimStop();
}

// Frees the table in the middle of a run. The block must notice that its port object is gone, and
// a further pass and the stop must pass quietly.
TEST_F(SerialInterface, FreeingTheTableClosesItsPortsAndEmptiesEveryEntry) {
  TSimCom& com = geraete.Port(2);
  TBTTestSeriell k;
  k.Io().SetComIndex(2);
  k.SimStart();
  ASSERT_TRUE(com.Offen());
  TSerialInterface andere;
  andere.SetComIndex(7);
  FreeSerialPortTable();
  for (const auto& c : ComPortTabelle) EXPECT_FALSE(c);
  EXPECT_FALSE(com.Offen());
  EXPECT_FALSE(k.Io().Port(0).Comm);
  EXPECT_NO_THROW(k.Berechne());
  EXPECT_NO_THROW(k.SimStop());
}

TEST_F(SerialInterface, TheDeviceSettingsFileKeepsTheComIndexUnderCom) {
  QTemporaryDir dir;
  TIniFile ini(dir.path() + "/HARDWARE.INI");
  TBTTestSeriell k;
  k.Bezeichner = "TS";
  k.Nummer = 4;
  k.Io().SetComIndex(3);
  k.SaveToIni(ini, 1);
  // The section is made of the first number, a dot, Bezeichner and Nummer: "1.TS4".
  EXPECT_EQ(ini.ReadString("1.TS4", "COM", ""), "3");

  TBTTestSeriell geladen;
  geladen.Bezeichner = "TS";
  geladen.Nummer = 4;
  geladen.LoadFromIni(ini, 1);
  EXPECT_EQ(geladen.Io().ComIndex, 3);
  geladen.LoadFromIni(ini, 2);
  EXPECT_EQ(geladen.Io().ComIndex, 0) << "a missing key selects no port";
  ini.WriteInteger("1.TS4", "COM", 25);
  // 6 differs from the 3 loaded before and from the 0 of a missing key, so only an ignored entry
  // leaves it standing.
  geladen.Io().SetComIndex(6);
  geladen.LoadFromIni(ini, 1);
  EXPECT_EQ(geladen.Io().ComIndex, 6) << "an index outside 0 to 19 is ignored";
}

TEST_F(SerialInterface, TheSettingsDialogChoosesTheComPort) {
  ScriptedDialogHost host;
  TBTTestSeriell k;
  k.Io().SetComIndex(2);
  int gezeigt = -1;
  auto waehle = [&](int index, bool ok) {
    // index and ok are captured by value because the function runs later, in Eigenschaften(), when
    // waehle has long returned.
    host.dialogs.push_back([&gezeigt, index, ok](QDialog& d) {
      auto& dlg = dynamic_cast<TCLabDlg&>(d);
      gezeigt = dlg.ComListe->currentIndex();
      EXPECT_EQ(dlg.ComListe->count(), 20);
      dlg.ComListe->setCurrentIndex(index);
      dlg.findChild<QPushButton*>(ok ? "Button2" : "Button1")->click();
      return ok ? int(mrOk) : int(mrCancel);
    });
  };
  waehle(5, true);
  k.Eigenschaften();
  EXPECT_EQ(gezeigt, 2);
  EXPECT_EQ(k.Io().ComIndex, 5);
  EXPECT_EQ(k.Io().Belegung, QStringList{"serielle Schnittstelle: Com 5"});
  EXPECT_EQ(host.dialogTitles, std::vector<QString>{"serielle Schnittstelle"});
  waehle(9, false);
  k.Eigenschaften();
  EXPECT_EQ(gezeigt, 5);
  EXPECT_EQ(k.Io().ComIndex, 5) << "cancelled";
  waehle(0, true);
  k.Eigenschaften();
  EXPECT_EQ(k.Io().ComIndex, 0);
  EXPECT_EQ(k.Io().Belegung, QStringList{"serielle Schnittstelle: keine"});
}

// The first error comes when the settings are put on the port at the start, the second when a pass
// writes. After each one SimStop() must still work, and after the first a new start must succeed.
TEST_F(SerialInterface, ErrorsOfThePortPassUpThroughTheStartAndThePass) {
  TSimCom& com = geraete.Port(3);
  TBTTestSeriell k;
  k.Io().SetComIndex(3);
  com.ZustandFehler = 22;
  try {
    k.SimStart();
    ADD_FAILURE() << "nothing raised";
  } catch (const ECommError& e) {
    EXPECT_EQ(e.Text, "Error updating DataControlBlock (Error: 22) ");
  }
  k.SimStop();
  com.ZustandFehler = 0;
  k.SimStart();
  com.SchreibFehler = EIO;
  try {
    k.Berechne();
    ADD_FAILURE() << "nothing raised";
  } catch (const ECommError& e) {
    EXPECT_EQ(e.Text, QStringLiteral("Write error (Error: %1) ").arg(EIO));
    EXPECT_EQ(e.Code, EIO);
  }
  k.SimStop();
}

TEST_F(SerialInterface, AMissingDeviceMakesNoCrashAndNoNoiseDuringARun) {
  // Static because a message handler has to be a plain function, so the lambda can capture
  // nothing. It is emptied for the case that the test runs more than once.
  static QStringList meldungen;
  meldungen.clear();
  const QtMessageHandler alt = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { meldungen << text; });
  ScriptedDialogHost host;
  TPlatine p{nullptr};
  auto* k = Platziere<TBTTestSeriell>(p, 600, 300);
  k->Io().SetComIndex(4);  // no such port on this machine
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  for (int i = 0; i < 20; ++i) p.Step();
  p.StopRun();
  qInstallMessageHandler(alt);
  // One attempt for the whole run: the 20 steps do not try the missing port again.
  EXPECT_EQ(geraete.Versuche(), std::vector<int>{4});
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
  for (TSignal w : k->Ausgangswerte) EXPECT_EQ(w, 0.0L);
}

TEST(SerialErrorInAWait, LeavesThePortToThePassesThatFollow) {
  TTestZeitquelle uhr;
  TSerialDOutPort port;
  port.Laeuft = true;
  // Throws from inside the wait, where a failing port would raise its error. Warte() has to clear
  // Wartet on this way out too and let the exception through.
  port.OnWarte = [] { throw ECommError("Write error", EIO); };
  EXPECT_THROW(port.Warte(2.0), ECommError);
  EXPECT_FALSE(port.Wartet) << "else its interface would skip it from now on";
}
