// Rendering of the chart on printers, the preview and the clipboard bitmap.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <cmath>

#include "Canvas.h"
#include "DialogHost.h"
#include "Graf.h"
#include "GrafLabel.h"
#include "Kurve.h"
#include "PaintBox.h"
#include "PreviewDlg.h"
#include "PrTextDlg.h"
#include "Raster.h"
#include "Sprache.h"
#include "Xscale.h"
#include "Yscale.h"

// Built on the first call, since a QPrinter needs the application object. Calls of Print that
// bring no printer share it, so its settings still hold at the next printout.
QPrinter& TGraf::AktuellerDrucker() {
  // Lives as long as the program, like the platform's printer object.
  static QPrinter* drucker = new QPrinter(QPrinter::HighResolution);
  return *drucker;
}

// Serves three targets, told apart by member state: the page, the clipboard bitmap and the
// preview. Positions in chart pixels, offsets included, are multiplied by s.
void TGraf::Render(TCanvas& c, bool sw) {
  const int W = width(), H = height();
  const int fh = YEinheit->Font.Height;
  const int n = int(Kommentarzeilen.size());
  const double z = PrintZoom;
  // The scale that fits the chart with its texts on a page of pw x ph.
  auto passend = [&](double pw, double ph) {
    if (W <= 0 || H <= 0) return z;
    // Height is the limit here, so room for the headline and n comment lines of two thirds height
    // is added. With W=800, H=600, fh=12, n=3 and a page of 6000 x 3180, 7.5 >= 5.3 gives 3180 /
    // 636 = 5 at zoom 1.
    if (pw / W >= ph / H) return ph / (H + fh + (n * fh * 2) / 3) * z;
    return pw / W * z;
  };
  double s = 1;
  // Must be tested before Vorschau, which is still set while Print prints. The offsets are left
  // alone, so the page takes those of the last preview painting.
  if (&c == druckCanvas_) {
    const QPaintDevice* seite = c.Painter() ? c.Painter()->device() : nullptr;
    if (seite) s = passend(seite->width(), seite->height());
  } else if (tempBitmap_) {
    OffsetX = OffsetY = 0;
  } else if (Vorschau) {
    const TPaintBox* box = Vorschau->pvPaintBox;
    s = passend(box->width(), box->height());
    OffsetX = Vorschau->DragOffsetX;
    OffsetY = Vorschau->DragOffsetY;
    c.ResetMapping();
    c.Brush.Color = clWhite;
    c.Brush.Style = TBrushStyle::Solid;
    c.FillRect(TRect(0, 0, box->width(), box->height()));
  }
  // Also stops a NaN, which fails every comparison; a paint box without area gives 0 and ends here
  // too.
  if (!(s > 0) || !std::isfinite(s)) return;
  // Texts scale in whole percent, s = 1.254 giving 125, while the curves get s itself.
  const int vp = int(std::nearbyint(100 * s));
  const int rx = PlotPanel->x() + Raster->x() + OffsetX, ry = PlotPanel->y() + Raster->y() + OffsetY;

  Raster->RenderTo(c, rx, ry, sw, s);
  XScale->RenderTo(c, XAchsenPanel->x() + XScale->x() + OffsetX, XAchsenPanel->y() + XScale->y() + OffsetY, sw, s);
  YScale->RenderTo(c, YScale->x() + OffsetX, YScale->y() + OffsetY, sw, s);

  // Headline and comment lines lie above and below the chart's own area.
  c.SetMapping(100, vp, QPoint(-OffsetX, -OffsetY));
  c.TransparentText = true;
  const int pb = PlotPanel->width();
  TFontData f;
  f.Name = QStringLiteral("Arial");
  f.Color = clBlack;
  f.Height = fh;
  f.Style = fsBold;
  c.Font = f;
  int tw = c.TextWidth(Headline);
  if (tw > pb) {
    // A height of 12 and a width of 600 on a 400 panel give 12 * 400 / 600 = 8. The new width is
    // needed for centring.
    c.Font.Height = c.Font.Height * pb / tw;
    tw = c.TextWidth(Headline);
  }
  c.TextOut(52 + (pb - tw) / 2, 1 - int(std::nearbyint(1.5 * c.Font.Height)), Headline);
  c.Font.Style = 0;
  c.Font.Height = fh * 2 / 3;
  for (int i = 0; i < n; ++i) {
    const QString& zeile = Kommentarzeilen[i];
    const int w = c.TextWidth(zeile);
    // A reduction carries over to the lines that follow.
    if (w > pb) c.Font.Height = c.Font.Height * pb / w;
    c.TextOut(52, 1 + (i + 1) * c.Font.Height + PlotPanel->height() + XAchsenPanel->height(), zeile);
  }

  for (TKurve* k : Kurven)
    if (k->Punkte.size() >= 2) k->RenderTo(c, rx, ry, sw, s);

  // The curves leave their own mapping behind, so it is set anew, now from the raster's corner.
  c.SetMapping(100, vp, QPoint(-rx, -ry));
  const TGrafLabel* labels[2] = {YEinheit, XEinheit};
  const QPoint orte[2] = {QPoint(3, 3), QPoint(pb - XEinheit->width() - 5, PlotPanel->height() - XEinheit->height() - 5)};
  for (int i = 0; i < 2; ++i) {
    const TGrafLabel* l = labels[i];
    c.Pen = TPenData{};
    c.Pen.Color = clWhite;
    c.Brush.Color = clWhite;
    c.Brush.Style = TBrushStyle::Solid;
    // Drawn after the curves, the white box keeps them from running through the unit text.
    c.Rectangle(orte[i].x(), orte[i].y(), orte[i].x() + l->width(), orte[i].y() + l->height());
    c.Font = l->Font;
    c.Font.Color = clBlack;
    c.TransparentText = true;
    c.TextOut(orte[i].x(), orte[i].y(), l->Caption());
  }
  c.Pen = TPenData{};
  c.ResetMapping();
}

