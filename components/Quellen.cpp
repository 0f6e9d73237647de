/*
 * Sets up a constant source with one unnamed output and draws its two forms, ground and supply;
 * the level itself is fixed by the constructor argument.
 */
#include "Quellen.h"

TBTKonstante::TBTKonstante(bool hoch) : hoch_(hoch) {
  ElementKlasse.clear();
  Bezeichner.clear();
  SetAusgangsAnz(1);
}

void TBTKonstante::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name.clear();
}

void TBTMasse::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const int cx = (Koerper.Left + Koerper.Right) / 2;
  const int my = (Koerper.Top + Koerper.Bottom) / 2;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = Markiert ? clRed : Farbe;
  // The stem ends at my + 6, exactly where the wider bar starts, so the two join without a gap.
  c.FillRect({cx - 3, my - 24, cx + 3, my + 6});
  c.FillRect({cx - 25, my + 6, cx + 25, my + 22});
}

void TBTVcc::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const int cx = (Koerper.Left + Koerper.Right) / 2;
  const int my = (Koerper.Top + Koerper.Bottom) / 2;
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Height = 80;
  c.Font.Color = Markiert ? clRed : Farbe;
  c.TextOut(cx - 22, my - 38, QStringLiteral("+"));
  // Restores the caller's text mode for whatever is drawn next.
  c.TransparentText = transparent;
}
