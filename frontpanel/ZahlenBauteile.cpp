/*
 * Enters six component classes in the class registry and ties one extra step to the text class:
 * its element, if it is a TNumDisplay, is switched to text mode; an element of another type stays
 * unchanged.
 */
#include "ZahlenBauteile.h"

#include "BTCounter.h"
#include "BTHex.h"
#include "BTNumDisplay.h"
#include "BTNumEingabe.h"
#include "ClassRegistry.h"
#include "ElementBindung.h"
#include "NumDisplay.h"

void RegisterZahlenBauteile() {
  RegisterClass<TBTNumDisplay>();
  RegisterClass<TBTTextDisplay>();
  RegisterClass<TBTCounter>();
  RegisterClass<TBTHexInput>();
  RegisterClass<TBTHexDisplay>();
  RegisterClass<TBTNumEingabe>();
  // The text display shares the numeric display's element, in text mode.
  RegisterElementBindung(QStringLiteral("TBTTextDisplay"), [](TIOBauteil*, TFP_Element* e) {
    if (auto* d = dynamic_cast<TNumDisplay*>(e)) d->SetTextModus(true);
  });
}
