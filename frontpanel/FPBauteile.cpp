/*
 * Enters the component classes in the class registry and gives three of them one shared binding
 * rule, which runs later, when BindeElement meets such a component.
 */
#include "FPBauteile.h"

#include "BTLed.h"
#include "BTSchalter.h"
#include "ClassRegistry.h"
#include "ElementBindung.h"
#include "Schalter.h"

void RegisterFPBauteile() {
  RegisterClass<TBTLed>();
  RegisterClass<TBTTaster>();
  RegisterClass<TBTSchalter>();
  RegisterClass<TBTLedBar>();
  RegisterClass<TBTAnalogSchalter>();
  RegisterClass<TBTAnalogSchalter2>();
  RegisterClass<TBTAnalogTaster>();
  RegisterClass<TBTAnalogTaster2>();
  // The push buttons' switch elements do not latch.
  for (const char* taster : {"TBTTaster", "TBTAnalogTaster", "TBTAnalogTaster2"})
    RegisterElementBindung(QString::fromLatin1(taster), [](TIOBauteil*, TFP_Element* e) {
      // An element that is not a TSchalter is left as it is.
      if (auto* s = dynamic_cast<TSchalter*>(e)) s->SetTaster(true);
    });
}
