/*
 * Lets the user drag an annotation label and edit it by double-click. A press stores the grab
 * point, moves shift the label and the release reports the position through OnPosChange. The
 * dialog's result decides whether text and point are taken over or OnDelete is called.
 */
#include "Kommentar.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include "DialogHost.h"
#include "KommentarDlg.h"

TKommentar::TKommentar(QWidget* parent) : TGrafLabel(parent) {
  Font.Name = QStringLiteral("Arial");
  Font.Height = 12;
  Color = clWhite;
}

void TKommentar::FontGeaendert() {
  AutoSize();
  update();
  if (parentWidget()) parentWidget()->update();  // the leader line ends at the label's centre
}

void TKommentar::mousePressEvent(QMouseEvent* e) {
  Dragging = true;
  DragX = int(e->position().x());
  DragY = int(e->position().y());
}

void TKommentar::mouseMoveEvent(QMouseEvent* e) {
  if (JustDoubleClicked) {
    JustDoubleClicked = false;
    Dragging = false;
    return;
  }
  if (!Dragging) return;
  // The event position is relative to the label itself: at x 100, grabbed at 5 and now at 12, it
  // moves to 107.
  move(x() + int(e->position().x()) - DragX, y() + int(e->position().y()) - DragY);
}

void TKommentar::mouseReleaseEvent(QMouseEvent*) {
  Dragging = false;
  if (OnPosChange) OnPosChange(this);
}

void TKommentar::mouseDoubleClickEvent(QMouseEvent* e) {
  JustDoubleClicked = true;
  QPointer<TKommentar> selbst(this);
  Bearbeiten();
  // The second press of a double-click is also a button down.
  if (selbst) mousePressEvent(e);
}

void TKommentar::Bearbeiten() {
  TKommentarDlg dlg(window());
  dlg.Fuellen(*this);
  QPointer<TKommentar> selbst(this);
  const int r = DialogHost().Exec(dlg);
  // The chart may have been cleared while the dialog was open.
  if (!selbst) return;
  if (r == mrOk) {
    double x = 0, y = 0;
    // Read before anything is set, so a bad number leaves text and point as they were.
    if (!dlg.LiesPunkt(x, y)) return;
    SetCaption(dlg.EditText->text());
    PunktX = x;
    PunktY = y;
    FontGeaendert();
    if (OnPosChange) OnPosChange(this);
  } else if (r == mrIgnore) {
    Loeschen = true;
    if (OnDelete) OnDelete(this);
  }
}
