// The tagged value stream: tags, payloads, raw blocks, and the
// reader's refusals of damaged and truncated streams.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>

#include "Filer.h"
#include "Sprache.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes Written(const std::function<void(TWriter&)>& write) {
  TMemoryStream s;
  TWriter w(s);
  write(w);
  // Flushed before the bytes are taken, because w is still alive when Bytes() is read and its
  // destructor could not help in time.
  w.FlushBuffer();
  return s.Bytes();
}

// A memory stream holding `bytes`, positioned at its start.
struct Input {
  explicit Input(const Bytes& bytes) {
    stream.Write(bytes.data(), int64_t(bytes.size()));
    // Writing leaves the position behind the last byte, where a reader would find nothing.
    stream.SetPosition(0);
  }
  // Must be declared before reader: members are initialised in this order, and reader is built on
  // stream.
  TMemoryStream stream;
  TReader reader{stream};
};

// Joins the parts without anything between them, so a test can list its expected stream value by
// value.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The message of the EReadError that `f` raises, or "(no error)".
QString ReadErrorOf(const std::function<void()>& f) {
  // Other exceptions are not caught and fail the test by themselves. The fallback text holds none
  // of the words the tests look for, so a missing error is noticed too.
  try {
    f();
  } catch (const EReadError& e) {
    return e.Text;
  }
  return QStringLiteral("(no error)");
}
}  // namespace

// Tag 2 carries one byte, tag 3 two and tag 4 four, lowest byte first and in two's complement. 128
// no longer fits a signed byte, so it becomes 03 80 00. 40000 is 0x9C40 and above 32767, so it
// needs four bytes: 04 40 9C 00 00.
TEST(Filer, IntegersTakeTheShortestForm) {
  struct Case {
    int32_t value;
    Bytes bytes;
  } cases[] = {
      {0, {0x02, 0x00}},
      {1, {0x02, 0x01}},
      {-1, {0x02, 0xFF}},
      {127, {0x02, 0x7F}},
      {-128, {0x02, 0x80}},
      {128, {0x03, 0x80, 0x00}},
      {-129, {0x03, 0x7F, 0xFF}},
      {255, {0x03, 0xFF, 0x00}},
      {32767, {0x03, 0xFF, 0x7F}},
      {-32768, {0x03, 0x00, 0x80}},
      {32768, {0x04, 0x00, 0x80, 0x00, 0x00}},
      {-32769, {0x04, 0xFF, 0x7F, 0xFF, 0xFF}},
      {40000, {0x04, 0x40, 0x9C, 0x00, 0x00}},
      {48189, {0x04, 0x3D, 0xBC, 0x00, 0x00}},
      {std::numeric_limits<int32_t>::max(), {0x04, 0xFF, 0xFF, 0xFF, 0x7F}},
      {std::numeric_limits<int32_t>::min(), {0x04, 0x00, 0x00, 0x00, 0x80}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteInteger(c.value); }), c.bytes) << c.value;
    Input in(c.bytes);
    EXPECT_EQ(in.reader.ReadInteger(), c.value);
    // Nothing may be left over. A reader that took too few bytes would read the next value from
    // the middle of this one.
    EXPECT_EQ(in.reader.Remaining(), 0);
  }
}

TEST(Filer, ReaderAcceptsEveryIntegerTagWhateverTheValue) {
  // Small values in wide forms, as other writers may have stored them.
  struct Case {
    Bytes bytes;
    int32_t value;
  } cases[] = {
      {{0x03, 0x05, 0x00}, 5},
      {{0x04, 0x05, 0x00, 0x00, 0x00}, 5},
      {{0x03, 0xFE, 0xFF}, -2},
      {{0x04, 0xFE, 0xFF, 0xFF, 0xFF}, -2},
      {{0x04, 0x40, 0x9C, 0x00, 0x00}, 40000},
  };
  for (const auto& c : cases) {
    Input in(c.bytes);
    // The narrower forms have to be extended with their sign: FE FF under tag 3 is -2, not 65534.
    EXPECT_EQ(in.reader.ReadInteger(), c.value);
  }
}

