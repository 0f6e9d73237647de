/*
 * Fixes the byte layout in which the analog components are stored, and checks that loading accepts
 * exactly that layout. Records are composed from a common head with the pin counts plus the fields
 * of each class, then compared with what SaveToStream writes or fed to LoadFromStream. One test
 * sends every class through the item stream of a sheet instead. The last tests feed wrong pin
 * counts, cut records and unusable time bases, where loading must either throw EReadError or fall
 * back to a table value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Analog.h"
#include "AnalogDlg.h"
#include "BTFormel.h"
#include "Belegung.h"
#include "ClassRegistry.h"
#include "Codecs.h"
#include "Integrierer.h"
#include "Platine.h"
#include "Rechner.h"
#include "Wandler.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Saves one component into an empty stream, so the result is its record alone, with no class name
// or sheet data around it.
Bytes Record(TBauteil& b) {
  TMemoryStream s;
  TWriter w(s);
  b.SaveToStream(s, w);
  return s.Bytes();
}

// The plain record at 300, 300, not mirrored, with these pin counts.
Bytes Grund(int eingaenge, int ausgaenge) {
  // The counts are put in unchecked, which lets the error tests build records no component would
  // write, such as a converter with 17 outputs.
  return {0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, uint8_t(eingaenge), 0x02, uint8_t(ausgaenge), 0x08};
}

// The left side is taken by value, so it can be extended in place and returned while the caller's
// bytes stay as they were.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Loads b from a record and checks that the whole record was used. A field read too short would
// leave bytes over, and on a sheet the next item would then start at the wrong place.
void Lade(TBauteil& b, const Bytes& bytes, uint8_t version = 2) {
  TMemoryStream s;
  s.Write(bytes.data(), int64_t(bytes.size()));
  // Writing leaves the position at the end; without going back to 0 there would be nothing to
  // read.
  s.SetPosition(0);
  TReader r(s);
  b.LoadFromStream(s, r, version);
  EXPECT_EQ(r.Remaining(), 0) << b.ClassName();
}

TEST(AnalogRecords, SixByteRealsOfTheTimeBase) {
  // The encoder is checked by itself first, so that a failure in the table below can be told apart
  // from an error in the codec.
  const auto real = EncodeReal48(0.1);
  EXPECT_EQ(Bytes(real.begin(), real.end()), (Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
  const struct {
    int index;
    Bytes feld;  // time base, then the 16-bit index
  } faelle[] = {
      {0, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 0x00, 0x00}},
      {1, {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 0x01, 0x00}},
      {3, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00}},
      {13, {0x8B, 0x00, 0x00, 0x00, 0x00, 0x61, 0x0D, 0x00}},  // 1800 = 1.7578125 x 2^10
  };
  for (const auto& f : faelle) {
    TBTIntegrierer in;
    in.SetZeitbasis(f.index);
    EXPECT_EQ(Record(in), Grund(2, 1) + f.feld) << f.index;
    TBTDifferenzierer dif;
    Lade(dif, Grund(2, 1) + f.feld);
    EXPECT_EQ(dif.ZeitbasisIndex, f.index);
    // Seconds times 20 ticks, rounded: row 0 gives 0.1 * 20 = 2 and row 13 gives 1800 * 20 =
    // 36000. Rounding matters because 0.1 has no exact binary form.
    EXPECT_EQ(dif.TakteProSchritt, int(std::lround(kZeitbasisSekunden[f.index] * 20)));
    // Six bytes hold fewer digits than a double, so 0.1 comes back slightly off and needs a
    // tolerance.
    EXPECT_NEAR(dif.Zeitbasis, kZeitbasisSekunden[f.index], 1e-11);
  }
}

TEST(AnalogRecords, ExtendedFieldsFollowThePlainRecord) {
  const Bytes null(10, 0x00);
  const Bytes fuenf = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40};       // 5.0
  const Bytes minusEins = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF};  // -1.0
  const Bytes zweiEinhalb = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40};  // 2.5

  TBTADC adc;
  EXPECT_EQ(Record(adc), Grund(1, 8) + null + fuenf) << "minimum, then maximum";
  TBTDAC dac;
  // No field of its own holds the resolution; 12 turns up only as the input count in the head of
  // the record.
  dac.SetEingangsAnz(12);
  dac.Minimum = -1;
  EXPECT_EQ(Record(dac), Grund(12, 1) + minusEins + fuenf) << "the resolution is the pin count";
  TBTFest fw;
  fw.Wert = 2.5L;
  EXPECT_EQ(Record(fw), Grund(0, 1) + zweiEinhalb);
  TBTTrigger trg;
  trg.Schwelle = -1;
  EXPECT_EQ(Record(trg), Grund(1, 1) + minusEins);

  TBTADC geladen;
  Lade(geladen, Grund(1, 16) + minusEins + zweiEinhalb);
  EXPECT_EQ(geladen.AusgangsAnz, 16);
  // Loading 16 outputs must also rename them: the first output is always the highest bit, here
  // D15.
  EXPECT_EQ(geladen.Ausgaenge.front()->Name, "D15");
  EXPECT_EQ(geladen.Minimum, -1.0L);
  EXPECT_EQ(geladen.Maximum, 2.5L);
}

TEST(AnalogRecords, TheFormulaFollowsAsATaggedString) {
  TBTFormel frm;
  frm.SetEingangsAnz(3);
  frm.SetFormel("E0*2+1");
  // After the tag byte comes the length, 6 for "E0*2+1", and then the characters with no
  // terminator.
  EXPECT_EQ(Record(frm), Grund(3, 1) + Bytes({0x06, 0x06, 'E', '0', '*', '2', '+', '1'}));
  TBTFormel geladen;
  // A fresh formula component has one input, so E1 exists only once the count 2 from this record
  // has been applied.
  Lade(geladen, Grund(2, 1) + Bytes{0x06, 0x05, 'E', '1', '/', '4', '.'});
  EXPECT_EQ(geladen.EingangsAnz, 2);
  EXPECT_EQ(geladen.Formel(), "E1/4.");
  TBelegung pins(geladen);
  pins.Wert(1, 2.0L);
  // With E1 at 2.0 the text "E1/4." gives 0.5, so the loaded formula is usable at once and a
  // trailing point is a valid number.
  geladen.Berechne();
  EXPECT_EQ(geladen.Ausgangswerte[0], 0.5L);
}

TEST(AnalogRecords, ComponentsWithoutSettingsWriteThePlainRecord) {
  TBTAnalogVgl vgl;
  TBTSample sh;
  TBTRelais rel;
  TBTAdd add;
  TBTDiv div;
  // The largest input count is set to show that it, too, lives only in the head of the record.
  div.SetEingangsAnz(16);
  EXPECT_EQ(Record(vgl), Grund(2, 3));
  EXPECT_EQ(Record(sh), Grund(2, 1));
  EXPECT_EQ(Record(rel), Grund(3, 1));
  EXPECT_EQ(Record(add), Grund(2, 1));
  EXPECT_EQ(Record(div), Grund(16, 1));
}

// The fields are raw and read back whatever the format version.
TEST(AnalogRecords, FieldsReadTheSameInEveryVersion) {
  for (uint8_t version : {0, 1, 2}) {
    TBTFest fw;
    Lade(fw, Grund(0, 1) + Bytes{0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40}, version);
    EXPECT_EQ(fw.Wert, 2.5L);
    TBTIntegrierer in;
    Lade(in, Grund(2, 1) + Bytes{0x81, 0, 0, 0, 0, 0, 3, 0}, version);
    // The stored time base is 1 s, which makes 20 ticks.
    EXPECT_EQ(in.TakteProSchritt, 20);
  }
}

// Every class through a sheet's item stream and back, with settings that
// differ from the defaults.
TEST(AnalogRecords, EveryComponentComesBackWithItsSettings) {
  // CreateByName finds classes by their registered names, so both registrations have to come
  // before the first lookup.
  RegisterAnalog();
  RegisterFormeln();
  const char* const klassen[] = {"TBTADC",    "TBTDAC",    "TBTIntegrierer", "TBTDifferenzierer", "TBTFest",
                                 "TBTAnalogVgl", "TBTSample", "TBTRelais",   "TBTTrigger",        "TBTAdd",
                                 "TBTSub",    "TBTMul",    "TBTDiv",         "TBTFormel"};
  TMemoryStream stream;
  {
    TPlatine quelle(nullptr);
    int y = 300;
    for (const char* k : klassen) {
      auto* b = dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(k)));
      ASSERT_NE(b, nullptr) << k;
      b->X = 300;
      b->Y = y;
      b->Gespiegelt = true;
      // Position and mirroring are set first, because the pins are laid out from them.
      b->LayoutPins();
      y += 1000;
      quelle.Append(b);
      quelle.CreatePinStubs(b);
      if (auto* w = dynamic_cast<TBTADC*>(b)) w->SetAusgangsAnz(12);
      if (auto* w = dynamic_cast<TBTDAC*>(b)) w->SetEingangsAnz(3);
      if (auto* w = dynamic_cast<TBTWandler*>(b)) {
        w->Minimum = -10;
        w->Maximum = 0.25L;
      }
      // The two timed classes get different rows, so settings swapped between them would be
      // noticed: row 7 means 600 ticks, row 12 means 24000.
      if (auto* z = dynamic_cast<TBTZeitglied*>(b)) z->SetZeitbasis(dynamic_cast<TBTIntegrierer*>(b) ? 7 : 12);
      if (auto* f = dynamic_cast<TBTFest*>(b)) f->Wert = 1e300L;
      if (auto* t = dynamic_cast<TBTTrigger*>(b)) t->Schwelle = 0.1L;
      if (auto* r = dynamic_cast<TBTRechner*>(b)) r->SetEingangsAnz(16);
      if (auto* f = dynamic_cast<TBTFormel*>(b)) {
        // The count goes first, since the formula names E15 and that input exists only with 16
        // inputs.
        f->SetEingangsAnz(16);
        f->SetFormel("SIN(E15)^2+COS(E15)^2");
      }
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
  for (TBauteil* b : ziel.Bauteile)
    if (b->Art == baGrundBT) geladen.push_back(static_cast<TIOBauteil*>(b));
  ASSERT_EQ(geladen.size(), std::size(klassen));
  for (size_t i = 0; i < geladen.size(); ++i) {
    // The order on the sheet is kept, which is what allows the checks below to address components
    // by their place in klassen.
    EXPECT_STREQ(geladen[i]->ClassName(), klassen[i]);
    EXPECT_TRUE(geladen[i]->Gespiegelt);
    EXPECT_EQ(geladen[i]->Y, 300 + 1000 * int(i));
  }
  auto* adc = dynamic_cast<TBTADC*>(geladen[0]);
  EXPECT_EQ(adc->AusgangsAnz, 12);
  EXPECT_EQ(PinNamen(adc->Ausgaenge), Reihe("D", 11, 0));
  EXPECT_EQ(adc->Minimum, -10.0L);
  EXPECT_EQ(adc->Maximum, 0.25L);
  auto* dac = dynamic_cast<TBTDAC*>(geladen[1]);
  EXPECT_EQ(PinNamen(dac->Eingaenge), "D0 D1 D2");
  EXPECT_EQ(dac->Minimum, -10.0L);
  auto* in = dynamic_cast<TBTIntegrierer*>(geladen[2]);
  EXPECT_EQ(in->ZeitbasisIndex, 7);
  EXPECT_EQ(in->TakteProSchritt, 600);
  auto* dif = dynamic_cast<TBTDifferenzierer*>(geladen[3]);
  EXPECT_EQ(dif->ZeitbasisIndex, 12);
  EXPECT_EQ(dif->TakteProSchritt, 24000);
  EXPECT_EQ(dynamic_cast<TBTFest*>(geladen[4])->Wert, 1e300L);
  // Ten bytes keep a 64-bit mantissa, so 0.1L comes back without any loss where long double is the
  // 80-bit format.
  EXPECT_EQ(dynamic_cast<TBTTrigger*>(geladen[8])->Schwelle, 0.1L);
  // Places 9 to 12 are the four arithmetic classes.
  for (size_t i = 9; i < 13; ++i) EXPECT_EQ(geladen[i]->EingangsAnz, 16) << klassen[i];
  auto* frm = dynamic_cast<TBTFormel*>(geladen[13]);
  EXPECT_EQ(frm->Formel(), "SIN(E15)^2+COS(E15)^2");
  EXPECT_EQ(PinNamen(frm->Eingaenge), Reihe("E", 0, 15));
  EXPECT_FALSE(frm->FormelFehler());
}

// The passes index the pins by number; a record with other counts is damage.
TEST(AnalogRecords, OtherPinCountsAreAReadError) {
  // Two complete ten-byte fields. The records are full length, so an error has to come from the
  // counts and not from missing data.
  const Bytes zwei(20, 0);
  const struct {
    std::function<std::unique_ptr<TBauteil>()> neu;
    int eingaenge, ausgaenge;
    Bytes rest;
  } faelle[] = {
      {[] { return std::make_unique<TBTADC>(); }, 2, 8, zwei},
      {[] { return std::make_unique<TBTADC>(); }, 1, 1, zwei},
      {[] { return std::make_unique<TBTADC>(); }, 1, 17, zwei},
      {[] { return std::make_unique<TBTDAC>(); }, 1, 1, zwei},
      {[] { return std::make_unique<TBTDAC>(); }, 8, 0, zwei},
      {[] { return std::make_unique<TBTIntegrierer>(); }, 1, 1, Bytes(8, 0)},
      {[] { return std::make_unique<TBTFest>(); }, 1, 1, Bytes(10, 0)},
      {[] { return std::make_unique<TBTAnalogVgl>(); }, 2, 1, {}},
      {[] { return std::make_unique<TBTSample>(); }, 1, 1, {}},
      {[] { return std::make_unique<TBTRelais>(); }, 2, 1, {}},
      {[] { return std::make_unique<TBTTrigger>(); }, 0, 1, Bytes(10, 0)},
      {[] { return std::make_unique<TBTAdd>(); }, 1, 1, {}},
      {[] { return std::make_unique<TBTDiv>(); }, 17, 1, {}},
      {[] { return std::make_unique<TBTMul>(); }, 2, 2, {}},
      {[] { return std::make_unique<TBTFormel>(); }, 0, 1, {0x06, 0x00}},
      {[] { return std::make_unique<TBTFormel>(); }, 17, 1, {0x06, 0x00}},
  };
  for (const auto& f : faelle) {
    auto b = f.neu();
    TMemoryStream s;
    const Bytes bytes = Grund(f.eingaenge, f.ausgaenge) + f.rest;
    s.Write(bytes.data(), int64_t(bytes.size()));
    s.SetPosition(0);
    TReader r(s);
    EXPECT_THROW(b->LoadFromStream(s, r, 2), EReadError) << b->ClassName() << " " << f.eingaenge << "/" << f.ausgaenge;
  }
}

TEST(AnalogRecords, ACutRecordIsAReadError) {
  // Each record has valid counts but ends early: 19 of 20 bytes, 7 of 8, 9 of 10, and a string
  // that announces 5 characters and supplies one.
  const struct {
    std::function<std::unique_ptr<TBauteil>()> neu;
    Bytes bytes;
  } faelle[] = {
      {[] { return std::make_unique<TBTADC>(); }, Grund(1, 8) + Bytes(19, 0)},
      {[] { return std::make_unique<TBTIntegrierer>(); }, Grund(2, 1) + Bytes(7, 0)},
      {[] { return std::make_unique<TBTFest>(); }, Grund(0, 1) + Bytes(9, 0)},
      {[] { return std::make_unique<TBTFormel>(); }, Grund(1, 1) + Bytes{0x06, 0x05, 'E'}},
  };
  for (const auto& f : faelle) {
    auto b = f.neu();
    TMemoryStream s;
    s.Write(f.bytes.data(), int64_t(f.bytes.size()));
    s.SetPosition(0);
    TReader r(s);
    EXPECT_THROW(b->LoadFromStream(s, r, 2), EReadError) << b->ClassName();
  }
}

// A time base that gives no tick count can only come from a damaged file:
// the stored index, or else the first row, stands in for it, so the tick
// count never wraps and the differentiator never divides by 0.
TEST(AnalogRecords, ADamagedTimeBaseFallsBackToTheTable) {
  // A stored time is usable if it rounds to at least one tick and the count fits: 0.002 s * 20 =
  // 0.04 rounds to 0 and is refused. Index 5 then supplies 100 ticks, while 64 and -1 lie outside
  // the 14 rows and lead to row 0 with 2 ticks. In the last row 0.1 s is usable, so its 2 ticks
  // win over the 2 minutes of index 9.
  const struct {
    Bytes feld;
    int index, takte;
  } faelle[] = {
      {{0, 0, 0, 0, 0, 0, 5, 0}, 5, 100},                        // 0 s
      {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 2, 0}, 2, 10},      // -0.1 s
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x40, 0x00}, 0, 2},  // 1.7E38 s, index 64
      {{0x78, 0, 0, 0, 0, 0, 0xFF, 0xFF}, 0, 2},                 // 0.002 s, index -1
      {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 9, 0}, 9, 2},        // a time base off its index is kept
  };
  for (const auto& f : faelle) {
    TBTDifferenzierer dif;
    Lade(dif, Grund(2, 1) + f.feld);
    EXPECT_EQ(dif.ZeitbasisIndex, f.index);
    EXPECT_EQ(dif.TakteProSchritt, f.takte);
    EXPECT_GT(dif.Zeitbasis, 0.0);
  }
}
}  // namespace
