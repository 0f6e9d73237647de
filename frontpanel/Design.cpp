/*
 * Provides the surface that holds the front-panel elements, ordered from back to front in
 * Elemente, and the editing of them. A selected element becomes a child of a TSizer frame listed
 * in Auswahl, so its own position is then relative to that frame; BoundsOf and TopOf hide this
 * difference. A mouse press either selects an element and hands the drag to its frame through
 * weiter_, or starts a rubber band. A change to the order of Elemente reaches the widgets through
 * SyncZOrder, and records are written and read with the frame taken off.
 */
#include "Design.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <memory>

#include "Bauteil.h"
#include "Canvas.h"
#include "ClassRegistry.h"
#include "Sizer.h"
#include "Sprache.h"

// The drawings that invert what lies beneath them, over the elements: the
// rubber band, a frame's sizing rectangle and the grid preview.
class TDesignOverlay : public QWidget {
 public:
  // The overlay covers the whole surface, so it must let the mouse through for the surface to
  // receive the drag it illustrates.
  explicit TDesignOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  std::optional<TRect> Band, Sizing;
  int Raster = 0;

  void Refresh() {
    // Callers change the fields and then call Refresh; with nothing left to draw the overlay
    // disappears, otherwise it is fitted to the surface and raised above the elements.
    if (!Band && !Sizing && Raster <= 0) {
      hide();
      return;
    }
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // This mode inverts the pixels under the pen, so the black of the pens below never shows as
    // such.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setBrush(Qt::NoBrush);
    if (Raster > 0) {
      p.setPen(QPen(Qt::black, 0));
      int w = width(), h = height();
      // The grid starts at 6, where an element lies whose frame touches the edge: a step of 10
      // gives lines at 6, 16, 26 and so on.
      for (int x = 6; x < w; x += Raster) p.drawLine(x, 6, x, h - 7);
      for (int y = 6; y < h; y += Raster) p.drawLine(6, y, w - 7, y);
    }
    QPen dotted(Qt::black, 0);
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    for (const auto& r : {Band, Sizing}) {
      if (!r) continue;
      // The outline lies one pixel outside the rectangle: edges at 10 and 20 are drawn at 9 and
      // 21.
      TRect d(r->Left - 1, r->Top - 1, r->Right + 2, r->Bottom + 2);
      p.drawRect(QRect(d.Left, d.Top, d.Width() - 1, d.Height() - 1));
    }
  }
};

TDesign::TDesign(QWidget* parent) : TFP_Element(parent) {
  setGeometry(0, 0, 60, 90);
  overlay_ = new TDesignOverlay(this);
  CreateMenu();
  PopupMenu = Menu;
}

TDesign::~TDesign() {
  // Selected elements are first handed back from their frames. The list is then emptied before the
  // deletions, so a lookup in Elemente meanwhile finds no deleted element.
  weiter_ = nullptr;
  Deselect(-1);
  std::vector<TFP_Element*> list;
  list.swap(Elemente);
  for (TFP_Element* e : list) delete e;
}

