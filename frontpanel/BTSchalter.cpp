/*
 * Implements switches and push buttons that share one panel element class but act on the circuit
 * in three forms: a digital source, a selector between two analog inputs, and a changeover that
 * steers one input to one of two outputs. The form fixes the pin counts, the pass and the symbol,
 * while taster_ only adds a plunger to the drawing. The digital form remembers its level and puts
 * out changes; the analog forms set their outputs anew in each pass.
 */
#include "BTSchalter.h"

#include <vector>

#include "Schalter.h"
#include "Sprache.h"

namespace {
struct TStrich {
  int breite, x1, y1, x2, y2;  // offsets from the body centre
};

// Two contacts on one level with a slanted, open arm between them.
const std::vector<TStrich> kSchalter = {{4, -30, 0, -15, 0}, {4, 15, 0, 30, 0}, {3, -15, -15, 15, 0}};
const std::vector<TStrich> kAuswahl = {{4, 15, -10, 30, -10}, {2, -10, -20, -10, -40}, {2, -10, -40, -20, -40},
                                       {2, -10, 0, -10, 20},  {2, -10, 20, -20, 20},   {3, -15, -25, 15, -10}};

// The push button's plunger, its top `hoehe` above the centre.
std::vector<TStrich> Stoessel(int hoehe) {
  // The right stem is 3 longer because the arm slopes down to the right: for a height of 20 the
  // stems end at -9 and -6, where the arm of kSchalter passes at -8.5 and -6.5.
  return {{2, -2, -hoehe, -2, -hoehe + 11}, {2, 2, -hoehe, 2, -hoehe + 14}, {2, -7, -hoehe, 7, -hoehe}};
}
}  // namespace

namespace {
using TForm = TBTSchalterBasis::TForm;
int EingangsZahl(TForm f) { return f == TBTSchalterBasis::Digital ? 0 : f == TBTSchalterBasis::Auswahl ? 2 : 1; }
int AusgangsZahl(TForm f) { return f == TBTSchalterBasis::Umschalter ? 2 : 1; }
}  // namespace

TBTSchalterBasis::TBTSchalterBasis(TForm form, bool taster, const char* de, const char* en)
    : form_(form), taster_(taster) {
  Bezeichner = Tr(QString::fromLatin1(de), QString::fromLatin1(en));
  ElementKlasse = QStringLiteral("TSchalter");
  SetEingangsAnz(EingangsZahl(form));
  SetAusgangsAnz(AusgangsZahl(form));
}

void TBTSchalterBasis::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  // The expected counts come from the same two functions as in the constructor, so both follow the
  // form together.
  PruefeAnschluesse(EingangsZahl(form_), AusgangsZahl(form_));
}

void TBTSchalterBasis::BenenneEingaenge() {
  // The selectors keep "E0" and "E1"; the changeover's one input has no name.
  if (form_ == Umschalter)
    for (auto& pin : Eingaenge) pin->Name.clear();
}

void TBTSchalterBasis::BenenneAusgaenge() {
  if (form_ == Umschalter) {
    if (Ausgaenge.size() == 2) {
      Ausgaenge[0]->Name = QStringLiteral("A1");
      Ausgaenge[1]->Name = QStringLiteral("A0");
    }
    return;
  }
  for (auto& pin : Ausgaenge) pin->Name.clear();
}

TSchalter* TBTSchalterBasis::Schalter() const { return dynamic_cast<TSchalter*>(Element); }

void TBTSchalterBasis::SimStart() {
  if (form_ != Digital) return;
  TSchalter* s = Schalter();
  zustand_ = s && s->Eingeschaltet();
  // Put out without a comparison, because Berechne reports only later changes and a switch already
  // on would otherwise go unseen.
  SetAusgangDigital(0, zustand_);
}

void TBTSchalterBasis::Berechne() {
  TSchalter* s = Schalter();
  // Without an element the switch counts as off.
  bool an = s && s->IstAn();
  switch (form_) {
    case Digital:
      if (an != zustand_) {
        zustand_ = an;
        SetAusgangDigital(0, an);
      }
      break;
    case Auswahl: SetAusgangAnalog(0, GetEingangAnalog(an ? 1 : 0)); break;
    case Umschalter: {
      TSignal v = GetEingangAnalog(0);
      // The input goes to one output and the other gets 0: with 5 at the input, "on" gives A1 = 5
      // and A0 = 0, "off" the reverse.
      SetAusgangAnalog(0, an ? v : 0.0L);
      SetAusgangAnalog(1, an ? 0.0L : v);
      break;
    }
  }
}

void TBTSchalterBasis::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  // A copy, since the plunger's strokes are appended to it and the shared tables must stay as they
  // are.
  std::vector<TStrich> striche = form_ == Digital ? kSchalter : kAuswahl;
  if (taster_) {
    // The selector's arm lies 10 higher than that of the digital switch, and the plunger rises
    // with it.
    auto s = Stoessel(form_ == Digital ? 20 : 30);
    striche.insert(striche.end(), s.begin(), s.end());
  }
  // The changeover is the selector seen in a mirror: negated x offsets put the single contact on
  // the left and the pair on the right.
  int spiegel = form_ == Umschalter ? -1 : 1;
  QPoint m = Koerper.Center();
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Mode = TPenMode::Copy;
  c.Pen.Color = Markiert ? clRed : Farbe;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = clWhite;
  for (const TStrich& s : striche) {
    c.Pen.Width = s.breite;
    c.Line(m.x() + spiegel * s.x1, m.y() + s.y1, m.x() + spiegel * s.x2, m.y() + s.y2);
  }
}
