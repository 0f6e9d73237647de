#include "MMTimer.h"

#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <system_error>
#include <utility>

#include "Uebergabe.h"

namespace {
TTimerUhr* uhr = nullptr;
}

TTimerUhr* TimerUhr() { return uhr; }

TTimerUhr* SetTimerUhr(TTimerUhr* neu) { return std::exchange(uhr, neu); }

struct TMMTimer::TLauf {
  std::mutex m;
  std::condition_variable cv;
  bool stop = false;
};

TMMTimer::~TMMTimer() {
  enabled_ = false;
  Halten();
  // Left only when the tick itself destroys its timer; that thread touches
  // nothing of the timer once its tick has returned.
  for (std::thread& t : auslaufend_) t.detach();
}

void TMMTimer::SetEnabled(bool an) {
  Halten();
  enabled_ = an;
  if (an) Starten();
}

void TMMTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (enabled_) SetEnabled(true);
}

void TMMTimer::SetResolution(int ms) {
  if (ms == resolution_) return;
  resolution_ = ms;
  if (enabled_) SetEnabled(true);
}

void TMMTimer::Tick() {
  if (enabled_ && OnTimer) OnTimer();
}

void TMMTimer::Starten() {
  const int iv = std::max(1, int(interval_));
  if (TTimerUhr* u = TimerUhr()) {
    u->Anmelden(this, iv, [this] { Tick(); });
    return;
  }
  auto lauf = std::make_shared<TLauf>();
  std::thread t;
  try {
    t = std::thread([this, lauf, iv] {
      using Uhr = std::chrono::steady_clock;
      const auto schritt = std::chrono::milliseconds(iv);
      auto naechster = Uhr::now() + schritt;
      std::unique_lock g(lauf->m);
      for (;;) {
        if (lauf->cv.wait_until(g, naechster, [&] { return lauf->stop; })) return;
        g.unlock();
        Tick();
        g.lock();
        // Once stopped, the thread touches nothing but its own record: the
        // timer may be gone.
        if (lauf->stop) return;
        naechster += schritt;
        if (const auto jetzt = Uhr::now(); naechster < jetzt) naechster = jetzt;  // missed ticks are not made up
      }
    });
  } catch (const std::system_error&) {
    enabled_ = false;
    throw EMMTimer("Unable to start multimedia timer.");
  }
  std::lock_guard g(lock_);
  thread_ = std::move(t);
  lauf_ = std::move(lauf);
}

void TMMTimer::Halten() {
  std::vector<std::thread> warten;
  std::shared_ptr<TLauf> lauf;
  {
    std::lock_guard g(lock_);
    if (thread_.joinable()) auslaufend_.push_back(std::move(thread_));
    // A tick that stops its own timer cannot wait for its own thread: that
    // one stays for the next stop from elsewhere, decided under the lock so
    // that such a stop cannot miss it.
    const std::thread::id ich = std::this_thread::get_id();
    for (auto it = auslaufend_.begin(); it != auslaufend_.end();) {
      if (it->get_id() == ich) {
        ++it;
        continue;
      }
      warten.push_back(std::move(*it));
      it = auslaufend_.erase(it);
    }
    lauf = std::move(lauf_);
  }
  if (TTimerUhr* u = TimerUhr()) u->Abmelden(this);
  if (lauf) {
    {
      std::lock_guard g(lauf->m);
      lauf->stop = true;
    }
    lauf->cv.notify_all();
  }
  for (std::thread& t : warten) t.join();
}

TFensterTimer::TFensterTimer() : timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    if (OnTimer) OnTimer();
  });
}

TFensterTimer::~TFensterTimer() {
  *lebt_ = false;
  if (TTimerUhr* u = TimerUhr()) u->Abmelden(this);
}

void TFensterTimer::SetEnabled(bool an) {
  if (an == enabled_) return;
  enabled_ = an;
  Anwenden();
}

void TFensterTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (enabled_) Anwenden();
}

void TFensterTimer::Anwenden() {
  if (TTimerUhr* u = TimerUhr()) {
    if (enabled_)
      u->Anmelden(this, std::max(1, int(interval_)), [this] {
        if (OnTimer) OnTimer();
      });
    else
      u->Abmelden(this);
    return;
  }
  if (QThread::currentThread() != timer_->thread()) {
    ImThreadVon(timer_.get(), [this, lebt = lebt_] {
      if (*lebt) Anwenden();
    });
    return;
  }
  if (enabled_)
    timer_->start(std::max(1, int(interval_)));
  else
    timer_->stop();
}
