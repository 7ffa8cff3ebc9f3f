/*
 * Declares handlers that share one signature, so they can be called alike. Operands come from the
 * argument record of `line`, which must be of the type its handler reads, and are evaluated
 * through `exm`; `state` goes unused, so none of them jumps through it.
 */
#pragma once

#include "process/abstract_instruction.h"

// Instructions that fill, move, order or measure whole arrays.
namespace vokuna {

void DoVarSet(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoCVarSet(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoVarSize(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSplit(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoHtmlTagSplit(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoArrayShift(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoArrayRemove(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoArraySort(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoArrayCopy(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
