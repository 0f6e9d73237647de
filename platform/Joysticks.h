#pragma once
#include <cstdint>

// Joysticks as the original platform's multimedia functions present them:
// numbered by id from 0, axes from 0 to 65535, buttons as bits.

constexpr int JOYERR_NOERROR = 0;
constexpr int JOYERR_PARMS = 165;      // no such joystick id
constexpr int JOYERR_UNPLUGGED = 167;  // nothing connected at that id

struct TJoyInfo {
  uint32_t wXpos = 0, wYpos = 0, wZpos = 0;
  uint32_t wButtons = 0;  // bit n: button n + 1 pressed
};

class TJoysticks {
 public:
  virtual ~TJoysticks() = default;
  // How many joystick ids the system supports, connected or not.
  virtual int Anzahl() = 0;
  // The position of joystick id now; JOYERR_... when it cannot be read.
  virtual int Position(int id, TJoyInfo& info) = 0;
};

// The backend in use. Until the program installs the system's one, no
// joystick can be read.
TJoysticks& Joysticks();
// nullptr goes back to the backend without joysticks; returns the backend set before.
TJoysticks* SetJoysticks(TJoysticks* joysticks);

// The system's joysticks: id n is /dev/input/jsN.
TJoysticks& SystemJoysticks();
