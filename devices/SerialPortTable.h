#pragma once
#include <array>
#include <memory>

#include "CustomComm.h"

// The serial port objects that all serial interfaces share, indexed by COM
// index 0 to 19 (0: no port); each entry is empty until an interface asks
// for it. The table owns the objects.
extern std::array<std::unique_ptr<TCustomComm>, 20> ComPortTabelle;

// Frees every object of the table and empties it.
void FreeSerialPortTable();
