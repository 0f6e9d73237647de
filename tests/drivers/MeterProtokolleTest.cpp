/*
 * Sends raw answers to the instrument classes through a simulated port and compares the channel
 * values, the reading text, the line settings and the requests with what is expected. Helpers
 * build the frames, as text lines with fixed columns or as bit patterns of segment displays, and
 * Faelle pairs them with a model code and the expected result. The table tests make a new
 * instrument for each row, open port 3, check and close it again, so the rows share the port and
 * the clock but no instrument. The remaining tests cover what a single answer can't show: delayed
 * requests, split and overlong reads, silence and a complete run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "DMMInterface.h"
#include "MeterProtokolle.h"
#include "Messgeraete.h"
#include "Messplatz.h"

namespace {
// The value is written to each channel before the answer arrives. An expected U therefore means
// that the channel wasn't touched, while 0 means that the instrument wrote or cleared it.
constexpr double U = 99.0;  // a channel that the answer leaves alone keeps this

// A text line of the Metex family: mode, number, unit, CR.
std::string Zeile(const char* modus, const char* zahl, const char* einheit) {
  // The resize pads with blanks on the right and also cuts what is too long, so a line always has
  // 2 + 7 + 4 characters and the CR, 14 in all. Leading blanks have to be part of the argument.
  auto feld = [](std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
  };
  return feld(modus, 2) + feld(zahl, 7) + feld(einheit, 4) + "\r";
}

std::string Wiederholt(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// A frame of n bytes with the given bits set (numbered from 1, most
// significant bit first). VC 820 frames carry the byte's number in the high
// nibble, as the meter sends them.
struct TRahmen {
  std::vector<uint8_t> b;
  // With numbering, byte 0 starts as 0x10 and byte 13 as 0xE0, which leaves the low nibble free
  // for segment and symbol bits.
  explicit TRahmen(size_t n, bool nummeriert = false) : b(n, 0) {
    if (nummeriert)
      for (size_t i = 0; i < n; ++i) b[i] = uint8_t((i + 1) << 4);
  }
  TRahmen& Bit(int n) {
    // Bit 13, for example, lands in byte 1 as 0x80 >> 4 = 0x08. The OR keeps the byte's number and
    // the bits set before. There is no range check, so n has to lie between 1 and eight times the
    // frame's length.
    b[size_t(n - 1) / 8] |= uint8_t(0x80 >> ((n - 1) % 8));
    return *this;
  }
  TRahmen& Bits(std::initializer_list<int> bits) {
    for (int n : bits) Bit(n);
    return *this;
  }
  // A digit's segment code onto its seven segment bits s0..s6.
  TRahmen& Ziffer(std::initializer_list<int> segmente, int code) {
    // k counts along with the segments whether they are lit or not, so the lowest bit of the code
    // belongs to the first number in the list. Code 6 has bits 1 and 2 set and lights the second
    // and third entries, which for the first VC 820 digit are the bits 24 and 22.
    int k = 0;
    for (int n : segmente)
      if (code & (1 << k++)) Bit(n);
    return *this;
  }
  std::string Text() const { return {b.begin(), b.end()}; }
};

// The segment bits of the VC 820's four digits and the VC 608's five.
const std::initializer_list<int> kVC[] = {{16, 24, 22, 21, 14, 15, 23},
                                          {32, 40, 38, 37, 30, 31, 39},
                                          {48, 56, 54, 53, 46, 47, 55},
                                          {64, 72, 70, 69, 62, 63, 71}};
// Each row is in the order s0 to s6 that Ziffer expects, and the rows go from the leading digit to
// the last. Two numbers swapped within a row would light the wrong segment and turn the digit into
// another or into none.
const std::initializer_list<int> kHC[] = {{117, 128, 126, 120, 118, 119, 127},
                                          {133, 144, 142, 136, 134, 135, 143},
                                          {157, 168, 166, 160, 158, 159, 167},
                                          {213, 232, 230, 216, 214, 215, 231},
                                          {237, 248, 246, 240, 238, 239, 247}};
constexpr int kCode[] = {63, 6, 91, 79, 102, 109, 125, 7, 127, 111};

std::string VC820(std::initializer_list<int> codes, std::initializer_list<int> bits, uint8_t marke = 0xE8) {
  TRahmen r(14, true);
  int i = 0;
  // Each code takes the next row of the table, so a call may give at most four digits.
  for (int c : codes) r.Ziffer(kVC[i++], c);
  r.Bits(bits);
  // The marker is written last and replaces the whole byte, its number included, so a bit from 105
  // to 112 passed in bits would be lost. In the cases below 0xE8 and 0xE1 are accepted and 0xE7 is
  // refused.
  r.b[13] = marke;
  return r.Text();
}

std::string VC608(std::initializer_list<int> codes, std::initializer_list<int> bits, size_t laenge = 49) {
  TRahmen r(48);
  int i = 0;
  for (int c : codes) r.Ziffer(kHC[i++], c);
  r.Bits(bits);
  // A full frame is 48 bytes and the end mark, which makes the default of 49. A smaller laenge
  // cuts the data but still puts the mark at the end, so the instrument sees a closed frame of the
  // wrong length.
  const std::string t = r.Text().substr(0, laenge - 1);
  // A data byte equal to ']' would end the frame early and the case would test something else. It
  // is an EXPECT because an ASSERT can't be used in a function that returns a value.
  EXPECT_EQ(t.find(']'), std::string::npos) << "a frame that holds its end mark";
  return t + "]";
}

struct Fall {
  const char* name;
  uint8_t code;
  // A std::string rather than a plain literal, because the segment frames contain zero bytes that
  // must be sent too.
  std::string antwort;  // what the meter sends
  // One entry for each channel, starting with channel 1; the test insists that the number of
  // entries equals KanalAnz.
  std::vector<double> werte;
  const char* anzeige;  // UTF-8; "alt" when the answer leaves it alone
};

std::vector<Fall> Faelle() {
  const std::string dc = Zeile("DC", " -12.34", " mV");
  // The second line has no unit and is scaled with the mV of the first, so 2.000 becomes 0.002.
  // Four lines make 56 characters, and the case that cuts them to 42 keeps exactly three.
  const std::string vier = Zeile("DC", " 1.000", " mV") + Zeile("AC", " 2.000", "") + Zeile("OH", " 3.300", "kOhm") +
                           Zeile("FR", " 0.5", "MHz");
  // Each display takes 12 characters: two for its name, six for the number and four for the unit.
  // The \x02 is joined on as a separate string, because in one literal the D1 behind it would be
  // read as further hex digits of the escape.
  const std::string gdm = std::string("D1") + " 1.234" + " mV " + "D2" + " 50.00" + " kHz";
  const std::string gdm2 = std::string("D1") + " 12.00" + " OHM" + "D2" + " -1.50" + " V  ";
  return {
      {"Metex: value and unit", 0, dc, {-0.01234, 0}, "DC -12.34 mV \r"},
      {"Metex: overrange", 0, Zeile("DC", "  O.L", " mV"), {U, 5}, "DC  O.L   mV \r"},
      {"Metex: temperature", 0, Zeile("TE", "   21", "  C"), {21, 0}, "TE   21   °C \r"},
      {"Metex: decibel", 0, Zeile("DB", " -12.5", " DB"), {-12.5, 0}, "dB -12.5  dB \r"},
      {"Metex: garbled", 0, "\xFF\xFE#garbage!!!\r", {0, 0}, "\xC3\xBF\xC3\xBE#garbage!!!\r"},
      {"Metex: short", 0, "DC 1", {U, U}, "alt"},
      {"Metex: too long", 0, dc + "X", {U, U}, "alt"},
      {"Metex four lines: empty unit keeps the factor", 1, vier, {0.001, 0.002, 3300, 500000, 0}, "DC 1.000  mV \r"},
      {"Metex four lines: three are ignored", 1, vier.substr(0, 42), {U, U, U, U, U}, "alt"},
      {"ME-22", 4, Zeile("DC", "  1.5", "  V"), {1.5, 0}, "DC  1.5    V \r"},
      {"ME-32", 5, Zeile("AC", "  230", "  V"), {230, 0}, "AC  230    V \r"},
      {"VC 6x0: Hz outside FG is kHz", 7, Zeile("FR", " 1.234", " Hz"), {1234}, "FR 1.234 kHz \r"},
      {"VC 6x0: FG keeps Hz", 7, Zeile("FG", " 1.234", " Hz"), {1.234}, "FG 1.234  Hz \r"},
      {"VC 6x0: two lines", 7, dc + dc, {U}, "alt"},
      {"Protek: unit as the whole rest", 2, "DC 1.5 mV\r", {0.0015, 0}, " 1.5 mV\r"},
      {"Protek: negative", 2, "DC -1.234 V\r", {-1.234, 0}, "-1.234 V\r"},
      {"Protek: unit after a blank counts 1", 2, "OH 12.5 k ohm\r", {12.5, 0}, " 12.5  Ohm"},
      {"Protek: degree", 2, "TE 21 ^C\r", {21, 0}, " 21 °C\r"},
      {"Protek: overrange", 2, "DC O.L V\r", {U, 5}, " O.L V\r"},
      {"Protek: short", 2, "DC 1", {U, U}, "alt"},
      {"VC 350: millivolt", 6, "  -1.234mV \r", {-0.001234, 0}, "  -1.234mV "},
      {"VC 350: hertz", 8, "   50.00 Hz\r", {50, 0}, "   50.00 Hz"},
      {"VC 350: kiloohm", 6, "   1.234k\xEA \r", {1234, 0}, "   1.234kOhm"},
      {"VC 350: degree", 6, "    21.0\xF8" "C \r", {21, 0}, "    21.0°C "},
      {"VC 350: garbled number", 6, "  1#2.3  V \r", {U, 0}, "  1#2.3  V "},
      {"VC 350: garbled unit", 6, "   1.000V1 \r", {U, 0}, "   1.000V1 "},
      {"VC 350: overrange", 8, "    O.L  M\xEA\r", {U, 5}, "alt"},
      {"VC 350: 11th character", 6, "   1.000mVx\r", {U, 0}, "alt"},
      {"VC 6x5: volt", 13, "DC -1.234 V\r\n", {-1.234}, "DC -1.234 V"},
      {"VC 6x5: kiloohm", 13, "OH +1.5 k\xEA\r\n", {1500}, "OH +1.5 kOhm"},
      {"VC 6x5: no CR before LF", 13, "DC 1.0 V\n", {0}, "alt"},
      {"VC 6x5: too long", 13, "DC 123456789012 V\r\n", {U}, "alt"},
      {"VC 6x5: no end yet", 13, "DC 1.0 V", {U}, "alt"},
      {"GDM: two displays", 3, "\x02" + gdm + "\x02", {0.001234, 50000}, "1.234 mV"},
      {"GDM: ohm", 19, "\x02" + gdm2 + "\x02", {12, -1.5}, "12.00 Ohm"},
      {"GDM: the last of two frames", 3, "\x02" + gdm2 + "\x02" + gdm + "\x02", {0.001234, 50000}, "1.234 mV"},
      {"GDM: one frame not yet closed", 3, "\x02" + gdm, {U, U}, "alt"},
      {"GDM: short frame", 3, "\x02junk\x02", {0, 0}, "nk "},
      {"GDM: no STX", 3, gdm + gdm, {U, U}, "alt"},
      {"VC 820: millivolt", 14, VC820({6, 91, 79, 102}, {29, 85, 102}), {0.001234}, " 1.234 mV"},
      {"VC 820: negative DC", 14, VC820({6, 91, 79, 102}, {13, 45, 6, 102}), {-12.34}, "DC -12.34 V"},
      {"VC 820: AC kiloohm", 14, VC820({109, 125, 7, 127}, {61, 5, 79, 94}), {567800}, "AC  567.8 KOhm"},
      {"VC 820: percent", 14, VC820({63, 63, 111, 109}, {85, 102, 86}), {95}, " 0095 %"},
      {"VC 820: temperature", 14, VC820({63, 63, 91, 6}, {5, 102}, 0xE1), {21}, " 0021 °C"},
      {"VC 820: blank digit", 14, VC820({0, 6, 6, 6}, {102}), {0}, " O.L V"},
      {"VC 820: wrong marker", 14, VC820({6, 6, 6, 6}, {102}, 0xE7), {U}, "alt"},
      {"VC 820: short", 14, VC820({6, 6, 6, 6}, {102}).substr(0, 13), {U}, "alt"},
      {"VC 608: volt", 15, VC608({6, 91, 79, 102, 109}, {141, 271}), {12.345}, "12.345 V"},
      {"VC 608: negative milliampere", 15, VC608({0, 6, 63, 46, 63}, {110, 165, 278, 262}), {-0.0107}, "-010.70 mA"},
      {"VC 608: degree Fahrenheit", 15, VC608({0, 0, 127, 111, 6}, {254}), {891}, "00891 °F"},
      {"VC 608: undecodable digit", 15, VC608({1, 6, 6, 6, 6}, {271}), {0}, " O.L V"},
      {"VC 608: wrong length", 15, VC608({6, 6, 6, 6, 6}, {271}, 30), {U}, "alt"},
      {"Hygrometer", 10, "x23.4C y45.6%\r", {45.6, 23.4}, "alt"},
      {"Hygrometer: Fahrenheit", 10, "x74.1F y45.6%\r", {45.6, 74.1}, "alt"},
      {"Hygrometer: no %", 10, "x23.4C y45.6 \r", {U, U}, "alt"},
      {"Hygrometer: no C or F", 10, "x23.4  y45.6%\r", {45.6, U}, "alt"},
      {"Anemometer: with prefix", 9, " 12.5 k 3.40 m/s\r", {3.4, 12500}, "alt"},
      {"Anemometer: blank prefix", 9, " 12.50  3.40 m/s\r", {3.4, 12.5}, "alt"},
      {"Thermometer 8851", 16, " 21.5 C\r", {21.5}, "alt"},
      {"Thermometer 8856", 18, " 21.5 C   -3.5 C\r", {21.5, -3.5}, "alt"},
      {"Thermometer 8856: second without unit", 18, " 21.5 C   -3.5  \r", {21.5, U}, "alt"},
      {"Thermometer: no unit", 16, " 21.5    \r", {U}, "alt"},
      {"Manometer", 17, "P  1013.2 hPa\r", {1013.2}, "alt"},
      {"Manometer: garbled", 17, "P  ####\r", {0}, "alt"},
      {"Balance", 12, "+ 1234.567 g \r\n", {1234.567, 5}, "alt"},
      {"Balance: negative", 12, "- 1234.567 g \r\n", {-1234.567, 5}, "alt"},
      {"Balance: not settled", 12, "+ 1234.567   \r\n", {1234.567, 0}, "alt"},
      {"Balance: short", 12, "+ 12", {12, 0}, "alt"},
      // Line noise whose exponent overflows: not a reading, the channel keeps its value.
      {"Metex: overflowing exponent", 0, Zeile("DC", "9E9999", "  V"), {U, 0}, "DC9E9999   V \r"},
      {"Metex: overflowing factor", 0, Zeile("OH", "1E308", "GOhm"), {U, 0}, "OH1E308  GOhm\r"},
      {"Protek: overflowing exponent", 2, "DC -1e4933 V\r", {U, 0}, "-1e4933 V\r"},
      {"VC 6x5: overflowing exponent", 13, "DC 1E4933 V\r\n", {U}, "DC 1E4933 V"},
      {"GDM: overflowing exponent", 3, "\x02" + std::string("D1") + "9E9999" + " V  " + "D2" + " 50.00" + " kHz" + "\x02",
       {U, 50000}, "9E9999 V"},
      {"Manometer: overflowing exponent", 17, "P  1E9999 hPa\r", {U}, "alt"},
  };
}

// The instruments are local to the tests here, so each test closes its port itself before the
// instrument goes out of scope.
struct Protokolle : Messplatz {
  TSimCom& com = geraete.Port(3);

  // The meter receives the bytes as its reception takes them: by its
  // reception handler and the frame time, or by its 10 ms poll.
  void Zustellen(TSerialMultimeter& m, const std::string& bytes) {
    // This has to be asked before a counter is attached, since the counter installs a handler of
    // its own and a polled instrument would no longer be recognised. One step of 10 ms is one
    // poll.
    if (!m.Comm->OnRxChar) {
      com.Senden(bytes);
      uhr.Weiter(10);
      return;
    }
    TEmpfangsZaehler empfang(m);
    com.Senden(bytes);
    ASSERT_TRUE(empfang.Warte(1));
    // Some instruments evaluate during the reception and never start the frame timer. For the
    // others the clock moves by exactly one interval, enough to complete this answer.
    if (uhr.Laeuft(&m.FrameTimer)) uhr.Weiter(m.FrameTimer.Interval());
  }
};
}  // namespace

TEST_F(Protokolle, EachAnswerGivesItsChannelValuesAndItsReadingText) {
  for (const Fall& f : Faelle()) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<TSerialMultimeter> m = NeuesMessgeraet(f.code);
    // Stops the test on a mismatch, because the loops below index werte by channel.
    ASSERT_EQ(m->KanalAnz, int(f.werte.size()));
    // Values and text are preset before the port opens, so whatever the answer changes stands out
    // against them.
    for (int k = 0; k < m->KanalAnz; ++k) m->SetWert(k, U);
    m->SetAnzeigeText("alt");
    m->SetPort(3);
    Zustellen(*m, f.antwort);
    // The tolerance is relative above 1 and absolute below: 567800 may be off by about 0.0006, and
    // 0.001234 by 1e-9.
    for (int k = 0; k < m->KanalAnz; ++k)
      EXPECT_NEAR(m->GetKanalWert(k + 1), f.werte[size_t(k)], 1e-9 * std::max(1.0, std::fabs(f.werte[size_t(k)])))
          << "channel " << k + 1;
    // The expected text is UTF-8, so a received byte 0xFF shows up in the table as the two bytes
    // C3 BF.
    EXPECT_EQ(m->AnzeigeText(), QString::fromUtf8(f.anzeige));
    m->SetPort(0);
  }
}

TEST_F(Protokolle, EachFamilyHasItsLineSettingsChannelsAndRequest) {
  struct Leitung {
    uint8_t code;
    uint32_t baud;
    uint8_t daten, stop;
    uint32_t flags;
    std::vector<std::string> anfragen;  // on opening
    QStringList kanaele;
  };
  // Code 3 is the one row that expects RTS in place of DTR.
  const uint32_t mm = dcbBinary | dcbDtrEnable, gdm = dcbBinary | dcbRtsEnable;
  const std::vector<Leitung> faelle = {
      {0, 1200, 7, TWOSTOPBITS, mm, {"D", "D"}, {"K1", "OL"}},
      {1, 9600, 7, TWOSTOPBITS, mm, {"D", "D"}, {"K1", "K2", "K3", "K4", "OL"}},
      {2, 1200, 7, TWOSTOPBITS, mm, {"D"}, {"K1", "OL"}},
      {3, 9600, 8, ONESTOPBIT, gdm, {}, {"K1", "K2"}},
      {19, 9600, 8, ONESTOPBIT, mm, {}, {"K1", "K2"}},
      {4, 2400, 7, TWOSTOPBITS, mm, {}, {"K1", "OL"}},
      {5, 600, 7, TWOSTOPBITS, mm, {}, {"K1", "OL"}},
      {6, 1200, 8, ONESTOPBIT, mm, {"\xE0\xFF"}, {"K1", "OL"}},
      {8, 1200, 8, ONESTOPBIT, mm, {"\xE0\x0D"}, {"K1", "OL"}},
      {7, 4800, 7, TWOSTOPBITS, mm, {"D", "D"}, {"K1"}},
      {13, 2400, 8, ONESTOPBIT, mm, {}, {"K1"}},
      {14, 2400, 8, ONESTOPBIT, mm, {}, {"K1"}},
      {15, 9600, 7, ONESTOPBIT, mm, {}, {"K1"}},
      {20, 9600, 8, ONESTOPBIT, mm, {"D"}, {"K1"}},
      {10, 1200, 7, ONESTOPBIT, mm, {}, {"K1", "K2"}},
      {9, 2400, 8, ONESTOPBIT, mm, {}, {"K1", "K2"}},
      {16, 2400, 8, ONESTOPBIT, mm, {}, {"K1"}},
      {18, 2400, 8, ONESTOPBIT, mm, {}, {"K1", "K2"}},
      {17, 2400, 8, ONESTOPBIT, mm, {}, {"K1"}},
      {12, 1200, 7, ONESTOPBIT, mm, {"\x1BP\r\n", "\x1BP\r\n"}, {"K1", "K2"}},
  };
  for (const Leitung& f : faelle) {
    SCOPED_TRACE(int(f.code));
    std::unique_ptr<TSerialMultimeter> m = NeuesMessgeraet(f.code);
    // The port is shared by the rows, so the requests of the previous instrument are dropped
    // before this one opens it.
    com.ProtokollLeeren();
    m->SetPort(3);
    EXPECT_EQ(com.DCB.BaudRate, f.baud);
    EXPECT_EQ(com.DCB.ByteSize, f.daten);
    EXPECT_EQ(com.DCB.StopBits, f.stop);
    // The balance, code 12, is the one family here with odd parity.
    EXPECT_EQ(com.DCB.Parity, f.code == 12 ? ODDPARITY : NOPARITY);
    EXPECT_EQ(com.DCB.Flags, f.flags);
    std::vector<std::string> anfragen;
    for (const auto& r : com.Rahmen()) anfragen.push_back(Text(r));
    EXPECT_EQ(anfragen, f.anfragen);
    EXPECT_EQ(m->KanalKurz, f.kanaele);
    // Families without an overrange channel end in a measuring channel and have no such name to
    // check.
    if (f.kanaele.back() == "OL") EXPECT_EQ(m->KanalNamen.back(), "Overrange");
    m->SetPort(0);
  }
}

TEST_F(Protokolle, TheMeMetersAskFourHundredMillisecondsLaterAndTheVc350AfterThreeHundredWithoutAnswer) {
  TME32 me(5);
  me.SetPort(3);
  EXPECT_TRUE(com.Rahmen().empty());
  // Stops one millisecond short of the delay, so the next step shows that the request leaves at
  // exactly 400.
  uhr.Weiter(399);
  EXPECT_TRUE(com.Rahmen().empty());
  uhr.Weiter(1);
  EXPECT_EQ(com.Rahmen().size(), 1u) << "one request, though opening asked twice";
  me.SetPort(0);
  com.ProtokollLeeren();

  TVC350 vc(6);
  vc.SetPort(3);
  ASSERT_EQ(com.Rahmen().size(), 1u);
  EXPECT_EQ(vc.PollTimer.Interval(), 300);
  uhr.Weiter(300);
  EXPECT_EQ(com.Rahmen().size(), 2u);
  // Two more ticks, at 600 and 900, bring the requests to four including the one on opening. Three
  // ticks have passed without an answer by now, but the miss counter stays at 2.
  uhr.Weiter(600);
  EXPECT_EQ(com.Rahmen().size(), 4u);
  EXPECT_EQ(vc.Fehlzaehler, 2);
  vc.SetPort(0);
}

TEST_F(Protokolle, AVc6x5ReadThatSpansALineEndKeepsTheNextLinesStart) {
  TVC6x5 vc(13);
  TEmpfangsZaehler empfang(vc);
  vc.SetPort(3);
  // One read brings a complete line and the start of the next. The line is evaluated at once, and
  // "DC -2" has to stay in Antwort so that ".500 V" can complete it to -2.5.
  com.Senden("DC -1.500 V\r\nDC -2");
  ASSERT_TRUE(empfang.Warte(1));
  EXPECT_EQ(com.Wartend(), 0u) << "one read took both";
  EXPECT_DOUBLE_EQ(vc.GetKanalWert(1), -1.5);
  com.Senden(".500 V\r\n");
  ASSERT_TRUE(empfang.Warte(2));
  EXPECT_DOUBLE_EQ(vc.GetKanalWert(1), -2.5);
  EXPECT_EQ(vc.AnzeigeText().toStdString(), "DC -2.500 V");
  // With two complete lines in one read the later one counts, and the unfinished "DC 3" is left
  // over for the next reception.
  com.Senden("DC 1.000 V\r\nDC 2.000 V\r\nDC 3");
  ASSERT_TRUE(empfang.Warte(3));
  EXPECT_DOUBLE_EQ(vc.GetKanalWert(1), 2.0) << "the last complete line";
  EXPECT_EQ(vc.Antwort.toStdString(), "DC 3");
  // Noise without a line end is dropped once it passes 4 KB.
  for (int i = 0; i < 50; ++i) {
    // The leftover "DC 3" and 45 pieces make 4054 characters, which still fit. The 46th would make
    // 4144, so the limit is reached within the 50 rounds.
    com.Senden(std::string(90, '1'));
    // Three receptions were counted before the loop, so round i waits for number 4 + i.
    ASSERT_TRUE(empfang.Warte(4 + i));
    EXPECT_LE(vc.Antwort.size(), 4096) << i;
  }
  EXPECT_LT(vc.Antwort.size(), 50 * 90);
  vc.SetPort(0);
}

TEST_F(Protokolle, TheVc608TakesAtMost99BytesAtOneEventAndTheRestAtTheNext) {
  THC608 hc(15);
  TEmpfangsZaehler empfang(hc);
  hc.SetPort(3);
  const std::string rahmen = VC608({6, 91, 79, 102, 109}, {141, 271});
  com.Senden(std::string(71, 'x') + rahmen);  // 120 bytes: the frame is cut at 99
  ASSERT_TRUE(empfang.Warte(1));
  EXPECT_EQ(com.Wartend(), 21u);
  // The first read ends after 28 of the frame's 49 bytes, without its end mark, so there is no
  // reading yet.
  EXPECT_EQ(hc.GetKanalWert(1), 0.0);
  // With the 21 bytes left over, 72 are waiting now. That is below the limit, so one event takes
  // them all, including the complete frame at the end.
  com.Senden(std::string("x]") + rahmen);
  ASSERT_TRUE(empfang.Warte(2));
  EXPECT_EQ(com.Wartend(), 0u);
  EXPECT_NEAR(hc.GetKanalWert(1), 12.345, 1e-9);
  EXPECT_FALSE(uhr.Laeuft(&hc.PollTimer)) << "it needs no poll outside a run";
  hc.SetPort(0);
}

TEST_F(Protokolle, TheGdmKeepsItsValuesWhenItFallsSilentAndClearsItsReceptionAfterAHundredEmptyPolls) {
  TGDM70x gdm(3);
  gdm.SetPort(3);
  const std::string a = std::string("D1") + " 1.234" + " V  " + "D2" + " 50.00" + " Hz ";
  com.Senden("\x02" + a + "\x02");
  // This instrument isn't driven by reception events; it fetches the frame at its next 10 ms poll.
  uhr.Weiter(10);
  ASSERT_TRUE(gdm.Empfangen);
  ASSERT_NEAR(gdm.GetKanalWert(1), 1.234, 1e-12);
  // After these 1000 ms the count stands at a hundred empty polls, which is still tolerated. The
  // next one clears Empfangen.
  uhr.Weiter(100 * 10);
  EXPECT_TRUE(gdm.Empfangen) << "a hundred empty polls are still counted";
  uhr.Weiter(10);
  EXPECT_FALSE(gdm.Empfangen);
  uhr.Weiter(5000);
  // Unlike the meters that are asked for each answer, this one keeps its last values through the
  // silence, even after Empfangen has gone.
  EXPECT_NEAR(gdm.GetKanalWert(1), 1.234, 1e-12);
  EXPECT_NEAR(gdm.GetKanalWert(2), 50, 1e-12);
  gdm.SetPort(0);
}

TEST_F(Protokolle, AMeterInARunDeliversItsReadingOnTheComponentsOutputs) {
  TComSkript skript;
  com.Geraet = &skript;
  // The meter wakes up with the first request, and answers the second.
  skript.Antwort("DD", Zeile("DC", " -12.34", " mV"));
  skript.Antwort("D", Zeile("DC", " -12.35", " mV"));
  TBTDMM k;
  QStringList namen;
  for (const auto& p : k.Ausgaenge) namen << p->Name;
  // The overrange pin comes before the measuring channel, although KanalKurz lists it last. That
  // is why the reading is found at Ausgangswerte[2] below.
  EXPECT_EQ(namen, (QStringList{"ERR", "OL", "K1"}));
  auto& io = static_cast<TDMMInterface&>(*k.Interface);
  // The port is chosen before the start because the run opens it.
  io.SetComIndex(3);
  k.SimStart();
  TEmpfangsZaehler empfang(*io.Messgeraet());
  ASSERT_TRUE(empfang.Warte(1)) << "the answer to the first request";
  // The frame time has to pass before the reading exists. The same tick sends the next request,
  // which the script answers with -12.35.
  uhr.Weiter(200);
  // The outputs take over the instrument's values in Berechne, so it is called again after each
  // new answer.
  k.Berechne();
  EXPECT_EQ(k.Ausgangswerte[0], 0.0L);
  EXPECT_EQ(k.Ausgangswerte[1], 0.0L);
  EXPECT_NEAR(double(k.Ausgangswerte[2]), -0.01234, 1e-12);
  EXPECT_EQ(io.Messgeraet()->AnzeigeText(), "DC -12.34 mV \r");
  ASSERT_TRUE(empfang.Warte(2)) << "the answer to the next request, which went out at once";
  uhr.Weiter(200);
  k.Berechne();
  EXPECT_NEAR(double(k.Ausgangswerte[2]), -0.01235, 1e-12);
  EXPECT_TRUE(skript.Fertig());
  k.SimStop();
  EXPECT_FALSE(com.Offen());
}
