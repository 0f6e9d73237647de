#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <map>
#include <memory>

#include "ClassRegistry.h"
#include "Design.h"
#include "Frontplatte.h"
#include "Gatter.h"
#include "GrundBT.h"
#include "Platine.h"
#include "Stream.h"

// The editing steps of a circuit of n inverters with their wires, on a sheet
// in a shown view, each step as the main window takes it, up to the return to
// the event loop; the repaint that follows is measured on its own. Each round
// starts from the circuit loaded afresh.

namespace {
constexpr int kSpalte = 200, kZeile = 100;  // the pitch of the inverters

// Rows of inverters, each driving its right neighbour through a short wire;
// the first input of every row hangs on a vertical bus, which the first
// inverter drives. Written as a project's item stream, numbered as a load
// numbers it.
struct TSchaltung {
  TMemoryStream strom;
  int hoehe = 0;  // logical height of the circuit
};

TBTInverter* Setze(TPlatine& p, int x, int y, int nummer) {
  auto* b = new TBTInverter;
  b->X = x;
  b->Y = y;
  b->LayoutPins();
  b->Nummer = nummer;
  p.Append(b);
  p.CreatePinStubs(b);
  return b;
}

std::unique_ptr<TSchaltung> Baue(int n) {
  auto s = std::make_unique<TSchaltung>();
  QWidget ansicht;
  auto* p = new TPlatine(&ansicht);
  p->ZeichnenUnterdrueckt = true;
  const int spalten = std::max(2, int(std::lround(std::sqrt(n / 2.0))));
  const int zeilen = (n - 1 + spalten - 1) / spalten;
  auto y = [](int zeile) { return 400 + kZeile * zeile; };
  Setze(*p, 100, 300, 1);  // input (60, 340), output (240, 340)
  p->NewSegment({240, 340}, {300, 340});
  int letzte = 340;
  int nummer = 1;
  for (int z = 0; z < zeilen; ++z) {
    const int pin = y(z) + 40;
    p->NewSegment({300, letzte}, {300, pin});
    p->NewSegment({300, pin}, {360, pin});
    letzte = pin;
    for (int k = 0; k < spalten && nummer < n; ++k) {
      const int x = 400 + kSpalte * k;
      Setze(*p, x, y(z), ++nummer);
      if (k + 1 < spalten && nummer < n) p->NewSegment({x + 140, pin}, {x + 160, pin});
    }
  }
  s->hoehe = y(zeilen) + 100;
  TWriter w(s->strom, 2000);
  p->WriteBauteile(s->strom, w, false);
  w.FlushBuffer();
  delete p;
  return s;
}

const TSchaltung& Schaltung(int n) {
  static std::map<int, std::unique_ptr<TSchaltung>> fertig;
  auto& s = fertig[n];
  if (!s) s = Baue(n);
  return *s;
}

// Components with the most pins a record may give, side by side and without
// wires, as a damaged file may hold them: every pin a stub.
const TSchaltung& VielePins(int n) {
  static std::map<int, std::unique_ptr<TSchaltung>> fertig;
  auto& s = fertig[n];
  if (s) return *s;
  s = std::make_unique<TSchaltung>();
  TWriter w(s->strom, 2000);
  w.WriteInteger(n);
  for (int i = 0; i < n; ++i) {
    TGrundBT b;
    b.X = 400 + 400 * i;
    b.Y = 400;
    b.SetEingangsAnz(1024);
    b.SetAusgangsAnz(1024);
    w.WriteString(QString::fromLatin1(b.ClassName()));
    b.SaveToStream(s->strom, w);
    w.WriteBoolean(false);
    s->hoehe = b.GetBounds().Bottom;
  }
  w.FlushBuffer();
  return *s;
}

struct TBank {
  QWidget ansicht;  // stands for the sheets' scroll box
  TPlatine* platine;
  explicit TBank(const TSchaltung& s) : platine(new TPlatine(&ansicht)) {
    ansicht.resize(800, 600);
    ansicht.show();
    // Large enough for the circuit and a pasted copy below it.
    platine->Hoehe = platine->Breite = std::max(TPlatine::SheetSize, 2 * s.hoehe + 1000);
  }
  ~TBank() { delete platine; }
};

void Lade(TPlatine& p, const TSchaltung& s) {
  auto& strom = const_cast<TMemoryStream&>(s.strom);
  strom.SetPosition(0);
  TReader r(strom, 2000);
  p.ReadBauteile(strom, r, 2);
  p.RecomputeConnections();
  p.MarkiereAlle(false);
  p.ZoomToItems(false);
}

void Ziehe(TPlatine& p, QPoint d) {
  p.Anker = {0, 0};
  p.Ziehen = true;
  p.MoveMarked(d);
}

using TSchritt = void (*)(TPlatine&, const TSchaltung&);
void Nichts(TPlatine&, const TSchaltung&) {}

void MarkiereAlleZiehe(TPlatine& p, const TSchaltung&) {
  p.MarkiereAlle(true);
  Ziehe(p, {20, 20});
}

void LoescheAlle(TPlatine& p, const TSchaltung&) {
  p.MarkiereAlle(true);
  p.DeleteMarked();
}

void Speichere(TPlatine& p, const TSchaltung&) {
  TMemoryStream s;
  TWriter w(s, 2000);
  p.WriteBauteile(s, w, false);
  w.FlushBuffer();
}

// Every second inverter goes; the others of the class are numbered anew.
void MarkiereJedesZweite(TPlatine& p, const TSchaltung&) {
  bool gerade = false;
  for (TBauteil* b : p.Bauteile)
    if (b->IstIOBauteil && (gerade = !gerade)) p.Markiere(b, true);
}
void LoescheMarkierte(TPlatine& p, const TSchaltung&) { p.DeleteMarked(); }

void KopiereAlle(TPlatine& p, const TSchaltung&) {
  p.MarkiereAlle(true);
  p.CopyMarked();
  p.MarkiereAlle(false);
}

// The copy follows the mouse to below the circuit and is placed there.
void FuegeEin(TPlatine& p, const TSchaltung& s) {
  p.Einfuegen(*p.Zwischenablage, 2);
  Ziehe(p, {0, s.hoehe});
  p.EndDrag(Qt::LeftButton);
}

// The whole sheet drawn anew, as after a scroll or a zoom.
void Zeichne(TPlatine& p, const TSchaltung&) {
  p.update();
  QCoreApplication::processEvents();
}

// One round: the circuit loaded, the preparation, then the measured step.
void Schritt(benchmark::State& state, TSchritt vorher, TSchritt schritt, bool ladenMessen) {
  const TSchaltung& s = Schaltung(int(state.range(0)));
  for (auto _ : state) {
    TBank bank(s);
    TPlatine& p = *bank.platine;
    TMemoryStream zwischenablage;
    p.Zwischenablage = &zwischenablage;
    QCoreApplication::processEvents();
    QElapsedTimer uhr;
    uhr.start();
    Lade(p, s);
    qint64 dauer = uhr.nsecsElapsed();
    QCoreApplication::processEvents();
    if (!ladenMessen) {
      vorher(p, s);
      QCoreApplication::processEvents();
      uhr.start();
      schritt(p, s);
      dauer = uhr.nsecsElapsed();
      QCoreApplication::processEvents();
    }
    state.SetIterationTime(double(dauer) * 1e-9);
    state.counters["items"] = double(p.Bauteile.size());
  }
}

void LadenVielePins(benchmark::State& state) {
  const TSchaltung& s = VielePins(int(state.range(0)));
  for (auto _ : state) {
    TBank bank(s);
    QCoreApplication::processEvents();
    QElapsedTimer uhr;
    uhr.start();
    Lade(*bank.platine, s);
    state.SetIterationTime(double(uhr.nsecsElapsed()) * 1e-9);
    state.counters["items"] = double(bank.platine->Bauteile.size());
  }
}

// The front-panel elements of a project as a load makes them: each one added
// to a shown surface, then the stored stacking order put back.
void ElementeLaden(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    QWidget fenster;
    fenster.resize(800, 600);
    auto* design = new TDesign(&fenster);
    design->setGeometry(0, 0, 800, 600);
    fenster.show();
    QCoreApplication::processEvents();
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < n; ++i) {
      TFP_Element* e = design->AddElement(QStringLiteral("TPLED"));
      e->move(10 * (i % 70), 10 * (i / 70) % 500);
      e->ElementNummer = i + 1;
    }
    design->RestoreZOrder();
    state.SetIterationTime(double(uhr.nsecsElapsed()) * 1e-9);
  }
}

