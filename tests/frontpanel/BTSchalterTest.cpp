/*
 * Tests six switch components, each driven by a TSchalter element that has two looks: a plain
 * switch with Eingeschaltet and a button with IsUp. A pass reads the state from the look in use
 * and either sets a digital output, selects one of two analog inputs, or routes one analog input
 * to one of two outputs. Function pointers to a factory let the same checks run on the switch and
 * the push-button variants. The element must be attached before a pass can see it as on.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "BTSchalter.h"
#include "GradBtn.h"
#include "Schalter.h"
#include "Sprache.h"
#include "Wiederherstellen.h"

namespace {
// Returns the base pointer so that instances for different classes have the same function type and
// fit into one table.
template <class T>
std::unique_ptr<TBTSchalterBasis> Neu() {
  return std::make_unique<T>();
}

// What is expected of one component class: its designator in German and English, its input count
// and its pin names. The factory is called anew for every component, since the designator is
// chosen by the language at construction.
struct Klasse {
  const char* name;
  std::unique_ptr<TBTSchalterBasis> (*neu)();
  const char *de, *en;
  int eingaenge;
  const char* eingangsNamen;  // joined by ","
  const char* ausgangsNamen;
};

const Klasse kKlassen[] = {
    {"TBTSchalter", Neu<TBTSchalter>, "S", "SW", 0, "", ""},
    {"TBTTaster", Neu<TBTTaster>, "T", "PB", 0, "", ""},
    {"TBTAnalogSchalter", Neu<TBTAnalogSchalter>, "SB", "SWB", 2, "E0,E1", ""},
    {"TBTAnalogTaster", Neu<TBTAnalogTaster>, "TB", "PBB", 2, "E0,E1", ""},
    {"TBTAnalogSchalter2", Neu<TBTAnalogSchalter2>, "SA", "SWA", 1, "", "A1,A0"},
    {"TBTAnalogTaster2", Neu<TBTAnalogTaster2>, "TA", "PBA", 1, "", "A1,A0"},
};

// One unnamed pin joins to an empty string, just as no pins do, so the pin count has to be checked
// separately.
QString Namen(const std::vector<std::unique_ptr<TAnschluss>>& pins) {
  QStringList n;
  for (auto& p : pins) n << p->Name;
  return n.join(',');
}

TEST(SchalterBauteile, DesignatorsPinsAndElementClass) {
  for (const Klasse& k : kKlassen) {
    SCOPED_TRACE(k.name);
    for (int sprache : {0, 1}) {
      TBewahre wahl(Sprache, sprache);
      auto b = k.neu();
      EXPECT_EQ(b->Bezeichner, QString::fromLatin1(sprache ? k.en : k.de));
    }
    auto b = k.neu();
    EXPECT_STREQ(b->ClassName(), k.name);
    EXPECT_STREQ(b->ClassParentName(), "TGrundBT");
    EXPECT_EQ(b->ElementKlasse, "TSchalter");
    EXPECT_EQ(b->EingangsAnz, k.eingaenge);
    EXPECT_EQ(Namen(b->Eingaenge), QString::fromLatin1(k.eingangsNamen));
    // A single output has no name.
    EXPECT_EQ(Namen(b->Ausgaenge), QString::fromLatin1(k.ausgangsNamen));
    // The class name decides what is expected: the three names with "Taster" are push buttons, the
    // others are not.
    EXPECT_EQ(b->IstTaster(), QByteArray(k.name).contains("Taster"));
    // The names return when the counts are set again, as loading does.
    b->SetAusgangsAnz(b->AusgangsAnz);
    EXPECT_EQ(Namen(b->Ausgaenge), QString::fromLatin1(k.ausgangsNamen));

    QImage bild(400, 300, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    TCanvas c(&p);
    // Painting in the marked state only has to run through; no pixel is compared.
    b->Markiert = true;
    b->Paint(c);
  }
}

// A switch component with its element, the on state chosen through either look.
struct MitElement {
  std::unique_ptr<TBTSchalterBasis> b;
  TSchalter s;
  TSignal e[2] = {0, 0};
  // The destructor detaches the element because s is declared after b and therefore dies first; b
  // would otherwise be left with a pointer to a destroyed element.
  explicit MitElement(std::unique_ptr<TBTSchalterBasis> bauteil) : b(std::move(bauteil)) { b->Element = &s; }
  ~MitElement() { b->Element = nullptr; }
  // The look is chosen before the state, because each look keeps its own: the button is on when it
  // is not up, hence the negation.
  void An(bool an, bool knopf) {
    s.SetSchaltflaeche(knopf);
    if (knopf)
      s.Knopf()->SetIsUp(!an);
    else
      s.SetEingeschaltet(an);
  }
};

TEST(SchalterBauteile, DigitalOutputFollowsOnlyAChangeOfState) {
  for (auto neu : {Neu<TBTSchalter>, Neu<TBTTaster>}) {
    MitElement m(neu());
    m.s.SetEingeschaltet(true);
    m.b->SimStart();
    EXPECT_EQ(m.b->Ausgangswerte[0], 5.0L) << "the start takes Eingeschaltet";
    // 1.25 is a value the switch itself does not produce, so it shows whether the pass wrote the
    // output: without a change of state it must survive.
    m.b->SetAusgangAnalog(0, 1.25L);
    m.b->Berechne();
    EXPECT_EQ(m.b->Ausgangswerte[0], 1.25L) << "no change of state, no write";
    // The button look: the button's face is what counts in a pass.
    m.s.SetSchaltflaeche(true);
    m.s.Knopf()->SetIsUp(true);
    m.b->Berechne();
    EXPECT_EQ(m.b->Ausgangswerte[0], 0.0L);
    m.s.Knopf()->SetIsUp(false);
    m.b->Berechne();
    EXPECT_EQ(m.b->Ausgangswerte[0], 5.0L);
    // The stop starts again: Eingeschaltet, not the button.
    m.s.SetSchaltflaeche(false);
    m.s.SetEingeschaltet(false);
    m.b->SimStop();
    EXPECT_EQ(m.b->Ausgangswerte[0], 0.0L);
  }
  // Neither the start nor a pass may rely on an element being there.
  TBTSchalter ohne;
  ohne.SimStart();
  ohne.Berechne();
  EXPECT_EQ(ohne.Ausgangswerte[0], 0.0L) << "without an element the switch is off";
}

TEST(SchalterBauteile, AnalogSelectorsPassE1WhenOnAndE0WhenOff) {
  // An open input reads 0: with the switch on and "E1" open the output is 0, although e1 holds 9
  // and "E0" carries 1.5.
  struct {
    bool an, knopf;
    bool e0offen, e1offen;
    TSignal e0, e1, aus;
  } zeilen[] = {
      {false, false, false, false, 1.5L, -3.0L, 1.5L}, {true, false, false, false, 1.5L, -3.0L, -3.0L},
      {false, true, false, false, 1.5L, -3.0L, 1.5L},  {true, true, false, false, 1.5L, -3.0L, -3.0L},
      {true, false, false, true, 1.5L, 9.0L, 0.0L},    {false, false, true, false, 7.0L, 2.0L, 0.0L},
  };
  for (auto neu : {Neu<TBTAnalogSchalter>, Neu<TBTAnalogTaster>}) {
    MitElement m(neu());
    for (auto& z : zeilen) {
      m.e[0] = z.e0;
      m.e[1] = z.e1;
      m.b->Quellen[0] = z.e0offen ? nullptr : &m.e[0];
      m.b->Quellen[1] = z.e1offen ? nullptr : &m.e[1];
      m.An(z.an, z.knopf);
      m.b->Berechne();
      EXPECT_EQ(m.b->Ausgangswerte[0], z.aus) << z.an << z.knopf << double(z.e0) << double(z.e1);
    }
    // The input passes through every pass while the switch stands still.
    m.An(true, false);
    m.b->Quellen[1] = &m.e[1];
    for (TSignal v : {0.5L, 0.75L, -2.0L}) {
      m.e[1] = v;
      m.b->Berechne();
      EXPECT_EQ(m.b->Ausgangswerte[0], v);
    }
  }
}

TEST(SchalterBauteile, AnalogChangeoversRouteTheInputToA1WhenOnAndA0WhenOff) {
  // The output that is not selected goes to 0 instead of keeping its last value: 2.5 with the
  // switch on gives A1 = 2.5 and A0 = 0. An open input gives 0 at both.
  struct {
    bool an, knopf, offen;
    TSignal ein, a1, a0;
  } zeilen[] = {
      {false, false, false, 2.5L, 0.0L, 2.5L}, {true, false, false, 2.5L, 2.5L, 0.0L},
      {false, true, false, -1.0L, 0.0L, -1.0L}, {true, true, false, -1.0L, -1.0L, 0.0L},
      {true, false, true, 4.0L, 0.0L, 0.0L},  {false, false, true, 4.0L, 0.0L, 0.0L},
  };
  for (auto neu : {Neu<TBTAnalogSchalter2>, Neu<TBTAnalogTaster2>}) {
    MitElement m(neu());
    m.b->SimStart();
    for (auto& z : zeilen) {
      m.e[0] = z.ein;
      m.b->Quellen[0] = z.offen ? nullptr : &m.e[0];
      m.An(z.an, z.knopf);
      m.b->Berechne();
      // Output 0 is the pin named "A1".
      EXPECT_EQ(m.b->Ausgangswerte[0], z.a1) << z.an << z.knopf << z.offen;
      EXPECT_EQ(m.b->Ausgangswerte[1], z.a0) << z.an << z.knopf << z.offen;
    }
  }
}
}  // namespace
