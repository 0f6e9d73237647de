#include "SerialPortTable.h"

std::array<std::unique_ptr<TCustomComm>, 20> ComPortTabelle;
std::array<const TSerialInterface*, 20> ComPortInhaber{};

void FreeSerialPortTable() {
  for (auto& c : ComPortTabelle) c.reset();
  ComPortInhaber.fill(nullptr);
}
