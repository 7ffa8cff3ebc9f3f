/*
 * Declares the handlers behind the input and wait keywords. They share one signature, so each gets
 * the evaluator, the line being run and the process state in the same form. A handler that serves
 * two keywords, such as DoTInput for TINPUT and TONEINPUT, can learn from the line which of the
 * two is running and needs no further parameter for it.
 */
#pragma once

#include "process/abstract_instruction.h"

// Instructions that hand the console a request and so end the run until the player answers.
namespace vokuna {

void DoInput(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoInputS(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoOneInput(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoOneInputS(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoTInput(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);   // Also TONEINPUT.
void DoTInputS(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);  // Also TONEINPUTS.
void DoInputMouseKey(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoWait(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoForceWait(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoWaitAnyKey(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoTWait(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoAwait(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
