#pragma once
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "BevelPanel.h"

class QImage;
class QPaintDevice;
class QPrinter;
class QTimer;
class TCanvas;
class TGrafLabel;
class TKurve;
class TPaintBox;
class TPreviewDlg;
class TRaster;
class TXScale;
class TYScale;

// The chart widget of the recorders and the plotter: a plot area with grid,
// axes and annotations, curves over it, an x-axis strip below and a y-axis
// strip left of it, two unit labels, four edge strips that pan while the
// mouse is held on them, and a headline with comment lines for printing.
// It keeps no data: its owner fills each curve's display list and sets the range.
class TGraf : public TBevelPanel {
 public:
  explicit TGraf(QWidget* parent = nullptr);
  ~TGraf() override;

  bool TimeMode() const { return timeMode_; }
  // x values are seconds: copied into the x-axis strip and the plot area.
  void SetTimeMode(bool on);
  std::function<void()> OnZoomChanged;  // after every accepted SetRange

  TBevelPanel* XAchsenPanel;
  TRaster* Raster;
  std::vector<TKurve*> Kurven;  // owned as children of the plot panel
  TXScale* XScale;
  TYScale* YScale;
  double YLowerLimit = -1e20, YUpperLimit = 1e20, XLowerLimit = -1e33, XUpperLimit = 1e33;
  TPaintBox *RandLinks, *RandRechts, *RandOben, *RandUnten;  // the edge strips
  QTimer* RandTimer;
  int PanRichtung = 0;  // 0 none, 1 left, 2 right, 3 down, 4 up
  TBevelPanel* PlotPanel;
  TPreviewDlg* Vorschau = nullptr;  // set only while printing
  int OffsetX = 0, OffsetY = 0;  // render offset in chart pixels
  double PrintZoom = 1.0;
  TGrafLabel *XEinheit, *YEinheit;  // unit labels
  QString Headline;
  QStringList Kommentarzeilen;
  bool Busy = false;  // set while recording: no edge panning
  bool SoftScrolling = true;

  // The visible range, clamped to the world limits, ordered and checked.
  void SetRange(double xmin, double xmax, double ymin, double ymax);
  TKurve* AddKurve();
  // The plot area's range applied again, plot panel and strips repainted.
  void UpdateRange();
  // One more pixel column: plot and x axis move left by one pixel.
  void SoftScroll();
  // Repaints the plot panel and both axis strips.
  void NeuZeichnen();
  // The unit texts; the x unit stays at the plot's bottom right.
  void SetXEinheit(const QString& text);
  void SetYEinheit(const QString& text);

  // Draws the chart on a printer, the preview or the clipboard bitmap.
  void Render(TCanvas& canvas, bool sw);
  // The preview and, on its OK, the printout; without a printer on the
  // program's current printer.
  void Print(QPrinter* printer = nullptr);
  // The printout of one page on `page` (the printer, or any paint device).
  // False, after a message, when no page could be begun.
  bool Drucke(QPaintDevice& page, bool sw);
  // The chart as a bitmap of its size on the clipboard.
  void CopyToClipboard();
  // The preview's callbacks.
  void PreviewPaint(TCanvas& canvas);
  void TakePrintTexts();
  void SetPrintZoom(int position);

  // The layout of the parts for the widget's size.
  void Resize();
  // Resize when the size changed since the last layout: a hidden chart hears
  // of its size only when shown, and its owners may need the parts' sizes before.
  void Auslegen();
  // Follows the parent's size; called on the parent's resizes.
  void FillParent();
  // The edge timer's tick.
  void RandTimerTick();

  // The printer that printing uses when none is given (the system's default at first).
  static QPrinter& AktuellerDrucker();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PlaceXEinheit();
  bool timeMode_ = true;
  std::unique_ptr<QImage> tempBitmap_;  // only while copying to the clipboard
  TCanvas* druckCanvas_ = nullptr;       // only while printing
  QSize gelegt_;                         // the size the parts were laid out for
};
