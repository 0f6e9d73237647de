/*
 * Connects menus, tool bar, keys and mouse to handlers that mostly act on AktPlatine, the shown
 * sheet. ConnectCommands needs the finished controls, since it wires them directly and installs an
 * application-wide event filter. That filter passes keys to FormKeyDown and FormKeyUp, which share
 * TastenSperre to let a held Ctrl combination act once. Commands that edit leave early while a run
 * is prepared or going on, and menu handlers refresh the enabled states just before a menu opens.
 */
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "Cursors.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Makro.h"
#include "Platine.h"
#include "PrintDlg.h"
#include "SList.h"
#include "ScrollBoxEx.h"
#include "Selector.h"
#include "ZoomTool.h"

// The command surface of the main window: menus, tool bar, mode buttons and keys.

void TForm1::ConnectCommands() {
  // Both helpers take only handlers without parameters, so the checked state that triggered and
  // clicked send along is dropped.
  auto on = [this](QAction* a, void (TForm1::*handler)()) { connect(a, &QAction::triggered, this, handler); };
  // The states are worked out at each opening, so the edit code need not keep the menus up to
  // date.
  connect(Datei1, &QMenu::aboutToShow, this, &TForm1::Datei1Click);
  connect(Bearbeiten1, &QMenu::aboutToShow, this, &TForm1::Bearbeiten1Click);
  connect(Option, &QMenu::aboutToShow, this, &TForm1::OptionClick);
  connect(Fenster1, &QMenu::aboutToShow, this, &TForm1::Fenster1Click);
  on(Ausschneiden1, &TForm1::Ausschneiden1Click);
  on(Kopieren1, &TForm1::Kopieren1Click);
  on(Einfgen1, &TForm1::Einfgen1Click);
  on(Duplizieren1, &TForm1::Duplizieren1Click);
  on(Allesauswhlen1, &TForm1::Allesauswhlen1Click);
  on(Lschen1, &TForm1::Lschen1Click);
  on(Nachvornesetzen1, &TForm1::nachvornesetzen1Click);
  on(Nachhintensetzen1, &TForm1::Nachhintensetzen1Click);
  // The context menu has its own actions but shares the handlers of the edit menu, so both obey
  // the same lock.
  on(Ausschneiden2, &TForm1::Ausschneiden1Click);
  on(Kopieren, &TForm1::Kopieren1Click);
  on(Einfgen, &TForm1::Einfgen1Click);
  on(Duplizieren, &TForm1::Duplizieren1Click);
  on(Lschen2, &TForm1::Lschen1Click);
  on(NachVorn, &TForm1::nachvornesetzen1Click);
  on(NachHinten, &TForm1::Nachhintensetzen1Click);
  on(Tauschen, &TForm1::TauschenClick);
  on(Eigenschaften, &TForm1::EigenschaftenClick);
  on(Bearbeiten2, &TForm1::Bearbeiten2Click);
  on(Drucken1, &TForm1::Drucken1Click);
  on(FPAnzeigen, &TForm1::FPAnzeigenClick);
  on(Benennen1, &TForm1::Benennen1Click);
  on(ZoomZeigen, &TForm1::ZoomZeigenClick);
  on(Raster, &TForm1::SB_RasterClick);
  on(Hinweistexte, &TForm1::HinweistexteClick);
  on(naechstes1, &TForm1::naechstes1Click);
  on(Stueckliste, &TForm1::SB_SListClick);
  on(Index, &TForm1::IndexClick);
  on(Info, &TForm1::InfoClick);
  on(WebPageItem, &TForm1::WebPageItemClick);
  on(Makrofensterschliessen1, &TForm1::Makrofensterschliessen1Click);
  auto click = [this](QToolButton* b, void (TForm1::*handler)()) { connect(b, &QToolButton::clicked, this, handler); };
  // The numbers are positions in the tool bar from left to right; inserting a button shifts them
  // here and in AktTools.
  click(ToolButtons[3], &TForm1::Drucken1Click);
  click(ToolButtons[4], &TForm1::Ausschneiden1Click);
  click(ToolButtons[5], &TForm1::Kopieren1Click);
  click(ToolButtons[6], &TForm1::Einfgen1Click);
  click(ToolButtons[7], &TForm1::Duplizieren1Click);
  click(ToolButtons[8], &TForm1::Lschen1Click);
  click(ToolButtons[9], &TForm1::SB_TextClick);
  click(ToolButtons[11], &TForm1::SB_SListClick);
  click(SB_Raster, &TForm1::SB_RasterClick);
  click(SB_Front, &TForm1::FPAnzeigenClick);
  PlatineScrollbox->OnMouseDown = [this](QMouseEvent* e) { PlatineScrollboxMouseDown(e); };
  PlatineScrollbox->OnMouseMove = [this](QMouseEvent* e) { PlatineScrollboxMouseMove(e); };
  PlatineScrollbox->OnMouseUp = [this](QMouseEvent* e) { PlatineScrollboxMouseUp(e); };
  // Installed on the application, the filter sees the events of every window, which is why
  // eventFilter tests the window itself.
  qApp->installEventFilter(this);
}

