#pragma once

#include "process/abstract_instruction.h"

// Instructions by which a script steers the fixed game flow.
namespace vokuna {

void DoBegin(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoLoadData(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoCallTrain(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoStopCallTrain(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoDoTrain(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
