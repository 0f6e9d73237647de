#include <algorithm>
#include <cstdint>
#include <utility>

#include "HardwareLauf.h"
#include "MakroLauf.h"
#include "Platine.h"

// The run of a circuit: preparing the sheets, the passes, the timer tick, the
// state display and the stop.

namespace {
// Stands in the driver cache for a net that was searched and has no driver.
const TSignal kOhneTreiber = 0.0L;

TMakroLauf* AlsMakro(TBauteil* b) { return b->IstMakro ? dynamic_cast<TMakroLauf*>(b) : nullptr; }
THardwareLauf* AlsHardware(TBauteil* b) { return b->IstHardware ? dynamic_cast<THardwareLauf*>(b) : nullptr; }

// The net of a pin; 0 for a pin without a stub, which is on no net.
int NetzAn(const TAnschluss& pin) { return pin.Segment ? pin.Segment->Netz : 0; }

// The root and every macro sheet below it whose run lists belong to this run.
template <class F>
void FuerAktuelle(TPlatine& p, F&& f) {
  f(p);
  if (!p.ListenAktuell) return;
  for (TMakroLauf* m : p.MakroListe)
    if (TPlatine* innen = m->InnenPlatine(); innen && innen->ListenAktuell) FuerAktuelle(*innen, f);
}

struct TEltern {
  TPlatine* platine = nullptr;
  TMakroLauf* makro = nullptr;
};

// The sheet that holds the macro of an inner sheet, found through this run's lists.
TEltern FindeEltern(TPlatine& innen) {
  TEltern e;
  if (&innen == innen.Wurzel) return e;
  FuerAktuelle(*innen.Wurzel, [&](TPlatine& p) {
    if (!p.ListenAktuell) return;
    for (TMakroLauf* m : p.MakroListe)
      if (m->InnenPlatine() == &innen) e = {&p, m};
  });
  return e;
}

// Pin k of a macro as its macro pins number them: inputs from 1, then the outputs.
const TAnschluss* MakroAnschluss(const TIOBauteil& makro, int k) {
  if (k >= 1 && k <= int(makro.Eingaenge.size())) return makro.Eingaenge[size_t(k - 1)].get();
  int j = k - int(makro.Eingaenge.size()) - 1;
  if (j >= 0 && j < int(makro.Ausgaenge.size())) return makro.Ausgaenge[size_t(j)].get();
  return nullptr;
}

void NetzSetzen(const std::vector<TSegment*>& segmente, int von, int nach) {
  for (TSegment* s : segmente)
    if (s->Netz == von) s->Netz = nach;
}

void NetzIndexAufbauen(TPlatine& p) {
  p.NetzIndex.clear();
  for (TIOBauteil* b : p.BerechneListe) {
    // A plain item takes part in the search only with its outputs; a macro or
    // a macro pin leads on to another sheet from any of its pins.
    const bool schlicht = !b->IstMakro && !b->IstMakroPin;
    if (!schlicht)
      for (auto& pin : b->Eingaenge)
        if (int n = NetzAn(*pin)) p.NetzIndex.emplace_back(n, b);
    for (auto& pin : b->Ausgaenge)
      if (int n = NetzAn(*pin)) p.NetzIndex.emplace_back(n, b);
  }
  std::stable_sort(p.NetzIndex.begin(), p.NetzIndex.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  p.NetzIndex.erase(std::unique(p.NetzIndex.begin(), p.NetzIndex.end()), p.NetzIndex.end());
}

// One search for the outputs on a net, across macro boundaries. Every sheet is
// searched once and wholly for the net, so a second output cannot hide behind
// a first one found elsewhere.
struct TTreiberSuche {
  int netz = 0;
  const TSignal* erster = nullptr;
  const TSignal* letzter = nullptr;
  bool kurzschluss = false;
  std::vector<TPlatine*> besucht;

  void Gefunden(const TSignal* d) {
    if (!erster)
      erster = d;
    else if (d != erster)
      kurzschluss = true;
    letzter = d;
  }

  void Durchsuche(TPlatine& p) {
    if (std::find(besucht.begin(), besucht.end(), &p) != besucht.end()) return;
    besucht.push_back(&p);
    auto [von, bis] = std::equal_range(p.NetzIndex.begin(), p.NetzIndex.end(), std::pair<int, TIOBauteil*>(netz, nullptr),
                                       [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto it = von; it != bis; ++it) {
      TIOBauteil* b = it->second;
      if (b->IstMakro) {
        TMakroLauf* m = AlsMakro(b);
        TPlatine* innen = m ? m->InnenPlatine() : nullptr;
        if (innen && innen->ListenAktuell) Durchsuche(*innen);
      } else if (b->IstMakroPin) {
        if (TPlatine* eltern = FindeEltern(p).platine) Durchsuche(*eltern);
      } else {
        for (size_t j = 0; j < b->Ausgaenge.size() && j < b->Ausgangswerte.size(); ++j)
          if (NetzAn(*b->Ausgaenge[j]) == netz) Gefunden(&b->Ausgangswerte[j]);
      }
    }
  }
};
}  // namespace

void TPlatine::PrepareRun() {
  Kurzschluss = false;
  NaechstesNetz = 1;
  ErsteSekundeRate = 0;
  TreiberCache.clear();
  MarkiereAlle(false);
  BuildRunLists();
  // Sized anew: the number of nets changes from run to run.
  TreiberCache.assign(size_t(NaechstesNetz) + 1, nullptr);
  // Before the drivers are searched, so every input is bound to the output's place in the run storage.
  FuerAktuelle(*this, [](TPlatine& p) {
    if (p.ListenAktuell) p.VerlegeAusgaenge();
  });
  FuerAktuelle(*this, [](TPlatine& p) {
    if (p.ListenAktuell) NetzIndexAufbauen(p);
  });
  ResolveDrivers();
  FuerAktuelle(*this, [](TPlatine& p) { std::vector<std::pair<int, TIOBauteil*>>().swap(p.NetzIndex); });
  FuerAktuelle(*this, [](TPlatine& p) {
    if (p.ListenAktuell) p.BaueProgramm();
  });
}

void TPlatine::VerlegeAusgaenge() {
  size_t n = 0;
  for (TIOBauteil* b : BerechneListe) n += b->Ausgangswerte.size();
  std::vector<TSignal> neu(n);
  size_t k = 0;
  for (TIOBauteil* b : BerechneListe) {
    b->Ausgangswerte.Verlegen(neu.data() + k);
    k += b->Ausgangswerte.size();
  }
  LaufAusgaenge.swap(neu);
}

namespace {
// An unconnected logic input reads high.
const TSignal kOffenHoch = 5.0L;

bool RegelWert(TPassArt art, uint32_t hoch, uint32_t n) {
  switch (art) {
    case TPassArt::Und: return hoch == n;
    case TPassArt::Oder: return hoch > 0;
    case TPassArt::Exor: return (hoch & 1u) != 0;
    case TPassArt::Aufruf: break;
  }
  return false;
}

// One pass over the steps; the flag is read again after every call, since a
// device that waits may stop the run from inside its pass. Between two calls
// only the logic steps write, so the level of the output written last and of
// the value read last are known without reading them again: a chain of gates
// does not wait for its own store, and a fan-out reads its source once.
void Durchlaufe(const TPassSchritt* t, const TPassSchritt* ende, TSignal* aus, const bool& aktuell) {
  const TSignal* zuletzt = nullptr;
  const TSignal* gelesen = nullptr;
  bool zuletztHoch = false, gelesenHoch = false;
  for (; t != ende; ++t) {
    if (t->Art == TPassArt::Aufruf) {
      t->Bauteil->Berechne();
      if (!aktuell) return;
      zuletzt = gelesen = nullptr;
      aus += t->AusAnz;
      continue;
    }
    bool hoch;
    if (t->N == 1) {
      const TSignal* q = t->Ein1;
      if (q == zuletzt) {
        hoch = zuletztHoch;
      } else {
        if (q != gelesen) {
          gelesen = q;
          gelesenHoch = PegelHoch(*q);
        }
        hoch = gelesenHoch;
      }
      hoch = hoch != t->Negiert;
    } else {
      uint32_t h = 0;
      for (uint32_t k = 0; k < t->N; ++k) {
        const TSignal* q = t->Ein[k];
        if (q == zuletzt) {
          h += zuletztHoch ? 1u : 0u;
        } else {
          if (q != gelesen) {
            gelesen = q;
            gelesenHoch = PegelHoch(*q);
          }
          h += gelesenHoch ? 1u : 0u;
        }
      }
      hoch = RegelWert(t->Art, h, t->N) != t->Negiert;
    }
    SetzePegel(*aus, hoch);
    if (aus == gelesen) gelesenHoch = hoch;
    zuletzt = aus;
    zuletztHoch = hoch;
    aus += t->AusAnz;
  }
}
}  // namespace

void TPlatine::BaueProgramm() {
  Passprogramm.clear();
  PassEingaenge.clear();
  size_t eingaenge = 0;
  for (TIOBauteil* b : BerechneListe) eingaenge += b->Quellen.size();
  // Reserved once: the steps point into it.
  PassEingaenge.reserve(eingaenge);
  Passprogramm.reserve(BerechneListe.size());
  size_t aus = 0;
  for (TIOBauteil* b : BerechneListe) {
    TPassSchritt s;
    s.AusAnz = uint16_t(b->Ausgangswerte.size());
    bool negiert = false;
    const TPassArt art = b->PassRegel(negiert);
    const size_t n = b->Quellen.size();
    // The rule writes where the run storage keeps the component's first output.
    const bool amPlatz = !b->Ausgangswerte.empty() && b->Ausgangswerte.data() == LaufAusgaenge.data() + aus;
    aus += b->Ausgangswerte.size();
    if (art != TPassArt::Aufruf && amPlatz && n >= 1 && n == size_t(b->EingangsAnz)) {
      s.Art = art;
      s.Negiert = negiert;
      s.N = uint32_t(n);
      if (n == 1) {
        s.Ein1 = b->Quellen[0] ? b->Quellen[0] : &kOffenHoch;
      } else {
        const size_t von = PassEingaenge.size();
        for (const TSignal* q : b->Quellen) PassEingaenge.push_back(q ? q : &kOffenHoch);
        s.Ein = PassEingaenge.data() + von;
      }
    } else {
      s.Bauteil = b;
    }
    Passprogramm.push_back(s);
  }
  ProgrammAktuell = true;
}

void TPlatine::BuildRunLists() {
  TPlatine* root = Wurzel;
  ListenAktuell = false;
  ProgrammAktuell = false;
  Sichtbar.Gueltig = false;
  NumberNets();
  BerechneListe.clear();
  TimerListe.clear();
  MakroListe.clear();
  SegmentListe.clear();
  std::vector<THardwareLauf*> hardware;
  for (TBauteil* b : Bauteile) {
    if (THardwareLauf* hw = AlsHardware(b)) {
      hw->SetWarteCallback([root] { root->Step(); });
      hardware.push_back(hw);
    }
    if (b->IstIOBauteil) BerechneListe.push_back(static_cast<TIOBauteil*>(b));
    if (b->MitTimer) TimerListe.push_back(b);
    if (TMakroLauf* m = AlsMakro(b)) {
      MakroListe.push_back(m);
      const TIOBauteil& io = m->MakroBauteil();
      m->EingangsTreiber.assign(size_t(io.EingangsAnz), nullptr);
      m->AusgangsTreiber.assign(size_t(io.AusgangsAnz), nullptr);
      // Passes that a waiting device runs from here on must not reach lists
      // of an earlier run, whose items may be gone.
      if (TPlatine* innen = m->InnenPlatine()) innen->ListenAktuell = false;
    }
    if (auto* s = dynamic_cast<TSegment*>(b)) {
      SegmentListe.push_back(s);
      s->Treiber = nullptr;
    }
    b->Zustandsanzeige = root->Zustandsanzeige;
    b->NeuZeichnen = false;
  }
  ListenAktuell = true;
  for (THardwareLauf* hw : hardware) hw->SimVorbereiten();
  // By index: a start operation may step the circuit (a device that waits).
  for (size_t i = 0; i < BerechneListe.size(); ++i) BerechneListe[i]->SimStart();
  for (size_t i = 0; i < MakroListe.size(); ++i)
    if (TPlatine* innen = MakroListe[i]->InnenPlatine()) innen->BuildRunLists();
}

void TPlatine::NumberNets() {
  std::vector<TSegment*> segmente;
  for (TBauteil* b : Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(b)) {
      s->Netz = 0;
      segmente.push_back(s);
    }
  // End points sorted by place, so the segments that meet at a point are found
  // without comparing every pair.
  std::vector<std::pair<uint64_t, uint32_t>> enden;
  enden.reserve(segmente.size() * 2);
  for (uint32_t i = 0; i < segmente.size(); ++i) {
    enden.emplace_back(PunktSchluessel(segmente[i]->Anfang()), i);
    if (segmente[i]->Ende() != segmente[i]->Anfang()) enden.emplace_back(PunktSchluessel(segmente[i]->Ende()), i);
  }
  std::sort(enden.begin(), enden.end());

  const int first = Wurzel->NaechstesNetz;
  int n = first;
  std::vector<uint32_t> stapel;
  for (uint32_t start = 0; start < segmente.size(); ++start) {
    if (segmente[start]->Netz != 0) continue;
    segmente[start]->Netz = n;
    stapel.push_back(start);
    while (!stapel.empty()) {
      TSegment* s = segmente[stapel.back()];
      stapel.pop_back();
      for (QPoint p : {s->Anfang(), s->Ende()}) {
        const uint64_t k = PunktSchluessel(p);
        auto it = std::lower_bound(enden.begin(), enden.end(), std::pair<uint64_t, uint32_t>(k, 0));
        for (; it != enden.end() && it->first == k; ++it)
          if (segmente[it->second]->Netz == 0) {
            segmente[it->second]->Netz = n;
            stapel.push_back(it->second);
          }
      }
    }
    ++n;
  }
  Wurzel->NaechstesNetz = n;
  JoinMacroNets(first);
}

void TPlatine::JoinMacroNets(int first) {
  TEltern e = FindeEltern(*this);
  if (!e.platine || !e.makro) return;
  const TIOBauteil& makro = e.makro->MakroBauteil();
  std::vector<TSegment*> eigene;
  for (TBauteil* b : Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(b)) eigene.push_back(s);
  for (TBauteil* b : Bauteile) {
    if (!b->IstIOBauteil || !b->IstMakroPin) continue;
    auto* pin = static_cast<TIOBauteil*>(b);
    if (pin->Eingaenge.empty()) continue;
    const int innen = NetzAn(*pin->Eingaenge[0]);
    const TAnschluss* aussen = MakroAnschluss(makro, pin->Nummer);
    const int c = aussen ? NetzAn(*aussen) : 0;
    if (innen == 0 || c == 0 || innen == c) continue;
    if (innen < first) {
      // The inner net already carries an outer number through another macro
      // pin: the outer net c joins it, on every sheet that carries c, not only
      // on the parent, or the net would fall apart.
      FuerAktuelle(*Wurzel, [&](TPlatine& p) {
        if (p.ListenAktuell) NetzSetzen(p.SegmentListe, c, innen);
      });
      NetzSetzen(eigene, c, innen);
    } else {
      NetzSetzen(eigene, innen, c);
    }
  }
}

void TPlatine::ResolveDrivers() {
  BindInputs();
  CheckOutputs();
  for (TSegment* s : SegmentListe)
    if (!s->Treiber) s->Treiber = FindDriver(s->Netz);
  for (TMakroLauf* m : MakroListe)
    if (TPlatine* innen = m->InnenPlatine(); innen && innen->ListenAktuell) innen->ResolveDrivers();
}

void TPlatine::BindInputs() {
  for (TIOBauteil* b : BerechneListe) {
    if (b->IstMakroPin) continue;
    if (b->IstMakro) {
      if (TMakroLauf* m = AlsMakro(b)) {
        for (size_t i = 0; i < b->Eingaenge.size() && i < m->EingangsTreiber.size(); ++i)
          m->EingangsTreiber[i] = FindDriver(NetzAn(*b->Eingaenge[i]));
        for (size_t j = 0; j < b->Ausgaenge.size() && j < m->AusgangsTreiber.size(); ++j)
          m->AusgangsTreiber[j] = FindDriver(NetzAn(*b->Ausgaenge[j]));
      }
      continue;
    }
    for (size_t i = 0; i < b->Eingaenge.size() && i < b->Quellen.size(); ++i)
      b->Quellen[i] = FindDriver(NetzAn(*b->Eingaenge[i]));
  }
}

void TPlatine::CheckOutputs() {
  for (TIOBauteil* b : BerechneListe) {
    if (b->IstMakro || b->IstMakroPin) continue;
    for (size_t j = 0; j < b->Ausgaenge.size() && j < b->Ausgangswerte.size(); ++j) {
      const int n = NetzAn(*b->Ausgaenge[j]);
      if (n == 0) continue;
      // Whatever the cache holds, the driver of an output's net is that output.
      if (FindDriver(n) != &b->Ausgangswerte[j]) Wurzel->Kurzschluss = true;
      if (Wurzel->Kurzschluss) return;
    }
  }
}

const TSignal* TPlatine::FindDriver(int net) {
  if (net <= 0) return nullptr;
  TPlatine& root = *Wurzel;
  std::vector<const TSignal*>& cache = root.TreiberCache;
  const bool cachebar = size_t(net) < cache.size();
  if (cachebar && cache[size_t(net)]) return cache[size_t(net)] == &kOhneTreiber ? nullptr : cache[size_t(net)];
  TTreiberSuche suche;
  suche.netz = net;
  suche.Durchsuche(*this);
  if (suche.kurzschluss) root.Kurzschluss = true;
  if (cachebar) cache[size_t(net)] = suche.letzter ? suche.letzter : &kOhneTreiber;
  return suche.letzter;
}

void TPlatine::Step() {
  if (!ListenAktuell) return;
  TPlatine& root = *Wurzel;
  if (this == &root) ++Durchlaeufe;
  {
    struct Tiefe {
      int& n;
      explicit Tiefe(int& t) : n(++t) {}
      ~Tiefe() { --n; }
    } tiefe(root.Passtiefe);
    // By index and checking the flag after every item: a device that waits
    // steps the circuit again from inside its pass, and a stop may come
    // through then. Before the pass program is built (a device that waits
    // while the run starts) every component is called.
    if (ProgrammAktuell)
      Durchlaufe(Passprogramm.data(), Passprogramm.data() + Passprogramm.size(), LaufAusgaenge.data(), ListenAktuell);
    else
      for (size_t i = 0; i < BerechneListe.size() && ListenAktuell; ++i) BerechneListe[i]->Berechne();
    for (size_t i = 0; i < MakroListe.size() && ListenAktuell; ++i)
      if (TPlatine* innen = MakroListe[i]->InnenPlatine()) innen->Step();
  }
  if (root.Zustandsanzeige && root.ErsteSekundeRate > 60 && ListenAktuell && isVisible() &&
      root.Durchlaeufe % (root.ErsteSekundeRate / 57) == 0)
    RedrawState();
}

void TPlatine::Tick() {
  if (!ListenAktuell) return;
  for (size_t i = 0; i < TimerListe.size() && ListenAktuell; ++i) TimerListe[i]->TimerTick();
  for (size_t i = 0; i < MakroListe.size() && ListenAktuell; ++i)
    if (TPlatine* innen = MakroListe[i]->InnenPlatine()) innen->Tick();
  if (ListenAktuell && isVisible() && Wurzel->Zustandsanzeige) RedrawState();
}

TRect TPlatine::SichtbarerBereich() const {
  const QRect v = visibleRegion().boundingRect();
  if (v.isEmpty()) return {};
  const QPoint a = ClientToLogical(v.topLeft()), b = ClientToLogical(v.bottomRight() + QPoint(1, 1));
  return TRect(a.x(), a.y(), b.x(), b.y()).Normalized();
}

const TPlatine::TSichtbar* TPlatine::SichtbareTeile(const TRect& bereich) {
  if (!ListenAktuell || !Wurzel->Laeuft) {
    Sichtbar.Gueltig = false;
    return nullptr;
  }
  if (Sichtbar.Gueltig && Sichtbar.Bereich == bereich) return &Sichtbar;
  Sichtbar.Gueltig = true;
  Sichtbar.Bereich = bereich;
  Sichtbar.Teile.clear();
  Sichtbar.Segmente.clear();
  Sichtbar.Berechne.clear();
  for (TBauteil* b : Bauteile) {
    // A free text measures its box when it is painted, so it is always listed.
    const bool text = !b->IstIOBauteil && !dynamic_cast<TSegment*>(b);
    if (!text && !b->GetBounds().Normalized().Inflated(1, 1).Intersects(bereich)) continue;
    Sichtbar.Teile.push_back(b);
    if (auto* s = dynamic_cast<TSegment*>(b)) Sichtbar.Segmente.push_back(s);
  }
  for (TIOBauteil* b : BerechneListe)
    if (b->GetBounds().Normalized().Inflated(1, 1).Intersects(bereich)) Sichtbar.Berechne.push_back(b);
  return &Sichtbar;
}

void TPlatine::RedrawState() {
  // Past this many changed items one repaint of the view is cheaper than many
  // small regions.
  constexpr int kEinzeln = 64;
  int geaendert = 0;
  auto neu = [&](TBauteil* b) {
    if (++geaendert <= kEinzeln) RedrawBauteil(b);
  };
  // Only what can be seen is compared; an item that comes into view is
  // compared then and redrawn if its level changed meanwhile.
  const TSichtbar* sichtbar = SichtbareTeile(SichtbarerBereich());
  const std::vector<TSegment*>& segmente = sichtbar ? sichtbar->Segmente : SegmentListe;
  const std::vector<TIOBauteil*>& bauteile = sichtbar ? sichtbar->Berechne : BerechneListe;
  for (TSegment* s : segmente) {
    const bool hoch = !s->Treiber || *s->Treiber >= 2.5L;
    if (hoch == s->Pegel) continue;
    s->Pegel = hoch;
    if (s->IstPinStub())
      s->Besitzer->NeuZeichnen = true;
    else
      neu(s);
  }
  // A component paints its pins in level colours itself while its state display is on.
  for (TIOBauteil* b : bauteile)
    if (b->NeuZeichnen) {
      b->NeuZeichnen = false;
      neu(b);
    }
  if (geaendert > kEinzeln && !ZeichnenUnterdrueckt) update();
}

void TPlatine::StopRun() {
  // Only lists of this run are walked; the flag also ends a pass that a
  // waiting device left suspended.
  if (!ListenAktuell) return;
  ListenAktuell = false;
  for (size_t i = 0; i < BerechneListe.size(); ++i) BerechneListe[i]->SimStop();
  ProgrammAktuell = false;
  Sichtbar.Gueltig = false;
  for (size_t i = 0; i < MakroListe.size(); ++i)
    if (TPlatine* innen = MakroListe[i]->InnenPlatine()) innen->StopRun();
}

void TPlatine::SetZustandsanzeige(bool m) {
  for (TBauteil* b : Bauteile) {
    b->NeuZeichnen = false;
    b->Zustandsanzeige = m;
  }
  if (isVisible() && !ZeichnenUnterdrueckt) update();
  if (!ListenAktuell) return;
  for (TMakroLauf* mk : MakroListe)
    if (TPlatine* innen = mk->InnenPlatine()) innen->SetZustandsanzeige(m);
}
