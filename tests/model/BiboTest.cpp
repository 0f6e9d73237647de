/*
 * Exercises the component palette TBibo: its caption lookup by class name and language, loading a
 * library file into a column of entries, and handing out an entry on a mouse press. The fixture
 * registers three small component classes, installs a header reader and points the palette at a
 * temporary directory. A test builds the file's bytes with Library, stores them with Write and
 * reads them back through LoadLibraryFile. Entries are checked by position, bounds and content.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "Bibo.h"
#include "ClassRegistry.h"
#include "GrundBT.h"
#include "Sprache.h"

namespace {
class TBTLed : public TGrundBT {
  DECLARE_CLASS(TBTLed, TGrundBT)
 public:
  TBTLed() {
    Bezeichner = "LED";
    SetEingangsAnz(1);
  }
};

class TBTAnd : public TGrundBT {
  DECLARE_CLASS(TBTAnd, TGrundBT)
 public:
  TBTAnd() {
    SetEingangsAnz(2);
    SetAusgangsAnz(1);
  }
};

// A hardware component with a setting that the palette must not show.
class TBTLPT : public TGrundBT {
  DECLARE_CLASS(TBTLPT, TGrundBT)
 public:
  int Adresse = 0x378;
  TBTLPT() {
    IstHardware = true;
    SetAusgangsAnz(2);
  }
  // Saving and loading must keep the same order: first the inherited record, then the address. A
  // mismatch would shift whatever is read after it.
  void SaveToStream(TStream& s, TWriter& w) override {
    TGrundBT::SaveToStream(s, w);
    w.WriteInteger(Adresse);
  }
  void LoadFromStream(TStream& s, TReader& r, uint8_t v) override {
    TGrundBT::LoadFromStream(s, r, v);
    Adresse = r.ReadInteger();
  }
};

// A library stream: the 5 header bytes and the items.
TMemoryStream Library(const std::vector<TIOBauteil*>& items) {
  TMemoryStream s;
  TWriter w(s);
  // The reader set in SetUp takes the fourth byte, here 2, as the palette's Version. The item
  // count follows at offset 5.
  const uint8_t header[5] = {2, 0x3D, 0xBC, 2, 0};
  w.Write(header, 5);
  w.WriteInteger(int(items.size()));
  for (TIOBauteil* b : items) {
    w.WriteString(b->ClassName());
    b->SaveToStream(s, w);
    // Library takes ownership: the items are gone after this call, so callers pass freshly created
    // objects and keep no pointer to them.
    delete b;
  }
  return s;
}

class Palette : public testing::Test {
 protected:
  void SetUp() override {
    RegisterClass<TBTLed>();
    RegisterClass<TBTAnd>();
    RegisterClass<TBTLPT>();
    bibo.resize(113, 400);
    // Must consume exactly the five header bytes, so that the next read starts at the item count.
    bibo.OnReadHeader = [this](TStream&, TReader& r) {
      uint8_t h[5];
      r.Read(h, 5);
      bibo.Version = h[3];
    };
    bibo.BiboPfad = dir.path() + "/";
  }
  void Write(const QString& name, TMemoryStream s) { s.SaveToFile(dir.path() + "/" + name); }
  // Declared before bibo and so destroyed after it; the directory outlives the palette.
  QTemporaryDir dir;
  TBibo bibo;
};
}  // namespace

TEST(Captions, LookedUpByClassAndLanguage) {
  // A caption may hold one '\r' as line break, which the single-line form shows as a comma and a
  // blank. Where there is no caption, as for TBTLed in language 2, both forms are empty.
  struct Case {
    const char* klasse;
    int sprache;
    const char* caption;
    const char* line;
  } cases[] = {
      {"TBTLed", 0, "LED", "LED"},
      {"TBTNumDisplay", 0, "Numerisches\rDisplay", "Numerisches, Display"},
      {"TBTNumDisplay", 1, "Numeric display", "Numeric display"},
      {"TBTCNT8", 0, "8-bit Zähler", "8-bit Zähler"},
      {"TBTMUX16", 1, "16-Channel\rMultiplexer", "16-Channel, Multiplexer"},
      {"TBTREG16_T", 1, "Latch (16-bit)", "Latch (16-bit)"},
      {"TBTAnalogTaster2", 0, "Taster", "Taster"},
      {"TBTLed", 2, "", ""},
      {"TBTHiTakt", 0, "Schneller\rTaktgenerator", "Schneller, Taktgenerator"},
      {"TBTHiTakt", 1, "Fast pulse\rgenerator", "Fast pulse, generator"},
      {"TText", 1, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TBibo::GetCaption(c.klasse, c.sprache), QString::fromUtf8(c.caption)) << c.klasse;
    EXPECT_EQ(TBibo::GetCaptionLine(c.klasse, c.sprache), QString::fromUtf8(c.line)) << c.klasse;
  }
  EXPECT_EQ(TBibo::CaptionRowCount(), 169);
}

TEST(Captions, EveryCaptionHasAtMostOneLineBreak) {
  for (const char* klasse : {"TBTCNTLD", "TBTSREGL16", "TBTHT_Temp16", "TBTWatchdogRelaiskarte"})
    for (int sprache : {0, 1}) EXPECT_LE(TBibo::GetCaption(klasse, sprache).count('\r'), 1) << klasse;
}

TEST_F(Palette, PlacesEntriesBelowEachOther) {
  Write("gatter.bib", Library({new TBTAnd, new TBTLed}));
  bibo.LoadLibraryFile("gatter.bib");
  ASSERT_EQ(bibo.Eintraege.size(), 2u);
  TIOBauteil* and_ = bibo.Eintraege[0].get();
  TRect bounds = and_->GetBounds();
  EXPECT_EQ(and_->Y, 20);
  // A position is the lower end of its entry: the top at 20, the height, and 75 more. A height of
  // 80 would give 175, and the next entry would start at 175 + 45 = 220.
  EXPECT_EQ(bibo.Positionen[0], 20 + bounds.Height() + 75);
  EXPECT_EQ(bibo.Eintraege[1]->Y, bibo.Positionen[0] + 45);
  // Inputs and outputs: 30 units further right.
  EXPECT_EQ(and_->X, bibo.LogBreite / 2 - bounds.Width() / 2 + 20 + 30);
  for (auto& pin : and_->Eingaenge) EXPECT_TRUE(pin->Verbunden);
}

TEST_F(Palette, TextOnlyEntriesTake95Units) {
  Write("gatter.bib", Library({new TBTAnd, new TBTLed, new TBTLed}));
  bibo.NurText = true;
  bibo.LoadLibraryFile("gatter.bib");
  // In text mode the component's height plays no part: 20 + 95 = 115, then 210 and 305.
  EXPECT_EQ(bibo.Positionen, (std::vector<int>{115, 210, 305}));
}

TEST_F(Palette, HardwareIsShownWithDefaultSettings) {
  auto* lpt = new TBTLPT;
  // Differs from the constructor's 0x378, so the check below can tell a default setting from one
  // taken out of the file.
  lpt->Adresse = 0x278;
  Write("ports.bib", Library({lpt}));
  bibo.LoadLibraryFile("ports.bib");
  ASSERT_EQ(bibo.Eintraege.size(), 1u);
  EXPECT_EQ(static_cast<TBTLPT*>(bibo.Eintraege[0].get())->Adresse, 0x378);
}

TEST_F(Palette, EmptyFileGivesAnEmptyPalette) {
  // One byte is less than the header, and loading it must still raise nothing.
  TMemoryStream one;
  one.Write("\x02", 1);
  Write("leer.bib", std::move(one));
  bibo.LoadLibraryFile("leer.bib");
  EXPECT_TRUE(bibo.Eintraege.empty());
}

TEST_F(Palette, MissingFileRaisesAndLeavesThePaletteEmpty) {
  Write("gatter.bib", Library({new TBTAnd}));
  bibo.LoadLibraryFile("gatter.bib");
  // A palette is loaded beforehand, so the empty list afterwards shows that old entries are
  // dropped even when the new file cannot be opened.
  EXPECT_THROW(bibo.LoadLibraryFile("fehlt.bib"), EFileError);
  EXPECT_TRUE(bibo.Eintraege.empty());
}

TEST_F(Palette, UnknownClassEndsTheReadingAtThatEntry) {
  TMemoryStream s = Library({new TBTAnd});
  // Offset 5 holds the item count behind the header. It is raised from 1 to 2, and both take two
  // bytes in the stream, so the record behind it stays where it is.
  s.SetPosition(5);
  TWriter w(s);
  w.WriteInteger(2);
  s.Seek(0, TSeekOrigin::End);
  w.WriteString("TBTUnbekannt");
  Write("kaputt.bib", std::move(s));
  EXPECT_THROW(bibo.LoadLibraryFile("kaputt.bib"), EClassNotFound);
  // The entry read before the unknown class stays, unlike after a missing file.
  EXPECT_EQ(bibo.Eintraege.size(), 1u);
}

TEST_F(Palette, PressHandsOverAOneItemStream) {
  Write("gatter.bib", Library({new TBTAnd, new TBTLed}));
  bibo.LoadLibraryFile("gatter.bib");
  std::vector<uint8_t> clicked;
  // The bytes are copied inside the callback, so the comparison does not depend on what happens to
  // KlickStream afterwards.
  bibo.OnBiboClick = [&](TBibo* b) { clicked = static_cast<TMemoryStream*>(b->KlickStream)->Bytes(); };
  TCanvas m;
  bibo.SetMapping(m);
  // Ten units below the end of the first entry lies within the second one. The canvas m only
  // converts this logical point to pixels.
  QTest::mousePress(&bibo, Qt::LeftButton, {}, m.LPtoDP({50, bibo.Positionen[0] + 10}));
  // The second entry: Integer 1, its class name, its record at 0, 0, no element.
  std::vector<uint8_t> expected = {0x02, 1, 0x06, 6, 'T', 'B', 'T', 'L', 'e', 'd', 0x02, 4, 0x02, 0, 0x02, 0,
                                   0x02, 1, 0x02, 0, 0x08, 0x08};
  EXPECT_EQ(clicked, expected);
  EXPECT_NE(bibo.Eintraege[1]->X, 0);  // the entry keeps its place

  clicked.clear();
  QTest::mousePress(&bibo, Qt::LeftButton, {}, m.LPtoDP({50, bibo.Positionen[1] + 10}));
  EXPECT_TRUE(clicked.empty());  // below the last entry
}
