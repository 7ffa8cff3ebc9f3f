/*
 * Declares the handlers for output that is more than running text, in the one signature that the
 * instruction handlers share. Several serve more than one keyword; where the results differ, the
 * handler tells the keywords apart by the line's function code, so a further keyword may need a
 * change in the handler too.
 */
#pragma once

#include "process/abstract_instruction.h"

// Buttons, bars, separator lines, shapes, markup and reports: all output but the PRINT and PRINTDATA families.
namespace vokuna {

void DoPrintButton(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
// PRINTBUTTONC passes true for right alignment to the console, and PRINTBUTTONLC passes false.
void DoPrintButtonC(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);  // Also PRINTBUTTONLC.
void DoPrintPlain(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);    // Also PRINTPLAINFORM.
void DoBar(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);           // Also BARL.
void DoDrawLine(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoCustomDrawLine(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);  // Also DRAWLINEFORM.
void DoPrintImg(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
// Takes a list of integers, all evaluated before the shape is printed; DoPrintSpace takes one.
void DoPrintRect(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoPrintSpace(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoHtmlPrint(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoReuseLastLine(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoClearLine(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

// PRINT_ABL, PRINT_TALENT, PRINT_MARK and PRINT_EXP.
void DoPrintCharacterData(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoPrintPalam(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoPrintItem(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoPrintShopItem(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
