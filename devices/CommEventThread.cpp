#include "CommEventThread.h"

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CustomComm.h"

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
    // Checked again where it runs: the port may have been closed, or gone,
    // while the call waited for its turn.
    QMetaObject::invokeMethod(
        app,
        [self = shared_from_this(), ereignisse] {
          if (!self->terminated_) self->owner_->HandleEvents(ereignisse);
        },
        Qt::BlockingQueuedConnection);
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
