/*
 * Tests the byte notation and the serial send and receive components against simulated COM ports.
 * A test sets input levels, runs calculation passes and then looks at the bytes the port received
 * or at the component's outputs. Sending and arming both hang on a falling edge, so a level must
 * be high in one pass before a low one has any effect. Settings are made before the start, which
 * forgets the earlier input level. The last test wires a sender and a receiver on a sheet with a
 * loop-back plug and repeats the run after storing and loading it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ClassRegistry.h"
#include "GSerialHelfer.h"
#include "HexFkt.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Stream.h"

// Tokens are separated by blanks; $ starts a hex byte and quotes enclose text. Unusable tokens
// still give one byte, 0, as with "300" or "$zz". Surplus hex digits are dropped, so "$123" gives
// 0x12, while "1a2" skips the letter and gives 12. An unclosed quote runs to the end of the text.
TEST(Bytefolge, TheNotationGivesItsBytes) {
  struct Fall {
    const char* text;
    std::vector<uint8_t> bytes;
  } faelle[] = {
      {"13 10", {13, 10}},
      {"$0D $0A", {13, 10}},
      {"$0d", {13}},
      {"$123", {0x12}},
      {"$d", {13}},
      {"$", {0}},
      {"$zz", {0}},
      {"300", {0}},
      {"abc", {0}},
      {"1a2", {12}},
      {"99999999999999999999", {0}},
      {"\"A\" $41", {65, 65}},
      {"\"HALLO\" 13", {'H', 'A', 'L', 'L', 'O', 13}},
      {"\"HAL", {'H', 'A', 'L'}},
      {"\"A B\"13", {'A', ' ', 'B', 13}},
      {"\"\"", {}},
      {"   ", {}},
      {"", {}},
      {"  7   8 ", {7, 8}},
      {"\"\xE2\x82\xAC\"", {0x80}},  // the euro sign in Windows-1252
  };
  for (const Fall& f : faelle) {
    std::vector<uint8_t> puffer;
    const int n = ParseBytefolge(QString::fromUtf8(f.text), puffer);
    ASSERT_EQ(n, int(f.bytes.size())) << f.text;
    // The buffer is one byte longer than the returned count because of a closing 0. Callers must
    // go by the count, since 0 is also a valid data byte.
    ASSERT_EQ(puffer.size(), f.bytes.size() + 1) << f.text;
    EXPECT_EQ(puffer.back(), 0) << "terminated: " << f.text;
    puffer.pop_back();
    EXPECT_EQ(puffer, f.bytes) << f.text;
  }
}

TEST(Bytefolge, StopsAt256Bytes) {
  QStringList tokens;
  // Values repeat after 199 so that each stays a valid byte. The last one kept is token 255, which
  // is 255 % 200 = 55.
  for (int i = 0; i < 300; ++i) tokens << QString::number(i % 200);
  const std::vector<uint8_t> b = Bytefolge(tokens.join(' '));
  ASSERT_EQ(b.size(), 256u);
  EXPECT_EQ(b[255], 255 % 200);
  EXPECT_EQ(Bytefolge(QLatin1Char('"') + QString(400, 'x')).size(), 256u);
  // 255 times x leaves room for one more byte, so "yz" is cut after the y.
  const std::vector<uint8_t> b2 = Bytefolge(QLatin1Char('"') + QString(255, 'x') + QStringLiteral("\" \"yz\""));
  ASSERT_EQ(b2.size(), 256u) << "cut inside a quoted token";
  EXPECT_EQ(b2.back(), 'y');
}

TEST(Bytefolge, HexPreviewAndNibbles) {
  EXPECT_EQ(HexVorschau({0x02, 0xAB, 0}), " 02 AB 00");
  EXPECT_EQ(HexVorschau({}), "");
  EXPECT_EQ(HiNibble(0xA5), 0xA);
  EXPECT_EQ(LoNibble(0xA5), 0x5);
  // Foreign characters are skipped and the first two hex digits count: 1 and 2 are taken, 3 is
  // ignored. In the decimal form "2-5-5" reads as 255, while 256 no longer fits a byte and gives
  // 0.
  EXPECT_EQ(HexByte("x1y2z3"), 0x12);
  EXPECT_EQ(DezByte("2-5-5"), 255);
  EXPECT_EQ(DezByte("256"), 0);
}

TEST(GSerialBauteile, PinsDesignatorsAndTitles) {
  struct Fall {
    const char* klasse;
    const char* bezeichner;
    const char* titel;
    QStringList eingaenge, ausgaenge;  // from pin 0
  };
  // Data bits come first in ascending order and |SND last. The tests rely on this when they put
  // bit i on input i and the edge on the last input. The byte receiver lists its outputs the other
  // way round, from DI7 down to DI0.
  const QStringList bits = {"DO0", "DO1", "DO2", "DO3", "DO4", "DO5", "DO6", "DO7", "|SND"};
  const QStringList folge = {"DS0", "DS1", "DS2", "DS3", "DS4", "DS5", "DS6", "DS7", "|SND"};
  const Fall faelle[] = {
      {"TBTCOM_SendByte", "CBS", "Byte senden", bits, {}},
      {"TBTCOM_SendText", "CTS", "Bytefolge senden", folge, {}},
      {"TBTCOM_SendValue", "CVS", "COM", {"Z", "|SND"}, {}},
      {"TBTCOM_ReceiveByte", "CRB", "Byte empfangen", {"|REC"},
       {"BSY", "DI7", "DI6", "DI5", "DI4", "DI3", "DI2", "DI1", "DI0"}},
      {"TBTCOM_ReceiveValue", "CRV", "COM", {"|REC"}, {"BSY", "Z"}},
  };
  // Creation by name needs the classes registered first.
  RegisterComBauteile();
  for (const Fall& f : faelle) {
    std::unique_ptr<TPersistent> obj(CreateByName(f.klasse));
    auto* k = dynamic_cast<TBTHardware*>(obj.get());
    ASSERT_TRUE(k) << f.klasse;
    EXPECT_STREQ(k->ClassParentName(), "TBTHardware") << "its settings open when it is placed";
    EXPECT_EQ(k->Bezeichner, f.bezeichner);
    EXPECT_EQ(k->Titel, f.titel);
    QStringList ein, aus;
    for (auto& p : k->Eingaenge) ein << p->Name;
    for (auto& p : k->Ausgaenge) aus << p->Name;
    EXPECT_EQ(ein, f.eingaenge) << f.klasse;
    EXPECT_EQ(aus, f.ausgaenge) << f.klasse;
    EXPECT_EQ(k->Interface->Name, "serielle Schnittstelle");
  }
}

TEST(GSerialBauteile, TheKindSetsTheSuffixAndKeepsThePrefix) {
  TComInterface io;
  EXPECT_EQ(io.Art, TComInterface::EmpfangeByte);
  io.SetPrefixText("$02");
  struct Fall {
    int art;
    const char* suffix;
    int eingaenge;
  } faelle[] = {{1, "13 10", 9}, {0, "", 9}, {2, "13 10", 2}, {4, "13 10", 0}, {3, "13 10", 0}, {7, "13 10", 0}};
  // The cases run on one object in this order, so each starts from the state the previous kind
  // left. Kind 0 empties the suffix and kind 2 must bring 13 10 back. The final 7 is unknown and
  // must leave what kind 3 had set.
  for (const Fall& f : faelle) {
    io.SetArt(f.art);
    EXPECT_EQ(io.SuffixText(), f.suffix) << f.art;
    EXPECT_EQ(io.EingangsPinAnz, f.eingaenge) << f.art;
    EXPECT_EQ(io.PrefixText(), "$02");
    EXPECT_EQ(io.Prefix, std::vector<uint8_t>{2});
  }
  // The byte form must follow the text whenever the kind changes, since the two are kept side by
  // side.
  EXPECT_EQ(io.Suffix, (std::vector<uint8_t>{13, 10}));
  EXPECT_EQ(io.Art, 3) << "an unknown kind changes nothing";
}

using GSerialSenden = GSerialUmgebung;

// Prefix, data and suffix reach the port as three separate writes. With both texts empty a single
// write remains.
TEST_F(GSerialSenden, AFallingEdgeOfSndSendsTheDataFramedByPrefixAndSuffix) {
  TSimCom& com = geraete.Port(2);
  TGetrieben<TBTCOM_SendByte> s;
  s.Io().SetComIndex(2);
  s.Io().SetPrefixText("$02");
  s.Io().SetSuffixText("\"E\" 3");
  s.k.SimStart();
  s.Byte(0x81);
  s.Flanke();
  EXPECT_EQ(com.Rahmen(), (std::vector<std::vector<uint8_t>>{{0x02}, {0x81}, {'E', 3}}));
  // The log grows with each write, so it is emptied before the second frame is compared.
  com.ProtokollLeeren();
  s.Io().SetPrefixText("");
  s.Io().SetSuffixText("");
  s.Byte(0x7E);
  s.Flanke();
  EXPECT_EQ(com.Rahmen(), (std::vector<std::vector<uint8_t>>{{0x7E}})) << "no empty frame writes";
  s.k.SimStop();
}

TEST_F(GSerialSenden, OnlyAFallingEdgeSends) {
  TSimCom& com = geraete.Port(1);
  TGetrieben<TBTCOM_SendByte> s;
  s.Io().SetComIndex(1);
  // With no source the input counts as high. Two passes without a write show that this level alone
  // causes nothing; it also provides the high level from which the first 0.0 below falls.
  s.k.Quellen.back() = nullptr;  // open: high
  s.k.SimStart();
  s.k.Berechne();
  s.k.Berechne();
  EXPECT_TRUE(com.Geschrieben().empty()) << "an open input is high";
  s.k.Quellen.back() = &s.ein.back();
  // Levels of |SND pass by pass and whether the pass sends.
  const std::pair<TSignal, bool> folge[] = {{0.0L, true}, {0.0L, false}, {2.5L, false}, {2.6L, false},
                                            {2.5L, true}, {5.0L, false}, {5.0L, false}, {1.0L, true}};
  for (const auto& [pegel, sendet] : folge) {
    // The size before the pass is compared with the size after it, because the log is not cleared
    // in between. The threshold lies above 2.5: coming from 0.0, 2.5 is still low, 2.6 is high,
    // and going back to 2.5 is a falling edge.
    const size_t vorher = com.Geschrieben().size();
    s.ein.back() = pegel;
    s.k.Berechne();
    EXPECT_EQ(com.Geschrieben().size() > vorher, sendet) << double(pegel);
  }
  s.k.SimStop();
  // The last pass before the stop was low and so is the first one after the start. Without a
  // remembered high level this is no edge, and the count stays at the three bytes sent in the
  // loop.
  s.k.SimStart();
  s.ein.back() = 0.0L;
  s.k.Berechne();
  EXPECT_EQ(com.Geschrieben().size(), 3u) << "a start forgets the level before it";
}

TEST_F(GSerialSenden, TheSequenceThatTheDataInputsSelect) {
  TSimCom& com = geraete.Port(3);
  TGetrieben<TBTCOM_SendText> s;
  s.Io().SetComIndex(3);
  auto& port = static_cast<TComBytefolgeOutPort&>(s.Io().Port());
  // One heading plus one sequence for each of the 256 data bytes, hence the 1 + in the indices
  // below.
  ASSERT_EQ(port.Folgen.size(), 257);
  EXPECT_EQ(port.Folgen[0], " Definition");
  port.Folgen[1 + 5] = "\"AB\" $FF";
  // An unclosed quote followed by 300 characters, more than a sequence may hold. 256 of them are
  // sent, and the suffix is added after that limit.
  port.Folgen[1 + 255] = QString(300, 'z').prepend('"');
  s.k.SimStart();
  struct Fall {
    uint8_t auswahl;
    std::vector<uint8_t> erwartet;
  } faelle[] = {{5, {'A', 'B', 0xFF, 13, 10}}, {6, {13, 10}}, {255, {}}};
  // Data byte 6 has no sequence and sends the suffix alone. The expectation for 255 is filled in
  // here because it is too long for the table: 256 times z, then 13 10.
  faelle[2].erwartet.assign(256, 'z');
  faelle[2].erwartet.insert(faelle[2].erwartet.end(), {13, 10});
  for (const Fall& f : faelle) {
    com.ProtokollLeeren();
    s.Byte(f.auswahl);
    s.Flanke();
    EXPECT_EQ(com.Geschrieben(), f.erwartet) << int(f.auswahl);
  }
  s.k.SimStop();
}

// Format 1 pads with zeros: 12.5 with 5 and 3 places gives a sign place, 00012, a comma and 500.
// Format 3 pads with blanks and puts the minus next to the digits. A number that does not fit
// fills its field with >: 1234.5 with 3 and 2 places gives 3 + 1 + 2 = 6 of them. Format 0 sends
// nothing.
TEST_F(GSerialSenden, TheValueAsTheNumberFormatterWritesIt) {
  TSimCom& com = geraete.Port(5);
  TGetrieben<TBTCOM_SendValue> s;
  s.Io().SetComIndex(5);
  // The default suffix 13 10 is removed so that the log holds the number's text alone.
  s.Io().SetSuffixText("");
  auto& port = static_cast<TComZahlOutPort&>(s.Io().Port());
  EXPECT_EQ(port.Format, 1);
  EXPECT_EQ(port.Stellen, 5);
  EXPECT_EQ(port.VorKomma, 5);
  EXPECT_EQ(port.NachKomma, 3);
  struct Fall {
    uint8_t format, stellen, vor, nach;
    double wert;
    std::string text;
  } faelle[] = {
      {1, 5, 5, 3, 12.5, " 00012,500"},
      {3, 5, 5, 3, -12.5, "   -12,500"},
      {1, 5, 3, 2, 1234.5, " >>>>>>"},
      {1, 5, 2, 0, 99, " 99"},
      {4, 4, 9, 9, 3.14159, " 3,141"},  // significant digits: Stellen, not VorKomma
      {0, 5, 5, 3, 1.0, ""},
      {1, 12, 12, 12, -1e300, "-" + std::string(25, '>')},
  };
  s.k.SimStart();
  for (const Fall& f : faelle) {
    // The port's fields are changed while the run goes on. The next edge already uses them, so no
    // restart is needed between cases.
    port.Format = f.format;
    port.Stellen = f.stellen;
    port.VorKomma = f.vor;
    port.NachKomma = f.nach;
    s.ein[0] = f.wert;
    com.ProtokollLeeren();
    s.Flanke();
    EXPECT_EQ(com.Geschrieben(), Bytes(f.text)) << f.wert;
  }
  // Values the formatter cannot write as digits still give a short text.
  for (uint8_t format : {1, 3, 4, 8})
    for (long double wert : {std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::infinity(),
                             -1e4000L, 1e4000L}) {
      port.Format = format;
      s.ein[0] = wert;
      com.ProtokollLeeren();
      s.Flanke();
      // Only the length is checked here; what the text says for infinity or a non-number is left
      // open.
      EXPECT_LE(com.Geschrieben().size(), 30u) << int(format) << " " << double(wert);
    }
  // 40 places, a comma, 10 decimals and the sign would need 52 characters, well over the limit of
  // 30.
  port.Format = 1;
  port.VorKomma = 40;
  port.NachKomma = 10;
  s.ein[0] = 1.0;
  com.ProtokollLeeren();
  s.Flanke();
  EXPECT_EQ(com.Geschrieben().size(), 30u) << "cut to 30 characters";
  s.k.SimStop();
}

TEST_F(GSerialSenden, WithoutAPortNothingHappensAndNothingIsRaised) {
  TGetrieben<TBTCOM_SendByte> ohne;
  TGetrieben<TBTCOM_SendValue> fehlt;
  fehlt.Io().SetComIndex(7);  // no such port on this machine
  EXPECT_NO_THROW({
    ohne.k.SimStart();
    fehlt.k.SimStart();
    for (int i = 0; i < 4; ++i) {
      ohne.Flanke();
      fehlt.Flanke();
    }
    ohne.k.SimStop();
    fehlt.k.SimStop();
  });
  // The component without a COM index tries no port at all. The other one tries port 7 once at its
  // start and not again on its four edges.
  EXPECT_EQ(geraete.Versuche(), std::vector<int>{7});
}

using GSerialEmpfang = GSerialUmgebung;

// Output 0 tells whether the component waits, outputs 1 to 8 carry the byte. A falling edge arms
// it for one byte; until then received bytes stay in the port's queue and the old byte stays on
// the outputs.
TEST_F(GSerialEmpfang, AByteArrivesOnlyOnceArmedByAFallingEdgeOfRec) {
  TSimCom& com = geraete.Port(4);
  TGetrieben<TBTCOM_ReceiveByte> e;
  e.Io().SetComIndex(4);
  e.k.SimStart();
  auto bsy = [&] { return e.k.Ausgangswerte[0]; };
  // The first pass is low but follows no high level, so it does not arm. The rise after it does
  // not arm either, although a byte is already waiting.
  e.ein[0] = 0.0L;
  e.k.Berechne();
  e.ein[0] = 5.0L;
  com.Senden(std::vector<uint8_t>{0xA5});
  e.k.Berechne();
  EXPECT_EQ(bsy(), 0.0L) << "a rising edge leaves it idle";
  EXPECT_EQ(com.Wartend(), 1u);
  e.ein[0] = 0.0L;
  e.k.Berechne();
  EXPECT_EQ(bsy(), 0.0L) << "armed and served in the same pass";
  // Outputs from 1: DI7 .. DI0 of 0xA5.
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(e.k.Ausgangswerte[size_t(j)], (0xA5 >> (8 - j)) & 1 ? 5.0L : 0.0L) << j;
  // 0x01 and 0x02 differ in DI0 and DI1, which are outputs 8 and 7. This shows which of the two
  // has been taken: after one arming output 8 is high and 7 low, after the next 7 is high.
  com.Senden(std::vector<uint8_t>{0x01, 0x02});
  e.k.Berechne();
  EXPECT_EQ(e.k.Ausgangswerte[8], 5.0L) << "not armed: the old byte stays";
  EXPECT_EQ(com.Wartend(), 2u);
  e.Flanke();
  EXPECT_EQ(com.Wartend(), 1u) << "one byte per arming";
  EXPECT_EQ(e.k.Ausgangswerte[8], 5.0L);
  EXPECT_EQ(e.k.Ausgangswerte[7], 0.0L);
  e.Flanke();
  EXPECT_EQ(e.k.Ausgangswerte[7], 5.0L);
  e.Flanke();
  EXPECT_EQ(bsy(), 5.0L) << "waits for the next byte";
  // The stop comes while the component is still waiting, to show that this state does not carry
  // over into the next run.
  e.k.SimStop();
  e.k.SimStart();
  e.k.Berechne();
  EXPECT_EQ(bsy(), 0.0L) << "a new run does not wait";
  e.k.SimStop();
}

TEST_F(GSerialEmpfang, APortThatDidNotOpenLeavesTheComponentsWaiting) {
  TGetrieben<TBTCOM_ReceiveByte> b;
  TGetrieben<TBTCOM_ReceiveValue> z;
  // No simulated device is created for port 6, so opening fails. Both components still accept the
  // edge and stay busy, as no byte can come.
  b.Io().SetComIndex(6);
  z.Io().SetComIndex(6);
  b.k.SimStart();
  z.k.SimStart();
  for (int i = 0; i < 3; ++i) {
    b.Flanke();
    z.Flanke();
  }
  EXPECT_EQ(b.k.Ausgangswerte[0], 5.0L);
  EXPECT_EQ(z.k.Ausgangswerte[0], 5.0L);
  b.k.SimStop();
  z.k.SimStop();
}

// Characters are collected until the sync bytes appear, and the text before them is turned into a
// number. Other text around the number is passed over, so "U=-12,5V" gives -12.5, and a text
// without digits gives 0. Reading stops right behind the sync bytes: "7\r8\r" leaves two bytes in
// the queue. Without sync bytes the reception never completes.
TEST_F(GSerialEmpfang, ANumberIsTheTextUpToTheSyncBytes) {
  struct Fall {
    const char* sync;
    std::vector<std::string> teile;  // one pass each
    bool fertig;
    long double z;
    size_t rest;  // bytes left in the queue
  } faelle[] = {
      {"13", {"12,5\r"}, true, 12.5L, 0},
      {"13", {"U=-12,5V\r"}, true, -12.5L, 0},
      {"13", {"1,5E3 mV\r\n"}, true, 1500.0L, 1},
      {"13", {"12,", "5", "\r"}, true, 12.5L, 0},
      {"13", {"7\r8\r"}, true, 7.0L, 2},
      {"13", {"abc\r"}, true, 0.0L, 0},
      {"13", {"\r"}, true, 0.0L, 0},
      {"13", {"12"}, false, 0.0L, 0},
      {"$0D $0A", {"3,25\r", "\n"}, true, 3.25L, 0},
      {"$0D $0A", {"4\r4\r\n"}, true, 4.0L, 0},
      {"\"END\"", {"42EN", "D99"}, true, 42.0L, 2},
      {"0", {std::string("5\0", 2)}, true, 5.0L, 0},
      {"", {"12\r"}, false, 0.0L, 0},
  };
  TSimCom& com = geraete.Port(8);
  for (const Fall& f : faelle) {
    // A new component for each case starts with an empty buffer and outputs at 0, while the
    // simulated port is shared.
    TGetrieben<TBTCOM_ReceiveValue> e;
    e.Io().SetComIndex(8);
    auto& port = static_cast<TComZahlInPort&>(e.Io().Port());
    EXPECT_EQ(port.SyncString(), "13");
    port.SetSyncString(f.sync);
    e.k.SimStart();
    e.Flanke();
    ASSERT_EQ(e.k.Ausgangswerte[0], 5.0L);
    for (const std::string& t : f.teile) {
      // Each part gets its own pass, so sync bytes split between two passes must be found too:
      // "42EN" and then "D99" completes at the D and leaves 99 in the queue.
      com.Senden(Bytes(t));
      e.k.Berechne();
    }
    EXPECT_EQ(e.k.Ausgangswerte[0], f.fertig ? 0.0L : 5.0L) << f.teile.front();
    EXPECT_EQ(e.k.Ausgangswerte[1], f.z) << f.teile.front();
    EXPECT_EQ(com.Wartend(), f.rest) << f.teile.front();
    e.k.SimStop();
  }
}

TEST_F(GSerialEmpfang, ASecondEdgeWhileWaitingKeepsWhatCame) {
  TSimCom& com = geraete.Port(2);
  TGetrieben<TBTCOM_ReceiveValue> e;
  e.Io().SetComIndex(2);
  e.k.SimStart();
  e.Flanke();
  com.Senden("12");
  e.k.Berechne();
  // This edge comes while the component still waits for the sync byte. Clearing the buffer here
  // would lose the "12" and give 5 or 0.5 instead of 12.5.
  e.Flanke();
  com.Senden(",5\r");
  e.k.Berechne();
  EXPECT_EQ(e.k.Ausgangswerte[1], 12.5L);
  EXPECT_EQ(e.k.Ausgangswerte[0], 0.0L);
  e.Flanke();
  com.Senden("-3\r");
  e.k.Berechne();
  EXPECT_EQ(e.k.Ausgangswerte[1], -3.0L) << "a new arming starts an empty buffer";
  e.k.SimStop();
}

TEST_F(GSerialEmpfang, ALongTextWithoutSyncKeepsOnlyItsLastCharacters) {
  TSimCom& com = geraete.Port(2);
  TGetrieben<TBTCOM_ReceiveValue> e;
  e.Io().SetComIndex(2);
  auto& port = static_cast<TComZahlInPort&>(e.Io().Port());
  e.k.SimStart();
  e.Flanke();
  com.Senden(std::string(1000, '9') + "1234");
  e.k.Berechne();
  EXPECT_LE(port.Puffer.size(), 255u);
  EXPECT_EQ(e.k.Ausgangswerte[0], 5.0L);
  // 253 times x and "77" make 255 characters, as many as the buffer may hold. The earlier 9s and
  // 1234 must be pushed out, or they would be part of the number's text.
  com.Senden(std::string(253, 'x') + "77\r");
  e.k.Berechne();
  EXPECT_EQ(e.k.Ausgangswerte[1], 77.0L) << "the digits of long ago are gone";
  e.k.SimStop();
}

namespace {
// A level that the test sets between passes.
class TPegel : public TGrundBT {
  DECLARE_CLASS(TPegel, TGrundBT)
 public:
  TPegel() { SetAusgangsAnz(1); }
  TSignal Wert = 5.0L;
  void Berechne() override { SetAusgangAnalog(0, Wert); }
};

// A negative number accepts the first part of the type. Gives null if the sheet has no match; the
// sheet keeps ownership.
template <class T>
T* Finde(TPlatine& p, int nummer = -1) {
  for (TBauteil* b : p.Bauteile)
    if (auto* t = dynamic_cast<T*>(b); t && (nummer < 0 || t->Nummer == nummer)) return t;
  return nullptr;
}

// A level straight to the left of input i, wired to it.
TPegel* PegelVor(TPlatine& p, TIOBauteil* ziel, int i, int nummer) {
  // A part used only for measuring. Placed at Y 0, its output's y is the offset from the part's
  // top, and subtracting that from the input's y gives the height at which the wire runs straight.
  TPegel mass;
  mass.X = 100;
  mass.Y = 0;
  mass.LayoutPins();
  auto* q = Platziere<TPegel>(p, 100, EingangAn(ziel, i).y() - AusgangAn(&mass).y());
  // The number is how a level is found again after loading, when the pointers to the original
  // parts are of no use.
  q->Nummer = nummer;
  Verbinde(p, AusgangAn(q), EingangAn(ziel, i));
  return q;
}
}  // namespace

TEST_F(GSerialEmpfang, ASenderAndAReceiverOnALoopBackPlugBeforeAndAfterTheSheetIsStored) {
  RegisterClass<TSegment>();
  RegisterClass<TPegel>();
  RegisterComBauteile();
  ScriptedDialogHost host;
  TSimCom& com = geraete.Port(3);
  TComSchleife schleife;
  com.Geraet = &schleife;
  TPlatine quelle{nullptr};
  auto* sender = Platziere<TBTCOM_SendValue>(quelle, 900, 900);
  auto* empfaenger = Platziere<TBTCOM_ReceiveValue>(quelle, 900, 300);
  for (TBTHardware* k : std::initializer_list<TBTHardware*>{sender, empfaenger})
    static_cast<TComInterface&>(*k->Interface).SetComIndex(3);
  static_cast<TComZahlOutPort&>(static_cast<TComInterface&>(*sender->Interface).Port()).Format = 3;
  PegelVor(quelle, empfaenger, 0, 1);
  PegelVor(quelle, sender, 1, 2);
  PegelVor(quelle, sender, 0, 3);
  TMemoryStream s;
  TWriter w(s);
  // The sheet is stored before the first run, so the copy holds no traces of one.
  quelle.WriteBauteile(s, w, false);

  // One falling edge arms the receiver and sends the value, which comes back.
  auto lauf = [&com](TPlatine& p, long double z) {
    auto* e = Finde<TBTCOM_ReceiveValue>(p);
    TPegel *rec = Finde<TPegel>(p, 1), *snd = Finde<TPegel>(p, 2), *wert = Finde<TPegel>(p, 3);
    ASSERT_TRUE(e && rec && snd && wert);
    rec->Wert = snd->Wert = 5.0L;
    wert->Wert = z;
    p.PrepareRun();
    ASSERT_FALSE(p.Kurzschluss);
    // Passes with both levels high prepare the edge and must send nothing. After the levels drop,
    // two more passes give the text time to go out and come back through the plug.
    p.Step();
    p.Step();
    EXPECT_TRUE(com.Geschrieben().empty());
    rec->Wert = snd->Wert = 0.0L;
    p.Step();
    p.Step();
    EXPECT_EQ(com.Geschrieben(), Bytes("   -12,500\r\n"));
    EXPECT_EQ(e->Ausgangswerte[1], z);
    EXPECT_EQ(e->Ausgangswerte[0], 0.0L);
    p.StopRun();
    // The port outlives both sheets, and the next run expects an empty log at its beginning.
    com.ProtokollLeeren();
  };
  lauf(quelle, -12.5L);

  TPlatine ziel{nullptr};
  s.SetPosition(0);
  TReader r(s);
  ziel.ReadBauteile(s, r, 2);
  auto* geladen = Finde<TBTCOM_ReceiveValue>(ziel);
  ASSERT_TRUE(geladen);
  EXPECT_EQ(geladen->EingangsAnz, 1);
  EXPECT_EQ(geladen->Eingaenge[0]->Name, "|REC");
  // The wires must have been restored as well, because the levels reach the components through
  // them alone.
  lauf(ziel, -12.5L);
  EXPECT_TRUE(host.messages.empty());
}
