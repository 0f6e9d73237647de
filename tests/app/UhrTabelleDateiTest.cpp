/*
 * Places three components, changes settings on them and their elements, then passes the board
 * through a memory stream into a new project. The pointers are fetched again through Last after
 * reading, so the later checks look at the rebuilt objects. Comparing the settings then shows what
 * the stream carries.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include "BTSchaltUhr.h"
#include "BTStopUhr.h"
#include "BTTabelle.h"
#include <QAction>

#include "Design.h"
#include "Platine.h"
#include "SchaltUhr.h"
#include "StopUhr.h"
#include "Tabelle.h"
#include "Tageszeit.h"

namespace {
struct UhrTabelleDatei : GezeigtesHauptfenster {};

TEST_F(UhrTabelleDatei, ElementsAreBoundAndTravelWithTheirComponents) {
  auto* tab = Place<TBTTabelle>();
  auto* stp = Place<TBTStopUhr>();
  auto* ti = Place<TBTSchaltUhr>();
  ASSERT_TRUE(tab && stp && ti);
  ASSERT_TRUE(tab->Tabelle() && stp->Uhr() && ti->Uhr());
  EXPECT_EQ(stp->Uhr()->Bezeichnung, "Stp1");
  EXPECT_TRUE(stp->Uhr()->OnStart) << "the binding hands the menu to the component";
  EXPECT_TRUE(ti->Uhr()->OnAlarmChange);
  tab->Tabelle()->SetKanal(2);
  tab->SetEingangsAnz(4);
  tab->Tabelle()->SetUeberschrift(1, "Druck");
  stp->Uhr()->Zeitfarbe = clYellow;
  ti->Uhr()->Alarmzeit = ZeitAus(7, 30, 0);
  ti->Uhr()->Alarmtag = 2;

  TMemoryStream m;
  TWriter w(m);
  form->HauptPlatine->WriteBauteile(m, w, false);
  // A marker behind the records: reading too much or too little would make the later ReadInteger
  // return something other than -7.
  w.WriteInteger(-7);
  form->NeuesProjekt();
  m.SetPosition(0);
  TReader r(m);
  form->HauptPlatine->ReadBauteile(m, r, 2);
  EXPECT_EQ(r.ReadInteger(), -7) << "every element read exactly its record";
  tab = Last<TBTTabelle>();
  stp = Last<TBTStopUhr>();
  ti = Last<TBTSchaltUhr>();
  ASSERT_TRUE(tab && stp && ti && tab->Tabelle() && stp->Uhr() && ti->Uhr());
  EXPECT_EQ(front->HauptDesign->Elemente.size(), 3u);
  EXPECT_EQ(tab->Kanaele(), 2);
  EXPECT_EQ(tab->Tabelle()->Kanal(), 2);
  // Five letters were set and four come back.
  EXPECT_EQ(tab->Tabelle()->Ueberschrift(1), "Druc");
  EXPECT_EQ(stp->Uhr()->Zeitfarbe, clYellow);
  EXPECT_EQ(ti->Uhr()->Alarmtag, 2);
  EXPECT_EQ(SekundeDesTages(ti->Uhr()->Alarmzeit), 7 * 3600 + 30 * 60);
  // The menu must be bound again after reading for this to start the component.
  stp->Uhr()->MenuItems[0]->trigger();
  EXPECT_TRUE(stp->Laeuft);
}
}  // namespace
