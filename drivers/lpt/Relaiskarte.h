#pragma once
#include <cstdint>

#include "BTHardware.h"
#include "IOInterface.h"
#include "IOPorts.h"

// The eight relays of the relay card, written as one byte per pass to the
// printer device, as if printing. Its address is the printer number: 0 none,
// 1 to 3 for LPT1 to LPT3.
class TRelaiskarteOutPort : public TDOutPort {
  DECLARE_CLASS(TRelaiskarteOutPort, TDOutPort)
 public:
  TRelaiskarteOutPort();
  ~TRelaiskarteOutPort() override;
  void MachEsJetzt() override;
  void SimStart() override;
  void SimStop() override;

  int Handle = -1;  // the opened printer device
  uint32_t Zaehler = 0;  // writes since the last window message
};

class TRelaiskarte : public TIOInterface {
  DECLARE_CLASS(TRelaiskarte, TIOInterface)
 public:
  TRelaiskarte();
  void ResetHardware() override;
  void GetBelegung() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  void setKonfigData() override;
  int ShowKonfigDialog() override;
  void SaveToIni(TIniFile& ini, const QString& section) override;
  void LoadFromIni(TIniFile& ini, const QString& section) override;

  TRelaiskarteOutPort& Port() { return static_cast<TRelaiskarteOutPort&>(*Ports[0]); }
};

class TBTRelaiskarte : public TBTHardware {
  DECLARE_CLASS(TBTRelaiskarte, TBTHardware)
 public:
  TBTRelaiskarte();
};