// The tag is the value: 8 is false and 9 is true, with no byte after it. That is why two values
// can stand directly side by side below.
TEST(Filer, BooleansAreBareTags) {
  EXPECT_EQ(Written([](TWriter& w) { w.WriteBoolean(false); }), Bytes{0x08});
  EXPECT_EQ(Written([](TWriter& w) { w.WriteBoolean(true); }), Bytes{0x09});
  Input in({0x09, 0x08});
  EXPECT_TRUE(in.reader.ReadBoolean());
  EXPECT_FALSE(in.reader.ReadBoolean());
}

// Eight bytes of mantissa with its leading 1 stored, then two bytes of sign and exponent with a
// bias of 16383, all lowest byte first. 1.0 has the exponent 0x3FFF and the top mantissa byte 80.
// -2.5 is -1.25 times 2, so the exponent is 0x4000, with the sign bit 0xC000, and the top byte is
// A0.
TEST(Filer, ExtendedFloatIsTagFiveAndTenBytes) {
  struct Case {
    long double value;
    Bytes bytes;
  } cases[] = {
      {1.0L, {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.5L, {0x05, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
      {0.0L, {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteFloat(c.value); }), c.bytes) << double(c.value);
    Input in(c.bytes);
    EXPECT_EQ(in.reader.ReadFloat(), c.value);
  }
}

TEST(Filer, StringsUpTo255BytesTakeTagSixLongerOnesTagTwelve) {
  // Tag 6 has one length byte, so 255 is its limit and the header takes 2 bytes. Tag 12 has four
  // length bytes and a header of 5. The lengths 255 and 256 stand on either side of the change.
  struct Case {
    int length;
    uint8_t tag;
    int header;  // tag and length bytes
  } cases[] = {{0, 6, 2}, {1, 6, 2}, {255, 6, 2}, {256, 12, 5}, {300, 12, 5}, {70000, 12, 5}};
  for (const auto& c : cases) {
    QString text;
    // Running through the alphabet instead of repeating one letter makes a lost or shifted piece
    // show up in the comparison.
    for (int i = 0; i < c.length; ++i) text += QChar('A' + i % 26);
    Bytes b = Written([&](TWriter& w) { w.WriteString(text); });
    // An ASSERT, because the lines below index the header bytes and must not run past a result
    // that is too short.
    ASSERT_EQ(b.size(), size_t(c.header + c.length)) << c.length;
    EXPECT_EQ(b[0], c.tag) << c.length;
    if (c.tag == 6) {
      EXPECT_EQ(b[1], c.length);
    } else {
      EXPECT_EQ(b[1] | (b[2] << 8) | (b[3] << 16) | (b[4] << 24), c.length);
    }
    Input in(b);
    EXPECT_EQ(in.reader.ReadString(), text) << c.length;
    EXPECT_EQ(in.reader.Remaining(), 0);
  }
}

TEST(Filer, ThreeHundredCharacterStringExactBytes) {
  QString text(300, QChar('x'));
  Bytes b = Written([&](TWriter& w) { w.WriteString(text); });
  Bytes head(b.begin(), b.begin() + 5);
  // The length is stored lowest byte first: 0x2C is 44, and 44 + 1 * 256 = 300.
  EXPECT_EQ(head, (Bytes{0x0C, 0x2C, 0x01, 0x00, 0x00}));
}

// The length byte counts encoded bytes. Each umlaut takes one here, so "Größe" has the length 5,
// and the euro sign is the single byte 80.
TEST(Filer, StringsAreWindows1252) {
  struct Case {
    QString text;
    Bytes bytes;
  } cases[] = {
      {QStringLiteral("Größe"), {0x06, 5, 'G', 'r', 0xF6, 0xDF, 'e'}},
      {QStringLiteral("Ä€"), {0x06, 2, 0xC4, 0x80}},
      {QStringLiteral("µ°"), {0x06, 2, 0xB5, 0xB0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteString(c.text); }), c.bytes) << c.text.toStdString();
    Input in(c.bytes);
    EXPECT_EQ(in.reader.ReadString(), c.text);
  }
}

TEST(Filer, StringLengthCountsBytesNotUtf16Units) {
  // 200 characters of "€" are 200 bytes in Windows-1252 (one each): tag 6.
  QString euros(200, QChar(0x20AC));
  Bytes b = Written([&](TWriter& w) { w.WriteString(euros); });
  EXPECT_EQ(b[0], 6);
  // Two header bytes and 200 characters. In UTF-8 the same text would take 600 bytes and need tag
  // 12.
  EXPECT_EQ(b.size(), 202u);
}

TEST(Filer, ValuesAndRawBlocksShareOneStream) {
  const uint8_t raw[5] = {0x02, 0x3D, 0xBC, 0x02, 0x00};  // a project header
  Bytes b = Written([&](TWriter& w) {
    w.WriteInteger(59);
    // A raw block gets neither a tag nor a length. The reader has to know from the order of the
    // values where it stands and how long it is.
    w.Write(raw, 5);
    w.WriteString(QStringLiteral("TBTLed"));
    w.WriteBoolean(true);
    w.WriteFloat(1.0L);
    int16_t window[2] = {-5, 300};
    // The numbers go out as they lie in memory: on a little-endian machine -5 is FB FF and 300 is
    // 2C 01.
    w.Write(window, 4);
  });
  Bytes expected = Cat({{0x02, 59},
                        {0x02, 0x3D, 0xBC, 0x02, 0x00},
                        {0x06, 6, 'T', 'B', 'T', 'L', 'e', 'd'},
                        {0x09},
                        {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},
                        {0xFB, 0xFF, 0x2C, 0x01}});
  ASSERT_EQ(b, expected);

  Input in(b);
  EXPECT_EQ(in.reader.ReadInteger(), 59);
  uint8_t header[5];
  // The block begins with 02, which is also the tag of a small integer. Read takes the five bytes
  // as they are and does not interpret them.
  in.reader.Read(header, 5);
  EXPECT_EQ(Bytes(header, header + 5), Bytes(raw, raw + 5));
  // Looks ahead at the tag only; the string is still there for ReadString on the next line.
  EXPECT_EQ(in.reader.NextValue(), vaString);
  EXPECT_EQ(in.reader.ReadString(), QStringLiteral("TBTLed"));
  EXPECT_TRUE(in.reader.ReadBoolean());
  EXPECT_EQ(in.reader.ReadFloat(), 1.0L);
  int16_t window[2];
  in.reader.Read(window, 4);
  EXPECT_EQ(window[0], -5);
  EXPECT_EQ(window[1], 300);
  EXPECT_EQ(in.reader.Remaining(), 0);
}

TEST(Filer, NextValueDoesNotConsume) {
  Input in({0x03, 0x80, 0x00});
  EXPECT_EQ(in.reader.NextValue(), vaInt16);
  // The position must still be that of the tag, because ReadInteger reads the tag itself again.
  EXPECT_EQ(in.reader.Position(), 0);
  EXPECT_EQ(in.reader.ReadInteger(), 128);
}

TEST(Filer, WrongTagIsAReadErrorNamingTagAndExpectation) {
  // Each wrong value is the first in its stream, so every message has to name position 0. The tags
  // 7 and 255 belong to no known kind and must be refused in the same way as a known tag in the
  // wrong place.
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(TReader&)> read;
    const char* found;     // the tag as the message shows it
    const char* expected;  // what the message says was expected
  } cases[] = {
      {"string where Integer", {0x06, 0x00}, [](TReader& r) { r.ReadInteger(); }, "6", "Integer"},
      {"Boolean where Integer", {0x09}, [](TReader& r) { r.ReadInteger(); }, "9", "Integer"},
      {"extended where Integer", {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},
       [](TReader& r) { r.ReadInteger(); }, "5", "Integer"},
      {"Integer where Boolean", {0x02, 0x01}, [](TReader& r) { r.ReadBoolean(); }, "2", "Boolean"},
      {"Integer where String", {0x02, 0x01}, [](TReader& r) { r.ReadString(); }, "2", "String"},
      {"list tag where String", {0x01}, [](TReader& r) { r.ReadString(); }, "1", "String"},
      {"null tag where Boolean", {0x00}, [](TReader& r) { r.ReadBoolean(); }, "0", "Boolean"},
      {"Boolean where extended", {0x08}, [](TReader& r) { r.ReadFloat(); }, "8", "Extended"},
      {"unknown tag 7", {0x07, 0x00}, [](TReader& r) { r.ReadInteger(); }, "7", "Integer"},
      {"unknown tag 255", {0xFF}, [](TReader& r) { r.ReadString(); }, "255", "String"},
  };
  // The searched words are English. Sprache is global and is set back to 0 after the loop, where
  // the German wording gets its own check.
  Sprache = 1;
  for (const auto& c : cases) {
    Input in(c.bytes);
    QString msg = ReadErrorOf([&] { c.read(in.reader); });
    EXPECT_TRUE(msg.contains(QStringLiteral("tag %1").arg(QLatin1String(c.found)))) << c.what << ": " << msg.toStdString();
    EXPECT_TRUE(msg.contains(QLatin1String(c.expected))) << c.what << ": " << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("position 0"))) << c.what << ": " << msg.toStdString();
  }
  Sprache = 0;
  {
    Input in({0x06, 0x00});
    QString msg = ReadErrorOf([&] { in.reader.ReadInteger(); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Lesefehler"))) << msg.toStdString();
  }
}

TEST(Filer, WrongTagReportsItsPositionInTheStream) {
  Sprache = 1;
  Input in({0x02, 0x01, 0x02, 0x02, 0x09});
  in.reader.ReadInteger();
  in.reader.ReadInteger();
  QString msg = ReadErrorOf([&] { in.reader.ReadInteger(); });
  // The two integers take bytes 0 to 3, so the Boolean tag 9 stands at 4. The message names the
  // place of the tag itself, not the place behind it.
  EXPECT_TRUE(msg.contains(QStringLiteral("position 4"))) << msg.toStdString();
  Sprache = 0;
}

TEST(Filer, TruncatedStreamsAreReadErrors) {
  // The streams are cut at each stage: before the tag, after it, within the length and within the
  // payload. The reader must report the early end in all of them, never a wrong tag or a value
  // made of partial bytes.
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(TReader&)> read;
  } cases[] = {
      {"empty, Integer", {}, [](TReader& r) { r.ReadInteger(); }},
      {"empty, Boolean", {}, [](TReader& r) { r.ReadBoolean(); }},
      {"empty, String", {}, [](TReader& r) { r.ReadString(); }},
      {"empty, extended", {}, [](TReader& r) { r.ReadFloat(); }},
      {"empty, next value", {}, [](TReader& r) { r.NextValue(); }},
      {"tag 2 without payload", {0x02}, [](TReader& r) { r.ReadInteger(); }},
      {"tag 3 with one byte", {0x03, 0x01}, [](TReader& r) { r.ReadInteger(); }},
      {"tag 4 with three bytes", {0x04, 0x01, 0x02, 0x03}, [](TReader& r) { r.ReadInteger(); }},
      {"tag 5 with nine bytes", {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF}, [](TReader& r) { r.ReadFloat(); }},
      {"tag 6 without length", {0x06}, [](TReader& r) { r.ReadString(); }},
      {"tag 6, 3 of 4 characters", {0x06, 4, 'a', 'b', 'c'}, [](TReader& r) { r.ReadString(); }},
      {"tag 12, short length", {0x0C, 0x2C, 0x01}, [](TReader& r) { r.ReadString(); }},
      {"tag 12, 2 of 300 characters", {0x0C, 0x2C, 0x01, 0x00, 0x00, 'a', 'b'}, [](TReader& r) { r.ReadString(); }},
      {"raw block of 5 from 4", {1, 2, 3, 4}, [](TReader& r) {
         // Raw blocks have no tag that could be checked, so the number of bytes still left is the
         // one thing that can reveal the cut.
         uint8_t b[5];
         r.Read(b, 5);
       }},
  };
  Sprache = 1;
  for (const auto& c : cases) {
    Input in(c.bytes);
    QString msg = ReadErrorOf([&] { c.read(in.reader); });
    EXPECT_TRUE(msg.contains(QStringLiteral("ends too early"))) << c.what << ": " << msg.toStdString();
  }
  Sprache = 0;
}

