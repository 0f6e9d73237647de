/*
 * Hosts a tree of layout surfaces in one window and shows one of them at a time over the client
 * area. FormCreate makes the root; ShowDesign borrows a nested surface from its parent, lays it on
 * the client area and first puts the previous one back. The step buttons end in SetRaster, the
 * arrow buttons and arrow keys in SB_CursorClick, and both act on AktDesign. A run passes through
 * LaufBeginnt, LaufEndet and LaufBeendet in that order, and outside runtime mode the Laeuft flag
 * they share helps decide whether a close ends the window or the run.
 */
#include "Frontplatte.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QStatusBar>
#include <QToolButton>

#include "Beschriftung.h"
#include "ClassRegistry.h"
#include "Counter.h"
#include "Design.h"
#include "FPGraf.h"
#include "FPMakro.h"
#include "FPXY.h"
#include "Flaeche.h"
#include "HexZiffer.h"
#include "HintBox.h"
#include "LEDBar.h"
#include "Logo.h"
#include "Lampe.h"
#include "Meter.h"
#include "NumDisplay.h"
#include "NumEingabe.h"
#include "PLED.h"
#include "Poti.h"
#include "Rahmen.h"
#include "Schalter.h"
#include "SchaltUhr.h"
#include "Seg7.h"
#include "Slider.h"
#include "Sizer.h"
#include "Skale.h"
#include "Sprache.h"
#include "StopUhr.h"
#include "Tabelle.h"

namespace {
// The constructor overwrites this pointer, and the destructor clears it only while it still names
// the dying window, so a newer window stays registered.
TFrontplatte* g_frontplatte = nullptr;

// A null button gives 0, a value that both SetRaster and SB_CursorClick refuse.
int TagOf(const QToolButton* b) { return b ? b->property("Tag").toInt() : 0; }
}  // namespace

TFrontplatte* Frontplatte() { return g_frontplatte; }

void RegisterElementKlassen() {
  // Each element class joins this list as it is built.
  RegisterClass<TPLED>();
  RegisterClass<TLEDBAR>();
  RegisterClass<TSchalter>();
  RegisterClass<TPoti>();
  RegisterClass<TSlider>();
  RegisterClass<TMeter>();
  RegisterClass<TPLampe>();
  RegisterClass<T7Segment>();
  RegisterClass<TDesign>();
  RegisterClass<TCounter>();
  RegisterClass<TNumDisplay>();
  RegisterClass<THexInput>();
  RegisterClass<THexDisplay>();
  RegisterClass<TNumEingabe>();
  RegisterClass<TFPGraf>();
  RegisterClass<TFPXY>();
  RegisterClass<TBeschriftung>();
  RegisterClass<TLogo>();
  RegisterClass<TRahmen>();
  RegisterClass<TFlaeche>();
  RegisterClass<TSkale>();
  RegisterClass<TFPMakro>();
  RegisterClass<TTabelle>();
  RegisterClass<TStopUhr>();
  RegisterClass<TSchaltUhr>();
}

TFrontplatte::TFrontplatte(QWidget* parent) : QMainWindow(parent, Qt::Window) {
  g_frontplatte = this;
  setObjectName("Frontplatte");
  Flaeche = new QWidget(this);
  Flaeche->setObjectName("Flaeche");
  setCentralWidget(Flaeche);
  // The filter is active before the root surface exists, so AlignSurfaces has to cope with a null
  // HauptDesign when the geometry is set below.
  Flaeche->installEventFilter(this);
  // Must come before FormCreate, whose SetSprache writes the text of SB_Raster.
  BuildStatusbar();
  setGeometry(60, 60, 220, 180);
  FormCreate();
  // At first as wide as its status bar's buttons need.
  const int leiste = StatusBar1->findChild<QWidget*>(QStringLiteral("Leiste"))->layout()->sizeHint().width() + 8;
  if (width() < leiste) resize(leiste, height());
  // The window sees every key first, whichever of its controls has the focus.
  qApp->installEventFilter(this);
}

