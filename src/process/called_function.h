#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"
#include "process/user_defined_function_argument.h"

namespace vokuna {

class FunctionLabelLine;
class GotoLabelLine;
class LogicalLine;
class Process;
struct EventLabels;

// The error of a call that must find its function.
[[noreturn]] void ThrowFunctionNotFound(TextView name);

// One frame of the call stack. It is a small value: each call pushes a copy of its own, so that recursion through one
// call site shares nothing.
class CalledFunction {
 public:
  // The frame of an ordinary function, or none when the name is unknown. The name of an event function or of an
  // expression function is a script error.
  static std::optional<CalledFunction> CallFunction(Process& process, TextView name, LogicalLine* return_address);
  // The frame of an event function, on its first definition, or none when the name is unknown. The name of an ordinary
  // function is a script error.
  static std::optional<CalledFunction> CallEventFunction(Process& process, TextView name, LogicalLine* return_address);
  static CalledFunction CreateCalledFunctionMethod(FunctionLabelLine& label) { return CalledFunction(label, nullptr); }

  // Matches the terms of a call site with the declared parameters. None, with the reason in `error`, if they do not
  // fit.
  std::optional<UserDefinedFunctionArgument> ConvertArg(const TermList& terms, Text& error) const;

  // The $ label of that name in the definition being run, or null.
  GotoLabelLine* CallLabel(Process& process, TextView name) const;

  const Text& FunctionName() const;
  bool IsEvent() const { return event_labels_ != nullptr; }
  bool IsOnly() const;
  bool HasSingleFlag() const;

  // Move an event on: to its next definition, to the first of the next group, or past the last.
  void ShiftNext();
  void ShiftNextGroup();
  void FinishEvent();

  // The function's label; for an event, that of the definition that runs first.
  FunctionLabelLine* TopLabel;
  // The definition being run. Null when an event has none left.
  FunctionLabelLine* CurrentLabel;
  // Execution goes on after this line when the function ends. Null for a function that the game flow started.
  LogicalLine* returnAddress;
  // Entered by a JUMP form: the caller ends together with it.
  bool IsJump = false;

 private:
  friend class FrameStack;

  // The room of a frame that has not been pushed.
  CalledFunction() : TopLabel(nullptr), CurrentLabel(nullptr), returnAddress(nullptr) {}
  CalledFunction(FunctionLabelLine& label, LogicalLine* return_address)
      : TopLabel(&label), CurrentLabel(&label), returnAddress(return_address) {}
  // Stands before the event's first definition.
  CalledFunction(const EventLabels& groups, LogicalLine* return_address)
      : TopLabel(nullptr), CurrentLabel(nullptr), returnAddress(return_address), event_labels_(&groups) {}

  uint8_t group_ = 0;
  int32_t counter_ = -1;
  const EventLabels* event_labels_ = nullptr;
};

// Matches the arguments of a call with the function's parameters. Throws CodeVE when they do not fit.
UserDefinedFunctionArgument BindArguments(const CalledFunction& call, const TermList& arguments);

}  // namespace vokuna
