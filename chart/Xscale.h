#pragma once
#include <QWidget>
#include <vector>

#include "Teilung.h"

class TCanvas;

// One tick of the x strip: its column, its label text and where the text
// begins (the text is drawn only when it fits left of the tick).
struct TXMarke {
  int Spalte;
  QString Text;
  int Links;
  bool Beschriftet() const { return Links >= 0; }
};

// The x-axis strip under the plot area: ticks and labels at the multiples
// of its label step, times as [h:]mm:ss in time mode.
class TXScale : public QWidget {
 public:
  explicit TXScale(QWidget* parent = nullptr);

  double XStep = 10.0;  // label step
  double xmin = -1.2, xmax = 11.2;
  bool TimeMode = true;

  void SetRange(double xmin, double xmax);
  void ComputeStep();
  int XToPixel(double x) const { return Abbildung().Spalte(x); }
  TGrafAbbildung Abbildung() const { return {xmin, xmax, 0, 1, width(), height()}; }
  QString LabelText(double x) const { return XText(x, TimeMode, xmin, xmax); }
  // The ticks from the first multiple of the step not below xmin while not
  // above xmax, texts measured on `c`.
  std::vector<TXMarke> Marken(const TCanvas& c) const;
  // On screen: repaints the newest column and, when a tick falls on it, its label.
  void DrawNewestColumn();
  void RenderTo(TCanvas& c, int left, int top, bool sw, double scale) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool neuesteSpalte_ = false;  // the next paint draws the newest column as a scroll does
};
