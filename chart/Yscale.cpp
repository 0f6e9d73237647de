/*
 * Draws the number labels of a chart's y axis, in the paint event for the screen and through
 * RenderTo into a canvas passed in. SetRange stores the limits and derives the label step from
 * them; Marken then turns limits and step into texts and positions for both ways of drawing.
 */
#include "Yscale.h"

#include <QPainter>
#include <cmath>

#include "Canvas.h"
#include "Teilung.h"

namespace {
TFontData LabelFont() {
  TFontData f;
  f.Name = QStringLiteral("Arial");
  f.Height = 12;
  f.Color = clBlack;
  return f;
}
}  // namespace

TYScale::TYScale(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

int TYScale::YToPixel(double y) const { return GrafRunden(Abbildung().ZeileExakt(y) + 12); }

void TYScale::SetRange(double y0, double y1) {
  ymin = y0;
  ymax = y1;
  ComputeStep();
}

// height() enters through YToPixel, so the step fits the height at the time of the call.
void TYScale::ComputeStep() {
  YStep = YSchritt(std::fabs(ymax - ymin),
                   [&](double s) { return std::llabs((long long)YToPixel(ymin + s) - YToPixel(ymin)); });
}

std::vector<TYMarke> TYScale::Marken(bool bildschirm) const {
  std::vector<TYMarke> marken;
  JedesVielfache(
      ymin, YStep, [&](double v) { return v <= ymax; },
      [&](double v) {
        const int oben = YToPixel(v) - 5;
        // oben lies 5 pixels above the value's row, so labels go once that row is -5 or less.
        if (bildschirm && oben <= -10) return;
        marken.push_back({oben, bildschirm ? YLabelText(v, ymin, ymax) : Zahl4(v)});
      });
  return marken;
}

void TYScale::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  c.Brush.Color = clBtnFace;
  c.FillRect(TRect(0, 0, width(), height()));
  c.Font = LabelFont();
  c.TransparentText = true;
  for (const TYMarke& m : Marken(true)) c.TextOut(width() - c.TextWidth(m.Text), m.Oben, m.Text);
}

void TYScale::RenderTo(TCanvas& c, int left, int top, bool sw, double s) const {
  // The scale enters as whole hundredths: 1.234 becomes 123 against 100.
  c.SetMapping(100, int(std::nearbyint(100 * s)), QPoint(-left, -top));
  c.Font = LabelFont();
  c.TransparentText = true;
  for (const TYMarke& m : Marken(false)) c.TextOut(width() - c.TextWidth(m.Text), m.Oben, m.Text);
}
