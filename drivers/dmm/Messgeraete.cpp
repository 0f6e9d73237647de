#include "Messgeraete.h"

#include "ClassRegistry.h"
#include "DMMInterface.h"

TBTDMM::TBTDMM() : TBTHardware(std::make_unique<TDMMInterface>(), QStringLiteral("DMM"), QStringLiteral("DMM")) {}

void RegisterMessgeraete() { RegisterClass<TBTDMM>(); }
