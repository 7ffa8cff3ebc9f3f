#include "app/timer.h"

#include <mutex>
#include <vector>

#include "platform/clock.h"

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

// Handlers run script code, so they are called on a copy, with the lock released.
auto CopyOfTimers() {
  const std::lock_guard lock(timers_mutex);
  return timers;
}

}  // namespace

uint32_t WinmmTimer::TickCount() { return static_cast<uint32_t>(MonotonicMilliseconds()); }

Timer::Timer(std::function<void()> tick) : state_(std::make_shared<State>()) {
  state_->tick = std::move(tick);
  const std::lock_guard lock(timers_mutex);
  timers.push_back(state_);
}

void Timer::Update() {
  const uint32_t now = WinmmTimer::TickCount();
  for (const auto& timer : CopyOfTimers()) {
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
