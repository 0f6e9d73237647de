#include "SerialPortTable.h"

void FreeSerialPortTable() {}
