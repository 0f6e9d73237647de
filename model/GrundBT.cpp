/*
 * Draws a component from its pin layout, colours and current signal values. Paint works from back
 * to front: stubs and pin names, then the optional signal colours over the stubs, then the filled
 * body and the designator. Mirroring swaps the side of inputs and outputs, and every pin drawing
 * step follows it. The canvas is shared state, so the helpers differ in what they restore.
 */
#include "GrundBT.h"

TGrundBT::TGrundBT() { Art = baGrundBT; }

// The stub runs inwards: a left pin at X 260 ends at 300, a right pin at 440 ends at 400.
QPoint TGrundBT::StubEnd(const TAnschluss& pin, bool eingang) const {
  return {pin.X + (PinOnLeft(eingang) ? 40 : -40), pin.Y};
}

void TGrundBT::Paint(TCanvas& c) {
  TColor lineColor = Markiert ? clRed : clBlack;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Color = lineColor;
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Height = 26;
  c.Font.Style = fsItalic;
  c.Font.Escapement = 0;
  c.Pen.Width = 5;
  for (auto& pin : Eingaenge) PaintPin(c, *pin, true);
  for (auto& pin : Ausgaenge) PaintPin(c, *pin, false);
  c.Font.Style = 0;
  if (Zustandsanzeige) PaintPinZustand(c);

  c.Pen.Color = Druckmodus ? clBlack : lineColor;
  c.SelectPalette(Palette);
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = Druckmodus ? clWhite : PaletteIndex(Element ? 3 : 2);
  c.Pen.Width = 8;
  // Drawn after the stubs so that the wide outline covers their inner ends.
  c.Rectangle(Koerper);

  if (!Bezeichner.isEmpty()) {
    QString text = (Bezeichner + QString::number(Nummer)).left(20);
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Style = fsItalic;
    c.Font.Height = 26;
    c.Font.Color = Druckmodus ? clBlack : clGray;
    bool transparent = c.TransparentText;
    c.TransparentText = true;
    int w = c.TextWidth(text);
    c.TextOut(Koerper.Left + (Koerper.Width() - w) / 2, Koerper.Bottom - 30, text);
    c.TransparentText = transparent;
  }
}

// Print mode overrides marking, and marking overrides the connected state. Pen, brush and font
// colours stay changed on return.
void TGrundBT::PaintPin(TCanvas& c, const TAnschluss& pin, bool eingang) {
  TColor pen = Markiert ? clRed : (pin.Verbunden ? clBlack : clSilver);
  TColor font = Markiert ? clRed : (pin.Verbunden ? clMaroon : clSilver);
  TColor brush = pin.Verbunden ? pen : clGray;
  if (Druckmodus) pen = font = brush = clBlack;
  c.Pen.Color = pen;
  c.Brush.Color = brush;
  c.Font.Color = font;

  QPoint end = StubEnd(pin, eingang);
  c.Line(pin.X, pin.Y, end.x(), end.y());

  bool transparent = c.TransparentText;
  c.TransparentText = true;
  int y = pin.Y - 26;
  int x = PinOnLeft(eingang) ? Koerper.Left - c.TextWidth(pin.Name) - 6 : Koerper.Right + 6;
  PaintPinName(c, x, pin.Name, y);
  c.TransparentText = transparent;
}

// A leading "/" becomes a bar above the name and a leading "|" a downward arrow; "/|" gives both,
// but "|/" leaves the slash as text. The marks are stripped before drawing.
void TGrundBT::PaintPinName(TCanvas& c, int x, const QString& name, int y) {
  TPenData pen = c.Pen;
  TBrushData brush = c.Brush;
  QString n = name;
  bool left = x < Koerper.Left;
  if (n.startsWith('/')) {
    n.remove(0, 1);
    // The caller measured the name with its slash, so a left name moves right by that width and
    // still ends beside the body.
    if (left) x += c.TextWidth(QStringLiteral("/"));
    c.Pen.Width = 2;
    c.Pen.Color = c.Font.Color;
    c.Line(x + 3, y - 1, x + c.TextWidth(n) - 1, y - 1);
  }
  if (n.startsWith('|')) {
    n.remove(0, 1);
    int slash = c.TextWidth(QStringLiteral("/"));
    int ax;
    if (left) {
      ax = x + slash + c.TextWidth(n) - 7;
      x = x + slash - 12;
    } else {
      ax = x + 4;
      x = x + 12;
    }
    int h = c.TextHeight(n) - 16;
    c.Pen.Width = 2;
    c.Pen.Color = c.Font.Color;
    c.Line(ax + 3, y + 7, ax + 3, y + h + 7);
    c.Brush.Color = c.Font.Color;
    c.Brush.Style = TBrushStyle::Solid;
    c.Polygon({{ax - 1, y + h + 5}, {ax + 3, y + h + 9}, {ax + 7, y + h + 5}});
  }
  c.TextOut(x, y, n);
  c.Pen = pen;
  c.Brush = brush;
}

void TGrundBT::PaintPinZustand(TCanvas& c) {
  TPenData saved = c.Pen;
  c.Pen.Width = 5;
  c.Pen.Style = TPenStyle::Solid;
  for (int i = 0; i < EingangsAnz; ++i) {
    const TAnschluss& pin = *Eingaenge[size_t(i)];
    const TSignal* q = Quellen[size_t(i)];
    // An open input shows as high, matching GetEingangDigital; macro pins always show low here.
    bool high = !IstMakroPin && (q == nullptr || *q >= 2.5L);
    c.Pen.Color = high ? clFuchsia : clBlack;
    QPoint end = StubEnd(pin, true);
    c.Line(pin.X, pin.Y, end.x(), end.y());
  }
  for (int i = 0; i < AusgangsAnz; ++i) {
    const TAnschluss& pin = *Ausgaenge[size_t(i)];
    bool high = size_t(i) >= Ausgangswerte.size() || Ausgangswerte[size_t(i)] >= 2.5L;
    c.Pen.Color = high ? clFuchsia : clBlack;
    QPoint end = StubEnd(pin, false);
    c.Line(pin.X, pin.Y, end.x(), end.y());
  }
  c.Pen = saved;
}

// Draws an open arrowhead, 20 units deep, pointing into the body at input i, which must exist. The
// pen keeps its new width and colour.
void TGrundBT::PaintFlanke(TCanvas& c, int i) {
  const TAnschluss& pin = *Eingaenge[size_t(i)];
  int edge = Gespiegelt ? Koerper.Right : Koerper.Left;
  int dir = Gespiegelt ? -20 : 20;
  c.Pen.Width = 3;
  c.Pen.Color = Markiert ? clRed : clBlack;
  c.MoveTo(edge, pin.Y - 10);
  c.LineTo(edge + dir, pin.Y);
  c.LineTo(edge, pin.Y + 10);
}
