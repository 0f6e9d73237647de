/*
 * Registers two component classes and a binding rule that passes a TBTGraf null when the element
 * is no TFPGraf.
 */
#include "SchreiberBauteile.h"

#include "BTGraf.h"
#include "BTXY.h"
#include "ClassRegistry.h"
#include "ElementBindung.h"
#include "FPGraf.h"

void RegisterSchreiberBauteile() {
  RegisterClass<TBTGraf>();
  RegisterClass<TBTXY>();
  RegisterElementBindung(QStringLiteral("TBTGraf"), [](TIOBauteil* b, TFP_Element* e) {
    if (auto* g = dynamic_cast<TBTGraf*>(b)) g->Binde(dynamic_cast<TFPGraf*>(e));
  });
}
