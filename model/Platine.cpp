/*
 * Shows a circuit sheet and turns mouse input into marking, moving, wiring, zooming and pasting.
 * Modus decides what a press, move or release means, while Ziehen, Anker and ErsteBewegung carry a
 * drag from the press to EndDrag. Bauteile owns the items and its order is the paint order, so the
 * last item lies on top. Items are kept in logical units; mapping_ converts them to pixels and has
 * to follow each change of Zoom. Removal goes through EntferneAlle, which clears the references to
 * an item before deleting it.
 */
#include "Platine.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "BTPin.h"
#include "Cursors.h"
#include "FadenKreuz.h"
#include "Label_Dlg.h"
#include "Makro.h"
#include "Selector.h"
#include "Templine.h"
#include "Text.h"

TPlatine::TPlatine(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves would arrive only while a button is held, but the cursor and a pasted
  // block follow the mouse without one.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  // Qt then leaves the background alone, so paintEvent has to fill the exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  edgeTimer_.setInterval(10);
  connect(&edgeTimer_, &QTimer::timeout, this, [this] { EdgeScrollTick(); });
  ResizeControl();
}

TPlatine::~TPlatine() {
  // Set first, so that removing the items asks for no repaints of a sheet that is going away.
  ZeichnenUnterdrueckt = true;
  ReleaseCursor();
  Selector.reset();
  Templine.reset();
  FadenKreuz.reset();
  // From the last item to the first; nothing is left to number.
  EntferneAlle(std::vector<TBauteil*>(Bauteile.rbegin(), Bauteile.rend()), false);
}

// At Zoom 1, 254 logical units take 16 pixels; at 1.4 it is 22.4, rounded to 22. The rounding
// makes the real scale differ slightly from Zoom.
int TPlatine::PixelsPer254() const { return int(std::lround(16 * Zoom)); }

void TPlatine::SetMapping(TCanvas& c) const { c.SetMapping(254, PixelsPer254()); }

// Has to run after each change of Zoom, or hit tests and painting would use different scales. At
// Zoom 1 a Breite of 2540 gives 160 pixels.
void TPlatine::ResizeControl() {
  SetMapping(mapping_);
  int n = PixelsPer254();
  resize(Breite * n / 254, Hoehe * n / 254);
}

QWidget* TPlatine::View() const { return parentWidget(); }

// Takes a point in the sheet's own pixels. A sheet without a parent has no view to leave, so each
// point counts as visible.
bool TPlatine::InView(QPoint control) const {
  QWidget* view = View();
  return !view || view->rect().contains(mapTo(view, control));
}
int TPlatine::ViewWidth() const { return View() ? View()->width() : width(); }
int TPlatine::ViewHeight() const { return View() ? View()->height() : height(); }

void TPlatine::SetCursorNumber(int number) {
  cursorNumber_ = number;
  setCursor(ScreenCursor(number));
}

// Rounds to the nearest grid point: with a Raster of 50, 130 becomes 150 and 120 becomes 100.
// Raster must not be 0.
QPoint TPlatine::SnapToGrid(QPoint p) const {
  auto snap = [this](int v) { return int(std::lround(double(v) / Raster)) * Raster; };
  return {snap(p.x()), snap(p.y())};
}

// Zoom stays within 0.5 and 20 here, so callers may pass any computed factor.
void TPlatine::SetZoom(double z) {
  Zoom = std::clamp(z, 0.5, 20.0);
  ResizeControl();
}

void TPlatine::paintEvent(QPaintEvent* e) {
  // The collected area is being painted now, so collecting starts anew; otherwise each later
  // update would repaint the old area too.
  offen_ = QRect();
  if (ZeichnenUnterdrueckt) return;
  QPainter p(this);
  p.setClipRect(e->rect());
  TCanvas c(&p);
  SetMapping(c);
  c.SelectPalette(Palette);
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = (Wurzel && Wurzel->Laeuft) ? clGray : PaletteIndex(1);
  p.fillRect(e->rect(), c.Resolve(c.Brush.Color));
  if (Wurzel && Wurzel->RasterZeigen && !Wurzel->Laeuft) DrawGrid(c);
  PaintTo(c);
  // The overlays are drawn in XOR with what is below them, so they come after the items.
  if (Selector) Selector->PaintOverlay(p);
  if (Templine) Templine->PaintOverlay(p);
  if (FadenKreuz) FadenKreuz->PaintOverlay(p);
}

