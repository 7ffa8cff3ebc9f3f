#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "loader/logical_line.h"
#include "platform/types.h"
#include "process/called_function.h"
#include "process/frame_stack.h"
#include "process/system_state_code.h"

namespace vokuna {

class VokunaConsole;

// What an expression function returned. The part that it did not give is 0 or empty.
struct MethodValue {
  vokuna::Int Int = 0;
  Text Str;
};

// Where execution stands: the current line, the call stack, the state of the game flow and a pending BEGIN. The run
// loop steps to the successor of the current line before it runs a line, so moving means naming the line before.
class ProcessState {
 public:
  // Makes the present top of the stack its floor for the length of a scope. Frames that an error leaves above it stay,
  // for the report to read.
  class [[nodiscard]] RaisedFloor {
   public:
    explicit RaisedFloor(ProcessState& state) : state_(state), frames_below_(std::exchange(state.above_floor_, 0)) {}
    RaisedFloor(const RaisedFloor&) = delete;
    RaisedFloor& operator=(const RaisedFloor&) = delete;
    ~RaisedFloor() { state_.above_floor_ += frames_below_; }

   private:
    ProcessState& state_;
    size_t frames_below_;
  };

  explicit ProcessState(VokunaConsole& console);

  // A state with the same line, game-flow state and pending BEGIN, but no frames.
  std::shared_ptr<ProcessState> Clone() const;
  bool IsClone() const { return is_clone_; }

  // Execution goes on with the line after `line`.
  void JumpTo(LogicalLine* line) {
    CurrentLine = line;
    CountLine();
  }
  void ShiftNextLine() { JumpTo(CurrentLine->NextLine); }

  // Passes the arguments, pushes the frame and moves to the function's label.
  void IntoFunction(const CalledFunction& call, const UserDefinedFunctionArgument& arguments, ExpressionMediator& exm);
  // The same for an expression function, which returns to the current line.
  void IntoMethod(const CalledFunction& call, const UserDefinedFunctionArgument& arguments, ExpressionMediator& exm);
  // Ends the running function, or the running definition of an event, for which the value 1 can end its group.
  void Return(Int value);
  // Ends the running expression function, whose value the caller has put in MethodReturnValue.
  void ReturnF();
  void ClearFunctionList();

  // Whether the stack is down to its floor, where a run of lines stops.
  bool ScriptEnd() const { return above_floor_ == 0; }
  size_t functionCount() const { return frames_.size(); }
  // These two need a frame above the floor. An expression function can call no ordinary one, so when it runs its frame
  // is both the lowest above the floor and the top one.
  bool IsFunctionMethod() const { return frames_.back().TopLabel->IsMethod; }
  const CalledFunction& CurrentCalled() const { return frames_.back(); }
  // The name of the running function; empty when there is none.
  TextView Scope() const;
  // The return address of the frame that many places below the top; null when there is no such frame or address.
  LogicalLine* GetReturnAddressSequensial(size_t depth) const;
  LogicalLine* GetCurrentReturnAddress() const { return GetReturnAddressSequensial(0); }

  // Make a BEGIN pending. It is applied when the function that the game flow started has returned.
  void SetBegin(TextView keyword);
  void SetBegin(BeginType type);
  bool isBegun() const { return begin_type_ != BeginType::None; }
  // Replaces the pending BEGIN without any test, and gives the one that was pending.
  BeginType ExchangeBegin(BeginType type) { return std::exchange(begin_type_, type); }
  // Applies the pending BEGIN.
  void Begin();
  // Starts the phase at once, from any state.
  void Begin(BeginType type);

  void SaveLoadData(bool save) {
    SystemState = save ? SystemStateCode::SaveGame_Begin : SystemStateCode::LoadGame_Begin;
  }

  // Lines run or jumped to since the guard against endless loops last started measuring.
  uint64_t LineCount() const { return lines_counted_ + static_cast<uint64_t>(period_ - UntilPoll); }
  // Counts a line run or jumped to. Only the run loop looks whether the period has ended.
  void CountLine() { --UntilPoll; }
  // Starts counting anew, with a period that ends at the next line.
  void ResetLineCount() { StartPeriod(0, 0); }
  // Starts a period of that many lines.
  void StartPollPeriod(int64_t lines) { StartPeriod(LineCount(), lines); }

