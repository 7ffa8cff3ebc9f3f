#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/program.h"
#include "frontend/headless/task_host.h"
#include "frontend/input_sink.h"
#include "platform/thread.h"

namespace vokuna {

class MainWindow;
class VokunaConsole;

// The interpreter's worker, and the one hand-off through which every tap and typed text reaches it.
//
// Whoever runs script code or ticks timers holds the interpreter lock. The main thread, which calls all that is
// public here, only ever tries that lock, so no script can freeze the screen by way of it.
class VokunaThread {
 public:
  enum class Phase { Stopped, Starting, Listening, HandingOver, StartFailed };

  explicit VokunaThread(TaskHost& tasks) : tasks_(tasks) {}
  ~VokunaThread() { End(); }

  // Loads and runs the game in Sys::ExeDir, on a thread of its own or else frame by frame on the main thread.
  // The window must outlive the worker.
  void Start(MainWindow& window, bool debug, bool run_on_main_thread);

  // Ends the worker and waits for it. A script that is running is made to quit.
  void End();

  // The same, but it interrupts nothing: false while the interpreter is at work.
  bool EndIfIdle();

  // Runs console code under the interpreter lock and waits for it. False, and nothing runs, while the interpreter is
  // at work or when there is no console.
  bool RunIfIdle(const std::function<void(VokunaConsole&)>& action);

  // Reads the console under the interpreter lock, on the calling thread: no script runs, so nothing of it may be
  // refused by the game's memory budget. False while the interpreter is at work or when there is no console.
  bool ReadIfIdle(const std::function<void(const VokunaConsole&)>& read);

  // Whether the console is processing.
  bool Running() const;

  // While the console waits for a typed value, only input from a button is taken. Nothing is queued: an input
  // replaces one that the worker has not taken yet, and what comes during a hand-off is dropped. An input that is
  // taken sends the view to the newest line.
  void Input(PlayerInput input);

  bool IsSkipFlag() const { return skipflag_; }
  Phase CurrentPhase() const { return phase_; }

  // Why the last start failed, in the phase StartFailed.
  Program::StartResult StartFailure() const { return start_failure_; }

  // Null without a game. Only the console's thread-safe queries may be used.
  const VokunaConsole* Console() const;

  // Whether the calling thread is a worker that runs beside the main thread.
  static bool IsWorker();

 private:
  void Work();
  FrameTask WorkCo();

  bool StartUp();
  void Listen();
  std::optional<Text> PendingInput();
  void TickTimers();
  void HandOver(const Text& input);
  void Interpret(const std::function<void()>& action);
  void ReportingFailures(const std::function<void()>& action);
  std::unique_lock<std::mutex> TryLockInterpreter();

  TaskHost& tasks_;
  MainWindow* window_ = nullptr;
  bool debugmode_ = false;
  std::unique_ptr<LargeStackThread> worker_;
  std::optional<TaskHost::Handle> task_;

  std::mutex interpreter_lock_;
  std::atomic<bool> running_ = false;
  std::atomic<Phase> phase_ = Phase::Stopped;
  std::atomic<Program::StartResult> start_failure_ = Program::StartResult::Started;

  std::mutex input_lock_;  // Guards the input, and makes it and the skip flag change together.
  std::optional<Text> input_;
  std::atomic<bool> skipflag_ = false;
};

}  // namespace vokuna
