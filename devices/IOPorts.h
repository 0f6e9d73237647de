#pragma once
#include "IOPort.h"

// The four port kinds that drivers build on; each sets only its name, its
// direction and its default pins.

// 8 digital device outputs DO0..DO7.
class TDOutPort : public TIOPort {
  DECLARE_CLASS(TDOutPort, TIOPort)
 public:
  TDOutPort();
};

// 8 digital device inputs DI0..DI7.
class TDInPort : public TIOPort {
  DECLARE_CLASS(TDInPort, TIOPort)
 public:
  TDInPort();
};

// Analog device outputs; the driver adds the pins.
class TAOutPort : public TIOPort {
  DECLARE_CLASS(TAOutPort, TIOPort)
 public:
  TAOutPort();
};

// Analog device inputs; the driver adds the pins.
class TAInPort : public TIOPort {
  DECLARE_CLASS(TAInPort, TIOPort)
 public:
  TAInPort();
};
