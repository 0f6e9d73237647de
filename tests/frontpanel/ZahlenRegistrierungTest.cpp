/*
 * Checks the display and input components by creating them through the class registry, as code
 * that knows only their names would. The registration functions must run before any lookup, so
 * each test that creates by name calls them first. Every created component is then tried in one
 * respect: its element class can be created too, its record is refused when the pin counts do not
 * fit, or its symbol has the right colours at two points of an image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "BTCounter.h"
#include "BTHex.h"
#include "BTNumDisplay.h"
#include "BTNumEingabe.h"
#include "ClassRegistry.h"
#include "Frontplatte.h"
#include "Zahlen.h"
#include "ZahlenBauteile.h"

using namespace zahlentest;

namespace {
const char* const kKlassen[] = {"TBTNumDisplay", "TBTTextDisplay", "TBTCounter",
                                "TBTHexInput",   "TBTHexDisplay",  "TBTNumEingabe"};

// The caller owns the result. It is null when the lookup yields nothing or an object that is no
// TIOBauteil.
std::unique_ptr<TIOBauteil> Erzeuge(const char* name) {
  return std::unique_ptr<TIOBauteil>(dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(name))));
}

TEST(ZahlenRegistrierung, ComponentsAndTheirElementsAreFoundByName) {
  RegisterElementKlassen();
  RegisterZahlenBauteile();
  for (const char* klasse : kKlassen) {
    auto b = Erzeuge(klasse);
    ASSERT_TRUE(b) << klasse;
    EXPECT_STREQ(b->ClassName(), klasse);
    EXPECT_STREQ(b->ClassParentName(), "TGrundBT");
    std::unique_ptr<TPersistent> e(CreateByName(b->ElementKlasse));
    EXPECT_TRUE(dynamic_cast<TFP_Element*>(e.get())) << klasse << " -> " << b->ElementKlasse.toStdString();
  }
  for (const char* element : {"TNumDisplay", "TCounter", "THexInput", "THexDisplay", "TNumEingabe"}) {
    std::unique_ptr<TPersistent> e(CreateByName(QString::fromLatin1(element)));
    ASSERT_TRUE(e) << element;
    EXPECT_STREQ(e->ClassName(), element);
    EXPECT_STREQ(e->ClassParentName(), "TFP_Element");
  }
}

// The component's record with the pin counts given.
QByteArray MitPins(int ein, int aus) {
  TMemoryStream m;
  TWriter w(m);
  w.WriteInteger(4);
  w.WriteInteger(300);
  w.WriteInteger(300);
  w.WriteInteger(ein);
  w.WriteInteger(aus);
  w.WriteBoolean(false);
  return Bytes(m);
}

TEST(ZahlenRegistrierung, RecordsWithOtherPinCountsAreRefused) {
  RegisterZahlenBauteile();
  for (const char* klasse : kKlassen) {
    auto b = Erzeuge(klasse);
    ASSERT_TRUE(b) << klasse;
    // Kept from the new component, because the reads below all go into the same object.
    const int ein = b->EingangsAnz, aus = b->AusgangsAnz;
    // The text display's texts follow its pins.
    const QByteArray rest = Satz(*b).mid(MitPins(ein, aus).size());
    EXPECT_NO_THROW(LiesSatz(*b, MitPins(ein, aus) + rest)) << klasse;
    // One input too many, one output too many, and no pins at all. A component that really has no
    // pins would match the last pair, which is then skipped.
    for (auto [e, a] : {std::pair{ein + 1, aus}, std::pair{ein, aus + 1}, std::pair{0, 0}}) {
      if (e == ein && a == aus) continue;
      // The counter keeps one output whatever the record says.
      if (QByteArray(klasse) == "TBTCounter" && e == ein) continue;
      EXPECT_THROW(LiesSatz(*b, MitPins(e, a) + rest), EReadError) << klasse << " " << e << "/" << a;
    }
  }
  TBTCounter z;
  // The case left out for the counter above: the record names five outputs and is accepted, but
  // one remains.
  LiesSatz(z, MitPins(3, 5));
  EXPECT_EQ(z.AusgangsAnz, 1);
}

// Each symbol is filled in the component's colour, or red when marked; the
// numeric input's is only outlined.
TEST(ZahlenRegistrierung, SymbolsAreDrawnInTheComponentsColour) {
  RegisterZahlenBauteile();
  for (const char* klasse : kKlassen) {
    for (bool markiert : {false, true}) {
      auto b = Erzeuge(klasse);
      TLogPalette palette;
      // Without an element the body takes entry 2.
      palette.Entries[2] = QColor(230, 230, 230);
      b->Palette = &palette;
      b->Farbe = clBlue;
      b->Markiert = markiert;
      TRect k = b->Koerper;
      // The image reaches 100 pixels past the body to the right and below. Its memory starts
      // undefined, hence the fill.
      QImage bild(k.Right + 100, k.Bottom + 100, QImage::Format_RGB32);
      bild.fill(Qt::white);
      {
        // The canvas and the painter end with this block, so that drawing is complete before
        // pixels are read.
        QPainter p(&bild);
        TCanvas c(&p);
        b->Paint(c);
      }
      const QColor farbe = markiert ? QColor(Qt::red) : QColor(Qt::blue);
      const QPoint m = k.Center();
      const bool gefuellt = QByteArray(klasse) != "TBTNumEingabe";
      // Just inside the rectangle's left edge, clear of the sample text.
      const int links = QByteArray(klasse) == "TBTNumEingabe" ? -36 : QByteArray(klasse) == "TBTNumDisplay" ? -28 : -30;
      // Ten pixels above the centre line.
      const int y = m.y() - 10;
      // Three pixels inside the left edge: the numeric input, whose edge is 36 left of the centre,
      // must show the body's grey at 33.
      EXPECT_EQ(bild.pixelColor(m.x() + links + 3, y), gefuellt ? farbe : QColor(230, 230, 230))
          << klasse << " marked " << markiert;
      // The edge itself has the colour in every symbol, filled or not.
      EXPECT_EQ(bild.pixelColor(m.x() + links, y), farbe) << klasse << " marked " << markiert;
    }
  }
}
}  // namespace
