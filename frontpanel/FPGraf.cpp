/*
 * Records samples per channel and shows them as curves in a chart. AddWerte appends to the full
 * lists in Kanaele, while the chart's curves carry thinned display lists that UpdateKurven renews
 * from them after a zoom. The menu starts and stops a run through OnStart and OnStop, and
 * SetRunning switches the controls to match. Every change of the time base passes through
 * SetInterval, which clears the recording, so loading sets the time base before it adds points.
 */
#include "FPGraf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>
#include <cmath>

#include "Codecs.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Graf.h"
#include "GrafDatei.h"
#include "GrafLabel.h"
#include "KanalListen.h"
#include "Kommentar.h"
#include "Kurve.h"
#include "PaintBox.h"
#include "Raster.h"
#include "Sprache.h"
#include "YRangeDlg.h"
#include "Zeitbasen.h"
#include "Yscale.h"

namespace {
// Sizes from a damaged record stay within what a panel can show.
constexpr int kMaxGroesse = 4096;


TFileDialogRequest GrafDialog() {
  TFileDialogRequest r;
  r.Filter = QStringLiteral("Graph (*.GRF)|*.GRF");
  r.DefaultExt = QStringLiteral("GRF");
  return r;
}
}  // namespace

// An index outside the table gives no value instead of a default, which lets SetTimebase keep the
// step it already has.
std::optional<double> TFPGraf::ZeitbasisSekunden(int index) {
  if (index < 0 || index >= ZeitbasisAnz) return std::nullopt;
  return kZeitbasisSekunden[index];
}

TFPGraf::TFPGraf(QWidget* parent) : TFP_Element(parent) {
  CreateMenu();
  Graf = new TGraf(this);
  Graf->OnZoomChanged = [this] { ZoomChanged(); };
  Graf->SetTimeMode(true);
  // The number of curves made here is also the limit that LoadFromFile checks a file against.
  for (TColor farbe : {clRed, clBlue, clGreen, clFuchsia}) Graf->AddKurve()->Farbe = farbe;
  Graf->Raster->SetRange(Graf->Raster->xmin, Graf->Raster->xmax, -10, 10);
  Graf->SetYEinheit(YEinheit);
  resize(300, 200);
  // A hidden element hears of its size only when shown; the chart must fit now.
  Graf->FillParent();
  ScrollToEnd();
  BreiteVeraenderbar = HoeheVeraenderbar = true;
  Recording = false;
}

TFPGraf::~TFPGraf() {
  // The display lists point into the channel lists, which go first.
  for (TKurve* k : Graf->Kurven) k->Punkte.clear();
  // The chart is a child widget, so it is destroyed by the base class after the members of this
  // object are gone; a zoom callback at that point would reach freed lists.
  Graf->OnZoomChanged = nullptr;
}

void TFPGraf::CreateMenu() {
  Menu = new QMenu(this);
  struct Item {
    const char* german;
    const char* english;
    int tag;
  };
  static const Item items[] = {
      {"Start", "Start", 1},          {"Stop", "Stop", 2},         {"-", "-", 0},
      {"Messbereich...", "Range...", 9}, {"-", "-", 0},           {"Zoom alles", "Zoom all", 5},
      {"-", "-", 0},                  {"Laden...", "Load...", 8},  {"Speichern...", "Save...", 7},
      {"Drucken...", "Print...", 6},  {"Zwischenablage", "Clipboard", 10},
  };
  // Separators go into MenuItems as well, so a place in that list counts them: Range is 3, Load is
  // 7.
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
}

// Places 5, 7, 8 and 9 are Zoom all, Load, Save and Print, which are off during a recording. Range
// and Clipboard, at 3 and 10, stay usable. A change to the item table in CreateMenu must be
// carried over to these numbers.
void TFPGraf::PopupMenuPopup() {
  MenuItems[0]->setEnabled(!Recording);
  MenuItems[1]->setEnabled(Recording);
  for (int i : {5, 7, 8, 9}) MenuItems[size_t(i)]->setEnabled(!Recording);
  MenuItems[3]->setEnabled(true);
  MenuItems[10]->setEnabled(true);
}

void TFPGraf::contextMenuEvent(QContextMenuEvent* e) {
  PopupMenuPopup();
  // Not exec: the menu must never hold up the run.
  Menu->popup(e->globalPos());
  e->accept();
}

