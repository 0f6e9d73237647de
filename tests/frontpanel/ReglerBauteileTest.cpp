/*
 * Runs the knob, slider, meter, lamp and seven-segment components against their elements without a
 * front panel around them. A test attaches an element, calls SimStart and Berechne, and then looks
 * at what the pass moved. Knobs and sliders carry the element's value to Ausgangswerte, while the
 * others carry the signals in Quellen to the element. Apart from a first or forced push, values
 * pass on only when they change, so the tests plant a marker by hand and see whether the next pass
 * overwrites it.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTimer>
#include <functional>
#include <memory>

#include "BT7Segment.h"
#include "Bibo.h"
#include "BTLampe.h"
#include "BTRegler.h"
#include "BTZeiger.h"
#include "ClassRegistry.h"
#include "ElementBindung.h"
#include "Frontplatte.h"
#include "Lampe.h"
#include "LcdDisplay.h"
#include "Messwerk.h"
#include "Meter.h"
#include "Poti.h"
#include "ReglerBauteile.h"
#include "Seg7.h"
#include "Slider.h"

namespace {
const char* const kKlassen[] = {"TBTPoti", "TBTDPoti", "TBTSlider", "TBTDSlider", "TBTZeiger", "TBTLampe", "TBT7Segment"};

std::unique_ptr<TIOBauteil> Erzeuge(const char* klasse) {
  return std::unique_ptr<TIOBauteil>(dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(klasse))));
}

QStringList PinNamen(const std::vector<std::unique_ptr<TAnschluss>>& pins) {
  QStringList n;
  for (auto& p : pins) n << p->Name;
  return n;
}

// The outputs as bits, the first output ("A7") first.
std::string Bits(const TIOBauteil& b) {
  std::string s;
  // Only exactly 5 and exactly 0 count as levels; anything else, such as a marker, shows as '?'.
  for (TSignal v : b.Ausgangswerte) s += v == 5.0L ? '1' : v == 0.0L ? '0' : '?';
  return s;
}

TEST(ReglerBauteile, ClassesPinsAndElementsByName) {
  RegisterElementKlassen();
  RegisterReglerBauteile();
  struct {
    const char* klasse;
    const char* bezeichner;
    const char* element;
    QStringList eingaenge, ausgaenge;
  } faelle[] = {
      {"TBTPoti", "PT", "TPoti", {}, {""}},
      {"TBTDPoti", "DPT", "TPoti", {}, {"A7", "A6", "A5", "A4", "A3", "A2", "A1", "A0"}},
      {"TBTSlider", "SR", "TSlider", {}, {""}},
      {"TBTDSlider", "DSR", "TSlider", {}, {"A7", "A6", "A5", "A4", "A3", "A2", "A1", "A0"}},
      {"TBTZeiger", "M", "TMeter", {""}, {}},
      {"TBTLampe", "LA", "TPLampe", {""}, {}},
      {"TBT7Segment", "7Seg", "T7Segment", {"a", "b", "c", "d", "e", "f", "g"}, {}},
  };
  for (auto& f : faelle) {
    auto b = Erzeuge(f.klasse);
    ASSERT_TRUE(b) << f.klasse;
    EXPECT_STREQ(b->ClassName(), f.klasse);
    EXPECT_EQ(b->Bezeichner, f.bezeichner);
    EXPECT_EQ(b->ElementKlasse, f.element);
    EXPECT_EQ(PinNamen(b->Eingaenge), f.eingaenge) << f.klasse;
    EXPECT_EQ(PinNamen(b->Ausgaenge), f.ausgaenge) << f.klasse;
    std::unique_ptr<TPersistent> e(CreateByName(b->ElementKlasse));
    EXPECT_TRUE(dynamic_cast<TFP_Element*>(e.get())) << f.klasse;
  }
}

// Index 0 is German and 1 is English. The comparison is exact, so the line breaks and the space
// before the one in the English display caption count.
TEST(ReglerBauteile, PaletteCaptions) {
  struct {
    const char* klasse;
    const char* deutsch;
    const char* englisch;
  } zeilen[] = {
      {"TBTPoti", "Poti", "Potentiometer"},
      {"TBTDPoti", "Poti, digital", "Potentiometer\r(digital)"},
      {"TBTSlider", "Schieberegler", "Slider"},
      {"TBTDSlider", "Schieberegler\rdigital", "Slider (digital)"},
      {"TBTZeiger", "Zeigerinstrument", "Meter"},
      {"TBTLampe", "Plastikleuchte", "Plastic lamp"},
      {"TBT7Segment", "7-Segment-\rAnzeige", "7-Segment \rDisplay"},
  };
  for (auto& z : zeilen) {
    EXPECT_EQ(TBibo::GetCaption(z.klasse, 0), QString::fromUtf8(z.deutsch)) << z.klasse;
    EXPECT_EQ(TBibo::GetCaption(z.klasse, 1), QString::fromUtf8(z.englisch)) << z.klasse;
  }
}

TEST(ReglerBauteile, BindingMakesTheDigitalKindsElementsDigital) {
  RegisterReglerBauteile();
  for (const char* klasse : {"TBTPoti", "TBTDPoti"}) {
    auto b = Erzeuge(klasse);
    TPoti p;
    BindeElement(b.get(), &p);
    // Eight outputs mark the digital kind here: its range ends at 255, the largest value of eight
    // bits, in place of 100.
    EXPECT_EQ(p.BisteDigital(), b->AusgangsAnz == 8) << klasse;
    EXPECT_EQ(p.PRechts(), b->AusgangsAnz == 8 ? 255.0 : 100.0) << klasse;
  }
  for (const char* klasse : {"TBTSlider", "TBTDSlider"}) {
    auto b = Erzeuge(klasse);
    TSlider s;
    BindeElement(b.get(), &s);
    EXPECT_EQ(s.BisteDigital(), b->AusgangsAnz == 8) << klasse;
    EXPECT_EQ(s.MaxWert(), b->AusgangsAnz == 8 ? 255 : 50) << klasse;
  }
}

TEST(ReglerBauteile, RecordsWithOtherPinCountsAreRefused) {
  RegisterReglerBauteile();
  for (const char* klasse : kKlassen) {
    auto b = Erzeuge(klasse);
    const int ein = b->EingangsAnz, aus = b->AusgangsAnz;
    for (auto [e, a, gut] : {std::tuple{ein, aus, true}, {ein + 1, aus, false}, {ein, aus + 1, false}, {0, 0, false}}) {
      // A component without pins would make 0/0 a good record, so a pair equal to the true counts
      // is not tried as a bad one.
      if (!gut && e == ein && a == aus) continue;
      TMemoryStream m;
      TWriter w(m);
      for (int v : {int(b->Art), b->X, b->Y, e, a}) w.WriteInteger(v);
      w.WriteBoolean(false);
      m.SetPosition(0);
      TReader r(m);
      if (gut)
        EXPECT_NO_THROW(b->LoadFromStream(m, r, 2)) << klasse;
      else
        EXPECT_THROW(b->LoadFromStream(m, r, 2), EReadError) << klasse << " " << e << "/" << a;
    }
  }
}

// An analog knob or slider component with its element, and a way to set the element's value.
struct Analog {
  const char* name;
  std::function<std::unique_ptr<TIOBauteil>()> bauteil;
  std::function<std::unique_ptr<TFP_Element>()> element;
  std::function<void(TFP_Element*, double)> setze;
};

// The slider counts from the other end: for 20 it is set to 50 - 20 = 30, and the output still has
// to read 20. The setter hides this, so one test serves both kinds.
const Analog kAnalog[] = {
    {"TBTPoti", [] { return std::make_unique<TBTPoti>(); }, [] { return std::make_unique<TPoti>(); },
     [](TFP_Element* e, double v) { static_cast<TPoti*>(e)->SetPWert(v); }},
    {"TBTSlider", [] { return std::make_unique<TBTSlider>(); }, [] { return std::make_unique<TSlider>(); },
     [](TFP_Element* e, double v) { static_cast<TSlider*>(e)->SetWert(50 - v); }},
};

TEST(ReglerBauteile, AnalogKindsPushTheValueOnlyWhenItChanges) {
  for (const Analog& a : kAnalog) {
    SCOPED_TRACE(a.name);
    auto b = a.bauteil();
    auto e = a.element();
    b->Element = e.get();
    b->SimStart();
    a.setze(e.get(), 0);
    b->Berechne();
    EXPECT_EQ(b->Ausgangswerte[0], 0.0L) << "the start forces the first push, also of 0";
    // A marker on the output shows whether the next pass writes it.
    b->Ausgangswerte[0] = -7;
    b->Berechne();
    EXPECT_EQ(b->Ausgangswerte[0], -7.0L);
    a.setze(e.get(), 20);
    b->Berechne();
    EXPECT_EQ(b->Ausgangswerte[0], 20.0L);
    b->Ausgangswerte[0] = -7;
    b->SimStop();  // the base stop runs the start again
    // The value is still 20, so it can replace the marker only because the restart forces a push.
    b->Berechne();
    EXPECT_EQ(b->Ausgangswerte[0], 20.0L);
    b->Element = nullptr;
    b->Ausgangswerte[0] = -7;
    b->Berechne();
    EXPECT_EQ(b->Ausgangswerte[0], -7.0L) << "without an element nothing is written";
  }
}

TEST(ReglerBauteile, DigitalKindsShowTheRoundedValueAsEightBits) {
  // 170 is 128 + 32 + 8 + 2, hence 10101010. The row 127.6 has to give 01111111, which is 127.
  struct {
    double wert;
    const char* bits;
  } zeilen[] = {{0, "00000000"}, {1, "00000001"}, {127.6, "01111111"}, {128, "10000000"}, {255, "11111111"}, {170, "10101010"}};
  TBTDPoti b;
  TPoti p;
  p.SetBisteDigital(true);
  b.Element = &p;
  for (auto& z : zeilen) {
    p.SetPWert(z.wert);
    b.Berechne();
    EXPECT_EQ(Bits(b), z.bits) << z.wert;
  }

  TBTDSlider s;
  TSlider e;
  e.SetBisteDigital(true);
  s.Element = &e;
  s.SimStart();
  e.SetWert(255 - 100);  // counted down from the top
  s.Berechne();
  // Setting 155 leaves the value 100, which is 64 + 32 + 4.
  EXPECT_EQ(Bits(s), "01100100");
  EXPECT_EQ(e.Wert(), 100.0f);
}

TEST(ReglerBauteile, OnlyTheDigitalSlidersStartForcesThePush) {
  struct {
    std::unique_ptr<TIOBauteil> b;
    std::unique_ptr<TFP_Element> e;
    // Whether a start makes the component write a value it has already sent.
    bool neuGeschrieben;
  } faelle[2];
  faelle[0].b = std::make_unique<TBTDPoti>();
  auto* p = new TPoti;
  p->SetBisteDigital(true);
  p->SetPWert(85);
  faelle[0].e.reset(p);
  faelle[0].neuGeschrieben = false;
  faelle[1].b = std::make_unique<TBTDSlider>();
  auto* s = new TSlider;
  s->SetBisteDigital(true);
  s->SetWert(255 - 85);  // on a pixel of the scale
  faelle[1].e.reset(s);
  faelle[1].neuGeschrieben = true;
  for (auto& f : faelle) {
    SCOPED_TRACE(f.b->ClassName());
    f.b->Element = f.e.get();
    f.b->Berechne();
    EXPECT_EQ(Bits(*f.b), "01010101") << "a new component pushes at its first pass";
    // -1 is neither 0 nor 5, so Bits shows '?' for each output that stays untouched.
    for (TSignal& v : f.b->Ausgangswerte) v = -1;
    f.b->Berechne();
    EXPECT_EQ(Bits(*f.b), "????????") << "the same value is not pushed again";
    f.b->SimStart();
    f.b->Berechne();
    // The knob keeps its markers after a start, while the slider writes the old 85 again.
    EXPECT_EQ(Bits(*f.b), f.neuGeschrieben ? "01010101" : "????????");
  }
}

TEST(BTZeiger, StartSendsTheNeedleLeftAndPassesPushOnlyChanges) {
  TBTZeiger b;
  TMeter m;
  // Without the timer and with MTraegheit at 0, the position read from Aktuell depends on the
  // calls made here and not on elapsed time.
  m.Messwerk()->Timer()->stop();
  m.SetMTraegheit(0);
  b.Element = &m;
  m.SetMWert(30);
  b.SimStart();
  // The start value lies far below the scale: MWert keeps it as given, while Aktuell stops at the
  // left end.
  EXPECT_DOUBLE_EQ(m.MWert(), -1.0E8);
  EXPECT_DOUBLE_EQ(m.Messwerk()->Aktuell, 3.87) << "at the left end of the scale";
  b.Berechne();
  EXPECT_DOUBLE_EQ(m.MWert(), 0.0) << "an open input reads 0";
  TSignal wert = 42;
  // Quellen holds the address of the signal, so the later change of wert to 43 reaches the
  // component without connecting it again.
  b.Quellen[0] = &wert;
  b.Berechne();
  EXPECT_DOUBLE_EQ(m.MWert(), 42.0);
  // 7 plays the marker: the input still holds 42, so a push would bring 42 back.
  m.SetMWert(7);
  b.Berechne();
  EXPECT_DOUBLE_EQ(m.MWert(), 7.0) << "the same input is not pushed again";
  wert = 43;
  b.Berechne();
  EXPECT_DOUBLE_EQ(m.MWert(), 43.0);
  b.SimStop();
  EXPECT_DOUBLE_EQ(m.MWert(), -1.0E8);
  b.Element = nullptr;
  b.Berechne();
}

TEST(BTLampe, LitFromTwoPointFiveAndOpenAndPushedOnlyOnChange) {
  TBTLampe b;
  TPLampe l;
  b.Element = &l;
  l.SetEingeschaltet(true);
  b.SimStart();
  EXPECT_FALSE(l.Eingeschaltet()) << "the start switches the lamp off";
  TSignal wert = 0;
  // The expected states alternate, so every row after the first is a change and has to be pushed.
  // 2.49 and 2.5 enclose the threshold, and an open input counts as high.
  struct {
    bool offen;
    TSignal v;
    bool an;
  } zeilen[] = {{false, 2.49L, false}, {false, 2.5L, true}, {false, 0.0L, false}, {true, 0.0L, true}, {false, -1.0L, false}};
  for (auto& z : zeilen) {
    wert = z.v;
    b.Quellen[0] = z.offen ? nullptr : &wert;
    b.Berechne();
    EXPECT_EQ(l.Eingeschaltet(), z.an) << double(z.v) << " open " << z.offen;
  }
  // The last row left the level low, so a repeated push would put the lamp out again.
  l.SetEingeschaltet(true);
  b.Berechne();
  EXPECT_TRUE(l.Eingeschaltet()) << "the same level does not touch the lamp";
  b.SimStop();
  EXPECT_FALSE(l.Eingeschaltet());
}

TEST(BT7Segment, InputsLightTheSegmentsWhenThePatternChanges) {
  TBT7Segment b;
  T7Segment s;
  TLcdDisplay* d = s.Anzeige();
  b.Element = &s;
  d->SetSegmente(0x55);
  b.SimStart();
  EXPECT_EQ(d->Segmente(), 0) << "the start darkens every segment";
  b.Berechne();
  EXPECT_EQ(d->Segmente(), 0x7F) << "open inputs show an 8 from the first pass";
  // Input a drives bit 0 and g bit 6, so a, b and c give 1 + 2 + 4 = 0x07. Seg counts from 1,
  // which makes a Seg(1).
  TSignal hoch = 5, tief = 0;
  // a, b, c high and d..g low: a 7.
  for (int k = 0; k < 7; ++k) b.Quellen[size_t(k)] = k < 3 ? &hoch : &tief;
  b.Berechne();
  EXPECT_EQ(d->Segmente(), 0x07);
  EXPECT_TRUE(d->Seg(1) && d->Seg(2) && d->Seg(3));
  EXPECT_FALSE(d->Seg(4) || d->Seg(7));
  d->SetSegmente(0);
  b.Berechne();
  EXPECT_EQ(d->Segmente(), 0) << "the same pattern does not touch the display";
  // g adds 0x40 to 0x07.
  b.Quellen[6] = &hoch;
  b.Berechne();
  EXPECT_EQ(d->Segmente(), 0x47);
}

// Whatever a component draws stays within its bounds, mirrored or not.
TEST(ReglerBauteile, SymbolsStayWithinTheBounds) {
  RegisterReglerBauteile();
  for (const char* klasse : kKlassen)
    for (bool gespiegelt : {false, true}) {
      SCOPED_TRACE(std::string(klasse) + (gespiegelt ? " mirrored" : ""));
      auto b = Erzeuge(klasse);
      // This position leaves room on every side, so stray strokes land on the image and are
      // counted.
      b->X = 300;
      b->Y = 300;
      b->SetGespiegelt(gespiegelt);
      // The mirrored pass also draws the component as marked, so both looks are covered in two
      // passes.
      b->Markiert = gespiegelt;
      QImage bild(900, 900, QImage::Format_RGB32);
      bild.fill(Qt::white);
      QPainter painter(&bild);
      TCanvas c(&painter);
      c.SetMapping(254, 254);
      b->Paint(c);
      painter.end();
      const TRect r = b->GetBounds();
      int aussen = 0;
      // One extra pixel is allowed left of and above the bounds, and the column at Right and the
      // row at Bottom still count as inside.
      for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
          if (bild.pixel(x, y) != qRgb(255, 255, 255) && !(x >= r.Left - 1 && x <= r.Right && y >= r.Top - 1 && y <= r.Bottom))
            ++aussen;
      EXPECT_EQ(aussen, 0);
    }
}
}  // namespace
