#pragma once
#include <cstdint>

// The printer devices LPT1 to LPT3, opened as files and written byte by byte
// as if printing.
class TDruckerGeraete {
 public:
  virtual ~TDruckerGeraete() = default;
  // Printer 1 to 3 opened for writing, or -1.
  virtual int Oeffnen(int nummer) = 0;
  // Hands one byte to the device and returns at once, without waiting for the
  // write to complete; a handle of -1 takes nothing.
  virtual void Schreiben(int handle, uint8_t byte) = 0;
  virtual void Schliessen(int handle) = 0;
};

// The backend in use. Until the program installs the system's one, no
// printer device opens.
TDruckerGeraete& DruckerGeraete();
// nullptr goes back to the backend that opens nothing; returns the backend set before.
TDruckerGeraete* SetDruckerGeraete(TDruckerGeraete* geraete);

// The system's printer devices: printer n is /dev/lp(n-1).
TDruckerGeraete& SystemDruckerGeraete();