void TDesign::CreateMenu() {
  Menu = new QMenu(this);
  struct Item {
    const char* german;
    const char* english;
    std::function<void()> action;
  };
  // PopupMenuPopup addresses these entries by position, separators included: 1 is transparency, 3
  // and 4 the order, 6 to 10 the additions, 12 deletion. Inserting an entry shifts the indices
  // there and in the transparency action.
  const Item items[] = {
      {"Eigenschaften", "Properties",
       [this] {
         if (Auswahl.size() != 1) return;
         // The element is kept in a local so that its frame can be found again after the dialog,
         // whatever happened to the selection meanwhile.
         TFP_Element* e = Auswahl.front()->Element;
         e->EditProperties();
         DeselectElement(e);
       }},
      {"Transparent", "Transparent",
       [this] {
         if (Auswahl.empty()) return;
         TFP_Element* e = Auswahl.front()->Element;
         // Qt switches the check mark before it emits triggered, so this is already the new state.
         e->SetBisteTransparent(MenuItems[1]->isChecked());
         RefreshTransparency();
         e->update();
       }},
      {"-", "-", nullptr},
      {"Nach vorne holen", "To front", [this] { BringSelectedToFront(); }},
      {"Nach hinten setzen", "To back", [this] { SendSelectedToBack(); }},
      {"-", "-", nullptr},
      {"Neuer Text", "Add label", [this] { AddElement(QStringLiteral("TBeschriftung")); }},
      {"Neue Fläche", "Add shape", [this] { AddElement(QStringLiteral("TFlaeche")); }},
      {"Neuer Rahmen", "Add frame", [this] { AddElement(QStringLiteral("TRahmen")); }},
      {"Neue Bitmap", "Add bitmap", [this] { AddElement(QStringLiteral("TLogo")); }},
      {"Neue Skale", "Add scale", [this] { AddElement(QStringLiteral("TSkale")); }},
      {"-", "-", nullptr},
      {"Löschen", "Delete", [this] { DeleteSelected(); }},
  };
  for (const Item& item : items) {
    if (!item.action) {
      MenuItems.push_back(Menu->addSeparator());
      continue;
    }
    QAction* a = Menu->addAction(Tr(QString::fromUtf8(item.german), QString::fromUtf8(item.english)));
    QObject::connect(a, &QAction::triggered, this, item.action);
    MenuItems.push_back(a);
  }
  MenuItems[1]->setCheckable(true);
}

TFP_Element* TDesign::AddElement(const QString& className) {
  // An element class that is not built yet makes nothing, without a message.
  TPersistentFactory factory = GetClass(className);
  if (!factory) return nullptr;
  // Holds the new object until it has proved to be an element; an object of another kind is
  // destroyed on return.
  std::unique_ptr<TPersistent> obj(factory());
  auto* e = dynamic_cast<TFP_Element*>(obj.get());
  if (!e) return nullptr;
  obj.release();
  Elemente.push_back(e);
  e->setParent(this);
  // While editing, elements are disabled, so Qt passes their mouse events on to this surface,
  // which does the selecting.
  e->setEnabled(!isEditing);
  // Leaves room for the frame: an element created at (0, 0) goes to (6, 6), and its frame starts
  // at the edge.
  e->move(e->pos() + QPoint(6, 6));
  e->userEdit = true;
  e->show();
  SyncZOrder();
  return e;
}

void TDesign::DeleteElement(TFP_Element* element) {
  if (!element) return;
  // The frame must go first, as it is the element's parent and points to it.
  DeselectElement(element);
  std::erase(Elemente, element);
  delete element;
}

int TDesign::IndexOfElement(const TFP_Element* element) const {
  auto it = std::find(Elemente.begin(), Elemente.end(), element);
  return it == Elemente.end() ? -1 : int(it - Elemente.begin());
}

TSizer* TDesign::FrameOf(const TFP_Element* element) const {
  for (TSizer* s : Auswahl)
    if (s->Element == element) return s;
  return nullptr;
}

bool TDesign::isSelected(const TFP_Element* element) const { return FrameOf(element) != nullptr; }

TRect TDesign::BoundsOf(const TFP_Element* element) const {
  // A frame at (100, 50) with its element at (6, 6) gives a left edge of 106 and a top of 56, in
  // surface coordinates.
  if (TSizer* s = FrameOf(element)) return TRect::FromQRect(QRect(s->pos() + element->pos(), element->size()));
  return TRect::FromQRect(element->geometry());
}

int TDesign::ElementAt(QPoint p) const {
  // Searches from the top down, so the foremost element wins. A selected element is hit anywhere
  // on its frame, border included, while an unselected nested surface is passed over when it is
  // switched invisible.
  for (int i = int(Elemente.size()) - 1; i >= 0; --i) {
    TFP_Element* e = Elemente[size_t(i)];
    if (TSizer* s = FrameOf(e)) {
      if (TRect::FromQRect(s->geometry()).ContainsClosed(p)) return i;
      continue;
    }
    if (auto* d = dynamic_cast<TDesign*>(e); d && !d->isVisible) continue;
    if (TRect::FromQRect(e->geometry()).ContainsClosed(p)) return i;
  }
  return -1;
}

