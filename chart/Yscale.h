#pragma once
#include <QString>
#include <QWidget>
#include <vector>

#include "Teilung.h"

class TCanvas;

// One label of the y strip: the top of its text and the text.
struct TYMarke {
  int Oben;
  QString Text;
};

// The y-axis strip left of the plot area: labels only. It is 24 pixels
// taller than the plot area and begins 12 pixels higher, so that its rows
// line up with the plot area's.
class TYScale : public QWidget {
 public:
  explicit TYScale(QWidget* parent = nullptr);

  double YStep = 5.0;  // label step
  double ymax = 11.2, ymin = -1.5;

  void SetRange(double ymin, double ymax);
  void ComputeStep();
  int YToPixel(double y) const;
  // The plot area's row mapping: the plot area is 24 pixels lower than the strip.
  TGrafAbbildung Abbildung() const { return {0, 1, ymin, ymax, 1, height() - 24}; }
  // The labels from the first multiple of the step not below ymin while not
  // above ymax; on screen near-zero values read 0 and labels at the very top are left out.
  std::vector<TYMarke> Marken(bool bildschirm) const;
  void RenderTo(TCanvas& c, int left, int top, bool sw, double scale) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
};
