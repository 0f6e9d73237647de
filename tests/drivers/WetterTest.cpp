/*
 * Sends byte frames from a simulated receiver to TWettersensor and checks how they are assembled,
 * decoded and shown at the pins. Starte gives the interface a sensor id, which determines its
 * pins, and opens the port; com.Senden then queues bytes, and the tests make one MachEsJetzt pass
 * per byte. The frame under assembly is static in TWettersensorInPort and shared by the
 * interfaces, so it has to be cleared between cases. Further tests cover the stored form, the line
 * settings and the dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ClassRegistry.h"
#include "PinEdit.h"
#include "PortUmgebung.h"
#include "ScriptedDialogHost.h"
#include "SensorSeriell.h"
#include "SerialPortSim.h"
#include "SerialPortTable.h"
#include "Sprache.h"
#include "Stream.h"
#include "Wetter.h"
#include "WetterDlg.h"

namespace {
constexpr int kCom = 3;

struct Wettersensor : ::testing::Test {
  TPortUmgebung umgebung;
  TSimComGeraete geraete;
  TSimCom& com = geraete.Port(kCom);
  int sprache = Sprache;
  // A half-assembled or finished frame from an earlier test would otherwise be continued or
  // decoded in this one.
  void SetUp() override { TWettersensorInPort::Rahmen = {}; }
  void TearDown() override {
    Sprache = sprache;
    // Done here because the simulated ports are members of the fixture and still exist during
    // TearDown.
    FreeSerialPortTable();
    TWettersensorInPort::Rahmen = {};
  }
  void Starte(TWettersensor& io, int id) {
    // The id comes first because it builds the pins that PinsSammeln then gathers; the port is
    // opened last.
    io.Port().SetSensorId(uint8_t(id));
    io.PinsSammeln();
    io.SetComIndex(kCom);
    io.SimStart();
  }
  // The receiver sends the id and the data with bit 7 set, so that none of
  // them reads as STX or ETX.
  static std::vector<uint8_t> Rahmen(int id, std::vector<uint8_t> d) {
    // Eight bytes for five data bytes: id 5 with 00 E7 00 00 00 becomes 02 85 80 E7 80 80 80 03.
    std::vector<uint8_t> r = {0x02, uint8_t(id | 0x80)};
    for (uint8_t b : d) r.push_back(uint8_t(b | 0x80));
    r.push_back(0x03);
    return r;
  }
  static std::vector<long double> Werte(TWettersensor& io) {
    std::vector<long double> w;
    for (auto& p : io.Port().Pins) w.push_back(p->Wert);
    return w;
  }
};
}  // namespace

TEST_F(Wettersensor, AFrameOfTheComponentsIdSetsItsPinsByTheSensorType) {
  // Two bytes form a number of 7 bits each: 01 and 72 give 128 + 72 = 200, so 20.0. 7F 7F is
  // 16383, which is -1 in 14 bits, so -0.1. For rain, bit 4 of the high byte does not count: 15 *
  // 128 + 5 = 1925. For brightness and radiation the third byte is a power of ten: 128 * 10^2 =
  // 12800 and 5 * 10^3 = 5000.
  struct Fall {
    const char* was;
    int id;
    std::vector<uint8_t> daten;
    std::vector<long double> werte;
  } faelle[] = {
      {"outdoor I V1.1 at address 5, E7 read as 67", 5, {0x00, 0xE7, 0x00, 0x00, 0x00}, {10.3L}},
      {"a negative 14-bit temperature", 0, {0x7F, 0x7F, 0, 0, 0}, {-0.1L}},
      {"outdoor II with humidity", 17, {0x01, 72, 55, 0, 0}, {20.0L, 55}},
      {"rain counter", 33, {0x1F, 5, 0, 0, 0}, {1925}},
      {"wind: speed, direction 2 x 128 + 104, variation", 48, {0x00, 100, 0x07, 0x02, 0x68}, {10.0L, 360, 3}},
      {"indoor: temperature, humidity, pressure", 64, {0x01, 87, 100, 0x03, 0x52}, {21.5L, 46.6L, 100}},
      {"brightness times 100", 88, {0x01, 0x00, 0x02, 0, 0}, {12800}},
      {"radiation times 1000", 104, {0x00, 0x05, 0x03, 0, 0}, {5000}},
      {"another id leaves the pins alone", 6, {0x00, 0xE7, 0, 0, 0}, {0}},
  };
  for (const Fall& f : faelle) {
    TWettersensorInPort::Rahmen = {};
    TWettersensor io;
    // The last row needs a component with a different id from its frame, so it listens for 7 while
    // 6 is sent.
    Starte(io, f.id == 6 ? 7 : f.id);
    com.Senden(Rahmen(f.id, f.daten));
    for (int i = 0; i < 8; ++i) io.MachEsJetzt();
    const auto w = Werte(io);
    ASSERT_EQ(w.size(), f.werte.size()) << f.was;
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(double(w[i]), double(f.werte[i]), 1e-9) << f.was << " pin " << i;
    io.SimStop();
  }
}

TEST_F(Wettersensor, OnlyAnETXAtPositionEightCompletesAFrameAndAnSTXAlwaysRestartsIt) {
  // Positions count from the STX as 1. In the second row the first three bytes are dropped and the
  // new STX starts a full frame of eight; in the rows with a misplaced ETX it comes at 7, at 9 or,
  // after a restart, at 4.
  struct Fall {
    const char* was;
    std::vector<uint8_t> bytes;
    bool fertig;
  } faelle[] = {
      {"a clean frame", {0x02, 5, 0, 0x20, 0, 0, 0, 0x03}, true},
      {"an STX in the middle restarts", {0x02, 5, 0, 0x02, 5, 0, 0x20, 0, 0, 0, 0x03}, true},
      {"ETX too early", {0x02, 5, 0, 0x20, 0, 0, 0x03}, false},
      {"ETX too late", {0x02, 5, 0, 0x20, 0, 0, 0, 0, 0x03}, false},
      {"without an STX the ETX is out of place", {0x11, 0x11, 5, 0, 0x20, 0, 0, 0, 0x03}, false},
      {"an STX in the data restarts it", {0x02, 5, 0, 0x20, 0x02, 0, 0, 0x03}, false},
      {"bit 7 is cleared from every byte", {0x02, 0x85, 0x80, 0xA0, 0, 0, 0, 0x03}, true},
  };
  for (const Fall& f : faelle) {
    TWettersensorInPort::Rahmen = {};
    TWettersensor io;
    Starte(io, 5);
    // A marker that no row decodes to. It stays if the frame is refused and gives way to 3.2, from
    // 0x20 = 32 tenths, if it is accepted.
    io.Port().Pins[0]->Wert = 99;
    com.Senden(f.bytes);
    for (size_t i = 0; i < f.bytes.size(); ++i) io.MachEsJetzt();
    EXPECT_EQ(TWettersensorInPort::Rahmen.Fertig, f.fertig) << f.was;
    EXPECT_EQ(io.Port().Pins[0]->Wert, f.fertig ? 3.2L : 99.0L) << f.was;
    io.SimStop();
  }
}

TEST_F(Wettersensor, ACompleteFrameIsDecodedInEveryPassUntilTheNextSTX) {
  TWettersensor io;
  Starte(io, 5);
  com.Senden(Rahmen(5, {0, 0x20, 0, 0, 0}));
  for (int i = 0; i < 8; ++i) io.MachEsJetzt();
  io.Port().Pins[0]->Wert = 99;
  // No new byte has arrived, so the 3.2 can come only from the finished frame being decoded again.
  io.MachEsJetzt();
  EXPECT_EQ(io.Port().Pins[0]->Wert, 3.2L);
  com.Senden(std::vector<uint8_t>{0x02});
  // This pass takes in the STX, which ends the finished state; from then on the marker set below
  // is left alone.
  io.MachEsJetzt();
  io.Port().Pins[0]->Wert = 99;
  io.MachEsJetzt();
  EXPECT_EQ(io.Port().Pins[0]->Wert, 99.0L);
  io.SimStop();
}

TEST_F(Wettersensor, TwoComponentsOnOneReceiverAssembleTheFrameTogether) {
  TWettersensor aussen, wind;
  Starte(aussen, 5);
  Starte(wind, 48);
  EXPECT_EQ(aussen.GetComm(), wind.GetComm());
  com.Senden(Rahmen(48, {0, 100, 1, 0, 90}));
  // Four rounds with two passes each take in the eight bytes by turns. Neither component sees the
  // whole frame alone, so it is complete only because both add to the same one. The ETX falls to
  // wind, which decodes it in that pass.
  for (int i = 0; i < 4; ++i) {
    aussen.MachEsJetzt();
    wind.MachEsJetzt();
  }
  EXPECT_EQ(Werte(wind), (std::vector<long double>{10.0L, 90, 1}));
  EXPECT_EQ(Werte(aussen), (std::vector<long double>{0}));
  aussen.SimStop();
  wind.SimStop();
}

TEST_F(Wettersensor, TheSensorIdBuildsThePinsOfItsType) {
  // The upper bits of the id give the type and the lower three the address: 58 is 7 * 8 + 2. The
  // ids 80, 100 and 130 belong to types 10, 12 and 16, which have no pins; nullptr then skips the
  // comparison of the port name.
  struct Fall {
    int id;
    const char* port;
    QStringList namen;
    int sprache;
  } faelle[] = {
      {0, "Aussensensor V1.1", {"T"}, 0},
      {58, "Windsensor V1.2", {"V", "W", "D"}, 0},
      {58, "Wind sensor V1.2", {"V", "D", "R"}, 1},
      {255, "Remote control", {"I", "T", "G", "A", "C"}, 1},
      {77, "Innensensor V1.2", {"T", "F", "P"}, 0},
      {80, nullptr, {}, 0},
      {100, nullptr, {}, 0},
      {130, nullptr, {}, 0},
  };
  for (const Fall& f : faelle) {
    Sprache = f.sprache;
    TBTWetter b;
    auto& io = static_cast<TWettersensor&>(*b.Interface);
    io.Port().SetSensorId(uint8_t(f.id));
    QStringList namen;
    for (auto& p : io.Port().Pins) namen << p->Name;
    EXPECT_EQ(namen, f.namen) << f.id;
    if (f.port) EXPECT_EQ(io.Port().Name, f.port) << f.id;
    io.PinsSammeln();
    io.MachEsJetzt();  // a type without pins decodes nothing
  }
  Sprache = 0;
  TBTWetter b;
  EXPECT_EQ(b.Bezeichner, "W-");
  EXPECT_EQ(b.Titel, "W");
  EXPECT_EQ(b.AusgangsAnz, 1);
  EXPECT_EQ(b.Interface->Ports[0]->Pins[0]->Min, -30.0L);
  EXPECT_EQ(b.Interface->Ports[0]->Pins[0]->Max, 70.0L);
}

TEST_F(Wettersensor, TheIdIsStoredBeforeTheRecordAndTheCOMIndexAfterIt) {
  TBTWetter alt;
  auto& io = static_cast<TWettersensor&>(*alt.Interface);
  io.Port().SetSensorId(58);
  io.Port().Pins[1]->Beschreibung = "Nordost";
  io.PinsSammeln();
  // Id 58 has three pins where the component began with one output, so its count has to follow
  // before it is saved.
  alt.SetAusgangsAnz(io.GetAusgangAnz());
  io.SetComIndex(4);
  TMemoryStream s;
  TWriter w(s);
  alt.SaveToStream(s, w);
  // The last byte of the stream is the COM index, which shows that it comes after the record.
  EXPECT_EQ(s.Memory()[s.Size() - 1], 4);
  s.SetPosition(0);
  TReader r(s);
  TBTWetter neu;
  neu.LoadFromStream(s, r, 2);
  auto& n = static_cast<TWettersensor&>(*neu.Interface);
  EXPECT_EQ(n.Port().SensorId, 58);
  EXPECT_EQ(n.Port().Pins[1]->Beschreibung, "Nordost");
  EXPECT_EQ(n.ComIndex, 4);
  EXPECT_EQ(neu.AusgangsAnz, 3);

  TMemoryStream d;
  TWriter dw(d);
  io.WriteDaten(d, dw);
  d.SetPosition(0);
  TReader dr(d);
  EXPECT_EQ(dr.ReadInteger(), 58);

  // Just outside one byte on both sides. Cut down to a byte they would become 0 and 255, which are
  // both ids of existing sensors, so the error would go unnoticed.
  for (int kaputt : {256, -1}) {
    TMemoryStream t;
    TWriter tw(t);
    tw.WriteInteger(kaputt);
    t.SetPosition(0);
    TReader tr(t);
    TWettersensor x;
    EXPECT_THROW(x.ReadDaten(t, tr), EReadError) << kaputt;
  }
}

TEST_F(Wettersensor, TheReceiverLineIs19200BaudOddParityAndTwoStopBits) {
  TWettersensor io;
  Starte(io, 0);
  // Keeps the last setting, the one in force after the start, since the port is opened more than
  // once.
  TComDCB zuletzt;
  for (const auto& e : com.Protokoll())
    if (e.Art == TSimCom::Zustand) zuletzt = e.DCB;
  EXPECT_EQ(zuletzt.BaudRate, 19200u);
  EXPECT_EQ(zuletzt.ByteSize, 8);
  EXPECT_EQ(zuletzt.Parity, ODDPARITY);
  EXPECT_EQ(zuletzt.StopBits, TWOSTOPBITS);
  EXPECT_EQ(zuletzt.Flags, dcbBinary);
  EXPECT_GE(com.Oeffnungen(), 2) << "the start reopens the port to drain it";
  io.SimStop();
}

TEST_F(Wettersensor, TheDialogChoosesTypeAndAddressAndCancelBringsTheOldSensorBack) {
  ScriptedDialogHost host;
  for (int ergebnis : {int(mrOk), int(mrCancel)}) {
    TBTWetter b;
    auto& io = static_cast<TWettersensor&>(*b.Interface);
    io.Port().SetSensorId(13);
    io.Port().Pins[0]->Beschreibung = "Garten";
    io.PinsSammeln();
    QString label, titel;
    bool adresseAn = true;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TWetterDlg&>(d);
      titel = dlg.windowTitle();
      // Id 13 is 1 * 8 + 5: type 1 stands at entry 2, because the remote control takes entry 0,
      // and address 5 is shown as 6.
      EXPECT_EQ(dlg.SensorCombo->currentIndex(), 2);
      EXPECT_EQ(dlg.AdresseCombo->currentText(), "6");
      EXPECT_EQ(dlg.AdresseLabel->text(), "Sensor-ID: $0D hex");
      dlg.SensorCombo->setCurrentIndex(0);
      // Read at once, while the remote control is selected; the next choice is a sensor that has
      // an address again.
      adresseAn = dlg.AdresseCombo->isEnabled();
      dlg.SensorCombo->setCurrentIndex(8);  // Windsensor V1.2
      // Type 7 with address index 2 makes 7 * 8 + 2 = 58, which is the $3A in the label.
      dlg.AdresseCombo->setCurrentIndex(2);  // "3"
      label = dlg.AdresseLabel->text();
      EXPECT_EQ(dlg.PinEdit1->PinGrid->rowCount(), 3) << "the wind sensor's pins";
      dlg.ComListe->setCurrentIndex(2);
      if (ergebnis == mrOk) dlg.Button2->click();
      return ergebnis;
    });
    b.Eigenschaften();
    EXPECT_EQ(titel, "ELV-Wettersensor");
    EXPECT_FALSE(adresseAn) << "the remote control has no address";
    EXPECT_EQ(label, "Sensor-ID: $3A hex");
    if (ergebnis == mrOk) {
      EXPECT_EQ(io.Port().SensorId, 58);
      EXPECT_EQ(b.AusgangsAnz, 3);
      // The outputs run in reverse order of the pins, so V, the first pin, is the last output.
      EXPECT_EQ(b.Ausgaenge[2]->Name, "V");
      EXPECT_EQ(io.ComIndex, 2);
    } else {
      EXPECT_EQ(io.Port().SensorId, 13);
      ASSERT_EQ(io.Port().Pins.size(), 1u);
      // The description proves that Cancel brings back the old pin itself; pins newly built from
      // id 13 would have lost the text.
      EXPECT_EQ(io.Port().Pins[0]->Beschreibung, "Garten");
      EXPECT_EQ(b.AusgangsAnz, 1);
      EXPECT_EQ(io.ComIndex, 0);
    }
  }
}

TEST_F(Wettersensor, TheDialogOpensNarrowWithItsEnglishTexts) {
  for (int s : {0, 1}) {
    Sprache = s;
    TWetterDlg d;
    EXPECT_EQ(d.width(), 181);
    EXPECT_EQ(d.height(), 317);
    EXPECT_EQ(d.ComListe->count(), 20);
    EXPECT_EQ(d.ComListe->itemText(19), "COM19");
    EXPECT_EQ(d.SensorCombo->count(), 13);
    EXPECT_EQ(d.SensorCombo->itemText(1), s == 0 ? "Aussensensor I   V1.1" : "Outdoor sensor I  V1.1");
    EXPECT_EQ(d.SensorCombo->itemText(11), s == 0 ? "Helligkeitssensor V1.2" : "Luminocity sensor V1.2");
    EXPECT_EQ(d.AdresseCombo->count(), 8);
    EXPECT_EQ(d.FeldTitel->title(), s == 0 ? "Anschluß" : "COM-Port");
    EXPECT_EQ(d.Button1->text(), s == 0 ? "&Abbruch" : "&Cancel");
    d.OptionsBtn->click();
    // The open width is made of the 161 of the narrow part, the pin editor and four gaps of 8.
    EXPECT_EQ(d.width(), 161 + d.PinEdit1->width() + 4 * 8);
  }
}