TFrontplatte::~TFrontplatte() {
  if (g_frontplatte == this) g_frontplatte = nullptr;
  // The surfaces own one another through their lists; a shown macro area lies
  // on the client area too, so the root goes first and takes the tree with it.
  delete HauptDesign;
  HauptDesign = nullptr;
}

void TFrontplatte::BuildStatusbar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("Statusbar");
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setFixedHeight(StatusbarHoehe);
  setStatusBar(StatusBar1);
  auto* panel = new QWidget(StatusBar1);
  panel->setObjectName("Leiste");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(1);
  auto make = [&](QToolButton*& b, const char* name, const QString& text, int tag, bool checkable) {
    b = new QToolButton(panel);
    b->setObjectName(name);
    b->setText(text);
    b->setProperty("Tag", tag);
    b->setCheckable(checkable);
    // A click on the bar leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    // As high as the bar leaves room for.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    row->addWidget(b);
  };
  // The tag 1 is the step that SetRaster takes from this button when the grid is switched off; the
  // width buttons carry their own step in the same way.
  make(SB_Raster, "SB_Raster", QStringLiteral("Raster"), 1, true);
  SB_Raster->setChecked(true);
  make(SB_R4, "SB_R4", QStringLiteral("4"), 4, true);
  make(SB_R8, "SB_R8", QStringLiteral("8"), 8, true);
  make(SB_R16, "SB_R16", QStringLiteral("16"), 16, true);
  make(SB_R32, "SB_R32", QStringLiteral("32"), 32, true);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (QToolButton* b : {SB_R4, SB_R8, SB_R16, SB_R32}) group->addButton(b);
  SB_R4->setChecked(true);
  make(SB_ZeichneRaster, "SB_ZeichneRaster", QStringLiteral("V"), 0, false);
  Bevel1 = new QFrame(panel);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  row->addWidget(Bevel1);
  // The tags 1 to 4 are the direction codes that SB_CursorClick switches on, so the two must
  // change together.
  make(SB_Left, "SB_Left", QString(), 1, false);
  make(SB_Up, "SB_Up", QString(), 2, false);
  make(SB_Down, "SB_Down", QString(), 3, false);
  make(SB_Right, "SB_Right", QString(), 4, false);
  SB_Left->setArrowType(Qt::LeftArrow);
  SB_Up->setArrowType(Qt::UpArrow);
  SB_Down->setArrowType(Qt::DownArrow);
  SB_Right->setArrowType(Qt::RightArrow);
  row->addStretch(1);
  // The buttons are cut off in a narrow window; they never hold its width up.
  panel->setMinimumWidth(0);
  panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  StatusBar1->addWidget(panel, 1);

  // Connected after the setChecked(true) above: a toggle at that point would reach SetRaster,
  // which uses HauptDesign before FormCreate has made it.
  connect(SB_Raster, &QToolButton::toggled, this, [this] { SB_RasterClick(); });
  for (QToolButton* b : {SB_R4, SB_R8, SB_R16, SB_R32})
    connect(b, &QToolButton::clicked, this, [this, b] { SetRaster(b); });
  // Bound to press and release instead of click, so the grid preview lasts as long as the button
  // is held.
  connect(SB_ZeichneRaster, &QToolButton::pressed, this, [this] { SB_ZeichneRasterMouseDown(); });
  connect(SB_ZeichneRaster, &QToolButton::released, this, [this] { SB_ZeichneRasterMouseUp(); });
  for (QToolButton* b : {SB_Left, SB_Up, SB_Down, SB_Right})
    connect(b, &QToolButton::clicked, this, [this, b] { SB_CursorClick(TagOf(b)); });
}

void TFrontplatte::SetSprache() {
  setWindowTitle(Tr(QStringLiteral("Frontplatte"), QStringLiteral("Front panel")));
  SB_Raster->setText(Tr(QStringLiteral("Raster"), QStringLiteral("Grid")));
}

