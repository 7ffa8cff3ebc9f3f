#pragma once

#include "process/abstract_instruction.h"

// The statements that belong to no family.
namespace vokuna {

// A built-in function used as a statement: its value goes to RESULT or RESULTS.
void DoMethod(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoRandomize(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoDumpRand(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoInitRand(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoDebugPrint(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);  // All four forms.
void DoDebugClear(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoAssert(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoThrow(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoSkipDisp(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoNoSkip(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoEndNoSkip(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoQuit(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoOutputLog(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoClearTextBox(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoForceKana(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

// REF, REFBYNAME, SAVEVAR and LOADVAR, whose lines load but cannot run.
void DoNotImplemented(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
