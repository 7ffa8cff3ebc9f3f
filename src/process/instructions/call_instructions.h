#pragma once

#include "process/abstract_instruction.h"

// Instructions that enter a function, jump within one, or leave it. A constant target is resolved once, by the Link
// function; a computed one each time the line runs.
namespace vokuna {

// CALL and JUMP with their TRY, TRYC and FORM forms.
void DoCall(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void LinkCall(InstructionLine& line, JumpResolution& resolution);

// GOTO with its TRY, TRYC and FORM forms.
void DoGoto(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void LinkGoto(InstructionLine& line, JumpResolution& resolution);

// TRYCALLLIST and TRYJUMPLIST.
void DoCallList(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void LinkCallList(InstructionLine& line, JumpResolution& resolution);
void DoGotoList(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

// CALLF and CALLFORMF run an expression function and drop its value.
void DoCallF(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void LinkCallF(InstructionLine& line, JumpResolution& resolution);

void DoCallEvent(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void LinkCallEvent(InstructionLine& line, JumpResolution& resolution);

void DoRestart(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoReturn(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoReturnForm(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoReturnF(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void LinkReturnF(InstructionLine& line, JumpResolution& resolution);
InstructionHandler ChooseReturnF(const InstructionLine& line);

}  // namespace vokuna
