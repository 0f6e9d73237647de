/*
 * Draws a component symbol by walking a table of strokes in order, so later strokes cover earlier
 * ones.
 */
#include "BTSymbol.h"

void ZeichneSymbol(TCanvas& c, QPoint m, TColor farbe, std::span<const TSymbolTeil> teile) {
  const int x = m.x(), y = m.y();
  for (const TSymbolTeil& t : teile) {
    // Pen and brush are set anew for each stroke, so no stroke inherits the colour or fill of the
    // one before.
    c.Pen = TPenData{t.weiss ? clWhite : farbe, t.breite, TPenStyle::Solid, TPenMode::Copy};
    c.Brush.Color = farbe;
    c.Brush.Style = t.gefuellt ? TBrushStyle::Solid : TBrushStyle::Clear;
    switch (t.art) {
      case TSymbolTeil::Linie: c.Line(x + t.x1, y + t.y1, x + t.x2, y + t.y2); break;
      case TSymbolTeil::Rechteck: c.Rectangle(x + t.x1, y + t.y1, x + t.x2, y + t.y2); break;
      case TSymbolTeil::Ellipse: c.Ellipse(x + t.x1, y + t.y1, x + t.x2, y + t.y2); break;
      case TSymbolTeil::Bogen:
        c.Arc(x + t.x1, y + t.y1, x + t.x2, y + t.y2, x + t.x3, y + t.y3, x + t.x4, y + t.y4);
        break;
      case TSymbolTeil::Buchstabe: {
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Height = 30;
        c.Font.Style = 0;
        c.Font.Escapement = 0;
        c.Font.Color = farbe;
        // The canvas flag is put back after the letter, so the caller's text mode survives the
        // call.
        bool transparent = c.TransparentText;
        c.TransparentText = true;
        c.TextOut(x + t.x1, y + t.y1, QString::fromLatin1(t.text));
        c.TransparentText = transparent;
        break;
      }
    }
  }
  // Leaves a solid brush behind even when the last stroke was unfilled.
  c.Brush.Style = TBrushStyle::Solid;
}
