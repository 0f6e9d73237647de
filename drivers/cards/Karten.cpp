#include "Karten.h"

#include "ClassRegistry.h"
#include "Karte8255.h"

void RegisterKarten() {
  RegisterClass<TBTChip8255>();
  RegisterClass<TBTAD12>();
}
