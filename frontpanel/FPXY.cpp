#include "FPXY.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Graf.h"
#include "Kurve.h"
#include "PaintBox.h"
#include "Raster.h"
#include "Sprache.h"
#include "XYDlg.h"
#include "Yscale.h"

namespace {
constexpr int kMaxGroesse = 4096;
// Far enough outside any plot; beyond it widget coordinates are not safe to use.
constexpr int kMarkerGrenze = 1000000;

// The position marker: a yellow circle with a black outline.
class TMarker : public QWidget {
 public:
  explicit TMarker(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(8, 8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TCanvas c(&p);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Color = clYellow;
    c.Brush.Style = TBrushStyle::Solid;
    c.Ellipse(0, 0, width(), height());
  }
};
}  // namespace

TFPXY::TFPXY(QWidget* parent) : TFP_Element(parent) {
  Menu = new QMenu(this);
  struct Item {
    const char* german;
    const char* english;
    int tag;
  };
  static const Item items[] = {{"Reset", "Reset", 1},       {"-", "-", 0},
                               {"Messbereich...", "Range...", 4}, {"-", "-", 0},
                               {"Drucken", "Print", 2},     {"Zwischenablage", "Clipboard", 3}};
  for (const Item& item : items) {
    if (item.tag == 0) {
      MenuItems.push_back(Menu->addSeparator());
      continue;
    }
    QAction* a = Menu->addAction(Tr(QString::fromUtf8(item.german), QString::fromUtf8(item.english)));
    a->setData(item.tag);
    const int tag = item.tag;
    connect(a, &QAction::triggered, this, [this, tag] { MenuClick(tag); });
    MenuItems.push_back(a);
  }

  Graf = new TGraf(this);
  Graf->SetTimeMode(false);
  Graf->Raster->ZoomLock = true;
  for (TPaintBox* rand : {Graf->RandLinks, Graf->RandRechts, Graf->RandOben, Graf->RandUnten}) rand->setEnabled(false);
  Graf->OnZoomChanged = [] {};
  Graf->AddKurve()->Farbe = clRed;
  Graf->SetYEinheit(YEinheit);
  Graf->SetXEinheit(XEinheit);
  Marker = new TMarker(Graf->PlotPanel);
  Marker->raise();
  resize(300, 200);
  Graf->FillParent();
  // The axis strips and the curve take the range too, so that a new plotter's
  // labels match its grid before its first reset.
  Graf->SetRange(xmin, xmax, ymin, ymax);
  BreiteVeraenderbar = HoeheVeraenderbar = true;
}

TFPXY::~TFPXY() {
  for (TKurve* k : Graf->Kurven) k->Punkte.clear();
}

void TFPXY::contextMenuEvent(QContextMenuEvent* e) {
  // Not exec: the menu must never hold up the run.
  Menu->popup(e->globalPos());
  e->accept();
}

void TFPXY::MenuClick(int tag) {
  switch (tag) {
    case 1: Clear(); break;
    case 4: ShowProperties(); break;
    case 2: Graf->Print(nullptr); break;
    case 3: Graf->CopyToClipboard(); break;
    default: break;
  }
}

double TFPXY::ColumnX(int i) const { return xmin + (xmax - xmin) / SpaltenAnz * i; }

int TFPXY::ColumnOf(double x) const {
  if (x < xmin || x > xmax || std::isnan(x) || SpaltenAnz <= 0) return -1;
  const double i = std::nearbyint((x - xmin) / ((xmax - xmin) / SpaltenAnz));
  // x = xmin = xmax gives no number.
  if (!(i >= 0) || i > SpaltenAnz) return -1;
  return int(i);
}

// The columns follow the plot's width and x range; the points stored stay,
// each in the column of its x, so that the end of a run keeps the plot.
void TFPXY::ResetState() {
  Graf->Auslegen();
  std::vector<TKurvenPunkt> punkte;
  for (const TKurvenPunkt* p : Gesetzt)
    if (p) punkte.push_back(*p);
  SpaltenAnz = Graf->PlotPanel->width();
  for (TKurve* k : Graf->Kurven) k->Punkte.clear();
  Gesetzt.clear();
  Spalten.clear();
  for (int i = 0; i < SpaltenAnz; ++i) {
    Spalten.push_back(std::make_unique<TKurvenPunkt>(TKurvenPunkt{ColumnX(i), 0}));
    Gesetzt.push_back(nullptr);
  }
  for (const TKurvenPunkt& p : punkte) Speichere(p.x, p.y);
  RebuildCurve();
  Graf->SetRange(xmin, xmax, ymin, ymax);
  Graf->NeuZeichnen();
}

void TFPXY::Clear() {
  for (size_t i = 0; i < Spalten.size(); ++i) {
    Spalten[i]->y = 0;
    Gesetzt[i] = nullptr;
  }
  Graf->Raster->FreeKommentare();
  RebuildCurve();
  Graf->SetRange(xmin, xmax, ymin, ymax);
  Graf->NeuZeichnen();
}

bool TFPXY::Speichere(double x, double y) {
  const int i = ColumnOf(x);
  if (i < 0 || i >= int(Spalten.size())) return false;
  TKurvenPunkt* p = Spalten[size_t(i)].get();
  if (Gesetzt[size_t(i)] && p->y == y) return false;
  p->x = x;
  p->y = y;
  Gesetzt[size_t(i)] = p;
  return true;
}

void TFPXY::AddPoint(double x, double y) {
  if (!Speichere(x, y)) return;
  RebuildCurve();
  Graf->PlotPanel->update();
}

void TFPXY::OrdneBereiche() {
  // The chart shows a range in order; the columns must run the same way.
  if (xmin > xmax) std::swap(xmin, xmax);
  if (ymin > ymax) std::swap(ymin, ymax);
}

void TFPXY::RebuildCurve() {
  if (Graf->Kurven.empty()) return;
  std::vector<TKurvenPunkt*>& liste = Graf->Kurven[0]->Punkte;
  liste.clear();
  for (TKurvenPunkt* p : Gesetzt)
    if (p) liste.push_back(p);
}

void TFPXY::MoveMarker(double x, double y) {
  // The plot area lies 2 pixels inside its panel.
  const long long left = (long long)Graf->Raster->XToPixel(x) - Marker->width() / 2 + 2;
  const long long top = (long long)Graf->Raster->YToPixel(y) - Marker->height() / 2 + 2;
  Marker->move(int(std::clamp<long long>(left, -kMarkerGrenze, kMarkerGrenze)),
               int(std::clamp<long long>(top, -kMarkerGrenze, kMarkerGrenze)));
}

void TFPXY::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize] = {};
  PutInt16(rec, int16_t(width()));
  PutInt16(rec + 2, int16_t(height()));
  auto real = [&](int at, double v) {
    const auto b = EncodeReal48(v);
    std::copy(b.begin(), b.end(), rec + at);
  };
  auto text = [&](int at, const QString& t) {
    const QByteArray b = EncodeShortString(t, 10);
    std::copy(b.begin(), b.end(), rec + at);
  };
  real(4, ymin);
  real(10, ymax);
  text(16, YEinheit);
  real(27, xmin);
  real(33, xmax);
  text(39, XEinheit);
  W.Write(rec, sizeof rec);
}

