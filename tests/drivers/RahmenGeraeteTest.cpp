/*
 * Tests three interfaces that exchange framed messages over a COM port: the CSI 7002, the PC-IO 16
 * and the M232. An emulator set as the port's Geraet receives each frame and queues its answer,
 * which the component reads a byte at a time over later passes. Pass returns the frames sent in
 * that pass, so the expected lists show the timing as well as the bytes. The emulator has to be
 * attached before the frame it should answer.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "DialogHost.h"
#include "M232.h"
#include "M232Dlg.h"
#include "PinEdit.h"
#include "RahmenInterface.h"
#include "ScriptedDialogHost.h"
#include "SeriellerPruefstand.h"
#include "Stream.h"

namespace {
// A CSI 7002 or PC-IO 16: acknowledges set frames with 04 and answers read
// frames with the bytes the test gives it.
class TRahmenEmulator : public TComEmulator {
 public:
  TRahmenEmulator(uint8_t setzen, uint8_t lesen) : setzen_(setzen), lesen_(lesen) {}
  void Empfangen(TSimCom& port, const TBytes& bytes) override {
    if (bytes.size() < 2 || bytes[0] != 0x01) return;
    // Turning quittieren off silences only this acknowledgement; read frames and the 53 start
    // frame are still answered.
    if (bytes[1] == setzen_ && quittieren) port.Senden(quittung);
    if (bytes[1] == lesen_) port.Senden(antwort);
    if (bytes[1] == 0x53) port.Senden(TBytes{0x04});
  }
  bool quittieren = true;
  TBytes quittung{0x04};
  TBytes antwort{0x01, 0x00, 0x04};

 private:
  uint8_t setzen_, lesen_;
};

// The M232: acknowledges outputs with 06, answers the digital read with two
// hex digits and each analog channel with three.
class TM232Emulator : public TComEmulator {
 public:
  void Empfangen(TSimCom& port, const TBytes& b) override {
    // Three bytes are the shortest frame used here, the digital read 01 w 0D, and b[2] exists from
    // there on.
    if (b.size() < 3 || b[0] != 0x01) return;
    if (b[1] == 'W') port.Senden("\x06");
    if (b[1] == 'w') port.Senden(digital + "\x06");
    // The channel comes as a digit, and the remainder keeps it inside the six answers.
    if (b[1] == 'a') port.Senden(analog[size_t(b[2] - '0') % 6] + "\x06");
  }
  std::string digital = "00";
  std::string analog[6] = {"000", "000", "000", "000", "000", "000"};
};

TBytes Gespeichert(TIOInterface& io) {
  TMemoryStream s;
  TWriter w(s);
  io.WriteDaten(s, w);
  return TBytes(s.Memory(), s.Memory() + s.Size());
}

void Laden(TIOInterface& io, const TBytes& daten) {
  TMemoryStream s;
  s.Write(daten.data(), int64_t(daten.size()));
  s.SetPosition(0);
  TReader r(s);
  io.ReadDaten(s, r);
}

// Keeps one entry per pass, also for passes that sent nothing, so that waiting passes show up as
// empty lists.
template <class T>
std::vector<std::vector<TBytes>> Paesse(TSeriellerPruefstand<T>& p, int n) {
  std::vector<std::vector<TBytes>> alle;
  for (int i = 0; i < n; ++i) alle.push_back(p.Pass());
  return alle;
}
using TPaesse = std::vector<std::vector<TBytes>>;
}  // namespace

TEST(FramedInterfaces, Csi7002StuffsItsRelayByteAndCheckByte) {
  struct Fall {
    uint8_t relais;
    TBytes rahmen;
  };
  // The bytes 01, 04 and 10 also occur as control bytes, so as data they are sent as 10 followed
  // by the byte plus 10. The check byte is the XOR of 01, 41 and the plain data: for relay byte 10
  // the data goes out as 10 20, and 01 ^ 41 ^ 10 gives 50.
  for (const Fall& f : {Fall{0x01, {0x01, 0x41, 0x10, 0x11, 0x41, 0x04}}, Fall{0x40, {0x01, 0x41, 0x40, 0x00, 0x04}},
                        Fall{0x04, {0x01, 0x41, 0x10, 0x14, 0x44, 0x04}},
                        Fall{0x10, {0x01, 0x41, 0x10, 0x20, 0x50, 0x04}}, Fall{0x00, {0x01, 0x41, 0x00, 0x40, 0x04}}}) {
    TSeriellerPruefstand<TBTCSI7002> p;
    for (int i = 0; i < 8; ++i) p.eingaenge[size_t(i)] = (f.relais >> i) & 1 ? 5.0L : 0.0L;
    p.Start();
    EXPECT_EQ(p.Pass(), std::vector<TBytes>{f.rahmen}) << int(f.relais) << ": sent on the first pass, even when 0";
  }
}

TEST(FramedInterfaces, Csi7002SendsOnChangeReadsOneAnswerBytePerPassAndDecodesTheStuffedInputByte) {
  TSeriellerPruefstand<TBTCSI7002> p;
  TRahmenEmulator csi(0x41, 0x44);
  csi.antwort = {0x01, 0x10, 0x14, 0x04};
  p.com.Geraet = &csi;
  ASSERT_EQ(p.bauteil.EingangsAnz, 8);
  ASSERT_EQ(p.bauteil.AusgangsAnz, 8);
  p.Start();
  const TBytes setzen = {0x01, 0x41, 0x00, 0x40, 0x04}, lesen = {0x01, 0x44, 0x45, 0x04};
  // Pass 1 sends the outputs. Pass 2 reads the 04 and sends the read frame at once, passes 3 to 6
  // take the four answer bytes, and pass 7 asks again because no output has changed.
  EXPECT_EQ(Paesse(p, 7), (TPaesse{{setzen}, {lesen}, {}, {}, {}, {}, {lesen}}))
      << "the acknowledgement turns to the inputs at once; unchanged outputs are not sent again";
  // In the answer 10 14 stands for 04, which is bit 2 and so IN3.
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(p.Ausgang(QStringLiteral("IN%1").arg(i).toLatin1()), i == 3 ? 5.0L : 0.0L) << i;
  p.eingaenge[7] = 5.0L;
  // The four answer bytes still due take four passes. Only then does the new relay byte 80 go out,
  // with check byte 01 ^ 41 ^ 80 = C0.
  EXPECT_EQ(Paesse(p, 6), (TPaesse{{}, {}, {}, {}, {{0x01, 0x41, 0x80, 0xC0, 0x04}}, {lesen}}))
      << "the answer under way is read to its end first";
}

TEST(FramedInterfaces, PcIo16AnnouncesItselfAtStartAndStuffsBothOutputBytes) {
  TSeriellerPruefstand<TBTELVInterface> p;
  TRahmenEmulator pcio(0x43, 0x46);
  pcio.antwort = {0x01, 0x10, 0x90, 0x05, 0x33, 0x04};
  p.com.Geraet = &pcio;
  ASSERT_EQ(p.bauteil.EingangsAnz, 16);
  ASSERT_EQ(p.bauteil.AusgangsAnz, 16);
  EXPECT_EQ(p.bauteil.Interface->GetEingangText(9), "OUT B1 - Pin 16");
  p.Setze({{0, 5.0L}});
  p.bauteil.SimStart();
  EXPECT_EQ(p.com.Rahmen(), (std::vector<TBytes>{{0x01, 0x53, 0x52, 0x04}}));
  p.com.ProtokollLeeren();
  const TBytes lesen = {0x01, 0x46, 0x47, 0x04};
  // Here a replaced byte gets 80 added, not 10: output byte 01 goes out as 10 81, and 10 90 in the
  // answer means 10. Pass 1 already finds the start frame's 04, passes 2 to 7 take the six answer
  // bytes, and pass 8 sends the outputs.
  EXPECT_EQ(Paesse(p, 9),
            (TPaesse{{lesen}, {}, {}, {}, {}, {}, {}, {{0x01, 0x43, 0x10, 0x81, 0x00, 0x43, 0x04}}, {lesen}}))
      << "the start frame's acknowledgement hands the turn to the inputs";
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.Ausgang(QStringLiteral("IA%1").arg(i).toLatin1()), i == 4 ? 5.0L : 0.0L) << i;
    EXPECT_EQ(p.Ausgang(QStringLiteral("IB%1").arg(i).toLatin1()), i == 0 || i == 2 ? 5.0L : 0.0L) << i;
  }
}

TEST(FramedInterfaces, GarbledOrMissingAnswersNeitherHangNorCorruptThePins) {
  struct Fall {
    const char* was;
    TBytes quittung, antwort;
    int eingaenge;  // the input byte decoded, -1: the pins keep their values
  };
  const Fall faelle[] = {
      {"noise before the acknowledgement is dropped", {0x15, 0x99, 0x04}, {0x01, 0x03, 0x04}, 0x03},
      {"an answer too short for its data", {0x04}, {0x04}, -1},
      {"the end byte read as a replacement gives 10", {0x04}, {0x01, 0x10, 0x04}, 0x10},
      {"a long answer is cut, its data still read", {0x04}, {0x01, 0x03, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0x04}, 0x03},
  };
  for (const Fall& f : faelle) {
    TSeriellerPruefstand<TBTCSI7002> p;
    TRahmenEmulator csi(0x41, 0x44);
    csi.quittung = f.quittung;
    csi.antwort = f.antwort;
    p.com.Geraet = &csi;
    p.Start();
    // Sets IN6 by hand, so that pins left alone (20) can be told from pins set to zero by a bad
    // answer.
    p.bauteil.Interface->Ports[1]->Pins[5]->Wert = 5.0L;
    // Enough passes for the longest answer, 15 bytes at one per pass, to come round more than
    // once.
    for (int i = 0; i < 40; ++i) p.Pass();
    const int erwartet = f.eingaenge < 0 ? 0x20 : f.eingaenge;
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(p.Ausgang(QStringLiteral("IN%1").arg(i + 1).toLatin1()), (erwartet >> i) & 1 ? 5.0L : 0.0L)
          << f.was << ", IN" << i + 1;
    // Bounds the bytes still unread, so that answers do not pile up behind the component.
    EXPECT_LE(p.com.Wartend(), 16u) << f.was;
  }
  TSeriellerPruefstand<TBTCSI7002> p;
  TRahmenEmulator stumm(0x41, 0x44);
  stumm.quittieren = false;
  p.com.Geraet = &stumm;
  p.Start();
  EXPECT_EQ(p.Pass().size(), 1u);
  // The output changes while the 04 is still missing, and sending it now would overlap the open
  // frame.
  p.Setze({{0, 5.0L}});
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(p.Pass().empty()) << "no acknowledgement: the change waits";
}

TEST(FramedInterfaces, WithoutAnOpenPortNothingRaisesAndThePcIo16Rests) {
  TSeriellerPruefstand<TBTCSI7002> csi(0);
  TSeriellerPruefstand<TBTELVInterface> pcio(6);
  EXPECT_NO_THROW({
    csi.Start();
    pcio.Start();
    for (int i = 0; i < 5; ++i) {
      csi.bauteil.Berechne();
      pcio.bauteil.Berechne();
    }
  });
  EXPECT_TRUE(pcio.com.Rahmen().empty());
  EXPECT_EQ(static_cast<TRahmenInterface&>(*pcio.bauteil.Interface).Zustand, 0);
}

TEST(FramedInterfaces, EachInterfaceSetsItsLine) {
  struct Fall {
    const char* klasse;
    uint32_t baud;
    uint8_t paritaet, stopbits;
  };
  for (const Fall& f : {Fall{"CSI", 38400, ODDPARITY, TWOSTOPBITS}, Fall{"PCIO", 38400, ODDPARITY, TWOSTOPBITS},
                        Fall{"M232", 2400, NOPARITY, ONESTOPBIT}}) {
    TPortUmgebung umgebung;
    TSimComGeraete geraete;
    TSimCom& com = geraete.Port(2);
    TPortTabelle tabelle;
    std::unique_ptr<TBTHardware> b;
    if (QLatin1String(f.klasse) == QLatin1String("CSI")) b = std::make_unique<TBTCSI7002>();
    else if (QLatin1String(f.klasse) == QLatin1String("PCIO")) b = std::make_unique<TBTELVInterface>();
    else b = std::make_unique<TBTM232>();
    // The port has to be chosen before SimStart, which opens it and sets its line.
    static_cast<TSerialInterface&>(*b->Interface).SetComIndex(2);
    b->SimStart();
    EXPECT_EQ(com.DCB.BaudRate, f.baud) << f.klasse;
    EXPECT_EQ(com.DCB.ByteSize, 8) << f.klasse;
    EXPECT_EQ(com.DCB.Parity, f.paritaet) << f.klasse;
    EXPECT_EQ(com.DCB.StopBits, f.stopbits) << f.klasse;
    b->SimStop();
  }
}

TEST(FramedInterfaces, M232RunsOutputsDigitalInputsAndAnalogChannelsInTurn) {
  TSeriellerPruefstand<TBTM232> p;
  TM232Emulator m232;
  m232.digital = "A5";
  m232.analog[0] = "3FF";
  m232.analog[1] = "200";
  p.com.Geraet = &m232;
  ASSERT_EQ(p.bauteil.EingangsAnz, 0);
  ASSERT_EQ(p.bauteil.AusgangsAnz, 14);
  p.bauteil.SimStart();
  EXPECT_EQ(p.com.Rahmen(), (std::vector<TBytes>{{0x01, 'M', '0', 0x0D}}));
  p.com.ProtokollLeeren();
  const TBytes setzen = {0x01, 'W', 'F', 'F', 0x0D}, digital = {0x01, 'w', 0x0D};
  // The 06 and the next frame fall into different passes here: set, 06, digital read, then three
  // passes for A, 5 and 06, analog read, and four passes for its answer. The outputs are then sent
  // again although nothing changed. They read FF because all eight lines are inputs.
  EXPECT_EQ(Paesse(p, 12), (TPaesse{{setzen}, {}, {digital}, {}, {}, {}, {{0x01, 'a', '0', 0x0D}}, {}, {}, {}, {}, {setzen}}))
      << "one byte of an answer per pass";
  // Exactly enough to finish the next round: one for the 06, four for the digital read and five
  // for channel 1.
  Paesse(p, 10);
  // A step is 5 V / 1024: 3FF is 1023 and gives about 4.995 V, and 200 is 512 and gives 2.5 V.
  EXPECT_EQ(p.Ausgang("AN0"), 1023.0L * 5.0L / 1024.0L);
  EXPECT_EQ(p.Ausgang("AN1"), 2.5L);
  // A5 with bit 0 first.
  const TSignal bits[8] = {5, 0, 5, 0, 0, 5, 0, 5};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.Ausgang(QStringLiteral("I0%1").arg(i).toLatin1()), bits[i]) << i;
}

TEST(FramedInterfaces, M232LinesSwitchedInTheDialogMoveTheirPinsAndCancelMovesThemBack) {
  TPortTabelle tabelle;
  ScriptedDialogHost host;
  TBTM232 b;
  auto& io = static_cast<TM232&>(*b.Interface);
  io.Eingang().Pins[2]->Beschreibung = QStringLiteral("Taster");
  io.PinsSammeln();
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TM232Dlg&>(d);
    // Each line has two neighbouring buttons: index 2n makes line n an input and 2n + 1 an output.
    EXPECT_TRUE(dlg.RadioButton[10]->isChecked()) << "line 5 shows as input";
    dlg.RadioButton[11]->click();  // tag 12: line 5 as output
    dlg.RadioButton[5]->click();   // tag 6: line 2 as output
    // The clicks have already moved pins by now, so cancelling must move them back, not just drop
    // the dialog's values.
    return mrCancel;
  });
  b.Eigenschaften();
  EXPECT_EQ(b.EingangsAnz, 0);
  ASSERT_EQ(io.Eingang().Pins.size(), 8u);
  EXPECT_EQ(io.Eingang().Pins[2]->Beschreibung, "Taster") << "the pin comes back with its description";
  EXPECT_TRUE(io.Ausgang().Pins.empty());

  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TM232Dlg&>(d);
    dlg.RadioButton[11]->click();
    dlg.ComListe->setCurrentIndex(3);
    dlg.OKBtn->click();
    return mrOk;
  });
  b.Eigenschaften();
  // A device output is an input of the component in the circuit, so switching one line turns 0 and
  // 14 into 1 and 13.
  EXPECT_EQ(b.EingangsAnz, 1);
  EXPECT_EQ(b.AusgangsAnz, 13);
  EXPECT_EQ(b.Eingaenge[0]->Name, "I05");
  QStringList namen;
  for (auto& pin : io.Eingang().Pins) namen << pin->Name;
  // I05 has left the list, and the other pins keep their order.
  EXPECT_EQ(namen, (QStringList{"I00", "I01", "I02", "I03", "I04", "I06", "I07"}));
  EXPECT_EQ(io.ComIndex, 3);
}

TEST(FramedInterfaces, M232OutputByteSetsEveryBitButTheLowOutputLines) {
  TSeriellerPruefstand<TBTM232> p;
  auto& io = static_cast<TM232&>(*p.bauteil.Interface);
  for (int n = 0; n < 4; ++n) io.SetzeRichtung(n, false);
  io.PinsSammeln();
  // The directions were changed without the dialog, so the component's input count and its sources
  // must be brought into line by hand.
  p.bauteil.SetEingangsAnz(io.EingangsPinAnz);
  // Must come before the addresses are taken below, since resizing the vector could move its
  // elements.
  p.eingaenge.assign(4, 0.0L);
  for (size_t i = 0; i < 4; ++i) p.bauteil.Quellen[i] = &p.eingaenge[i];
  p.eingaenge[0] = 5.0L;
  p.Start();
  EXPECT_EQ(p.Pass(), (std::vector<TBytes>{{0x01, 'W', 'F', '1', 0x0D}}));
}

TEST(FramedInterfaces, M232RecordKeepsTheSplitAndRefusesFlagsThatDoNotMatchThePins) {
  TPortTabelle tabelle;
  TM232 a;
  a.SetComIndex(4);
  a.SetzeRichtung(5, false);
  a.PinsSammeln();
  const TBytes daten = Gespeichert(a);
  TM232 b;
  Laden(b, daten);
  EXPECT_EQ(b.ComIndex, 4);
  EXPECT_FALSE(b.Richtung[5]);
  EXPECT_EQ(b.EingangsPinAnz, 1);
  EXPECT_EQ(b.GetEingangName(0), "I05");

  TBytes falsch = daten;
  falsch[falsch.size() - 3] = 9;  // line 5 back to an input, its pin still an output
  TM232 c;
  EXPECT_THROW(Laden(c, falsch), EReadError);
}

TEST(FramedInterfaces, M232BeginsARunByWaitingForAnAcknowledgementTheLastRunLeftOpen) {
  TSeriellerPruefstand<TBTM232> p;
  TM232Emulator m232;
  p.Start();
  // No emulator is attached yet, so the acknowledgement stays due when the run stops.
  EXPECT_EQ(p.Pass().size(), 1u) << "the output frame, unanswered";
  p.bauteil.SimStop();
  p.com.Geraet = &m232;
  p.Start();
  EXPECT_TRUE(p.Pass().empty()) << "still waiting for the 06";
  p.com.Senden("\x06");
  // This pass only takes in the 06; the next frame follows one pass later.
  EXPECT_TRUE(p.Pass().empty());
  EXPECT_EQ(p.Pass(), (std::vector<TBytes>{{0x01, 'w', 0x0D}}));
}
