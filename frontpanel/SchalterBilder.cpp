/*
 * Draws the switch pictures in code and hands them out by number. Colour, kind and state are
 * packed into a number, and the lookup unpacks it, draws the picture on the first request and
 * keeps it in a cache for later ones. Zeichne chooses the painter for the kind, and the painters
 * share small helpers for pen, brush and bevelled faces. Toggle pictures are finally blacked out
 * outside the mask, so that picture and mask can be combined over any background.
 */
#include "SchalterBilder.h"

#include <QHash>
#include <QPainter>

#include "Canvas.h"

namespace {
// One colour in four shades: the body, its lit edge, its shadow edge, and the marks drawn on top
// of it.
struct TTon {
  TColor haupt, hell, dunkel, zeichen;
};

TTon Ton(TFarbe f) {
  switch (f) {
    case schwarz: return {RGBColor(40, 40, 40), RGBColor(115, 115, 115), clBlack, clWhite};
    case gruen: return {RGBColor(0, 170, 0), RGBColor(120, 230, 120), RGBColor(0, 90, 0), clWhite};
    case gelb: return {RGBColor(240, 210, 0), RGBColor(255, 245, 140), RGBColor(160, 130, 0), clBlack};
    case rot: return {RGBColor(210, 0, 0), RGBColor(255, 120, 120), RGBColor(120, 0, 0), clWhite};
    case blau: return {RGBColor(0, 60, 210), RGBColor(120, 160, 255), RGBColor(0, 20, 120), clWhite};
  }
  // Reached only by a value outside the enum; blau has its own case, so the call goes one level
  // deep.
  return Ton(blau);
}

void Stift(TCanvas& c, TColor color, int width = 1) {
  c.Pen = TPenData{color, width, TPenStyle::Solid, TPenMode::Copy};
}

void Pinsel(TCanvas& c, TColor color) {
  c.Brush.Color = color;
  c.Brush.Style = TBrushStyle::Solid;
}

// A raised (or, pressed, sunken) face from (l, t) to (r, b), right and bottom exclusive.
void Flaeche(TCanvas& c, int l, int t, int r, int b, TColor face, TColor light, TColor dark, bool sunken) {
  // The outline covers the outermost pixels and the bevel lies one pixel inside: for 0 to 20 the
  // bevel runs along 1 and 18. Swapping light and dark is all that makes the face look sunken.
  Stift(c, clBlack);
  Pinsel(c, face);
  c.Rectangle(l, t, r, b);
  Stift(c, sunken ? dark : light);
  c.Line(l + 1, b - 2, l + 1, t + 1);
  c.LineTo(r - 1, t + 1);
  Stift(c, sunken ? light : dark);
  c.Line(r - 2, t + 2, r - 2, b - 2);
  c.LineTo(l + 1, b - 2);
}

void ZeichneKipp(TCanvas& c, const TTon& ton, bool an) {
  Stift(c, clGray);
  Pinsel(c, clSilver);
  c.Ellipse(0, 0, 20, 20);
  Stift(c, clBlack);
  Pinsel(c, clGray);
  c.Ellipse(4, 4, 16, 16);
  // The lever points up when on, down when off.
  Stift(c, clWhite, 3);
  c.Line(10, 10, 10, an ? 5 : 15);
  Stift(c, ton.dunkel);
  Pinsel(c, ton.haupt);
  // The knob is centred on the end of the lever, (10, 5) or (10, 15).
  if (an)
    c.Ellipse(6, 1, 14, 9);
  else
    c.Ellipse(6, 11, 14, 19);
  Stift(c, ton.hell);
  c.Line(8, an ? 3 : 13, 10, an ? 3 : 13);
}

void ZeichneDruck(TCanvas& c, const TTon& ton, bool an) {
  Flaeche(c, 0, 0, 20, 20, clGray, clSilver, RGBColor(64, 64, 64), true);
  if (an)
    Flaeche(c, 4, 4, 16, 16, ton.dunkel, ton.haupt, clBlack, true);
  else
    Flaeche(c, 3, 3, 17, 17, ton.haupt, ton.hell, ton.dunkel, false);
}

void ZeichneWippe(TCanvas& c, const TTon& ton, bool an) {
  Flaeche(c, 0, 0, 25, 34, RGBColor(64, 64, 64), clGray, clBlack, true);
  // The pressed half lies deeper and darker: "I" on top for on, "O" below for off.
  Flaeche(c, 3, 3, 22, 17, an ? ton.dunkel : ton.hell, an ? ton.haupt : clWhite, an ? clBlack : ton.dunkel, an);
  // The mirror image of the upper half: here the half is sunken when the switch is off.
  Flaeche(c, 3, 17, 22, 31, an ? ton.hell : ton.dunkel, an ? clWhite : ton.haupt, an ? ton.dunkel : clBlack, !an);
  Stift(c, ton.zeichen, 2);
  c.Line(12, 6, 12, 14);
  // A clear brush keeps the "O" from covering the lower half with a filled disc.
  c.Brush.Style = TBrushStyle::Clear;
  Stift(c, ton.zeichen, 1);
  c.Ellipse(9, 20, 16, 28);
}

void ZeichneDreh(TCanvas& c, const TTon& ton, bool an) {
  Stift(c, clBlack);
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Height = -8;
  c.Font.Style = fsBold;
  c.Font.Color = clBlack;
  c.TransparentText = true;
  c.TextOut(3, 0, QStringLiteral("0"));
  c.TextOut(32, 0, QStringLiteral("1"));
  Stift(c, clGray);
  Pinsel(c, clSilver);
  c.Ellipse(4, 4, 36, 36);
  Stift(c, ton.dunkel);
  Pinsel(c, ton.haupt);
  c.Ellipse(8, 8, 32, 32);
  Stift(c, ton.hell);
  c.Arc(10, 10, 30, 30, 30, 10, 10, 30);
  // The pointer turns from the "0" at the upper left to the "1" at the upper right.
  Stift(c, ton.zeichen, 3);
  if (an)
    c.Line(20, 20, 27, 13);
  else
    c.Line(20, 20, 13, 13);
}

QImage Zeichne(TFarbe farbe, TSchalterTyp typ, bool an) {
  QSize size = SchalterBildGroesse(typ);
  QImage img(size, QImage::Format_RGB32);
  img.fill(typ == Kippschalter ? QColor(0, 0, 0) : ToQColor(clBtnFace));
  {
    // The inner block ends the painter before the pixels are changed below.
    QPainter p(&img);
    TCanvas c(&p);
    TTon ton = Ton(farbe);
    switch (typ) {
      case Kippschalter: ZeichneKipp(c, ton, an); break;
      case Druckschalter: ZeichneDruck(c, ton, an); break;
      case Wippschalter: ZeichneWippe(c, ton, an); break;
      case Drehschalter: ZeichneDreh(c, ton, an); break;
    }
  }
  if (typ == Kippschalter) {
    // Outside the mask the picture must be black, or the XOR would stain the background.
    QImage mask = SchalterMaske();
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        if (mask.pixel(x, y) != qRgb(0, 0, 0)) img.setPixel(x, y, qRgb(0, 0, 0));
  }
  return img;
}
}  // namespace

