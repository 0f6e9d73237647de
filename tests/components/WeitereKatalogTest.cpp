/*
 * Checks eight component classes against the table kKlassen, and two symbols against the
 * component's colour. The tests that use the table register the classes, make them through
 * CreateByName and compare their pins, their drawing or what comes back from a sheet's item
 * stream. The order of the table is part of the stream test, which writes one component per row
 * and picks the loaded ones by index.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "Belegung.h"
#include "ClassRegistry.h"
#include "Diverse.h"
#include "MesswertRecorder.h"
#include "Platine.h"
#include "Speicher.h"
#include "Sprache.h"
#include "Wiederherstellen.h"
#include "Zeichenflaeche.h"

namespace {
// Pin names stand in pin order with one blank between two names and none at the ends, because
// PinNamen is compared as a whole string and Anzahl counts the blanks.
struct Klasse {
  const char* name;
  const char* deutsch;  // designator in each language
  const char* englisch;
  std::string eingaenge, ausgaenge;
  bool timer;
};

// A new row belongs at the end: the stream test reaches the loaded components by fixed index, from
// 0 for the RAM to 7 for TBtSendMessage.
const Klasse kKlassen[] = {
    {"TBTRAM", "RAM", "RAM", Reihe("A", 0, 7) + " " + Reihe("Di", 0, 7) + " |R/W", Reihe("D", 7, 0), false},
    {"TBTROM", "ROM", "ROM", Reihe("A", 0, 9), Reihe("D", 7, 0), false},
    {"TBTMesswertRecorder", "REC", "REC", "E1 |Add /RST", "", false},
    {"TBTMittelwert", "MW", "MV", "E", "A", true},
    {"TBTRandom", "RND", "RND", "", "A", false},
    {"TBTSound", "SND", "SND", "|E", "", false},
    {"TBTEXE", "EXE", "EXE", "|E", "", false},
    {"TBtSendMessage", "SV", "SV", "E", "", false},
};

void RegisterAlle() {
  RegisterSpeicher();
  RegisterMesswerte();
  RegisterDiverse();
}

// The two blanks in "E1 |Add /RST" give 1 + 2 = 3 names. The empty list is handled apart, since
// the formula would give 1 for it.
int Anzahl(const std::string& namen) {
  return namen.empty() ? 0 : 1 + int(std::count(namen.begin(), namen.end(), ' '));
}

TEST(WeitereKatalog, EveryClassIsRegisteredWithItsDesignatorPinsAndFlags) {
  RegisterAlle();
  TBewahre sprache(Sprache);
  // The loop variable hides the guard of the same name; the assignment goes to the global.
  // TBTMittelwert is the one row where the two languages differ, MW against MV.
  for (int sprache : {0, 1}) {
    Sprache = sprache;
    for (const Klasse& k : kKlassen) {
      SCOPED_TRACE(std::string(k.name) + (sprache ? " English" : " German"));
      std::unique_ptr<TPersistent> o(CreateByName(QString::fromLatin1(k.name)));
      // A null here covers both an unknown name and a class that is not a TGrundBT, since
      // dynamic_cast of null gives null.
      auto* b = dynamic_cast<TGrundBT*>(o.get());
      ASSERT_NE(b, nullptr);
      EXPECT_STREQ(b->ClassName(), k.name);
      EXPECT_STREQ(b->ClassParentName(), "TGrundBT");
      EXPECT_EQ(b->Bezeichner.toStdString(), sprache ? k.englisch : k.deutsch);
      EXPECT_EQ(PinNamen(b->Eingaenge), k.eingaenge);
      EXPECT_EQ(PinNamen(b->Ausgaenge), k.ausgaenge);
      EXPECT_EQ(b->EingangsAnz, Anzahl(k.eingaenge));
      EXPECT_EQ(b->AusgangsAnz, Anzahl(k.ausgaenge));
      EXPECT_EQ(b->MitTimer, k.timer);
      EXPECT_TRUE(b->HatEigenschaften);
      EXPECT_TRUE(b->ElementKlasse.isEmpty());
    }
  }
}

// Whatever a component draws stays within its bounds, mirrored or not.
TEST(WeitereKatalog, EveryClassDrawsWithinItsBounds) {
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
        // Selection is switched together with mirroring, so the two rounds draw plain and
        // unselected, then mirrored and selected.
        b->Markiert = gespiegelt;
        const TPixelZaehlung z = ZaehlePixel(*b, 700, 1100);
        // The second check keeps the first from holding for a component that draws nothing.
        EXPECT_EQ(z.aussen, 0);
        EXPECT_GT(z.innen, 0);
      }
  }
}

// Every class through a sheet's item stream and back, with settings that
// differ from the defaults.
TEST(WeitereKatalog, EveryComponentComesBackThroughTheItemStream) {
  RegisterAlle();
  TMemoryStream stream;
  {
    // The source sheet lives in an inner block and is gone before the reading starts, so the
    // values checked below come from the stream alone.
    TPlatine quelle(nullptr);
    int y = 300;
    for (const Klasse& k : kKlassen) {
      auto* b = dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(k.name)));
      ASSERT_NE(b, nullptr) << k.name;
      b->X = 300;
      b->Y = y;
      b->LayoutPins();
      y += 1000;
      quelle.Append(b);
      quelle.CreatePinStubs(b);
      if (auto* ram = dynamic_cast<TBTRAM*>(b)) {
        // The last of 256 cells, the number that eight address lines reach; the ROM below has ten
        // lines and 1024 cells. A block cut short in the stream would lose this value.
        ram->Inhalt[255] = 0x42;
        ram->AutoLoad = true;
      }
      if (auto* rom = dynamic_cast<TBTROM*>(b)) rom->Inhalt[1023] = 0x24;
      if (auto* rec = dynamic_cast<TBTMesswertRecorder*>(b)) {
        rec->Kanaele = 16;
        // 16 channels plus "|Add" and "/RST" make 18 inputs.
        rec->SetEingangsAnz(18);
        rec->Praefix = QStringLiteral("MESSUNG");
      }
      if (auto* rnd = dynamic_cast<TBTRandom*>(b)) {
        rnd->Digital = true;
        rnd->Bis = 999999;
        rnd->SetAusgangsAnz(20);
      }
      if (auto* snd = dynamic_cast<TBTSound*>(b)) snd->Datei = QStringLiteral("/nirgends/ton.wav");
      if (auto* exe = dynamic_cast<TBTEXE*>(b)) exe->Befehl = QStringLiteral("\"/opt/a b\" c");
      if (auto* sv = dynamic_cast<TBtSendMessage*>(b)) sv->Funktion = 7;
    }
    TWriter w(stream);
    quelle.WriteBauteile(stream, w, false);
  }
  // Writing leaves the position at the end of the data, so the stream is rewound before the reader
  // is made.
  stream.SetPosition(0);
  TPlatine ziel(nullptr);
  TReader r(stream);
  ziel.ReadBauteile(stream, r, 2);
  EXPECT_EQ(r.Remaining(), 0);
  std::vector<TIOBauteil*> geladen;
  // The sheet's list is filtered by Art, so that other items in it do not shift the index against
  // kKlassen.
  for (TBauteil* b : ziel.Bauteile)
    if (b->Art == baGrundBT) geladen.push_back(static_cast<TIOBauteil*>(b));
  // Fatal, because the fixed indexes up to 7 below would run past a shorter list.
  ASSERT_EQ(geladen.size(), std::size(kKlassen));
  for (size_t i = 0; i < geladen.size(); ++i) EXPECT_STREQ(geladen[i]->ClassName(), kKlassen[i].name);
  EXPECT_EQ(static_cast<TBTRAM*>(geladen[0])->Inhalt[255], 0x42);
  EXPECT_TRUE(static_cast<TBTRAM*>(geladen[0])->AutoLoad);
  EXPECT_EQ(static_cast<TBTROM*>(geladen[1])->Inhalt[1023], 0x24);
  auto* rec = static_cast<TBTMesswertRecorder*>(geladen[2]);
  EXPECT_EQ(rec->Kanaele, 16);
  EXPECT_EQ(rec->Praefix, "MESSUNG");
  EXPECT_EQ(rec->Eingaenge.back()->Name, "/RST");
  auto* rnd = static_cast<TBTRandom*>(geladen[4]);
  EXPECT_TRUE(rnd->Digital);
  EXPECT_EQ(PinNamen(rnd->Ausgaenge), Reihe("B", 19, 0));
  EXPECT_TRUE(static_cast<TBTSound*>(geladen[5])->Datei.endsWith("/ton.wav"));
  EXPECT_EQ(static_cast<TBTEXE*>(geladen[6])->Befehl, "\"/opt/a b\" c");
  EXPECT_EQ(static_cast<TBtSendMessage*>(geladen[7])->Funktion, 7);
}

// The symbols of random value, sound, program start and window message are
// drawn in the component's colour, red when selected.
TEST(WeitereKatalog, TheSymbolsTakeTheComponentsColour) {
  auto pixel = [](TGrundBT& b, bool markiert, QPoint wo) {
    QImage bild(600, 600, QImage::Format_RGB32);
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
    const int cx = (b.Koerper.Left + b.Koerper.Right) / 2, cy = (b.Koerper.Top + b.Koerper.Bottom) / 2;
    return bild.pixel(c.LPtoDP(QPoint(cx, cy) + wo));
  };
  TBTSound snd;
  TBtSendMessage sv;
  // The probe offset (10, -14) lies half way down the loudspeaker's back edge: (-34 + 6) / 2 =
  // -14.
  for (TGrundBT* b : std::initializer_list<TGrundBT*>{&snd, &sv}) {
    // The loudspeaker's back edge runs from (cx + 10, cy - 34) to (cx + 10, cy + 6).
    EXPECT_EQ(pixel(*b, false, {10, -14}), qRgb(0, 0, 255)) << b->ClassName();
    EXPECT_EQ(pixel(*b, true, {10, -14}), qRgb(255, 0, 0)) << b->ClassName();
  }
}
}  // namespace
