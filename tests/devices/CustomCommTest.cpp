/*
 * Checks the serial port class against simulated ports and then against the system's own backend
 * on a pseudo terminal. The simulation logs calls that reach a port, so the tests can compare
 * their order as well as the results. Line events take a longer way: an event thread picks them up
 * and hands them to the user interface thread, where the handlers run, so a test that expects one
 * keeps Qt's event loop going with QTest::qWaitFor. Tests of the locking stop a transfer half way
 * with TSperre. Both fixtures end by waiting until no event thread is left.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <cerrno>
#include <condition_variable>
#include <future>
#include <string>
#include <thread>

#include "CommEventThread.h"
#include "CustomComm.h"
#include "Pseudoterminal.h"
#include "SerialPortSim.h"
#include "Sprache.h"

namespace {
std::vector<TSimCom::TArt> Arten(const std::vector<TSimCom::TEintrag>& p) {
  std::vector<TSimCom::TArt> a;
  for (const auto& e : p) a.push_back(e.Art);
  return a;
}

// A transfer held inside the system call until the test lets it go.
struct TSperre {
  std::mutex m;
  std::condition_variable cv;
  // Both flags are guarded by m. frei is not taken back, so one object serves one hold; a release
  // that comes early is not lost either, because the wait looks at the flag first.
  bool drin = false, frei = false;
  // Runs in the thread of the transfer: reports that it has arrived, then blocks until Freigeben.
  void Halten() {
    std::unique_lock l(m);
    drin = true;
    cv.notify_all();
    cv.wait(l, [&] { return frei; });
  }
  bool WarteDrin() {
    std::unique_lock l(m);
    // After 10 seconds the answer is false, so a transfer that does not arrive fails the test
    // instead of hanging it.
    return cv.wait_for(l, std::chrono::seconds(10), [&] { return drin; });
  }
  void Freigeben() {
    std::lock_guard l(m);
    frei = true;
    cv.notify_all();
  }
};

// The attempt has to come from a second thread: a recursive mutex lets its owner in again, so the
// thread that holds it would see it as free. std::launch::async makes sure of a new thread, where
// the default policy may run the call in the waiting one.
bool VonAnderemThreadGesperrt(std::recursive_mutex& m) {
  return std::async(std::launch::async, [&] {
           if (!m.try_lock()) return true;
           m.unlock();
           return false;
         })
      .get();
}

struct SerialPort : ::testing::Test {
  // Members are destroyed in reverse order, so the port goes before the simulated devices it uses.
  // com refers into geraete and must come after it.
  TSimComGeraete geraete;
  TSimCom& com = geraete.Port(3);
  std::unique_ptr<TCate> comm = std::make_unique<TCate>();

  void TearDown() override {
    comm.reset();
    // A thread that hands over an event ends once this thread has let it in.
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000))
        << "every event thread ends after its port is closed";
  }
  // Clears the log of the opening, so that a test sees the calls it causes itself.
  void Oeffnen() {
    comm->SetPort(3);
    ASSERT_TRUE(comm->IsOpen());
    com.ProtokollLeeren();
  }
};
}  // namespace

TEST_F(SerialPort, ANewPortIsClosedAt9600Baud8N1WithTheTimeOutsBuffersAndSpecialCharactersOfItsDefaults) {
  TCate c;
  EXPECT_FALSE(c.IsOpen());
  EXPECT_EQ(c.Port(), NoPort);
  EXPECT_EQ(c.ReadTimeout, 1000);
  EXPECT_EQ(c.WriteTimeout, 1000);
  EXPECT_EQ(c.ReadBufferSize(), 4096);
  EXPECT_EQ(c.WriteBufferSize(), 2048);
  EXPECT_EQ(c.Events(), TCommEventTypes::Alle());
  EXPECT_EQ(c.BaudRate(), TBaudRate::___9600);
  EXPECT_EQ(c.Parity(), TParity::None);
  EXPECT_EQ(c.Stopbits(), TStopBits::_1);
  EXPECT_EQ(c.Databits(), TDataBits::_8);
  EXPECT_TRUE(c.Multimeter);
  EXPECT_FALSE(c.BisteGDM);
  EXPECT_EQ(c.EventChars.XonChar(), 17);
  EXPECT_EQ(c.EventChars.XoffChar(), 19);
  // The bitwise or is 0 exactly when the three characters are all 0.
  EXPECT_EQ(c.EventChars.ErrorChar() | c.EventChars.EofChar() | c.EventChars.EvtChar(), 0);
  EXPECT_FALSE(c.OnRxChar || c.OnErr || c.OnBreak || c.OnCts || c.OnDsr || c.OnRing || c.OnRlsd || c.OnRxFlag ||
               c.OnTxEmpty || c.OnReceive);
}

TEST_F(SerialPort, SettingsMadeWhileClosedReachNothingAndTheOpenAppliesThemInItsOrder) {
  comm->SetBaudRate(TBaudRate::___2400);
  comm->SetParity(TParity::Even);
  comm->SetDatabits(TDataBits::_7);
  comm->SetStopbits(TStopBits::_2);
  comm->SetEvents({TCommEventType::evRxChar, TCommEventType::evCts});
  EXPECT_TRUE(geraete.Versuche().empty());
  EXPECT_TRUE(com.Protokoll().empty());

  comm->SetPort(3);
  ASSERT_TRUE(comm->IsOpen());
  const auto p = com.Protokoll();
  // The whole log is compared, so an extra or repeated call fails as well as a wrong order.
  EXPECT_EQ(Arten(p), (std::vector<TSimCom::TArt>{TSimCom::Oeffnen, TSimCom::Maske, TSimCom::Zeiten,
                                                   TSimCom::Zustand, TSimCom::Puffer}));
  EXPECT_EQ(com.EreignisMaske, EV_RXCHAR | EV_CTS);
  EXPECT_EQ(com.ZeitenGesetzt, (TComZeiten{kMaxDword, 0, 0, 0, 0})) << "a read returns at once with what is there";
  EXPECT_EQ(com.EingangsPuffer, 4096);
  EXPECT_EQ(com.AusgangsPuffer, 2048);
  const TComDCB& d = com.DCB;
  EXPECT_EQ(d.BaudRate, 2400u);
  EXPECT_EQ(d.Parity, EVENPARITY);
  EXPECT_EQ(d.ByteSize, 7);
  EXPECT_EQ(d.StopBits, TWOSTOPBITS);
  EXPECT_EQ(d.XonLim, 1024);
  EXPECT_EQ(d.XoffLim, 1024);
  EXPECT_EQ(d.XonChar, 17);
  EXPECT_EQ(d.XoffChar, 19);
  EXPECT_EQ(comm->DCB, d) << "the block as last applied";
}

TEST_F(SerialPort, EveryLineSettingMapsToTheSystemsCodeAndAppliesAtOnceWhileOpen) {
  Oeffnen();
  const std::pair<TBaudRate, uint32_t> raten[] = {
      {TBaudRate::____110, 110},     {TBaudRate::____300, 300},     {TBaudRate::____600, 600},
      {TBaudRate::___1200, 1200},    {TBaudRate::___2400, 2400},    {TBaudRate::___4800, 4800},
      {TBaudRate::___9600, 9600},    {TBaudRate::__14400, 14400},   {TBaudRate::__19200, 19200},
      {TBaudRate::__38400, 38400},   {TBaudRate::__56000, 56000},   {TBaudRate::_128000, 128000},
      {TBaudRate::_256000, 256000}};
  for (auto [b, rate] : raten) {
    // Checked after each setter and without reopening, so the change must reach the port by
    // itself.
    comm->SetBaudRate(b);
    EXPECT_EQ(com.DCB.BaudRate, rate);
  }
  const std::pair<TParity, uint8_t> paritaeten[] = {{TParity::None, 0}, {TParity::Odd, 1}, {TParity::Even, 2},
                                                    {TParity::Mark, 3}, {TParity::Space, 4}};
  for (auto [p, code] : paritaeten) {
    comm->SetParity(p);
    EXPECT_EQ(com.DCB.Parity, code);
  }
  const std::pair<TDataBits, uint8_t> daten[] = {
      {TDataBits::_4, 4}, {TDataBits::_5, 5}, {TDataBits::_6, 6}, {TDataBits::_7, 7}, {TDataBits::_8, 8}};
  for (auto [d, bits] : daten) {
    comm->SetDatabits(d);
    EXPECT_EQ(com.DCB.ByteSize, bits);
  }
  const std::pair<TStopBits, uint8_t> stopp[] = {{TStopBits::_1, 0}, {TStopBits::_1_5, 1}, {TStopBits::_2, 2}};
  for (auto [s, code] : stopp) {
    comm->SetStopbits(s);
    EXPECT_EQ(com.DCB.StopBits, code);
  }
  comm->EventChars.SetEvtChar('\r');
  EXPECT_EQ(com.DCB.EvtChar, '\r') << "a special character applies the settings again";
  // One above the default 19, so that the change can be seen.
  comm->EventChars.SetXoffChar(0x13 + 1);
  EXPECT_EQ(com.DCB.XoffChar, 0x14);
}

TEST_F(SerialPort, TheInstrumentOptionsReplaceTheFlagWordAndSetDtrAndRts) {
  // system is the flag word the port has before it is opened, flags the one it has afterwards.
  struct Fall {
    bool multimeter, gdm;
    uint32_t system, flags;
    bool dtr, rts;
  };
  const uint32_t handshake = dcbBinary | dcbDtrEnable | dcbOutxCtsFlow | dcbRtsHandshake | dcbOutX;
  // BisteGDM wins over Multimeter: with both set the word is 0x1001, as with BisteGDM alone. With
  // neither, the word found on the port stays, handshake bits included.
  for (const Fall& f : {Fall{true, false, handshake, 0x11, true, false}, Fall{true, true, handshake, 0x1001, false, true},
                        Fall{false, true, 0x0001, 0x1001, false, true},
                        Fall{false, false, handshake, handshake, true, false}}) {
    SCOPED_TRACE(testing::Message() << f.multimeter << f.gdm);
    com.DCB.Flags = f.system;
    comm->Multimeter = f.multimeter;
    comm->BisteGDM = f.gdm;
    comm->SetPort(3);
    EXPECT_EQ(com.DCB.Flags, f.flags);
    EXPECT_EQ(com.Dtr(), f.dtr);
    EXPECT_EQ(com.Rts(), f.rts);
    // Closed again, so that the next case goes through a complete opening with its own flag word.
    comm->SetPort(0);
  }
}

TEST_F(SerialPort, FramesGoOutByteForByteAndAReadTakesWhatIsWaitingAtOnce) {
  TComSkript meter;
  // The scripted instrument answers the frame D with 14 bytes. They are read as 5 and then 9,
  // although the second call asks for 100.
  meter.Antwort("D", "DC  -12.34 mV\r");
  com.Geraet = &meter;
  Oeffnen();
  EXPECT_EQ(comm->Write("D", 1), 1);
  // Control characters and bytes above 0x7F must pass unchanged, and one Write must stay one
  // frame.
  const uint8_t frame[] = {0x03, 0x0C, 0xFF, 0xF0};
  EXPECT_EQ(comm->Write(frame, 4), 4);
  EXPECT_EQ(com.Rahmen(), (std::vector<std::vector<uint8_t>>{{'D'}, {0x03, 0x0C, 0xFF, 0xF0}}));
  EXPECT_TRUE(meter.Fertig());

  EXPECT_EQ(comm->InQueue(), 14);
  char puffer[100] = {};
  EXPECT_EQ(comm->Read(puffer, 5), 5);
  EXPECT_EQ(comm->Read(puffer + 5, 100), 9) << "at most what is waiting";
  EXPECT_EQ(std::string(puffer, 14), "DC  -12.34 mV\r");
  EXPECT_EQ(comm->Read(puffer, 100), 0) << "nothing waiting: at once, with nothing";

  const size_t vorher = com.Protokoll().size();
  EXPECT_EQ(comm->Read(puffer, 0), 0);
  EXPECT_EQ(com.Protokoll().size(), vorher) << "a read of 0 bytes does not touch the port";

  comm->SetPort(0);
  // On a closed port both directions return 0 and raise nothing; a transfer that runs out of time
  // gives -1 instead.
  EXPECT_EQ(comm->Read(puffer, 10), 0);
  EXPECT_EQ(comm->Write("D", 1), 0);
}

TEST_F(SerialPort, ATransferThatDoesNotFinishInItsTimeGivesMinusOneAndRaisesNothing) {
  Oeffnen();
  com.SchreibenHaengt = true;
  EXPECT_EQ(comm->Write("ABC", 3), -1);
  EXPECT_TRUE(com.Geschrieben().empty());
  com.LesenHaengt = true;
  com.SchreibenHaengt = false;
  // A byte has to be waiting, or the read would return 0 at once without getting as far as the
  // transfer that hangs.
  com.Senden("x");
  char c;
  EXPECT_EQ(comm->Read(&c, 1), -1);
}

TEST_F(SerialPort, FailuresRaiseTheOperationsTextWithTheErrorCode) {
  struct Fall {
    const char* text;
    // In this table -1 goes with the errors that need no fault in the simulation: the class finds
    // them itself, from the port being open or closed.
    int code;
    std::function<void(TSimCom&)> vorher;
    std::function<void(TCate&)> tun;
  };
  const Fall faelle[] = {
      {"Error initializing Read/Write Buffers", 12, [](TSimCom& c) { c.PufferFehler = 12; },
       [](TCate& p) { p.SetPort(3); }},
      {"Error updating DataControlBlock", 22, [](TSimCom& c) { c.ZustandFehler = 22; },
       [](TCate& p) { p.SetPort(3); }},
      {"Error updating CommTimeouts", 5, [](TSimCom& c) { c.ZeitenFehler = 5; }, [](TCate& p) { p.SetPort(3); }},
      {"Port already assigned (open)", -1, nullptr,
       [](TCate& p) {
         p.SetPort(3);
         p.SetEvents({TCommEventType::evRxChar});
       }},
      {"Port already assigned (open)", -1, nullptr,
       [](TCate& p) {
         p.SetPort(3);
         p.SetReadBufferSize(256);
       }},
      {"Port already assigned (open)", -1, nullptr,
       [](TCate& p) {
         p.SetPort(3);
         p.SetWriteBufferSize(256);
       }},
      {"Write error", 5,
       [](TSimCom& c) { c.SchreibFehler = 5; },
       [](TCate& p) {
         p.SetPort(3);
         p.Write("x", 1);
       }},
      {"Read error", 5,
       [](TSimCom& c) { c.LeseFehler = 5; },
       [](TCate& p) {
         p.SetPort(3);
         char b;
         p.Read(&b, 1);
       }},
      {"Port not open, unable to complete operation", -1, nullptr, [](TCate& p) { p.EscapeComm(SETDTR); }},
      {"EscapeCommFunction failure", 25,
       [](TSimCom& c) { c.EscapeFehler = 25; },
       [](TCate& p) {
         p.SetPort(3);
         p.SetDTR(true);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    // Each case has its own simulation, so a fault set in one does not reach the next. It is
    // declared before the port so that it outlives it.
    TSimComGeraete sim;
    TSimCom& c = sim.Port(3);
    if (f.vorher) f.vorher(c);
    TCate p;
    try {
      f.tun(p);
      ADD_FAILURE() << "nothing raised";
    } catch (const ECommError& e) {
      // The text ends in a blank after the bracket, as in "Write error (Error: 5) ".
      const QString text = QString::fromLatin1(f.text) + QStringLiteral(" (Error: %1) ").arg(f.code);
      EXPECT_EQ(e.Text, text);
      EXPECT_EQ(QString::fromUtf8(e.what()), text);
      EXPECT_EQ(e.Code, f.code);
    }
    EXPECT_FALSE(VonAnderemThreadGesperrt(p.IOLock)) << "the lock is given back also when raising";
  }
  TCate p;
  p.SetPort(3);
  // A different value raises while the port is open, but one equal to the present value is let
  // through.
  EXPECT_NO_THROW(p.SetEvents(p.Events())) << "the same value again is no change";
  EXPECT_NO_THROW(p.SetReadBufferSize(4096));
}

TEST_F(SerialPort, APortThatExistsButCannotBeUsedIsToldOnceWithItsFileAndReason) {
  struct Fall {
    std::function<void(TSimCom&)> fehler;
    const char* deutsch;
    const char* englisch;
  } faelle[] = {
      {[](TSimCom& c) { c.KeinZeichengeraet = true; },
       "Invalid device handle, access denied (Error: -1) \nCOM3: \"/dev/ttyS2\" ist keine Gerätedatei einer "
       "seriellen Schnittstelle.",
       "Invalid device handle, access denied (Error: -1) \nCOM3: \"/dev/ttyS2\" is not the device file of a serial "
       "port."},
      {[](TSimCom& c) { c.OeffnenFehler = ENOTTY; },
       "Error updating DataControlBlock (Error: 25) \nCOM3: \"/dev/ttyS2\" ist kein Terminal und damit keine "
       "serielle Schnittstelle.",
       "Error updating DataControlBlock (Error: 25) \nCOM3: \"/dev/ttyS2\" is not a terminal, so it is no serial "
       "port."},
      {[](TSimCom& c) { c.OeffnenFehler = EACCES; },
       "COM3: Keine Berechtigung für \"/dev/ttyS2\". Der Benutzer braucht Lese- und Schreibrechte auf das Gerät, "
       "meist über die Gruppe dialout.",
       "COM3: No permission for \"/dev/ttyS2\". The user needs read and write access to the device, usually through "
       "the group dialout."},
      {[](TSimCom& c) { c.OeffnenFehler = ELOOP; }, "COM3: \"/dev/ttyS2\" kann nicht geöffnet werden. Systemfehler",
       "COM3: \"/dev/ttyS2\" cannot be opened. System error"},
  };
  // Fetching empties the list, so messages left by an earlier test do not count here.
  ComMeldungenAbholen();
  // A destructor puts the language back, because a failed ASSERT leaves the test at once.
  struct SpracheZurueck {
    ~SpracheZurueck() { Sprache = 0; }
  } zurueck;
  for (const Fall& f : faelle) {
    for (int sprache : {0, 1}) {
      SCOPED_TRACE(f.englisch);
      Sprache = sprache;
      TSimComGeraete sim;
      f.fehler(sim.Port(3));
      // Two objects and three openings of the same port must give one message together.
      TCate a, b;
      EXPECT_NO_THROW(a.SetPort(3)) << "a settings dialog or the logger that opens it goes on";
      EXPECT_NO_THROW(b.SetPort(3));
      a.SetPort(3);
      EXPECT_FALSE(a.IsOpen());
      EXPECT_EQ(a.Write("x", 1), 0);
      const QStringList m = ComMeldungenAbholen();
      ASSERT_EQ(m.size(), 1) << "once, however often it is opened";
      // The start is compared, since the text of the last case goes on after "Systemfehler" with a
      // part that is not fixed here.
      EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(sprache ? f.englisch : f.deutsch))) << m[0].toStdString();
      EXPECT_TRUE(ComMeldungenAbholen().isEmpty());
    }
  }
}

TEST_F(SerialPort, APortThatCannotBeOpenedStaysClosedWithoutAWord) {
  TCate anderer;
  anderer.SetPort(3);
  ASSERT_TRUE(anderer.IsOpen());
  geraete.Port(4).OeffnenFehler = EBUSY;  // held by another program
  for (uint8_t n : {3, 4, 5}) {  // held by another object, by another program, missing
    SCOPED_TRACE(int(n));
    TCate p;
    EXPECT_NO_THROW(p.SetPort(n));
    EXPECT_FALSE(p.IsOpen());
    EXPECT_EQ(p.Port(), n);
    char b[4] = {};
    EXPECT_EQ(p.Write("ab", 2), 0);
    EXPECT_EQ(p.Read(b, 4), 0);
    // -1 tells a closed port from an empty queue, which gives 0.
    EXPECT_EQ(p.InQueue(), -1);
    EXPECT_EQ(p.OutQueue(), -1);
    for (int line = 1; line <= 4; ++line) EXPECT_FALSE(p.GetModemLine(line));
    // These setters pass over a closed port, while a direct EscapeComm raises there.
    EXPECT_NO_THROW(p.SetDTR(true));
    EXPECT_NO_THROW(p.SetRTS(true));
    EXPECT_NO_THROW(p.SetBreak(true));
    EXPECT_NO_THROW(p.PurgeIn());
  }
  // The first 3 is the object that holds the port. After it comes one attempt per object, so the
  // reads and setters above do not try to open again.
  EXPECT_EQ(geraete.Versuche(), (std::vector<int>{3, 3, 4, 5}));
}

TEST_F(SerialPort, EveryComNumberOfTheMachineOpensAndOpeningTwiceKeepsTheOnePort) {
  for (uint8_t n : {1, 9, 12, 19}) {
    geraete.Port(n);
    TCate p;
    p.SetPort(n);
    EXPECT_TRUE(p.IsOpen()) << int(n);
    EXPECT_EQ(geraete.Versuche().back(), n);
  }
  Oeffnen();
  // Opening an open port is no second opening: the count stays 1 and the log stays empty.
  comm->Open();
  EXPECT_TRUE(comm->IsOpen());
  EXPECT_EQ(com.Oeffnungen(), 1);
  EXPECT_TRUE(com.Protokoll().empty());
}

TEST_F(SerialPort, DtrAndRtsGoThroughTheEscapeFunctionAndTheModemLinesAreRead) {
  // Without the instrument options and with a plain flag word the opening leaves both lines alone,
  // so the lists below hold just the four calls of the test.
  comm->Multimeter = false;
  com.DCB.Flags = dcbBinary;
  Oeffnen();
  comm->SetDTR(true);
  comm->SetRTS(true);
  comm->SetDTR(false);
  comm->SetRTS(false);
  // The system's codes for the four calls in turn: SETDTR 5, SETRTS 3, CLRDTR 6, CLRRTS 4.
  EXPECT_EQ(com.Escapes(), (std::vector<int>{5, 3, 6, 4}));
  EXPECT_EQ(com.Linien(), (std::vector<std::string>{"DTR+", "RTS+", "DTR-", "RTS-"}));

  struct Fall {
    std::function<void(TSimCom&, bool)> setze;
    int line;
  };
  const Fall faelle[] = {{[](TSimCom& c, bool an) { c.SetCts(an); }, 1},
                         {[](TSimCom& c, bool an) { c.SetDsr(an); }, 2},
                         {[](TSimCom& c, bool an) { c.SetRing(an); }, 3},
                         {[](TSimCom& c, bool an) { c.SetDcd(an); }, 4}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.line);
    f.setze(com, true);
    // 0 and 5 lie outside the four lines and must read false whichever line is on.
    for (int l = 0; l <= 5; ++l) EXPECT_EQ(comm->GetModemLine(l), l == f.line);
    f.setze(com, false);
    EXPECT_FALSE(comm->GetModemLine(f.line));
  }
  // The line is on, so the false below can come from the failed call alone.
  com.SetCts(true);
  com.ModemFehler = EIO;
  EXPECT_FALSE(comm->GetModemLine(1)) << "a failed status call reads false";
}

TEST_F(SerialPort, ABreakHoldsTheTransmitLineAndDiscardsBothQueues) {
  Oeffnen();
  com.Senden("stale");
  com.AusgangWartend = 7;
  comm->SetBreak(true);
  EXPECT_TRUE(com.Break());
  EXPECT_EQ(com.Wartend(), 0u);
  EXPECT_EQ(comm->OutQueue(), 0);
  const auto p = com.Protokoll();
  // The first and the last entry are checked; what may lie between them is left open.
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[0].Art, TSimCom::Escape);
  EXPECT_EQ(p[0].Wert, uint32_t(SETBREAK));
  EXPECT_EQ(p.back().Art, TSimCom::Leeren);
  // The four bits end transfers under way and empty the queues, for sending and for receiving.
  EXPECT_EQ(p.back().Wert, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  comm->SetBreak(false);
  EXPECT_FALSE(com.Break());
  EXPECT_EQ(com.Linien(), (std::vector<std::string>{"BRK+", "BRK-"}));
}

TEST_F(SerialPort, TheSameNumberAgainClosesAndReopensThePort) {
  Oeffnen();
  com.Senden("old");
  comm->SetPort(3);
  EXPECT_TRUE(comm->IsOpen());
  EXPECT_EQ(com.Oeffnungen(), 2);
  // The old event thread, woken by the bytes, may find itself terminated and
  // purge both queues on leaving before the close comes: not the port's doing.
  std::vector<TSimCom::TEintrag> p = com.Protokoll();
  // The thread's own purge carries all four bits. The two purges expected before the close have
  // other flag words, so they stay in the list and are still checked.
  std::erase_if(p, [](const TSimCom::TEintrag& e) {
    return e.Art == TSimCom::Leeren && e.Wert == (PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  });
  EXPECT_EQ(Arten(p),
            (std::vector<TSimCom::TArt>{TSimCom::Leeren, TSimCom::Leeren, TSimCom::Schliessen, TSimCom::Oeffnen,
                                        TSimCom::Maske, TSimCom::Zeiten, TSimCom::Zustand, TSimCom::Puffer}));
  EXPECT_EQ(comm->InQueue(), 0);
  comm->SetPort(0);
  EXPECT_FALSE(comm->IsOpen());
  EXPECT_FALSE(com.Offen());
}

TEST_F(SerialPort, LineEventsReachTheirHandlersInTheUserInterfaceThread) {
  std::vector<std::string> gemeldet;
  std::vector<QThread*> threads;
  int zahl = -1;
  uint32_t fehler = 0;
  auto merke = [&](const char* name) {
    // name is captured by value, because the handler runs after merke has returned.
    return [&, name](TCustomComm*) {
      gemeldet.push_back(name);
      threads.push_back(QThread::currentThread());
    };
  };
  comm->OnBreak = merke("Break");
  comm->OnCts = merke("Cts");
  comm->OnDsr = merke("Dsr");
  comm->OnRing = merke("Ring");
  comm->OnRlsd = merke("Rlsd");
  comm->OnTxEmpty = merke("TxEmpty");
  comm->OnErr = [&](TCustomComm*, uint32_t e) {
    gemeldet.push_back("Err");
    fehler = e;
  };
  comm->OnRxChar = [&](TCustomComm* s, int n) {
    EXPECT_EQ(s, comm.get());
    gemeldet.push_back("RxChar");
    threads.push_back(QThread::currentThread());
    zahl = n;
  };
  Oeffnen();
  struct Fall {
    const char* erwartet;
    std::function<void()> tun;
  };
  const Fall faelle[] = {
      {"RxChar", [&] { com.Senden("12345"); }},
      {"Cts", [&] { com.SetCts(true); }},
      {"Dsr", [&] { com.SetDsr(true); }},
      {"Rlsd", [&] { com.SetDcd(true); }},
      {"Ring", [&] {
         com.SetRing(true);
         com.SetRing(false);
       }},
      {"Err", [&] { com.LeitungsFehler(CE_FRAME | CE_OVERRUN); }},
      {"Break", [&] { com.LeitungsFehler(CE_BREAK); }},
      {"TxEmpty", [&] { comm->Write("x", 1); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.erwartet);
    // Emptied before the action, so that entries of the case before do not count. Further events
    // may follow the first, which is why the front is compared and not the whole list.
    gemeldet.clear();
    f.tun();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gemeldet.empty(); }, 10000));
    ASSERT_FALSE(gemeldet.empty());
    EXPECT_EQ(gemeldet.front(), f.erwartet);
  }
  EXPECT_EQ(zahl, 5) << "the bytes waiting";
  EXPECT_EQ(fehler, CE_BREAK) << "the error bits of the break; the frame error was reported before";
  for (QThread* t : threads) EXPECT_EQ(t, qApp->thread());
}

TEST_F(SerialPort, HandleEventsCallsTheHandlersInItsOrderAndRxCharOnlyWithBytesWaiting) {
  std::vector<std::string> r;
  auto merke = [&](const char* name) { return [&r, name](TCustomComm*) { r.push_back(name); }; };
  comm->OnBreak = merke("Break");
  comm->OnCts = merke("Cts");
  comm->OnDsr = merke("Dsr");
  comm->OnRing = merke("Ring");
  comm->OnRlsd = merke("Rlsd");
  comm->OnReceive = merke("Receive");
  comm->OnRxFlag = merke("RxFlag");
  comm->OnTxEmpty = merke("TxEmpty");
  comm->OnErr = [&](TCustomComm*, uint32_t e) { r.push_back("Err " + std::to_string(e)); };
  comm->OnRxChar = [&](TCustomComm*, int n) { r.push_back("RxChar " + std::to_string(n)); };
  comm->SetEvents({});  // no thread delivers anything of its own
  Oeffnen();
  com.Senden("abc");
  com.LeitungsFehler(CE_RXPARITY);
  const uint32_t alle = EV_RXCHAR | EV_RXFLAG | EV_TXEMPTY | EV_CTS | EV_DSR | EV_RLSD | EV_BREAK | EV_ERR | EV_RING;
  // Called directly with nine bits at once; the handlers run in an order that does not follow that
  // of the bits. Receive comes right after RxChar, 3 is the number of bytes waiting and 4 is
  // CE_RXPARITY.
  comm->HandleEvents(alle);
  EXPECT_EQ(r, (std::vector<std::string>{"Break", "Cts", "Dsr", "Err 4", "Ring", "Rlsd", "RxChar 3", "Receive",
                                         "RxFlag", "TxEmpty"}));
  r.clear();
  char b[3];
  comm->Read(b, 3);
  com.LeitungsFehler(CE_FRAME);
  comm->InQueue();  // the status call clears the pending error
  // With no bytes waiting Receive stays out along with RxChar, while Err still runs, with no error
  // bits left.
  comm->HandleEvents(EV_RXCHAR | EV_ERR);
  EXPECT_EQ(r, (std::vector<std::string>{"Err 0"})) << "read away before the handler ran: no RxChar";
  comm->OnRing = nullptr;
  r.clear();
  comm->HandleEvents(EV_RING);
  EXPECT_TRUE(r.empty()) << "an unset handler is skipped";
}

TEST_F(SerialPort, AHandlerMayFreeItsOwnPortAndNothingFurtherOfItRuns) {
  std::vector<std::string> r;
  comm->SetEvents({});
  comm->OnCts = [&](TCustomComm*) {
    // Recorded before the reset, since this handler is stored in the port that is freed here.
    r.push_back("Cts");
    comm.reset();
  };
  comm->OnDsr = [&](TCustomComm*) { r.push_back("Dsr"); };
  Oeffnen();
  // comm is emptied while HandleEvents is still running, so the call goes through a raw pointer,
  // and HandleEvents has to notice that its own object is gone.
  TCate* p = comm.get();
  p->HandleEvents(EV_CTS | EV_DSR);
  EXPECT_EQ(r, std::vector<std::string>{"Cts"});
  EXPECT_FALSE(com.Offen());
}

TEST_F(SerialPort, AHandlerThatRaisesEndsTheEventThreadAndNothingReachesTheWindowSystem) {
  int gerufen = 0;
  comm->OnRxChar = [&](TCustomComm*, int) {
    ++gerufen;
    throw ECommError("Read error", EIO);
  };
  Oeffnen();
  com.Senden("x");
  EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  EXPECT_EQ(gerufen, 1);
  EXPECT_TRUE(comm->IsOpen()) << "the port itself stays open";
  // With the event thread gone a second byte is not reported, so the count stays at 1.
  com.Senden("y");
  QCoreApplication::processEvents();
  EXPECT_EQ(gerufen, 1);
}

TEST_F(SerialPort, ClosingOrFreeingThePortWhileAnEventWaitsForTheUserInterfaceThreadNeitherHangsNorDeliversIt) {
  for (bool freigeben : {false, true}) {
    SCOPED_TRACE(freigeben);
    TSimComGeraete sim;
    TSimCom& c = sim.Port(3);
    auto p = std::make_unique<TCate>();
    int gerufen = 0;
    p->OnRxChar = [&](TCustomComm*, int) { ++gerufen; };
    p->SetPort(3);
    c.Senden("x");
    // The thread has taken the event and hands it over now; this thread does
    // not let it in until the port is gone.
    ASSERT_TRUE(c.WarteAufAbholung(1, 10000));
    if (freigeben)
      p.reset();
    else
      p->Close();
    EXPECT_FALSE(c.Offen());
    // The event loop runs again here, so a handover still pending would be delivered now. It must
    // be dropped, both with the port closed and with the port freed.
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
    EXPECT_EQ(gerufen, 0);
  }
}

TEST_F(SerialPort, AWriteAndAReadOnDifferentThreadsExcludeEachOther) {
  for (bool schreiben : {true, false}) {
    SCOPED_TRACE(schreiben);
    // A fresh port for each direction; the old one goes in the assignment, before Oeffnen takes
    // COM 3 again.
    comm = std::make_unique<TCate>();
    Oeffnen();
    com.Senden("r");
    TSperre sperre;
    (schreiben ? com.BeimSchreiben : com.BeimLesen) = [&] { sperre.Halten(); };
    auto transfer = std::async(std::launch::async, [&] {
      char b = 'w';
      return schreiben ? comm->Write(&b, 1) : comm->Read(&b, 1);
    });
    ASSERT_TRUE(sperre.WarteDrin());
    // Three threads take part: one is held inside the transfer, this one asks, and a third tries
    // the lock.
    EXPECT_TRUE(VonAnderemThreadGesperrt(comm->IOLock)) << "held for the whole transfer";
    sperre.Freigeben();
    EXPECT_EQ(transfer.get(), 1);
    EXPECT_FALSE(VonAnderemThreadGesperrt(comm->IOLock));
    // The hooks refer to sperre, which ends with this round.
    com.BeimSchreiben = com.BeimLesen = nullptr;
  }
}

TEST_F(SerialPort, ClosingFromTheUserInterfaceThreadEndsAWriteThatAnotherThreadHasUnderWay) {
  Oeffnen();
  TSperre sperre;
  com.BeimSchreiben = [&] { sperre.Halten(); };
  auto schreiber = std::async(std::launch::async, [&] { return comm->Write("late", 4); });
  ASSERT_TRUE(sperre.WarteDrin());
  // Close has to return while the writer is still held, since the release comes after it; waiting
  // for the writer here would hang both.
  comm->Close();
  sperre.Freigeben();
  EXPECT_EQ(schreiber.get(), 0) << "closed meanwhile: nothing written, nothing raised";
  EXPECT_TRUE(com.Geschrieben().empty());
}

namespace {
// The system's own backend on a pseudo terminal in place of COM 7.
struct SerialPortOnAPseudoTerminal : ::testing::Test {
  TPseudoterminal pty;
  std::unique_ptr<TComZuordnung> zuordnung;
  TComGeraete* vorher = nullptr;

  void SetUp() override {
    // TearDown also runs after the skip, so it asks the same question before it puts back a
    // backend that was not exchanged.
    if (!pty.Da()) GTEST_SKIP() << "no pseudo terminals here";
    zuordnung = std::make_unique<TComZuordnung>(7, pty.Pfad);
    // The system's backend replaces the one in use, which is kept so that TearDown can put it
    // back.
    vorher = SetComGeraete(&SystemComGeraete());
  }
  void TearDown() override {
    if (!pty.Da()) return;
    SetComGeraete(vorher);
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }
};
}  // namespace

TEST_F(SerialPortOnAPseudoTerminal, TalksAt256000BaudDeliversWhatArrivesAndReportsTheSystemsRefusals) {
  TCate comm;
  comm.SetBaudRate(TBaudRate::_256000);
  comm.SetDatabits(TDataBits::_7);
  comm.SetPort(7);
  ASSERT_TRUE(comm.IsOpen());
  EXPECT_EQ(comm.DCB.BaudRate, 256000u);

  TCate zweiter;
  // Refused without raising; the same call succeeds at the end, once the first object has let go.
  zweiter.SetPort(7);
  EXPECT_FALSE(zweiter.IsOpen()) << "the port is held by the first object";

  std::string empfangen;
  comm.OnRxChar = [&](TCustomComm* s, int n) {
    std::string b(size_t(n), '\0');
    // Read may return fewer bytes than announced, or -1, so the string is cut to what came and a
    // negative result counts as 0.
    b.resize(size_t(std::max(0, s->Read(b.data(), n))));
    empfangen += b;
  };
  pty.Senden("hello");
  // The five bytes may arrive in several events, so the total is awaited.
  EXPECT_TRUE(QTest::qWaitFor([&] { return empfangen.size() >= 5; }, 10000));
  EXPECT_EQ(empfangen, "hello");

  EXPECT_EQ(comm.Write("D\r", 2), 2);
  EXPECT_EQ(pty.Empfangen(2), "D\r");

  // A pseudo terminal has no modem lines.
  EXPECT_FALSE(comm.GetModemLine(1));
  try {
    // The port is open, so unlike on a closed port the system's refusal comes through as an
    // exception.
    comm.SetDTR(true);
    ADD_FAILURE() << "nothing raised";
  } catch (const ECommError& e) {
    EXPECT_EQ(e.Code, ENOTTY);
    EXPECT_EQ(e.Text, QStringLiteral("EscapeCommFunction failure (Error: %1) ").arg(ENOTTY));
  }

  comm.SetPort(7);
  EXPECT_TRUE(comm.IsOpen()) << "closed and opened again";
  comm.SetPort(0);
  zweiter.SetPort(7);
  EXPECT_TRUE(zweiter.IsOpen());
}