void TDesign::SelectElement(int index) {
  if (index < 0 || index >= int(Elemente.size())) return;
  TFP_Element* e = Elemente[size_t(index)];
  // A second frame around the same element would nest it twice, so selecting again is a no-op.
  if (isSelected(e)) return;
  auto* s = new TSizer(this);
  s->MachTransparent = [this](TSizer*) { RefreshTransparency(); };
  s->Rasterweite = Rasterweite;
  s->OnChange = [this](TSizer* f) { FrameChange(f); };
  s->OnSetMoving = [this](TSizer* f) { FrameSetMoving(f); };
  s->OnResetMoving = [this](TSizer* f) { FrameResetMoving(f); };
  s->Element = e;
  // Must be read before setParent, which hides a widget in Qt; the element is shown again only if
  // it was not hidden before.
  bool hidden = e->isHidden();
  // An element at (50, 40) of size 60 x 20 gets a frame at (44, 34) of size 72 x 32, in which (6,
  // 6) is the same spot as before.
  s->setGeometry(e->geometry().adjusted(-6, -6, 6, 6));
  s->ComputeHandles();
  // The frame takes over the element's place in the stacking; this works only while the two are
  // still siblings.
  s->stackUnder(e);
  e->setParent(s);
  e->move(6, 6);
  if (!hidden) {
    e->show();
    s->show();
  }
  Auswahl.push_back(s);
  UpdateSizeable();
}

void TDesign::Deselect(int index) {
  // An index of -1 clears the whole selection, from the end so that the remaining indices stay
  // valid.
  if (index == -1) {
    while (!Auswahl.empty()) Deselect(int(Auswahl.size()) - 1);
    return;
  }
  if (index < 0 || index >= int(Auswahl.size())) return;
  TSizer* s = Auswahl[size_t(index)];
  // The frame leaves the list before the element changes parents, so FrameOf no longer finds it
  // from here on.
  Auswahl.erase(Auswahl.begin() + index);
  if (TFP_Element* e = s->Element) {
    bool hidden = s->isHidden();
    e->setParent(this);
    // Undoes the offset of SelectElement, so the element stays where it was seen, including any
    // move of the frame.
    e->move(s->pos() + QPoint(6, 6));
    e->stackUnder(s);
    if (!hidden) e->show();
  }
  // The frame lives on until the event loop deletes it, so it must no longer point to the element.
  s->Element = nullptr;
  s->EraseSizingRect();
  // A hidden frame that kept the mouse grab would swallow further input.
  if (QWidget::mouseGrabber() == s) s->releaseMouse();
  s->hide();
  // The frame may be the one whose mouse handler asked for this.
  s->deleteLater();
  if (weiter_ == s) weiter_ = nullptr;
  UpdateSizeable();
}

void TDesign::DeselectElement(TFP_Element* element) {
  for (size_t i = 0; i < Auswahl.size(); ++i)
    if (Auswahl[i]->Element == element) {
      Deselect(int(i));
      return;
    }
}

void TDesign::UpdateSizeable() {
  // Resizing is offered for a single selection only; with several frames they can just be moved
  // together.
  for (TSizer* s : Auswahl) s->SetSizeable(Auswahl.size() == 1);
}

void TDesign::DeleteSelected() {
  while (!Auswahl.empty()) DeleteElement(Auswahl.front()->Element);
}

void TDesign::BringSelectedToFront() {
  // Goes backwards so that the element selected first ends up in front: with A and then B
  // selected, B is appended before A.
  for (auto it = Auswahl.rbegin(); it != Auswahl.rend(); ++it) {
    TFP_Element* e = (*it)->Element;
    std::erase(Elemente, e);
    Elemente.push_back(e);
  }
  SyncZOrder();
}

void TDesign::SendSelectedToBack() {
  // Goes forwards with the same result: A is put at the back and then B behind it, so A stays in
  // front of B.
  for (TSizer* s : Auswahl) {
    TFP_Element* e = s->Element;
    std::erase(Elemente, e);
    Elemente.insert(Elemente.begin(), e);
  }
  SyncZOrder();
}

bool TDesign::isDecoration(const TFP_Element* element) {
  // The exact class name decides, so a derived class with its own name is not a decoration.
  // WriteDecorations stores just these, and the menu deletes nothing else.
  static const char* const names[] = {"TBeschriftung", "TFlaeche", "TRahmen", "TSkale", "TLogo"};
  if (!element) return false;
  for (const char* n : names)
    if (qstrcmp(element->ClassName(), n) == 0) return true;
  return false;
}

