#pragma once
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

class QTimer;

// Where the instrument timers take their ticks from while a clock of its own
// is installed (tests move time on by hand); without one, from the system.
class TTimerUhr {
 public:
  virtual ~TTimerUhr() = default;
  // Periodic ticks every interval ms from now on; a timer started again
  // starts afresh.
  virtual void Anmelden(const void* timer, int interval, std::function<void()> tick) = 0;
  virtual void Abmelden(const void* timer) = 0;
};
// The clock in use, nullptr for the system's timers.
TTimerUhr* TimerUhr();
TTimerUhr* SetTimerUhr(TTimerUhr* uhr);

class EMMTimer : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A periodic multimedia timer: OnTimer runs on a thread of the timer's own,
// not in the user-interface thread. It may stop itself from its own tick.
// Stopping it from another thread, and destroying it, return only once a
// tick under way has returned, also a tick that stopped its own timer.
class TMMTimer {
 public:
  TMMTimer() = default;
  ~TMMTimer();
  TMMTimer(const TMMTimer&) = delete;
  TMMTimer& operator=(const TMMTimer&) = delete;

  std::function<void()> OnTimer;

  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  int Resolution() const { return resolution_; }
  // Starting stops a running timer first; a start that cannot be made
  // raises EMMTimer "Unable to start multimedia timer.".
  void SetEnabled(bool an);
  // Restart the timer while it runs.
  void SetInterval(int ms);
  void SetResolution(int ms);

 private:
  struct TLauf;
  void Starten();
  void Halten();
  void Tick();

  std::atomic<bool> enabled_{false};
  std::atomic<int> interval_{100}, resolution_{10};
  std::mutex lock_;  // guards what follows; never held while a thread is joined
  std::thread thread_;
  std::shared_ptr<TLauf> lauf_;
  // Threads whose tick stopped their own timer: a thread cannot wait for
  // itself, so the next stop from elsewhere waits for them.
  std::vector<std::thread> auslaufend_;
};

// A window timer: OnTimer runs in the user-interface thread. Calls from other
// threads are handed to that thread.
class TFensterTimer {
 public:
  TFensterTimer();
  ~TFensterTimer();
  TFensterTimer(const TFensterTimer&) = delete;
  TFensterTimer& operator=(const TFensterTimer&) = delete;

  std::function<void()> OnTimer;

  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  void SetEnabled(bool an);
  // A different interval restarts a running timer.
  void SetInterval(int ms);

 private:
  void Anwenden();

  std::atomic<bool> enabled_{false};
  std::atomic<int> interval_{1000};
  std::unique_ptr<QTimer> timer_;
  // Lets a call handed over from another thread see that the timer is gone.
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
};