// The painters use fixed coordinates that fill exactly these sizes, so change both together.
QSize SchalterBildGroesse(TSchalterTyp typ) {
  switch (typ) {
    case Kippschalter:
    case Druckschalter: return {20, 20};
    case Wippschalter: return {25, 34};
    case Drehschalter: return {40, 40};
  }
  return {20, 20};
}

int SchalterBildNummer(TFarbe farbe, TSchalterTyp typ, bool an) {
  // Example: gelb (2), Wippschalter (2), on gives 12100 + 200 + 4 + 1 = 12305.
  return 12100 + 100 * int(farbe) + 2 * int(typ) + (an ? 1 : 0);
}

QImage SchalterBild(int nummer) {
  // The reverse of SchalterBildNummer: 12305 gives farbe 2 and rest 5, hence kind 5 / 2 = 2 and,
  // being odd, on.
  int farbe = nummer / 100 - 121, rest = nummer % 100;
  // Four kinds with two states use the remainders 0 to 7, so the highest valid number is 12507.
  if (nummer < 12100 || farbe > int(blau) || rest > 7) return {};
  static QHash<int, QImage> cache;
  auto it = cache.find(nummer);
  if (it == cache.end()) it = cache.insert(nummer, Zeichne(TFarbe(farbe), TSchalterTyp(rest / 2), rest % 2 == 1));
  return *it;
}

QImage SchalterBild(TFarbe farbe, TSchalterTyp typ, bool an) {
  return SchalterBild(SchalterBildNummer(farbe, typ, an));
}

QImage SchalterMaske() {
  // Built once, on the first call. The disc has the same bounds as the outer ellipse in
  // ZeichneKipp; if they differed, the rim would be cut or the background show through wrongly.
  static const QImage mask = [] {
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 255));
    QPainter p(&img);
    TCanvas c(&p);
    c.Pen = TPenData{clBlack, 1, TPenStyle::Solid, TPenMode::Copy};
    c.Brush.Color = clBlack;
    c.Ellipse(0, 0, 20, 20);
    return img;
  }();
  return mask;
}
