/*
 * Chooses the protocol class for a device code and hands the new instrument to the caller, who
 * owns it.
 */
#include "DMMInterface.h"
#include "HygrotecSartorius.h"
#include "MeterProtokolle.h"

// Codes that share a class are passed on to the constructor, so that it can tell them apart, as 4,
// 5 and 11 for TME32.
std::unique_ptr<TSerialMultimeter> NeuesMessgeraet(uint8_t code) {
  switch (code) {
    case 0:
    case 1: return std::make_unique<TMetex>(code);
    case 2: return std::make_unique<TPR506>(code);
    case 3:
    case 19: return std::make_unique<TGDM70x>(code);
    case 4:
    case 5:
    case 11: return std::make_unique<TME32>(code);
    case 6:
    case 8: return std::make_unique<TVC350>(code);
    case 7: return std::make_unique<TVC6x0>(code);
    case 13: return std::make_unique<TVC6x5>(code);
    case 14: return std::make_unique<TVC8x0>(code);
    case 15: return std::make_unique<THC608>(code);
    case 9: return std::make_unique<TAnemometer8903>(code);
    case 10: return std::make_unique<THygrometer8711>(code);
    case 12: return std::make_unique<TSartoriusWaage>(code);
    case 16:
    case 18: return std::make_unique<TThermometer8851>(code);
    case 17: return std::make_unique<TManometer82xxx>(code);
    // An unlisted code still gives an instrument: the base class, which requests with "D" and sets
    // its channel to 0.
    default: return std::make_unique<TSerialMultimeter>();
  }
}
