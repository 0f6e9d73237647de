/*
 * Wraps the meM-PIO interface as a circuit-sheet component and registers its class.
 */
#include "BTMemPIO.h"

#include "BMCMEMPIO.h"
#include "ClassRegistry.h"

TBTMemPIO::TBTMemPIO()
    : TBTHardware(std::make_unique<TBMCMEMPIO>(), QStringLiteral("meM-PIO-"), QStringLiteral("meM-PIO")) {}

void RegisterMemPIO() { RegisterClass<TBTMemPIO>(); }
