#pragma once

#include "process/abstract_instruction.h"

// Branches and loops. The loader has paired the lines of each block; these only follow its links.
namespace vokuna {

void DoIf(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSif(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void LinkSif(InstructionLine& line, JumpResolution& resolution);
void DoSelectCase(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
// ELSEIF, ELSE, CASE and CASEELSE, when the branch before them runs into them.
void DoEndBranch(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoCatch(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

void DoFor(ExpressionMediator& exm, InstructionLine& opener, ProcessState& state);  // Also REPEAT.
void DoNext(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);   // Also REND.
void DoWhile(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoWend(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoLoop(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoBreak(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoContinue(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

// For a line that only marks a place in its block.
void DoNothing(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

// The other end of the line's block. A malformed block can be left without one although none of the lines that run is
// marked, so a missing link is a script error at this line.
InstructionLine& PartnerOf(const InstructionLine& line);

}  // namespace vokuna