void TPlatine::PaintTo(TCanvas& c) {
  TRect clip = c.ClipRect();
  // During a run a paint of the control looks only at the items listed for
  // its visible part; nothing outside that part reaches the screen.
  const std::vector<TBauteil*>* teile = &Bauteile;
  // The short list holds just for the control itself; a print or another paint device gets the
  // full list.
  if (!Druckt && c.Painter() && c.Painter()->device() == this)
    if (const TSichtbar* sichtbar = SichtbareTeile(SichtbarerBereich())) teile = &sichtbar->Teile;
  for (TBauteil* b : *teile) {
    b->Druckmodus = Druckt;
    // Growing the box by one gives a straight line, whose box has no width or no height, an area
    // that can meet the clip.
    if (b->GetBounds().Normalized().Inflated(1, 1).Intersects(clip)) b->Paint(c);
    // Reset at once, so that an item is in print mode only while it is printed.
    b->Druckmodus = false;
  }
}

// Doubles the grid until its lines lie at least 10 pixels apart. With a Raster of 50 at Zoom 1,
// the steps 50 and 100 give about 3 and 6 pixels, and 200 gives about 12. Raster must be positive
// for the loop to end.
int TPlatine::GridStep(const TCanvas& c) const {
  int s = Raster;
  while (c.LengthToDevice(s) - c.LengthToDevice(0) < 10) s *= 2;
  return s;
}

void TPlatine::DrawGrid(TCanvas& c) {
  QPainter* p = c.Painter();
  if (!p) return;
  int s = GridStep(c);
  QPen pen(c.Resolve(PaletteIndex(2)));
  pen.setWidth(1);
  pen.setCosmetic(true);
  p->setPen(pen);
  TRect clip = c.ClipRect();
  // Starts on a multiple of the step, so the lines keep their place whichever part is repainted: a
  // clip from 530 with a step of 200 starts at 400.
  int x0 = std::max(0, clip.Left / s * s), x1 = std::min(Breite, clip.Right);
  int y0 = std::max(0, clip.Top / s * s), y1 = std::min(Hoehe, clip.Bottom);
  int right = c.LengthToDevice(Breite), bottom = c.LengthToDevice(Hoehe);
  for (int y = y0; y <= y1; y += s) {
    int d = c.LPtoDP({0, y}).y();
    p->drawLine(0, d, right, d);
  }
  for (int x = x0; x <= x1; x += s) {
    int d = c.LPtoDP({x, 0}).x();
    p->drawLine(d, 0, d, bottom);
  }
}

// Shifts the scroll position by the pixel distance between the present centre C and P. It uses
// mapping_, so a new zoom must be set before the call; telling the outside through OnChange is
// left to the caller.
void TPlatine::CenterOn(QPoint P) {
  QPoint C = ClientToLogical({ScrollX + ViewWidth() / 2, ScrollY + ViewHeight() / 2});
  ScrollX -= mapping_.LengthToDevice(C.x() - P.x());
  ScrollY -= mapping_.LengthToDevice(C.y() - P.y());
}

void TPlatine::ZoomAll() {
  // Fits 20000 logical units into the view. The exact factor would be 254 / 16 = 15.875; the 15
  // leaves some room. A view of 1000 by 800 gives the smaller of 0.75 and 0.6, so 0.6.
  SetZoom(std::min(ViewWidth() * 15.0 / 20000.0, ViewHeight() * 15.0 / 20000.0));
  ScrollX = ScrollY = 0;
  if (OnChange) OnChange(this);
  update();
}

TRect TPlatine::MarkedBounds(bool onlyMarked) {
  bool any = false;
  TRect u;
  for (TBauteil* b : Bauteile) {
    if (onlyMarked && !b->Markiert) continue;
    TRect r = b->GetBounds().Normalized();
    // The first box replaces the empty rectangle instead of being united with it, which would draw
    // the origin into the result. With no matching item the empty rectangle is returned.
    u = any ? u.United(r) : r;
    any = true;
  }
  return u;
}

