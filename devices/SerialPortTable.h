#pragma once

// The shared table of 20 serial port objects indexed by COM number.
void FreeSerialPortTable();
