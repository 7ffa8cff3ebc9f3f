#pragma once

#include "platform/types.h"
#include "process/system_state_code.h"

namespace vokuna {

class ExpressionMediator;
class LogicalLine;
class Process;
class ProcessState;
class VariableEvaluator;
class VokunaConsole;

// What the parts of the fixed game flow do again and again: start a function of a fixed name, and ask the player.
//
// Neither suspends a step. The step runs to its end, having set the state whose step comes next; only then does the run
// loop run the function, or leave the console waiting.
class FlowStage {
 protected:
  explicit FlowStage(ExpressionMediator& exm);

  void SetState(SystemStateCode next) const;
  ProcessState& State() const;

  // The Try forms tell whether the function exists; for the others a missing one is a script error.
  bool TryCall(TextView name, LogicalLine* return_address = nullptr) const;
  void Call(TextView name) const;
  bool TryCallEvent(TextView name) const;
  void CallEvent(TextView name) const;

  // Asks for a number, which the step of `next` finds in Answer.
  void Ask(SystemStateCode next) const;
  Int Answer() const;

  // Replaces the echo of the answer by a notice, and keeps the menu's buttons alive for the next try.
  void RejectAnswer(TextView notice = u"無効な値です") const;
  // The same after a script function has refused the answer, which it does by leaving a temporary line.
  void AcceptRefusal() const;

  ExpressionMediator& exm_;
  Process& process_;
  VariableEvaluator& evaluator_;
  VokunaConsole& console_;
};

}  // namespace vokuna
