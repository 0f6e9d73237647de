/*
 * Feeds the serial temperature, humidity and P500 drivers from a simulated COM port and checks the
 * pin values they set. Senden queues bytes as if the device had sent them, and MachEsJetzt does
 * one receive pass, which adds to the port's buffer and takes at most one finished line. Starte
 * has to set the COM index before SimStart, which opens the port. The language and the serial port
 * table outlive a test, so TearDown restores the one and frees the other.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>

#include "CLabDlg.h"
#include "ClassRegistry.h"
#include "Hygrotec.h"
#include "P500.h"
#include "PortUmgebung.h"
#include "ScriptedDialogHost.h"
#include "SensorSeriell.h"
#include "SerialPortSim.h"
#include "SerialPortTable.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
constexpr int kCom = 2;

struct SerielleSensoren : ::testing::Test {
  TPortUmgebung umgebung;
  TSimComGeraete geraete;
  TSimCom& com = geraete.Port(kCom);
  int sprache = Sprache;
  void TearDown() override {
    Sprache = sprache;
    FreeSerialPortTable();
  }
  void Starte(TSerialInterface& io) {
    io.SetComIndex(kCom);
    io.SimStart();
  }
  static std::vector<long double> Werte(TIOInterface& io) {
    std::vector<long double> w;
    for (auto& p : io.Ports[0]->Pins) w.push_back(p->Wert);
    return w;
  }
  // Keeps the order in which the settings were applied, so back() is the state the port was left
  // in.
  static std::vector<TComDCB> Gesetzt(const TSimCom& c) {
    std::vector<TComDCB> d;
    for (const auto& e : c.Protokoll())
      if (e.Art == TSimCom::Zustand) d.push_back(e.DCB);
    return d;
  }
};
}  // namespace

TEST_F(SerielleSensoren, AReadingLineOfTheTemperatureSystemSetsItsSensor) {
  // A reading is V, two hex digits for the sensor and four for a signed 16-bit value in
  // hundredths. V0A0960 is sensor 10, so pin 9, and 0x0960 = 2400 gives 24.00; 0xFF9C = -100 gives
  // -1.00. Sensors 0x00 and 0x11 lie outside 1 to 16 and change nothing, while missing or
  // unreadable value digits give 0.
  struct Fall {
    const char* zeile;
    int pin;  // -1: nothing changes
    long double wert;
  } faelle[] = {
      {"V01FF9C\r", 0, -1.0L},   {"V0A0960\r", 9, 24.0L}, {"V100001\r", 15, 0.01L}, {"V000960\r", -1, 0},
      {"V110960\r", -1, 0},      {"V01ZZZZ\r", 0, 0.0L},  {"X010960\r", -1, 0},     {"V02\r", 1, 0.0L},
      {"v010960\r", -1, 0},      {"\r", -1, 0},
  };
  for (const Fall& f : faelle) {
    THT_Temp16 io;
    Starte(io);
    // The 7 marks a pin as untouched; 0 would not do, because a line with bad digits sets 0.
    for (auto& p : io.Ports[0]->Pins) p->Wert = 7.0L;
    com.Senden(std::string(f.zeile));
    io.MachEsJetzt();
    std::vector<long double> erwartet(16, 7.0L);
    if (f.pin >= 0) erwartet[size_t(f.pin)] = f.wert;
    EXPECT_EQ(Werte(io), erwartet) << f.zeile;
    io.SimStop();
  }
}

TEST_F(SerielleSensoren, TheHumiditySensorTakesSensorOneAsTemperatureAndTwoAsHumidity) {
  // Temperature counts in hundredths, but humidity in two-hundredths: 0x1194 = 4500 gives 22.5,
  // not 45. A 7 in the table means that the pin keeps its preset.
  struct Fall {
    const char* zeile;
    long double t, f;
  } faelle[] = {{"V021194\r", 7, 22.5L}, {"V010960\r", 24, 7}, {"V030960\r", 7, 7}, {"I020960\r", 7, 7}};
  for (const Fall& f : faelle) {
    THT_Feuchte io;
    Starte(io);
    for (auto& p : io.Ports[0]->Pins) p->Wert = 7.0L;
    com.Senden(std::string(f.zeile));
    io.MachEsJetzt();
    EXPECT_EQ(Werte(io), (std::vector<long double>{f.t, f.f})) << f.zeile;
    io.SimStop();
  }
}

TEST_F(SerielleSensoren, LinesAreTakenOnePerPassAndAPartialLineWaitsForItsEnd) {
  THT_Temp16 io;
  Starte(io);
  com.Senden(std::string("V010100\rV020200\rV03"));
  // This pass takes V010100 alone: 0x0100 = 256 gives 2.56. The second line and the V03 stay
  // buffered for later passes.
  io.MachEsJetzt();
  EXPECT_EQ(io.Ports[0]->Pins[0]->Wert, 2.56L);
  EXPECT_EQ(io.Ports[0]->Pins[1]->Wert, 0.0L);
  io.MachEsJetzt();  // nothing new came, and the second line is taken all the same
  EXPECT_EQ(io.Ports[0]->Pins[1]->Wert, 5.12L);
  io.MachEsJetzt();
  EXPECT_EQ(io.Ports[0]->Pins[2]->Wert, 0.0L);
  com.Senden(std::string("0300\r"));
  io.MachEsJetzt();
  EXPECT_EQ(io.Ports[0]->Pins[2]->Wert, 7.68L);
  EXPECT_GT(io.Ports[0]->Pins[2]->Zeitstempel, 0);
  io.SimStop();

  // A partial line left at the stop joins the first line of the next run.
  com.Senden(std::string("x"));
  // The x came in between two runs and must not end up in front of V04. The next stop leaves V04
  // in the buffer, and 0064 then completes it to V040064: 0x0064 = 100 gives 1.0 on pin 3.
  Starte(io);
  io.MachEsJetzt();
  com.Senden(std::string("V04"));
  io.MachEsJetzt();
  io.SimStop();
  Starte(io);
  com.Senden(std::string("0064\r"));
  io.MachEsJetzt();
  EXPECT_EQ(io.Ports[0]->Pins[3]->Wert, 1.0L);
  io.SimStop();
}

TEST_F(SerielleSensoren, GarbleNeitherGrowsWithoutBoundNorTakesWhatFollowsAZeroByte) {
  THT_Temp16 io;
  Starte(io);
  auto& port = static_cast<THT_Temp16AInPort&>(*io.Ports[0]);
  for (int i = 0; i < 50; ++i) {
    com.Senden(std::string(900, 'Z'));
    io.MachEsJetzt();
  }
  EXPECT_LE(port.Empfangen.size(), 50);
  com.Senden(std::string("\r"));
  io.MachEsJetzt();
  EXPECT_TRUE(port.Empfangen.isEmpty());

  // The zero byte cuts off the rest of the same read, here the CR and the V, so V050064 stays
  // unfinished until the next CR arrives.
  com.Senden(std::vector<uint8_t>{'V', '0', '5', '0', '0', '6', '4', 0, '\r', 'V'});
  io.MachEsJetzt();
  EXPECT_EQ(port.Empfangen, QByteArray("V050064"));
  com.Senden(std::string("\r"));
  io.MachEsJetzt();
  EXPECT_EQ(io.Ports[0]->Pins[4]->Wert, 1.0L);

  // Each CR ends an empty line and a pass takes one line, so 20 passes cannot use up 18000 bytes;
  // the buffer has to be limited for finished lines too.
  for (int i = 0; i < 20; ++i) com.Senden(std::string(900, '\r'));
  for (int i = 0; i < 20; ++i) io.MachEsJetzt();
  EXPECT_LE(port.Empfangen.size(), 4096 + 1000);
  io.SimStop();
}

TEST_F(SerielleSensoren, AnIdentityLineMarksItsSensorsDescriptionOnce) {
  THT_Temp16 io;
  Starte(io);
  com.Senden(std::string("I03xxxx28FF1234ABCD5601trailing\r"));
  io.MachEsJetzt();
  EXPECT_EQ(io.Ports[0]->Pins[2]->Beschreibung, "Sensor 3 #28FF1234ABCD");
  com.Senden(std::string("I03xxxx999999999999\r"));
  io.MachEsJetzt();
  EXPECT_EQ(io.Ports[0]->Pins[2]->Beschreibung, "Sensor 3 #28FF1234ABCD");
  io.SimStop();

  // The mark is part of the pin record, with the COM index behind it.
  TMemoryStream s;
  TWriter w(s);
  io.WriteDaten(s, w);
  // The test does not flush the writer, so WriteDaten itself has to bring its data into the stream
  // ahead of the raw COM byte.
  EXPECT_EQ(s.Memory()[s.Size() - 1], kCom);
  s.SetPosition(0);
  TReader r(s);
  THT_Temp16 neu;
  neu.ReadDaten(s, r);
  EXPECT_EQ(neu.Ports[0]->Pins[2]->Beschreibung, "Sensor 3 #28FF1234ABCD");
  EXPECT_EQ(neu.ComIndex, kCom);
  EXPECT_EQ(neu.Pins.size(), 16u);
}

TEST_F(SerielleSensoren, EachDeviceSetsItsOwnLine) {
  struct Fall {
    std::function<std::unique_ptr<TSerialInterface>()> neu;
    uint32_t baud;
    uint8_t stopp;
  } faelle[] = {{[] { return std::make_unique<THT_Temp16>(); }, 4800, ONESTOPBIT},
                {[] { return std::make_unique<THT_Feuchte>(); }, 4800, ONESTOPBIT},
                {[] { return std::make_unique<TP500>(); }, 2400, TWOSTOPBITS}};
  for (const Fall& f : faelle) {
    // The log is cleared so that the settings of the previous device cannot pass for those of this
    // one.
    com.ProtokollLeeren();
    auto io = f.neu();
    Starte(*io);
    const auto d = Gesetzt(com);
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.back().BaudRate, f.baud);
    EXPECT_EQ(d.back().ByteSize, 8);
    EXPECT_EQ(d.back().Parity, NOPARITY);
    EXPECT_EQ(d.back().StopBits, f.stopp);
    EXPECT_EQ(d.back().Flags, dcbBinary) << "the flags stay as the system had them";
    io->SimStop();
    FreeSerialPortTable();
  }
}

TEST_F(SerielleSensoren, TheP500AsksOnceASecondAndTakesItsAnswerOneBytePerPass) {
  TP500 io;
  Starte(io);
  EXPECT_TRUE(io.Port().Timer->isActive());
  EXPECT_EQ(io.Port().Timer->interval(), 1000);
  EXPECT_TRUE(com.Rts());
  EXPECT_FALSE(com.Dtr());
  // Called by hand, since the test runs no event loop that would fire the timer; one tick sends
  // one A.
  io.Port().Timer1Timer();
  EXPECT_EQ(com.Geschrieben(), (std::vector<uint8_t>{'A'}));

  com.Senden(std::string("+23,45C\n"));
  // The answer has eight bytes and a pass reads one, so after seven passes its end is still
  // outstanding. The comma is taken as the decimal point.
  for (int i = 0; i < 7; ++i) io.MachEsJetzt();
  EXPECT_EQ(io.GetMesswert(0), 0.0L) << "the line feed has not been read yet";
  io.MachEsJetzt();
  EXPECT_EQ(io.GetMesswert(0), 23.45L);
  EXPECT_TRUE(io.Port().Empfangen.isEmpty());

  com.Senden(std::string("Err\n"));
  for (int i = 0; i < 4; ++i) io.MachEsJetzt();
  EXPECT_EQ(io.GetMesswert(0), 0.0L) << "an answer without a number gives 0";
  for (int i = 0; i < 10; ++i) io.MachEsJetzt();  // no answer: the value stays
  EXPECT_EQ(io.GetMesswert(0), 0.0L);

  for (int i = 0; i < 600; ++i) {
    com.Senden(std::string("9"));
    io.MachEsJetzt();
  }
  EXPECT_LE(io.Port().Empfangen.size(), 256);
  io.SimStop();
  EXPECT_FALSE(io.Port().Timer->isActive());
}

TEST_F(SerielleSensoren, TheP500WithoutACOMPortNeitherAsksNorStartsItsTimer) {
  TP500 io;
  io.SimStart();
  EXPECT_FALSE(io.Port().Timer->isActive());
  io.Port().Timer1Timer();
  io.MachEsJetzt();
  io.SimStop();
  EXPECT_TRUE(geraete.Versuche().empty());
}

TEST_F(SerielleSensoren, ACancelledDialogLeavesThePinsAsTheyWere) {
  ScriptedDialogHost host;
  struct Fall {
    std::function<std::unique_ptr<TBTHardware>()> neu;
    QStringList memo;
  } faelle[] = {
      {[] { return std::make_unique<TBTP500>(); },
       {"Dostmann", "", "Präzisionstemperaturmessgerät mit serieller Schnittstelle"}},
      {[] { return std::make_unique<TBTHT_Temp16>(); },
       {"Hygrotec Temperaturmesssytem", "für 16 Temperatursensoren", "DALLAS 1820."}},
      {[] { return std::make_unique<TBTHT_Feuchte>(); }, {"Hygrotec Feuchte/Temperatursensor"}},
  };
  for (const Fall& f : faelle) {
    auto b = f.neu();
    const QString vorher = b->Interface->Ports[0]->Pins[0]->Beschreibung;
    QStringList memo;
    // The script writes to the live pin, not to a copy, so Eigenschaften has to put the old text
    // back on mrCancel.
    host.dialogs.push_back([&](QDialog& d) {
      memo = dynamic_cast<TCLabDlg&>(d).Memo1->toPlainText().split('\n');
      b->Interface->Ports[0]->Pins[0]->Beschreibung = "geändert";  // as the pin editor writes it
      return int(mrCancel);
    });
    b->Eigenschaften();
    EXPECT_EQ(memo, f.memo) << b->ClassName();
    EXPECT_EQ(b->Interface->Ports[0]->Pins[0]->Beschreibung, vorher) << b->ClassName();
  }
}

TEST_F(SerielleSensoren, TheComponentsHaveTheirPinsDesignatorsAndCaptions) {
  RegisterSensoren();
  struct Fall {
    const char* klasse;
    int sprache;
    const char* bezeichner;
    const char* titel;
    QStringList ausgaenge;  // from the top
  } faelle[] = {
      {"TBTHT_Temp16", 0, "Tmp", "Temp (16)", {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12", "T13", "T14", "T15", "T16"}},
      {"TBTHT_Feuchte", 0, "HTF", "HTF", {"T", "F"}},
      {"TBTHT_Feuchte", 1, "HTF", "HTF", {"T", "H"}},
      {"TBTP500", 0, "TMP-", "TMP", {"T1"}},
  };
  for (const Fall& f : faelle) {
    // Set before the component is created, because the name of the humidity output depends on it:
    // F for 0, H for 1.
    Sprache = f.sprache;
    std::unique_ptr<TPersistent> p(CreateByName(f.klasse));
    auto* b = dynamic_cast<TBTHardware*>(p.get());
    ASSERT_TRUE(b) << f.klasse;
    EXPECT_EQ(b->Bezeichner, f.bezeichner);
    EXPECT_EQ(b->Titel, f.titel);
    EXPECT_EQ(b->EingangsAnz, 0);
    ASSERT_EQ(b->AusgangsAnz, f.ausgaenge.size()) << f.klasse;
    // Outputs are stored from the bottom up: of sixteen, T1 sits at index 15 and T16 at index 0.
    for (int i = 0; i < f.ausgaenge.size(); ++i)
      EXPECT_EQ(b->Ausgaenge[size_t(b->AusgangsAnz - 1 - i)]->Name, f.ausgaenge[i]) << f.klasse;
  }
}
