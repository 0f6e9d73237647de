/*
 * Converts between an analog value and an n-bit code through a shared step size, Schritt. The base
 * stores, edits and draws for both converters and computes Schritt from the range and the pin
 * count; the ADC divides by it and rounds, the DAC multiplies by it. Berechne relies on Schritt
 * being set, so both constructors compute it once their pin counts stand, and each start of a run
 * does so again.
 */
#include "Wandler.h"

#include <algorithm>
#include <cmath>

#include <QLineEdit>
#include <QSpinBox>

#include "AnalogDlg.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "LogikPins.h"
#include "RohFelder.h"

namespace {
constexpr int kMinBits = 2, kMaxBits = 16;


}  // namespace

void TBTWandler::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const int cx = (Koerper.Left + Koerper.Right) / 2, my = (Koerper.Top + Koerper.Bottom) / 2;
  const QString text = adc_ ? QStringLiteral("A/D") : QStringLiteral("D/A");
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  // The font has to be set before TextWidth measures the text for centring.
  c.Font.Height = 50;
  c.Font.Color = Markiert ? clRed : Farbe;
  c.TextOut(cx - c.TextWidth(text) / 2, my - 30, text);
  c.TransparentText = transparent;
}

void TBTWandler::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  SchreibeExtended(w, Minimum);
  SchreibeExtended(w, Maximum);
}

void TBTWandler::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  // The ADC must have one input and 2 to 16 outputs, the DAC the reverse.
  if (adc_)
    PruefeAnschluesse(1, 1, kMinBits, kMaxBits);
  else
    PruefeAnschluesse(kMinBits, kMaxBits, 1, 1);
  Minimum = LiesExtended(r);
  Maximum = LiesExtended(r);
}

void TBTWandler::Eigenschaften() {
  TWandler_Dlg dlg;
  dlg.AusgangsAnz->setValue(Bits());
  dlg.Min->setText(WertToStr(Minimum));
  dlg.Max->setText(WertToStr(Maximum));
  if (DialogHost().Exec(dlg) != mrOk) return;
  // The dialog's one count field sets the outputs of an ADC but the inputs of a DAC. Schritt
  // follows at the next SimStart.
  if (adc_)
    SetAusgangsAnz(dlg.AusgangsAnz->value());
  else
    SetEingangsAnz(dlg.AusgangsAnz->value());
  Minimum = Zahlwert(dlg.Min, Minimum);
  Maximum = Zahlwert(dlg.Max, Maximum);
}

void TBTWandler::SimStart() {
  // Eight bits over 0 to 5 give 5 / 255, about 0.0196. The lower clamp of 1 keeps the divisor from
  // being 0; a reversed range gives a negative step.
  Schritt = (Maximum - Minimum) / (std::ldexp(1.0L, std::clamp(Bits(), 1, kMaxBits)) - 1);
}

TBTADC::TBTADC() : TBTWandler(true) {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("ADC");
  HatEigenschaften = true;
  SetEingangsAnz(1);
  SetAusgangsAnz(8);
  SimStart();
}

void TBTADC::Berechne() {
  const int n = std::min(AusgangsAnz, kMaxBits);
  TSignal v = GetEingangAnalog(0);
  // A range given the other way round still limits to the values between its ends.
  const TSignal unten = std::min(Minimum, Maximum), oben = std::max(Minimum, Maximum);
  if (v < unten) v = unten;
  if (v > oben) v = oben;
  // With 8 bits over 0 to 5, an input of 1.0 gives 51. With the range reversed, 4.0 gives -1 /
  // -0.0196, also 51.
  const TSignal stufe = std::nearbyint((v - Minimum) / Schritt);  // halves to even
  // No step (minimum = maximum) or a value that is no number gives code 0.
  uint32_t code = 0;
  // The limit is applied before the cast because converting an out-of-range floating value to
  // uint32_t is undefined.
  if (std::isfinite(stufe)) code = uint32_t(std::clamp(stufe, 0.0L, TSignal((1u << n) - 1)));
  SchreibeBits(*this, code, n);
}

void TBTADC::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name = QStringLiteral("E");
}

void TBTADC::BenenneAusgaenge() {
  const int n = int(Ausgaenge.size());
  for (int j = 0; j < n; ++j) SetPinName(*Ausgaenge[size_t(j)], QStringLiteral("D%1").arg(n - 1 - j));
}

TBTDAC::TBTDAC() : TBTWandler(false) {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("DAC");
  HatEigenschaften = true;
  SetEingangsAnz(8);
  SetAusgangsAnz(1);
  SimStart();
}

// The inverse of the ADC: code 51 of 8 bits over 0 to 5 gives 1.0.
void TBTDAC::Berechne() { SetAusgangAnalog(0, TSignal(LiesDaten(*this, 0, std::min(EingangsAnz, kMaxBits))) * Schritt + Minimum); }

void TBTDAC::BenenneEingaenge() {
  for (size_t i = 0; i < Eingaenge.size(); ++i) SetPinName(*Eingaenge[i], QStringLiteral("D%1").arg(i));
}

void TBTDAC::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name = QStringLiteral("A");
}