void TFrontplatte::FormCreate() {
  SetSprache();
  RegisterElementKlassen();
  HauptDesign = new TDesign(Flaeche);
  HauptDesign->setObjectName("HauptDesign");
  // The root keeps this hook for good, while ShowDesign gives one to a nested surface for as long
  // as it is shown.
  HauptDesign->OnHinweis = [this](const QString& name, QPoint p) { HoverName(name, p); };
  GezeigtesDesign = HauptDesign;
  GezeigtesEltern = nullptr;
  AktDesign = HauptDesign;
  AlignSurfaces();
  Hinweis = new THintBox(this);
  Hinweis->setObjectName("Hinweis");
  Laufzeitmodus = false;
  Laeuft = false;
}

// A shown nested surface is a direct child of the client area, so it takes the same rectangle as
// the root and covers it.
void TFrontplatte::AlignSurfaces() {
  QRect r = Flaeche->rect();
  if (HauptDesign) HauptDesign->setGeometry(r);
  if (GezeigtesDesign && GezeigtesDesign != HauptDesign) GezeigtesDesign->setGeometry(r);
}

// The widget parent cannot answer this, because a surface now shown has been moved onto the client
// area; the search therefore starts from the root.
TDesign* TFrontplatte::ParentOf(TDesign* design) const {
  if (!design || design == HauptDesign) return nullptr;
  return TDesign::FindHolder(HauptDesign, design);
}

void TFrontplatte::SetTreeEnabled(TDesign* design, bool enabled) {
  design->setEnabled(enabled);
  for (TFP_Element* e : design->Elemente)
    if (auto* d = dynamic_cast<TDesign*>(e)) SetTreeEnabled(d, enabled);
}

// Null selects the root. The order matters: the old surface goes home before AlteBounds is
// overwritten, since there is one such record for whichever surface is on loan.
void TFrontplatte::ShowDesign(TDesign* design) {
  if (!design) design = HauptDesign;
  if (!design || !HauptDesign) return;
  SetTreeEnabled(HauptDesign, false);
  // Enables the shown surface and those between it and the root, but not the root. With root > A >
  // B and B shown, B and A are enabled while the root stays disabled; the line after the loop is
  // what enables the root when it is shown itself.
  for (TDesign* d = design; d; d = ParentOf(d))
    if (ParentOf(d)) d->setEnabled(true);
  design->setEnabled(true);

  // The pointers clear themselves when a surface is deleted, so a deleted old surface is skipped
  // here and a deleted parent is replaced by the client area below.
  if (TDesign* old = GezeigtesDesign) {
    old->Deselect(-1);
    old->NumberElements();
    old->RestoreZOrder();
    if (old != HauptDesign) {
      TDesign* parent = GezeigtesEltern;
      old->OnHinweis = nullptr;
      old->setParent(parent ? static_cast<QWidget*>(parent) : Flaeche);
      // Bounds are relative to the parent widget, so they are restored after the move. Qt also
      // hides a widget on setParent, hence the visibility is set again from the surface's own
      // flag.
      old->setGeometry(AlteBounds);
      old->setVisible(old->isVisible);
      // The returning surface lands on top of its siblings, so the parent's stacking has to be
      // applied again.
      if (parent) parent->SyncZOrder();
    }
  }

  GezeigtesDesign = design;
  GezeigtesEltern = ParentOf(design);
  if (design != HauptDesign) {
    // Read before the move and before AlignSurfaces stretches the surface. Showing the same
    // surface twice works too, as it has just been put back to its old bounds.
    AlteBounds = design->geometry();
    design->setParent(Flaeche);
    design->OnHinweis = [this](const QString& name, QPoint p) { HoverName(name, p); };
    design->show();
    design->raise();
  }
  AlignSurfaces();
  design->RestoreZOrder();
  // The root holds the step in force, so a surface picks up changes made while it was not shown.
  design->SetRasterweite(HauptDesign->Rasterweite);
  AktDesign = design;
}

