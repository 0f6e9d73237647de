/*
 * Keeps one binding rule per component class, keyed by the upper-cased class name so that case
 * does not matter; registering a class again replaces its rule.
 */
#include "ElementBindung.h"

#include <map>

#include "IOBauteil.h"

namespace {
std::map<QString, TElementBindung>& Regeln() {
  static std::map<QString, TElementBindung> r;
  return r;
}
}  // namespace

void RegisterElementBindung(const QString& bauteilKlasse, TElementBindung regel) {
  Regeln()[bauteilKlasse.toUpper()] = std::move(regel);
}

void BindeElement(TIOBauteil* B, TFP_Element* E) {
  auto it = Regeln().find(QString::fromLatin1(B->ClassName()).toUpper());
  if (it != Regeln().end() && it->second) it->second(B, E);
}
