/*
 * Turns the input and wait statements into requests to the console. Most handlers fill an
 * InputRequest with a type, an optional default and perhaps a time limit, and give it to WaitInput
 * as their last step; the plain waits call ReadAnyKey directly. The console takes the request
 * over, so nothing here sees the player's answer.
 */
#include "process/instructions/input_instructions.h"

#include <utility>

#include "app/config.h"
#include "app/errors.h"
#include "console/vokuna_console.h"
#include "platform/arithmetic.h"
#include "process/instructions/line_argument.h"
#include "script/expression_mediator.h"

// Each instruction evaluates all its arguments before it makes the console wait, because from then on an expression
// function would stop after its first line.
namespace vokuna {
namespace {

// The limit itself is allowed: 10,000 passes and 10,001 throws.
constexpr Int kMaxAwaitMilliseconds = 10'000;

InputRequest Request(InputType type, bool one_input = false) {
  InputRequest request;
  request.InputType = type;
  request.OneInput = one_input;
  return request;
}

// A line written without a value still has its argument object, only with a null term, so this is
// tested before a default is read.
bool HasArgument(const InstructionLine& line) { return ArgumentOf<ExpressionArgument>(line).Term != nullptr; }

// Serves all four timed forms, which must have a time and a default; the display flag and the
// message may be absent.
void WaitWithTimeLimit(ExpressionMediator& exm, const InstructionLine& line, InputRequest request) {
  const auto& argument = ArgumentOf<SpTInputsArgument>(line);
  request.Timelimit = argument.Time->GetIntValue(exm);
  request.HasDefValue = true;
  if (request.InputType == InputType::IntValue) {
    request.DefIntValue = argument.Def->GetIntValue(exm);
    // The default is cut to the length of the answer it stands in for, as the text is below.
    if (request.OneInput) request.DefIntValue = FirstDigit(request.DefIntValue);
  } else {
    request.DefStrValue = argument.Def->GetStrValue(exm);
    // "abc" becomes "a", and an empty text stays empty.
    if (request.OneInput) request.DefStrValue = request.DefStrValue.substr(0, 1);
  }
  // The time is shown unless the script gives a 0 here; leaving the argument out counts as yes.
  request.DisplayTime = !argument.Disp || argument.Disp->GetIntValue(exm) != 0;
  request.TimeUpMes = argument.Timeout ? argument.Timeout->GetStrValue(exm) : Config::TimeupLabel;
  exm.Console->WaitInput(std::move(request));
}

}  // namespace

void DoInput(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  InputRequest request = Request(InputType::IntValue);
  request.HasDefValue = HasArgument(line);
  if (request.HasDefValue) request.DefIntValue = IntArgument(exm, line);
  exm.Console->WaitInput(std::move(request));
}

void DoInputS(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  InputRequest request = Request(InputType::StrValue);
  request.HasDefValue = HasArgument(line);
  if (request.HasDefValue) request.DefStrValue = StrArgument(exm, line);
  exm.Console->WaitInput(std::move(request));
}

void DoOneInput(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  InputRequest request = Request(InputType::IntValue, true);
  // -1 stands for a missing argument, so a negative default counts as none as well: ONEINPUT -5
  // waits without a default, while 0 is a valid one.
  const Int value = HasArgument(line) ? IntArgument(exm, line) : -1;
  request.HasDefValue = value >= 0;
  if (request.HasDefValue) request.DefIntValue = FirstDigit(value);
  exm.Console->WaitInput(std::move(request));
}

void DoOneInputS(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  InputRequest request = Request(InputType::StrValue, true);
  if (HasArgument(line)) request.DefStrValue = StrArgument(exm, line).substr(0, 1);
  // An empty text counts as no default here, unlike in DoInputS, where a written argument is
  // enough.
  request.HasDefValue = !request.DefStrValue.empty();
  exm.Console->WaitInput(std::move(request));
}

void DoTInput(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  WaitWithTimeLimit(exm, line, Request(InputType::IntValue, line.FunctionCode() == FunctionCode::TONEINPUT));
}

void DoTInputS(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  WaitWithTimeLimit(exm, line, Request(InputType::StrValue, line.FunctionCode() == FunctionCode::TONEINPUTS));
}

void DoInputMouseKey(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  InputRequest request = Request(InputType::PrimitiveMouseKey);
  const TermPtr& term = ArgumentOf<ExpressionsArgument>(line).ArgumentArray[0];
  // A missing, zero or negative time leaves the request's Timelimit at its initial value.
  if (const Int time = term ? term->GetIntValue(exm) : 0; time > 0) request.Timelimit = Low32(time);
  exm.Console->WaitInput(std::move(request));
}

void DoWait(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.Console->ReadAnyKey(false, false); }

void DoForceWait(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.Console->ReadAnyKey(false, true); }

void DoWaitAnyKey(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.Console->ReadAnyKey(true, false); }

void DoTWait(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  // Both values are read before ReadAnyKey, which already puts the console into its wait.
  const auto [time, mode] = IntArguments(exm, line);

  // The request replaces this wait, which still tells the game flow that the player has had a pause.
  exm.Console->ReadAnyKey();
  // TWAIT 3000, 0 waits for the Enter key with a limit of 3000; with any other mode the request is
  // of type Void.
  InputRequest request = Request(mode != 0 ? InputType::Void : InputType::EnterKey);
  request.Timelimit = time;
  exm.Console->WaitInput(std::move(request));
}

void DoAwait(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const Int time = IntArgument(exm, line);
  if (time < 0) ThrowCodeVE(u"AWAIT命令:負の値(", time, u")が指定されました");
  if (time > kMaxAwaitMilliseconds) ThrowCodeVE(u"AWAIT命令:10秒以上の待機時間(", time, u" ms)が指定されました");
  exm.Console->Await();
}

}  // namespace vokuna
