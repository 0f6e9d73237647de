/*
 * Sends six number components and their front panel elements through the item stream and compares
 * the settings afterwards. Each element gets values before writing, NeuesProjekt empties the front
 * panel, and ReadBauteile builds the components and elements anew. The pointers are then
 * reassigned through Last, because the ones from Place belong to the project that was cleared.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include "BTCounter.h"
#include "BTHex.h"
#include "BTNumDisplay.h"
#include "BTNumEingabe.h"
#include "Counter.h"
#include "Design.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "HexZiffer.h"
#include "NumDisplay.h"
#include "NumEingabe.h"
#include "Platine.h"

#include <QLineEdit>

namespace {
struct ZahlenDatei : GezeigtesHauptfenster {};

TEST_F(ZahlenDatei, ElementsTravelWithTheirComponentsThroughTheItemStream) {
  auto* nd = Place<TBTNumDisplay>()->Display();
  // The component is kept as well as its element, because Texte belongs to the component while
  // colour and text mode belong to the element.
  auto* tdb = Place<TBTTextDisplay>();
  auto* td = tdb->Display();
  auto* co = Place<TBTCounter>()->Zaehler();
  auto* hi = Place<TBTHexInput>()->Eingabe();
  auto* hd = Place<TBTHexDisplay>()->Anzeige();
  auto* ne = Place<TBTNumEingabe>()->Eingabe();
  ASSERT_TRUE(nd && td && co && hi && hd && ne);
  EXPECT_TRUE(td->TextModus());
  EXPECT_EQ(nd->Bezeichnung, "ND1");
  EXPECT_EQ(td->Bezeichnung, "TD1");

  nd->SetNDEinheit("kPa");
  nd->SetNDFormat({TFormatOption::Fixed});
  nd->move(10, 10);
  tdb->Texte[3] = "drei";
  td->SetFarbe(clNavy);
  co->SetCStellen(6);
  co->SetStartwert(123);
  co->move(10, 60);
  hi->DefaultStand = 11;
  hi->SetBKFarbe(clMaroon);
  hd->SetZeichenFarbe(clRed);
  ne->DefaultWert = -2.75;
  ne->resize(140, 26);

  TMemoryStream m;
  TWriter w(m);
  form->HauptPlatine->WriteBauteile(m, w, false);
  // Written behind the last record; it is read back correctly only if ReadBauteile stops where
  // WriteBauteile did.
  w.WriteInteger(-7);
  form->NeuesProjekt();
  ASSERT_TRUE(front->HauptDesign->Elemente.empty());
  m.SetPosition(0);
  TReader r(m);
  form->HauptPlatine->ReadBauteile(m, r, 2);
  EXPECT_EQ(r.ReadInteger(), -7) << "every element read exactly its record";

  nd = Last<TBTNumDisplay>()->Display();
  tdb = Last<TBTTextDisplay>();
  td = tdb->Display();
  co = Last<TBTCounter>()->Zaehler();
  hi = Last<TBTHexInput>()->Eingabe();
  hd = Last<TBTHexDisplay>()->Anzeige();
  ne = Last<TBTNumEingabe>()->Eingabe();
  ASSERT_TRUE(nd && td && co && hi && hd && ne);
  EXPECT_EQ(front->HauptDesign->Elemente.size(), 6u);
  EXPECT_EQ(nd->NDEinheit(), "kPa");
  EXPECT_EQ(nd->NDFormat(), TFormatOptions({TFormatOption::Fixed}));
  EXPECT_EQ(nd->pos(), QPoint(10, 10));
  EXPECT_FALSE(nd->TextModus());
  EXPECT_TRUE(td->TextModus());
  EXPECT_EQ(td->Color, clNavy);
  EXPECT_EQ(tdb->Texte[3], "drei");
  EXPECT_EQ(co->CStellen(), 6);
  // No simulation has run, so the counter stands at its loaded start value.
  EXPECT_EQ(co->CZaehlerstand(), 123);
  EXPECT_EQ(co->pos(), QPoint(10, 60));
  EXPECT_EQ(hi->DefaultStand, 11);
  EXPECT_EQ(hi->BKFarbe(), clMaroon);
  EXPECT_EQ(hd->ZeichenFarbe(), clRed);
  EXPECT_EQ(ne->DefaultWert, -2.75);
  EXPECT_EQ(ne->size(), QSize(140, 26));
  // The loaded default must also reach the edit field, with a decimal point.
  EXPECT_EQ(ne->Eingabe->text(), "-2.75");
}
}  // namespace
