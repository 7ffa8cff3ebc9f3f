/*
 * Declares handlers that share one signature: the mediator leads to the console, the line carries
 * the argument, and the execution state is left alone.
 */
#pragma once

#include "process/abstract_instruction.h"

// Instructions that change how later output looks. They print nothing, so they also run while output is skipped.
namespace vokuna {

// Bold and italic add to the current style, while the regular and numeric forms replace it.
void DoFontBold(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoFontItalic(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoFontRegular(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoFontStyle(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSetFont(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

// The ByName forms read a constant name from the line. The numeric forms evaluate expressions, and
// throw when a separately given channel is out of range.
void DoSetColor(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSetColorByName(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoResetColor(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSetBgColor(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSetBgColorByName(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoResetBgColor(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoAlignment(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoRedraw(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

// Colours and times out of range throw, but a valid duration that is merely too long is cut to a
// maximum.
void DoTooltipSetColor(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoTooltipSetDelay(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoTooltipSetDuration(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
