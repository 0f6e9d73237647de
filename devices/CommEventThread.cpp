#include "CommEventThread.h"

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "CustomComm.h"
#include "Uebergabe.h"

namespace {
// Never freed: a thread may still end while the program's statics go.
struct TLaufende {
  std::mutex lock;
  std::condition_variable beendet;
  int anzahl = 0;
};
TLaufende& Laufend() {
  static TLaufende* l = new TLaufende;
  return *l;
}
}  // namespace

TCommEventThread::TCommEventThread(std::shared_ptr<TComGeraet> handle, uint32_t mask, TCustomComm* owner)
    : handle_(std::move(handle)), mask_(mask), owner_(owner) {}

TCommEventThread::~TCommEventThread() = default;

std::shared_ptr<TCommEventThread> TCommEventThread::Create(std::shared_ptr<TComGeraet> handle, uint32_t mask,
                                                           TCustomComm* owner) {
  std::shared_ptr<TCommEventThread> t(new TCommEventThread(std::move(handle), mask, owner));
  t->handle_->EreignisMaske(mask);
  {
    std::lock_guard l(Laufend().lock);
    ++Laufend().anzahl;
  }
  // Ordinary threads get no priority above normal on Linux without special
  // rights; the thread keeps the normal one. It holds itself until it ends.
  std::thread([self = t] { self->Execute(); }).detach();
  return t;
}

void TCommEventThread::Terminate() { terminated_ = true; }

void TCommEventThread::Execute() {
  for (;;) {
    const uint32_t ereignisse = handle_->EreignisWarten();
    if (ereignisse == 0 || terminated_) break;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) continue;  // no user-interface thread to hand the events to
    // Handed over and waited for: the same as a blocking queued call, but
    // with a hand-over and a hand-back that the thread checker can see (the
    // application's own lock and semaphore are hidden from it). A call that
    // is dropped unrun, as at the application's end, breaks the promise and
    // so wakes the thread too.
    std::promise<void> erledigt;
    std::future<void> warten = erledigt.get_future();
    ImThreadVon(
        app,
        [self = shared_from_this(), ereignisse, erledigt = std::move(erledigt)]() mutable {
          // Checked where it runs: the port may have been closed, or freed,
          // while the call waited for its turn.
          try {
            if (!self->terminated_) self->owner_->HandleEvents(ereignisse);
            erledigt.set_value();
          } catch (...) {
            erledigt.set_exception(std::current_exception());
          }
        });
    try {
      warten.get();
    } catch (...) {
      // A handler that raised ends the thread; the port gets no further
      // events until it is opened again.
      break;
    }
  }
  handle_->Leeren(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  handle_.reset();
  TLaufende& l = Laufend();
  std::lock_guard g(l.lock);
  --l.anzahl;
  l.beendet.notify_all();
}

int TCommEventThread::Laufende() {
  std::lock_guard l(Laufend().lock);
  return Laufend().anzahl;
}

bool TCommEventThread::AlleBeendet(int ms) {
  TLaufende& l = Laufend();
  std::unique_lock g(l.lock);
  return l.beendet.wait_for(g, std::chrono::milliseconds(ms), [&] { return l.anzahl == 0; });
}