bool TGraf::Drucke(QPaintDevice& page, bool sw) {
  QPainter p;
  if (!p.begin(&page)) {
    DialogHost().MessageBox(this,
                            Tr(QStringLiteral("Der Druckauftrag konnte nicht begonnen werden."),
                               QStringLiteral("The print job could not be started.")),
                            QGuiApplication::applicationDisplayName(), MB_OK | MB_ICONERROR);
    return false;
  }
  TCanvas c(&p);
  // Render knows the page by this address. It is cleared afterwards because c is local and a later
  // canvas could lie at the same place.
  druckCanvas_ = &c;
  Render(c, sw);
  druckCanvas_ = nullptr;
  p.end();
  return true;
}

void TGraf::Print(QPrinter* printer) {
  QPrinter& drucker = printer ? *printer : AktuellerDrucker();
  OffsetX = 0;
  OffsetY = YEinheit->Font.Height;
  TPreviewDlg dlg(window());
  dlg.TextDlg->HeadlineEdit->setText(Headline);
  dlg.TextDlg->Memo1->setPlainText(Kommentarzeilen.join('\n'));
  dlg.OnPaint = [this](TCanvas& c) { PreviewPaint(c); };
  dlg.OnBeschriftungChange = [this] { TakePrintTexts(); };
  dlg.OnZoomChange = [this](int position) { SetPrintZoom(position); };
  dlg.Printer = &drucker;
  // The painting and text callbacks do nothing while this is null, so it is set before the dialog
  // runs and cleared before dlg goes out of scope.
  Vorschau = &dlg;
  if (DialogHost().Exec(dlg) == mrOk) Drucke(drucker, dlg.CB_SW->isChecked());
  dlg.OnPaint = nullptr;
  dlg.OnBeschriftungChange = nullptr;
  dlg.OnZoomChange = nullptr;
  Vorschau = nullptr;
}

void TGraf::CopyToClipboard() {
  // While this exists Render draws at scale 1 without offsets. At least one pixel each way keeps
  // the image valid for the painter.
  tempBitmap_ = std::make_unique<QImage>(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  tempBitmap_->fill(Qt::white);
  {
    QPainter p(tempBitmap_.get());
    TCanvas c(&p);
    Render(c, false);
  }
  QGuiApplication::clipboard()->setImage(*tempBitmap_);
  tempBitmap_.reset();
}

void TGraf::PreviewPaint(TCanvas& c) {
  if (Vorschau) Render(c, Vorschau->CB_SW->isChecked());
}

// Changes the chart's own texts, so they stay even if the preview is then cancelled.
void TGraf::TakePrintTexts() {
  if (!Vorschau) return;
  Headline = Vorschau->TextDlg->HeadlineEdit->text();
  Kommentarzeilen = Vorschau->TextDlg->Zeilen();
}

void TGraf::SetPrintZoom(int position) {
  // Logarithmic: position 0 gives 10, 100 gives 1 and 200 gives 0.1.
  PrintZoom = std::pow(10.0, (200 - position) / 100.0) / 10;
  if (Vorschau) Vorschau->pvPaintBox->update();
}
