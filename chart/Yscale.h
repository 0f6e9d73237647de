#pragma once
#include <QWidget>

class TCanvas;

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
  void RenderTo(TCanvas& c, int left, int top, bool sw, double scale) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
};
