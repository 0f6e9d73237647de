/*
 * Puts thirteen card components into the class registry in one call; a further component needs its
 * header and its own line here, while the card classes themselves are not listed.
 */
#include "Karten.h"

#include "ADAKarten.h"
#include "AnalogKarten.h"
#include "ClassRegistry.h"
#include "DigitalKarten.h"
#include "Karte8255.h"
#include "ZaehlerKarten.h"

void RegisterKarten() {
  RegisterClass<TBTChip8255>();
  RegisterClass<TBTAD12>();
  RegisterClass<TBTPIO32>();
  RegisterClass<TBTOpto_3>();
  RegisterClass<TBTPCI_Digital>();
  RegisterClass<TBTDAC4>();
  RegisterClass<TBTADGVT>();
  RegisterClass<TBTPCI_Analog>();
  RegisterClass<TBTDAC416>();
  RegisterClass<TBTADA8>();
  RegisterClass<TBTADA16_2>();
  RegisterClass<TBTCounter1>();
  RegisterClass<TBTWatchdogRelaiskarte>();
}
