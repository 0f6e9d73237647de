#pragma once
#include <QObject>
#include <mutex>
#include <utility>

// Held while a call is handed to another thread's event loop, and taken
// again where the call runs and where it goes: the event loop's own lock is
// hidden from the thread checker, which would otherwise take the hand-over
// for a race. Recursive, for the moved-from copies that go while it is held.
std::recursive_mutex& UebergabeLock();

// A call on its way: when it goes, run or dropped unrun (as at the
// application's end), it takes the lock before what it holds goes.
template <class F>
struct TUebergabe {
  explicit TUebergabe(F f) : Aufruf(std::move(f)) {}
  TUebergabe(TUebergabe&&) = default;
  ~TUebergabe() { std::lock_guard l(UebergabeLock()); }
  F Aufruf;
};

// Runs f later in the thread of ziel, queued.
template <class F>
void ImThreadVon(QObject* ziel, F f) {
  std::lock_guard l(UebergabeLock());
  QMetaObject::invokeMethod(
      ziel,
      [u = TUebergabe<F>(std::move(f))]() mutable {
        { std::lock_guard l(UebergabeLock()); }
        u.Aufruf();
      },
      Qt::QueuedConnection);
}