void TDesign::NumberElements() {
  // Numbers run from 1 at the back; RestoreZOrder sorts by them.
  for (size_t i = 0; i < Elemente.size(); ++i) Elemente[i]->ElementNummer = int(i) + 1;
}

void TDesign::RestoreZOrder() {
  // The numbers 1 to n go to the top in their order, each number's elements
  // in the order they had; the others stay below as they were.
  const int n = int(Elemente.size());
  auto numbered = [n](const TFP_Element* e) { return e->ElementNummer >= 1 && e->ElementNummer <= n; };
  // With four elements numbered 3, 0, 1 and 9, those with 0 and 9 go to the back in their old
  // order, followed by 1 and 3.
  auto mitte = std::stable_partition(Elemente.begin(), Elemente.end(), [&](TFP_Element* e) { return !numbered(e); });
  std::stable_sort(mitte, Elemente.end(),
                   [](const TFP_Element* a, const TFP_Element* b) { return a->ElementNummer < b->ElementNummer; });
  SyncZOrder();
}

QWidget* TDesign::TopOf(TFP_Element* element) const {
  if (TSizer* s = FrameOf(element)) return s;
  return element;
}

void TDesign::SyncZOrder() {
  // The list of children is the stacking order. The controls that already lie
  // in the list's order stay where they are and only those from the first one
  // out of place on are raised: a raise passes over every sibling, so raising
  // each of thousands of elements after every new one would take minutes.
  std::vector<QWidget*> tops;
  tops.reserve(Elemente.size());
  for (TFP_Element* e : Elemente) tops.push_back(TopOf(e));
  // Counts the controls already in order. For the list A, B, C and the children A, C, B, it
  // matches A and B, so raising C is enough.
  size_t ab = 0;
  if (std::all_of(tops.begin(), tops.end(), [this](QWidget* w) { return w->parent() == this; })) {
    for (QObject* kind : children())
      if (ab < tops.size() && kind == tops[ab]) ++ab;
  }
  for (size_t i = ab; i < tops.size(); ++i) tops[i]->raise();
  // A raised control lands above the overlay too, so a visible overlay has to be lifted back to
  // the top.
  if (!overlay_->isHidden()) overlay_->raise();
}

TRect TDesign::ElementsRect() {
  // Clears the selection as a side effect: the geometry of a framed element would be relative to
  // its frame.
  Deselect(-1);
  if (Elemente.empty()) return TRect(0, 0, 0, 0);
  TRect r = TRect::FromQRect(Elemente.front()->geometry());
  for (TFP_Element* e : Elemente) r = r.United(TRect::FromQRect(e->geometry()));
  return r;
}

void TDesign::WriteElement(TFP_Element* element, TStream& aStream, TWriter& W) {
  // The item writer has already said that a record follows, so one is written
  // even for an element that lies elsewhere; its frame is taken off first so
  // that the position is its own.
  if (auto* s = dynamic_cast<TSizer*>(element->parentWidget()); s && s->Surface()) s->Surface()->DeselectElement(element);
  // ReadElement expects this order: left, top, then the element's own data.
  W.WriteInteger(element->x());
  W.WriteInteger(element->y());
  element->WriteData(aStream, W);
}

void TDesign::ReadElement(TFP_Element* element, TStream& aStream, uint8_t Version, TReader& R) {
  // Read whatever surface holds the element: skipping the record would misalign the stream.
  if (auto* s = dynamic_cast<TSizer*>(element->parentWidget()); s && s->Surface()) s->Surface()->DeselectElement(element);
  // A position that no front panel holds is damage, and would overflow
  // every rectangle that the element computes from it.
  int left = ReadKoordinate(R);
  int top = ReadKoordinate(R);
  element->move(left, top);
  element->ReadData(aStream, R, Version);
}

