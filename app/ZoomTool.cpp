/*
 * Builds a small tool window whose five buttons pass their clicks on to callbacks set from
 * outside. Each click goes through its handler method to fire, which calls the matching callback,
 * so the window itself knows nothing of sheets or zoom factors. The constructor sets German texts
 * and then runs FormCreate, where SetSprache may replace them, so the buttons must exist by then.
 * The pointer behind ZoomTool() is set on construction and cleared on destruction.
 */
#include "ZoomTool.h"

#include <QPainter>
#include <QToolButton>

#include "Resources.h"
#include "Sprache.h"
#include "Textpassung.h"

namespace {
TZoomTool* g_zoomTool = nullptr;

// The magnifier of the zoom mode with a plus or a minus in its glass.
QIcon LupenIcon(bool plus) {
  QPixmap lupe = TransparentGlyph(ResourceBitmap(QStringLiteral("ZOOM")));
  QPainter p(&lupe);
  p.setPen(QPen(Qt::black, 2));
  const QRectF r = lupe.rect();
  // The strokes are placed in proportion to the picture: at a width of 20 the centre lies at 8 and
  // the arm is 3.2 long, so the bar runs from 4.8 to 11.2.
  const QPointF m(r.width() * 0.4, r.height() * 0.4);
  const double a = r.width() * 0.16;
  p.drawLine(QPointF(m.x() - a, m.y()), QPointF(m.x() + a, m.y()));
  if (plus) p.drawLine(QPointF(m.x(), m.y() - a), QPointF(m.x(), m.y() + a));
  return QIcon(lupe);
}

void fire(const std::function<void()>& event) {
  // Calling an empty std::function throws, so a button without a callback does nothing.
  if (event) event();
}
}  // namespace

TZoomTool* ZoomTool() { return g_zoomTool; }

TZoomTool::TZoomTool(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  g_zoomTool = this;
  setObjectName("ZoomTool");
  setWindowTitle(QStringLiteral("Zoom-Tool"));
  setFixedSize(104, 59);
  auto make = [this](QToolButton*& b, const char* name, int x, int y, int w, int h) {
    b = new QToolButton(this);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setGeometry(x, y, w, h);
  };
  // Two buttons of height 30 on the left stand beside three of height 20 on the right, so both
  // columns are 60 high.
  make(ZoomPlusBtn, "ZoomPlusBtn", 0, 0, 40, 30);
  make(ZoomMinusBtn, "ZoomMinusBtn", 0, 30, 40, 30);
  make(ZoomPlatineBtn, "ZoomPlatineBtn", 40, 0, 65, 20);
  make(ZoomAllBtn, "ZoomAllBtn", 40, 20, 65, 20);
  make(ZoomMarkedBtn, "ZoomMarkedBtn", 40, 40, 65, 20);
  ZoomPlusBtn->setProperty("Tag", 1);
  ZoomMinusBtn->setProperty("Tag", 2);
  ZoomPlusBtn->setIcon(LupenIcon(true));
  ZoomMinusBtn->setIcon(LupenIcon(false));
  ZoomPlusBtn->setIconSize(QSize(20, 20));
  ZoomMinusBtn->setIconSize(QSize(20, 20));
  ZoomPlusBtn->setToolTip(QStringLiteral("Zoom plus"));
  ZoomMinusBtn->setToolTip(QStringLiteral("Zoom minus"));
  ZoomPlatineBtn->setText(QStringLiteral("Alles"));
  ZoomAllBtn->setText(QStringLiteral("Schaltung"));
  ZoomMarkedBtn->setText(QStringLiteral("Markierung"));
  connect(ZoomPlatineBtn, &QToolButton::clicked, this, [this] { ZoomPlatineBtnClick(); });
  connect(ZoomAllBtn, &QToolButton::clicked, this, [this] { ZoomAllBtnClick(); });
  connect(ZoomMarkedBtn, &QToolButton::clicked, this, [this] { ZoomMarkedBtnClick(); });
  connect(ZoomPlusBtn, &QToolButton::clicked, this, [this] { ZoomPlusBtnClick(); });
  connect(ZoomMinusBtn, &QToolButton::clicked, this, [this] { ZoomMinusBtnClick(); });
  FormCreate();
}

TZoomTool::~TZoomTool() {
  // Clears the pointer only if no later window has replaced it.
  if (g_zoomTool == this) g_zoomTool = nullptr;
}

void TZoomTool::FormCreate() { SetSprache(); }

void TZoomTool::SetSprache() {
  if (Sprache == 1) {
    setWindowTitle(QStringLiteral("Zoom"));
    ZoomPlatineBtn->setText(QStringLiteral("All"));
    ZoomAllBtn->setText(QStringLiteral("Circuit"));
    ZoomMarkedBtn->setText(QStringLiteral("Selection"));
  }
  // Comes after the texts are chosen, so that it works with those of the current language.
  PasseAnTexte(*this);
}

void TZoomTool::ZoomPlatineBtnClick() { fire(OnZoomPlatine); }
void TZoomTool::ZoomAllBtnClick() { fire(OnZoomAll); }
void TZoomTool::ZoomMarkedBtnClick() { fire(OnZoomMarked); }
void TZoomTool::ZoomPlusBtnClick() { fire(OnZoomPlus); }
void TZoomTool::ZoomMinusBtnClick() { fire(OnZoomMinus); }