// Works down the tree. Edit mode leaves every surface disabled, so the one to be edited must be
// enabled afterwards by ShowDesign, as LaufEndet does; run mode enables them all.
void TFrontplatte::SetEditMode(bool editing, TDesign* design) {
  if (!design) return;
  for (TFP_Element* e : design->Elemente)
    if (auto* d = dynamic_cast<TDesign*>(e)) SetEditMode(editing, d);
  design->SetisEditing(editing);
  design->PopupMenu = editing ? design->Menu : nullptr;
  design->setEnabled(!editing);
}

// A nested surface on loan is returned to its parent before the tree is emptied. The loop ends
// only if DeleteElement takes the element out of Elemente.
void TFrontplatte::DeleteAll() {
  if (!HauptDesign) return;
  if (GezeigtesDesign != HauptDesign) ShowDesign(HauptDesign);
  while (!HauptDesign->Elemente.empty()) HauptDesign->DeleteElement(HauptDesign->Elemente.front());
}

void TFrontplatte::SetRaster(QToolButton* button) {
  int step = TagOf(button);
  if (step <= 0) return;
  // The root gets the step even when a nested surface is active, because ShowDesign copies it from
  // there.
  HauptDesign->SetRasterweite(step);
  if (AktDesign) AktDesign->SetRasterweite(step);
}

// The width buttons keep their checked state while disabled. With 8 checked, switching off sets a
// step of 1 and switching on again finds that button and returns to 8.
void TFrontplatte::SB_RasterClick() {
  bool on = SB_Raster->isChecked();
  for (QToolButton* b : {SB_R4, SB_R8, SB_R16, SB_R32, SB_ZeichneRaster}) b->setEnabled(on);
  if (!on) {
    SetRaster(SB_Raster);
    return;
  }
  for (QToolButton* b : {SB_R4, SB_R8, SB_R16, SB_R32})
    if (b->isChecked()) SetRaster(b);
}

void TFrontplatte::SB_ZeichneRasterMouseDown() {
  // Drawn on the surface that fills the client area now.
  if (TDesign* d = GezeigtesDesign ? GezeigtesDesign.data() : HauptDesign) d->SetGridPreview(HauptDesign->Rasterweite);
}

void TFrontplatte::SB_ZeichneRasterMouseUp() {
  // Both surfaces the press can have drawn on are reset, the root and the one shown.
  if (HauptDesign) HauptDesign->SetGridPreview(0);
  if (GezeigtesDesign) GezeigtesDesign->SetGridPreview(0);
}

// Poses a nudge as a drag of the first selected frame by one grid step: Moving, dx and dy are the
// input to FrameChange, and Moving is taken back afterwards. With a step of 8, tag 1 gives (-8, 0)
// and tag 2 gives (0, -8).
void TFrontplatte::SB_CursorClick(int tag) {
  TDesign* d = AktDesign;
  if (!d || d->Auswahl.empty()) return;
  int s = d->Rasterweite;
  QPoint offset;
  switch (tag) {
    case 1: offset = QPoint(-s, 0); break;
    case 2: offset = QPoint(0, -s); break;
    case 3: offset = QPoint(0, s); break;
    case 4: offset = QPoint(s, 0); break;
    default: return;
  }
  TSizer* frame = d->Auswahl.front();
  frame->Moving = true;
  frame->dx = offset.x();
  frame->dy = offset.y();
  d->FrameChange(frame);
  frame->Moving = false;
}

void TFrontplatte::HoverName(const QString& name, QPoint globalPos) {
  if (name.isEmpty()) {
    Hinweis->hide();
    return;
  }
  // The hint is a child of the window, not of the surface, so the point is mapped to window
  // coordinates.
  QPoint c = mapFromGlobal(globalPos);
  if (Hinweis->Text != name || Hinweis->isHidden()) {
    Hinweis->hide();
    Hinweis->SetText(name);
    Hinweis->update();
  }
  int x = c.x();
  // Keeps 10 pixels free at the right edge: in a window 400 wide, a hint 80 wide asked for at 350
  // moves to 310.
  if (x + Hinweis->width() > width() - 10) x = width() - 10 - Hinweis->width();
  Hinweis->move(x, c.y() - 5 - Hinweis->height());
  Hinweis->show();
  Hinweis->raise();
}

