#include "FP_Element.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>

#include "Canvas.h"
#include "Design.h"
#include "Sizer.h"

TFP_Element::TFP_Element(QWidget* parent) : QWidget(parent) {
  // Moves without buttons must reach the surface through disabled elements (hover hint).
  setMouseTracking(true);
  // Every element paints its whole area, the face or what lies behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(10, 10, 185, 41);
}

TFP_Element::~TFP_Element() = default;

void TFP_Element::WriteData(TStream&, TWriter& W) {
  W.WriteInteger(ElementNummer);
  W.WriteBoolean(BisteTransparent);
}

void TFP_Element::ReadData(TStream&, TReader& R, uint8_t) {
  ElementNummer = R.ReadInteger();
  SetBisteTransparent(R.ReadBoolean());
}

bool TFP_Element::EditProperties() {
  if (!userEdit) return false;
  ShowProperties();
  return true;
}

void TFP_Element::GrabBackground() {
  // A selected element lies in its frame; the frame lies on the surface.
  QWidget* top = this;
  if (dynamic_cast<TSizer*>(parentWidget())) top = parentWidget();
  QWidget* host = top->parentWidget();
  Hintergrund = QImage(size(), QImage::Format_RGB32);
  Hintergrund.fill(ToQColor(Color));
  if (!host || Hintergrund.isNull()) return;
  QRect area(top == this ? pos() : top->pos() + pos(), size());
  bool shown = !top->isHidden();
  if (shown) top->hide();
  host->render(&Hintergrund, QPoint(), QRegion(area), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  if (shown) top->show();
}

void TFP_Element::Paint(TCanvas& canvas) {
  if (BisteTransparent && !Hintergrund.isNull()) canvas.Draw(0, 0, Hintergrund);
}

void TFP_Element::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!BisteTransparent || Hintergrund.isNull()) p.fillRect(rect(), ToQColor(Color));
  TCanvas canvas(&p);
  Paint(canvas);
}

void TFP_Element::mouseMoveEvent(QMouseEvent* e) {
  // An enabled element keeps its moves, as a window of its own would;
  // a disabled one (edit mode) never gets here and the move goes on to its parent.
  e->accept();
}

bool TFP_Element::event(QEvent* e) {
  if (e->type() == QEvent::ChildPolished) {
    if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) w->setMouseTracking(true);
  }
  return QWidget::event(e);
}
