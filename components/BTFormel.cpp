#include "BTFormel.h"

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <array>

#include "DialogHost.h"
#include "FormelDlg.h"
#include "Rechner.h"

TBTFormel::TBTFormel() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("FRM");
  HatEigenschaften = true;
  SetEingangsAnz(1);
  SetAusgangsAnz(1);
}

void TBTFormel::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const int cx = (Koerper.Left + Koerper.Right) / 2, cy = (Koerper.Top + Koerper.Bottom) / 2;
  const TColor farbe = Markiert ? clRed : Farbe;
  // The body of one input is too low for the large letter.
  if (EingangsAnz == 1)
    PaintRechenSymbol(c, farbe, 52, cx - 18, cy - 38, QStringLiteral("F"));
  else
    PaintRechenSymbol(c, farbe, 80, cx - 20, cy - 50, QStringLiteral("F"));
}

void TBTFormel::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  w.WriteString(formel_);
}

void TBTFormel::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(1, kMaxEingaenge, 1, 1);
  SetFormel(r.ReadString());
}

void TBTFormel::Eigenschaften() {
  TFormelDlg dlg;
  dlg.EingangsAnz->setValue(EingangsAnz);
  dlg.Formel->setText(formel_);
  dlg.ZeigeVariablen();
  // A text that is no formula is shown with its reason, and the dialog comes
  // again with it for correction; only Cancel leaves without a formula.
  while (DialogHost().Exec(dlg) == mrOk) {
    const QString text = dlg.Formel->text().toUpper();
    const int n = dlg.EingangsAnz->value();
    TFormel probe;
    if (probe.Setze(text, n)) {
      SetEingangsAnz(n);
      SetFormel(text);
      return;
    }
    DialogHost().MessageBox(&dlg, FormelFehlerText(probe.Fehler()), dlg.windowTitle(),
                            MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    if (probe.Fehler().Stelle > 0) dlg.Formel->setCursorPosition(probe.Fehler().Stelle - 1);
    dlg.Formel->setFocus();
  }
}

void TBTFormel::Berechne() {
  std::array<TSignal, kMaxEingaenge> werte{};
  const int n = std::min(EingangsAnz, kMaxEingaenge);
  for (int i = 0; i < n; ++i) werte[size_t(i)] = GetEingangAnalog(i);
  SetAusgangAnalog(0, programm_.Wert(werte.data(), &LetzterFehler));
}

void TBTFormel::SimStart() { SetAusgangAnalog(0, 0.0L); }

void TBTFormel::SetEingangsAnz(int n) {
  TGrundBT::SetEingangsAnz(n);
  Uebersetze();
}

void TBTFormel::BenenneEingaenge() {
  for (size_t i = 0; i < Eingaenge.size(); ++i) SetPinName(*Eingaenge[i], QStringLiteral("E%1").arg(i));
}

void TBTFormel::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name = QStringLiteral("A");
}

void TBTFormel::SetFormel(const QString& text) {
  formel_ = text;
  Uebersetze();
}

void TBTFormel::Uebersetze() {
  // Names past the value array of a pass are never taken, whatever the count.
  programm_.Setze(formel_, std::clamp(EingangsAnz, 0, kMaxEingaenge));
}
