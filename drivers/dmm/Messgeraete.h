#pragma once
#include "BTHardware.h"

// The circuit components of the serial measuring instruments: no inputs;
// output 0 is the error output, then the channels from the last to the
// first, so channel 1 is drawn at the top.
class TBTDMM : public TBTHardware {
  DECLARE_CLASS(TBTDMM, TBTHardware)
 public:
  TBTDMM();
};

// Registers the instrument components by class name.
void RegisterMessgeraete();
