/*
 * Checks the mapping from port numbers to device files and the system's serial backend, with a
 * pseudo terminal in place of a real line. The fixture maps number 7 to the terminal and opens it,
 * after which a test sends from the near side and reads from the port, or the reverse. Calls that
 * may block run on a second thread with a time limit on the test's side. Closing the port has to
 * end such calls, and later ones report a closed descriptor.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <future>

#include "Pseudoterminal.h"
#include "SerialPort.h"

TEST(ComNumbers, MapToTheOnBoardPortsThenTheUsbAdaptersUnlessTheSettingsNameAnotherFile) {
  // Numbers 1 to 4 count from ttyS0, 5 to 12 from ttyUSB0 and 13 to 19 from ttyACM0, so 12 gives
  // 12 - 5 = 7. Numbers outside 1 to 19 have an empty path.
  const std::pair<int, const char*> standard[] = {
      {1, "/dev/ttyS0"},    {4, "/dev/ttyS3"},    {5, "/dev/ttyUSB0"}, {12, "/dev/ttyUSB7"},
      {13, "/dev/ttyACM0"}, {19, "/dev/ttyACM6"}, {0, ""},             {20, ""},
      {-1, ""}};
  for (auto [com, pfad] : standard) {
    EXPECT_EQ(ComPfad(com), QString::fromLatin1(pfad)) << com;
    EXPECT_EQ(ComStandardPfad(com), QString::fromLatin1(pfad)) << com;
  }
  TComZuordnung anders(2, "/dev/serial/by-id/usb-meter");
  TComZuordnung leer(5, " ");
  EXPECT_EQ(ComPfad(2), "/dev/serial/by-id/usb-meter");
  EXPECT_EQ(ComPfad(5), "/dev/ttyUSB0") << "an empty entry keeps the default";
  EXPECT_EQ(ComPfad(3), "/dev/ttyS2");
}

TEST(ComNumbers, TheProgramReachesNoPortUntilItInstallsTheSystemsBackend) {
  int fehler = 0;
  EXPECT_EQ(ComGeraete().Oeffnen(1, fehler), nullptr);
  EXPECT_NE(fehler, 0);
}

namespace {
struct SystemSerialPort : ::testing::Test {
  TPseudoterminal pty;
  std::unique_ptr<TComZuordnung> zuordnung;
  std::shared_ptr<TComGeraet> port;

  // The near side's bytes reach the port's queue on the kernel's own time.
  bool WarteAufEingang(int n) {
    port->EreignisMaske(EV_RXCHAR);
    for (;;) {
      uint32_t fehler = 0;
      int eingang = 0, ausgang = 0;
      // The queue is counted before each wait, since the bytes may already be there and no further
      // event would come. An event can also stand for fewer than n bytes, so the loop counts again
      // after it.
      if (port->Status(fehler, eingang, ausgang) != 0) return false;
      if (eingang >= n) return true;
      auto w = std::async(std::launch::async, [&] { return port->EreignisWarten(); });
      if (w.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return false;
    }
  }

  void SetUp() override {
    if (!pty.Da()) GTEST_SKIP() << "no pseudo terminals here";
    // By default number 7 would be /dev/ttyUSB2; the entry must exist before the port is opened by
    // its number.
    zuordnung = std::make_unique<TComZuordnung>(7, pty.Pfad);
    int fehler = 0;
    port = SystemComGeraete().Oeffnen(7, fehler);
    ASSERT_TRUE(port) << fehler;
  }
};
}  // namespace

TEST_F(SystemSerialPort, OpensExclusivelyAlsoForRootAndAgainOnceClosed) {
  int fehler = 0;
  // The fixture already holds number 7 open, so this second open must fail until the first port is
  // closed.
  EXPECT_EQ(SystemComGeraete().Oeffnen(7, fehler), nullptr);
  EXPECT_EQ(fehler, EBUSY);
  port->Schliessen();
  EXPECT_TRUE(port->Geschlossen());
  EXPECT_NE(SystemComGeraete().Oeffnen(7, fehler), nullptr);
}

TEST_F(SystemSerialPort, MovesBytesUntranslatedAndAReadReturnsAtOnceWithWhatIsThere) {
  char b[16] = {};
  // Nothing has been sent yet: an empty queue is neither an error nor a timeout, just a count of
  // 0.
  TComTransfer t = port->Lesen(b, 16);
  EXPECT_EQ(t.Anzahl, 0);
  EXPECT_EQ(t.Fehler, 0);
  EXPECT_FALSE(t.Zeitueberschreitung);

  // These are bytes a terminal may translate or act on: line ends, the interrupt character 0x03
  // and the flow control pair 0x11 and 0x13. The length is given because the zero byte would
  // otherwise end the string.
  const std::string aus = std::string("A\r\n\x03\x11\x13\x00\xFF", 8);
  t = port->Schreiben(aus.data(), int(aus.size()), 1000);
  EXPECT_EQ(t.Anzahl, 8);
  EXPECT_EQ(pty.Empfangen(8), aus);

  const std::string ein = std::string("\r\n\x03\x04\x7F\x00z", 7);
  pty.Senden(ein);
  // A read does not wait for more, so without this it could return only part of the seven bytes.
  ASSERT_TRUE(WarteAufEingang(7));
  t = port->Lesen(b, 16);
  EXPECT_EQ(std::string(b, size_t(t.Anzahl)), ein);
}

TEST_F(SystemSerialPort, TakesEveryRateOfTheComponentAndRefusesWhatTheLineCannotDo) {
  // Some of these rates, such as 14400 and 56000, have no constant in Linux's termios, so reading
  // back the exact number shows that none was rounded to a neighbour.
  for (uint32_t rate : {110u, 300u, 600u, 1200u, 2400u, 4800u, 9600u, 14400u, 19200u, 38400u, 56000u, 128000u, 256000u}) {
    TComDCB d;
    d.BaudRate = rate;
    ASSERT_EQ(port->ZustandSetzen(d), 0) << rate;
    TComDCB ist;
    ASSERT_EQ(port->ZustandLesen(ist), 0);
    EXPECT_EQ(ist.BaudRate, rate);
  }
  TComDCB d;
  d.StopBits = TWOSTOPBITS;
  d.Flags = dcbBinary | dcbOutX | dcbInX | dcbParity | dcbOutxCtsFlow | dcbRtsHandshake;
  d.XonChar = 0x21;
  d.XoffChar = 0x22;
  d.EvtChar = '\n';
  ASSERT_EQ(port->ZustandSetzen(d), 0);
  TComDCB ist;
  ASSERT_EQ(port->ZustandLesen(ist), 0);
  EXPECT_EQ(ist.StopBits, TWOSTOPBITS);
  // The DTR bits are masked out of what is read back; d sets none of them, so the remaining flags
  // must match exactly.
  EXPECT_EQ(ist.Flags & ~(dcbDtrMaske), d.Flags);
  EXPECT_EQ(ist.XonChar, 0x21);
  EXPECT_EQ(ist.XoffChar, 0x22);
  EXPECT_EQ(ist.EvtChar, '\n') << "kept for what the kernel has no place for";

  struct Fall {
    uint8_t bits, paritaet, stopp;
    uint32_t rate;
  };
  // Data bits of 4 and 9 lie outside 5 to 8, 1.5 stop bits do not go with 8 data bits nor 2 with
  // 5, and parity 5, stop value 3 and rate 0 are no valid settings.
  for (const Fall& f : {Fall{4, NOPARITY, ONESTOPBIT, 9600}, Fall{9, NOPARITY, ONESTOPBIT, 9600},
                        Fall{8, NOPARITY, ONE5STOPBITS, 9600}, Fall{5, NOPARITY, TWOSTOPBITS, 9600},
                        Fall{8, 5, ONESTOPBIT, 9600}, Fall{8, NOPARITY, 3, 9600}, Fall{8, NOPARITY, ONESTOPBIT, 0}}) {
    TComDCB falsch;
    falsch.ByteSize = f.bits;
    falsch.Parity = f.paritaet;
    falsch.StopBits = f.stopp;
    falsch.BaudRate = f.rate;
    EXPECT_EQ(port->ZustandSetzen(falsch), EINVAL) << int(f.bits) << " " << int(f.paritaet) << " " << int(f.stopp);
  }
  TComDCB fuenf;
  fuenf.ByteSize = 5;
  fuenf.StopBits = ONE5STOPBITS;
  EXPECT_EQ(port->ZustandSetzen(fuenf), 0) << "1.5 stop bits go with 5 data bits";
}

TEST_F(SystemSerialPort, TheEventWaitWakesForDataAndForTheClose) {
  ASSERT_EQ(port->EreignisMaske(EV_RXCHAR | EV_CTS | EV_ERR), 0);
  auto warten = std::async(std::launch::async, [&] { return port->EreignisWarten(); });
  // The byte may arrive before or after the other thread starts to wait, and the wait has to
  // report it in both cases. Of the three events in the mask, only the one that occurred comes
  // back.
  pty.Senden("x");
  ASSERT_EQ(warten.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(warten.get(), EV_RXCHAR);

  // The first byte is still unread: more bytes are an event of their own.
  warten = std::async(std::launch::async, [&] { return port->EreignisWarten(); });
  pty.Senden("y");
  ASSERT_EQ(warten.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(warten.get(), EV_RXCHAR);

  warten = std::async(std::launch::async, [&] { return port->EreignisWarten(); });
  // Closing from this thread must wake the waiting one, which then returns 0, meaning no event.
  port->Schliessen();
  ASSERT_EQ(warten.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(warten.get(), 0u);

  char b;
  // The object outlives its closing through the shared pointer, so later calls must report EBADF
  // instead of touching a descriptor that may belong to something else by now.
  EXPECT_EQ(port->Lesen(&b, 1).Fehler, EBADF);
  EXPECT_EQ(port->Schreiben("x", 1, 100).Fehler, EBADF);
  EXPECT_EQ(port->Escape(SETDTR), EBADF);
  EXPECT_EQ(port->EreignisWarten(), 0u);
}

TEST_F(SystemSerialPort, AWriteThatTheLineDoesNotTakeEndsAtItsTimeOrAtTheClose) {
  // Nobody reads the near side, so the kernel's queues fill up.
  const std::string viel(1 << 20, 'w');
  // One mebibyte is more than the queues take, so the write stops at its limit with a partial
  // count. Running out of time is reported by its own flag and leaves the error at 0.
  TComTransfer t = port->Schreiben(viel.data(), int(viel.size()), 100);
  EXPECT_TRUE(t.Zeitueberschreitung);
  EXPECT_LT(t.Anzahl, int(viel.size()));
  EXPECT_EQ(t.Fehler, 0);

  // A limit of -1 waits without end, and the queues are still full from the write before, so only
  // the close can finish this one. It then counts as an error, not as a timeout.
  auto ohneGrenze = std::async(std::launch::async, [&] { return port->Schreiben(viel.data(), int(viel.size()), -1); });
  port->Schliessen();
  ASSERT_EQ(ohneGrenze.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  t = ohneGrenze.get();
  EXPECT_FALSE(t.Zeitueberschreitung);
  EXPECT_EQ(t.Fehler, EBADF);
}

TEST(SystemSerialPorts, APathWhoseKindIsNoSerialPortSaysWhyAndAMissingOneIsMissing) {
  QTemporaryFile datei;
  ASSERT_TRUE(datei.open());
  QTemporaryDir ordner;
  struct Fall {
    int com;
    QString pfad;
    int fehler;
  } faelle[] = {
      {8, datei.fileName(), TComGeraete::kKeinZeichengeraet},
      {9, ordner.path(), TComGeraete::kKeinZeichengeraet},
      {10, "/dev/null", ENOTTY},  // a character device, but no terminal
      {11, "/nonexistent/ttyS0", ENOENT},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.pfad.toStdString());
    TComZuordnung z(f.com, f.pfad);
    int fehler = 0;
    EXPECT_EQ(SystemComGeraete().Oeffnen(f.com, fehler), nullptr);
    EXPECT_EQ(fehler, f.fehler);
    // The path is still reported after a failed open, so a message can name the file.
    EXPECT_EQ(SystemComGeraete().Pfad(f.com), f.pfad);
  }
  int fehler = 0;
  // Number 0 has no path at all and counts as a missing file.
  EXPECT_EQ(SystemComGeraete().Oeffnen(0, fehler), nullptr);
  EXPECT_EQ(fehler, ENOENT);
  EXPECT_EQ(SystemComGeraete().Oeffnen(20, fehler), nullptr);
}