void TPlatine::ZoomToItems(bool onlyMarked) {
  if (Bauteile.empty()) return;
  bool any = std::any_of(Bauteile.begin(), Bauteile.end(), [&](TBauteil* b) { return !onlyMarked || b->Markiert; });
  if (!any) return;
  TRect u = MarkedBounds(onlyMarked);
  TRect d = mapping_.LPtoDP(u);
  // The size is measured in pixels at the present zoom, so the quotient below is a factor on Zoom.
  // The lower bound of 1 prevents a division by zero, and 30 pixels stay free as a margin.
  double uw = std::max(1, d.Width()), uh = std::max(1, d.Height());
  SetZoom(Zoom * std::min((ViewWidth() - 30) / uw, (ViewHeight() - 30) / uh));
  CenterOn(u.Center());
  if (OnChange) OnChange(this);
  update();
}

void TPlatine::ZoomInAt(QPoint control) {
  // The logical point is taken before the zoom changes; afterwards the same pixel stands for
  // another place on the sheet.
  QPoint P = ClientToLogical(control);
  SetZoom(Zoom * 1.4);
  CenterOn(P);
  if (OnChange) OnChange(this);
  update();
}

void TPlatine::ZoomOutAt(QPoint control) {
  QPoint P = ClientToLogical(control);
  SetZoom(Zoom / 1.4);
  CenterOn(P);
  if (OnChange) OnChange(this);
  update();
}

void TPlatine::ZoomToBand() {
  if (!Selector) return;
  TRect band = Selector->Rechteck.Normalized();
  Selector->Finish();
  Selector.reset();
  TRect d = mapping_.LPtoDP(band);
  // A band under 5 pixels in either direction counts as a click and zooms in by a fixed factor.
  // ZoomInAt expects pixels, hence the conversion back.
  if (d.Width() < 5 || d.Height() < 5) {
    ZoomInAt(mapping_.LPtoDP(band.BottomRight()));
    return;
  }
  QPoint centre = band.Center();
  SetZoom(Zoom * std::min(double(ViewWidth()) / d.Width(), double(ViewHeight()) / d.Height()));
  CenterOn(centre);
  if (OnChange) OnChange(this);
  update();
}

void TPlatine::StartBand(QPoint logical) {
  Selector = std::make_unique<TSelector>(this, &mapping_, Palette);
  Selector->StartAt(logical);
}

// Does nothing without a band, so MouseUp can call it on each release. Items are added to the
// marking, never taken out, and touching the band's edge is enough.
void TPlatine::FinishBand() {
  if (!Selector) return;
  TRect band = Selector->Rechteck.Normalized();
  Selector->Finish();
  Selector.reset();
  for (TBauteil* b : std::vector<TBauteil*>(Bauteile)) {
    TRect r = b->GetBounds().Normalized();
    if (r.Left <= band.Right && band.Left <= r.Right && r.Top <= band.Bottom && band.Top <= r.Bottom) Markiere(b, true);
  }
}

