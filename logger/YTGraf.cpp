/*
 * Samples one device at a fixed interval and shows the values on a chart. Each tick adds a point
 * to the channel lists in Kanaele, which hold the recorded data, and then updates the curves,
 * whose display lists are derived from them. The view either follows the end or moves on by a page
 * when the right edge is reached. Start, Stop and SetInterval control the recording and tell the
 * window through callbacks; saving takes its points from the channel lists, and loading fills them
 * again.
 */
#include "YTGraf.h"

#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Graf.h"
#include "GrafDatei.h"
#include "Codecs.h"
#include "IOInterface.h"
#include "Kommentar.h"
#include "Kurve.h"
#include "NumberText.h"
#include "PaintBox.h"
#include "Raster.h"
#include "Sprache.h"
#include "YRangeDlg.h"
#include "Yscale.h"

namespace Tarvilog {

namespace {
constexpr int kZeitbasisAnz = 8;

TFileDialogRequest GrafDialog() {
  TFileDialogRequest r;
  r.Filter = QStringLiteral("Graph (*.GRF)|*.GRF");
  r.DefaultExt = QStringLiteral("GRF");
  return r;
}
}  // namespace

TYTGraf::TYTGraf(QWidget* parent) : QFrame(parent) {
  resize(300, 200);
  Graf = new TGraf(this);
  Graf->OnZoomChanged = [this] { GrafZoomChanged(); };
  Graf->SetTimeMode(true);
  for (TColor farbe : {clRed, clBlue, clGreen, clFuchsia}) AddKurve(farbe);
  Graf->FillParent();
  Graf->Auslegen();
  Graf->Raster->SetRange(0, Graf->Raster->width() / 10, -10, 10);
  Graf->SetYEinheit(YEinheit);
  // The sample timer only paces the samples; each tick runs in this thread.
  Timer = new QTimer(this);
  Timer->setTimerType(Qt::PreciseTimer);
  Timer->setInterval(100);
  connect(Timer, &QTimer::timeout, this, [this] { TimerTick(); });
  // A placeholder until the main window sets up the configured meter.
  Device = std::make_unique<TIOInterface>();
  Device->ResetHardware();
  Device->SimStart();
}

TYTGraf::~TYTGraf() {
  Timer->stop();
  // The display lists point into the channel lists, which go first.
  for (TKurve* k : Graf->Kurven) k->Punkte.clear();
  // The chart is a child widget, which the base class deletes after the members of this object are
  // gone; the callback must not reach this object then.
  Graf->OnZoomChanged = nullptr;
}

void TYTGraf::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  Graf->FillParent();
}

void TYTGraf::AddKurve(TColor farbe) { Graf->AddKurve()->Farbe = farbe; }

// Ignores an unknown channel. The value that brings a channel to MaxPunkte is still stored, and
// then the recording stops.
void TYTGraf::AddWert(int kanal, double t, double wert) {
  if (kanal < 0 || kanal >= int(Kanaele.size())) return;
  auto& liste = Kanaele[size_t(kanal)];
  liste.push_back({t, wert});
  if (liste.size() >= size_t(MaxPunkte)) Stop();
}

// The display lists go before the channel lists they point into. Without Fliessend the view starts
// at 0 with one interval per pixel: 400 pixels at 0.1 seconds show 0 to 40 seconds. The y range
// stays.
void TYTGraf::Clear() {
  for (TKurve* k : Graf->Kurven) k->Punkte.clear();
  for (auto& liste : Kanaele) liste.clear();
  Graf->Raster->FreeKommentare();
  if (Fliessend) {
    ScrollToEnd();
  } else {
    Graf->Auslegen();
    Graf->SetRange(0, Graf->Raster->width() * Interval, Graf->Raster->ymin, Graf->Raster->ymax);
  }
  Graf->NeuZeichnen();
}

void TYTGraf::Start() {
  SampleNr = 0;
  Clear();
  SetRunning(true);
  // Converts seconds to whole milliseconds, 0.1 to 100, and rounds so that a tiny floating-point
  // error cannot cost one.
  Timer->setInterval(int(std::lround(Interval * 1000)));
  Timer->start();
  if (OnStart) OnStart();
}

void TYTGraf::Stop() {
  SetRunning(false);
  Timer->stop();
  Graf->Raster->update();
  if (OnStop) OnStop();
  Graf->Raster->setCursor(Qt::CrossCursor);
}

// Keeps the recording flag, the two Busy flags and the edge controls in step; Start and Stop
// change them here alone.
void TYTGraf::SetRunning(bool on) {
  Recording = on;
  Graf->Busy = on;
  Graf->Raster->Busy = on;
  Graf->RandLinks->setEnabled(!on);
  Graf->RandRechts->setEnabled(!on);
}

// Points taken at the old interval do not survive in either case. Going through Stop and Start
// also gives the timer its new period and runs both callbacks.
void TYTGraf::SetInterval(double sekunden) {
  Interval = sekunden;
  if (Recording) {
    Stop();
    Start();
  } else {
    Clear();
  }
}

