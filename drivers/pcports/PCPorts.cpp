/*
 * Makes TBTCOMD and TBTJoystick known to the class registry in one call.
 */
#include "PCPorts.h"

#include "COM_D.h"
#include "ClassRegistry.h"
#include "Joystick.h"

void RegisterPCPorts() {
  RegisterClass<TBTCOMD>();
  RegisterClass<TBTJoystick>();
}
