/*
 * Shows the chart on a sheet with the printer's proportions and lets the user zoom, drag, label
 * and set up before printing. It draws nothing of the chart itself: the paint box calls OnPaint,
 * and zoom and text changes go out through callbacks, so the owner sets these and Printer before
 * the dialog runs. Dragging only adds to DragOffsetX and DragOffsetY and repaints. Printing is
 * left to the caller, which acts on the dialog's result.
 */
#include "PreviewDlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "Canvas.h"
#include "DialogHost.h"
#include "PaintBox.h"
#include "PrTextDlg.h"
#include "Sprache.h"

TPreviewDlg::TPreviewDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("PreviewDlg");
  setWindowTitle(Tr(QStringLiteral("Schreiber-Druckvorschau"), QStringLiteral("Preview")));
  setMinimumSize(300, 300);
  setWindowState(Qt::WindowMaximized);
  auto* haupt = new QHBoxLayout(this);
  haupt->setContentsMargins(0, 0, 0, 0);
  haupt->setSpacing(0);

  auto* links = new QWidget(this);
  auto* ll = new QVBoxLayout(links);
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Skalierung"), QStringLiteral("Magnification")), links);
  auto* gl = new QVBoxLayout(GroupBox1);
  LabelMax = new QLabel(QStringLiteral("Max"), GroupBox1);
  ZoomScroller = new QScrollBar(Qt::Vertical, GroupBox1);
  // The top position is 0, labelled Max, so a smaller value asks the receiver of OnZoomChange for
  // a larger picture.
  ZoomScroller->setRange(0, 200);
  ZoomScroller->setPageStep(0);
  ZoomScroller->setMinimumHeight(120);
  LabelMin = new QLabel(QStringLiteral("Min"), GroupBox1);
  gl->addWidget(LabelMax, 0, Qt::AlignHCenter);
  gl->addWidget(ZoomScroller, 1, Qt::AlignHCenter);
  gl->addWidget(LabelMin, 0, Qt::AlignHCenter);
  ll->addWidget(GroupBox1, 1);
  TextBtn = new QPushButton(Tr(QStringLiteral("&Beschriftung..."), QStringLiteral("Inscription...")), links);
  CB_SW = new QCheckBox(Tr(QStringLiteral("s/w-&Druck"), QStringLiteral("&Black&&White")), links);
  BitBtn1 = new QPushButton(QStringLiteral("&Setup"), links);
  OK = new QPushButton(Tr(QStringLiteral("&Drucken"), QStringLiteral("&Print")), links);
  CancelBtn = new QPushButton(Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), links);
  for (QWidget* w : {static_cast<QWidget*>(TextBtn), static_cast<QWidget*>(CB_SW), static_cast<QWidget*>(BitBtn1),
                     static_cast<QWidget*>(OK), static_cast<QWidget*>(CancelBtn)})
    ll->addWidget(w);
  // As wide as designed, or as its captions need.
  links->setFixedWidth(std::max(97, ll->sizeHint().width()));
  haupt->addWidget(links);

  pvPanel = new QFrame(this);
  pvPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Both filters are needed: the panel's resize places the sheet anew, the sheet's resize fits the
  // paint box to it.
  pvPanel->installEventFilter(this);
  Paper = new QWidget(pvPanel);
  Paper->setAutoFillBackground(true);
  QPalette weiss = Paper->palette();
  weiss.setColor(QPalette::Window, Qt::white);
  Paper->setPalette(weiss);
  Paper->installEventFilter(this);
  pvPaintBox = new TPaintBox(Paper);
  pvPaintBox->OnPaint = [this](TPaintBox*, TCanvas& c) {
    if (OnPaint) OnPaint(c);
  };
  pvPaintBox->OnMouseDown = [this](TPaintBox*, Qt::MouseButton, QPoint p) {
    LastX = p.x();
    LastY = p.y();
    Dragging = true;
  };
  pvPaintBox->OnMouseMove = [this](TPaintBox*, Qt::MouseButtons, QPoint p) {
    if (!Dragging) return;
    // Steps are added up, so a second drag goes on from where the first ended. LastX and LastY
    // must follow each move or the distance would count again.
    DragOffsetX += p.x() - LastX;
    DragOffsetY += p.y() - LastY;
    LastX = p.x();
    LastY = p.y();
    pvPaintBox->update();
  };
  pvPaintBox->OnMouseUp = [this](TPaintBox*, Qt::MouseButton, QPoint) { Dragging = false; };
  haupt->addWidget(pvPanel, 1);

  // One dialog for the whole preview, so its fields keep their contents between openings.
  TextDlg = new TprTextDlg(this);

  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(TextBtn, &QPushButton::clicked, this, [this] { TextBtnClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(CB_SW, &QCheckBox::clicked, this, [this] { pvPaintBox->update(); });
  connect(ZoomScroller, &QScrollBar::valueChanged, this, [this](int v) {
    if (OnZoomChange) OnZoomChange(v);
  });
}

TPreviewDlg::~TPreviewDlg() = default;

void TPreviewDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The scroll bar starts at 0, so the first showing emits valueChanged and passes 100 to
  // OnZoomChange.
  ZoomScroller->setValue(100);
  CaptionFromPrinter();
  LayoutPaper();
}