void TDesign::WriteDecorations(TStream& aStream, TWriter& W) {
  std::vector<TFP_Element*> decorations;
  for (TFP_Element* e : Elemente)
    if (isDecoration(e)) decorations.push_back(e);
  // The number goes ahead of the records, hence the separate collecting pass.
  W.WriteInteger(int32_t(decorations.size()));
  for (TFP_Element* e : decorations) {
    W.WriteString(QString::fromLatin1(e->ClassName()));
    WriteElement(e, aStream, W);
  }
}

void TDesign::ReadDecorations(TStream& aStream, TReader& R, uint8_t Version) {
  int32_t count = R.ReadInteger();
  if (count < 0)
    throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Anzahl der Frontplattenelemente"),
                        QStringLiteral("Read error: invalid number of front-panel elements")));
  // Class name, Left, Top, number and flag take at least 9 bytes.
  R.CheckRemaining(int64_t(count) * 9);
  for (int32_t i = 0; i < count; ++i) {
    QString name = R.ReadString();
    FindClass(name);
    TFP_Element* e = AddElement(name);
    if (!e)
      throw EReadError(Tr(QStringLiteral("Lesefehler: %1 ist kein Frontplattenelement"),
                          QStringLiteral("Read error: %1 is not a front-panel element"))
                           .arg(name));
    // AddElement has already put the element on the surface, so a failed record takes it off
    // again. Those read before it stay.
    try {
      ReadElement(e, aStream, Version, R);
    } catch (...) {
      DeleteElement(e);
      throw;
    }
  }
}

void TDesign::RefreshTransparency() {
  SendHover(QString(), QPoint());
  // Walks a copy, so the loop stays valid even if Elemente changes on the way.
  for (TFP_Element* e : std::vector<TFP_Element*>(Elemente)) {
    if (!e->BisteTransparent) continue;
    QWidget* top = TopOf(e);
    bool shown = !top->isHidden();
    // The element is hidden together with its frame while the background is grabbed, so that
    // neither becomes part of the picture. It reappears only if it was shown before.
    top->hide();
    e->GrabBackground();
    if (shown) top->show();
    e->update();
  }
  for (TFP_Element* e : Elemente)
    if (auto* d = dynamic_cast<TDesign*>(e)) d->RefreshTransparency();
}

void TDesign::SetisEditing(bool editing) {
  isEditing = editing;
  // The frames go before the loop, so the elements are direct children of the surface again when
  // they are enabled.
  if (!editing) Deselect(-1);
  for (TFP_Element* e : Elemente) {
    e->setEnabled(!editing);
    e->userEdit = editing;
  }
}

void TDesign::SetisVisible(bool visible) {
  isVisible = visible;
  setVisible(visible);
}

void TDesign::SetRasterweite(int step) {
  Rasterweite = step;
  for (TSizer* s : Auswahl) s->Rasterweite = step;
}

void TDesign::ResetState() {
  for (TFP_Element* e : Elemente) e->ResetState();
}

TDesign* TDesign::FindHolder(TDesign* root, const TFP_Element* element) {
  if (!root || !element) return nullptr;
  // Looks at the direct elements first and then descends into nested surfaces, so the result is
  // the surface whose own list holds the element.
  if (root->IndexOfElement(element) >= 0) return root;
  for (TFP_Element* e : root->Elemente)
    if (auto* d = dynamic_cast<TDesign*>(e))
      if (TDesign* h = FindHolder(d, element)) return h;
  return nullptr;
}

void TDesign::FrameSetMoving(TSizer*) {
  for (TSizer* s : Auswahl) {
    s->Moving = true;
    s->update();
  }
}

void TDesign::FrameResetMoving(TSizer*) {
  for (TSizer* s : Auswahl) {
    s->Moving = false;
    s->update();
  }
}

