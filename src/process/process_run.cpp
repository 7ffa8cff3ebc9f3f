// The run loop: steps of the game flow while no function runs, and script lines while one does.

#include <cassert>

#include "app/config.h"
#include "app/errors.h"
#include "app/front_end.h"
#include "app/global_static.h"
#include "app/program.h"
#include "app/timer.h"
#include "console/vokuna_console.h"
#include "platform/scope_guard.h"
#include "process/arguments/argument_parser.h"
#include "process/error_report.h"
#include "process/flow/game_flow.h"
#include "process/function_identifier.h"
#include "process/process.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

// Each expression function runs the line loop anew, on the native stack.
constexpr int kMaxMethodDepth = 100;

// How often the host is asked whether to stop, and how often the guard against endless loops reads the clock.
constexpr uint64_t kLinesPerPoll = 1000;
constexpr uint64_t kLinesPerClockReading = 10'000;

[[noreturn]] void ThrowLoadError(const LogicalLine& line) {
  if (!line.ErrMes().empty()) ThrowCodeVE(line.ErrMes());
  ThrowCodeVE(u"読込に失敗した行が実行されました。エラーの詳細は読込時の警告を参照してください。");
}

// A script that asks for input while it skips output would most likely ask again for ever.
[[noreturn]] void ThrowSkippedInput(VokunaConsole& console) {
  console.PrintError(u"表示スキップ中にデフォルト値を持たないINPUTに遭遇しました");
  console.PrintError(u"INPUTに必要な処理をNOSKIP～ENDNOSKIPで囲むか、SKIPDISP 0～SKIPDISP 1で囲ってください");
  ThrowCodeVE(u"無限ループに入る可能性が高いため実行を終了します");
}

// The line at which execution stands, unless that is the end of a file.
const LogicalLine* RunningLine(const ProcessState& state) {
  const LogicalLine* line = state.CurrentLine;
  return line && line->Kind() != LineKind::Null ? line : nullptr;
}

}  // namespace

// Inline, because a short expression function costs little more than entering this loop.
//
// Each line's successor is read before the line runs. A line that leaves execution where it was, which most do, then
// costs the next one no wait for its own store of the current line, and the chain of lines is as long as the chain of
// their links alone.
[[gnu::always_inline]] inline void Process::runScriptProc() {
  ExpressionMediator& exm = *exm_;
  ProcessState* state = state_.get();
  LogicalLine* line = state->CurrentLine->NextLine;
  for (;;) {
    state->CurrentLine = line;
    if (--state->UntilPoll <= 0) [[unlikely]] {
      Poll();
    }
    LogicalLine* const successor = line->NextLine;
    if (line->Shortcut) [[likely]] {
#ifndef NDEBUG
      const bool running = console_.IsRunning();
#endif
      line->Shortcut(exm, static_cast<InstructionLine&>(*line), *state);
      assert(console_.IsRunning() == running && state == state_.get() && "a direct line changed what goes unchecked");
    } else {
      RunLine(*line);
      if (!console_.IsRunning()) return;
      state = state_.get();  // SAVEGAME and LOADGAME exchange it.
    }
    if (state->ScriptEnd()) return;
    LogicalLine* const current = state->CurrentLine;
    line = current == line ? successor : current->NextLine;
  }
}

void Process::DoScript() {
  UpdateCheckInfiniteLoopState();
  stopped_by_host_ = false;
  bool in_script = false;
  try {
    while (console_.IsRunning()) {
      in_script = !state_->ScriptEnd();
      if (in_script) {
        runScriptProc();
      } else {
        flow_->runSystemProc();
      }
    }
  } catch (const std::exception& error) {
    if (stopped_by_host_) {
      console_.Quit();
    } else if (in_script) {
      ErrorReport(console_, error).handleException(RunningLine(*state_), *state_);
    } else {
      ErrorReport(console_, error).handleExceptionInSystemProc();
    }
  }
}

void Process::ReportErrorBesideScript(const std::exception& error) {
  ErrorReport(console_, error).handleException(RunningLine(*state_), *state_);
}