TEST(Filer, HugeLengthsAreRefusedBeforeAnythingIsAllocated) {
  // Lengths far beyond the stream: the reader must refuse them at once (with
  // the sanitizers an allocation of gigabytes would fail or be reported).
  const Bytes cases[] = {
      {0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},
      {0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},  // would be -1 when taken as signed
      {0x0C, 0x00, 0x00, 0x00, 0x80},
      {0x0C, 0x01, 0x00, 0x00, 0x00},  // one byte announced, none there
  };
  for (const Bytes& b : cases) {
    Input in(b);
    EXPECT_THROW(in.reader.ReadString(), EReadError);
  }
  Input in({1, 2, 3});
  // The cast comes before the shift, as 1 << 40 would overflow an int.
  EXPECT_THROW(in.reader.CheckRemaining(int64_t(1) << 40), EReadError);
  // A negative count must not pass as smaller than what is left.
  EXPECT_THROW(in.reader.CheckRemaining(-1), EReadError);
  // Asking for exactly the bytes that are left is allowed; one more is refused below.
  EXPECT_NO_THROW(in.reader.CheckRemaining(3));
  EXPECT_THROW(in.reader.CheckRemaining(4), EReadError);
}

TEST(Filer, AReadErrorLeavesTheEarlierValuesRead) {
  Input in({0x02, 0x07, 0x06, 0x05, 'a'});
  EXPECT_EQ(in.reader.ReadInteger(), 7);
  // The string announces five bytes and has one. The 7 read before it has already been handed out
  // and is not affected.
  EXPECT_THROW(in.reader.ReadString(), EReadError);
}

