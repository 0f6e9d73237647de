#pragma once
#include <cstdint>

#include "BTHardware.h"
#include "IOInterface.h"
#include "IOPorts.h"

// The joystick as three axes and four buttons. The address is the joystick
// number: 0 none, n the system's joystick n - 1. Each port reads the
// joystick at most every 25 ms, whatever the pass rate.
class TJoystickAInPort : public TAInPort {
  DECLARE_CLASS(TJoystickAInPort, TAInPort)
 public:
  TJoystickAInPort();
  void SimStart() override;
  void MachEsJetzt() override;

  bool KeinJoystick = true;     // nothing can be read during this run
  uint32_t LetzteAbfrage = 0;  // milliseconds at the last reading
};

class TJoystickDInPort : public TDInPort {
  DECLARE_CLASS(TJoystickDInPort, TDInPort)
 public:
  TJoystickDInPort();
  void SimStart() override;
  void MachEsJetzt() override;

  bool KeinJoystick = true;
  uint32_t LetzteAbfrage = 0;
};

class TJoystick : public TIOInterface {
  DECLARE_CLASS(TJoystick, TIOInterface)
 public:
  TJoystick();
  void setKonfigData() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void SaveToIni(TIniFile& ini, const QString& section) override;
  void LoadFromIni(TIniFile& ini, const QString& section) override;

  TJoystickAInPort& Achsen() { return static_cast<TJoystickAInPort&>(*Ports[0]); }
  TJoystickDInPort& Knoepfe() { return static_cast<TJoystickDInPort&>(*Ports[1]); }
};

class TBTJoystick : public TBTHardware {
  DECLARE_CLASS(TBTJoystick, TBTHardware)
 public:
  TBTJoystick();
};
