/*
 * Drives one training pass as a chain of steps. A step stores the state that names its successor
 * and then calls a script function, so the game flow resumes at that successor when the function
 * returns; where an optional function is absent, the step calls the successor itself. The COM_ABLE
 * steps fill menu_, against which the answer is later read as a displayed number or, in a
 * continuous run, as a command. The chosen command goes through SELECTCOM to EVENTCOM and its COM
 * function, and endCallEventComEnd leads back to endCallEventTrain.
 */
#include "process/flow/training.h"

#include <algorithm>

#include "app/config.h"
#include "app/errors.h"
#include "console/vokuna_console.h"
#include "platform/arithmetic.h"
#include "platform/sequences.h"
#include "process/process.h"
#include "variables/variable_evaluator.h"

namespace vokuna {

using enum SystemStateCode;

Training::Training(ExpressionMediator& exm)
    : FlowStage(exm), names_(evaluator_.Constant().GetCsvNameList(VariableCode::TRAINNAME)) {}

void Training::beginTrain() {
  evaluator_.UpdateInBeginTrain();
  SetState(Train_CallEventTrain);
  if (!TryCallEvent(u"EVENTTRAIN")) endCallEventTrain();
}

void Training::endCallEventTrain() {
  // A NEXTCOM of 0 or more skips the status, the menu and the prompt, and becomes SELECTCOM
  // directly.
  if (const Int next = evaluator_.NEXTCOM(); next >= 0) {
    evaluator_.SetSELECTCOM(next);
    evaluator_.SetNEXTCOM(0);  // Not -1: command 0 repeats until a script says otherwise.
    return callEventCom();
  }
  // Hides the status and the menu during a run; endCallShowUserCom turns output on again.
  if (continuous_) process_.skipPrint = true;
  SetState(Train_CallShowStatus);
  Call(u"SHOW_STATUS");
}

void Training::endCallShowStatus() {
  SetState(Train_CallComAbleXX);
  menu_.clear();
  // Tells endCallComAbleXX that no COM_ABLE result is waiting, and lets its first increment land
  // on command 0.
  menu_cursor_ = kNoCommand;
  printed_cells_ = 0;
  endCallComAbleXX();
}

// Walks the commands, and is taken up again after each COM_ABLE function that it starts.
void Training::endCallComAbleXX() {
  if (menu_cursor_ != kNoCommand) {
    AddMenuEntry(evaluator_.RESULT() != 0);
    console_.RefreshStrings(false);
  }
  while (IsIndexOf(++menu_cursor_, names_.size())) {
    if (!names_[menu_cursor_]) continue;
    // The cursor stays on this command, so that RESULT is credited to it on re-entry.
    if (TryCall(Concat(u"COM_ABLE", menu_cursor_))) return console_.RefreshStrings(false);
    AddMenuEntry(Config::ComAbleDefault != 0);
  }
  SetState(Train_CallShowUserCom);
  console_.PrintFlush(false);
  console_.RefreshStrings(false);
  Call(u"SHOW_USERCOM");
}

void Training::AddMenuEntry(bool offered) {
  // Taken before the push, so it is the entry's index. With commands 0, 3 and 5 named and 3
  // refused, menu_ is {0, -1, 5} and command 5 is displayed as number 2.
  const Int number = std::ssize(menu_);
  menu_.push_back(offered ? menu_cursor_ : kNoCommand);
  // A run prints no cells but still needs the entry, since AnsweredCommand searches menu_.
  if (!offered || continuous_) return;

  console_.PrintC(getTrainComString(menu_cursor_, number), /*align_right=*/true);
  ++printed_cells_;
  if (Config::PrintCPerLine > 0 && printed_cells_ % Config::PrintCPerLine == 0) console_.PrintFlush(false);
}

Text Training::getTrainComString(int command, Int number) const {
  return Concat(*names_[command], u"[", RightAligned(number, 3), u"]");
}

void Training::endCallShowUserCom() {
  process_.skipPrint = false;
  evaluator_.UpdateAfterShowUsercom();
  if (continuous_ && taken_commands_ < run_commands_.size()) {
    process_.systemResult = run_commands_[taken_commands_++];
    return trainWaitInput();
  }
  // A run that is empty, or shorter than what was already taken, ends here; this step is then taken again.
  if (continuous_ && FinishRun()) return;
  Ask(Train_WaitInput);
}

void Training::trainWaitInput() {
  if (continuous_) {
    console_.PrintSingleLine(Concat(u"＜コマンド連続実行：", taken_commands_, u"/", run_commands_.size(), u"＞"));
  }
  if (const Int command = AnsweredCommand(); command >= 0) {
    evaluator_.SetSELECTCOM(command);
    return callEventCom();
  }
  if (continuous_) console_.PrintSingleLine(u"コマンドを実行できませんでした");
  evaluator_.SetRESULT(Answer());
  SetState(Train_CallEventComEnd);
  Call(u"USERCOM");
}

// The player answers with a displayed number, a continuous run with the command itself.
Int Training::AnsweredCommand() {
  const Int answer = Answer();
  // An answer of -1 may match a refused entry, yet still comes back as kNoCommand.
  if (continuous_) return IsOneOf(answer, menu_) ? answer : kNoCommand;
  return IsIndexOf(answer, menu_.size()) ? menu_[answer] : kNoCommand;
}

void Training::doTrain() {
  // This path bypasses endCallShowUserCom, so it makes that step's update itself.
  evaluator_.UpdateAfterShowUsercom();
  evaluator_.SetSELECTCOM(chosen_command_);
  callEventCom();
}

void Training::callEventCom() {
  evaluator_.UpdateAfterInputCom();
  SetState(Train_CallEventCom);
  if (!TryCallEvent(u"EVENTCOM")) endEventCom();
}

void Training::endEventCom() {
  SetState(Train_CallComXX);
  Call(Concat(u"COM", evaluator_.SELECTCOM()));
}

void Training::endCallComXX() {
  if (evaluator_.RESULT() == 0) {
    SetState(Train_CallEventComEnd);
    return endCallEventComEnd();
  }
  SetState(Train_CallSourceCheck);
  Call(u"SOURCE_CHECK");
}

void Training::endCallSourceCheck() {
  evaluator_.UpdateAfterSourceCheck();
  SetState(Train_CallEventComEnd);
  process_.NeedWaitToEventComEnd = true;
  if (!TryCallEvent(u"EVENTCOMEND")) endCallEventComEnd();
}

void Training::endCallEventComEnd() {
  if (continuous_) {
    // The state is still Train_CallEventComEnd here, so this step runs again once CALLTRAINEND
    // returns, then with continuous_ false.
    if (taken_commands_ == run_commands_.size() && FinishRun()) {
      may_refuse_ = false;
      return;
    }
  } else if (may_refuse_ && console_.LastLineIsTemporary()) {
    AcceptRefusal();
    return endCallShowUserCom();
  }
  may_refuse_ = true;
  if (process_.NeedWaitToEventComEnd) console_.ReadAnyKey();
  process_.NeedWaitToEventComEnd = false;
  endCallEventTrain();
}

void Training::SetCommnds(Int count) {
  run_commands_.clear();
  continuous_ = true;
  const std::span<const Int> commands = evaluator_.SELECTCOM_ARRAY();
  if (count < 0) ThrowCodeVE(u"CALLTRAIN命令の引数に負の値(", count, u")が指定されました");
  // Element 0 is left out, so the count must stay below the size: an array of 5 allows at most 4,
  // elements 1 to 4.
  if (!IsIndexOf(count, commands.size())) ThrowCodeVE(u"CALLTRAIN命令の引数の値がSELECTCOMの要素数を超えています");
  run_commands_.assign(commands.begin() + 1, commands.begin() + 1 + count);
}

void Training::ForgetCommands() {
  continuous_ = false;
  run_commands_.clear();
  taken_commands_ = 0;
}

bool Training::ClearCommands(LogicalLine* return_address) {
  ForgetCommands();
  process_.skipPrint = true;
  return TryCall(u"CALLTRAINEND", return_address);
}

// Ends a run that has used up its commands, and tells whether that started CALLTRAINEND.
bool Training::FinishRun() {
  ForgetCommands();
  process_.skipPrint = false;
  return TryCall(u"CALLTRAINEND");
}

void Training::ChooseCommand(Int command) {
  if (command < 0) ThrowCodeVE(u"DOTRAIN命令に0未満の値が渡されました");
  if (!IsIndexOf(command, names_.size())) ThrowCodeVE(u"DOTRAIN命令にTRAINNAMEの配列数以上の値が渡されました");
  chosen_command_ = command;
  SetState(Train_DoTrain);
}

}  // namespace vokuna
