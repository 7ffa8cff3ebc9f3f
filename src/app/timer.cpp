#include "app/timer.h"

#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/scope_guard.h"

namespace vokuna {

struct Timer::State {
  std::function<void()> tick;
  std::atomic<bool> enabled = false;
  std::atomic<bool> disposed = false;
  std::atomic<uint32_t> interval = 0;
  uint32_t last_tick = 0;
};

namespace {

std::mutex timers_mutex;
std::vector<std::shared_ptr<Timer::State>> timers;

// Handlers run script code, so they are called on a copy, with the lock released. The copy keeps its room from one
// update to the next, and the room that it takes on a new thread, a pointer for each timer, is granted, so that a tick
// is never refused and a game that has filled its memory still sees its time run out.
std::vector<std::shared_ptr<Timer::State>>& CopyOfTimers() {
  static thread_local std::vector<std::shared_ptr<Timer::State>> copy;
  const MemoryBudget::Granted granted;
  const std::lock_guard lock(timers_mutex);
  copy = timers;
  return copy;
}

}  // namespace

uint32_t WinmmTimer::TickCount() { return static_cast<uint32_t>(MonotonicMilliseconds()); }

Timer::Timer(std::function<void()> tick) : state_(std::make_shared<State>()) {
  state_->tick = std::move(tick);
  const std::lock_guard lock(timers_mutex);
  timers.push_back(state_);
}

void Timer::Update() {
  // The copy is shared, so a handler that updated the timers again would change it under the loop.
  static thread_local bool updating = false;
  if (updating) return;
  const ScopedValue nested(updating, true);
  const uint32_t now = WinmmTimer::TickCount();
  std::vector<std::shared_ptr<State>>& due = CopyOfTimers();
  // What is ended on the way is freed only when the update is done.
  const ScopeExit release([&due] { due.clear(); });
  for (const auto& timer : due) {
    if (timer->disposed || now - timer->last_tick < timer->interval) continue;
    timer->last_tick = now;
    if (timer->enabled) timer->tick();
  }
}

bool Timer::Enabled() const { return state_->enabled; }
void Timer::SetEnabled(bool enabled) { state_->enabled = enabled; }
uint32_t Timer::Interval() const { return state_->interval; }
void Timer::SetInterval(uint32_t milliseconds) { state_->interval = milliseconds; }

void Timer::Dispose() {
  state_->disposed = true;
  const std::lock_guard lock(timers_mutex);
  std::erase(timers, state_);
}

}  // namespace vokuna