void TForm1::Datei1Click() {
  Drucken1->setEnabled(AktPlatine && !AktPlatine->Bauteile.empty());
  QAction* items[4] = {History1, History2, History3, History4};
  // Slots holding an empty or one-character name stay hidden.
  for (int i = 0; i < 4; ++i) items[i]->setVisible(HistoryNamen[i].size() > 1);
  HistoryTrenner->setVisible(History1->isVisible());
}

void TForm1::Bearbeiten1Click() {
  bool marked = AktPlatine && AktPlatine->HasMarked();
  for (QAction* a : {Ausschneiden1, Kopieren1, Duplizieren1, Lschen1, Nachvornesetzen1, Nachhintensetzen1})
    a->setEnabled(marked);
  Einfgen1->setEnabled(AktPlatine && AktPlatine->ClipboardFilled());
  Allesauswhlen1->setEnabled(AktPlatine && !AktPlatine->Bauteile.empty());
}

void TForm1::OptionClick() {
  // The grid setting is read from the main sheet even while a macro's sheet is shown.
  Raster->setChecked(HauptPlatine && HauptPlatine->RasterZeigen);
  Hinweistexte->setChecked(HinweiseZeigen);
  ZoomZeigen->setChecked(ZoomTool() && ZoomTool()->isVisible());
}

void TForm1::Fenster1Click() {
  // The main sheet cannot be closed, and moving on to the next sheet needs at least two.
  Makrofensterschliessen1->setEnabled(AktPlatine != HauptPlatine);
  naechstes1->setEnabled(Platinen.size() > 1);
}

void TForm1::PopupRequest(TPlatine* sheet) {
  bool marked = sheet->HasMarked();
  for (QAction* a : {Ausschneiden2, Duplizieren, Kopieren, Lschen2, NachVorn, NachHinten}) a->setEnabled(marked);
  Einfgen->setEnabled(sheet->ClipboardFilled());
  Eigenschaften->setEnabled(sheet->CanShowProperties());
  Tauschen->setEnabled(sheet->OneComponentMarked());
  Bearbeiten2->setEnabled(sheet->OneMacroMarked());
  // popup returns at once; the chosen command arrives later through its triggered signal.
  BauteilMenu->popup(QCursor::pos());
}

// The argument is ignored: the buttons describe the shown sheet, whichever sheet reports a change.
void TForm1::AktTools(TPlatine*) {
  if (!AktPlatine) return;
  bool marked = AktPlatine->HasMarked();
  for (int i : {4, 5, 7, 8}) ToolButtons[size_t(i)]->setEnabled(marked);
  ToolButtons[6]->setEnabled(AktPlatine->ClipboardFilled());
}

// Editing stays locked for the whole run, also through the menus' shortcuts.
#define EDIT_COMMAND \
  if (EditingLocked() || !AktPlatine) return

void TForm1::Ausschneiden1Click() {
  EDIT_COMMAND;
  // The copy comes first, because after the deletion the marked components are gone.
  AktPlatine->CopyMarked();
  AktPlatine->DeleteMarked();
}

void TForm1::Kopieren1Click() {
  EDIT_COMMAND;
  AktPlatine->CopyMarked();
}

