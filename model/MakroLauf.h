#pragma once
#include <vector>

#include "Bauteil.h"

class TIOBauteil;
class TPlatine;

// What the run needs of a macro; the macro component implements it. At run
// time a macro is no component of its own: its inner sheet is stepped after
// its parent, and the nets inside and outside are joined at its macro pins.
class TMakroLauf {
 public:
  virtual ~TMakroLauf() = default;
  // The macro as a component of the sheet that holds it: its pins and their stubs.
  virtual TIOBauteil& MakroBauteil() = 0;
  virtual TPlatine* InnenPlatine() = 0;

  // The driver of the outer net at each input and output, filled at run start
  // for the state display of the macro's pins.
  std::vector<const TSignal*> EingangsTreiber, AusgangsTreiber;
};
