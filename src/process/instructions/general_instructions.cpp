/*
 * Runs statements that mostly need one call to the evaluator, the console or the process, with no
 * use of the process state. The handlers for skipped output work together through flags on the
 * process: DoSkipDisp sets skipPrint, DoNoSkip saves and clears it, and DoEndNoSkip brings it
 * back.
 */
#include "process/instructions/general_instructions.h"

#include <utility>

#include "app/errors.h"
#include "app/front_end.h"
#include "console/vokuna_console.h"
#include "process/function_identifier.h"
#include "process/instructions/line_argument.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "variables/variable_evaluator.h"

namespace vokuna {

void DoMethod(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const IOperandTerm& call = *ArgumentOf<MethodArgument>(line).MethodTerm;
  // The type of the term decides where the value goes, and the other result variable keeps what it
  // had.
  if (call.IsInteger()) {
    exm.VEvaluator->SetRESULT(call.GetIntValue(exm));
  } else {
    exm.VEvaluator->SetRESULTS(call.GetStrValue(exm));
  }
}

void DoRandomize(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.VEvaluator->Randomize(IntArgument(exm, line));
}

void DoDumpRand(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.VEvaluator->DumpRanddata(); }

void DoInitRand(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.VEvaluator->InitRanddata(); }

void DoDebugPrint(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->DebugPrint(StrArgument(exm, line));
  if (line.Function().IsNewLine()) exm.Console->DebugNewLine();
}

void DoDebugClear(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.Console->DebugClear(); }

void DoAssert(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (IntArgument(exm, line) == 0) ThrowCodeVE(u"ASSERT文の引数が0です");
}

void DoThrow(ExpressionMediator& exm, InstructionLine& line, ProcessState&) { throw CodeVE(StrArgument(exm, line)); }

void DoSkipDisp(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const bool skip = IntArgument(exm, line) != 0;
  // Both flags take the same value, so a 0 also withdraws a skip that the script asked for
  // earlier. SKIPDISP 5 sets both to true and RESULT to 1.
  exm.Process->skipPrint = exm.Process->userDefinedSkip = skip;
  exm.VEvaluator->SetRESULT(skip ? 1 : 0);
}

// There is one saved flag and no stack of them, so a block that runs inside another ends the skipping for good.
void DoNoSkip(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  // JumpTo links the two ends of the block. The check comes first, so a line without its partner
  // throws before it changes a flag.
  if (!line.JumpTo) ThrowCodeVE(u"対応するENDNOSKIPのないNOSKIPです");
  exm.Process->saveSkip = std::exchange(exm.Process->skipPrint, false);
}

void DoEndNoSkip(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (!line.JumpTo) ThrowCodeVE(u"対応するNOSKIPのないENDNOSKIPです");
  // Only a saved true is put back. If printing was on before the block, the flag stays as the
  // block left it, so a SKIPDISP 1 inside remains in force afterwards.
  if (exm.Process->saveSkip) exm.Process->skipPrint = true;
}

void DoQuit(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.Console->Quit(); }

void DoOutputLog(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.Console->OutputLog(); }

void DoClearTextBox(ExpressionMediator&, InstructionLine&, ProcessState&) { FrontEnd::clear_richText(); }

void DoForceKana(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.ForceKana(IntArgument(exm, line));
}

void DoNotImplemented(ExpressionMediator&, InstructionLine&, ProcessState&) { throw NotImplCodeVE(); }

}  // namespace vokuna