void TPlatine::mousePressEvent(QMouseEvent* e) {
  MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TPlatine::mouseMoveEvent(QMouseEvent* e) { MouseMove(e->buttons(), e->modifiers(), e->position().toPoint()); }

void TPlatine::mouseReleaseEvent(QMouseEvent* e) { MouseUp(e->button(), e->modifiers(), e->position().toPoint()); }

void TPlatine::mouseDoubleClickEvent(QMouseEvent* e) {
  // The platform reports the second press of a double click as a double click
  // followed by a press; the press is then swallowed by the flag.
  if (e->button() == Qt::LeftButton) DblClick(e->position().toPoint());
  MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TPlatine::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint control) {
  // Set by DblClick; the press that follows a double click must not start a drag or change the
  // marking.
  if (DoppelKlick) {
    DoppelKlick = false;
    return;
  }
  QPoint L = ClientToLogical(control);
  // Runs before the switch for the right button, so the item under the mouse is already marked
  // when the popup is requested.
  if (button == Qt::RightButton) {
    if (Selector) {
      Selector->Finish();
      Selector.reset();
    }
    if (Modus == pmAuswahl)
      SelectMouseDown(control, shift, button);
    else if (Modus == pmNeuerText)
      Modus = pmAuswahl;
  }
  if (button == Qt::LeftButton) {
    // A press on a free pin end changes the mode first, so the switch below treats this same press
    // as the start of a wire.
    if (Modus == pmAuswahl && PinEndAt(L)) {
      Modus = pmVerbinden;
      if (OnModeChange) OnModeChange(this);
    }
    switch (Modus) {
      case pmZoom: StartBand(L); break;
      case pmAuswahl: SelectMouseDown(control, shift, button); break;
      case pmVerbinden: WireMouseDown(L, button); break;
      case pmNeuerText: NeuerText(SnapToGrid(L)); break;
      default: break;
    }
  }
  if (button == Qt::RightButton) {
    switch (Modus) {
      case pmZoom: ZoomOutAt(control); break;
      case pmAuswahl:
        if (OnPopupRequest) OnPopupRequest(this);
        break;
      case pmVerbinden: WireMouseDown(L, button); break;
      case pmEinfuegen: EndDrag(Qt::RightButton); break;
      default: break;
    }
  }
}

// Shift toggles each item hit. Without it, a hit on an unmarked item replaces the marking, while a
// hit on a marked one keeps it so that a group can be dragged. If two unmarked items overlap, the
// loop marks the lower, then clears it for the upper one. A left press that hits nothing opens a
// band.
void TPlatine::SelectMouseDown(QPoint control, Qt::KeyboardModifiers shift, Qt::MouseButton button) {
  bool hit = false;
  bool withShift = shift & Qt::ShiftModifier;
  for (TBauteil* b : std::vector<TBauteil*>(Bauteile)) {
    if (!b->HitTest(control, mapping_)) continue;
    hit = true;
    if (withShift) {
      Markiere(b, !b->GetMarkiert());
    } else {
      if (!b->GetMarkiert()) {
        MarkiereAlle(false);
        Markiere(b, true);
      }
      if (button == Qt::LeftButton) {
        Anker = ClientToLogical(control);
        Ziehen = true;
        ConfineCursor();
      }
    }
  }
  if (!hit && button == Qt::LeftButton) {
    if (!withShift) MarkiereAlle(false);
    StartBand(ClientToLogical(control));
  }
}

void TPlatine::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint control) {
  QPoint L = ClientToLogical(control);
  UpdateCursor(L);
  if (Selector && Selector->Aktiv) {
    Selector->Quadrat = shift & Qt::ShiftModifier;
    Selector->Zentriert = shift & Qt::ControlModifier;
    Selector->MoveTo(L);
  }
  if (Ziehen && (Modus == pmAuswahl || Modus == pmEinfuegen)) MoveMarked(L);
  if (Modus == pmVerbinden) WireMouseMove(L);
  // Global coordinates are used because the sheet itself moves under the view while scrolling.
  UpdateEdgeScroll(mapToGlobal(control));
}

void TPlatine::UpdateCursor(QPoint logical) {
  if (Modus == pmAuswahl)
    SetCursorNumber(PinEndAt(logical) ? 14 : crDefault);
  else if (Modus == pmVerbinden)
    SetCursorNumber(crNone);
}

// Moves in whole grid steps and leaves the rest for later. With a Raster of 50, a distance of 70
// moves the items by 50 and Anker with them; 20 remain, and 10 more make 30, which rounds to the
// next step.
void TPlatine::MoveMarked(QPoint L) {
  auto round = [this](int v) { return int(std::lround(double(v) / Raster)) * Raster; };
  QPoint d(round(L.x() - Anker.x()), round(L.y() - Anker.y()));
  TRect moved = MarkedBounds().Offset(d.x(), d.y());
  // One box leaving the sheet stops the whole group. Anker stays, so the group catches up once the
  // mouse returns.
  if (moved.Left < 0 || moved.Top < 0 || moved.Right > Breite || moved.Bottom > Hoehe) return;
  if (d.isNull()) return;
  // Wires are detached at the first real step, not at the press, so a mere click leaves them
  // alone. EndDrag sets the flag again.
  if (ErsteBewegung) {
    ErsteBewegung = false;
    DetachMarkedWires();
  }
  TRect before = MarkedBounds();
  // Both the old and the new area are invalidated, each with a margin of 50, so that nothing drawn
  // beside the boxes is left behind.
  InvalidateLogical(before.Inflated(50, 50));
  for (TBauteil* b : Bauteile)
    if (b->Markiert) b->MoveBy(d);
  InvalidateLogical(before.Offset(d.x(), d.y()).Inflated(50, 50));
  Anker += d;
}