void TFPGraf::MenuClick(int tag) {
  switch (tag) {
    case 1:
      // Cleared before OnStart, so that the first samples of the new run are not erased.
      Clear();
      if (OnStart) OnStart();
      break;
    case 2:
      if (OnStop) OnStop();
      Graf->Raster->update();
      break;
    case 9: ShowProperties(); break;
    case 5: ZoomAll(); break;
    case 8: {
      const QString name = DialogHost().OpenFileName(this, GrafDialog());
      if (!name.isEmpty()) LoadFromFile(name);
      break;
    }
    case 7: {
      const QString name = DialogHost().SaveFileName(this, GrafDialog());
      if (!name.isEmpty()) SaveToFile(name);
      break;
    }
    case 6: Graf->Print(nullptr); break;
    case 10: Graf->CopyToClipboard(); break;
    default: break;
  }
}

// Samples for an unknown channel are dropped. The point that brings a channel to MaxPunkte is
// still stored before OnStop is called, so one full channel ends the run for all of them.
void TFPGraf::AddWerte(int kanal, double t, double wert) {
  if (kanal < 0 || kanal >= KanalAnz) return;
  auto& liste = Kanaele[size_t(kanal)];
  liste.push_back({t, wert});
  if (liste.size() >= size_t(MaxPunkte) && OnStop) OnStop();
}

// The display lists are emptied before the channel lists they point into. The y range returns to
// ymin and ymax, which undoes a zoom in that direction.
void TFPGraf::Clear() {
  for (TKurve* k : Graf->Kurven) k->Punkte.clear();
  for (auto& liste : Kanaele) liste.clear();
  Graf->Raster->FreeKommentare();
  Graf->SetRange(Graf->Raster->xmin, Graf->Raster->xmax, ymin, ymax);
  ScrollToEnd();
  Graf->NeuZeichnen();
}

void TFPGraf::ScrollToEnd() { ScrolleZumEnde(*Graf, Kanaele, Zeitschritt); }

// Disabled borders receive no mouse input, so they cannot be used while samples come in. Recording
// is what PopupMenuPopup and SetInterval go by.
void TFPGraf::SetRunning(bool on) {
  Recording = on;
  Graf->Busy = on;
  Graf->Raster->Busy = on;
  for (TPaintBox* rand : {Graf->RandLinks, Graf->RandRechts, Graf->RandOben, Graf->RandUnten}) rand->setEnabled(!on);
}

// With an index such as -1 the present step stays, for example the one ReadData has just taken
// from the record. The chart is cleared in either case.
void TFPGraf::SetTimebase() {
  if (std::optional<double> s = ZeitbasisSekunden(Zeitbasis)) Zeitschritt = *s;
  SetInterval(Zeitschritt);
}

// OnTBChange is called after the new step is stored, so a handler can read it, and before the
// recorded points are erased. They are erased even when the step is the same as before.
void TFPGraf::SetInterval(double sekunden) {
  Zeitschritt = sekunden;
  if (OnTBChange) OnTBChange();
  Clear();
  // A running recording starts again from an empty chart.
  if (Recording) {
    if (OnStop) OnStop();
    if (OnStart) OnStart();
  }
}

void TFPGraf::ZoomChanged() { UpdateKurven(); }

void TFPGraf::UpdateKurven() { DuenneKurven(*Graf, Kanaele, Zeitschritt); }

void TFPGraf::ZoomAll() { ZoomAlles(*Graf, Kanaele); }

