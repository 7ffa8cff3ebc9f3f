/*
 * Lets a script change the phase of the game and steer the run of training commands. BEGIN and
 * LOADDATA act on the process state, while the training handlers go through the Training object of
 * the game flow. LOADDATA and DOTRAIN make their checks first, so a refusal leaves the flow as it
 * was.
 */
#include "process/instructions/phase_instructions.h"

#include "app/config.h"
#include "app/errors.h"
#include "console/vokuna_console.h"
#include "process/flow/game_flow.h"
#include "process/instructions/line_argument.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

// DOTRAIN is open in these four states alone; a further state has to be added here before the
// instruction works in it.
bool AllowsDoTrain(SystemStateCode code) {
  return code == SystemStateCode::Train_CallEventTrain || code == SystemStateCode::Train_CallShowStatus ||
         code == SystemStateCode::Train_CallShowUserCom || code == SystemStateCode::Train_CallEventComEnd;
}

}  // namespace

// Only the running function returns. Its callers run on, and the phase changes when the last of them has ended.
void DoBegin(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  state.SetBegin(Config::FunctionKey(line.Argument->ConstStr));
  state.Return(0);
  exm.Console->ResetStyle();
}

void DoLoadData(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const int slot = VariableEvaluator::ToSlot(IntArgument(exm, line), u"LOADDATA");
  if (exm.VEvaluator->CheckData(slot, VyrSaveFileType::Normal).State != VyrDataState::OK) {
    ThrowCodeVE(u"不正なデータをロードしようとしました");
  }
  LoadCheckedSlot(*exm.VEvaluator, slot);
  // The whole call list goes, so no caller from before the load runs on, whereas BEGIN returns
  // from one function.
  state.ClearFunctionList();
  state.SystemState = SystemStateCode::LoadData_DataLoaded;
}

void DoCallTrain(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Process->Flow().Train().SetCommnds(IntArgument(exm, line));
}

void DoStopCallTrain(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  Training& training = exm.Process->Flow().Train();
  if (!training.IsContinuousRun()) return;
  training.ClearCommands(&line);
  // Only a continuous run reaches this line; outside one, STOPCALLTRAIN leaves skipPrint
  // untouched.
  exm.Process->skipPrint = false;
}

void DoDoTrain(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  if (!AllowsDoTrain(state.SystemState)) {
    exm.Console->PrintSystemLine(ToString(state.SystemState));
    ThrowCodeVE(u"DOTRAIN命令をこの位置で実行することはできません");
  }
  Training& training = exm.Process->Flow().Train();
  training.ForgetCommands();
  training.ChooseCommand(IntArgument(exm, line));
}

}  // namespace vokuna