void TDesign::FrameChange(TSizer* frame) {
  // Only a move is shared among the frames; any other change just repaints.
  if (!frame->Moving || Auswahl.empty()) {
    update();
    return;
  }
  // The offset is limited once for the whole selection: with the leftmost frame at 4, a dx of -10
  // becomes -4. At the right and bottom a single frame that would pass the edge stops that
  // direction for all.
  int dx = frame->dx, dy = frame->dy;
  int minLeft = INT_MAX, minTop = INT_MAX;
  bool pastRight = false, pastBottom = false;
  for (TSizer* s : Auswahl) {
    minLeft = std::min(minLeft, s->x());
    minTop = std::min(minTop, s->y());
    if (s->x() + s->width() + dx > width()) pastRight = true;
    if (s->y() + s->height() + dy > height()) pastBottom = true;
  }
  // Cut at the left and top, stopped at the right and bottom; a frame already
  // beyond an edge may still move back.
  if (dx < 0 && minLeft + dx < 0) dx = std::min(0, -minLeft);
  if (dx > 0 && pastRight) dx = 0;
  if (dy < 0 && minTop + dy < 0) dy = std::min(0, -minTop);
  if (dy > 0 && pastBottom) dy = 0;
  if (dx == 0 && dy == 0) return;
  // One common offset keeps the distances between the selected elements.
  for (TSizer* s : Auswahl) s->move(s->pos() + QPoint(dx, dy));
  for (TSizer* s : Auswahl)
    if (s->Element) s->Element->update();
}

void TDesign::RemoveFrame(TFP_Element* element) { DeselectElement(element); }

bool TDesign::PassSelection(TFP_Element* element, QPoint p) {
  // True means that the selection went to another element lying on top at p. False means that
  // there is none, or that it is the element itself or already selected, and nothing was changed.
  int k = ElementAt(p);
  if (k < 0) return false;
  TFP_Element* top = Elemente[size_t(k)];
  if (top == element || isSelected(top)) return false;
  Deselect(-1);
  SelectElement(IndexOfElement(top));
  TakeDrag(FrameOf(top));
  return true;
}

void TDesign::TakeDrag(TSizer* frame) {
  // The pressed control went into the frame (or was freed), and the platform
  // drops the moves of a press whose control went away: the new frame takes them.
  weiter_ = frame;
  // In Qt only a visible widget can grab the mouse.
  if (frame && frame->QWidget::isVisible()) frame->grabMouse();
}

QPoint TDesign::BandPoint(QPoint p) const {
  // The cursor stays 2 pixels inside at the left and top and 4 at the right and bottom.
  int right = std::max(2, width() - 5), bottom = std::max(2, height() - 5);
  // On a very small surface the std::max above keeps the upper limit at 2, since std::clamp needs
  // limits in ascending order.
  return QPoint(std::clamp(p.x(), 2, right), std::clamp(p.y(), 2, bottom));
}

void TDesign::ShowBand() {
  // A band may be dragged to the left or upwards, so its corners are sorted before drawing.
  overlay_->Band = BandGezeichnet ? std::optional<TRect>(BandLetztes.Normalized()) : std::nullopt;
  overlay_->Refresh();
}

void TDesign::SetSizingRect(std::optional<TRect> r) {
  overlay_->Sizing = r ? std::optional<TRect>(r->Normalized()) : std::nullopt;
  overlay_->Refresh();
}

void TDesign::SetGridPreview(int step) {
  overlay_->Raster = step;
  overlay_->Refresh();
}

void TDesign::SendHover(const QString& name, QPoint p) {
  if (OnHinweis) OnHinweis(name, mapToGlobal(p));
}

void TDesign::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p) {
  weiter_ = nullptr;
  if (!isEditing || button != Qt::LeftButton) return;
  bool withShift = shift & Qt::ShiftModifier;
  Druckpunkt = p;
  int k = ElementAt(p);
  if (k >= 0) {
    TFP_Element* e = Elemente[size_t(k)];
    // Shift keeps the present selection and adds to it; without it the pressed element becomes the
    // only one.
    if (!withShift) Deselect(-1);
    SelectElement(IndexOfElement(e));
    TakeDrag(FrameOf(e));
    return;
  }
  if (!Auswahl.empty()) {
    if (!withShift) Deselect(-1);
    update();
    RefreshTransparency();
  }
  QPoint q = BandPoint(p);
  // The band starts without extent and counts as drawn only after the first move, so a mere click
  // selects nothing through it.
  Band = TRect(q.x(), q.y(), q.x(), q.y());
  BandGezeichnet = false;
  bandLaeuft_ = true;
}

