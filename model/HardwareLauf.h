#pragma once
#include <functional>

// What the run needs of a hardware component (an item with IstHardware); the
// device layer implements it for the device interface that the component owns.
class THardwareLauf {
 public:
  virtual ~THardwareLauf() = default;
  // Hands the wait callback to every port of the device interface: one pass of
  // the main sheet, so the circuit keeps running while a device waits.
  virtual void SetWarteCallback(const std::function<void()>& warte) = 0;
  // Tells the device interface that a run is being prepared.
  virtual void SimVorbereiten() = 0;
};
