#pragma once
#include <array>
#include <memory>

#include "CustomComm.h"

class QComboBox;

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

// Fills the port list of a settings dialog: "KEIN" / "None", then every COM
// port the serial layer can open (COM1 to COM19), so that entry n is COM n.
void ComListeFuellen(QComboBox& liste);