void TPlatine::InvalidateLogical(const TRect& r) {
  if (ZeichnenUnterdrueckt) return;
  // One rectangle holds what waits for the next paint: an edit of thousands
  // of items asks for one repaint of the area it touched, not for a region of
  // thousands of pieces, which grows slower with every piece.
  offen_ |= mapping_.LPtoDP(r).Normalized().Inflated(2, 2).ToQRect();
  update(offen_);
}

void TPlatine::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint control) {
  if (button == Qt::LeftButton) {
    if (Modus == pmZoom) {
      ZoomToBand();
    } else if (Modus == pmAuswahl) {
      FinishBand();
      if (Ziehen) EndDrag(Qt::LeftButton);
    } else if (Modus == pmEinfuegen) {
      FinishBand();
      // The release of a press made elsewhere (a click in the palette) does
      // not place the block: it follows the mouse onto the sheet.
      if (Ziehen && InView(control)) EndDrag(Qt::LeftButton);
    }
  }
  if (OnAktTools) OnAktTools(this);
}

// The left button keeps the block and tidies its wires, the right one deletes it. After placing,
// the mode and cursor saved by Einfuegen return.
void TPlatine::EndDrag(Qt::MouseButton button) {
  bool placing = Modus == pmEinfuegen;
  if (button == Qt::LeftButton)
    NormalizeWires();
  else if (button == Qt::RightButton)
    DeleteMarked();
  if (placing) {
    Modus = AlterModus;
    SetCursorNumber(GespeicherterCursor);
    // A part placed from the library opens its properties at once if its direct parent class is
    // TBTHardware. With several marked, the last one that is no wire is taken.
    if (AusBibliothek && button == Qt::LeftButton) {
      TBauteil* last = nullptr;
      for (TBauteil* b : Bauteile)
        if (b->Markiert && !dynamic_cast<TSegment*>(b)) last = b;
      if (last && QString::fromLatin1(last->ClassParentName()) == QLatin1String("TBTHardware")) last->Eigenschaften();
    }
  }
  Ziehen = false;
  ErsteBewegung = true;
  AusBibliothek = false;
  ReleaseCursor();
}

void TPlatine::DblClick(QPoint control) {
  if (Modus != pmAuswahl) return;
  // Set even when no item is hit, because the extra press follows in any case.
  DoppelKlick = true;
  // Searches from the end of the list, so the item drawn on top wins.
  for (auto it = Bauteile.rbegin(); it != Bauteile.rend(); ++it)
    if ((*it)->HitTest(control, mapping_)) {
      (*it)->Eigenschaften();
      break;
    }
}

// The grab keeps mouse moves coming when the pointer leaves the sheet, and the timer scrolls on
// while it rests at an edge. Each call needs a ReleaseCursor.
void TPlatine::ConfineCursor() {
  CursorGefangen = true;
  grabMouse();
  edgeTimer_.start();
}

void TPlatine::ReleaseCursor() {
  // The mouse is released only if it was grabbed here, so the method can be called at any time, as
  // the destructor does.
  if (CursorGefangen) releaseMouse();
  CursorGefangen = false;
  ScrollRichtung = 0;
  edgeTimer_.stop();
}

// Picks one direction when the mouse is within 20 pixels of the view's edge or beyond it. Later
// tests overwrite earlier ones, so in a corner up or down wins over left or right.
void TPlatine::UpdateEdgeScroll(QPoint global) {
  QWidget* view = View();
  if (!view) return;
  QPoint p = view->mapFromGlobal(global);
  QRect r = view->rect();
  uint8_t dir = 0;
  if (p.x() > r.right() - 20) dir = 4;
  if (p.x() < r.left() + 20) dir = 3;
  if (p.y() > r.bottom() - 20) dir = 2;
  if (p.y() < r.top() + 20) dir = 1;
  ScrollRichtung = dir;
  if (dir != 0) HideTools();
}

