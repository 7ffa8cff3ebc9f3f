/*
 * Runs the script lines that add, remove, copy, reorder or update registered characters. Each
 * handler evaluates the line's arguments, checks what the script must not do, and passes plain
 * numbers to the variable evaluator, which does the work. When arguments are evaluated matters:
 * adding handles them one at a time, while removing and picking up collect all positions before
 * the list changes.
 */
#include "process/instructions/character_instructions.h"

#include <utility>
#include <vector>

#include "app/errors.h"
#include "loader/character_template.h"
#include "platform/arithmetic.h"
#include "process/instructions/line_argument.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

const TermList& TermsOf(const InstructionLine& line) { return ArgumentOf<ExpressionArrayArgument>(line).TermList; }

// MASTER, ASSI and TARGET may point at nobody.
bool IsCharacterPointer(const IOperandTerm& term) {
  // A constant or a computed expression is no variable, so it gets no exemption from the range
  // check even if its value came from one of the three.
  if (!term.AsVariable()) return false;
  const VariableCode code = term.AsVariable()->Identifier().Code();
  return code == VariableCode::MASTER || code == VariableCode::ASSI || code == VariableCode::TARGET;
}

// The indices after the character's, packed into one number.
Int KeyElement(ExpressionMediator& exm, const VariableTerm& key) {
  // Index 0 is the character itself, so a variable with one value per character has nothing
  // further to select and uses 0.
  if (key.Identifier().Dimension() == 0) return 0;
  const Int first = key.GetElementInt(1, exm);
  if (key.Identifier().IsArray1D()) return first;
  // The first index fills the upper half and the second the lower: 3 and 5 give 3 * 4294967296 + 5
  // = 12884901893. The wrapping operations keep large or negative indices from overflowing.
  return WrappingAdd(WrappingShiftLeft(first, 32), key.GetElementInt(2, exm));
}

}  // namespace

void DoAddChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const bool is_sp = line.FunctionCode() == FunctionCode::ADDSPCHARA;
  if (is_sp) RequireSpCharacterOption();
  // Each character is added before the next argument is evaluated, so a later expression sees the
  // list already grown.
  for (const TermPtr& term : TermsOf(line)) exm.VEvaluator->AddCharacter_UseSp(term->GetIntValue(exm), is_sp);
}

void DoAddDefChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  // A line that belongs to no function has no parent label and passes this check.
  if (line.ParentLabelLine && line.ParentLabelLine->LabelName() != u"SYSTEM_TITLE") {
    ThrowCodeVE(u"@SYSTEM_TITLE以外でこの命令を使うことはできません");
  }
  exm.VEvaluator->AddDefaultCharacters();
}

void DoAddVoidChara(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.VEvaluator->AddPseudoCharacter(); }

void DoAddCopyChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  for (const TermPtr& term : TermsOf(line)) exm.VEvaluator->AddCopyChara(term->GetIntValue(exm));
}

void DoDelChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  std::vector<Int> positions;
  // All positions are read before anything is removed, so they refer to the list as it was. In
  // DELCHARA 1, 2, removing 1 at once would move the character at 2 down to 1.
  for (const TermPtr& term : TermsOf(line)) positions.push_back(term->GetIntValue(exm));
  exm.VEvaluator->DelCharacter(positions);
}

void DoDelAllChara(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.VEvaluator->DelAllCharacter(); }

void DoPickUpChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  std::vector<Int> positions;
  for (const TermPtr& term : TermsOf(line)) {
    const Int position = positions.emplace_back(term->GetIntValue(exm));
    // With 5 characters the positions 0 to 4 are valid, but TARGET may hold -1 and is still
    // accepted. The position is already in the list here, so its size is the argument's number
    // counted from 1.
    if ((position < 0 || position >= exm.VEvaluator->CHARANUM()) && !IsCharacterPointer(*term)) {
      ThrowCodeVE(u"命令PICKUPCHARAの第", positions.size(), u"引数にキャラリストの範囲外の値(", position,
                  u")が与えられました");
    }
  }
  exm.VEvaluator->PickUpChara(positions);
}

void DoCopyChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto [from, to] = IntArguments(exm, line);
  exm.VEvaluator->CopyChara(from, to);
}

void DoSwapChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto [first, second] = IntArguments(exm, line);
  exm.VEvaluator->SwapChara(first, second);
}

void DoSortChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpSortcharaArgument>(line);
  const Int element = KeyElement(exm, *argument.SortKey);
  exm.VEvaluator->SortChara(&argument.SortKey->Identifier(), element, argument.SortOrder, true);
}

void DoResetStain(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.VEvaluator->SetDefaultStain(IntArgument(exm, line));
}

void DoUpCheck(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  // The call is made even while printing is skipped; the flag goes along with the console.
  exm.VEvaluator->UpdateInUpcheck(*exm.Console, exm.Process->skipPrint);
}

void DoCUpCheck(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const Int character = IntArgument(exm, line);
  exm.VEvaluator->CUpdateInUpcheck(*exm.Console, character, exm.Process->skipPrint);
}

}  // namespace vokuna