TEST(Filer, RoundTripOfAMixedRecord) {
  struct Item {
    int32_t i;
    bool b;
    QString s;
    long double f;
  };
  // The values are chosen to mix the forms within one stream: integers of one, two and four bytes,
  // an empty string, and 256 times ü, which is one byte each and so just long enough for tag 12.
  // Infinity can be compared with ==, which NaN could not.
  const Item items[] = {
      {0, false, QString(), 0.0L},
      {-1, true, QStringLiteral("Kanal 1"), -1e-300L},
      {1000000, false, QString(256, QChar(0xFC)), 3.14159265358979323846L},
      {-32768, true, QStringLiteral("x"), std::numeric_limits<long double>::infinity()},
  };
  Bytes b = Written([&](TWriter& w) {
    // The number of items goes first, and the reader has to ask for the fields in exactly the
    // order in which they were written.
    w.WriteInteger(int32_t(std::size(items)));
    for (const Item& it : items) {
      w.WriteInteger(it.i);
      w.WriteBoolean(it.b);
      w.WriteString(it.s);
      w.WriteFloat(it.f);
    }
  });
  Input in(b);
  // Ends the test when the count is wrong, since the loop would then read values at the wrong
  // places.
  ASSERT_EQ(in.reader.ReadInteger(), int32_t(std::size(items)));
  for (const Item& it : items) {
    EXPECT_EQ(in.reader.ReadInteger(), it.i);
    EXPECT_EQ(in.reader.ReadBoolean(), it.b);
    EXPECT_EQ(in.reader.ReadString(), it.s);
    // Exact equality is right here: the ten bytes hold a full 80-bit value, so nothing is rounded
    // on the way.
    EXPECT_EQ(in.reader.ReadFloat(), it.f);
  }
  EXPECT_EQ(in.reader.Remaining(), 0);
}

TEST(Filer, StreamsGoToFilesAndBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.prj");
  TMemoryStream out;
  TWriter w(out);
  w.WriteInteger(2);
  w.WriteString(QStringLiteral("Frontplatte"));
  out.SaveToFile(path);

  TMemoryStream in;
  in.LoadFromFile(path);
  EXPECT_EQ(in.Bytes(), out.Bytes());
  // Loading leaves the position at the start, so the reader below can begin without SetPosition.
  EXPECT_EQ(in.Position(), 0);
  TReader r(in);
  EXPECT_EQ(r.ReadInteger(), 2);
  EXPECT_EQ(r.ReadString(), QStringLiteral("Frontplatte"));

  // Failures name the file; a failed save leaves no file behind.
  const QString missing = dir.filePath("nix/b.prj");
  try {
    in.LoadFromFile(missing);
    // Reached only if loading a missing file raised nothing.
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Text.contains(missing)) << e.Text.toStdString();
  }
  EXPECT_THROW(out.SaveToFile(missing), EFileError);
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_EQ(in.Bytes(), out.Bytes());  // a failed load keeps the contents
}
