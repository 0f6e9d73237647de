/*
 * Draws the x-axis strip on screen and on paper. SetRange stores the range and derives the label
 * step from it; Marken then turns range and step into ticks with measured texts, which both
 * paintEvent and RenderTo draw. A change of TimeMode or width needs ComputeStep again, since the
 * step depends on both. DrawNewestColumn only marks areas for repainting and leaves the drawing to
 * the next paintEvent.
 */
#include "Xscale.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "Canvas.h"

namespace {
TFontData LabelFont() {
  TFontData f;
  f.Name = QStringLiteral("Arial");
  f.Height = 12;
  f.Color = clBlack;
  return f;
}
}  // namespace

TXScale::TXScale(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TXScale::SetRange(double x0, double x1) {
  // Taken over unchecked: with xmin above xmax Marken yields no ticks.
  xmin = x0;
  xmax = x1;
  ComputeStep();
}

void TXScale::ComputeStep() {
  const TGrafAbbildung a = Abbildung();
  XStep = XLabelSchritt(ZeitSchritte(TimeMode, xmin, xmax), std::fabs(xmax - xmin),
                        [&](double s) { return (long long)a.Spalte(xmin + s) - a.Spalte(xmin); });
}

std::vector<TXMarke> TXScale::Marken(const TCanvas& c) const {
  std::vector<TXMarke> marken;
  const TGrafAbbildung a = Abbildung();
  JedesVielfache(
      xmin, XStep, [&](double v) { return v <= xmax; },
      [&](double v) {
        const int sp = a.Spalte(v);
        const QString t = LabelText(v);
        // The text ends 3 pixels left of its tick. At column 30 a text 25 wide starts at 2; one 35
        // wide would start at -8, gets -1 and stays undrawn.
        const int links = sp - c.TextWidth(t) - 3;
        marken.push_back({sp, t, links >= 0 ? links : -1});
      });
  return marken;
}

void TXScale::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  TCanvas c(&p);
  c.Brush.Color = clBtnFace;
  c.FillRect(TRect(0, 0, width(), height()));
  // Set before Marken, which measures the texts with the canvas font.
  c.Font = LabelFont();
  c.TransparentText = true;
  const TGrafAbbildung a = Abbildung();
  c.Pen.Color = clGray;
  for (const TXMarke& m : Marken(c)) {
    c.Line(m.Spalte, 0, m.Spalte, height());
    if (m.Beschriftet()) c.TextOut(m.Links, 2, m.Text);
  }
  if (neuesteSpalte_ && e->region().intersects(QRect(width() - 1, 0, 1, height()))) {
    // The newest column also shows a tick just above xmax that rounds onto it.
    neuesteSpalte_ = false;
    // With range 0 to 9.996, step 2 and width 101, the nearest multiple 10 lies above xmax but
    // rounds to column 100, the last one.
    const double v = XStep > 0 ? std::nearbyint(xmax / XStep) * XStep : xmax;
    const int sp = a.Spalte(v);
    if (v > xmax && sp + 1 == width()) {
      const QString t = LabelText(v);
      c.Line(sp, 0, sp, height());
      c.TextOut(sp - c.TextWidth(t) - 3, 2, t);
    }
  }
  // Drawn last so that black covers the gray tick at 0.
  const int null = a.Spalte(0);
  if (null >= -1 && null <= width()) {
    c.Pen.Color = clBlack;
    c.Line(null, 0, null, height());
  }
}

void TXScale::DrawNewestColumn() {
  const int W = width();
  neuesteSpalte_ = true;
  update(QRect(W - 1, 0, 1, height()));
  // Without a usable step there is no tick to look for; the column itself is already requested.
  if (!(XStep > 0)) return;
  const double v = std::nearbyint(xmax / XStep) * XStep;
  const int sp = XToPixel(v);
  if (sp + 1 != W) return;
  // A canvas without a painter serves only to measure, as this runs outside a paint event. It
  // needs the same font as paintEvent.
  TCanvas m;
  m.Font = LabelFont();
  const int tw = m.TextWidth(LabelText(v));
  // Covers text, gap and tick: a text 20 wide at column 99 gives columns 76 to 99.
  update(QRect(sp - tw - 3, 0, tw + 4, height()));
}

void TXScale::RenderTo(TCanvas& c, int left, int top, bool sw, double s) const {
  const TGrafAbbildung a = Abbildung();
  c.SetMapping(100, int(std::nearbyint(100 * s)), QPoint(-left, -top));
  c.Font = LabelFont();
  c.Font.Name = QStringLiteral("ARIAL");
  c.TransparentText = true;
  c.Pen = TPenData{};
  c.Pen.Color = sw ? clBlack : clSilver;
  c.Pen.Width = 0;
  // Texts are measured on the output canvas, so the set of labels that fit can differ from the
  // screen.
  for (const TXMarke& m : Marken(c)) {
    c.Line(m.Spalte, 0, m.Spalte, height());
    if (m.Beschriftet()) c.TextOut(m.Links, 2, m.Text);
  }
  // On paper nothing clips: a zero column right of the strip would stand beside the chart.
  const int null = a.Spalte(0);
  if (null > 0 && null < width()) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Line(null, 0, null, height());
  }
}
