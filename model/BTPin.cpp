/*
 * Draws, edits and stores a pin whose name comes from the dialog or from a file, cut to
 * MaxNameLaenge either way.
 */
#include "BTPin.h"

#include <QLineEdit>

#include "DialogHost.h"
#include "MakroDialoge.h"

TBTPin::TBTPin() {
  Bezeichner = QStringLiteral("Pin");
  HatEigenschaften = true;
  IstMakroPin = true;
  SetEingangsAnz(1);
}

void TBTPin::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name.clear();
}

void TBTPin::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Height = 26;
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Color = Markiert ? clRed : Farbe;
  // The caller's transparency is put back after the text; the font settings stay changed.
  bool transparent = c.TransparentText;
  c.TransparentText = true;
  int w = c.TextWidth(PinName);
  c.TextOut(Koerper.Left + (Koerper.Width() - w) / 2, Koerper.Top + Koerper.Height() / 2 - 24, PinName);
  c.TransparentText = transparent;
}

void TBTPin::Eigenschaften() {
  TPin_Dlg dlg;
  dlg.E_Bez->setText(PinName);
  // Anything but OK leaves the name alone and the hook uncalled.
  if (DialogHost().Exec(dlg) != mrOk) return;
  PinName = dlg.E_Bez->text().left(MaxNameLaenge);
  if (OnNameChanged) OnNameChanged(this);
}

void TBTPin::SaveToStream(TStream& s, TWriter& w) {
  // The base record goes before the name, the order in which LoadFromStream reads them.
  TGrundBT::SaveToStream(s, w);
  w.WriteString(PinName);
}

void TBTPin::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(1, 0);
  PinName = r.ReadString().left(MaxNameLaenge);
}
