/*
 * Handles the rarer calls and returns of a script and its changes from one phase of the game flow
 * to another. A call that is an event, half checked or traced passes through AdmitUnusualCall
 * before its frame is pushed. A return that is not plain goes to ReturnFromAnyFrame, which pops
 * jumps, moves an event on to its next definition, or applies a pending BEGIN. SetBegin only
 * records the phase in begin_type_; Begin turns it into a SystemState and empties the stack.
 */
#include "process/process_state.h"

#include <algorithm>
#include <functional>

#include "app/errors.h"
#include "app/program.h"
#include "console/vokuna_console.h"

namespace vokuna {
namespace {

struct Phase {
  TextView keyword;
  BeginType type;
  SystemStateCode first_state;
};

constexpr Phase kPhases[] = {
    {u"SHOP", BeginType::SHOP, SystemStateCode::Shop_Begin},
    {u"TRAIN", BeginType::TRAIN, SystemStateCode::Train_Begin},
    {u"AFTERTRAIN", BeginType::AFTERTRAIN, SystemStateCode::AfterTrain_Begin},
    {u"ABLUP", BeginType::ABLUP, SystemStateCode::Ablup_Begin},
    {u"TURNEND", BeginType::TURNEND, SystemStateCode::Turnend_Begin},
    {u"FIRST", BeginType::FIRST, SystemStateCode::First_Begin},
    {u"TITLE", BeginType::TITLE, SystemStateCode::Title_Begin},
};

const Phase* FindPhase(BeginType type) {
  for (const Phase& phase : kPhases) {
    if (phase.type == type) return &phase;
  }
  return nullptr;
}

void RequireChecked(const FunctionLabelLine& label) {
  if (label.IsHalfChecked) ThrowCodeVE(label.ErrMes());
}

}  // namespace

void ThrowCallStackOverflow() {
  ThrowCodeVE(u"関数の呼び出しスタックが溢れました(無限に再帰呼び出しされていませんか？)");
}

ProcessState::ProcessState(VokunaConsole& console) : trace_(Program::debugMode ? &console : nullptr) {}

// The line counters, calledWhenNormal and MethodReturnValue start from their defaults, so a clone
// has calledWhenNormal true whatever this state holds.
std::shared_ptr<ProcessState> ProcessState::Clone() const {
  std::shared_ptr<ProcessState> clone(new ProcessState);
  clone->CurrentLine = CurrentLine;
  clone->SystemState = SystemState;
  clone->begin_type_ = begin_type_;
  clone->is_clone_ = true;
  clone->trace_ = trace_;
  return clone;
}

void ProcessState::AdmitUnusualCall(const CalledFunction& call) const {
  // Looks at the whole stack, not only its top: an ordinary function called from an event cannot
  // start another event either.
  if (call.IsEvent() && std::any_of(frames_.begin(), frames_.end(), std::mem_fn(&CalledFunction::IsEvent))) {
    ThrowCodeVE(u"EVENT関数の解決前にCALLEVENT命令が行われました");
  }
  RequireChecked(*call.CurrentLabel);
  if (trace_) TraceEntry(call);
}

void ProcessState::ReturnFromAnyFrame(Int value) {
  if (IsFunctionMethod()) {
    MethodReturnValue = {};
    return ReturnF();
  }
  while (frames_.back().IsJump) PopFrame();
  // A jump has no return of its own. If A calls B and B jumps to C, a return from C pops C's frame
  // and then ends B's, so that A goes on.
  if (frames_.back().IsEvent() && ContinueEvent(value)) return;

  CurrentLine = frames_.back().returnAddress;
  PopFrame();
  // No address means that no script line waits for this frame, so a pending BEGIN can now be
  // applied.
  if (CurrentLine) {
    CountLine();
  } else if (isBegun()) {
    Begin();
  }
}

// Leaves the running definition of the event on top, and enters the next if there is one.
bool ProcessState::ContinueEvent(Int value) {
  CalledFunction& frame = frames_.back();
  // Shifting a copy keeps the frame whole when no definition is left; the caller then pops it,
  // which leaves its label.
  CalledFunction next = frame;
  if (frame.IsOnly()) {
    next.FinishEvent();
  } else if (value == 1 && frame.HasSingleFlag()) {
    next.ShiftNextGroup();
  } else {
    next.ShiftNext();
  }
  if (!next.CurrentLabel) return false;

  // The frame names no definition while none is entered, so that a failure here leaves nothing twice.
  Leave(std::exchange(frame.CurrentLabel, nullptr));
  JumpTo(next.CurrentLabel);
  RequireChecked(*next.CurrentLabel);
  next.CurrentLabel->In();
  frame = next;
  if (trace_) {
    TraceExit();
    TraceEntry(frame);
  }
  CountLine();
  return true;
}

void ProcessState::DropFrames() {
  for (const CalledFunction& frame : frames_) Leave(frame.CurrentLabel);
  frames_.clear();
  above_floor_ = 0;
  begin_type_ = BeginType::None;
}

void ProcessState::ClearFunctionList() {
  // A clone shares its source's trace, and frames below a raised floor still have entries there,
  // so neither case may wipe it.
  if (trace_ && !is_clone_ && above_floor_ == frames_.size()) trace_->DebugClearTraceLog();
  DropFrames();
}

void ProcessState::TraceEntry(const CalledFunction& frame) const {
  const FunctionLabelLine& label = *frame.CurrentLabel;
  trace_->DebugAddTraceLog(
      Concat(frame.IsJump ? u"JUMP :@" : u"CALL :@", label.LabelName(), u":", label.Position().ToString(), u"行目"));
}

void ProcessState::TraceExit() const { trace_->DebugRemoveTraceLog(); }

TextView ProcessState::Scope() const { return frames_.empty() ? TextView() : frames_.back().FunctionName(); }

LogicalLine* ProcessState::GetReturnAddressSequensial(size_t depth) const {
  if (ScriptEnd() || depth >= frames_.size()) return nullptr;
  return frames_[frames_.size() - 1 - depth].returnAddress;
}

void ProcessState::SetBegin(TextView keyword) {
  for (const Phase& phase : kPhases) {
    if (phase.keyword == keyword) return SetBegin(phase.type);
  }
  ThrowCodeVE(u"BEGINのキーワード\"", keyword, u"\"は未定義です");
}

void ProcessState::SetBegin(BeginType type) {
  // TITLE and None pass in any state. BEGIN SHOP is refused in Train_WaitInput, which lacks
  // kStateCanBegin, but allowed in Train_CallComXX, which has it.
  if (type != BeginType::TITLE && type != BeginType::None && !CanBegin(SystemState)) {
    const TextView started = frames_.empty() ? TextView() : frames_.front().FunctionName();
    ThrowCodeVE(u"@", started, u"中でBEGIN命令を実行することはできません");
  }
  begin_type_ = type;
}

void ProcessState::Begin() {
  // A BEGIN made in EVENTSHOP waits for the shop's autosave.
  if (SystemState == SystemStateCode::Shop_CallEventShop) return;

  const Phase* phase = FindPhase(begin_type_);
  // Must come before SystemState is overwritten below, since it asks which state the BEGIN came
  // from.
  if (begin_type_ == BeginType::SHOP) calledWhenNormal = SystemState == SystemStateCode::Normal;
  if (phase) SystemState = phase->first_state;
  if (trace_) {
    trace_->DebugClearTraceLog();
    trace_->DebugAddTraceLog(Concat(u"BEGIN:", phase ? phase->keyword : u"NULL"));
  }
  DropFrames();
}

void ProcessState::Begin(BeginType type) {
  // Leaving the old state first keeps Begin() from returning early in Shop_CallEventShop. It also
  // makes calledWhenNormal false when the type is SHOP.
  SystemState = SystemStateCode::Title_Begin;
  begin_type_ = type;
  Begin();
}

}  // namespace vokuna
