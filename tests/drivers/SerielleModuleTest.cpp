/*
 * Runs the serial interface modules and the relay card chain on a simulated COM port and compares
 * the exact frames they write. The test bench holds the component, its input levels and the port;
 * Pass does one calculation and returns the frames written in it. An emulator attached to the port
 * answers requests at once, so the next pass finds the reply and the poll moves on. Other tests
 * save and load the device records, and script the dialogs to check what OK takes over and what
 * cancel brings back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "CLabDlg.h"
#include "DialogHost.h"
#include "PinEdit.h"
#include "RahmenInterface.h"
#include "ScriptedDialogHost.h"
#include "SerRelais.h"
#include "SeriellerPruefstand.h"
#include "SerielleModule.h"
#include "Sprache.h"
#include "Stream.h"
#include "sRelDlg.h"

namespace {
// A CompuLab or SIOS module: it keeps the data of its output frames and
// answers each request byte with the byte the test set for it.
class TModulEmulator : public TComEmulator {
 public:
  TModulEmulator(std::set<uint8_t> mitDaten, std::map<uint8_t, TBytes> antworten)
      : mitDaten_(std::move(mitDaten)), antworten(std::move(antworten)) {}
  // A byte from mitDaten_ is remembered in befehl_, and the byte after it is stored as its data.
  // The pending command is tested first because data may have the value of a command or request:
  // in 0x48 0x40 the 0x40 is data and must not be answered. The state lasts between calls, so a
  // frame may arrive in pieces.
  void Empfangen(TSimCom& port, const TBytes& bytes) override {
    for (uint8_t b : bytes) {
      if (befehl_) {
        daten[*befehl_] = b;
        befehl_.reset();
      } else if (mitDaten_.count(b)) {
        befehl_ = b;
      } else if (!stumm && antworten.count(b)) {
        port.Senden(antworten[b]);
      }
    }
  }
  std::map<uint8_t, uint8_t> daten;  // the last data byte of each command

 private:
  std::set<uint8_t> mitDaten_;
  std::optional<uint8_t> befehl_;

 public:
  std::map<uint8_t, TBytes> antworten;
  // Suppresses the answers only; output frames are still recorded in daten.
  bool stumm = false;
};

// Joins the frames of several passes into one list. Passes that send nothing leave no trace in it,
// so it shows the order of the frames but not the pass they belong to.
template <class T>
std::vector<TBytes> Kette(TSeriellerPruefstand<T>& p, int paesse) {
  std::vector<TBytes> alle;
  for (int i = 0; i < paesse; ++i)
    for (TBytes& r : p.Pass()) alle.push_back(std::move(r));
  return alle;
}

TBytes Gespeichert(TIOInterface& io) {
  TMemoryStream s;
  TWriter w(s);
  io.WriteDaten(s, w);
  // The writer buffers, so the flush has to come before the bytes are copied out of the stream.
  w.FlushBuffer();
  return TBytes(static_cast<const uint8_t*>(s.Memory()), static_cast<const uint8_t*>(s.Memory()) + s.Size());
}

void Laden(TIOInterface& io, const TBytes& daten) {
  TMemoryStream s;
  s.Write(daten.data(), int64_t(daten.size()));
  s.SetPosition(0);
  TReader r(s);
  io.ReadDaten(s, r);
}
}  // namespace

TEST(SerialModules, CompuLabSendsItsOutputsWithEveryRequestAndPollsDigitalThenAnalogBThenA) {
  TSeriellerPruefstand<TBTCompuLab> p;
  // The digital reply 0xA5 = 1010 0101 sets DI0, DI2, DI5 and DI7. Analog replies span 0 to 255
  // for 0 to 5, so 51 gives 1.0 and 255 gives 5.0.
  TModulEmulator modul({0x48}, {{0x40, {0xA5}}, {0x3A, {51}}, {0x3C, {255}}});
  p.com.Geraet = &modul;
  ASSERT_EQ(p.bauteil.EingangsAnz, 8);
  ASSERT_EQ(p.bauteil.AusgangsAnz, 10);
  // Inputs 0 and 7 make 0x01 + 0x80 = 0x81; input 3 at exactly 2.5 still counts as off.
  p.Setze({{0, 5.0L}, {7, 5.0L}, {3, 2.5L}});
  p.Start();
  const std::vector<std::vector<TBytes>> erwartet = {
      {{0x48, 0x81}, {0x40}}, {{0x48, 0x81}, {0x3A}}, {{0x48, 0x81}, {0x40}}, {{0x48, 0x81}, {0x3C}}};
  for (size_t i = 0; i < erwartet.size(); ++i) EXPECT_EQ(p.Pass(), erwartet[i]) << "pass " << i + 1;
  EXPECT_EQ(p.Ausgang("AIB"), 1.0L) << "the first analog reply belongs to channel B";
  EXPECT_EQ(p.Ausgang("AIA"), 5.0L);
  const TSignal di[8] = {5, 0, 5, 0, 0, 5, 0, 5};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.Ausgang(QStringLiteral("DI%1").arg(i).toLatin1()), di[i]) << i;
  EXPECT_EQ(p.bauteil.Ausgaenge[0]->Name, "AIB") << "outputs in reverse order";
}

TEST(SerialModules, SiosAlternatesItsOutputFramesAndAsksForTheFourAnalogChannelsInTurn) {
  TSeriellerPruefstand<TBTSIOS> p;
  TModulEmulator modul({0x10, 0x40, 0x41}, {{0x20, {0x0F}}, {0x30, {255}}, {0x31, {0}}, {0x32, {255}}, {0x33, {51}}});
  p.com.Geraet = &modul;
  ASSERT_EQ(p.bauteil.EingangsAnz, 10);
  ASSERT_EQ(p.bauteil.AusgangsAnz, 12);
  p.Setze({{1, 5.0L}, {8, 1.0L}, {9, 6.0L}});  // DO1, AOA, AOB
  p.Start();
  // Odd passes send the digital frame and ask for the digital inputs with 0x20. Even passes send
  // one analog output, 0x41 and 0x40 in turn, and ask for one of the channels 0x30 to 0x33. The
  // whole cycle takes eight passes, so passes 9 and 10 repeat 1 and 2. Input 1 gives 0x02, AOA at
  // 1.0 gives 51 = 0x33, and AOB at 6.0 is held at 0xFF.
  const std::vector<std::vector<TBytes>> erwartet = {
      {{0x10, 0x02}, {0x20}}, {{0x41, 0xFF}, {0x30}}, {{0x10, 0x02}, {0x20}}, {{0x40, 0x33}, {0x31}},
      {{0x10, 0x02}, {0x20}}, {{0x41, 0xFF}, {0x32}}, {{0x10, 0x02}, {0x20}}, {{0x40, 0x33}, {0x33}},
      {{0x10, 0x02}, {0x20}}, {{0x41, 0xFF}, {0x30}}};
  for (size_t i = 0; i < erwartet.size(); ++i) EXPECT_EQ(p.Pass(), erwartet[i]) << "pass " << i + 1;
  EXPECT_EQ(p.Ausgang("AIA"), 5.0L);
  EXPECT_EQ(p.Ausgang("AIB"), 0.0L);
  EXPECT_EQ(p.Ausgang("AIC"), 2.5L) << "a sensor input spans 0 to 2.5";
  EXPECT_EQ(p.Ausgang("AID"), 0.5L);
  EXPECT_EQ(p.Ausgang("DI3"), 5.0L);
  EXPECT_EQ(p.Ausgang("DI4"), 0.0L);
}

TEST(SerialModules, SiosAnalogOutputsAreClampedToTheRawRange) {
  struct Fall {
    TSignal wert;
    uint8_t raw;
  };
  // The raw value is 51 per unit, so 1.0 gives 51 and 5.0 gives 255; 6.0 and -1.0 would leave the
  // byte range and are held at its ends. Two passes are needed, since the 0x41 frame goes out in
  // the second.
  for (const Fall& f : {Fall{5.0L, 0xFF}, Fall{6.0L, 0xFF}, Fall{-1.0L, 0x00}, Fall{1.0L, 51}, Fall{0.0L, 0}}) {
    TSeriellerPruefstand<TBTSIOS> p;
    TModulEmulator modul({0x10, 0x40, 0x41}, {{0x20, {0}}, {0x30, {0}}});
    p.com.Geraet = &modul;
    p.Setze({{9, f.wert}});
    p.Start();
    Kette(p, 2);
    EXPECT_EQ(modul.daten[0x41], f.raw) << double(f.wert);
  }
}

TEST(SerialModules, AModuleThatNeverAnswersStopsThePollButTheOutputTurnStillFlips) {
  TSeriellerPruefstand<TBTSIOS> p;
  TModulEmulator modul({0x10, 0x40, 0x41}, {{0x20, {0x01}}, {0x30, {255}}});
  modul.stumm = true;
  p.com.Geraet = &modul;
  p.Start();
  EXPECT_EQ(Kette(p, 3), (std::vector<TBytes>{{0x10, 0x00}, {0x20}})) << "one request, then silence";
  // The late answer comes while the analog frame has the turn; the digital
  // frame follows it, twice in a row.
  p.com.Senden(TBytes{0x01});
  // Passes 2 and 3 sent nothing but flipped the turn, so this fourth pass has the analog turn. It
  // takes the late byte, sets DI0 and sends nothing. The fifth then sends the digital frame,
  // together with 0x30 because the digital request has now been answered.
  EXPECT_TRUE(p.Pass().empty());
  EXPECT_EQ(p.Ausgang("DI0"), 5.0L);
  modul.stumm = false;
  EXPECT_EQ(p.Pass(), (std::vector<TBytes>{{0x10, 0x00}, {0x30}}));
}

TEST(SerialModules, SurplusReplyBytesAreTakenAsRepliesOnePerPassAndThePollGoesOn) {
  TSeriellerPruefstand<TBTCompuLab> p;
  // Two passes use up two reply bytes, while the one 0x40 request among them brings in three. The
  // surplus therefore stands in for the analog replies that are left empty here, and the poll does
  // not stall.
  TModulEmulator modul({0x48}, {{0x40, {0xFF, 0x00, 0x7F}}, {0x3A, {}}, {0x3C, {}}});
  p.com.Geraet = &modul;
  p.Start();
  EXPECT_NO_THROW(Kette(p, 12));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Pass().size(), 2u) << "an output frame and a request in every pass";
}

TEST(SerialModules, WithoutAComPortNothingIsSentAndTheOutputsStayZero) {
  for (int com : {0, 5}) {  // none chosen, or one the machine lacks
    TSeriellerPruefstand<TBTSIOS> p(com);
    p.Setze({{0, 5.0L}});
    p.Start();
    for (int i = 0; i < 4; ++i) p.bauteil.Berechne();
    EXPECT_TRUE(p.com.Rahmen().empty());
    for (TSignal a : p.bauteil.Ausgangswerte) EXPECT_EQ(a, 0.0L);
  }
}

TEST(SerialModules, SiosResetFramesReachTheModuleOnlyWhenThePortIsAlreadyOpen) {
  TSeriellerPruefstand<TBTSIOS> p;
  p.Setze({{0, 5.0L}});
  p.bauteil.SimStart();
  for (const auto& e : p.com.Protokoll()) EXPECT_NE(e.Art, TSimCom::Schreiben) << "the start finds the port closed";
  p.com.ProtokollLeeren();
  // These bytes are left over from before the reset. It has to discard them, or later passes would
  // take them for replies, and it sends zeros although input 0 is high.
  p.com.Senden(TBytes{1, 2, 3});
  p.Io().ResetHardware();
  EXPECT_EQ(p.com.Rahmen(), (std::vector<TBytes>{{0x10, 0x00}, {0x40, 0x00}, {0x41, 0x00}}));
  EXPECT_EQ(p.com.Wartend(), 0u);
}

TEST(SerialModules, EachFamilySetsItsLineAndLeavesTheControlFlagsAsTheSystemHasThem) {
  struct Fall {
    const char* klasse;
    uint8_t stopbits;
  };
  for (const Fall& f : {Fall{"TBTCompuLab", TWOSTOPBITS}, Fall{"TBTSIOS", TWOSTOPBITS}, Fall{"TBTRelaisSeriell", ONESTOPBIT}}) {
    TPortUmgebung umgebung;
    TSimComGeraete geraete;
    TSimCom& com = geraete.Port(4);
    // Set before the start, so that the check below can tell flags left alone from flags
    // overwritten by the driver.
    com.DCB.Flags = dcbBinary | dcbRtsEnable | dcbDtrEnable | dcbOutxCtsFlow;
    TPortTabelle tabelle;
    std::unique_ptr<TBTHardware> b;
    if (QLatin1String(f.klasse) == QLatin1String("TBTCompuLab")) b = std::make_unique<TBTCompuLab>();
    else if (QLatin1String(f.klasse) == QLatin1String("TBTSIOS")) b = std::make_unique<TBTSIOS>();
    else b = std::make_unique<TBTRelaisSeriell>();
    static_cast<TSerialInterface&>(*b->Interface).SetComIndex(4);
    b->SimStart();
    EXPECT_EQ(com.DCB.BaudRate, 19200u) << f.klasse;
    EXPECT_EQ(com.DCB.ByteSize, 8) << f.klasse;
    EXPECT_EQ(com.DCB.Parity, NOPARITY) << f.klasse;
    EXPECT_EQ(com.DCB.StopBits, f.stopbits) << f.klasse;
    EXPECT_EQ(com.DCB.Flags, dcbBinary | dcbRtsEnable | dcbDtrEnable | dcbOutxCtsFlow) << f.klasse;
    b->SimStop();
  }
}

TEST(SerialModules, TheRecordEndsInOneRawComByteAndARecordWithMissingPinsIsRefused) {
  TPortTabelle tabelle;
  TCompuLab a;
  a.SetComIndex(3);
  a.Ports[2]->Pins[0]->Beschreibung = QStringLiteral("Temperatur");
  const TBytes daten = Gespeichert(a);
  ASSERT_FALSE(daten.empty());
  EXPECT_EQ(daten.back(), 3);
  TCompuLab b;
  Laden(b, daten);
  EXPECT_EQ(b.ComIndex, 3);
  EXPECT_EQ(b.Ports[2]->Pins[0]->Beschreibung, "Temperatur");

  // The record now holds one pin fewer than c expects for that port, and loading must throw
  // instead of taking what follows for a pin.
  a.Ports[1]->Pins.pop_back();
  TCompuLab c;
  EXPECT_THROW(Laden(c, Gespeichert(a)), EReadError);
}

TEST(SerialRelayChain, TheCardCountIsClampedAndEachCardBringsEightNamedRelays) {
  struct Fall {
    int gesetzt, karten;
  };
  TPortTabelle tabelle;
  for (const Fall& f : {Fall{0, 1}, Fall{-3, 1}, Fall{12, 12}, Fall{60, 60}, Fall{61, 60}}) {
    TBTRelaisSeriell b;
    b.Relais().SetKartenAnz(f.gesetzt);
    // The component's input count is set separately from the card count, so the new pin count is
    // handed on here.
    b.SetEingangsAnz(b.Interface->EingangsPinAnz);
    EXPECT_EQ(b.Relais().KartenAnz(), f.karten) << f.gesetzt;
    EXPECT_EQ(b.EingangsAnz, 8 * f.karten) << f.gesetzt;
    EXPECT_EQ(b.AusgangsAnz, 0);
  }
  TSerRelais io;
  io.SetKartenAnz(12);
  // Pin 95 = 11 * 8 + 7 is the eighth relay on the twelfth card.
  EXPECT_EQ(io.GetEingangName(95), "12K8");
  EXPECT_EQ(io.GetEingangText(95), "Relais 8");
  EXPECT_EQ(io.Ports[11]->Name, "Relaiskarte 12");
}

TEST(SerialRelayChain, ACardIsWrittenOnlyWhenItsPatternChangesAlsoAcrossRuns) {
  TSeriellerPruefstand<TBTRelaisSeriell> p;
  p.bauteil.Relais().SetKartenAnz(12);
  p.bauteil.SetEingangsAnz(p.bauteil.Interface->EingangsPinAnz);
  p.eingaenge.assign(96, 0.0L);
  // The addresses are taken after the resize to 12 * 8 = 96 levels, since growing the vector may
  // move its elements.
  for (size_t i = 0; i < 96; ++i) p.bauteil.Quellen[i] = &p.eingaenge[i];
  p.bauteil.SimStart();
  EXPECT_EQ(p.com.Rahmen(), (std::vector<TBytes>{{0x01, 0x01, 0x00, 0x00}})) << "the chain is initialised";
  p.com.ProtokollLeeren();
  for (int i = 88; i < 96; ++i) p.eingaenge[size_t(i)] = 5.0L;
  // A frame is command, card, data and the XOR of these three. Inputs 88 to 95 belong to card 12 =
  // 0x0C, and 0x03 ^ 0x0C ^ 0xFF = 0xF0.
  EXPECT_EQ(p.Pass(), (std::vector<TBytes>{{0x03, 0x0C, 0xFF, 0xF0}}));
  EXPECT_TRUE(p.Pass().empty()) << "the same inputs again";
  p.eingaenge[0] = 5.0L;
  p.eingaenge[95] = 2.5L;  // exactly 2.5 is off
  // Cards 2 to 11 did not change and stay silent. Card 12 loses bit 7, so 0xFF becomes 0x7F and
  // the check byte 0x03 ^ 0x0C ^ 0x7F = 0x70.
  EXPECT_EQ(p.Pass(), (std::vector<TBytes>{{0x03, 0x01, 0x01, 0x03}, {0x03, 0x0C, 0x7F, 0x70}}));
  p.bauteil.SimStop();
  p.bauteil.SimStart();
  // Drops what the second start itself sent, so that the next check sees card patterns alone.
  p.com.ProtokollLeeren();
  EXPECT_TRUE(p.Pass().empty()) << "the cards keep their relays across the stop";
}

TEST(SerialRelayChain, OnAPortThatDidNotOpenNothingIsSentAndNoPatternIsTaken) {
  TSeriellerPruefstand<TBTRelaisSeriell> p(7);
  p.Setze({{0, 5.0L}});
  p.bauteil.SimStart();
  p.bauteil.Berechne();
  // Input 0 is high, so the pattern would be 0x01. Storing it without having sent it would make a
  // later pass on an open port see no change and leave the relay off.
  EXPECT_EQ(static_cast<TSerRelaisOutPort&>(*p.bauteil.Interface->Ports[0]).LetztesMuster, 0);
}

TEST(SerialRelayChain, TheRecordHoldsTheCardCountFirstAndTheComIndexLast) {
  TPortTabelle tabelle;
  TSerRelais a;
  a.SetKartenAnz(3);
  a.SetComIndex(2);
  a.Ports[2]->Pins[4]->Beschreibung = QStringLiteral("Pumpe");
  // Set to a non-zero value to show that the last pattern does not travel with the record: loading
  // builds new ports, which start at 0.
  static_cast<TSerRelaisOutPort&>(*a.Ports[0]).LetztesMuster = 0x55;
  const TBytes daten = Gespeichert(a);
  ASSERT_GE(daten.size(), 4u);
  EXPECT_EQ(daten[0], 2) << "an 8-bit integer";
  EXPECT_EQ(daten[1], 3);
  EXPECT_EQ(TBytes(daten.end() - 2, daten.end()), (TBytes{2, 2}));
  TSerRelais b;
  b.SetComIndex(1);
  Laden(b, daten);
  EXPECT_EQ(b.KartenAnz(), 3);
  EXPECT_EQ(b.EingangsPinAnz, 24);
  EXPECT_EQ(b.ComIndex, 2);
  EXPECT_EQ(b.Ports[2]->Pins[4]->Beschreibung, "Pumpe");
  EXPECT_EQ(static_cast<TSerRelaisOutPort&>(*b.Ports[0]).LetztesMuster, 0) << "the ports are new";
}

TEST(SerialRelayChain, TheDialogChangesTheCardCountAtOnceAndCancelBringsCountAndDescriptionsBack) {
  TPortTabelle tabelle;
  ScriptedDialogHost host;
  TBTRelaisSeriell b;
  b.Relais().SetKartenAnz(2);
  b.SetEingangsAnz(16);
  b.Interface->Ports[1]->Pins[0]->Beschreibung = QStringLiteral("Licht");
  b.Interface->PinsSammeln();
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TsRelDlg&>(d);
    EXPECT_EQ(dlg.AnzahlSpin->value(), 2);
    EXPECT_EQ(dlg.ComListe->count(), 20);
    // The spin box acts on the live component while the dialog is open, so a cancel has to rebuild
    // the two cards and not merely ignore the input.
    dlg.AnzahlSpin->setValue(5);
    EXPECT_EQ(b.Relais().KartenAnz(), 5) << "at once";
    EXPECT_EQ(dlg.PinEdit1->PortBox->count(), 5);
    // Selects the fifth card, which exists only since the change to 5. The cancel then removes the
    // very port the pin editor is showing.
    dlg.PinEdit1->ListBoxClick(4);
    return mrCancel;
  });
  b.Eigenschaften();
  EXPECT_EQ(b.Relais().KartenAnz(), 2);
  EXPECT_EQ(b.EingangsAnz, 16);
  EXPECT_EQ(b.Interface->Ports[1]->Pins[0]->Beschreibung, "Licht") << "the description survives the rebuild";

  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TsRelDlg&>(d);
    dlg.AnzahlSpin->setValue(3);
    dlg.ComListe->setCurrentIndex(9);
    dlg.OKBtn->click();
    return mrOk;
  });
  b.Eigenschaften();
  EXPECT_EQ(b.Relais().KartenAnz(), 3);
  EXPECT_EQ(b.EingangsAnz, 24);
  EXPECT_EQ(b.Relais().ComIndex, 9);
  // Input 23 = 2 * 8 + 7 is the last relay of the third card, so the component's inputs have
  // followed the new count.
  EXPECT_EQ(b.Eingaenge[23]->Name, "3K8");
}

TEST(SerialModules, TheSharedComDialogShowsEachDriversTextAndTakesTheComPort) {
  struct Fall {
    std::function<TBTHardware*()> neu;
    int sprache;
    const char* ersteZeile;
    int zeilen;
  };
  const Fall faelle[] = {
      {[] { return new TBTCompuLab; }, 0, "Das CompuLab-Interface wird", 7},
      {[] { return new TBTSIOS; }, 1, "A SIOS-Interface is connected", 9},
      {[] { return new TBTCSI7002; }, 0, "Das CSI 7002-Interface wird", 6},
      {[] { return new TBTELVInterface; }, 1, "The ELV PC-IO Interface is", 6},
  };
  TPortTabelle tabelle;
  ScriptedDialogHost host;
  const int sprache = Sprache;
  for (const Fall& f : faelle) {
    Sprache = f.sprache;
    // The factory returns a bare pointer, and the unique_ptr takes ownership here. The script
    // captures b by reference and runs within Eigenschaften, while b is still alive.
    std::unique_ptr<TBTHardware> b(f.neu());
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TCLabDlg&>(d);
      const QStringList zeilen = dlg.Memo1->toPlainText().split('\n');
      EXPECT_EQ(zeilen.value(0), f.ersteZeile);
      EXPECT_EQ(zeilen.size(), f.zeilen) << f.ersteZeile;
      EXPECT_EQ(dlg.ComListe->currentIndex(), 0);
      // The pin editor offers one entry per port of the driver at hand, so the number is taken
      // from the interface rather than from the table.
      EXPECT_EQ(dlg.PinEdit1->PortBox->count(), int(b->Interface->Ports.size()));
      dlg.ComListe->setCurrentIndex(12);
      dlg.Button2->click();
      return mrOk;
    });
    b->Eigenschaften();
    EXPECT_EQ(static_cast<TSerialInterface&>(*b->Interface).ComIndex, 12) << f.ersteZeile;
    EXPECT_EQ(host.dialogTitles.back(), b->Interface->Name);
  }
  Sprache = sprache;
}
