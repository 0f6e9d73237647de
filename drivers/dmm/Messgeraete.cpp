/*
 * Builds three circuit components, each handing TBTHardware sole ownership of a new instrument
 * interface along with its short texts, and registers their classes.
 */
#include "Messgeraete.h"

#include "ClassRegistry.h"
#include "DMMInterface.h"
#include "HygrotecSartorius.h"

TBTDMM::TBTDMM() : TBTHardware(std::make_unique<TDMMInterface>(), QStringLiteral("DMM"), QStringLiteral("DMM")) {}

TBTHygroTec::TBTHygroTec()
    : TBTHardware(std::make_unique<THygrotecInterface>(), QStringLiteral("HYG"), QStringLiteral("HYG")) {}

TBTSartorius::TBTSartorius()
    : TBTHardware(std::make_unique<TSartoriusInterface>(), QStringLiteral("SAT"), QStringLiteral("SAT")) {}

void RegisterMessgeraete() {
  RegisterClass<TBTDMM>();
  RegisterClass<TBTHygroTec>();
  RegisterClass<TBTSartorius>();
}
