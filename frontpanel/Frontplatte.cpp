#include "Frontplatte.h"

#include <QKeyEvent>
#include <QStatusBar>

#include "Sprache.h"

namespace {
TFrontplatte* g_frontplatte = nullptr;
}

TFrontplatte* Frontplatte() { return g_frontplatte; }

TFrontplatte::TFrontplatte(QWidget* parent) : QMainWindow(parent, Qt::Window) {
  g_frontplatte = this;
  setObjectName("Frontplatte");
  Flaeche = new QWidget(this);
  Flaeche->setAutoFillBackground(true);
  setCentralWidget(Flaeche);
  StatusBar1 = new QStatusBar(this);
  setStatusBar(StatusBar1);
  setGeometry(60, 60, 220, 180);
  SetSprache();
}

TFrontplatte::~TFrontplatte() {
  if (g_frontplatte == this) g_frontplatte = nullptr;
}

void TFrontplatte::SetSprache() { setWindowTitle(Tr("Frontplatte", "Front panel")); }

int TFrontplatte::StatusBarHeight() const { return StatusBar1->isVisible() ? StatusBar1->height() : 0; }

void TFrontplatte::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && OnStopRequest) {
    OnStopRequest();
    return;
  }
  if (e->key() == Qt::Key_F9 && OnStartRequest) {
    OnStartRequest();
    return;
  }
  QMainWindow::keyPressEvent(e);
}
