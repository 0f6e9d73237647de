#include "DMMInterface.h"
#include "MeterProtokolle.h"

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
    default: return std::make_unique<TSerialMultimeter>();
  }
}
