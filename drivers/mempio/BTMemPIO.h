#pragma once
#include "BTHardware.h"

// The meM-PIO on the circuit sheet.
class TBTMemPIO : public TBTHardware {
  DECLARE_CLASS(TBTMemPIO, TBTHardware)
 public:
  TBTMemPIO();
};

// Registers the component by class name.
void RegisterMemPIO();
