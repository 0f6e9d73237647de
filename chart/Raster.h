#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "Colors.h"
#include "Teilung.h"

class QTimer;
class TCanvas;
class TKommentar;
class TSelector;

// The plot area of the chart: white, with the grid, the axes and the leader
// lines of the annotations. Dragging a rectangle zooms, a double-click
// annotates the point under the mouse.
class TRaster : public QWidget {
 public:
  // The parent is the plot panel, which also holds the curves and the annotations.
  explicit TRaster(QWidget* plotPanel);
  ~TRaster() override;

  std::function<void()> OnChange;  // after a rubber-band zoom
  std::unique_ptr<TSelector> Selector;  // while a zoom rectangle is dragged
  double XGitter = 2.0, YGitter = 5.0;  // grid steps
  double xmin = -1.2, xmax = 11.2, ymax = 11.2, ymin = -1.5;
  std::vector<TKommentar*> Kommentare;  // owned
  QTimer* LoeschTimer;
  bool TimeMode = true;
  bool Busy = false;      // set while recording: no zoom, no new annotations
  bool ZoomLock = false;  // no rubber band
  TColor Color = clWhite;

  void SetRange(double xmin, double xmax, double ymin, double ymax);
  int XToPixel(double x) const { return Abbildung().Spalte(x); }
  int YToPixel(double y) const { return Abbildung().Zeile(y); }
  double PixelToX(int spalte) const { return Abbildung().XVon(spalte); }
  double PixelToY(int zeile) const { return Abbildung().YVon(zeile); }
  TGrafAbbildung Abbildung() const { return {xmin, xmax, ymin, ymax, width(), height()}; }
  void ComputeGridSteps();

  // A new annotation of the point at the pixel (column a, row b).
  TKommentar* AddKommentar(int a, int b);
  void KommentarMoved(TKommentar* k);
  void DeleteMarked();
  // The deletion timer's tick: frees the first annotation marked for deletion.
  void LoeschTimerTick();
  // Frees every annotation at once (owners clearing their chart).
  void FreeKommentare();
  // Puts every annotation's label where its world position lies.
  void PlaceKommentare();

  // On screen: repaints the newest (rightmost) pixel column.
  void DrawNewestColumn();
  // The plot area on a printer, preview or bitmap canvas at `scale` device
  // pixels per chart pixel, its top-left at chart position (left, top).
  void RenderTo(TCanvas& c, int left, int top, bool sw, double scale) const;

  // The layer above the curves on which the rubber band shows.
  QWidget* BandEbene() const { return band_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

 private:
  void NeuesteSpalte(TCanvas& c) const;
  QWidget* band_;
  bool neuesteSpalte_ = false;  // the next paint draws the newest column as a scroll does
};
