/*
 * Makes three component classes known to the class registry and adds binding rules for the two
 * clocks, keyed by class name.
 */
#include "TabelleUhrBauteile.h"

#include "BTSchaltUhr.h"
#include "BTStopUhr.h"
#include "BTTabelle.h"
#include "ClassRegistry.h"
#include "ElementBindung.h"
#include "SchaltUhr.h"
#include "StopUhr.h"

void RegisterTabelleUhrBauteile() {
  RegisterClass<TBTTabelle>();
  RegisterClass<TBTStopUhr>();
  RegisterClass<TBTSchaltUhr>();
  RegisterElementBindung(QStringLiteral("TBTStopUhr"), [](TIOBauteil* b, TFP_Element* e) {
    // A component of another class is left alone, whereas an element of the wrong type reaches
    // Binde as a null pointer.
    if (auto* s = dynamic_cast<TBTStopUhr*>(b)) s->Binde(dynamic_cast<TStopUhr*>(e));
  });
  RegisterElementBindung(QStringLiteral("TBTSchaltUhr"), [](TIOBauteil* b, TFP_Element* e) {
    if (auto* s = dynamic_cast<TBTSchaltUhr*>(b)) s->Binde(dynamic_cast<TSchaltUhr*>(e));
  });
}