  LogicalLine* CurrentLine = nullptr;
  // The lines left until the run loop next looks up from its work. A jump can take it below 0.
  int64_t UntilPoll = 0;
  SystemStateCode SystemState = SystemStateCode::Title_Begin;
  // Whether the last BEGIN SHOP came from the state Normal; only then does the shop save automatically.
  bool calledWhenNormal = true;
  MethodValue MethodReturnValue;

 private:
  ProcessState() = default;

  void StartPeriod(uint64_t lines_counted, int64_t period) {
    lines_counted_ = lines_counted;
    period_ = period;
    UntilPoll = period;
  }

  uint64_t lines_counted_ = 0;  // before the present period
  int64_t period_ = 0;

  static void Leave(const FunctionLabelLine* label) {
    if (label && label->hasPrivDynamicVar()) label->Out();
  }

  template <bool kMethod>
  void Into(const CalledFunction& call, const UserDefinedFunctionArgument& arguments, ExpressionMediator& exm);
  void AdmitUnusualCall(const CalledFunction& call) const;
  void ReturnFromAnyFrame(Int value);
  void PopFrame();
  void DropFrames();
  bool ContinueEvent(Int value);
  void TraceEntry(const CalledFunction& frame) const;
  void TraceExit() const;

  // The private variables of each frame's current definition are entered for as long as the frame stands here.
  FrameStack frames_;
  // The floor is the bottom of the stack, except while an expression function runs.
  size_t above_floor_ = 0;
  BeginType begin_type_ = BeginType::None;
  bool is_clone_ = false;
  // Keeps the call trace in debug mode; null otherwise.
  VokunaConsole* trace_ = nullptr;
};

// An ordinary call and its return are among the hottest things that a script does, so they are inline; all that is
// rare is left to the functions in the source file.

// An expression function is never an event, and returns to the line that called it.
template <bool kMethod>
[[gnu::always_inline]] inline void ProcessState::Into(const CalledFunction& call,
                                                      const UserDefinedFunctionArgument& arguments,
                                                      ExpressionMediator& exm) {
  FunctionLabelLine& callee = *call.CurrentLabel;
  frames_.MakeRoom();
  if ((!kMethod && call.IsEvent()) || callee.IsHalfChecked || trace_) [[unlikely]] {
    AdmitUnusualCall(call);
  }
  LogicalLine* const caller = CurrentLine;
  arguments.PassTo(callee, exm);
  if constexpr (kMethod) {
    frames_.Push(call, caller);
  } else {
    frames_.Push(call);
  }
  ++above_floor_;
  JumpTo(&callee);
}

[[gnu::always_inline]] inline void ProcessState::IntoFunction(const CalledFunction& call,
                                                              const UserDefinedFunctionArgument& arguments,
                                                              ExpressionMediator& exm) {
  Into<false>(call, arguments, exm);
}

[[gnu::always_inline]] inline void ProcessState::IntoMethod(const CalledFunction& call,
                                                            const UserDefinedFunctionArgument& arguments,
                                                            ExpressionMediator& exm) {
  Into<true>(call, arguments, exm);
}

inline void ProcessState::Return(Int value) {
  const CalledFunction& frame = frames_.back();
  if (frame.IsJump || frame.IsEvent() || !frame.returnAddress || IsFunctionMethod()) [[unlikely]] {
    return ReturnFromAnyFrame(value);
  }
  JumpTo(frame.returnAddress);
  PopFrame();
}

inline void ProcessState::ReturnF() {
  const CalledFunction& frame = frames_.back();
  CurrentLine = frame.returnAddress;
  // An expression function's frame always names its definition.
  const FunctionLabelLine& label = *frame.CurrentLabel;
  frames_.Pop();
  --above_floor_;
  if (trace_) [[unlikely]] {
    TraceExit();
  }
  if (label.hasPrivDynamicVar()) label.Out();
}

inline void ProcessState::PopFrame() {
  const FunctionLabelLine* label = frames_.back().CurrentLabel;
  frames_.Pop();
  --above_floor_;
  if (trace_) [[unlikely]] {
    TraceExit();
  }
  Leave(label);
}

}  // namespace vokuna
