#include "DMMInterface.h"

std::unique_ptr<TSerialMultimeter> NeuesMessgeraet(uint8_t) { return std::make_unique<TSerialMultimeter>(); }
