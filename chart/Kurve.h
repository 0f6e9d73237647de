#pragma once
#include <QString>
#include <QWidget>
#include <vector>

#include "Colors.h"
#include "KurvenPunkt.h"
#include "Teilung.h"

class TCanvas;

// One curve of the chart: a transparent layer over the plot area that draws
// its display list as a polyline. The list does not own its points; the
// owner of the data fills and empties it.
class TKurve : public QWidget {
 public:
  explicit TKurve(QWidget* parent = nullptr);

  double xmin = -1.2, xmax = 11.2, ymax = 11.2, ymin = -1.5;
  QString Name = QStringLiteral("Kurve");
  QString Einheit;
  TColor Farbe = clRed;
  std::vector<TKurvenPunkt*> Punkte;  // the display list, in drawing order

  void SetRange(double xmin, double xmax, double ymin, double ymax);
  // Draws (on screen: repaints) the segment from the second-to-last to the last point.
  void DrawLastSegment();
  // The curve on a printer, preview or bitmap canvas, at `scale` device
  // pixels per chart pixel, the plot area's top-left at chart position (left, top).
  void RenderTo(TCanvas& c, int left, int top, bool sw, double scale) const;

  TGrafAbbildung Abbildung() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
};
