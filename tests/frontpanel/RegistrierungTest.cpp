/*
 * Creates front-panel components and their elements by class name and checks that the parts fit
 * together. A name goes to CreateByName, and the component it yields names the element class that
 * is created next. BindeElement then has to make a switch latching or momentary to suit its
 * component. Hand-written records are read back last, since a component accepts a record only with
 * its own pin counts. Classes are registered at the start of a test, before the first lookup by
 * name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BTLed.h"
#include "BTSchalter.h"
#include "ClassRegistry.h"
#include "ElementBindung.h"
#include "FPBauteile.h"
#include "Frontplatte.h"
#include "GradBtn.h"
#include "LEDBar.h"
#include "PLED.h"
#include "Schalter.h"

namespace {
template <class T>
std::unique_ptr<T> Erzeuge(const char* name) {
  // p owns the object until the cast succeeds; an object of another type is deleted here and the
  // caller gets null.
  std::unique_ptr<TPersistent> p(CreateByName(QString::fromLatin1(name)));
  auto* t = dynamic_cast<T*>(p.get());
  if (t) p.release();
  return std::unique_ptr<T>(t);
}

TEST(Registrierung, ElementsAreFoundByTheNamesTheComponentsGive) {
  RegisterElementKlassen();
  RegisterFPBauteile();
  for (const char* klasse : {"TBTLed", "TBTLedBar", "TBTSchalter", "TBTTaster", "TBTAnalogSchalter",
                             "TBTAnalogTaster", "TBTAnalogSchalter2", "TBTAnalogTaster2"}) {
    auto b = Erzeuge<TIOBauteil>(klasse);
    ASSERT_TRUE(b) << klasse;
    EXPECT_STREQ(b->ClassName(), klasse);
    // The LED names its element "TPLed"; the registry finds it without regard to case.
    std::unique_ptr<TPersistent> e(CreateByName(b->ElementKlasse));
    EXPECT_TRUE(dynamic_cast<TFP_Element*>(e.get())) << klasse << " -> " << b->ElementKlasse.toStdString();
  }
  EXPECT_TRUE(Erzeuge<TPLED>("TPLed"));
  EXPECT_TRUE(Erzeuge<TLEDBAR>("TLEDBAR"));
  EXPECT_TRUE(Erzeuge<TSchalter>("TSchalter"));
}

TEST(Registrierung, BindingMakesThePushButtonsElementsMomentary) {
  RegisterFPBauteile();
  struct {
    std::unique_ptr<TIOBauteil> b;
    bool taster;
  } faelle[] = {{std::make_unique<TBTSchalter>(), false},        {std::make_unique<TBTTaster>(), true},
                {std::make_unique<TBTAnalogSchalter>(), false},  {std::make_unique<TBTAnalogTaster>(), true},
                {std::make_unique<TBTAnalogSchalter2>(), false}, {std::make_unique<TBTAnalogTaster2>(), true}};
  for (auto& f : faelle) {
    // A fresh switch for each case, so the setting left by the case before cannot pass the check.
    TSchalter s;
    BindeElement(f.b.get(), &s);
    EXPECT_EQ(s.Taster(), f.taster) << f.b->ClassName();
    EXPECT_EQ(s.Knopf()->BisteKnopf(), !f.taster) << f.b->ClassName();
  }
}
}  // namespace

namespace {
// A component's record with the pin counts given.
TMemoryStream Satz(const TIOBauteil& b, int ein, int aus) {
  TMemoryStream m;
  TWriter w(m);
  w.WriteInteger(b.Art);
  w.WriteInteger(b.X);
  w.WriteInteger(b.Y);
  w.WriteInteger(ein);
  w.WriteInteger(aus);
  w.WriteBoolean(false);
  // Back to the start, or the reader would begin behind the last field.
  m.SetPosition(0);
  return m;
}

TEST(Registrierung, RecordsWithOtherPinCountsAreRefused) {
  RegisterFPBauteile();
  for (const char* klasse : {"TBTLed", "TBTLedBar", "TBTSchalter", "TBTTaster", "TBTAnalogSchalter",
                             "TBTAnalogTaster", "TBTAnalogSchalter2", "TBTAnalogTaster2"}) {
    std::unique_ptr<TIOBauteil> b(dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(klasse))));
    ASSERT_TRUE(b) << klasse;
    const int ein = b->EingangsAnz, aus = b->AusgangsAnz;
    TMemoryStream gut = Satz(*b, ein, aus);
    TReader rg(gut);
    EXPECT_NO_THROW(b->LoadFromStream(gut, rg, 2)) << klasse;
    // With 1 input and 0 outputs the refused pairs are 2/0, 1/1 and 0/0.
    for (auto [e, a] : {std::pair{ein + 1, aus}, std::pair{ein, aus + 1}, std::pair{0, 0}}) {
      // 0/0 would be the right counts for a component without pins.
      if (e == ein && a == aus) continue;
      TMemoryStream schlecht = Satz(*b, e, a);
      TReader rs(schlecht);
      EXPECT_THROW(b->LoadFromStream(schlecht, rs, 2), EReadError) << klasse << " " << e << "/" << a;
    }
  }
}
}  // namespace