void TPlatine::EdgeScrollTick() {
  if (!CursorGefangen || ScrollRichtung == 0) return;
  // The step grows with the zoom, 4 pixels at Zoom 1 and 6 at 1.4, so the speed over the circuit
  // stays about the same.
  int step = int(std::lround(4 * Zoom));
  switch (ScrollRichtung) {
    case 1: ScrollY -= step; break;
    case 2: ScrollY += step; break;
    case 3: ScrollX -= step; break;
    case 4: ScrollX += step; break;
  }
  if (Templine) Templine->Hide();
  if (OnChange) OnChange(this);
  update();
}

void TPlatine::HideTools() {
  if (FadenKreuz) FadenKreuz->Hide();
  if (Templine) Templine->Hide();
}

// Redraws only on a change, but brings the stubs into line each time, even if the component
// already had the wanted mark.
void TPlatine::Markiere(TBauteil* item, bool m) {
  // A stub is marked with its component, never alone, so that a move or a
  // delete never tears it off its pin.
  if (auto* s = dynamic_cast<TSegment*>(item); s && s->Besitzer) item = s->Besitzer;
  if (item->GetMarkiert() != m) {
    item->SetMarkiert(m);
    RedrawBauteil(item);
  }
  if (!item->IstIOBauteil) return;
  auto* io = static_cast<TIOBauteil*>(item);
  for (auto* list : {&io->Eingaenge, &io->Ausgaenge})
    for (auto& pin : *list)
      if (pin->Segment && pin->Segment->Markiert != m) pin->Segment->SetMarkiert(m);
}

void TPlatine::MarkiereAlle(bool m) {
  for (TBauteil* b : std::vector<TBauteil*>(Bauteile)) {
    // Stubs go with their components.
    if (auto* s = dynamic_cast<TSegment*>(b); s && s->Besitzer) continue;
    Markiere(b, m);
  }
}

void TPlatine::RedrawBauteil(TBauteil* item) {
  if (ZeichnenUnterdrueckt) return;
  InvalidateLogical(item->GetBounds());
}

void TPlatine::TextNeuZeichnen(TText* text) {
  // The box of the last paint no longer fits a changed text: clear the old
  // box and draw into the newly measured one.
  RedrawBauteil(text);
  // This canvas has no painter and serves only to measure the text at the sheet's scale.
  TCanvas c;
  SetMapping(c);
  text->Messe(c);
  RedrawBauteil(text);
}

// The sheet owns the item from here on. It goes to the end of the list and so lies above the
// others.
void TPlatine::Append(TBauteil* item) {
  item->Palette = Palette;
  Bauteile.push_back(item);
}

void TPlatine::Entferne(TBauteil* item) {
  if (std::find(Bauteile.begin(), Bauteile.end(), item) == Bauteile.end()) return;
  EntferneAlle({item}, true);
}

