/*
 * Declares handlers that share one signature and write either to a variable named in the line's
 * argument record or to the evaluator's result variables.
 */
#pragma once

#include "process/abstract_instruction.h"

// Instructions that compute a value and write it to a variable.
namespace vokuna {

// The bit handlers apply several bit numbers in order, and one out of range throws with the
// earlier ones already applied.
void DoSetBit(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoClearBit(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoInvertBit(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoTimes(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoPower(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
// A string variable and an integer variable cannot be exchanged.
void DoSwap(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoStrLen(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);   // Also STRLENFORM.
void DoStrLenU(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);  // Also STRLENFORMU.
// Throws when the text does not fit the result array or holds a surrogate.
void DoEncodeToUni(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoGetTime(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoPrintCPerLine(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSaveNos(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
