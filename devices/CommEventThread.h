#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "SerialPort.h"

class TCustomComm;

// The event thread of one open port: it waits for line events and runs the
// port's HandleEvents with each in the user-interface thread, waiting until
// that has run. It ends by itself once terminated and its port is closed;
// nobody waits for it.
class TCommEventThread : public std::enable_shared_from_this<TCommEventThread> {
 public:
  // Sets the mask on the port and starts the thread.
  static std::shared_ptr<TCommEventThread> Create(std::shared_ptr<TComGeraet> handle, uint32_t mask,
                                                  TCustomComm* owner);
  ~TCommEventThread();

  // Marks the thread terminated: no further event reaches the port's
  // handlers, also none that is on its way. Only the close of the port
  // wakes the thread.
  void Terminate();
  bool Terminated() const { return terminated_; }
  uint32_t Mask() const { return mask_; }

  // Event threads that have not ended yet, in the whole program.
  static int Laufende();
  // Waits until no event thread runs, at most ms milliseconds; true when none runs.
  static bool AlleBeendet(int ms);

 private:
  TCommEventThread(std::shared_ptr<TComGeraet> handle, uint32_t mask, TCustomComm* owner);
  void Execute();

  std::shared_ptr<TComGeraet> handle_;
  const uint32_t mask_;
  TCustomComm* const owner_;  // used only in the user-interface thread while not terminated
  std::atomic<bool> terminated_{false};
};
