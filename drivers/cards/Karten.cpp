#include "Karten.h"

#include "ClassRegistry.h"
#include "DigitalKarten.h"
#include "Karte8255.h"

void RegisterKarten() {
  RegisterClass<TBTChip8255>();
  RegisterClass<TBTAD12>();
  RegisterClass<TBTPIO32>();
  RegisterClass<TBTOpto_3>();
  RegisterClass<TBTPCI_Digital>();
}
