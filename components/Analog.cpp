/*
 * Implements five small simulation components: a fixed value, an analog comparator, a
 * sample-and-hold, a changeover relay and a threshold trigger. Constructors set the pin counts,
 * and Berechne addresses pins by index, so those indices, the counts and the name lists have to
 * agree. SimStart puts outputs into a starting state, after which Berechne derives them from the
 * inputs. The fixed value and the trigger also own an editable number, which they store behind the
 * base class data.
 */
#include "Analog.h"

#include "AnalogDlg.h"
#include "ClassRegistry.h"
#include "FestePins.h"
#include "Integrierer.h"
#include "RohFelder.h"
#include "Sprache.h"
#include "Wandler.h"

namespace {
struct TMitte {
  int cx, my;
};
TMitte Mitte(const TRect& k) { return {(k.Left + k.Right) / 2, (k.Top + k.Bottom) / 2}; }

// Puts back only TransparentText; the font stays changed in the canvas.
void Zeichen(TCanvas& c, TColor farbe, int hoehe, int x, int y, const QString& text) {
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Height = hoehe;
  c.Font.Color = farbe;
  c.TextOut(x, y, text);
  c.TransparentText = transparent;
}

// Names go to pins by position and stop at the shorter list, so surplus names are dropped and
// surplus pins keep the name they had.
void Namen(std::vector<std::unique_ptr<TAnschluss>>& pins, std::initializer_list<const char*> namen) {
  size_t i = 0;
  for (const char* name : namen)
    if (i < pins.size()) TIOBauteil::SetPinName(*pins[i++], QString::fromLatin1(name));
}


}  // namespace

TBTFest::TBTFest() {
  ElementKlasse.clear();
  Bezeichner = Tr(QStringLiteral("FW"), QStringLiteral("FV"));
  HatEigenschaften = true;
  SetAusgangsAnz(1);
}

void TBTFest::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const auto [cx, my] = Mitte(Koerper);
  Zeichen(c, Markiert ? clRed : Farbe, 40, cx - 18, my - 32, Tr(QStringLiteral("W"), QStringLiteral("FV")));
}

// The value comes after the base data, and LoadFromStream has to read in this same order.
void TBTFest::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  SchreibeExtended(w, Wert);
}

void TBTFest::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  Wert = LiesExtended(r);
}

// The result can be ignored because Abfragen writes to Wert only after OK.
void TBTFest::Eigenschaften() {
  TFestwertDlg dlg;
  dlg.Abfragen(Wert);
}

// Berechne is empty, so a value edited during a run reaches the output at the next start.
void TBTFest::SimStart() { SetAusgangAnalog(0, Wert); }

void TBTFest::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name.clear();
}

TBTAnalogVgl::TBTAnalogVgl() {
  ElementKlasse.clear();
  Bezeichner = Tr(QStringLiteral("AVG"), QStringLiteral("ACP"));
  SetEingangsAnz(2);
  SetAusgangsAnz(3);
}

void TBTAnalogVgl::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, Tr(QStringLiteral("Vergl."), QStringLiteral("Comp.")));
}

void TBTAnalogVgl::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

// With ordinary numbers exactly one output is high: inputs 2 and 3 give high, low, low.
void TBTAnalogVgl::Berechne() {
  const TSignal a = GetEingangAnalog(0), b = GetEingangAnalog(1);
  SetAusgangDigital(0, a < b);
  SetAusgangDigital(1, a == b);
  SetAusgangDigital(2, a > b);
}

void TBTAnalogVgl::SimStart() {
  for (int i = 0; i < AusgangsAnz; ++i) SetAusgangAnalog(i, 0.0L);
}

void TBTAnalogVgl::BenenneEingaenge() { Namen(Eingaenge, {"Ain", "Bin"}); }
void TBTAnalogVgl::BenenneAusgaenge() { Namen(Ausgaenge, {"A<B", "A=B", "A>B"}); }

TBTSample::TBTSample() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("S&H");
  SetEingangsAnz(2);
  SetAusgangsAnz(1);
}

void TBTSample::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const auto [cx, my] = Mitte(Koerper);
  Zeichen(c, Markiert ? clRed : Farbe, 40, cx - 35, my - 32, QStringLiteral("S&H"));
}

void TBTSample::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

