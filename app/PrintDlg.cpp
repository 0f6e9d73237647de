/*
 * Fits a page of the printer's proportions into a panel, draws the sheet on it and prints it with
 * the same mapping. PB_SeitePaint and DruckeAuf both go through Abbilden and DrawSheet and share
 * Massstab, PanX and PanY, which is what keeps paper and screen alike. The slider changes the
 * scale and a drag changes the pan; both then call UpdatePreview, which refits the page and
 * repaints it. Resize, paint and mouse events of the two inner widgets arrive through eventFilter.
 * Platine has to be set from outside, or the page stays empty.
 */
#include "PrintDlg.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "DialogHost.h"
#include "Graf.h"
#include "Platine.h"
#include "Sprache.h"

namespace {
// The dialog built last; its destructor clears the pointer.
TPrintDlg* g_printDlg = nullptr;

// Halves go to the even neighbour, as Round does.
int Round(double v) { return int(std::nearbyint(v)); }

// Paper millimetres onto device pixels at the scale. Both extents are taken
// a thousand times finer, so that a small preview page does not round the
// scale away from the printed one.
void Abbilden(TCanvas& c, int mm, int pixel, double massstab, QPoint pan) {
  // A page of 210 mm on 500 pixels at scale 45.05 gives extents 210000 and 11099; without the
  // factor the second would be 11, almost one percent off.
  constexpr int fein = 1000;
  c.SetMapping(mm * fein, Round(pixel * double(fein) / massstab), pan, QPoint(0, 0));
}
}  // namespace

TPrintDlg* PrintDlg() { return g_printDlg; }

