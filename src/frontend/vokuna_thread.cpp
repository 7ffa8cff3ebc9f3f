#include "frontend/vokuna_thread.h"

#include <chrono>
#include <thread>

#include "app/program.h"
#include "app/timer.h"
#include "console/vokuna_console.h"
#include "frontend/main_window.h"
#include "platform/exception.h"

namespace vokuna {
namespace {

constexpr std::chrono::milliseconds kPollInterval(1);
constexpr std::chrono::duration<double> kPauseAfterHandOff(0.01);

// An idle worker holds the lock for a moment at every poll, so one refusal proves nothing.
constexpr int kLockAttempts = 10;

thread_local bool is_worker = false;

}  // namespace

void VokunaThread::Start(MainWindow& window, bool debug, bool run_on_main_thread) {
  End();
  window_ = &window;
  debugmode_ = debug;
  running_ = true;
  phase_ = Phase::Starting;
  if (run_on_main_thread) {
    task_ = tasks_.Start(WorkCo());
  } else {
    worker_ = std::make_unique<LargeStackThread>([this] { Work(); });
  }
}

void VokunaThread::End() {
  if (!window_) return;
  running_ = false;
  window_->RequestStop();
  if (const auto task = std::exchange(task_, std::nullopt)) tasks_.Stop(*task);
  worker_.reset();
  window_ = nullptr;
  phase_ = Phase::Stopped;
  skipflag_ = false;
}

bool VokunaThread::EndIfIdle() {
  if (const auto lock = TryLockInterpreter()) running_ = false;
  if (running_) return false;
  End();
  return true;
}

bool VokunaThread::RunIfIdle(const std::function<void(VokunaConsole&)>& action) {
  const auto lock = TryLockInterpreter();
  if (!lock || !Console()) return false;
  RunOnLargeStack([&] { ReportingFailures([&] { action(*window_->Console()); }); });
  return true;
}

bool VokunaThread::ReadIfIdle(const std::function<void(const VokunaConsole&)>& read) {
  const auto lock = TryLockInterpreter();
  if (!lock || !Console()) return false;
  read(*Console());
  return true;
}

std::unique_lock<std::mutex> VokunaThread::TryLockInterpreter() {
  std::unique_lock lock(interpreter_lock_, std::defer_lock);
  for (int attempt = 0; attempt < kLockAttempts && !Running() && !lock.try_lock(); ++attempt) {
    std::this_thread::sleep_for(kPollInterval);
  }
  return lock;
}

bool VokunaThread::Running() const { return Console() && Console()->IsInProcess(); }

const VokunaConsole* VokunaThread::Console() const { return window_ ? window_->Console() : nullptr; }

bool VokunaThread::IsWorker() { return is_worker; }

// Every answer of the player comes this way, so this is where the view learns that it is to show what follows.
void VokunaThread::Input(PlayerInput input) {
  if (!Console() || (!input.from_button && Console()->IsWaitingInputSomething())) return;
  window_->FollowAnswer();
  const std::lock_guard lock(input_lock_);
  input_ = std::move(input.text);
  skipflag_ = input.skip;
  Phase listening = Phase::Listening;
  phase_.compare_exchange_strong(listening, Phase::HandingOver);
}

void VokunaThread::Work() {
  is_worker = true;
  if (!StartUp()) return;
  Listen();
  while (running_) {
    if (const auto input = PendingInput()) {
      HandOver(*input);
      std::this_thread::sleep_for(kPauseAfterHandOff);
      Listen();
    } else {
      std::this_thread::sleep_for(kPollInterval);
      TickTimers();
    }
  }
}

// The main thread's own stack is too small for scripts, so each step borrows a large one.
FrameTask VokunaThread::WorkCo() {
  bool started = false;
  RunOnLargeStack([&] { started = StartUp(); });
  if (!started) co_return;
  co_await NextFrame();
  Listen();
  while (running_) {
    if (const auto input = PendingInput()) {
      RunOnLargeStack([&] { HandOver(*input); });
      co_await WaitSeconds(kPauseAfterHandOff.count());
      Listen();
    } else {
      RunOnLargeStack([this] { TickTimers(); });
      co_await NextFrame();
    }
  }
}

// The failure is stored before the phase, which the main thread reads first.
bool VokunaThread::StartUp() {
  Program::StartResult result = Program::StartResult::Refused;
  Interpret([&] {
    Program::debugMode = debugmode_;
    result = Program::Main(*window_);
    window_->ResourceClear();
  });
  if (Console()) return true;
  start_failure_ = result == Program::StartResult::Started ? Program::StartResult::Refused : result;
  phase_ = Phase::StartFailed;
  return false;
}

void VokunaThread::Listen() {
  const std::lock_guard lock(input_lock_);
  input_.reset();
  skipflag_ = false;
  phase_ = Phase::Listening;
}

std::optional<Text> VokunaThread::PendingInput() {
  const std::lock_guard lock(input_lock_);
  return input_;
}

void VokunaThread::TickTimers() { Interpret(Timer::Update); }

void VokunaThread::HandOver(const Text& input) {
  Interpret([&] {
    VokunaConsole& console = *window_->Console();
    if (!console.IsWaitingInput()) return;
    console.PressEnterKey(skipflag_, console.IsWaitingEnterKey() ? TextView() : input, /*changed_by_mouse=*/false);
  });
}

// The flag is read under the lock, so nothing runs once EndIfIdle has found the interpreter idle.
void VokunaThread::Interpret(const std::function<void()>& action) {
  const std::lock_guard lock(interpreter_lock_);
  if (running_) ReportingFailures(action);
}

// The console reports a script's errors itself. Whatever else escapes it must not leave it processing for ever, or
// the menu would refuse to leave the game.
void VokunaThread::ReportingFailures(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    Logger::Error(Describe(error));
    if (Running()) window_->Console()->ThrowTitleError();
    window_->Refresh();
  }
}

}  // namespace vokuna
