#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace vokuna {

namespace WinmmTimer {

// Milliseconds on the monotonic clock. It wraps every 49 days, so only unsigned differences mean anything.
uint32_t TickCount();

// The time that animations see. It stands still until FrameStart is called.
inline std::atomic<uint32_t> CurrentFrameTime = 0;
inline void FrameStart() { CurrentFrameTime = TickCount(); }

}  // namespace WinmmTimer

// An interval timer that the interpreter's worker polls while it waits for input. It starts disabled.
class Timer {
 public:
  explicit Timer(std::function<void()> tick);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { Dispose(); }

  // Runs the handler of every enabled timer whose interval has passed. A handler may create and dispose timers.
  static void Update();

  bool Enabled() const;
  void SetEnabled(bool enabled);
  uint32_t Interval() const;
  void SetInterval(uint32_t milliseconds);

  // Only Enabled decides whether the timer ticks.
  static void Start() {}
  static void Stop() {}

  // The timer never ticks again.
  void Dispose();

  struct State;

 private:
  // A poll in progress shares the state, since a handler may destroy its own timer.
  std::shared_ptr<State> state_;
};

}  // namespace vokuna
