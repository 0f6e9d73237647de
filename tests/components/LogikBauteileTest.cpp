/*
 * Runs one table of flip-flops, counters, registers, latches and shift registers through the
 * checks they have in common. Klassen gives the expected values, and Neu creates a class by name
 * from the registry that SetUp fills. From there the tests compare pins, save and reload the
 * record, feed records with wrong pin counts to a sheet and search the painted body for the clock
 * wedge.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "Filer.h"
#include "FlipFlops.h"
#include "Platine.h"
#include "Register.h"
#include "Schieberegister.h"
#include "Sprache.h"
#include "Zaehler.h"

// What the flip-flops, counters, registers, latches and shift registers share:
// registration, pins, the plain component record and the clock wedge.
namespace {
// Begins with a space so that it can be appended to other names: Daten(2) is " D0 D1".
std::string Daten(int breite) {
  std::string s;
  for (int k = 0; k < breite; ++k) s += " D" + std::to_string(k);
  return s;
}
// Counts down and has no leading space, since it can open a list: Bits(4) is "Q3 Q2 Q1 Q0".
std::string Bits(int breite) {
  std::string s;
  for (int k = breite - 1; k >= 0; --k) s += (k == breite - 1 ? "Q" : " Q") + std::to_string(k);
  return s;
}

struct Klasse {
  const char* name;
  const char* bezeichner;
  std::string eingaenge;
  std::string ausgaenge;
  // Counted from 0. In the table it is the input whose name starts with |: in "/S 1S |C1 1R /R"
  // that is 2.
  int flanke;  // the input with the clock wedge, -1 none
};

const std::string kZaehler = "|CK /RST U/D /ENT /ENP";
const std::string kSchieber = "|CK /RST L/R DL DR";

const std::vector<Klasse>& Klassen() {
  static const std::vector<Klasse> k = {
      {"TBTRSFF", "RS", "S R", "/Q Q", -1},
      {"TBTRSFFZ", "RSZ", "1S C1 1R", "/Q Q", -1},
      {"TBTRSFFF", "RSF", "/S 1S |C1 1R /R", "/Q Q", 2},
      {"TBTJKFF", "JK", "/S 1J |C1 1K /R", "/Q Q", 2},
      {"TBTDFFZ", "DZ", "1D C1", "/Q Q", -1},
      {"TBTDFFF", "DF", "/S 1D |C1 /R", "/Q Q", 2},
      {"TBTCNT4", "ZBIN", kZaehler, "/RCO " + Bits(4), 0},
      {"TBTCNT4D", "ZDEK", kZaehler, "/RCO " + Bits(4), 0},
      {"TBTCNTL", "ZBINL", kZaehler + " /LD" + Daten(4), "/RCO " + Bits(4), 0},
      {"TBTCNTLD", "ZDEKL", kZaehler + " /LD" + Daten(4), "/RCO " + Bits(4), 0},
      {"TBTCNT8", "ZBIN", kZaehler, "/RCO " + Bits(8), 0},
      {"TBTCNT16", "ZBIN", kZaehler, "/RCO " + Bits(16), 0},
      {"TBTCNTL8", "ZBINL", kZaehler + " /LD" + Daten(8), "/RCO " + Bits(8), 0},
      {"TBTCNTL16", "ZBINL", kZaehler + " /LD" + Daten(16), "/RCO " + Bits(16), 0},
      {"TBTREG2", "2REG", "/RST |CK" + Daten(2), Bits(2), 1},
      {"TBTREG4", "4REG", "/RST |CK" + Daten(4), Bits(4), 1},
      {"TBTREG8", "8REG", "/RST |CK" + Daten(8), Bits(8), 1},
      {"TBTREG16", "16REG", "/RST |CK" + Daten(16), Bits(16), 1},
      {"TBTREG2_T", "2LAT", "/RST CK" + Daten(2), Bits(2), -1},
      {"TBTREG4_T", "4LAT", "/RST CK" + Daten(4), Bits(4), -1},
      {"TBTREG8_T", "8LAT", "/RST CK" + Daten(8), Bits(8), -1},
      {"TBTREG16_T", "16LAT", "/RST CK" + Daten(16), Bits(16), -1},
      {"TBTSREG", "SR-", kSchieber, Bits(4), 0},
      {"TBTSREG8", "SR8-", kSchieber, Bits(8), 0},
      {"TBTSREG16", "SR16-", kSchieber, Bits(16), 0},
      {"TBTSREGL", "SRL-", kSchieber + " /LD" + Daten(4), Bits(4), 0},
      {"TBTSREGL8", "SRL8-", kSchieber + " /LD" + Daten(8), Bits(8), 0},
      {"TBTSREGL16", "SRL16-", kSchieber + " /LD" + Daten(16), Bits(16), 0},
  };
  return k;
}

std::string Namen(const std::vector<std::unique_ptr<TAnschluss>>& pins) {
  std::string s;
  for (auto& pin : pins) s += (s.empty() ? "" : " ") + pin->Name.toStdString();
  return s;
}

class LogikBauteile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table holds the designators of language 0, so it is set before anything is created.
    Sprache = 0;
    RegisterFlipFlops();
    RegisterZaehler();
    RegisterRegister();
    RegisterSchieberegister();
  }
  // Ownership moves only if the cast succeeds: o then releases the object to the new pointer, as
  // both would delete it otherwise. If the cast fails, o deletes the object and the caller gets
  // null.
  static std::unique_ptr<TGrundBT> Neu(const char* name) {
    std::unique_ptr<TPersistent> o(CreateByName(QString::fromLatin1(name)));
    auto* b = dynamic_cast<TGrundBT*>(o.get());
    if (b) o.release();
    return std::unique_ptr<TGrundBT>(b);
  }
};

TEST_F(LogikBauteile, EveryClassIsRegisteredWithItsDesignatorAndPins) {
  for (const Klasse& k : Klassen()) {
    auto b = Neu(k.name);
    ASSERT_TRUE(b) << k.name;
    EXPECT_STREQ(b->ClassName(), k.name);
    EXPECT_STREQ(b->ClassParentName(), "TGrundBT") << k.name;
    EXPECT_EQ(b->Bezeichner.toStdString(), k.bezeichner) << k.name;
    EXPECT_EQ(Namen(b->Eingaenge), k.eingaenge) << k.name;
    EXPECT_EQ(Namen(b->Ausgaenge), k.ausgaenge) << k.name;
    EXPECT_EQ(int(b->Eingaenge.size()), b->EingangsAnz) << k.name;
    EXPECT_FALSE(b->HatEigenschaften) << k.name;
    EXPECT_TRUE(b->ElementKlasse.isEmpty()) << k.name;
  }
}

// Flushes so that Bytes() and a reader see the complete record.
void Schreibe(TIOBauteil& b, TMemoryStream& s) {
  TWriter w(s);
  b.SaveToStream(s, w);
  w.FlushBuffer();
}

TEST_F(LogikBauteile, TheRecordIsThePlainComponentRecordAndComesBackByteForByte) {
  for (const Klasse& k : Klassen()) {
    auto b = Neu(k.name);
    b->X = 420;
    b->Y = 660;
    b->SetGespiegelt(true);
    TMemoryStream erst;
    Schreibe(*b, erst);

    auto geladen = Neu(k.name);
    erst.SetPosition(0);
    TReader r(erst);
    geladen->LoadFromStream(erst, r, 2);
    EXPECT_EQ(r.Remaining(), 0) << k.name;
    EXPECT_TRUE(geladen->Gespiegelt) << k.name;
    EXPECT_EQ(Namen(geladen->Eingaenge), k.eingaenge) << k.name;
    EXPECT_EQ(Namen(geladen->Ausgaenge), k.ausgaenge) << k.name;
    TMemoryStream zweit;
    Schreibe(*geladen, zweit);
    EXPECT_EQ(zweit.Bytes(), erst.Bytes()) << k.name;
  }
  // A round trip would also pass if saving and loading changed in step, so one record is compared
  // with literal bytes. TBTCNTL16 is a large case: 5 + 1 + 16 = 22 inputs and 1 + 16 = 17 outputs.
  auto b = Neu("TBTCNTL16");
  b->X = 420;
  b->Y = 660;
  b->SetGespiegelt(true);
  TMemoryStream s;
  Schreibe(*b, s);
  const std::vector<uint8_t> erwartet = {0x02, 0x04, 0x03, 0xA4, 0x01, 0x03, 0x94, 0x02, 0x02, 22, 0x02, 17, 0x09};
  EXPECT_EQ(s.Bytes(), erwartet);
}

// Fixed pins are read by number in every pass: a record with other counts is
// refused instead of being run.
TEST_F(LogikBauteile, ARecordWithOtherPinCountsIsAReadError) {
  // Several rows carry the counts of a relative: TBTCNTL has 5 + 1 + 4 = 10 inputs but gets the 5
  // of TBTCNT4, and TBTREG8 has 2 + 8 = 10 but gets the 18 of TBTREG16.
  struct Fall {
    const char* name;
    int ein, aus;
  } faelle[] = {
      {"TBTJKFF", 2, 2}, {"TBTDFFF", 4, 0}, {"TBTCNTL", 5, 5},     {"TBTCNT16", 5, 9},
      {"TBTREG8", 18, 8}, {"TBTREG4_T", 0, 0}, {"TBTSREGL16", 5, 16}, {"TBTSREG", 5, 40},
  };
  for (const Fall& f : faelle) {
    TMemoryStream s;
    TWriter w(s);
    // A record as the sheet reads it: the count of components and the class name first, then the
    // component's own fields.
    w.WriteInteger(1);
    w.WriteString(QString::fromLatin1(f.name));
    w.WriteInteger(baGrundBT);
    w.WriteInteger(300);
    w.WriteInteger(300);
    w.WriteInteger(f.ein);
    w.WriteInteger(f.aus);
    w.WriteBoolean(false);
    w.WriteBoolean(false);
    s.SetPosition(0);
    TPlatine ziel(nullptr);
    TReader r(s);
    EXPECT_THROW(ziel.ReadBauteile(s, r, 2), EReadError) << f.name;
    // A refused component must not stay on the sheet half loaded.
    EXPECT_TRUE(ziel.Bauteile.empty()) << f.name;
  }
}

// The wedge lies on the body edge at the clock input, pointing inwards; on
// the right edge when mirrored.
TEST_F(LogikBauteile, OnlyTheEdgeTriggeredClockInputShowsTheWedge) {
  TLogPalette palette;
  // Light entries keep areas filled from the palette well above the limit of 128, so that they are
  // not taken for a wedge.
  for (QColor& farbe : palette.Entries) farbe = QColor(230, 230, 230);
  for (const Klasse& k : Klassen()) {
    for (bool gespiegelt : {false, true}) {
      auto b = Neu(k.name);
      b->X = 300;
      b->Y = 100;
      b->SetGespiegelt(gespiegelt);
      b->Palette = &palette;
      QImage bild(800, 1200, QImage::Format_RGB32);
      bild.fill(Qt::white);
      QPainter painter(&bild);
      TCanvas c(&painter);
      c.SetMapping(254, 254);
      b->Paint(c);
      painter.end();
      for (int i = 0; i < b->EingangsAnz; ++i) {
        // The probe lies 5 units above the pin and 10 inside the body, where the wedge is drawn
        // but the pin's own line does not pass.
        const int y = b->Eingaenge[size_t(i)]->Y - 5;
        const int x = gespiegelt ? b->Koerper.Right - 10 : b->Koerper.Left + 10;
        const bool dunkel = qGray(bild.pixel(c.LPtoDP({x, y}))) < 128;
        // With flanke at -1 no index matches, so every input has to stay light.
        EXPECT_EQ(dunkel, i == k.flanke) << k.name << " input " << i << (gespiegelt ? " mirrored" : "");
      }
    }
  }
}
}  // namespace