void TYTGraf::ToolClick(int tag) {
  TRaster* r = Graf->Raster;
  const double m = (r->ymin + r->ymax) / 2;
  switch (tag) {
    case 1: Start(); break;
    case 2: Stop(); break;
    case 3: YRangeDialog(); break;
    case 4: SaveAs(); break;
    case 5: OpenFile(); break;
    case 6: Graf->Print(nullptr); break;
    case 7: Graf->CopyToClipboard(); break;
    case 8: ZoomAll(); break;
    // Widens the range by half around its middle m: -10 to 10 becomes -15 to 15. Case 10 halves it
    // to -5 to 5, so one step each way does not return to the same range.
    case 9:
      Graf->SetRange(r->xmin, r->xmax, r->ymin + (r->ymin - m) / 2, r->ymax + (r->ymax - m) / 2);
      Graf->PlotPanel->update();
      Graf->YScale->update();
      break;
    case 10:
      Graf->SetRange(r->xmin, r->xmax, r->ymin - (r->ymin - m) / 2, r->ymax - (r->ymax - m) / 2);
      Graf->PlotPanel->update();
      Graf->YScale->update();
      break;
    default: break;
  }
}

void TYTGraf::TimerTick() {
  // The time comes from the sample number and not from a clock, so late ticks do not shift the
  // points: number 25 at 0.1 seconds lies at 2.5. SampleNr rises last because ShowLatest still
  // needs the number of this sample.
  AddWert(0, SampleNr * Interval, double(Device->GetMesswert(0)));
  if (Fliessend)
    ScrollToEnd();
  else
    ShowLatest();
  ++SampleNr;
}

void TYTGraf::ScrollToEnd() { ScrolleZumEnde(*Graf, Kanaele, Interval); }

void TYTGraf::ShowLatest() {
  UpdateKurven();
  const double t = SampleNr * Interval;
  if (t >= Graf->Raster->xmax) {
    Graf->SetRange(t, t + Graf->Raster->width() * Interval, Graf->Raster->ymin, Graf->Raster->ymax);
    Graf->PlotPanel->update();
    Graf->XAchsenPanel->update();
  } else {
    for (TKurve* k : Graf->Kurven)
      if (k->Punkte.size() >= 2) k->DrawLastSegment();
  }
}

void TYTGraf::UpdateKurven() { DuenneKurven(*Graf, Kanaele, Interval); }

void TYTGraf::ZoomAll() { ZoomAlles(*Graf, Kanaele); }

// Writes a decimal point whatever the separator, because a comma is replaced as well.
QString TYTGraf::FloatToText(double v) { return FloatToStrGeneral(v, 8, 0, QChar('.')).replace(QChar(','), QChar('.')); }

void TYTGraf::YRangeDialog() {
  TYRangeDlg dlg(window());
  dlg.von->setText(FloatToText(Graf->Raster->ymin));
  dlg.bis->setText(FloatToText(Graf->Raster->ymax));
  dlg.Einheit->setText(YEinheit);
  if (DialogHost().Exec(dlg) != mrOk) return;
  // Both ends are read before SetRange changes the raster, whose present limits are passed along
  // with the fields.
  const double von = double(Zahlwert(dlg.von, Graf->Raster->ymin)), bis = double(Zahlwert(dlg.bis, Graf->Raster->ymax));
  YEinheit = CutToShortString(dlg.Einheit->text(), 10);
  Graf->SetYEinheit(YEinheit);
  Graf->SetRange(Graf->Raster->xmin, Graf->Raster->xmax, von, bis);
  Graf->PlotPanel->update();
  Graf->YScale->update();
}

void TYTGraf::SaveAs() {
  TFileDialogRequest r = GrafDialog();
  const QString name = DialogHost().SaveFileName(this, r);
  if (!name.isEmpty()) SaveToFile(name);
}

void TYTGraf::OpenFile() {
  TFileDialogRequest r = GrafDialog();
  const QString name = DialogHost().OpenFileName(this, r);
  if (!name.isEmpty()) LoadFromFile(name);
}

void TYTGraf::Meldung(const QString& text) {
  DialogHost().MessageBox(this, text, QStringLiteral("Tarvilog"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

bool TYTGraf::SaveToFile(const QString& name) {
  TGrafDatei d = TGrafDatei::VonGraf(*Graf);
  d.Zeitbasis = Zeitbasis;
  // Replaces the points taken from the chart with the recorded ones, since the curves hold just
  // what the display needs.
  for (size_t i = 0; i < d.Kurven.size() && i < Kanaele.size(); ++i)
    d.Kurven[i].Punkte.assign(Kanaele[i].begin(), Kanaele[i].end());
  QString fehler;
  if (d.Speichere(name, fehler)) return true;
  Meldung(fehler);
  return false;
}

bool TYTGraf::LoadFromFile(const QString& name) {
  // A damaged file is refused whole: the chart keeps what it showed.
  TGrafDatei d;
  QString fehler;
  if (!TGrafDatei::Lade(name, d, fehler)) {
    Meldung(fehler);
    return false;
  }
  if (d.Kurven.size() > Graf->Kurven.size()) {
    Meldung(Tr(QStringLiteral("Die Datei %1 enthält %2 Kurven; der Schreiber zeigt höchstens %3."),
               QStringLiteral("The file %1 holds %2 curves; the recorder shows at most %3."))
                .arg(name)
                .arg(d.Kurven.size())
                .arg(Graf->Kurven.size()));
    return false;
  }
  // The old data goes after both checks have passed. The time base follows before the points,
  // because OnTBLoad can clear the chart again through SetInterval.
  Clear();
  if (d.Zeitbasis >= 0 && d.Zeitbasis < kZeitbasisAnz) {
    Zeitbasis = d.Zeitbasis;
    if (OnTBLoad) OnTBLoad();
  }
  YEinheit = CutToShortString(d.YEinheit, 10);
  // The points pass through AddWert, so its channel check and its limit apply to a file too.
  d.ZeigeAuf(*Graf, [this](int kanal, const TKurvenPunkt& p) { AddWert(kanal, p.x, p.y); });
  return true;
}

}  // namespace Tarvilog