// Removes many items with one pass over the list. The order matters: handlers and repaint requests
// need the items alive, numbering needs them off the list, and deletion comes last, when the
// sheet's lists no longer hold them.
void TPlatine::EntferneAlle(const std::vector<TBauteil*>& items, bool nummern) {
  std::unordered_set<const TBauteil*> weg;
  std::vector<TBauteil*> reihe;  // the order in which they go
  std::unordered_set<std::string> klassen;
  bool komponenten = false;
  for (TBauteil* item : items) {
    // An item listed twice is taken once, so it is not deleted twice.
    if (!weg.insert(item).second) continue;
    reihe.push_back(item);
    if (!item->IstIOBauteil) continue;
    komponenten = true;
    auto* io = static_cast<TIOBauteil*>(item);
    if (OnEntferneBauteil) OnEntferneBauteil(this, io);
    if (nummern) klassen.insert(item->ClassName());
  }
  // A component's stubs go with it (a stub must never outlive the pin that
  // points to it); a stub that goes alone leaves its pin without one.
  std::unordered_map<const TBauteil*, std::vector<TBauteil*>> stubs;
  for (TBauteil* b : Bauteile) {
    auto* s = dynamic_cast<TSegment*>(b);
    if (!s || !s->Besitzer) continue;
    if (komponenten && weg.count(s->Besitzer)) {
      // A stub that was also named in items is already in weg and will be deleted through reihe;
      // only the others are put under their component.
      if (weg.insert(s).second) stubs[s->Besitzer].push_back(s);
    } else if (weg.count(s)) {
      for (auto* list : {&s->Besitzer->Eingaenge, &s->Besitzer->Ausgaenge})
        for (auto& pin : *list)
          if (pin->Segment == s) pin->Segment = nullptr;
    }
  }
  for (TBauteil* item : reihe) InvalidateLogical(item->GetBounds());
  std::erase_if(Bauteile, [&](TBauteil* b) { return weg.count(b) != 0; });
  if (!arbeit_.Empty()) {
    std::erase_if(Arbeitsliste, [&](TSegment* s) { return weg.count(s) != 0; });
    for (const TBauteil* b : weg)
      if (auto* s = dynamic_cast<const TSegment*>(b)) arbeit_.Remove(const_cast<TSegment*>(s));
  }
  // Cleared before the deletion, or it would point to a wire that no longer exists.
  if (weg.count(LetztesSegment)) LetztesSegment = nullptr;
  Renummeriere(klassen);
  for (TBauteil* item : reihe) {
    // Stubs go before their component, so a stub's Besitzer is still valid while the stub is
    // destroyed.
    if (auto it = stubs.find(item); it != stubs.end())
      for (TBauteil* s : it->second) delete s;
    delete item;
  }
}

void TPlatine::DeleteMarked() {
  if (!ZeichnenUnterdrueckt) DetachMarkedWires();
  // The earlier state is kept and put back, since the caller may have suppressed painting itself.
  // One update at the end replaces a repaint per item.
  bool suppressed = ZeichnenUnterdrueckt;
  ZeichnenUnterdrueckt = true;
  std::vector<TBauteil*> marked;
  bool makroPins = false;
  for (TBauteil* b : Bauteile)
    if (b->Markiert) {
      marked.push_back(b);
      makroPins = makroPins || b->IstMakroPin;
    }
  EntferneAlle(marked, true);
  // Only now are the remaining macro pins renumbered, so the macro takes
  // their names by their new numbers.
  if (makroPins && Makro) Makro->PinsAktualisieren();
  ZeichnenUnterdrueckt = suppressed;
  update();
  if (OnAktTools) OnAktTools(this);
}

void TPlatine::BringToFront() {
  // Later items are painted over earlier ones, so marked items move to the end. The stable
  // partition keeps the order within both groups.
  std::stable_partition(Bauteile.begin(), Bauteile.end(), [](TBauteil* b) { return !b->Markiert; });
  for (TBauteil* b : Bauteile)
    if (b->Markiert) RedrawBauteil(b);
}

void TPlatine::SendToBack() {
  std::stable_partition(Bauteile.begin(), Bauteile.end(), [](TBauteil* b) { return b->Markiert; });
  update();
}

// Mirrors only the first marked component in the list. The old stubs must go before the flip and
// the new ones come after it, because the pins change sides.
void TPlatine::MirrorMarked() {
  for (TBauteil* b : Bauteile) {
    if (!b->Markiert || !b->IstIOBauteil) continue;
    auto* io = static_cast<TIOBauteil*>(b);
    PinsChanging(io);  // the wires at the old pin ends lose the dots that the pins gave them
    RemoveStubs(io);
    io->SetGespiegelt(!io->Gespiegelt);
    for (auto* list : {&io->Eingaenge, &io->Ausgaenge})
      for (auto& pin : *list) pin->Verbunden = false;
    CreatePinStubs(io);
    NormalizeWires();
    update();
    return;
  }
}

void TPlatine::PinNameChanged(TBTPin* pin) {
  RedrawBauteil(pin);
  // On the inner sheet of a macro, the outer pin with the same number takes the new name.
  if (Makro) Makro->SetPinName(pin->Nummer, pin->PinName);
}

bool TPlatine::HasMarked() const {
  return std::any_of(Bauteile.begin(), Bauteile.end(), [](TBauteil* b) { return b->Markiert; });
}

