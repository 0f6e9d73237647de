/*
 * Implements the four basic arithmetic components on one shared class, with the operation and
 * symbol taken from a table row. Berechne folds all inputs from first to last into one value and
 * writes it to the single output. The number of inputs is variable, so naming and calculation both
 * run over the current count.
 */
#include "Rechner.h"

#include "BTFormel.h"
#include "ClassRegistry.h"
#include "E_Anz_dlg.h"

namespace {
const TRechnerTyp kAdd{"ADD", "+", TRechenart::Summe};
const TRechnerTyp kSub{"SUB", "-", TRechenart::Differenz};
const TRechnerTyp kMul{"MUL", "*", TRechenart::Produkt};
const TRechnerTyp kDiv{"DIV", "/", TRechenart::Quotient};
}  // namespace

void PaintRechenSymbol(TCanvas& c, TColor farbe, int hoehe, int x, int y, const QString& text) {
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

TBTRechner::TBTRechner(const TRechnerTyp& typ) : typ_(typ) {
  ElementKlasse.clear();
  Bezeichner = QString::fromLatin1(typ.Bezeichner);
  HatEigenschaften = true;
  SetEingangsAnz(2);
  SetAusgangsAnz(1);
}

TBTAdd::TBTAdd() : TBTRechner(kAdd) {}
TBTSub::TBTSub() : TBTRechner(kSub) {}
TBTMul::TBTMul() : TBTRechner(kMul) {}
TBTDiv::TBTDiv() : TBTRechner(kDiv) {}

void TBTRechner::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const int cx = (Koerper.Left + Koerper.Right) / 2, cy = (Koerper.Top + Koerper.Bottom) / 2;
  PaintRechenSymbol(c, Markiert ? clRed : Farbe, 80, cx - 20, cy - 50, QString::fromLatin1(typ_.Symbol));
}

void TBTRechner::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  // The calculation needs a first operand and at least one more; 16 is the upper limit for a file.
  PruefeAnschluesse(2, 16, 1, 1);
}

void TBTRechner::Eigenschaften() { EingangsAnzahlWaehlen(*this); }

void TBTRechner::Berechne() {
  // The first input is the start value, so order matters for "-" and "/": inputs 10, 2 and 3 give
  // 10 - 2 - 3 = 5 as a difference.
  TSignal wert = GetEingangAnalog(0);
  for (int i = 1; i < EingangsAnz; ++i) {
    const TSignal e = GetEingangAnalog(i);
    switch (typ_.Art) {
      case TRechenart::Summe: wert += e; break;
      case TRechenart::Differenz: wert -= e; break;
      case TRechenart::Produkt: wert *= e; break;
      case TRechenart::Quotient:
        // A zero at any divisor input ends the calculation with the fixed value kDurchNull; the
        // inputs after it are not read. A zero at the first input is an ordinary dividend.
        if (e == 0.0L) {
          SetAusgangAnalog(0, kDurchNull);
          return;
        }
        wert /= e;
        break;
    }
  }
  SetAusgangAnalog(0, wert);
}

void TBTRechner::SimStart() { SetAusgangAnalog(0, 0.0L); }

void TBTRechner::BenenneEingaenge() {
  // Numbered from 0, so the start value of the calculation is "E0".
  for (size_t i = 0; i < Eingaenge.size(); ++i) SetPinName(*Eingaenge[i], QStringLiteral("E%1").arg(i));
}

void TBTRechner::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name = QStringLiteral("A");
}

void RegisterFormeln() {
  RegisterClass<TBTAdd>();
  RegisterClass<TBTSub>();
  RegisterClass<TBTMul>();
  RegisterClass<TBTDiv>();
  RegisterClass<TBTFormel>();
}
