#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "Gatter.h"
#include "Platine.h"

// Passes of circuits of inverters, run as the main window's loop runs them:
// one pass after the other, window messages every 17th pass, and the 50 ms
// tick with its state redraw.

namespace {
template <class T>
T* Setze(TPlatine& p, int x, int y) {
  auto* b = new T;
  b->X = x;
  b->Y = y;
  b->LayoutPins();
  p.Append(b);
  p.CreatePinStubs(b);
  return b;
}

QPoint Ein(const TIOBauteil* b) { return {b->Eingaenge[0]->X, b->Eingaenge[0]->Y}; }
QPoint Aus(const TIOBauteil* b) { return {b->Ausgaenge[0]->X, b->Ausgaenge[0]->Y}; }

// An inverter whose output runs back to its own input toggles every pass.
TBTInverter* Kippstufe(TPlatine& p) {
  auto* t = Setze<TBTInverter>(p, 0, 0);
  const QPoint e = Ein(t), a = Aus(t);
  const QPoint e2(e.x(), e.y() - 60), a2(a.x(), a.y() - 60);
  p.NewSegment(e, e2);
  p.NewSegment(e2, a2);
  p.NewSegment(a2, a);
  return t;
}

// The toggling inverter feeds n inverters whose inputs hang on one bus.
void Faecher(TPlatine& p, int n) {
  QPoint letzter = Aus(Kippstufe(p));
  for (int k = 0; k < n; ++k) {
    auto* g = Setze<TBTInverter>(p, letzter.x() + 40, 100 + 100 * k);
    p.NewSegment(letzter, Ein(g));
    letzter = Ein(g);
  }
}

// The toggling inverter feeds a chain of n inverters, each driving the next.
void Kette(TPlatine& p, int n) {
  QPoint letzter = Aus(Kippstufe(p));
  for (int k = 0; k < n; ++k) {
    auto* g = Setze<TBTInverter>(p, 280 + 280 * k, 0);
    p.NewSegment(letzter, Ein(g));
    letzter = Aus(g);
  }
}

struct TBank {
  QWidget ansicht;  // stands for the sheets' scroll box
  TPlatine* platine;
  TBank() : platine(new TPlatine(&ansicht)) { ansicht.resize(800, 600); }
  ~TBank() { delete platine; }
};

void Lauf(benchmark::State& state, void (*aufbau)(TPlatine&, int), bool zustand) {
  const int n = int(state.range(0));
  TBank bank;
  TPlatine& p = *bank.platine;
  aufbau(p, n);
  p.Zustandsanzeige = zustand;
  p.PrepareRun();
  if (p.Kurzschluss) {
    state.SkipWithError("short circuit");
    return;
  }
  if (zustand) bank.ansicht.show();
  p.Laeuft = true;

  // The rate of the first second decides how often the passes redraw the state.
  QElapsedTimer uhr;
  uhr.start();
  int probe = 0;
  while (uhr.elapsed() < 100 || probe < 20) {
    p.Step();
    ++probe;
  }
  p.ErsteSekundeRate = std::max(1, int(probe * 1000LL / std::max<qint64>(1, uhr.elapsed())));
  p.Durchlaeufe = 0;

  int ticks = 0;
  QTimer tick;
  tick.setInterval(50);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (++ticks >= 20) {
      ticks = 0;
      p.Durchlaeufe = 0;
    }
    p.Tick();
  });
  tick.start();

  for (auto _ : state) {
    p.Step();
    if (p.Durchlaeufe % 17 == 0) QCoreApplication::processEvents();
  }
  tick.stop();
  p.StopRun();
  p.Laeuft = false;

  state.counters["passes/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["s/eval"] = benchmark::Counter(double(n + 1), benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
}  // namespace

// The fan-out also at the sizes that bench/logisim-vergleich.sh compares.
BENCHMARK_CAPTURE(Lauf, Faecher, Faecher, false)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_CAPTURE(Lauf, Kette, Kette, false)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_CAPTURE(Lauf, Faecher_Zustand, Faecher, true)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_CAPTURE(Lauf, Kette_Zustand, Kette, true)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
