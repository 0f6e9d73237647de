/*
 * Checks the saved form of the ordinary components: exact bytes, a round trip through a sheet, and
 * records that are out of range or do not fit the class. Record turns a component into bytes,
 * while Roh writes a record by hand so that it can hold values a component would not write itself,
 * and Lade feeds it to a component. The field order in Roh therefore has to stay in step with the
 * byte lists expected in the first two tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Arithmetik.h"
#include "Belegung.h"
#include "ClassRegistry.h"
#include "Dekoder.h"
#include "Multiplexer.h"
#include "Platine.h"
#include "Schaltung.h"
#include "Zeitgeber.h"

namespace {
// CreateByName finds classes by their name, so this has to run before the first call of it. The
// tests that construct their components directly do without.
void RegisterAlle() {
  RegisterMultiplexer();
  RegisterArithmetik();
  RegisterDekoder();
  RegisterZeitgeber();
}

// The bytes are taken while the writer still exists, so they are complete only if SaveToStream
// leaves nothing waiting in the writer.
std::vector<uint8_t> Record(TBauteil& b) {
  TMemoryStream s;
  TWriter w(s);
  b.SaveToStream(s, w);
  return s.Bytes();
}

// Integers carry a tag for their size: 4 fits one byte and is written 02 04, 300 is 0x012C and
// becomes 03 2C 01, low byte first. A boolean is its tag alone, 09 for true and 08 for false.
TEST(Records, TheClockFactorFollowsThePlainRecordAsATaggedInteger) {
  TBTTaktgeber g;
  g.Faktor = 300;
  g.SetGespiegelt(true);
  const std::vector<uint8_t> erwartet = {
      0x02, 0x04,              // kind: ordinary component
      0x03, 0x2C, 0x01,        // X 300
      0x03, 0x2C, 0x01,        // Y 300
      0x02, 0x00, 0x02, 0x01,  // no inputs, one output
      0x09,                    // mirrored
      0x03, 0x2C, 0x01,        // factor 300
  };
  EXPECT_EQ(Record(g), erwartet);
}

// A new component stands at 300, 300 and is not mirrored, so the record ends with 08. An extra
// field in these classes would show as additional bytes after it.
TEST(Records, PlainComponentsWriteThePlainRecord) {
  TBTPowerOnReset pon;
  TBTMUX2 mux;
  EXPECT_EQ(Record(pon), (std::vector<uint8_t>{0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, 0x00, 0x02, 0x01, 0x08}));
  EXPECT_EQ(Record(mux), (std::vector<uint8_t>{0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, 0x04, 0x02, 0x02, 0x08}));
}

// Every class through a sheet's item stream and back, with settings that
// differ from the defaults.
TEST(Records, EveryComponentComesBackWithItsSettings) {
  RegisterAlle();
  const char* const klassen[] = {
      "TBTMUX2",  "TBTMUX4",  "TBTMUX8",  "TBTMUX16",      "TBTDMUX2",       "TBTDMUX4",     "TBTDMUX8",
      "TBTDMUX16", "TBTADD2", "TBTADD4",  "TBTADD8",       "TBTVGL4",        "TBTVGL8",      "TBTBCDDekoder",
      "TBTSeg7Decoder", "TBTTaktgeber", "TBTHiTakt", "TBTMonoFlop", "TBTVerzoegerung", "TBTPowerOnReset",
  };
  // Declared outside the block, because the stream has to outlive the source sheet, which is gone
  // before the reading starts.
  TMemoryStream stream;
  {
    TPlatine quelle(nullptr);
    int y = 300;
    bool gespiegelt = false;
    for (const char* k : klassen) {
      auto* b = dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(k)));
      ASSERT_NE(b, nullptr) << k;
      b->X = 300;
      b->Y = y;
      // Mirroring alternates and Y grows by 1000, so each component differs from its neighbours
      // and a swapped or skipped record is noticed. The last of the 20 stands at Y 19300.
      b->Gespiegelt = gespiegelt;
      b->LayoutPins();
      y += 1000;
      gespiegelt = !gespiegelt;
      quelle.Append(b);
      quelle.CreatePinStubs(b);
      if (auto* g = dynamic_cast<TBTTaktgeber*>(b)) g->Faktor = 9999;
      if (auto* g = dynamic_cast<TBTHiTakt*>(b)) g->Frequenz = 7;
      if (auto* m = dynamic_cast<TBTMonoFlop*>(b)) m->Zeitkonstante = 20;
      if (auto* v = dynamic_cast<TBTVerzoegerung*>(b)) v->Takte = 10;
    }
    TWriter w(stream);
    quelle.WriteBauteile(stream, w, false);
  }
  stream.SetPosition(0);
  TPlatine ziel(nullptr);
  TReader r(stream);
  ziel.ReadBauteile(stream, r, 2);
  EXPECT_EQ(r.Remaining(), 0);
  std::vector<TIOBauteil*> geladen;
  // The sheet's list can hold other kinds besides the components, such as the pin stubs, so it is
  // filtered by kind before it is compared with the class names.
  for (TBauteil* b : ziel.Bauteile)
    if (b->Art == baGrundBT) geladen.push_back(static_cast<TIOBauteil*>(b));
  // Has to stop the test on a mismatch, since the loop and the fixed positions below index both
  // lists in parallel.
  ASSERT_EQ(geladen.size(), std::size(klassen));
  int y = 300;
  for (size_t i = 0; i < geladen.size(); ++i, y += 1000) {
    TIOBauteil* b = geladen[i];
    EXPECT_STREQ(b->ClassName(), klassen[i]);
    EXPECT_EQ(b->Y, y);
    EXPECT_EQ(b->Gespiegelt, i % 2 == 1) << klassen[i];
    // A new object of the same class serves as the reference for pin names and output count, so no
    // table of pins has to be kept here.
    std::unique_ptr<TPersistent> neu(CreateByName(QString::fromLatin1(klassen[i])));
    auto* frisch = static_cast<TIOBauteil*>(neu.get());
    EXPECT_EQ(PinNamen(b->Eingaenge), PinNamen(frisch->Eingaenge));
    EXPECT_EQ(PinNamen(b->Ausgaenge), PinNamen(frisch->Ausgaenge));
    EXPECT_EQ(b->AusgangsAnz, frisch->AusgangsAnz) << klassen[i];
  }
  // The numbers are positions in klassen, TBTTaktgeber being number 15 from 0. A class inserted
  // before these four shifts them, and the casts would then give null.
  EXPECT_EQ(dynamic_cast<TBTTaktgeber*>(geladen[15])->Faktor, 9999);
  EXPECT_EQ(dynamic_cast<TBTHiTakt*>(geladen[16])->Frequenz, 7);
  EXPECT_EQ(dynamic_cast<TBTMonoFlop*>(geladen[17])->Zeitkonstante, 20);
  EXPECT_EQ(dynamic_cast<TBTVerzoegerung*>(geladen[18])->Takte, 10);
}

// A record of the plain form with the given pin counts, and a setting.
TMemoryStream Roh(int eingaenge, int ausgaenge, std::optional<int> einstellung) {
  TMemoryStream s;
  TWriter w(s);
  w.WriteInteger(baGrundBT);
  w.WriteInteger(300);
  w.WriteInteger(300);
  w.WriteInteger(eingaenge);
  w.WriteInteger(ausgaenge);
  w.WriteBoolean(false);
  if (einstellung) w.WriteInteger(*einstellung);
  s.SetPosition(0);
  return s;
}

void Lade(TBauteil& b, TMemoryStream& s) {
  TReader r(s);
  b.LoadFromStream(s, r, 2);
}

// A setting beyond its dialog's range comes only from a damaged file; the
// delay's ring holds ten passes, so a longer delay must not be taken.
TEST(Records, SettingsOutOfRangeAreHeldToTheRange) {
  // One stored value and what each of the four classes makes of it: 20000 becomes 9999, 1000, 9999
  // and 10, while 11 is cut for the delay alone.
  struct Fall {
    int wert, faktor, frequenz, zeit, takte;
  } faelle[] = {
      {0, 1, 1, 1, 1},
      {-5, 1, 1, 1, 1},
      {20000, 9999, 1000, 9999, 10},
      {11, 11, 11, 11, 10},
  };
  for (const Fall& f : faelle) {
    TBTTaktgeber g;
    TBTHiTakt hi;
    TBTMonoFlop mf;
    TBTVerzoegerung v;
    auto s = Roh(0, 1, f.wert);
    Lade(g, s);
    // Reading uses up the stream, so each component gets a record of its own, with the pin counts
    // of its class.
    s = Roh(0, 1, f.wert);
    Lade(hi, s);
    s = Roh(2, 2, f.wert);
    Lade(mf, s);
    s = Roh(1, 1, f.wert);
    Lade(v, s);
    EXPECT_EQ(g.Faktor, f.faktor) << f.wert;
    EXPECT_EQ(hi.Frequenz, f.frequenz) << f.wert;
    EXPECT_EQ(mf.Zeitkonstante, f.zeit) << f.wert;
    EXPECT_EQ(v.Takte, f.takte) << f.wert;
    // Thirty passes go round a ring of ten three times, so an index that runs past its end has the
    // chance to show.
    v.SimStart();
    for (int i = 0; i < 30; ++i) v.Berechne();
  }
}

// The passes index the pins by the counts of the class; a record with other
// counts is damage, not a component with missing pins.
TEST(Records, OtherPinCountsAreAReadError) {
  // The setting is given for the classes that read one, so that the record is otherwise complete
  // and the counts alone are wrong. TBTMonoFlop, for example, takes 2 inputs and 2 outputs, as in
  // the test above, and gets 1 and 2 here.
  struct Fall {
    std::function<std::unique_ptr<TBauteil>()> neu;
    int eingaenge, ausgaenge;
    std::optional<int> einstellung;
  } faelle[] = {
      {[] { return std::make_unique<TBTMUX16>(); }, 2, 2, {}},
      {[] { return std::make_unique<TBTDMUX8>(); }, 4, 2, {}},
      {[] { return std::make_unique<TBTADD8>(); }, 17, 3, {}},
      {[] { return std::make_unique<TBTVGL4>(); }, 0, 0, {}},
      {[] { return std::make_unique<TBTSeg7Decoder>(); }, 4, 16, {}},
      {[] { return std::make_unique<TBTBCDDekoder>(); }, 3, 10, {}},
      {[] { return std::make_unique<TBTMonoFlop>(); }, 1, 2, 5},
      {[] { return std::make_unique<TBTVerzoegerung>(); }, 0, 1, 5},
      {[] { return std::make_unique<TBTPowerOnReset>(); }, 0, 0, {}},
  };
  for (const Fall& f : faelle) {
    auto b = f.neu();
    auto s = Roh(f.eingaenge, f.ausgaenge, f.einstellung);
    EXPECT_THROW(Lade(*b, s), EReadError) << b->ClassName();
  }
}
}  // namespace