bool TPlatine::ClipboardFilled() const { return Zwischenablage && Zwischenablage->Size() > 0; }

bool TPlatine::CanShowProperties() const {
  TBauteil* one = nullptr;
  int n = 0;
  for (TBauteil* b : Bauteile)
    if (b->Markiert && !dynamic_cast<TSegment*>(b)) {
      ++n;
      one = b;
    }
  // The count is tested first, so the pointer is used only when exactly one item was found. Wires
  // are not counted.
  return n == 1 && one->HatEigenschaften;
}

bool TPlatine::OneComponentMarked() const {
  return std::count_if(Bauteile.begin(), Bauteile.end(), [](TBauteil* b) { return b->Markiert && b->IstIOBauteil; }) == 1;
}

bool TPlatine::OneMacroMarked() const {
  TBauteil* one = nullptr;
  int n = 0;
  for (TBauteil* b : Bauteile)
    if (b->Markiert && b->IstIOBauteil) {
      ++n;
      one = b;
    }
  return n == 1 && one->IstMakro;
}

void TPlatine::ShowMarkedProperties() {
  for (TBauteil* b : Bauteile)
    if (b->Markiert && !dynamic_cast<TSegment*>(b)) {
      if (b->HatEigenschaften) b->Eigenschaften();
      // Stops at the first marked item that is no wire, whether or not it has properties.
      return;
    }
}

void TPlatine::CopyMarked() {
  if (!Zwischenablage) return;
  Zwischenablage->Clear();
  TWriter w(*Zwischenablage, 2000);
  WriteBauteile(*Zwischenablage, w, true);
  // The writer buffers, so its rest must reach the stream before the position is set back for
  // reading.
  w.FlushBuffer();
  Zwischenablage->SetPosition(0);
  if (OnAktTools) OnAktTools(this);
}

void TPlatine::Einfuegen(TStream& aStream, uint8_t Version) {
  // A second paste during a paste would overwrite AlterModus with pmEinfuegen, and EndDrag could
  // no longer leave that mode.
  if (Modus == pmEinfuegen || aStream.Size() < 3) return;
  AlterModus = Modus;
  Modus = pmEinfuegen;
  GespeicherterCursor = cursorNumber_;
  SetCursorNumber(4);
  // Old marks would shift the centre computed below and be dragged along with the block.
  MarkiereAlle(false);
  aStream.SetPosition(0);
  {
    TReader r(aStream, 2000);
    try {
      ReadBauteile(aStream, r, Version);
    } catch (...) {
      // After a failed read the sheet returns to its former mode and cursor, and the caller gets
      // the exception. The mouse is not grabbed yet at this point.
      aStream.SetPosition(0);
      Modus = AlterModus;
      SetCursorNumber(GespeicherterCursor);
      throw;
    }
  }
  // Rewound so that the same stream can be pasted again.
  aStream.SetPosition(0);
  // With the centre as anchor, the first move brings the middle of the block to the mouse, up to
  // the grid.
  Anker = MarkedBounds().Center();
  ConfineCursor();
  Ziehen = true;
  update();
}

void TPlatine::NeuerText(QPoint p) {
  auto* text = new TText;
  text->X = p.x();
  text->Y = p.y();
  text->OnNeuZeichnen = [this](TText* t) { TextNeuZeichnen(t); };
  Append(text);
  MarkiereAlle(false);
  Markiere(text, true);
  // The font comes from LetzteTextSchrift if it is set, else from the shared dialog, else it stays
  // the text's own. An empty name is replaced by ARIAL and the angle is set to 0.
  TFontData font = text->Font;
  if (LetzteTextSchrift)
    font = LetzteTextSchrift();
  else if (TLabel_Dlg* dlg = Label_Dlg())
    font = dlg->Font;
  if (font.Name.isEmpty()) font.Name = QStringLiteral("ARIAL");
  font.Escapement = 0;
  text->Font = font;
  // Measured and drawn before the dialog opens, so the text already has a valid box.
  TextNeuZeichnen(text);
  text->Eigenschaften();
  // One press places one text; the sheet then returns to selecting.
  Modus = pmAuswahl;
  if (OnModeChange) OnModeChange(this);
}
