#pragma once
#include <array>
#include <memory>

#include "CustomComm.h"

// The serial port objects that all serial interfaces share, indexed by COM
// index 0 to 19 (0: no port); each entry is empty until an interface asks
// for it. The table owns the objects.
extern std::array<std::unique_ptr<TCustomComm>, 20> ComPortTabelle;

class TSerialInterface;
// The interface that reads each entry's port alone in the current run
// (TSerialInterface::LiestAllein); a second such reader stays closed.
extern std::array<const TSerialInterface*, 20> ComPortInhaber;

// Frees every object of the table and empties it.
void FreeSerialPortTable();
