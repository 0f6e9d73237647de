#include "Xscale.h"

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
  xmin = x0;
  xmax = x1;
  ComputeStep();
}

void TXScale::ComputeStep() {
  const TGrafAbbildung a = Abbildung();
  XStep = XLabelSchritt(ZeitSchritte(TimeMode, xmin, xmax), std::fabs(xmax - xmin),
                        [&](double s) { return (long long)a.Spalte(xmin + s) - a.Spalte(xmin); });
}

void TXScale::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  c.Brush.Color = clBtnFace;
  c.FillRect(TRect(0, 0, width(), height()));
  c.Font = LabelFont();
  c.TransparentText = true;
  const TGrafAbbildung a = Abbildung();
  c.Pen.Color = clGray;
  JedesVielfache(
      xmin, XStep, [&](double v) { return v <= xmax; },
      [&](double v) {
        const int sp = a.Spalte(v);
        c.Line(sp, 0, sp, height());
        const QString t = LabelText(v);
        const int links = sp - c.TextWidth(t) - 3;
        if (links >= 0) c.TextOut(links, 2, t);
      });
  const int null = a.Spalte(0);
  if (null >= -1 && null <= width()) {
    c.Pen.Color = clBlack;
    c.Line(null, 0, null, height());
  }
}

void TXScale::DrawNewestColumn() {
  const int W = width();
  update(QRect(W - 1, 0, 1, height()));
  if (!(XStep > 0)) return;
  const double v = std::nearbyint(xmax / XStep) * XStep;
  const int sp = XToPixel(v);
  if (sp + 1 != W) return;
  TCanvas m;
  m.Font = LabelFont();
  const int tw = m.TextWidth(LabelText(v));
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
  JedesVielfache(
      xmin, XStep, [&](double v) { return v <= xmax; },
      [&](double v) {
        const int sp = a.Spalte(v);
        c.Line(sp, 0, sp, height());
        const QString t = LabelText(v);
        const int links = sp - c.TextWidth(t) - 3;
        if (links >= 0) c.TextOut(links, 2, t);
      });
  // On paper nothing clips: a zero column right of the strip would stand beside the chart.
  const int null = a.Spalte(0);
  if (null > 0 && null < width()) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Line(null, 0, null, height());
  }
}