// ESC and F9 count as taken even with no hook set, so the focused control does not receive them.
bool TFrontplatte::FormKeyDown(int key) {
  switch (key) {
    case Qt::Key_Escape:
      if (OnStopRequest) OnStopRequest();
      return true;
    case Qt::Key_F9:
      if (OnStartRequest) OnStartRequest();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
      // Without a selection (always so in run mode) the arrows stay with the control that has the focus.
      if (!AktDesign || AktDesign->Auswahl.empty()) return false;
      // Goes through the button's tag, so keys and buttons share one set of direction codes.
      QToolButton* b = key == Qt::Key_Left ? SB_Left : key == Qt::Key_Up ? SB_Up : key == Qt::Key_Right ? SB_Right : SB_Down;
      SB_CursorClick(TagOf(b));
      return true;
    }
    default: return false;
  }
}

// Asks whether the bar itself was hidden, not its window, so the bar of a hidden window still
// counts.
int TFrontplatte::StatusBarHeight() const { return StatusBar1->isHidden() ? 0 : StatusBar1->height(); }

void TFrontplatte::StatusbarVerbergen() {
  Hinweis->hide();
  if (!StatusBar1->isHidden()) {
    // Remembered so that StatusbarZeigen gives back exactly what is taken here: 180 high with a
    // bar of 22 becomes 158, then 180 again. A second call finds the bar hidden and does not
    // shrink the window twice.
    verborgeneHoehe_ = StatusBar1->height();
    StatusBar1->hide();
    resize(width(), height() - verborgeneHoehe_);
  }
  show();
}

void TFrontplatte::StatusbarZeigen() {
  if (!StatusBar1->isHidden()) return;
  StatusBar1->show();
  resize(width(), height() + verborgeneHoehe_);
  verborgeneHoehe_ = 0;
}

void TFrontplatte::NachVorne() {
  show();
  raise();
  activateWindow();
}

void TFrontplatte::LaufBeginnt() {
  // With the selection gone, the arrow keys reach the controls during the run.
  if (GezeigtesDesign) GezeigtesDesign->Deselect(-1);
  Laeuft = true;
  SetEditMode(false, HauptDesign);
  show();
  HauptDesign->ResetState();
  StatusbarVerbergen();
}

// Laeuft stays set here, so until LaufBeendet a close is still handled as a close during a run.
void TFrontplatte::LaufEndet(TDesign* gezeigt) {
  SetEditMode(true, HauptDesign);
  ShowDesign(gezeigt);
  StatusbarZeigen();
}

void TFrontplatte::LaufBeendet() {
  Laeuft = false;
  HauptDesign->ResetState();
  NachVorne();
}

void TFrontplatte::closeEvent(QCloseEvent* e) {
  if (Laufzeitmodus) {
    // The hook may change this default. caNone keeps the window open and every other value lets
    // the close go through; the run test further down is not reached in runtime mode.
    TCloseAction action = caHide;
    if (OnRuntimeClose) OnRuntimeClose(action);
    if (action == caNone)
      e->ignore();
    else
      e->accept();
    return;
  }
  if (Laeuft || (LaeuftAbfrage && LaeuftAbfrage())) {
    // The window stays open and the run stops.
    e->ignore();
    if (OnStopRequest) OnStopRequest();
    return;
  }
  e->accept();
}

// Installed on the application as well as on the client area, so it sees events of all objects.
// The widget test must precede the cast, and the window test leaves keys typed in other windows
// alone. Returning true keeps the key from the control that would have received it.
bool TFrontplatte::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Flaeche && e->type() == QEvent::Resize) {
    AlignSurfaces();
  } else if (e->type() == QEvent::KeyPress && watched->isWidgetType() &&
             static_cast<QWidget*>(watched)->window() == this) {
    if (FormKeyDown(static_cast<QKeyEvent*>(e)->key())) return true;
  }
  return QMainWindow::eventFilter(watched, e);
}
