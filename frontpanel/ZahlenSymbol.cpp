#include "ZahlenSymbol.h"

#include <QPoint>

#include "IOBauteil.h"

namespace {
enum TPfeil { keiner, abwaerts, aufwaerts };

struct TZeile {
  int l, t, r, b;  // the rectangle, from the body centre
  bool gefuellt;   // filled and the text white, else outlined and the text in the pen colour
  const char* text;
  int hoehe, tx, ty;  // font height and the text's place, from the centre
  TPfeil pfeil;
};

const TZeile kSymbole[] = {
    {-28, -28, 28, 6, true, "1.23", 24, -23, -24, keiner},   // NumDisplay
    {-30, -28, 30, 6, true, "TXT", 32, -25, -27, keiner},    // TextDisplay
    {-30, -32, 30, 2, true, "001", 34, -23, -33, keiner},    // Counter
    {-30, -66, 30, 36, true, "H", 64, -20, -62, abwaerts},   // HexInput
    {-30, -66, 30, 36, true, "H", 64, -20, -62, aufwaerts},  // HexDisplay
    {-36, -22, 36, 2, false, "1.478", 26, -30, -22, keiner}, // NumEingabe
};
}  // namespace

void ZeichneZahlenSymbol(TCanvas& c, const TIOBauteil& b, TZahlenSymbol art) {
  const TZeile& z = kSymbole[int(art)];
  const QPoint m = b.Koerper.Center();
  const int cx = m.x(), cy = m.y();
  const TColor farbe = b.Markiert ? clRed : b.Farbe;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Mode = TPenMode::Copy;
  c.Pen.Color = farbe;
  c.Pen.Width = 2;
  c.Brush.Color = farbe;
  c.Brush.Style = z.gefuellt ? TBrushStyle::Solid : TBrushStyle::Clear;
  c.Rectangle(cx + z.l, cy + z.t, cx + z.r, cy + z.b);
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Height = z.hoehe;
  c.Font.Style = fsBold;
  c.Font.Escapement = 0;
  c.Font.Color = z.gefuellt ? clWhite : farbe;
  c.TextOut(cx + z.tx, cy + z.ty, QString::fromLatin1(z.text));
  c.TransparentText = transparent;
  if (z.pfeil != keiner) {
    // The arrow's tip: down into the component for the input, up out of it for the display.
    const int spitze = z.pfeil == abwaerts ? cy + 25 : cy;
    const int ende = z.pfeil == abwaerts ? cy : cy + 25;
    const int fluegel = z.pfeil == abwaerts ? spitze - 10 : spitze + 10;
    c.Pen.Color = clWhite;
    c.Pen.Width = 3;
    c.Line(cx, ende, cx, spitze);
    c.Line(cx, spitze, cx - 10, fluegel);
    c.Line(cx, spitze, cx + 10, fluegel);
  }
  c.Brush.Style = TBrushStyle::Solid;
}
