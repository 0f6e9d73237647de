#pragma once
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "GrundBT.h"
#include "Platine.h"
#include "Segment.h"
#include "Stream.h"
#include "Text.h"

// A sheet inside a view, as the main window holds it, with the few steps that
// the tests take on it in logical units.
class TestSheet {
 public:
  TestSheet() {
    RegisterClass<TSegment>();
    RegisterClass<TGrundBT>();
    RegisterClass<TText>();
    view.resize(900, 700);
    sheet = new TPlatine(&view);
    sheet->move(0, 0);
    sheet->Zwischenablage = &clipboard;
    sheet->OnModeChange = [this](TPlatine*) { ++modeChanges; };
    view.show();
  }

  QWidget view;
  TPlatine* sheet = nullptr;  // owned by the view
  TMemoryStream clipboard;
  int modeChanges = 0;

  QPoint Px(QPoint logical) const { return sheet->LogicalToClient(logical); }

  // A component placed as a paste places it: stubs, number, pin handlers, wires normalised.
  TGrundBT* Component(int x, int y, int inputs, int outputs) {
    auto* g = new TGrundBT;
    g->X = x;
    g->Y = y;
    g->SetEingangsAnz(inputs);
    g->SetAusgangsAnz(outputs);
    sheet->CreatePinStubs(g);
    sheet->NeueNummer(g);
    g->OnPinsChanged = [this](TIOBauteil* b) { sheet->PinsChanged(b); };
    g->OnPinsChanging = [this](TIOBauteil* b) { sheet->PinsChanging(b); };
    g->SetMarkiert(true);
    sheet->Append(g);
    sheet->NormalizeWires();
    sheet->MarkiereAlle(false);
    return g;
  }

  void Draw(QPoint a, QPoint b) { sheet->AddWire(a, b); }

  // Press on a point of an item, move by d, release: a drag in select mode.
  void Drag(QPoint at, QPoint d) {
    sheet->MouseDown(Qt::LeftButton, Qt::NoModifier, Px(at));
    sheet->MouseMove(Qt::LeftButton, Qt::NoModifier, Px(at + d));
    sheet->MouseUp(Qt::LeftButton, Qt::NoModifier, Px(at + d));
  }

  // Marks exactly the items and deletes them.
  void Delete(std::initializer_list<TBauteil*> items) {
    sheet->MarkiereAlle(false);
    for (TBauteil* b : items) sheet->Markiere(b, true);
    sheet->DeleteMarked();
  }

  // The wire under a logical point (not a stub).
  TSegment* WireAt(QPoint p) const {
    for (TBauteil* b : sheet->Bauteile) {
      auto* s = dynamic_cast<TSegment*>(b);
      if (s && !s->IstPinStub() && (s->Anfang() == p || s->Ende() == p || s->LiegtInnen(p))) return s;
    }
    return nullptr;
  }

  std::vector<TSegment*> Wires() const {
    std::vector<TSegment*> out;
    for (TBauteil* b : sheet->Bauteile)
      if (auto* s = dynamic_cast<TSegment*>(b); s && !s->IstPinStub()) out.push_back(s);
    return out;
  }

  // Every wire as "x1,y1-x2,y2" with "*" on the side of a junction dot, sorted.
  std::vector<std::string> WireSet() const {
    std::vector<std::string> out;
    for (TSegment* s : Wires())
      out.push_back(std::string(s->PunktAnfang ? "*" : "") + std::to_string(s->X1) + "," + std::to_string(s->Y1) + "-" +
                    std::to_string(s->X2) + "," + std::to_string(s->Y2) + (s->PunktEnde ? "*" : ""));
    std::sort(out.begin(), out.end());
    return out;
  }

  // The pins of every component in list order: "inputs|outputs", 1 connected,
  // 0 not, ! when the pin's stub is missing, moved or doubled.
  std::string PinSet() const {
    std::string out;
    for (TBauteil* b : sheet->Bauteile) {
      if (!b->IstIOBauteil) continue;
      auto* io = static_cast<TIOBauteil*>(b);
      if (!out.empty()) out += ' ';
      for (auto* list : {&io->Eingaenge, &io->Ausgaenge}) {
        if (list == &io->Ausgaenge) out += '|';
        for (auto& pin : *list) {
          TSegment* s = pin->Segment;
          bool intact = s && std::count(sheet->Bauteile.begin(), sheet->Bauteile.end(), s) == 1 && s->Besitzer == io &&
                        s->Anfang() == QPoint(pin->X, pin->Y) && s->Ende() == s->Anfang();
          out += intact ? (pin->Verbunden ? '1' : '0') : '!';
        }
      }
      int stubs = 0;
      for (TBauteil* x : sheet->Bauteile)
        if (auto* s = dynamic_cast<TSegment*>(x); s && s->Besitzer == io) ++stubs;
      if (stubs != io->EingangsAnz + io->AusgangsAnz) out += '!';
    }
    return out;
  }
};