void TPreviewDlg::CaptionFromPrinter() {
  // A printer without a name (output to a file) leaves the caption as it is.
  if (Printer && !Printer->printerName().isEmpty()) setWindowTitle(Printer->printerName());
}

bool TPreviewDlg::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (watched == pvPanel) LayoutPaper();
    if (watched == Paper) pvPaintBox->setGeometry(Paper->rect());
  }
  return QDialog::eventFilter(watched, e);
}

void TPreviewDlg::LayoutPaper() {
  // Only the ratio counts; without a printer it is that of an upright A4 sheet.
  const int pw = Printer ? Printer->width() : 210, ph = Printer ? Printer->height() : 297;
  if (pw <= 0 || ph <= 0) return;
  const int w = pvPanel->width(), h = pvPanel->height();
  QRect r;
  if (pw < ph) {
    // A panel of 800 x 604 and a 210 x 297 page give height 594, width 420 and a left edge of 190.
    const int hoehe = h - 10, breite = int(double(hoehe) * pw / ph);
    r = QRect((w - breite) / 2, 5, breite, hoehe);
    // Too wide for the panel, so the width leads instead: at 400 x 604 the sheet becomes 390 x
    // 551, placed at y = 26.
    if (breite > w) {
      const int b = w - 10, hh = int(double(b) * ph / pw);
      r = QRect(5, (h - hh) / 2, b, hh);
    }
  } else {
    const int breite = w - 10, hoehe = int(double(breite) * ph / pw);
    r = QRect(5, (h - hoehe) / 2, breite, hoehe);
    if (hoehe > h) {
      const int hh = h - 10, b = int(double(hh) * pw / ph);
      r = QRect((w - b) / 2, 5, b, hh);
    }
  }
  Paper->setGeometry(r);
  // A hidden widget gets its resize event only when shown, so the box is fitted here too.
  pvPaintBox->setGeometry(Paper->rect());
}

void TPreviewDlg::TextBtnClick() {
  // Cancelling leaves the chart's texts alone, though the edits stay in the fields.
  if (DialogHost().Exec(*TextDlg) != mrOk) return;
  if (OnBeschriftungChange) OnBeschriftungChange();
  pvPaintBox->update();
}

void TPreviewDlg::BitBtn1Click() {
  if (!Printer) return;
  QPrintDialog dlg(Printer, this);
  DialogHost().Exec(dlg);
  // Run whatever the result was, since another printer or page format changes title and
  // proportions.
  CaptionFromPrinter();
  LayoutPaper();
}
