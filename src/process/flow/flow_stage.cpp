/*
 * Gives the flow steps their common actions: changing the state, pushing a script function and
 * dealing with the player's number. The calls look a frame up by name and push it on the current
 * process state. The question puts the console in wait and sets the state that will read the
 * reply.
 */
#include "process/flow/flow_stage.h"

#include "console/vokuna_console.h"
#include "process/process.h"
#include "script/expression_mediator.h"

namespace vokuna {

FlowStage::FlowStage(ExpressionMediator& exm)
    : exm_(exm), process_(*exm.Process), evaluator_(*exm.VEvaluator), console_(*exm.Console) {}

ProcessState& FlowStage::State() const { return process_.getCurrentState(); }

void FlowStage::SetState(SystemStateCode next) const { State().SystemState = next; }

bool FlowStage::TryCall(TextView name, LogicalLine* return_address) const {
  const std::optional<CalledFunction> frame = CalledFunction::CallFunction(process_, name, return_address);
  // The arguments are left empty and ConvertArg is not consulted, so a function started by the
  // flow gets none.
  if (frame) State().IntoFunction(*frame, {}, exm_);
  return frame.has_value();
}

void FlowStage::Call(TextView name) const {
  if (!TryCall(name)) ThrowFunctionNotFound(name);
}

bool FlowStage::TryCallEvent(TextView name) const {
  const std::optional<CalledFunction> frame = CalledFunction::CallEventFunction(process_, name, nullptr);
  if (frame) State().IntoFunction(*frame, {}, exm_);
  return frame.has_value();
}

void FlowStage::CallEvent(TextView name) const {
  if (!TryCallEvent(name)) ThrowFunctionNotFound(name);
}

void FlowStage::Ask(SystemStateCode next) const {
  InputRequest request;
  request.InputType = InputType::IntValue;
  request.IsSystemInput = true;
  console_.WaitInput(std::move(request));
  SetState(next);
}

Int FlowStage::Answer() const { return process_.systemResult; }

void FlowStage::RejectAnswer(TextView notice) const {
  console_.deleteLine(1);
  console_.PrintTemporaryLine(notice);
  console_.Generations.KeepButtons();
}

// A refusal with an empty line gives no reason, so that line is removed and the standard notice
// takes the place of the echo. A line with text stands as the script's own notice.
void FlowStage::AcceptRefusal() const {
  if (console_.LastLineIsEmpty()) {
    console_.deleteLine(1);
    RejectAnswer();
  } else {
    console_.Generations.KeepButtons();
  }
}

}  // namespace vokuna
