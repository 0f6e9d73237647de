/*
 * Registers the six component classes in one call, which has to run before any is looked up by
 * class name.
 */
#include "SerielleGeraete.h"

#include "ClassRegistry.h"
#include "M232.h"
#include "RahmenInterface.h"
#include "SerRelais.h"
#include "SerielleModule.h"

void RegisterSerielleGeraete() {
  RegisterClass<TBTCompuLab>();
  RegisterClass<TBTSIOS>();
  RegisterClass<TBTRelaisSeriell>();
  RegisterClass<TBTCSI7002>();
  RegisterClass<TBTM232>();
  RegisterClass<TBTELVInterface>();
}
