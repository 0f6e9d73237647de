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

// The Hygrotec hand-held instruments.
class TBTHygroTec : public TBTHardware {
  DECLARE_CLASS(TBTHygroTec, TBTHardware)
 public:
  TBTHygroTec();
};

// The Sartorius balance: outputs ERR, RDY and Z.
class TBTSartorius : public TBTHardware {
  DECLARE_CLASS(TBTSartorius, TBTHardware)
 public:
  TBTSartorius();
};

// Registers the instrument components by class name.
void RegisterMessgeraete();