void Alle(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(3000)->Arg(10000)->Arg(100000);
  b->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
}  // namespace

BENCHMARK_CAPTURE(Schritt, Laden, Nichts, Nichts, true)->Apply(Alle);
BENCHMARK_CAPTURE(Schritt, AllesZiehen, Nichts, MarkiereAlleZiehe, false)->Apply(Alle);
BENCHMARK_CAPTURE(Schritt, Normalisieren, MarkiereAlleZiehe,
                  [](TPlatine& p, const TSchaltung&) { p.EndDrag(Qt::LeftButton); }, false)
    ->Apply(Alle);
BENCHMARK_CAPTURE(Schritt, AllesLoeschen, Nichts, LoescheAlle, false)->Apply(Alle);
BENCHMARK_CAPTURE(Schritt, Speichern, Nichts, Speichere, false)->Apply(Alle);
BENCHMARK_CAPTURE(Schritt, Umnummerieren, MarkiereJedesZweite, LoescheMarkierte, false)->Apply(Alle);
BENCHMARK_CAPTURE(Schritt, Einfuegen, KopiereAlle, FuegeEin, false)->Apply(Alle);
BENCHMARK_CAPTURE(Schritt, Zeichnen, Nichts, Zeichne, false)->Apply(Alle);
BENCHMARK(ElementeLaden)->Arg(1000)->Arg(3000)->Arg(10000)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(LadenVielePins)->Arg(10)->Arg(100)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterClass<TSegment>();
  RegisterClass<TGrundBT>();
  RegisterGatter();
  RegisterElementKlassen();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