void TForm1::Einfgen1Click() {
  EDIT_COMMAND;
  // Caught here because exceptions must not pass from a slot into Qt's event handling.
  try {
    AktPlatine->Einfuegen(*Zwischenablage, uint8_t(HeaderVersion));
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

// Runs through the clipboard, so whatever was copied earlier is replaced.
void TForm1::Duplizieren1Click() {
  EDIT_COMMAND;
  Kopieren1Click();
  Einfgen1Click();
}

void TForm1::Allesauswhlen1Click() {
  EDIT_COMMAND;
  AktPlatine->MarkiereAlle(true);
  // The new marks change which of the cut, copy, duplicate and delete buttons are usable.
  AktTools();
}

void TForm1::Lschen1Click() {
  EDIT_COMMAND;
  // Nothing is deleted while another window, such as a dialog or tool window, is the active one.
  if (!isActiveWindow()) return;
  AktPlatine->DeleteMarked();
}

void TForm1::nachvornesetzen1Click() {
  EDIT_COMMAND;
  AktPlatine->BringToFront();
}

void TForm1::Nachhintensetzen1Click() {
  EDIT_COMMAND;
  AktPlatine->SendToBack();
}

void TForm1::TauschenClick() {
  EDIT_COMMAND;
  AktPlatine->MirrorMarked();
}

void TForm1::EigenschaftenClick() {
  EDIT_COMMAND;
  AktPlatine->ShowMarkedProperties();
}

void TForm1::Bearbeiten2Click() {
  EDIT_COMMAND;
  // The first marked macro in list order is opened and the search ends there.
  for (TBauteil* b : AktPlatine->Bauteile)
    if (b->Markiert && b->IstMakro) {
      OpenMakroWindow(dynamic_cast<TMakro*>(b));
      return;
    }
}

void TForm1::Drucken1Click() {
  EDIT_COMMAND;
  // Printing gives up the selection, even when no preview window is available.
  AktPlatine->MarkiereAlle(false);
  TPrintDlg* vorschau = PrintDlg();
  if (!vorschau) return;
  vorschau->Platine = AktPlatine;
  DialogHost().Exec(*vorschau);
  // The preview object outlives this call; cleared, it keeps no pointer to a sheet that may be
  // freed later.
  vorschau->Platine = nullptr;
}

void TForm1::SB_RasterClick() {
  HauptPlatine->RasterZeigen = !HauptPlatine->RasterZeigen;
  // Needed when the command comes from the menu, which does not switch the button itself.
  SB_Raster->setChecked(HauptPlatine->RasterZeigen);
  AktPlatine->update();
}

void TForm1::HinweistexteClick() {
  HinweiseZeigen = !HinweiseZeigen;
  // The filter below suppresses hints for this window only, so the parts list is told separately.
  if (TSList* liste = SList()) liste->SetShowHint(HinweiseZeigen);
}

void TForm1::SB_TextClick() {
  if (!AktPlatine) return;
  // Only the shown sheet changes, and AlterModus keeps the mode last set by SpeedBtnClick.
  AktPlatine->Modus = pmNeuerText;
  AktPlatine->SetCursorNumber(15);
}

// Tag 1 selects, 2 zooms and 3 connects. All sheets get the mode, so it survives a change of tab;
// tag 2, for example, gives each of them pmZoom and cursor 1.
void TForm1::SpeedBtnClick(int tag) {
  StandardBtn->setChecked(tag == 1);
  ZoomBtn->setChecked(tag == 2);
  LineBtn->setChecked(tag == 3);
  TPlatinenModus mode = tag == 2 ? pmZoom : (tag == 3 ? pmVerbinden : pmAuswahl);
  int cursor = tag == 2 ? 1 : (tag == 3 ? crNone : crDefault);
  for (TPlatine* p : Platinen) {
    p->Modus = mode;
    p->AlterModus = mode;
    p->SetCursorNumber(cursor);
  }
}

// A sheet that changed its own mode brings the buttons and the other sheets into line. Modes
// without a button, such as pmNeuerText, stay with that sheet.
void TForm1::ModeChanged(TPlatine* sheet) {
  switch (sheet->Modus) {
    case pmZoom: SpeedBtnClick(2); break;
    case pmAuswahl: SpeedBtnClick(1); break;
    case pmVerbinden: SpeedBtnClick(3); break;
    default: break;
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == SB_Start && e->type() == QEvent::MouseMove) SB_StartMouseMove();
  if (e->type() == QEvent::ToolTip && !HinweiseZeigen) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Returning true swallows the event, so no hint appears.
    if (w && w->window() == this) return true;
  }
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && isActiveWindow()) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Each key once, where it first arrives in this window.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    // An unhandled key travels on to the parent widgets and passes the filter at each level;
    // without this test F12 could run FPAnzeigenClick several times.
    if (w && w->window() == this && w == first) {
      if (e->type() == QEvent::KeyPress)
        FormKeyDown(static_cast<QKeyEvent*>(e));
      else
        FormKeyUp(static_cast<QKeyEvent*>(e));
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void TForm1::FormKeyDown(QKeyEvent* e) {
  if (!isActiveWindow() || TastenSperre) return;
  switch (e->key()) {
    case Qt::Key_Escape: StopRequest(); break;
    case Qt::Key_Delete:
      // This calls the sheet directly, bypassing EDIT_COMMAND, and so has to check the lock
      // itself.
      if (!EditingLocked() && AktPlatine) AktPlatine->DeleteMarked();
      break;
    case Qt::Key_F9: StartRequest(); break;
    case Qt::Key_F12: FPAnzeigenClick(); break;
    default: break;
  }
  if (e->modifiers() & Qt::ControlModifier) {
    // Set before the command runs, so repeats arriving meanwhile are blocked too: holding Ctrl+V
    // pastes once. Keys without a command release it again, or they would block the next key.
    TastenSperre = true;
    switch (e->key()) {
      case Qt::Key_Tab: naechstes1Click(); break;
      case Qt::Key_A: Allesauswhlen1Click(); break;
      case Qt::Key_C: Kopieren1Click(); break;
      case Qt::Key_D: Duplizieren1Click(); break;
      case Qt::Key_V: Einfgen1Click(); break;
      case Qt::Key_X: Ausschneiden1Click(); break;
      case Qt::Key_F4: Makrofensterschliessen1Click(); break;
      default: TastenSperre = false; break;
    }
  }
}

void TForm1::FormKeyUp(QKeyEvent* e) {
  // A held key repeats as releases and presses marked as repeated; only the
  // real release ends the hold.
  if (e->isAutoRepeat()) return;
  TastenSperre = false;
}

void TForm1::PlatineScrollboxMouseDown(QMouseEvent* e) {
  if (!AktPlatine || SimLaeuft) return;
  // The event counts from the scroll box, the sheet from its own corner. With the event at (50,
  // 40) and the sheet scrolled to (-100, -20), control is (150, 60).
  QPoint control = e->position().toPoint() - AktPlatine->pos();
  if (e->button() == Qt::LeftButton) {
    AktPlatine->StartBand(AktPlatine->ClientToLogical(control));
  } else if (e->button() == Qt::RightButton) {
    AktPlatine->ZoomOutAt(control);
    AktPlatine->update();
  }
}

void TForm1::PlatineScrollboxMouseMove(QMouseEvent* e) {
  if (!AktPlatine || !AktPlatine->Selector || !AktPlatine->Selector->Aktiv) return;
  QPoint control = e->position().toPoint() - AktPlatine->pos();
  // Read on every move and before MoveTo, so pressing or releasing Shift or Ctrl during the drag
  // takes effect at once.
  AktPlatine->Selector->Quadrat = e->modifiers() & Qt::ShiftModifier;
  AktPlatine->Selector->Zentriert = e->modifiers() & Qt::ControlModifier;
  AktPlatine->Selector->MoveTo(AktPlatine->ClientToLogical(control));
}

void TForm1::PlatineScrollboxMouseUp(QMouseEvent* e) {
  // Only the left button draws a band; the right one has done its zooming on the press.
  if (!AktPlatine || e->button() != Qt::LeftButton || !AktPlatine->Selector) return;
  AktPlatine->ZoomToBand();
}
