/*
 * Steps the coroutines once a frame in starting order, and destroys finished or stopped ones only
 * after the pass.
 */
#include "frontend/headless/task_host.h"

#include "app/desktop_services.h"
#include "platform/exception.h"

namespace vokuna {

void FrameTask::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    Logger::Error(Describe(error));
  }
}

FrameTask::~FrameTask() {
  if (coroutine_) coroutine_.destroy();
}

TaskHost::Handle TaskHost::Start(FrameTask task) {
  const Handle handle = next_handle_++;
  entries_.push_back({handle, std::move(task)});
  entries_.back().task.coroutine_.resume();
  return handle;
}

void TaskHost::Stop(Handle handle) {
  // Only marks the entry, as a task may stop itself while it runs.
  for (Entry& entry : entries_) entry.stopped |= entry.handle == handle;
}

void TaskHost::Step(double frame_seconds) {
  now_ += frame_seconds;
  const Handle first_of_this_frame = next_handle_;
  for (Entry& entry : entries_) {
    // Handles rise along the list, and tasks started during this pass already took their step in
    // Start.
    if (entry.handle >= first_of_this_frame) break;
    const auto coroutine = entry.task.coroutine_;
    if (entry.stopped || coroutine.done()) continue;
    double& seconds_left = coroutine.promise().seconds_left;
    seconds_left -= frame_seconds;
    // A wait of 0.05 at 0.02 a frame leaves 0.03, 0.01, then -0.01, so it resumes in the third
    // frame.
    if (seconds_left <= 0) coroutine.resume();
  }
  entries_.remove_if([](const Entry& entry) { return entry.stopped || entry.task.coroutine_.done(); });
}

}  // namespace vokuna