// The output is written on both paths. With "/Hld" high and 3 at "E" it gives 3; if "/Hld" then
// goes low and "E" rises to 5, it stays 3.
void TBTSample::Berechne() {
  if (GetEingangDigital(1)) Gehalten = GetEingangAnalog(0);
  SetAusgangAnalog(0, Gehalten);
}

void TBTSample::SimStart() {
  // Without this, a run that begins with "/Hld" low would output the last sample of the run
  // before.
  Gehalten = 0;
  SetAusgangAnalog(0, 0.0L);
}

void TBTSample::BenenneEingaenge() { Namen(Eingaenge, {"E", "/Hld"}); }
void TBTSample::BenenneAusgaenge() { Namen(Ausgaenge, {"A"}); }

TBTRelais::TBTRelais() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("REL");
  SetEingangsAnz(3);
  SetAusgangsAnz(1);
}

void TBTRelais::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const auto [cx, my] = Mitte(Koerper);
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Color = Markiert ? clRed : Farbe;
  c.Pen.Width = 3;
  c.Brush.Style = TBrushStyle::Clear;
  c.Rectangle(cx - 20, my - 54, cx + 20, my + 26);
  c.Pen.Width = 2;
  c.Line(cx - 20, my + 6, cx + 18, my - 32);
  c.Line(cx - 20, my - 14, cx - 30, my - 14);
  c.Line(cx + 20, my - 14, cx + 30, my - 14);
  // The clear brush kept the frame from painting over the body; solid is set again for what is
  // drawn next.
  c.Brush.Style = TBrushStyle::Solid;
}

void TBTRelais::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

// "SEL" yields the index of the input to read, and that value passes through unchanged as an
// analog signal. Nothing is stored between calls.
void TBTRelais::Berechne() { SetAusgangAnalog(0, GetEingangAnalog(GetEingangDigital(2) ? 1 : 0)); }

void TBTRelais::BenenneEingaenge() { Namen(Eingaenge, {"E0", "E1", "SEL"}); }
void TBTRelais::BenenneAusgaenge() { Namen(Ausgaenge, {"A"}); }

TBTTrigger::TBTTrigger() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("TRG");
  HatEigenschaften = true;
  SetEingangsAnz(1);
  SetAusgangsAnz(1);
}

void TBTTrigger::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const auto [cx, my] = Mitte(Koerper);
  const TColor farbe = Markiert ? clRed : Farbe;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Color = farbe;
  c.Pen.Width = 2;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = farbe;
  // A filled upright bar with a lead at its foot on the left and one at its top on the right forms
  // a rising step.
  c.Rectangle(cx - 8, my - 29, cx + 8, my + 2);
  c.Line(cx - 8, my + 1, cx - 18, my + 1);
  c.Line(cx + 8, my - 29, cx + 18, my - 29);
}

void TBTTrigger::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  SchreibeExtended(w, Schwelle);
}

void TBTTrigger::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  Schwelle = LiesExtended(r);
}

void TBTTrigger::Eigenschaften() {
  TFestwertDlg dlg;
  // Replaces the fixed-value caption that the dialog's constructor has set.
  dlg.setWindowTitle(Tr(QStringLiteral("Triggergrenze"), QStringLiteral("Treshold")));
  dlg.Abfragen(Schwelle);
}

// The comparison is strict: with a threshold of 2.5, an input of 2.5 gives low and 2.6 gives high.
void TBTTrigger::Berechne() { SetAusgangDigital(0, GetEingangAnalog(0) > Schwelle); }

void TBTTrigger::SimStart() { SetAusgangDigital(0, false); }

void TBTTrigger::BenenneEingaenge() { Namen(Eingaenge, {"E"}); }
void TBTTrigger::BenenneAusgaenge() { Namen(Ausgaenge, {"A"}); }

// A further component of this group needs its own line here to be registered by class name.
void RegisterAnalog() {
  RegisterClass<TBTADC>();
  RegisterClass<TBTDAC>();
  RegisterClass<TBTIntegrierer>();
  RegisterClass<TBTDifferenzierer>();
  RegisterClass<TBTFest>();
  RegisterClass<TBTAnalogVgl>();
  RegisterClass<TBTSample>();
  RegisterClass<TBTRelais>();
  RegisterClass<TBTTrigger>();
}
