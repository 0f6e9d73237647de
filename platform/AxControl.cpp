/*
 * Hands out the current control factory and finds an owner window. A factory set here is not
 * owned, so it must stay alive while it is set.
 */
#include "AxControl.h"

#include <QApplication>
#include <QMainWindow>

std::unique_ptr<TAxControl> TAxFactory::Create(const QString&, QWidget*) { return nullptr; }

namespace {
TAxFactory* g_fabrik = nullptr;
}

TAxFactory& AxFactory() {
  static TAxFactory keine;
  return g_fabrik ? *g_fabrik : keine;
}

TAxFactory* SetAxFactory(TAxFactory* fabrik) {
  TAxFactory* vorher = g_fabrik;
  g_fabrik = fabrik;
  return vorher;
}

QWidget* AxOwner() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w)) return w;
  return QApplication::activeWindow();
}
