/*
 * Declares handlers that share one signature and reach the character list through the mediator's
 * evaluator; none of them uses the process state or moves the script to another line.
 */
#pragma once

#include "process/abstract_instruction.h"

// Instructions that change the list of registered characters or their training values.
namespace vokuna {

void DoAddChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);  // Also ADDSPCHARA.
// Throws when the line stands in a function other than SYSTEM_TITLE.
void DoAddDefChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoAddVoidChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoAddCopyChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
// The positions are those that hold before the first removal.
void DoDelChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoDelAllChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
// A position outside the list is an error unless MASTER, ASSI or TARGET supplies it.
void DoPickUpChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoCopyChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSwapChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSortChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoResetStain(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoUpCheck(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoCUpCheck(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