void TFPXY::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, sizeof rec);
  const int w = GetInt16(rec), h = GetInt16(rec + 2);
  ymin = DecodeReal48(rec + 4);
  ymax = DecodeReal48(rec + 10);
  YEinheit = DecodeShortString(rec + 16, 10);
  xmin = DecodeReal48(rec + 27);
  xmax = DecodeReal48(rec + 33);
  XEinheit = DecodeShortString(rec + 39, 10);
  OrdneBereiche();
  Graf->SetYEinheit(YEinheit);
  Graf->SetXEinheit(XEinheit);
  Graf->SetRange(xmin, xmax, ymin, ymax);
  if (w > 0 && h > 0 && w <= kMaxGroesse && h <= kMaxGroesse) {
    resize(w, h);
    Graf->FillParent();
  }
}

void TFPXY::ShowProperties() {
  // Also during a run: the popup menu opens the dialog there.
  TXYDlg dlg(window());
  dlg.Fuellen(ymin, ymax, YEinheit, xmin, xmax, XEinheit);
  if (DialogHost().Exec(dlg) != mrOk) return;
  ymin = double(Zahlwert(dlg.yvon, ymin));
  ymax = double(Zahlwert(dlg.ybis, ymax));
  YEinheit = TXYDlg::Einheit(dlg.yEinheit);
  xmin = double(Zahlwert(dlg.xVon, xmin));
  xmax = double(Zahlwert(dlg.XBis, xmax));
  XEinheit = TXYDlg::Einheit(dlg.xEinheit);
  OrdneBereiche();
  Graf->SetYEinheit(YEinheit);
  Graf->SetXEinheit(XEinheit);
  Graf->SetRange(xmin, xmax, ymin, ymax);
  Graf->PlotPanel->update();
  Graf->YScale->update();
  // The columns follow the new x range, and the stored points are cleared.
  ResetState();
  Clear();
}
