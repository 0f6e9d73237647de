/*
 * Sends the items of one sheet through the binary item stream into another and compares what
 * arrives, down to the bytes. The fixture registers the test classes first, because a record names
 * its class and the reader looks that name up. Circuit or Makro fills a sheet, Write turns it into
 * bytes and Read feeds them to a second sheet. Macros run through the same path again: their
 * record ends in a hook of the sheet, and NeuesMakro lets a new inner sheet read its own items.
 * The later tests damage the bytes and check that a failed read leaves only whole items behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <random>

#include "ClassRegistry.h"
#include "GrundBT.h"
#include "Platine.h"

namespace {
// A component with fields of its own behind the base record.
class TStreamBT : public TGrundBT {
  DECLARE_CLASS(TStreamBT, TGrundBT)
 public:
  // Two inputs and one output give three pin stubs per component, which the stub counts in the
  // tests below rely on.
  TStreamBT() {
    Bezeichner = "S";
    SetEingangsAnz(2);
    SetAusgangsAnz(1);
  }
  int32_t Wert = 0;
  QString Name;
  // The own fields follow the base record, and LoadFromStream takes them in the same order. Each
  // value carries a type tag, so swapping Wert and Name on one side only would make the read fail
  // on the tag.
  void SaveToStream(TStream& s, TWriter& w) override {
    TGrundBT::SaveToStream(s, w);
    w.WriteInteger(Wert);
    w.WriteString(Name);
  }
  void LoadFromStream(TStream& s, TReader& r, uint8_t version) override {
    TGrundBT::LoadFromStream(s, r, version);
    Wert = r.ReadInteger();
    Name = r.ReadString();
  }
};

class TZweitBT : public TGrundBT {
  DECLARE_CLASS(TZweitBT, TGrundBT)
 public:
  // With its single output this class adds exactly one stub, so in the tests on damaged streams
  // the number of stubs equals the number of components kept.
  TZweitBT() { SetAusgangsAnz(1); }
};

// Named in a stream but not an item.
class TKeinBauteil : public TPersistent {
  // It is registered, so its name is found in the stream and the read has to fail on the type of
  // the object instead.
  DECLARE_CLASS(TKeinBauteil, TPersistent)
};

// A macro as far as the sheet's hooks see it: its inner sheet, and a
// stand-in for its area whose decorations are a list of names.
class TStreamMakro : public TIOBauteil, public TMakroStream {
  DECLARE_CLASS(TStreamMakro, TIOBauteil)
 public:
  TStreamMakro() {
    Art = baMakro;
    IstMakro = true;
    SetEingangsAnz(1);
    SetAusgangsAnz(1);
  }
  QString MakroName;
  std::unique_ptr<TPlatine> Innen;
  bool BereichDa = true;
  TMakroBereichDaten Bereich;
  std::vector<QString> Dekorationen;
  std::optional<TMakroBereichDaten> Gesetzt;

  // The sheet hands the macro around as TMakro; this class stands in for it.
  TMakro* AlsMakro() override { return reinterpret_cast<TMakro*>(this); }
  // Only for pointers that came from AlsMakro: both casts leave the address as it is, so the way
  // there and back gives the same object. The TMakro pointer in between must not be used as a
  // TMakro.
  static TStreamMakro* Von(TMakro* m) { return reinterpret_cast<TStreamMakro*>(m); }
  TPlatine* InnenPlatine() override { return Innen.get(); }
  // Fills d even when it reports that there is no area; a test clears BereichDa to play a macro
  // whose area is missing.
  bool BereichVorbereiten(TMakroBereichDaten& d) override {
    d = Bereich;
    return BereichDa;
  }
  // Writes the count before the names, which is the order in which NeuesMakro reads them back.
  void WriteBereichDecorations(TStream&, TWriter& w) override {
    w.WriteInteger(int32_t(Dekorationen.size()));
    for (const QString& d : Dekorationen) w.WriteString(d);
  }
  // Gesetzt stays empty until an area is handed over, so a test can tell a delivered area from the
  // defaults in Bereich. Bereich takes the same values so that writing the macro again gives the
  // same bytes.
  void SetBereich(const TMakroBereichDaten& d) override {
    Gesetzt = d;
    Bereich = d;
  }
  // The hook writes everything behind the name, that is the area, the inner circuit and the
  // decorations. LoadFromStream calls its counterpart at the same place; without hooks both stop
  // after the name.
  void SaveToStream(TStream& s, TWriter& w) override {
    TIOBauteil::SaveToStream(s, w);
    w.WriteString(MakroName);
    if (OnWriteMakro) OnWriteMakro(this, s, w);
  }
  void LoadFromStream(TStream& s, TReader& r, uint8_t version) override {
    TIOBauteil::LoadFromStream(s, r, version);
    MakroName = r.ReadString();
    if (OnReadMakro) OnReadMakro(this, s, r, version);
  }
};

// What the main window does for a macro read from a stream: a new inner
// sheet that reads the inner items, then the area's decorations.
void NeuesMakro(TMakro* m, TStream& s, TReader& r, TPlatine* schaltung, uint8_t version) {
  TStreamMakro* makro = TStreamMakro::Von(m);
  makro->Innen = std::make_unique<TPlatine>(nullptr);
  // Must be set before the read: the stream itself does not say whether element flags were
  // written, and a library stream leaves them out inside macros too.
  makro->Innen->OhneElemente = schaltung->OhneElemente;
  // The inner sheet gets this same function, so a macro inside the macro is read by recursion.
  makro->Innen->OnNeuesMakro = NeuesMakro;
  makro->Innen->ReadBauteile(s, r, version);
  int32_t n = r.ReadInteger();
  // The count comes from the stream and may be damaged, so it is checked against the remaining
  // data before the loop relies on it.
  r.CheckRemaining(n);
  for (int32_t i = 0; i < n; ++i) makro->Dekorationen.push_back(r.ReadString());
}

template <class T>
T* Add(TPlatine& sheet, int x, int y) {
  auto* b = new T;
  b->X = x;
  b->Y = y;
  // The position has to be set before this and the stubs made after it, since each stub must sit
  // on its pin.
  b->LayoutPins();
  sheet.CreatePinStubs(b);
  sheet.NeueNummer(b);
  sheet.Append(b);
  return b;
}

TSegment* Wire(TPlatine& sheet, QPoint a, QPoint b, bool dot = false) {
  TSegment* s = sheet.NewSegment(a, b);
  s->PunktAnfang = dot;
  return s;
}

std::vector<uint8_t> Write(TPlatine& sheet, bool onlyMarked = false) {
  TMemoryStream s;
  TWriter w(s);
  sheet.WriteBauteile(s, w, onlyMarked);
  return s.Bytes();
}

TMemoryStream StreamOf(const std::vector<uint8_t>& bytes) {
  TMemoryStream s;
  // An empty vector may give a null data pointer, so nothing is written for it. The position is
  // then set back to 0, because writing leaves it behind the last byte.
  if (!bytes.empty()) s.Write(bytes.data(), int64_t(bytes.size()));
  s.SetPosition(0);
  return s;
}

void Read(TPlatine& sheet, const std::vector<uint8_t>& bytes, uint8_t version = 2) {
  TMemoryStream s = StreamOf(bytes);
  TReader r(s);
  sheet.ReadBauteile(s, r, version);
}

template <class T>
std::vector<T*> Items(const TPlatine& sheet) {
  std::vector<T*> out;
  for (TBauteil* b : sheet.Bauteile)
    if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
  return out;
}

std::vector<TSegment*> Wires(const TPlatine& sheet) {
  std::vector<TSegment*> out;
  for (TSegment* s : Items<TSegment>(sheet))
    if (!s->IstPinStub()) out.push_back(s);
  return out;
}

int Stubs(const TPlatine& sheet) {
  int n = 0;
  for (TSegment* s : Items<TSegment>(sheet)) n += s->IstPinStub();
  return n;
}

class ItemStream : public testing::Test {
 protected:
  // Runs before each test. Both sheets get the macro reader here; tests that need a sheet without
  // it, or a fresh one per case, make their own.
  void SetUp() override {
    RegisterClass<TSegment>();
    RegisterClass<TStreamBT>();
    RegisterClass<TZweitBT>();
    RegisterClass<TKeinBauteil>();
    RegisterClass<TStreamMakro>();
    for (TPlatine* p : {&a, &b}) p->OnNeuesMakro = NeuesMakro;
  }
  // A circuit of two classes of component and two wires.
  void Circuit(TPlatine& sheet) {
    auto* s1 = Add<TStreamBT>(sheet, 400, 400);
    // 40000 is too large for a signed 16-bit value and so needs the long form of an Integer, while
    // the -3 below fits into one byte. The name has letters beyond ASCII, so the string is tested
    // with them as well.
    s1->Wert = 40000;
    s1->Name = "Größe";
    Add<TZweitBT>(sheet, 800, 400);
    auto* s2 = Add<TStreamBT>(sheet, 400, 800);
    s2->Wert = -3;
    Wire(sheet, {200, 420}, {200, 900}, true);
    Wire(sheet, {540, 460}, {760, 460});
  }
  TPlatine a{nullptr}, b{nullptr};
};
}  // namespace

TEST_F(ItemStream, ReadBackGivesTheSameItemsNumberedInFileOrder) {
  Circuit(a);
  // The numbers before writing do not matter.
  Items<TStreamBT>(a)[0]->Nummer = 7;
  Items<TStreamBT>(a)[1]->Nummer = 3;
  std::vector<uint8_t> bytes = Write(a);
  // Pin stubs are never written: three components and two wires.
  EXPECT_EQ(bytes[0], 0x02);
  EXPECT_EQ(bytes[1], 5);

  Read(b, bytes);
  auto comps = Items<TStreamBT>(b);
  ASSERT_EQ(comps.size(), 2u);
  EXPECT_EQ(comps[0]->Wert, 40000);
  EXPECT_EQ(comps[0]->Name, "Größe");
  EXPECT_EQ(comps[1]->Wert, -3);
  // Numbers are given anew per class in file order: the 7 and 3 set above become 1 and 2, and the
  // only TZweitBT starts its own count at 1.
  EXPECT_EQ(comps[0]->Nummer, 1);
  EXPECT_EQ(comps[1]->Nummer, 2);
  EXPECT_EQ(Items<TZweitBT>(b)[0]->Nummer, 1);
  ASSERT_EQ(Wires(b).size(), 2u);
  EXPECT_TRUE(Wires(b)[0]->PunktAnfang);
  EXPECT_EQ(Wires(b)[1]->X2, 760);
  // The stubs are not in the stream, so the read has made them anew: three for each TStreamBT and
  // one for the TZweitBT.
  EXPECT_EQ(Stubs(b), 3 + 1 + 3);
  for (TBauteil* item : b.Bauteile) EXPECT_TRUE(item->Markiert);
  // Each stub sits on its pin and belongs to it.
  for (auto* c : comps)
    for (auto& pin : c->Eingaenge) {
      ASSERT_TRUE(pin->Segment);
      EXPECT_EQ(pin->Segment->Besitzer, c);
      EXPECT_EQ(pin->Segment->Anfang(), QPoint(pin->X, pin->Y));
    }
  // The first sheet held the numbers 7 and 3 when it was written and this one holds 1 and 2, so
  // equal bytes also show that the number is not part of the record.
  EXPECT_EQ(Write(b), bytes);
}

TEST_F(ItemStream, OnlyTheMarkedItemsForTheClipboard) {
  Circuit(a);
  a.Markiere(Items<TZweitBT>(a)[0], true);
  a.Markiere(Wires(a)[1], true);
  Read(b, Write(a, true));
  EXPECT_EQ(Items<TZweitBT>(b).size(), 1u);
  EXPECT_EQ(Items<TStreamBT>(b).size(), 0u);
  EXPECT_EQ(Wires(b).size(), 1u);
}

TEST_F(ItemStream, ElementDataGoesThroughTheFrontPanelHooks) {
  auto* with = Add<TStreamBT>(a, 400, 400);
  Add<TZweitBT>(a, 800, 400);
  int element = 0;
  // Only compared with nullptr by the writer.
  with->Element = reinterpret_cast<TFP_Element*>(&element);
  std::vector<TIOBauteil*> written;
  a.OnWriteFPDaten = [&](TPlatine*, TIOBauteil* io, TStream&, TWriter& w) {
    written.push_back(io);
    w.WriteInteger(16);
    w.WriteInteger(24);
  };
  std::vector<uint8_t> bytes = Write(a);
  // The pointer leads to a local int and not to an element, so it is taken back as soon as the
  // write is done.
  with->Element = nullptr;
  EXPECT_EQ(written, std::vector<TIOBauteil*>{with});

  struct Seen {
    QString cls;
    int nummer, stubs;
    bool flag;
    int left = 0, top = 0;
  };
  std::vector<Seen> seen;
  // The handler reads the flag itself and, when it is set, exactly the two integers that the write
  // hook put out. Reading more or less would leave the reader in the wrong place for the next
  // item.
  b.OnNeuesBauteil = [&](TPlatine*, TIOBauteil* io, TStream&, TReader& r, uint8_t) {
    // A braced list is evaluated from left to right, so Stubs(b) is taken before the flag is read
    // from the stream.
    Seen s{io->ClassName(), io->Nummer, Stubs(b), r.ReadBoolean()};
    if (s.flag) {
      s.left = r.ReadInteger();
      s.top = r.ReadInteger();
    }
    seen.push_back(s);
  };
  Read(b, bytes);
  ASSERT_EQ(seen.size(), 2u);
  // The handler sees the item with its stubs and its number, not yet on the sheet.
  EXPECT_EQ(seen[0].cls, "TStreamBT");
  EXPECT_EQ(seen[0].nummer, 1);
  EXPECT_EQ(seen[0].stubs, 3);
  EXPECT_TRUE(seen[0].flag);
  EXPECT_EQ(seen[0].left, 16);
  EXPECT_EQ(seen[0].top, 24);
  EXPECT_FALSE(seen[1].flag);
}

TEST_F(ItemStream, WithoutElementsNoFlagIsWrittenOrRead) {
  Circuit(a);
  std::vector<uint8_t> with = Write(a);
  a.OhneElemente = true;
  bool fired = false;
  a.OnWriteFPDaten = [&](TPlatine*, TIOBauteil*, TStream&, TWriter&) { fired = true; };
  std::vector<uint8_t> without = Write(a);
  EXPECT_FALSE(fired);
  EXPECT_EQ(without.size(), with.size() - 3);  // one flag per component

  // Reader and writer must agree on this setting: the streams differ only by the missing flags,
  // and nothing in them tells which kind they are.
  b.OhneElemente = true;
  // With flags this handler runs for every component, also for one without an element, as the test
  // before shows. Here it must not run at all.
  b.OnNeuesBauteil = [&](TPlatine*, TIOBauteil*, TStream&, TReader&, uint8_t) { fired = true; };
  Read(b, without);
  EXPECT_FALSE(fired);
  EXPECT_EQ(Items<TStreamBT>(b).size(), 2u);
  EXPECT_EQ(Wires(b).size(), 2u);
}

TEST_F(ItemStream, StreamOfFewerThanTwoBytesReadsNothing) {
  // The shortest count takes two bytes, a tag and a value. An empty stream and a lone tag
  // therefore count as an empty circuit and not as an error.
  for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{0x02}}) {
    EXPECT_NO_THROW(Read(b, bytes)) << bytes.size();
    EXPECT_TRUE(b.Bauteile.empty());
  }
}

TEST_F(ItemStream, DamagedStreamsAreReadErrorsAndKeepWhatWasRead) {
  Add<TZweitBT>(a, 400, 400);
  std::vector<uint8_t> good = Write(a);  // 02 01, then one item
  std::vector<uint8_t> item(good.begin() + 2, good.end());
  // Puts a count in front of one whole item and a tail behind it. With a count of 2 the first item
  // reads well and the second one fails in the tail, which is why those cases keep one item.
  auto stream = [&](std::vector<uint8_t> count, std::vector<uint8_t> tail) {
    count.insert(count.end(), item.begin(), item.end());
    count.insert(count.end(), tail.begin(), tail.end());
    return count;
  };
  // Starts an item record with its class name: string tag, length in one byte, then the
  // characters. The name must therefore be shorter than 256 bytes.
  auto named = [](const char* name, std::vector<uint8_t> rest) {
    std::vector<uint8_t> v{0x06, uint8_t(strlen(name))};
    v.insert(v.end(), name, name + strlen(name));
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // Number of components that must be on the sheet after the failure. It is 0 for the oversized
    // count although a whole item follows, so a count that the data cannot hold is rejected before
    // the first item.
    size_t kept;
  } cases[] = {
      {"negative count", {0x02, 0xFF, 0x06, 0x00}, 0},
      {"count beyond the data", stream({0x04, 0x00, 0x00, 0x00, 0x10}, {}), 0},
      {"unknown class", stream({0x02, 2}, named("TGibtEsNicht", {})), 1},
      {"not an item", stream({0x02, 2}, named("TKeinBauteil", {})), 1},
      {"truncated record", stream({0x02, 2}, named("TZweitBT", {0x02, 4, 0x03})), 1},
      {"string longer than the data", stream({0x02, 2}, {0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'T'}), 1},
      {"wrong tag", stream({0x02, 2}, named("TZweitBT", {0x05, 4})), 1},
      {"absurd position", stream({0x02, 2}, named("TZweitBT", {0x02, 4, 0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0, 0x02, 0,
                                                               0x02, 1, 0x08, 0x08})),
       1},
      {"element flag without a reader", stream({0x02, 2}, named("TZweitBT", {0x02, 4, 0x02, 0, 0x02, 0, 0x02, 0,
                                                                             0x02, 1, 0x08, 0x09})),
       1},
  };
  for (const Case& c : cases) {
    TPlatine sheet(nullptr);
    // EXPECT_THROW also accepts derived types, so an unknown class and a read error can share this
    // check.
    EXPECT_THROW(Read(sheet, c.bytes), EStreamError) << c.what;
    EXPECT_EQ(Items<TZweitBT>(sheet).size(), c.kept) << c.what;
    // No stub is left without its component.
    EXPECT_EQ(Stubs(sheet), int(c.kept)) << c.what;
  }
}

namespace {
// A macro holding a component and a wire, with its area at (10, 20, 300, 200).
TStreamMakro* Makro(TPlatine& sheet) {
  auto* m = Add<TStreamMakro>(sheet, 600, 600);
  m->MakroName = "ZÄHLER";
  m->Innen = std::make_unique<TPlatine>(nullptr);
  Add<TStreamBT>(*m->Innen, 400, 400)->Wert = 12;
  Wire(*m->Innen, {100, 100}, {100, 300});
  // In order: new form, element number, transparency, then left, top, width and height. The macro
  // tests compare against these values.
  m->Bereich = {true, 3, true, 10, 20, 300, 200};
  m->Dekorationen = {"TRahmen"};
  return m;
}

// Lets the writer pick the form of each number, so expected bytes need not be spelled out: 10
// takes two bytes, 300 takes three.
std::vector<uint8_t> Ints(std::initializer_list<int> values) {
  TMemoryStream s;
  TWriter w(s);
  for (int v : values) w.WriteInteger(v);
  return s.Bytes();
}

void Append(std::vector<uint8_t>& v, const std::vector<uint8_t>& tail) { v.insert(v.end(), tail.begin(), tail.end()); }
}  // namespace

TEST_F(ItemStream, MacroRecordWithItsInnerCircuitAndArea) {
  Makro(a);
  std::vector<uint8_t> bytes = Write(a);
  // After the macro's name: -1, the area's number, its transparency and bounds.
  std::vector<uint8_t> expected = Ints({-1, 3});
  expected.push_back(0x09);
  Append(expected, Ints({10, 20, 300, 200}));
  // The position of the run depends on the base record and the length of the name before it, so it
  // is searched for instead of being computed.
  auto at = std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end());
  EXPECT_NE(at, bytes.end());

  Read(b, bytes);
  auto makros = Items<TStreamMakro>(b);
  ASSERT_EQ(makros.size(), 1u);
  TStreamMakro* m = makros[0];
  EXPECT_EQ(m->MakroName, "ZÄHLER");
  ASSERT_TRUE(m->Innen);
  ASSERT_EQ(Items<TStreamBT>(*m->Innen).size(), 1u);
  EXPECT_EQ(Items<TStreamBT>(*m->Innen)[0]->Wert, 12);
  EXPECT_EQ(Wires(*m->Innen).size(), 1u);
  EXPECT_EQ(m->Dekorationen, std::vector<QString>{"TRahmen"});
  ASSERT_TRUE(m->Gesetzt);
  EXPECT_TRUE(m->Gesetzt->NeueForm);
  EXPECT_EQ(m->Gesetzt->ElementNummer, 3);
  EXPECT_TRUE(m->Gesetzt->BisteTransparent);
  EXPECT_EQ(QRect(m->Gesetzt->Left, m->Gesetzt->Top, m->Gesetzt->Width, m->Gesetzt->Height), QRect(10, 20, 300, 200));
  // The macro keeps the hooks of the sheet that read it.
  EXPECT_TRUE(m->OnReadMakro && m->OnWriteMakro);
  // These are the macro's own input and output. The stubs of the inner component are on the inner
  // sheet and do not count here.
  EXPECT_EQ(Stubs(b), 2);
  EXPECT_EQ(Write(b), bytes);
}

TEST_F(ItemStream, OlderMacroRecordHasOnlyTheBounds) {
  // One macro: its base record, its name, Left Top Width Height, an empty
  // inner circuit, no decorations, no element.
  std::vector<uint8_t> bytes = Ints({1});
  bytes.insert(bytes.end(), {0x06, 12});
  for (char c : std::string("TStreamMakro")) bytes.push_back(uint8_t(c));
  // The base record: kind, X, Y, number of inputs and number of outputs, followed by a boolean.
  Append(bytes, Ints({3, 600, 600, 1, 1}));
  bytes.push_back(0x08);
  bytes.insert(bytes.end(), {0x06, 1, 'M'});
  Append(bytes, Ints({40, 50, 120, 90, 0, 0}));
  bytes.push_back(0x08);
  // Read with the same version number as the newer layout, so only the record can tell them apart:
  // the newer one has -1 after the name, this one has its left edge of 40 there.
  Read(b, bytes);
  auto makros = Items<TStreamMakro>(b);
  ASSERT_EQ(makros.size(), 1u);
  ASSERT_TRUE(makros[0]->Gesetzt);
  const TMakroBereichDaten& d = *makros[0]->Gesetzt;
  EXPECT_FALSE(d.NeueForm);
  EXPECT_EQ(QRect(d.Left, d.Top, d.Width, d.Height), QRect(40, 50, 120, 90));
  EXPECT_EQ(makros[0]->MakroName, "M");
}

TEST_F(ItemStream, MacroWhoseAreaIsMissingStillLeavesAReadableStream) {
  Makro(a)->BereichDa = false;
  // An item behind the macro shows that the reader finds the end of the macro's record. If the
  // writer left out a part that the reader expects, this component would not arrive intact.
  Add<TZweitBT>(a, 1200, 400);
  Read(b, Write(a));
  auto makros = Items<TStreamMakro>(b);
  ASSERT_EQ(makros.size(), 1u);
  EXPECT_EQ(Items<TStreamBT>(*makros[0]->Innen).size(), 1u);
  EXPECT_TRUE(makros[0]->Dekorationen.empty());
  EXPECT_EQ(Items<TZweitBT>(b).size(), 1u);
}

TEST_F(ItemStream, LibraryStreamLeavesOutElementFlagsInsideMacrosToo) {
  TStreamMakro* m = Makro(a);
  a.OhneElemente = true;
  std::vector<uint8_t> bytes = Write(a);
  // The setting of the outer sheet governs the whole stream, but the inner sheet must still have
  // its own value after the write.
  EXPECT_FALSE(m->Innen->OhneElemente);
  b.OhneElemente = true;
  Read(b, bytes);
  ASSERT_EQ(Items<TStreamMakro>(b).size(), 1u);
  EXPECT_EQ(Items<TStreamBT>(*Items<TStreamMakro>(b)[0]->Innen).size(), 1u);
}

TEST_F(ItemStream, MacrosNeedTheirReaderAndABoundedDepth) {
  Makro(a);
  std::vector<uint8_t> bytes = Write(a);
  {
    // This sheet has no OnNeuesMakro, so the inner items cannot be read. The macro must then be
    // missing altogether and not stay behind half read.
    TPlatine sheet(nullptr);
    EXPECT_THROW(Read(sheet, bytes), EReadError);
    EXPECT_TRUE(sheet.Bauteile.empty());
  }
  // Macros inside macros, each holding the next.
  auto nested = [](int depth) {
    // Builds from the outside in, with sheet moving to the new inner sheet each time. For a depth
    // of 2, root holds a macro whose inner sheet holds a second macro, and that one's inner sheet
    // is empty.
    TPlatine root(nullptr);
    TPlatine* sheet = &root;
    for (int i = 0; i < depth; ++i) {
      auto* m = Add<TStreamMakro>(*sheet, 400, 400);
      m->Innen = std::make_unique<TPlatine>(nullptr);
      sheet = m->Innen.get();
    }
    return Write(root);
  };
  EXPECT_NO_THROW(Read(b, nested(TPlatine::MaxMakroTiefe)));
  TPlatine deep(nullptr);
  deep.OnNeuesMakro = NeuesMakro;
  // The limit itself is still allowed, as the read above shows; one level more is refused.
  EXPECT_THROW(Read(deep, nested(TPlatine::MaxMakroTiefe + 1)), EReadError);
}

namespace {
// What a read leaves on a sheet, also when it failed half way: whole items
// only, numbered 1, 2, ... per class in sheet order; each component whose
// kind (read from its record) takes stubs has one stub on each pin, the
// others none; each macro has its inner sheet, with the same inside.
void ErwarteGanzeItems(const TPlatine& sheet, const std::string& wo) {
  // A new class starts at 0, so the increment below expects 1 for its first item. Each inner sheet
  // gets a map of its own, because numbering starts again there.
  std::map<std::string, int> nummern;
  // Only compares addresses, so it can also be asked about an owner that is no longer on the
  // sheet.
  auto liegt = [&](const TBauteil* b) { return std::find(sheet.Bauteile.begin(), sheet.Bauteile.end(), b) != sheet.Bauteile.end(); };
  for (TBauteil* b : sheet.Bauteile) {
    if (auto* s = dynamic_cast<TSegment*>(b); s && s->IstPinStub()) {
      EXPECT_TRUE(liegt(s->Besitzer)) << wo << ": a stub without its component";
      continue;
    }
    if (!b->IstIOBauteil) continue;
    auto* io = static_cast<TIOBauteil*>(b);
    EXPECT_EQ(io->Nummer, ++nummern[io->ClassName()]) << wo << ": " << io->ClassName();
    const bool stubs = io->Art == baGrundBT || io->Art == baMakro;
    for (auto* pins : {&io->Eingaenge, &io->Ausgaenge})
      for (auto& pin : *pins) {
        if (!stubs) {
          EXPECT_EQ(pin->Segment, nullptr) << wo << ": a stub on a component of kind " << int(io->Art);
          continue;
        }
        // The next lines use the segment, so the check has to stop here. An ASSERT leaves only
        // this function, and the caller goes on.
        ASSERT_NE(pin->Segment, nullptr) << wo << ": a pin without its stub";
        EXPECT_EQ(pin->Segment->Besitzer, io) << wo;
        EXPECT_TRUE(liegt(pin->Segment)) << wo;
      }
    if (auto* m = dynamic_cast<TStreamMakro*>(io)) {
      ASSERT_NE(m->Innen, nullptr) << wo << ": a macro without its inner sheet";
      ErwarteGanzeItems(*m->Innen, wo + " inside a macro");
    }
  }
}
}  // namespace

TEST_F(ItemStream, RandomlyDamagedStreamsReadOrFailWithAReadError) {
  Circuit(a);
  Makro(a);
  const std::vector<uint8_t> original = Write(a);
  // The fixed seed repeats the same damages on every run with the same standard library, so the
  // index in a failure message leads back to one stream.
  std::mt19937 random(1106);
  // Gives an index from 0 to n - 1; n must not be 0.
  auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
  int gelesen = 0, abgelehnt = 0;
  for (int i = 0; i < 1500; ++i) {
    std::vector<uint8_t> bytes = original;
    // A cut stream always lacks its end; under two bytes it holds no count and reads as empty.
    bool mussScheitern = false;
    // The three kinds of damage take turns, 500 rounds each.
    switch (i % 3) {
      case 0:
        // The new size is at most the old one minus 1, so at least one byte is lost.
        bytes.resize(pick(bytes.size()));
        mussScheitern = bytes.size() >= 2;
        break;
      case 1:
        // The limit is drawn anew at each pass, which gives between one and four changes. The mask
        // lies between 1 and 255 and so always alters the byte it hits.
        for (int k = 0; k < 1 + int(pick(4)); ++k) bytes[pick(bytes.size())] ^= uint8_t(1 + pick(255));
        break;
      default: {
        // An Integer somewhere takes a random 32-bit value, often a count or a position.
        size_t at = pick(bytes.size());
        while (at < bytes.size() && (bytes[at] < 2 || bytes[at] > 4)) ++at;
        // No byte from here to the end looks like an Integer tag, so this round reads the stream
        // unchanged.
        if (at == bytes.size()) break;
        // Tag and value together. The byte may only look like a tag and belong to a text or
        // another value, which is just another kind of damage.
        size_t width = bytes[at] == 2 ? 2 : bytes[at] == 3 ? 3 : 5;
        int32_t v = int32_t(random());
        uint8_t raw[5] = {0x04, uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        // The end is capped because a tag found near the end may have fewer bytes behind it than
        // its width. For tag 2 at offset 10, bytes 10 and 11 go and five come in, so the stream
        // grows by three.
        bytes.erase(bytes.begin() + int(at), bytes.begin() + int(std::min(bytes.size(), at + width)));
        bytes.insert(bytes.begin() + int(at), raw, raw + 5);
      }
    }
    const std::string wo = "damaged stream " + std::to_string(i);
    TPlatine sheet(nullptr);
    sheet.OnNeuesMakro = NeuesMakro;
    bool gescheitert = false;
    // Only these two errors count as a proper refusal; any other exception fails the test, and the
    // loop goes on with the next stream.
    try {
      Read(sheet, bytes);
    } catch (const EReadError&) {
      gescheitert = true;
    } catch (const EClassNotFound&) {
      gescheitert = true;  // a damaged class name
    } catch (const std::exception& e) {
      ADD_FAILURE() << wo << ": " << e.what() << " is no read error";
      continue;
    }
    if (mussScheitern) {
      EXPECT_TRUE(gescheitert) << wo << " of " << bytes.size() << " bytes read without an error";
    }
    if (bytes.size() < 2) {
      EXPECT_TRUE(sheet.Bauteile.empty()) << wo;
    }
    // Checked after success and failure alike, since a read that stops half way must also leave
    // whole items.
    ErwarteGanzeItems(sheet, wo);
    ++(gescheitert ? abgelehnt : gelesen);
  }
  // Both ways are taken: some damages leave a readable stream.
  EXPECT_GT(gelesen, 0);
  EXPECT_GT(abgelehnt, 0);
}
