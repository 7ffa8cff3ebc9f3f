#pragma once

#include <atomic>
#include <coroutine>
#include <list>
#include <utility>

namespace vokuna {

// A coroutine that the main thread advances by at most one step a frame. A step ends at `co_await NextFrame()` or at
// `co_await WaitSeconds(s)`.
class [[nodiscard]] FrameTask {
 public:
  struct promise_type {
    FrameTask get_return_object() { return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    static std::suspend_always initial_suspend() { return {}; }
    static std::suspend_always final_suspend() noexcept { return {}; }
    static void return_void() {}

    // A failure ends its task, never the frame loop.
    static void unhandled_exception();

    double seconds_left = 0;
  };

  FrameTask(FrameTask&& other) noexcept : coroutine_(std::exchange(other.coroutine_, nullptr)) {}
  ~FrameTask();

 private:
  friend class TaskHost;

  explicit FrameTask(std::coroutine_handle<promise_type> coroutine) : coroutine_(coroutine) {}

  std::coroutine_handle<promise_type> coroutine_;
};

using NextFrame = std::suspend_always;

struct WaitSeconds : std::suspend_always {
  explicit WaitSeconds(double wait) : seconds(wait) {}
  void await_suspend(std::coroutine_handle<FrameTask::promise_type> task) const {
    task.promise().seconds_left = seconds;
  }

  double seconds;
};

// Runs every frame-stepped task, and keeps the clock that they wait by.
class TaskHost {
 public:
  using Handle = int;

  // The task takes its first step at once and its second in the next frame.
  Handle Start(FrameTask task);

  // A stopped task takes no further step. Stopping one that has ended does nothing.
  void Stop(Handle handle);

  // Ends all tasks at once. No task may call this.
  void Clear() { entries_.clear(); }

  void Step(double frame_seconds);

  // The sum of all frame times. Any thread may ask.
  double Now() const { return now_; }

 private:
  struct Entry {
    Handle handle;
    FrameTask task;
    bool stopped = false;
  };

  // Tasks start and stop other tasks, so entries must stay where they are during a step.
  std::list<Entry> entries_;
  Handle next_handle_ = 0;
  std::atomic<double> now_ = 0;
};

}  // namespace vokuna
