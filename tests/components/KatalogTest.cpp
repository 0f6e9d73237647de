/*
 * Compares a table of multiplexers, arithmetic, decoders, timers, analog and formula components
 * with what the registry creates. The first test checks designators, pins and flags from kKlassen
 * in both languages; the second paints the same classes and counts pixels inside and outside their
 * bounds. Sprache has to be set before a component is created, because the designator is chosen
 * then. Two further tests look at the pulse symbol of the clocks and at that moment of choice.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>

#include "Analog.h"
#include "Arithmetik.h"
#include "Belegung.h"
#include "ClassRegistry.h"
#include "Dekoder.h"
#include "Multiplexer.h"
#include "Rechner.h"
#include "Sprache.h"
#include "Wiederherstellen.h"
#include "Zeichenflaeche.h"
#include "Zeitgeber.h"

namespace {
struct Klasse {
  const char* name;
  const char* deutsch;  // designator in each language
  const char* englisch;
  // Pin names in pin order, separated by one space. The whole string is compared, so a changed
  // order fails as well as a changed name.
  std::string eingaenge, ausgaenge;
  bool timer, eigenschaften;
};

// German and English differ for TBTVGL4, TBTVGL8, TBTFest and TBTAnalogVgl. Empty outputs stand
// for a single output without a name, empty inputs for none.
const Klasse kKlassen[] = {
    {"TBTMUX2", "2MUX", "2MUX", "EN S0 D0 D1", "/Q Q", false, false},
    {"TBTMUX4", "4MUX", "4MUX", "EN S0 S1 " + Reihe("D", 0, 3), "/Q Q", false, false},
    {"TBTMUX8", "8MUX", "8MUX", "EN " + Reihe("S", 0, 2) + " " + Reihe("D", 0, 7), "/Q Q", false, false},
    {"TBTMUX16", "16MUX", "16MUX", "EN " + Reihe("S", 0, 3) + " " + Reihe("D", 0, 15), "/Q Q", false, false},
    {"TBTDMUX2", "2DMX", "2DMX", "EN S0", "Q1 Q0", false, false},
    {"TBTDMUX4", "4DMX", "4DMX", "EN S0 S1", Reihe("Q", 3, 0), false, false},
    {"TBTDMUX8", "8DMX", "8DMX", "EN " + Reihe("S", 0, 2), Reihe("Q", 7, 0), false, false},
    {"TBTDMUX16", "16DMX", "16DMX", "EN " + Reihe("S", 0, 3), Reihe("Q", 15, 0), false, false},
    {"TBTADD2", "2ADD", "2ADD", "A0 A1 B0 B1 C0", "C2 S1 S0", false, false},
    {"TBTADD4", "4ADD", "4ADD", Reihe("A", 0, 3) + " " + Reihe("B", 0, 3) + " C0", "C4 " + Reihe("S", 3, 0), false,
     false},
    {"TBTADD8", "8ADD", "8ADD", Reihe("A", 0, 7) + " " + Reihe("B", 0, 7) + " C0", "C8 " + Reihe("S", 7, 0), false,
     false},
    {"TBTVGL4", "VGL", "CMP", Reihe("A", 0, 3) + " " + Reihe("B", 0, 3) + " A<B A>B A=B", "A=B A>B A<B", false, false},
    {"TBTVGL8", "VGL", "CMP", Reihe("A", 0, 7) + " " + Reihe("B", 0, 7) + " A<B A>B A=B", "A=B A>B A<B", false, false},
    {"TBTBCDDekoder", "BCD", "BCD", Reihe("B", 0, 3), Reihe("D", 9, 0), false, false},
    {"TBTSeg7Decoder", "7SDEC", "7SDEC", Reihe("S", 0, 3), "g f e d c b a", false, false},
    {"TBTTaktgeber", "G", "G", "", "", true, true},
    {"TBTHiTakt", "G", "G", "", "", true, true},
    {"TBTMonoFlop", "MF", "MF", "|E /RST", "/Q Q", true, true},
    {"TBTVerzoegerung", "DLY", "DLY", "E", "A", false, true},
    {"TBTPowerOnReset", "PON", "PON", "", "", false, false},
    {"TBTADC", "ADC", "ADC", "E", Reihe("D", 7, 0), false, true},
    {"TBTDAC", "DAC", "DAC", Reihe("D", 0, 7), "A", false, true},
    {"TBTIntegrierer", "INT", "INT", "E /RST", "A", true, true},
    {"TBTDifferenzierer", "DIF", "DIF", "E /RST", "A", true, true},
    {"TBTFest", "FW", "FV", "", "", false, true},
    {"TBTAnalogVgl", "AVG", "ACP", "Ain Bin", "A<B A=B A>B", false, false},
    {"TBTSample", "S&H", "S&H", "E /Hld", "A", false, false},
    {"TBTRelais", "REL", "REL", "E0 E1 SEL", "A", false, false},
    {"TBTTrigger", "TRG", "TRG", "E", "A", false, true},
    {"TBTAdd", "ADD", "ADD", "E0 E1", "A", false, true},
    {"TBTSub", "SUB", "SUB", "E0 E1", "A", false, true},
    {"TBTMul", "MUL", "MUL", "E0 E1", "A", false, true},
    {"TBTDiv", "DIV", "DIV", "E0 E1", "A", false, true},
    {"TBTFormel", "FRM", "FRM", "E0", "A", false, true},
};

// Counts the spaces plus one, so "EN S0 D0 D1" gives 4; the empty string has to be caught, as it
// would give 1.
int Anzahl(const std::string& namen) {
  return namen.empty() ? 0 : 1 + int(std::count(namen.begin(), namen.end(), ' '));
}

void RegisterAlle() {
  RegisterMultiplexer();
  RegisterArithmetik();
  RegisterDekoder();
  RegisterZeitgeber();
  RegisterAnalog();
  RegisterFormeln();
}

TEST(Katalog, EveryClassIsRegisteredWithItsDesignatorPinsAndFlags) {
  RegisterAlle();
  // Holds the global Sprache until the test ends. The loop variable below has the same name and
  // hides it without ending it.
  TBewahre sprache(Sprache);
  for (int sprache : {0, 1}) {
    Sprache = sprache;
    for (const Klasse& k : kKlassen) {
      SCOPED_TRACE(std::string(k.name) + (sprache ? " English" : " German"));
      std::unique_ptr<TPersistent> o(CreateByName(QString::fromLatin1(k.name)));
      auto* b = dynamic_cast<TGrundBT*>(o.get());
      ASSERT_NE(b, nullptr);
      EXPECT_STREQ(b->ClassName(), k.name);
      EXPECT_STREQ(b->ClassParentName(), "TGrundBT");
      EXPECT_EQ(b->Bezeichner.toStdString(), sprache ? k.englisch : k.deutsch);
      EXPECT_EQ(PinNamen(b->Eingaenge), k.eingaenge);
      EXPECT_EQ(b->EingangsAnz, Anzahl(k.eingaenge));
      EXPECT_EQ(PinNamen(b->Ausgaenge), k.ausgaenge);
      EXPECT_EQ(b->AusgangsAnz, k.ausgaenge.empty() ? 1 : Anzahl(k.ausgaenge)) << "an unnamed output when none is named";
      EXPECT_EQ(b->MitTimer, k.timer);
      EXPECT_EQ(b->HatEigenschaften, k.eigenschaften);
      EXPECT_TRUE(b->ElementKlasse.isEmpty());
      // There is one source per input and one value per output, so a pin's number is also a valid
      // index into these.
      EXPECT_EQ(b->Quellen.size(), b->Eingaenge.size());
      EXPECT_EQ(b->Ausgangswerte.size(), b->Ausgaenge.size());
    }
  }
}

// Whatever a component draws stays within its bounds, so that redrawing
// those bounds leaves nothing behind; mirrored or not, in either language.
TEST(Katalog, EveryClassDrawsWithinItsBounds) {
  RegisterAlle();
  TBewahre sprache(Sprache);
  for (int sprache : {0, 1}) {
    Sprache = sprache;
    for (const Klasse& k : kKlassen)
      for (bool gespiegelt : {false, true}) {
        SCOPED_TRACE(std::string(k.name) + (gespiegelt ? " mirrored" : "") + (sprache ? " English" : ""));
        std::unique_ptr<TPersistent> o(CreateByName(QString::fromLatin1(k.name)));
        auto* b = static_cast<TGrundBT*>(o.get());
        b->X = 200;
        b->Y = 100;
        b->SetGespiegelt(gespiegelt);
        // Tied to mirroring, so that selected and unselected drawing are both covered without a
        // further loop.
        b->Markiert = gespiegelt;
        const TPixelZaehlung z = ZaehlePixel(*b, 700, 1000);
        EXPECT_EQ(z.aussen, 0);
        // A component that paints nothing would pass the check before; this one rules it out.
        EXPECT_GT(z.innen, 0);
      }
  }
}

// The pulse symbol of the clocks: its rising edge lies 17 units left of the
// body's centre, in the component's colour or red when selected.
TEST(Katalog, TheClocksShowThePulseSymbol) {
  // Paints b alone on white and returns the colour at the expected edge, 17 units left of the
  // body's centre and 10 above it. The body is read after LayoutPins, which follows the new
  // position. Blue differs both from the white ground and from the red of a selection.
  auto farbe = [](TGrundBT& b, bool markiert) {
    QImage bild(700, 700, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TCanvas c(&painter);
    c.SetMapping(254, 254);
    b.X = 300;
    b.Y = 300;
    b.LayoutPins();
    b.Farbe = clBlue;
    b.Markiert = markiert;
    b.Paint(c);
    painter.end();
    const int cx = (b.Koerper.Left + b.Koerper.Right) / 2, my = (b.Koerper.Top + b.Koerper.Bottom) / 2;
    return bild.pixel(c.LPtoDP(QPoint(cx - 17, my - 10)));
  };
  TBTTaktgeber takt;
  TBTHiTakt hi;
  TBTPowerOnReset pon;
  // The type is spelled out because pointers to two different classes in plain braces give no
  // common element type.
  for (TGrundBT* b : std::initializer_list<TGrundBT*>{&takt, &hi}) {
    EXPECT_EQ(farbe(*b, false), qRgb(0, 0, 255)) << b->ClassName();
    EXPECT_EQ(farbe(*b, true), qRgb(255, 0, 0)) << b->ClassName();
  }
  // The reset component serves as a counter-check: without the pulse symbol the same place is not
  // blue.
  EXPECT_NE(farbe(pon, false), qRgb(0, 0, 255));
}

// The designator follows the language at creation, not later.
TEST(Katalog, TheComparatorKeepsTheDesignatorOfItsCreation) {
  TBewahre sprache(Sprache);
  Sprache = 1;
  // Created under 1 and checked under 0, so a designator looked up at the time of reading would
  // come out as VGL.
  TBTVGL4 vgl;
  Sprache = 0;
  EXPECT_EQ(vgl.Bezeichner, "CMP");
}
}  // namespace
