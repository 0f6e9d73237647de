/*
 * Applies the same seeded random edits to two sheets and compares a text dump of both after each
 * step. One sheet edits through its own operations; the other is driven by Regeln, which fills the
 * work list itself and asks the sheet only for small steps. Paar holds both and draws each random
 * value once for the two, so an index into one item list names the counterpart in the other. A
 * wire edit gathers pieces on the work list, merges, splits, sets dots and pins, then clears the
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "SheetHelper.h"

// The sheet's wire operations against the rules written out as plainly as
// they read: every search a scan over the work list or the items, every
// removal one at a time. Random edits of small, crowded circuits must leave
// both sheets with the same items in the same order, the same dots, marks,
// numbers and pin connections.

namespace {

class TZweitesGatter : public TGrundBT {
  DECLARE_CLASS(TZweitesGatter, TGrundBT)
};

// Gives nullptr for a plain wire, which has no owner, and for a PinIndex outside the owner's list;
// callers use that to skip pieces that are not stubs.
TAnschluss* PinOf(const TSegment* stub) {
  if (!stub->Besitzer) return nullptr;
  auto& pins = stub->IstEingang ? stub->Besitzer->Eingaenge : stub->Besitzer->Ausgaenge;
  if (stub->PinIndex < 0 || size_t(stub->PinIndex) >= pins.size()) return nullptr;
  return pins[size_t(stub->PinIndex)].get();
}

// The result keeps the order of Bauteile. That order passes on to the work list and so decides
// which piece of a pair is taken first.
std::vector<TSegment*> Segments(const TPlatine& p) {
  std::vector<TSegment*> out;
  for (TBauteil* b : p.Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(b)) out.push_back(s);
  return out;
}

// The rules, on the sheet's own items and work list and with its single-step
// operations (new segment, merge two, split one, remove one).
class Regeln {
 public:
  explicit Regeln(TPlatine& p) : p_(p) {}

  // Counts pieces, not ends, so a zero-length piece at q counts once. Only the work list is seen:
  // whatever meets at q must have been collected before.
  int EndCount(QPoint q) const {
    return int(std::count_if(p_.Arbeitsliste.begin(), p_.Arbeitsliste.end(),
                             [q](const TSegment* s) { return s->Anfang() == q || s->Ende() == q; }));
  }

  // Needs a shared stretch of more than zero length. On one line, 1000-1200 and 1100-1300 overlap
  // since 1100 < 1200; 1000-1100 and 1100-1200 only touch, since 1100 < 1100 fails. A zero-length
  // piece therefore overlaps nothing.
  bool Ueberlappen(const TSegment* s, const TSegment* t) const {
    auto lo = [](int a, int b) { return std::min(a, b); };
    auto hi = [](int a, int b) { return std::max(a, b); };
    if (s->IstVertikal())
      return t->IstVertikal() && s->X1 == t->X1 && hi(lo(s->Y1, s->Y2), lo(t->Y1, t->Y2)) < lo(hi(s->Y1, s->Y2), hi(t->Y1, t->Y2));
    return s->Y1 == s->Y2 && t->Y1 == t->Y2 && s->Y1 == t->Y1 &&
           hi(lo(s->X1, s->X2), lo(t->X1, t->X2)) < lo(hi(s->X1, s->X2), hi(t->X1, t->X2));
  }

  // Overlapping parallel pieces merge whatever else meets them, so no wire lies doubled. Pieces
  // that merely touch merge only at a free point, and pin stubs stay out of it altogether.
  bool MayMerge(const TSegment* s, const TSegment* t) const {
    if (s->IstVertikal() != t->IstVertikal()) return false;
    if (s->IstPinStub() || t->IstPinStub()) return false;
    if (Ueberlappen(s, t)) return true;
    // The count includes s and t: two pieces end to end give 2 and may merge, a third ending there
    // gives 3 and keeps them apart. A further piece running through q counts as two ends, as if it
    // were already cut there.
    auto free = [&](QPoint q) {
      int n = EndCount(q);
      for (const TSegment* u : p_.Arbeitsliste)
        if (u != s && u != t && u->LiegtInnen(q)) n += 2;
      return n < 3;
    };
    QPoint sa = s->Anfang(), se = s->Ende(), ta = t->Anfang(), te = t->Ende();
    return (sa == te && free(sa)) || (se == ta && free(se)) || (sa == ta && free(sa)) || (se == te && free(se)) ||
           (s->LiegtInnen(ta) && free(ta)) || (s->LiegtInnen(te) && free(te)) || (t->LiegtInnen(sa) && free(sa)) ||
           (t->LiegtInnen(se) && free(se));
  }

  // Leaves out s itself and the marked pieces. Callers that want s on the list add it afterwards;
  // DetachMarkedWires does not, so its counts come out as if the marked pieces were gone.
  void CollectTouching(TSegment* s) {
    for (TSegment* t : Segments(p_))
      if (t != s && !t->Markiert && TPlatine::Touches(s, t)) p_.AddToWork(t);
  }

  // Each pair (i, j > i) of the work list with an unmarked piece in turn,
  // from the start again after every change.
  template <class F>
  void JedesPaarBisNichtsMehr(F aendere) {
    // aendere returns true once it has altered something. The indices may then no longer fit the
    // list, so both loops stop and the scan begins anew; it ends after one full pass without a
    // change.
    bool geaendert = true;
    while (geaendert) {
      geaendert = false;
      auto& w = p_.Arbeitsliste;
      // Written as i + 1 < size because size - 1 would wrap around on an empty list.
      for (size_t i = 0; i + 1 < w.size() && !geaendert; ++i)
        for (size_t j = i + 1; j < w.size() && !geaendert; ++j)
          if (!(w[i]->Markiert && w[j]->Markiert)) geaendert = aendere(w[i], w[j]);
    }
  }

  void MergeCollinear() {
    JedesPaarBisNichtsMehr([&](TSegment* s, TSegment* t) {
      if (!MayMerge(s, t)) return false;
      p_.MergeSegments(s, t);
      return true;
    });
  }

  void SplitAtJunctions() {
    JedesPaarBisNichtsMehr([&](TSegment* s, TSegment* t) {
      bool split = false;
      // The first two rounds test s against the ends of t, the last two t against the ends of s.
      // Two wires that cross without an end at the crossing stay whole.
      for (int k = 0; k < 4; ++k) {
        TSegment* a = k < 2 ? s : t;
        QPoint q = k == 0 ? t->Anfang() : k == 1 ? t->Ende() : k == 2 ? s->Anfang() : s->Ende();
        if (a->LiegtInnen(q)) {
          p_.SplitSegment(a, q);
          split = true;
        }
      }
      return split;
    });
  }

  void JunctionDots() {
    for (TSegment* s : p_.Arbeitsliste) {
      auto dot = [this](QPoint q, bool current) {
        int n = EndCount(q);
        // A single end keeps its dot: it may belong to a junction whose other wires do not touch
        // the edited piece and so are not on the list.
        return n > 2 ? true : (n == 2 ? false : current);
      };
      s->PunktAnfang = dot(s->Anfang(), s->PunktAnfang);
      s->PunktEnde = dot(s->Ende(), s->PunktEnde);
    }
  }

  void ConnectPins(bool connect) {
    for (TSegment* s : p_.Arbeitsliste) {
      TAnschluss* pin = PinOf(s);
      if (!pin) continue;
      // The stub itself is one of the ends counted at the pin, so a wire is there only from 2
      // upwards. Connecting only sets the flag and disconnecting only clears it; neither does the
      // other's work.
      int n = EndCount(s->Anfang());
      if (connect && n > 1) pin->Verbunden = true;
      if (!connect && n < 2) pin->Verbunden = false;
    }
  }

  void AddWire(QPoint a, QPoint b) {
    TSegment* s = p_.NewSegment(a, b);
    CollectTouching(s);
    // The new piece joins the list after its neighbours, and the pairs are tried in that order.
    p_.AddToWork(s);
    Normalform();
  }

  // Works outward from the marked pieces. With nothing marked the work list stays empty and no
  // wire changes.
  void NormalizeWires() {
    for (TSegment* s : Segments(p_))
      if (s->Markiert) {
        CollectTouching(s);
        p_.AddToWork(s);
      }
    Normalform();
  }

  void DetachMarkedWires() {
    std::vector<QPoint> verlassen;
    for (TSegment* s : Segments(p_)) {
      if (!s->Markiert) continue;
      // Only the unmarked neighbours are listed. The points the marked pieces leave are kept
      // aside, as the list can no longer tell them.
      CollectTouching(s);
      verlassen.push_back(s->Anfang());
      verlassen.push_back(s->Ende());
      s->PunktAnfang = s->PunktEnde = false;
      if (TAnschluss* pin = PinOf(s)) pin->Verbunden = false;
    }
    JunctionDots();
    // A single end that JunctionDots left alone loses its dot if a marked piece ended there. If
    // the stem of a T stays while both horizontal pieces go, its end counts 1 and was abandoned,
    // so the dot goes. Other single ends keep theirs.
    auto lone = [&](QPoint q) {
      return EndCount(q) < 2 && std::find(verlassen.begin(), verlassen.end(), q) != verlassen.end();
    };
    for (TSegment* s : p_.Arbeitsliste) {
      s->PunktAnfang = s->PunktAnfang && !lone(s->Anfang());
      s->PunktEnde = s->PunktEnde && !lone(s->Ende());
    }
    // What the departed wire held apart can now join: without its stem, 1000-1100 and 1100-1200
    // become 1000-1200.
    MergeCollinear();
    ConnectPins(false);
    p_.ClearWork();
  }

  // With every piece on the list the end counts are complete. Nothing is merged or split, so the
  // wires must already be in normal form.
  void RecomputeConnections() {
    for (TSegment* s : Segments(p_)) p_.AddToWork(s);
    JunctionDots();
    ConnectPins(true);
    p_.ClearWork();
  }

  // A drag of the marked items by d, as the mouse makes it.
  void Drag(QPoint d) {
    TRect moved = p_.MarkedBounds().Offset(d.x(), d.y());
    bool inside = moved.Left >= 0 && moved.Top >= 0 && moved.Right <= p_.Breite && moved.Bottom <= p_.Hoehe;
    if (inside && !d.isNull()) {
      // Must run before the move, while the marked pieces still touch the neighbours they leave. A
      // drag that is zero or would cross the sheet's edge skips both, but the wires are normalized
      // all the same.
      DetachMarkedWires();
      for (TBauteil* b : p_.Bauteile)
        if (b->Markiert) b->MoveBy(d);
    }
    NormalizeWires();
  }

  void DeleteMarked() {
    DetachMarkedWires();
    // Collected first because Entferne changes Bauteile. An entry may already have gone along with
    // an earlier one, so each pointer is looked up in the list before it is removed.
    std::vector<TBauteil*> marked;
    for (TBauteil* b : p_.Bauteile)
      if (b->Markiert) marked.push_back(b);
    for (TBauteil* b : marked)
      if (std::find(p_.Bauteile.begin(), p_.Bauteile.end(), b) != p_.Bauteile.end()) p_.Entferne(b);
  }

  void PinsChanging(TIOBauteil* item) {
    // Marking the stubs makes DetachMarkedWires treat them as pieces about to leave, whether or
    // not the component itself is marked.
    for (auto* list : {&item->Eingaenge, &item->Ausgaenge})
      for (auto& pin : *list)
        if (pin->Segment) pin->Segment->Markiert = true;
    DetachMarkedWires();
  }

  void PinsChanged(TIOBauteil* item) {
    p_.RemoveStubs(item);
    p_.CreatePinStubs(item);
    // Starts from marked pieces, so the marks on the stubs of an unmarked component are taken back
    // only afterwards.
    NormalizeWires();
    if (!item->Markiert)
      for (auto* list : {&item->Eingaenge, &item->Ausgaenge})
        for (auto& pin : *list)
          if (pin->Segment) pin->Segment->Markiert = false;
  }

  void MirrorMarked() {
    for (TBauteil* b : p_.Bauteile) {
      if (!b->Markiert || !b->IstIOBauteil) continue;
      auto* io = static_cast<TIOBauteil*>(b);
      // Comes first, while the old stubs still show which wires they touch. Verbunden is cleared
      // by hand below because ConnectPins(true) never resets it. Only the first marked component
      // in item order is mirrored.
      PinsChanging(io);
      p_.RemoveStubs(io);
      io->SetGespiegelt(!io->Gespiegelt);
      for (auto* list : {&io->Eingaenge, &io->Ausgaenge})
        for (auto& pin : *list) pin->Verbunden = false;
      p_.CreatePinStubs(io);
      NormalizeWires();
      return;
    }
  }

  // Numbers as a stream gives them: each item read after the ones before it.
  void NumberFrom(size_t first) {
    for (size_t i = first; i < p_.Bauteile.size(); ++i) {
      TBauteil* b = p_.Bauteile[i];
      if (!b->IstIOBauteil) continue;
      // Takes the highest number of the same class among the earlier items, including those
      // numbered in this loop. After #1 and #3 the next one becomes #4; the first of its class
      // becomes #1.
      int highest = 0;
      for (size_t k = 0; k < i; ++k)
        if (p_.Bauteile[k]->IstIOBauteil && qstrcmp(p_.Bauteile[k]->ClassName(), b->ClassName()) == 0)
          highest = std::max(highest, static_cast<TIOBauteil*>(p_.Bauteile[k])->Nummer);
      static_cast<TIOBauteil*>(b)->Nummer = highest + 1;
    }
  }

 private:
  // Dots and pins are counted from ends, so they follow the split: a stem meeting the middle of a
  // wire gives one end there before the cut and three after it. The list is cleared last because
  // all four steps read it.
  void Normalform() {
    MergeCollinear();
    SplitAtJunctions();
    JunctionDots();
    ConnectPins(true);
    p_.ClearWork();
  }
  TPlatine& p_;
};

std::vector<std::string> Dump(const TPlatine& p) {
  // Items are named by position, since pointers differ between the two sheets.
  auto index = [&](const TBauteil* b) {
    return int(std::find(p.Bauteile.begin(), p.Bauteile.end(), b) - p.Bauteile.begin());
  };
  std::vector<std::string> out;
  for (TBauteil* b : p.Bauteile) {
    std::ostringstream o;
    o << b->ClassName() << (b->Markiert ? " marked" : "");
    if (auto* s = dynamic_cast<TSegment*>(b)) {
      o << ' ' << (s->PunktAnfang ? "*" : "") << s->X1 << ',' << s->Y1 << '-' << s->X2 << ',' << s->Y2
        << (s->PunktEnde ? "*" : "");
      if (s->Besitzer) o << " stub of " << index(s->Besitzer) << (s->IstEingang ? " E" : " A") << s->PinIndex;
    } else if (b->IstIOBauteil) {
      auto* io = static_cast<TIOBauteil*>(b);
      o << ' ' << io->X << ',' << io->Y << " #" << io->Nummer << (io->Gespiegelt ? " mirrored" : "") << ' ';
      for (auto* list : {&io->Eingaenge, &io->Ausgaenge}) {
        o << '|';
        for (auto& pin : *list) o << (pin->Verbunden ? '1' : '0') << (pin->Segment ? index(pin->Segment) : -1) << ' ';
      }
    }
    out.push_back(o.str());
  }
  return out;
}

// One sheet that edits with its own operations, one that follows the rules.
struct Paar {
  TestSheet sheet, referenz;
  // Bound to the reference sheet when Paar is built, so it has to be declared after referenz.
  Regeln regeln{*referenz.sheet};
  std::mt19937 zufall;

  explicit Paar(unsigned seed) : zufall(seed) { RegisterClass<TZweitesGatter>(); }

  // The standard leaves the mapping of uniform_int_distribution open, so a seed repeats its edits
  // only with the same standard library.
  int Zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(zufall); }
  bool Wurf(int prozent) { return Zahl(1, 100) <= prozent; }
  QPoint Punkt() { return {800 + 20 * Zahl(0, 30), 800 + 20 * Zahl(0, 30)}; }

  void Bauteil() {
    QPoint at = Punkt();
    bool zweites = Wurf(40);
    int ein = Zahl(1, 3), aus = Zahl(0, 2);
    for (TestSheet* t : {&sheet, &referenz}) {
      TGrundBT* g = zweites ? new TZweitesGatter : new TGrundBT;
      g->X = at.x();
      g->Y = at.y();
      g->SetEingangsAnz(ein);
      g->SetAusgangsAnz(aus);
      t->sheet->CreatePinStubs(g);
      t->sheet->NeueNummer(g);
      // Marked for the moment so that NormalizeWires picks up its stubs. The handlers are attached
      // after the pin counts are set, so building does not trigger them.
      g->SetMarkiert(true);
      t->sheet->Append(g);
      if (t == &sheet) {
        g->OnPinsChanged = [this](TIOBauteil* b) { sheet.sheet->PinsChanged(b); };
        g->OnPinsChanging = [this](TIOBauteil* b) { sheet.sheet->PinsChanging(b); };
        t->sheet->NormalizeWires();
      } else {
        g->OnPinsChanged = [this](TIOBauteil* b) { regeln.PinsChanged(b); };
        g->OnPinsChanging = [this](TIOBauteil* b) { regeln.PinsChanging(b); };
        regeln.NormalizeWires();
      }
      t->sheet->MarkiereAlle(false);
    }
  }

  void Draht() {
    QPoint a = Punkt();
    // From 0 to 240, so zero-length wires occur too.
    int laenge = 20 * Zahl(0, 12);
    QPoint b = Wurf(50) ? a + QPoint(laenge, 0) : a + QPoint(0, laenge);
    if (Wurf(50)) std::swap(a, b);
    sheet.sheet->AddWire(a, b);
    regeln.AddWire(a, b);
  }

  void Markiere(int prozent) {
    std::vector<bool> wahl;
    // Drawn before either sheet is touched, so both get the same choice.
    for (size_t i = 0; i < sheet.sheet->Bauteile.size(); ++i) wahl.push_back(Wurf(prozent));
    for (TestSheet* t : {&sheet, &referenz}) {
      t->sheet->MarkiereAlle(false);
      std::vector<TBauteil*> items = t->sheet->Bauteile;
      for (size_t i = 0; i < items.size(); ++i)
        if (wahl[i]) t->sheet->Markiere(items[i], true);
    }
  }

  void Ziehe() {
    QPoint d(20 * Zahl(-6, 6), 20 * Zahl(-6, 6));
    // Stands in for the mouse press: with the anchor at the origin, the position d is also the
    // offset.
    sheet.sheet->Anker = {0, 0};
    sheet.sheet->Ziehen = true;
    sheet.sheet->MoveMarked(d);
    sheet.sheet->EndDrag(Qt::LeftButton);
    regeln.Drag(d);
  }

  void Loesche() {
    sheet.sheet->DeleteMarked();
    regeln.DeleteMarked();
  }

  void Anschluesse() {
    std::vector<size_t> bauteile;
    for (size_t i = 0; i < sheet.sheet->Bauteile.size(); ++i)
      if (sheet.sheet->Bauteile[i]->IstIOBauteil) bauteile.push_back(i);
    // Zahl(0, -1) would be an invalid range for the distribution.
    if (bauteile.empty()) return;
    size_t i = bauteile[size_t(Zahl(0, int(bauteile.size()) - 1))];
    int n = Zahl(1, 4);
    // The reference is changed by the same setter; its handlers lead to the rules instead of the
    // sheet's own operations.
    static_cast<TIOBauteil*>(sheet.sheet->Bauteile[i])->SetEingangsAnz(n);
    static_cast<TIOBauteil*>(referenz.sheet->Bauteile[i])->SetEingangsAnz(n);
  }

  void Spiegle() {
    sheet.sheet->MirrorMarked();
    regeln.MirrorMarked();
  }

  // Copy the marked items and place the copy a little away.
  void Einfuegen() {
    QPoint d(20 * Zahl(-8, 8), 20 * Zahl(-8, 8));
    sheet.sheet->CopyMarked();
    if (sheet.clipboard.Size() < 3) return;  // nothing to place: the paste does nothing
    sheet.sheet->Einfuegen(sheet.clipboard, 2);
    QPoint to = sheet.Px(sheet.sheet->Anker + d);
    sheet.sheet->MouseMove(Qt::NoButton, Qt::NoModifier, to);
    sheet.sheet->MouseUp(Qt::LeftButton, Qt::NoModifier, to);

    TPlatine& r = *referenz.sheet;
    r.CopyMarked();
    // The originals must be unmarked, as the bounds and the drag below take in whatever is marked.
    r.MarkiereAlle(false);
    size_t first = r.Bauteile.size();
    referenz.clipboard.SetPosition(0);
    TReader reader(referenz.clipboard, 2000);
    r.ReadBauteile(referenz.clipboard, reader, 2);
    regeln.NumberFrom(first);
    for (size_t i = first; i < r.Bauteile.size(); ++i)
      if (auto* io = dynamic_cast<TIOBauteil*>(r.Bauteile[i])) {
        io->OnPinsChanged = [this](TIOBauteil* b) { regeln.PinsChanged(b); };
        io->OnPinsChanging = [this](TIOBauteil* b) { regeln.PinsChanging(b); };
      }
    // The block follows the mouse in grid steps from the centre of its bounds.
    TRect box = r.MarkedBounds();
    QPoint anker = box.Center();
    QPoint maus = sheet.sheet->ClientToLogical(referenz.Px(anker + d));
    // Rounds to the nearest multiple of Raster, halves away from zero: with a Raster of 20, 47
    // gives 40 and -30 gives -40.
    auto snap = [&](int v) { return int(std::lround(double(v) / r.Raster)) * r.Raster; };
    regeln.Drag({snap(maus.x() - anker.x()), snap(maus.y() - anker.y())});
  }

  // Save and load both, as a project: numbers afresh, dots and pins recomputed.
  void Laden() {
    for (TestSheet* t : {&sheet, &referenz}) {
      TMemoryStream s;
      TWriter w(s, 2000);
      t->sheet->WriteBauteile(s, w, false);
      // Without the flush the end of the data could still sit in the writer's buffer when the
      // stream is read.
      w.FlushBuffer();
      t->sheet->MarkiereAlle(true);
      bool unterdrueckt = t->sheet->ZeichnenUnterdrueckt;
      t->sheet->ZeichnenUnterdrueckt = true;
      t->sheet->DeleteMarked();
      t->sheet->ZeichnenUnterdrueckt = unterdrueckt;
      s.SetPosition(0);
      TReader r(s, 2000);
      t->sheet->ReadBauteile(s, r, 2);
      if (t == &sheet) {
        t->sheet->RecomputeConnections();
      } else {
        regeln.NumberFrom(0);
        regeln.RecomputeConnections();
      }
      t->sheet->MarkiereAlle(false);
      // The items read back are new objects, so their handlers have to be attached again.
      for (TBauteil* b : t->sheet->Bauteile)
        if (auto* io = dynamic_cast<TIOBauteil*>(b)) {
          if (t == &sheet) {
            io->OnPinsChanged = [this](TIOBauteil* x) { sheet.sheet->PinsChanged(x); };
            io->OnPinsChanging = [this](TIOBauteil* x) { sheet.sheet->PinsChanging(x); };
          } else {
            io->OnPinsChanged = [this](TIOBauteil* x) { regeln.PinsChanged(x); };
            io->OnPinsChanging = [this](TIOBauteil* x) { regeln.PinsChanging(x); };
          }
        }
    }
  }
};

TEST(WireRules, RandomEditsGiveWhatThePlainRulesGive) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Paar paar(seed);
    for (int schritt = 0; schritt < 40; ++schritt) {
      // Out of 100: component 15, wire 35, drag 15, delete 10, pins 7, mirror 5, paste 8, load 5.
      // Marks left by one step carry over into the next.
      int was = paar.Zahl(0, 99);
      std::string name;
      if (was < 15) {
        name = "component";
        paar.Bauteil();
      } else if (was < 50) {
        name = "wire";
        paar.Draht();
      } else if (was < 65) {
        name = "drag";
        paar.Markiere(paar.Zahl(5, 60));
        paar.Ziehe();
      } else if (was < 75) {
        name = "delete";
        paar.Markiere(paar.Zahl(5, 40));
        paar.Loesche();
      } else if (was < 82) {
        name = "pins";
        paar.Anschluesse();
      } else if (was < 87) {
        name = "mirror";
        paar.Markiere(30);
        paar.Spiegle();
      } else if (was < 95) {
        name = "paste";
        paar.Markiere(paar.Zahl(10, 50));
        paar.Einfuegen();
      } else {
        name = "load";
        paar.Laden();
      }
      // Stops at the first difference, because later steps rely on equal item lists when they use
      // one index for both sheets.
      ASSERT_EQ(Dump(*paar.sheet.sheet), Dump(*paar.referenz.sheet)) << "seed " << seed << ", step " << schritt << ": " << name;
      ASSERT_TRUE(paar.sheet.sheet->Arbeitsliste.empty());
    }
  }
}

}  // namespace
