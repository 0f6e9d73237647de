/*
 * Writes four components with their front-panel elements into a memory stream, empties the project
 * and reads them back, then checks that each element kept its type, place and settings. After
 * reading, components and elements are looked up anew, because the earlier pointers belong to the
 * discarded project.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QTemporaryDir>
#include <memory>

#include "BTLed.h"
#include "BTSchalter.h"
#include "Design.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "GradBtn.h"
#include "LEDBar.h"
#include "PLED.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "Schalter.h"
#include "ScriptedDialogHost.h"

namespace {
struct ElementeDatei : GezeigtesHauptfenster {};

TEST_F(ElementeDatei, ElementsTravelWithTheirComponentsThroughTheItemStream) {
  auto* s = Place<TBTSchalter>();
  auto* t = Place<TBTAnalogTaster2>();
  auto* l = Place<TBTLed>();
  auto* lb = Place<TBTLedBar>();
  auto* schalter = dynamic_cast<TSchalter*>(s->Element);
  auto* taster = dynamic_cast<TSchalter*>(t->Element);
  auto* led = dynamic_cast<TPLED*>(l->Element);
  auto* bar = dynamic_cast<TLEDBAR*>(lb->Element);
  ASSERT_TRUE(schalter && taster && led && bar);
  // Switch and push button share the element class TSchalter; Taster() tells them apart, both here
  // and after reading.
  EXPECT_TRUE(taster->Taster());
  EXPECT_EQ(taster->Typ(), Druckschalter);
  EXPECT_EQ(led->Bezeichnung, "LED1");

  schalter->SetSchaltflaeche(true);
  schalter->resize(70, 28);
  schalter->Knopf()->SetCaption("&Start");
  // Only the default is set, not the present state; after reading, the switch must be on because
  // of it.
  schalter->DefaultZustand = true;
  schalter->move(100, 40);
  taster->SetFarbe(gruen);
  led->SetLEDFarbe(clRed);
  led->SetForm(TPLED::Quer);
  led->SetGroesse(30);
  led->move(10, 100);
  bar->LEDGroesse = 12;
  bar->BaueLEDs(5);
  bar->Von = -10;
  bar->Bis = 10;
  bar->move(200, 10);

  TMemoryStream m;
  TWriter w(m);
  form->HauptPlatine->WriteBauteile(m, w, false);
  // A marker behind the items: had an element read too little or too much, the next integer would
  // not be -7.
  w.WriteInteger(-7);
  form->NeuesProjekt();
  ASSERT_TRUE(front->HauptDesign->Elemente.empty());
  // Writing leaves the position at the end of the stream, so it goes back to the start for the
  // reader.
  m.SetPosition(0);
  TReader r(m);
  form->HauptPlatine->ReadBauteile(m, r, 2);
  EXPECT_EQ(r.ReadInteger(), -7) << "every element read exactly its record";

  schalter = dynamic_cast<TSchalter*>(Last<TBTSchalter>()->Element);
  taster = dynamic_cast<TSchalter*>(Last<TBTAnalogTaster2>()->Element);
  led = dynamic_cast<TPLED*>(Last<TBTLed>()->Element);
  bar = dynamic_cast<TLEDBAR*>(Last<TBTLedBar>()->Element);
  ASSERT_TRUE(schalter && taster && led && bar);
  EXPECT_EQ(front->HauptDesign->Elemente.size(), 4u);
  EXPECT_TRUE(schalter->Schaltflaeche());
  EXPECT_EQ(schalter->geometry(), QRect(100, 40, 70, 28));
  EXPECT_EQ(schalter->Knopf()->Caption(), "&Start");
  EXPECT_TRUE(schalter->Eingeschaltet()) << "read elements take their default state";
  EXPECT_FALSE(schalter->Taster());
  EXPECT_TRUE(taster->Taster());
  EXPECT_EQ(taster->Farbe(), gruen);
  EXPECT_EQ(led->LEDFarbe(), clRed);
  // Size 30 in the form Quer means 30 wide and half as high.
  EXPECT_EQ(led->geometry(), QRect(10, 100, 30, 15));
  EXPECT_EQ(bar->LEDAnzahl(), 5);
  EXPECT_EQ(bar->Von, -10);
  EXPECT_EQ(bar->Bis, 10);
  // Five LEDs of 12 plus 2 make a height of 62, one LED plus 2 the width of 14.
  EXPECT_EQ(bar->geometry(), QRect(200, 10, 14, 5 * 12 + 2));
}
}  // namespace