void TFPGraf::Meldung(const QString& text) {
  DialogHost().MessageBox(this, text, QStringLiteral("Vektrona"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// The file is read into a separate object and both checks come before Uebernimm, so a failure
// leaves the present recording as it was. A file with fewer curves than the chart is accepted.
bool TFPGraf::LoadFromFile(const QString& name) {
  const QString unveraendert =
      Tr(QStringLiteral("Die Aufzeichnung bleibt unverändert."), QStringLiteral("The recording was left unchanged."));
  TGrafDatei d;
  QString fehler;
  if (!TGrafDatei::Lade(name, d, fehler)) {
    Meldung(fehler + QStringLiteral("\n") + unveraendert);
    return false;
  }
  if (d.Kurven.size() > Graf->Kurven.size()) {
    Meldung(Tr(QStringLiteral("Die Datei %1 enthält %2 Kurven; der Schreiber zeigt höchstens %3."),
               QStringLiteral("The file %1 holds %2 curves; the recorder shows at most %3."))
                .arg(name)
                .arg(d.Kurven.size())
                .arg(Graf->Kurven.size()) +
            QStringLiteral("\n") + unveraendert);
    return false;
  }
  Uebernimm(d);
  return true;
}

void TFPGraf::Uebernimm(const TGrafDatei& d) {
  Clear();
  // Before any point: the clearing there must not erase what is loaded.
  Zeitbasis = int16_t(std::clamp<int32_t>(d.Zeitbasis, INT16_MIN, INT16_MAX));
  SetTimebase();
  // Loaded points take the same way as live samples, so the channel check and the MaxPunkte limit
  // in AddWerte apply to them too.
  d.ZeigeAuf(*Graf, [this](int kanal, const TKurvenPunkt& p) { AddWerte(kanal, p.x, p.y); });
}

bool TFPGraf::SaveToFile(const QString& name) {
  TGrafDatei d = TGrafDatei::VonGraf(*Graf);
  d.Zeitbasis = Zeitbasis;
  // All recorded points, not the thinned display lists.
  for (size_t i = 0; i < d.Kurven.size() && i < Kanaele.size(); ++i)
    d.Kurven[i].Punkte.assign(Kanaele[i].begin(), Kanaele[i].end());
  QString fehler;
  if (d.Speichere(name, fehler)) return true;
  Meldung(fehler);
  return false;
}

// The record has fixed places that ReadData must share: width at 0, height at 2, three six-byte
// reals at 4, 10 and 16, the unit with its length byte from 22 to 32, the scrolling flag at 33 and
// the time base at 34. It starts zeroed, so bytes after a short unit text are defined.
void TFPGraf::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize] = {};
  PutInt16(rec, int16_t(width()));
  PutInt16(rec + 2, int16_t(height()));
  auto real = [&](int at, double v) {
    const auto b = EncodeReal48(v);
    std::copy(b.begin(), b.end(), rec + at);
  };
  real(4, Zeitschritt);
  real(10, ymin);
  real(16, ymax);
  const QByteArray einheit = EncodeShortString(YEinheit, 10);
  std::copy(einheit.begin(), einheit.end(), rec + 22);
  rec[33] = Graf->SoftScrolling ? 1 : 0;
  PutInt16(rec + 34, Zeitbasis);
  W.Write(rec, sizeof rec);
}

void TFPGraf::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, sizeof rec);
  const int w = GetInt16(rec), h = GetInt16(rec + 2);
  Zeitschritt = DecodeReal48(rec + 4);
  ymin = DecodeReal48(rec + 10);
  ymax = DecodeReal48(rec + 16);
  YEinheit = DecodeShortString(rec + 22, 10);
  Graf->SetYEinheit(YEinheit);
  Graf->SoftScrolling = rec[33] != 0;
  Zeitbasis = GetInt16(rec + 34);
  // Comes after Zeitschritt and Zeitbasis are read: a valid index replaces the stored step,
  // otherwise the stored step counts.
  SetTimebase();
  Graf->SetRange(Graf->Raster->xmin, Graf->Raster->xmax, ymin, ymax);
  // A size outside 1 to 4096 is ignored as a pair: with a width of 5000 and a height of 200, the
  // element keeps both its present measures.
  if (w > 0 && h > 0 && w <= kMaxGroesse && h <= kMaxGroesse) {
    resize(w, h);
    Graf->FillParent();
  }
}

// Cancel changes nothing. OK erases the recorded points even if only the range or the unit was
// edited, because SetTimebase clears in every case.
void TFPGraf::ShowProperties() {
  // Also during a run: the popup menu opens the dialog there.
  TYRangeDlg dlg(window());
  dlg.Fuellen(ymin, ymax, YEinheit, Zeitbasis, Graf->SoftScrolling);
  if (DialogHost().Exec(dlg) != mrOk) return;
  // The time base first: it clears the chart, and restarts a running recording.
  Zeitbasis = int16_t(dlg.CB_Timebase->currentIndex());
  SetTimebase();
  Graf->SoftScrolling = dlg.CB_SoftScroll->isChecked();
  ymin = double(Zahlwert(dlg.von, ymin));
  ymax = double(Zahlwert(dlg.bis, ymax));
  YEinheit = dlg.EinheitText();
  Graf->SetYEinheit(YEinheit);
  Graf->SetRange(Graf->Raster->xmin, Graf->Raster->xmax, ymin, ymax);
  Graf->PlotPanel->update();
  Graf->YScale->update();
}