void Process::RunLine(LogicalLine& line) {
  // The next function's label ends this one even when it is marked: the mark is that function's affair.
  if (line.EndsFunction()) {
    if (!state_->IsFunctionMethod()) evaluator_->SetRESULT(0);
    state_->Return(0);
  } else if (line.IsError()) {
    ThrowLoadError(line);
  } else if (InstructionLine* instruction = line.AsInstruction()) {
    RunInstruction(*instruction);
  }
}

void Process::RunInstruction(InstructionLine& line) {
  const FunctionIdentifier& function = line.Function();
  if (function.IsDebug() && !Program::debugMode) return;
  if (!line.Argument && !ArgumentParser::SetArgumentTo(&line)) ThrowLoadError(line);
  if (line.IsError()) ThrowLoadError(line);

  if (!function.IsPrint()) {
    line.Shortcut = function.Instruction().Shortcut(line);
  } else if (skipPrint) {
    if (userDefinedSkip && function.IsInput()) ThrowSkippedInput(console_);
    return;
  }
  function.Instruction().DoInstruction(*exm_, line, *state_);
}

[[gnu::always_inline]] inline ProcessState& Process::RunMethod(const CalledFunction& call,
                                                               const UserDefinedFunctionArgument& arguments) {
  if (method_stack_ >= kMaxMethodDepth) ThrowCallStackOverflow();
  ProcessState& state = *state_;

  ++method_stack_;
  const ScopeExit nested([this] { --method_stack_; });
  const ProcessState::RaisedFloor floor(state);
  state.IntoMethod(call, arguments, *exm_);
  runScriptProc();
  return state;
}

MethodValue& Process::GetValue(const CalledFunction& call, const UserDefinedFunctionArgument& arguments) {
  return RunMethod(call, arguments).MethodReturnValue;
}

Int Process::GetIntValue(const CalledFunction& call, const UserDefinedFunctionArgument& arguments) {
  return RunMethod(call, arguments).MethodReturnValue.Int;
}

void Process::DoDebugNormalFunction(InstructionLine& line, bool munchkin) {
  // Outside debug mode the debug instructions have no argument record, and do nothing.
  if (line.Argument) line.Function().Instruction().DoInstruction(*exm_, line, *state_);
  if (munchkin) evaluator_->IamaMunchkin();
}

void Process::UpdateCheckInfiniteLoopState() {
  start_time_ = WinmmTimer::TickCount();
  state_->ResetLineCount();  // A loop around AWAIT starts a new period on every pass, and must still be polled.
  next_clock_reading_ = kLinesPerClockReading;
}

void Process::Poll() {
  if (GlobalStatic::MainWindow && GlobalStatic::MainWindow->StopRequested()) {
    stopped_by_host_ = true;
    ThrowCodeVE(u"スクリプトの実行が中断されました");
  }
  state_->StartPollPeriod(kLinesPerPoll);
  if (Config::InfiniteLoopAlertTime <= 0 || state_->LineCount() < next_clock_reading_) return;
  next_clock_reading_ += kLinesPerClockReading;
  checkInfiniteLoop();
}

void Process::checkInfiniteLoop() {
  const uint32_t elapsed = WinmmTimer::TickCount() - start_time_;
  const LogicalLine* line = RunningLine(*state_);
  if (elapsed < static_cast<uint32_t>(Config::InfiniteLoopAlertTime) || !line || !console_.Enabled()) return;

  const Text question =
      Concat(u"現在、", line->Filename(), u"の", line->LineNo(), u"行目を実行中です。\n最後の入力から", elapsed,
             u"ミリ秒経過し", state_->LineCount(), u"行が実行されました。\n処理を中断し強制終了しますか？");
  if (MessageBox::Show(question, u"無限ループの可能性があります", MessageBoxButtons::YesNo) == DialogResult::Yes) {
    ThrowCodeVE(u"無限ループの疑いにより強制終了が選択されました");
  }
  UpdateCheckInfiniteLoopState();
}

}  // namespace vokuna