TPrintDlg::TPrintDlg(QWidget* parent) : QDialog(parent) {
  g_printDlg = this;
  setObjectName("PrintDlg");
  setWindowTitle(QStringLiteral("Druckvorschau"));
  resize(800, 600);
  setWindowState(Qt::WindowMaximized);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(8, 4, 8, 4);
  Label3 = new QLabel(QStringLiteral("Skalierung:"), Panel1);
  Label3->setObjectName("Label3");
  S_Wert = new QSlider(Qt::Horizontal, Panel1);
  S_Wert->setObjectName("S_Wert");
  S_Wert->setRange(10, 120);
  // Set before the signal is connected, so S_WertChange does not run for it and FormCreate works
  // out the first scale itself.
  S_Wert->setValue(30);
  S_Wert->setTickInterval(10);
  S_Wert->setTickPosition(QSlider::TicksBelow);
  S_Wert->setMinimumWidth(200);
  SpeedButton1 = new QPushButton(QStringLiteral("Drucker-Setup..."), Panel1);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton2 = new QPushButton(QStringLiteral("Ausdruck starten"), Panel1);
  SpeedButton2->setObjectName("SpeedButton2");
  BitBtn2 = new QPushButton(QStringLiteral("S&chließen"), Panel1);
  BitBtn2->setObjectName("BitBtn2");
  // Buttons in a dialog are auto-default otherwise, and the Enter key could then start a printout.
  for (QPushButton* b : {SpeedButton1, SpeedButton2, BitBtn2}) b->setAutoDefault(false);
  row->addWidget(Label3);
  row->addWidget(S_Wert);
  row->addSpacing(16);
  row->addWidget(SpeedButton1);
  row->addWidget(SpeedButton2);
  row->addStretch(1);
  row->addWidget(BitBtn2);
  column->addWidget(Panel1);

  Panel = new QFrame(this);
  Panel->setObjectName("Panel");
  Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel->setContentsMargins(4, 4, 4, 4);
  Panel->installEventFilter(this);
  column->addWidget(Panel, 1);
  // Stands in no layout, because UpdatePreview sets its place and size by the paper.
  PB_Seite = new QWidget(Panel);
  PB_Seite->setObjectName("PB_Seite");
  PB_Seite->setCursor(Qt::SizeAllCursor);
  PB_Seite->installEventFilter(this);

  connect(S_Wert, &QSlider::valueChanged, this, [this] { S_WertChange(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SetupBtnClick(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  FormCreate();
}

TPrintDlg::~TPrintDlg() {
  // A second dialog may have taken the pointer over; its entry must survive the end of this one.
  if (g_printDlg == this) g_printDlg = nullptr;
}

void TPrintDlg::FormCreate() {
  if (Sprache == 1) {
    setWindowTitle(QStringLiteral("Preview"));
    Label3->setText(QStringLiteral("Size:"));
    SpeedButton1->setText(QStringLiteral("Printer &setup"));
    SpeedButton2->setText(QStringLiteral("&Print"));
    BitBtn2->setText(QStringLiteral("&Close"));
  }
  // The slider runs against the scale: further right means fewer sheet units per millimetre and so
  // a larger drawing. Its range of 10 to 120 gives about 97 down to 1.4.
  Massstab = ScaleFactor(130 - S_Wert->value());
  // The system's current printer, without opening it.
  QString name = QPrinterInfo::defaultPrinterName();
  if (name.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
    name = QPrinterInfo::availablePrinterNames().first();
  if (!name.isEmpty()) setWindowTitle(name);
}

// Exponential, so that a slider step changes the size by the same ratio everywhere, about 4
// percent; 18 steps double it.
double TPrintDlg::ScaleFactor(int n) { return std::exp((n - 1) / 26.0); }

QPrinter& TPrintDlg::Drucker() { return Printer ? *Printer : TGraf::AktuellerDrucker(); }

QString TPrintDlg::DruckerName(const QPrinter& printer) {
  if (!printer.printerName().isEmpty()) return printer.printerName();
  if (printer.outputFormat() == QPrinter::PdfFormat) return printer.outputFileName();
  return QString();
}

QSize TPrintDlg::SeiteMM() {
  QPrinter& p = Drucker();
  return {p.widthMM(), p.heightMM()};
}

void TPrintDlg::S_WertChange() {
  Massstab = ScaleFactor(130 - S_Wert->value());
  UpdatePreview();
}

void TPrintDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The printer may have changed since the last showing.
  UpdatePreview();
}

void TPrintDlg::FormResize() {
  // While hidden there is no need to refit, since showEvent does it before the page is seen.
  if (isVisible()) UpdatePreview();
}

void TPrintDlg::SetupBtnClick() {
  QPrintDialog dialog(&Drucker(), this);
  // The answer is not looked at; after a cancel the title and the preview are just read again from
  // the printer.
  DialogHost().Exec(dialog);
  const QString name = DruckerName(Drucker());
  if (!name.isEmpty()) setWindowTitle(name);
  UpdatePreview();
}

void TPrintDlg::UpdatePreview() {
  const QSize mm = SeiteMM();
  const int W = mm.width(), H = mm.height();
  const int A = Panel->width() - 20, B = Panel->height() - 20;
  if (W <= 0 || H <= 0 || A <= 0 || B <= 0) return;
  // Millimetres per screen pixel, first fitted to the height. A4 paper in 800 by 500 free pixels
  // gives 0.594 and a page of 354 by 500; with a width of 300 that is too wide, and the second fit
  // gives 300 by 424.
  float c = float(H) / float(B);
  int w = Round(W / double(c)), h = Round(H / double(c));
  if (A < w) {
    c = float(W) / float(A);
    w = Round(W / double(c));
    h = Round(H / double(c));
  }
  // Centred, with the 10 pixels of margin that were taken off both sides above.
  PB_Seite->setGeometry(A / 2 - w / 2 + 10, B / 2 - h / 2 + 10, w, h);
  // Sheet units under one screen pixel, which the drag needs: 210 mm on 354 pixels at scale 45.05
  // make about 26.7.
  EinheitProPixelX = W / (w / Massstab);
  EinheitProPixelY = H / (h / Massstab);
  PB_Seite->update();
}

void TPrintDlg::PB_SeitePaint(QPainter& p) {
  const int w = PB_Seite->width(), h = PB_Seite->height();
  const QSize mm = SeiteMM();
  TCanvas c(&p);
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  c.Brush.Color = clWhite;
  c.Brush.Style = TBrushStyle::Solid;
  // The paper is drawn in pixels before Abbilden changes the coordinates. Its lower right corner
  // is left out for a fold of 10 pixels, and the silver triangle fills the gap.
  c.Polygon({{w, h - 10}, {w, 0}, {0, 0}, {0, h}, {w - 10, h}});
  c.Polyline({{w - 10, h}, {w - 10, h - 10}, {w, h - 10}});
  c.Pen.Color = clSilver;
  c.Brush.Color = clSilver;
  c.Polygon({{w - 9, h}, {w, h - 9}, {w, h}});
  if (mm.width() <= 0 || mm.height() <= 0 || w <= 0 || h <= 0) return;
  EinheitProPixelX = mm.width() / (w / Massstab);
  EinheitProPixelY = mm.height() / (h / Massstab);
  // The canvas maps isotropically; the page keeps the paper's proportions,
  // so the horizontal scale serves both directions.
  Abbilden(c, mm.width(), w, Massstab, QPoint(PanX, PanY));
  DrawSheet(c);
}

void TPrintDlg::DrawSheet(TCanvas& c) {
  if (!Platine) return;
  c.SelectPalette(Platine->Palette);
  // Set for the preview too, so that the board paints itself in the same state on the screen and
  // on paper.
  Platine->Druckt = true;
  Platine->PaintTo(c);
  Platine->Druckt = false;
}

bool TPrintDlg::DruckeAuf(QPaintDevice& seite) {
  const int W = seite.widthMM(), H = seite.heightMM();
  if (W <= 0 || H <= 0) return false;
  QPainter p;
  if (!p.begin(&seite)) return false;
  TCanvas c(&p);
  // Width in pixels and in millimetres come from the same device, so its resolution drops out and
  // the drawing keeps its size on paper.
  Abbilden(c, W, seite.width(), Massstab, QPoint(PanX, PanY));
  DrawSheet(c);
  p.end();
  return true;
}

void TPrintDlg::BitBtn1Click() {
  // The length test takes a PDF file name as well: five characters pass, four or fewer end the
  // call without a message.
  QPrinter& printer = Drucker();
  // No printer installed: its name is too short.
  if (DruckerName(printer).size() <= 4) return;
  // The job takes its name when painting begins, so it must be set before DruckeAuf.
  printer.setDocName(Tr(QStringLiteral("Schaltung"), QStringLiteral("Circuit")));
  if (!DruckeAuf(printer))
    DialogHost().MessageBox(this,
                            Tr(QStringLiteral("Der Druck konnte nicht gestartet werden."),
                               QStringLiteral("Printing could not be started.")),
                            QStringLiteral("Vektrona"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void TPrintDlg::PB_SeiteMouseDown(Qt::MouseButton button, QPoint p) {
  if (button != Qt::LeftButton || Zieht) return;
  ZiehStart = p;
  Zieht = true;
}

void TPrintDlg::PB_SeiteMouseMove(Qt::MouseButtons buttons, QPoint p) {
  if (!(buttons & Qt::LeftButton) || !Zieht) return;
  // Dragging 10 pixels to the right at 26.7 units each lowers PanX by 267. The start point moves
  // along with each step, so after reaching the limit a drag back takes effect at once.
  PanX = std::clamp(PanX + Round((ZiehStart.x() - p.x()) * EinheitProPixelX), -PanGrenze, PanGrenze);
  PanY = std::clamp(PanY + Round((ZiehStart.y() - p.y()) * EinheitProPixelY), -PanGrenze, PanGrenze);
  UpdatePreview();
  ZiehStart = p;
}

void TPrintDlg::PB_SeiteMouseUp(Qt::MouseButton button, QPoint) {
  if (button == Qt::LeftButton) Zieht = false;
}

bool TPrintDlg::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Panel && e->type() == QEvent::Resize) FormResize();
  if (watched == PB_Seite) {
    switch (e->type()) {
      case QEvent::Paint: {
        // Qt allows a painter on a widget only during its paint event, which is being delivered
        // here; returning true then keeps the widget from handling it again.
        QPainter p(PB_Seite);
        PB_SeitePaint(p);
        return true;
      }
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        PB_SeiteMouseDown(m->button(), m->position().toPoint());
        return true;
      }
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        PB_SeiteMouseMove(m->buttons(), m->position().toPoint());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        PB_SeiteMouseUp(m->button(), m->position().toPoint());
        return true;
      }
      default: break;
    }
  }
  return QDialog::eventFilter(watched, e);
}
