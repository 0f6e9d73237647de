#include "SerialPortTable.h"

std::array<std::unique_ptr<TCustomComm>, 20> ComPortTabelle;

void FreeSerialPortTable() {
  for (auto& c : ComPortTabelle) c.reset();
}