void TDesign::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint p) {
  // The position is relative to the surface, so it is converted to the frame's coordinates.
  if (weiter_ && (buttons & (Qt::LeftButton | Qt::MiddleButton))) {
    weiter_->MouseMove(buttons, shift, weiter_->mapFromParent(p));
    return;
  }
  if (bandLaeuft_ && (buttons & Qt::LeftButton)) {
    QPoint q = BandPoint(p);
    Band.Right = q.x();
    Band.Bottom = q.y();
    BandLetztes = Band;
    BandGezeichnet = true;
    ShowBand();
    return;
  }
  HoverAt(buttons, p);
}

void TDesign::HoverAt(Qt::MouseButtons buttons, QPoint p) {
  // No hint is sent during a drag, be it one with a pressed button or a frame being moved or
  // sized.
  if (buttons != Qt::NoButton) return;
  for (TSizer* s : Auswahl)
    if (s->Moving || s->Griff) return;
  int k = ElementAt(p);
  SendHover(k >= 0 ? Elemente[size_t(k)]->Bezeichnung : QString(), p);
}

void TDesign::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p) {
  if (weiter_) {
    // weiter_ is cleared before the call, so a new hand-over made inside the frame's MouseUp is
    // not wiped out afterwards.
    QPointer<TSizer> s = weiter_;
    weiter_ = nullptr;
    s->MouseUp(button, shift, s->mapFromParent(p));
    return;
  }
  if (button != Qt::LeftButton || !bandLaeuft_) return;
  bandLaeuft_ = false;
  if (!BandGezeichnet) return;
  BandGezeichnet = false;
  ShowBand();
  TRect b = Band.Normalized();
  for (size_t i = 0; i < Elemente.size(); ++i) {
    TFP_Element* e = Elemente[i];
    if (auto* d = dynamic_cast<TDesign*>(e); d && !d->isVisible) continue;
    TRect r = BoundsOf(e);
    // Touching is enough: a band ending at 50 takes an element whose left edge is 50. Elements
    // selected earlier with Shift stay selected.
    if (r.Left <= b.Right && b.Left <= r.Right && r.Top <= b.Bottom && b.Top <= r.Bottom) SelectElement(int(i));
  }
}

void TDesign::PopupMenuPopup() {
  size_t n = Auswahl.size();
  TFP_Element* first = n ? Auswahl.front()->Element : nullptr;
  bool allDecorations = n > 0;
  for (TSizer* s : Auswahl) allDecorations = allDecorations && isDecoration(s->Element);
  // A nested surface has no properties entry; first is valid whenever n is 1.
  MenuItems[0]->setEnabled(n == 1 && !dynamic_cast<TDesign*>(first));
  MenuItems[1]->setEnabled(n == 1);
  MenuItems[1]->setChecked(n == 1 && first->BisteTransparent);
  MenuItems[3]->setEnabled(n > 0);
  MenuItems[4]->setEnabled(n > 0);
  for (int i = 6; i <= 10; ++i) MenuItems[size_t(i)]->setEnabled(true);
  // One selected element that is no decoration is enough to disable deletion.
  MenuItems[12]->setEnabled(allDecorations);
}

void TDesign::Paint(TCanvas& canvas) {
  TFP_Element::Paint(canvas);
  canvas.Brush.Color = Color;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.FillRect(TRect(0, 0, width(), height()));
}

void TDesign::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  // A hidden overlay needs no fitting here, because Refresh sets its geometry before showing it.
  if (!overlay_->isHidden()) overlay_->setGeometry(rect());
}

void TDesign::mousePressEvent(QMouseEvent* e) { MouseDown(e->button(), e->modifiers(), e->position().toPoint()); }

void TDesign::mouseMoveEvent(QMouseEvent* e) { MouseMove(e->buttons(), e->modifiers(), e->position().toPoint()); }

void TDesign::mouseReleaseEvent(QMouseEvent* e) { MouseUp(e->button(), e->modifiers(), e->position().toPoint()); }

void TDesign::contextMenuEvent(QContextMenuEvent* e) {
  if (!PopupMenu) {
    // An ignored event goes on to the parent widget, which may offer a menu of its own.
    e->ignore();
    return;
  }
  PopupMenuPopup();
  // Not exec: the menu must never hold up the caller.
  PopupMenu->popup(e->globalPos());
}
