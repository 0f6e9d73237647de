#include "TabelleUhrBauteile.h"

#include "BTTabelle.h"
#include "ClassRegistry.h"

void RegisterTabelleUhrBauteile() {
  RegisterClass<TBTTabelle>();
}
