/*
 * Carries out the script instructions that fill, shift, sort, copy, measure or split into whole
 * arrays. A handler takes its parsed record from the line, evaluates the operands through `exm`,
 * and hands the resulting plain values to `exm.VEvaluator`, which does the work on the array. The
 * two splitting handlers instead write through the variables themselves, by way of StorePieces.
 * Range and type checks made here come before the evaluator call, so a line refused by them never
 * reaches it. Nothing is kept between calls.
 */
#include "process/instructions/array_instructions.h"

#include <algorithm>
#include <span>
#include <vector>

#include "app/errors.h"
#include "console/markup/html_manager.h"
#include "loader/constant_data.h"
#include "platform/arithmetic.h"
#include "process/arguments/array_copy_check.h"
#include "process/instructions/line_argument.h"
#include "script/expression_mediator.h"
#include "script/scanned_line.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// As a count: up to the end of the array.
constexpr int kTheRest = -1;

// The kind of variable is checked first, so a variable of the wrong kind is refused before its
// term is fixed for this run.
FixedVariableTerm FixArray1D(ExpressionMediator& exm, const VariableTerm& variable, TextView instruction) {
  if (!variable.Identifier().IsArray1D()) {
    ThrowCodeVE(instruction, u"は1次元配列および配列型キャラクタ変数のみに対応しています");
  }
  return variable.GetFixedVariableTerm(exm);
}

// `argument` names the argument in the message, as in "ARRAYSORTの第３引数".
int RequireNotNegative(int value, TextView argument) {
  if (value < 0) ThrowCodeVE(argument, u"が負の値(", value, u")です");
  return value;
}

int EvaluateBound(ExpressionMediator& exm, const IOperandTerm& term, TextView argument) {
  return RequireNotNegative(Low32(term.GetIntValue(exm)), argument);
}

// Both limits are inclusive. The test uses the full-width value, and narrowing to int follows only
// once the value is known to lie between 0 and `highest`.
int EvaluateCharacterBound(ExpressionMediator& exm, const IOperandTerm& term, Int highest, TextView position) {
  const Int value = term.GetIntValue(exm);
  if (value < 0 || value > highest) ThrowCodeVE(u"命令CVARSETの", position, u"(", value, u")がキャラクタの範囲外です");
  return Low32(value);
}

// Stores the count, and as many pieces as fit the array's first row; for a character variable, the first character's.
template <typename Piece>
void StorePieces(ExpressionMediator& exm, const std::vector<Piece>& pieces, VariableToken& array,
                 const VariableTerm& count) {
  // The count includes pieces that do not fit, so a script can notice the loss: 5 pieces for a row
  // of 3 elements set the count to 5 and store the first 3.
  count.SetValue(std::ssize(pieces), exm);
  const Int stored = std::min<Int>(std::ssize(pieces), array.GetLength(array.Dimension() - 1));
  const std::vector<Text> values(pieces.begin(), pieces.begin() + stored);
  array.SetValue(std::span(values), Indices{});
}

// The name is known only when the line runs, so existence and fitness as an operand are tested
// here. The reference returned is therefore never to a missing variable.
VariableToken& FindCopyOperand(const Text& name, ArrayCopyOperand operand) {
  VariableToken* variable = FindVariable(name);
  if (!variable) ThrowCodeVE(ArrayCopyHeading(operand), u"(", name, u")が有効な変数名ではありません");
  if (const std::optional<Text> problem = CheckArrayCopyOperand(*variable, name, operand)) ThrowCodeVE(*problem);
  return *variable;
}

}  // namespace

void DoVarSet(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpVarSetArgument>(line);
  const FixedVariableTerm variable = argument.VariableDest->GetFixedVariableTerm(exm);
  // Without an explicit end, only a one-dimensional array gets its length as the end; for other
  // variables the range passed on stays 0 to 0.
  int end = 0;
  if (argument.End) {
    end = Low32(argument.End->GetIntValue(exm));
  } else if (variable.Identifier().IsArray1D()) {
    end = variable.GetLength();
  }
  // A start beyond the end is lowered to it instead of raising an error: start 8 with end 5 gives
  // the empty range 5 to 5.
  const int start = argument.Start ? std::min(Low32(argument.Start->GetIntValue(exm)), end) : 0;
  WithValue(exm, *argument.Term, [&](const auto& value) { exm.VEvaluator->SetValueAll(variable, value, start, end); });
}

void DoCVarSet(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpCVarSetArgument>(line);
  const FixedVariableTerm variable = argument.VariableDest->GetFixedVariableTerm(exm);
  const CountedPtr<SingleTerm> index = argument.Index->GetValue(exm);
  const Int characters = exm.VEvaluator->CHARANUM();
  // The start names a character and the end is exclusive, hence the different limits: with 3
  // characters, start may be 0 to 2 and end 0 to 3. With no characters, any explicit start is
  // refused.
  const int start = argument.Start ? EvaluateCharacterBound(exm, *argument.Start, characters - 1, u"第４引数") : 0;
  const int end =
      argument.End ? EvaluateCharacterBound(exm, *argument.End, characters, u"第５引数") : Low32(characters);

  const VariableToken& token = variable.Identifier();
  if (!token.IsCharacterData()) ThrowCodeVE(u"命令CVARSETにキャラクタ変数でない変数", token.Name(), u"が渡されました");
  // An index given as text must be a name defined for this variable. This is tested only for
  // one-dimensional variables.
  if (index->IsString() && token.IsArray1D() && !exm.VEvaluator->Constant().isDefined(token.Code(), index->Str())) {
    ThrowCodeVE(u"文字列", index->Str(), u"は配列変数", token.Name(), u"の要素ではありません");
  }
  WithValue(exm, *argument.Term, [&](const auto& value) {
    // Bounds in the wrong order are no error: start 2 with end 1 becomes 1 to 1.
    exm.VEvaluator->SetValueAllEachChara(variable, *index, value, std::min(start, end), end);
  });
}

void DoVarSize(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.VEvaluator->VarSize(*ArgumentOf<SpVarsizeArgument>(line).VariableID);
}

void DoSplit(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpSplitArgument>(line);
  const Text text = argument.TargetStr->GetStrValue(exm);
  const Text separator = argument.Split->GetStrValue(exm);
  StorePieces(exm, Split(text, separator), *argument.Var, *argument.Num);
}

void DoHtmlTagSplit(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpHtmlSplitArgument>(line);
  if (const auto pieces = HtmlManager::HtmlTagSplit(argument.TargetStr->GetStrValue(exm))) {
    StorePieces(exm, *pieces, *argument.Var, *argument.Num);
  } else {
    // A failed split is reported to the script as a count of -1, and the array keeps its contents.
    argument.Num->SetValue(-1, exm);
  }
}

void DoArrayShift(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpArrayShiftArgument>(line);
  const FixedVariableTerm array = FixArray1D(exm, *argument.VarToken, u"ARRAYSHIFT");
  const int shift = Low32(argument.Num1->GetIntValue(exm));
  // A shift of 0 ends the line before the fill value, start and count are evaluated, so a negative
  // start goes unreported in that case.
  if (shift == 0) return;
  const int start = EvaluateBound(exm, *argument.Num3, u"ARRAYSHIFTの第４引数");
  // Negative counts are refused, so kTheRest can only mean that the argument was omitted, never
  // that a script passed -1.
  const int count = argument.Num4 ? EvaluateBound(exm, *argument.Num4, u"ARRAYSHIFTの第５引数") : kTheRest;
  if (count == 0) return;
  WithValue(exm, *argument.Num2,
            [&](const auto& fill) { exm.VEvaluator->ShiftArray(array, shift, fill, start, count); });
}

void DoArrayRemove(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpArrayControlArgument>(line);
  const FixedVariableTerm array = FixArray1D(exm, *argument.VarToken, u"ARRAYREMOVE");
  // Both operands are evaluated before either is checked, so the second one runs even when the
  // first is negative.
  const int start = Low32(argument.Num1->GetIntValue(exm));
  const int count = Low32(argument.Num2->GetIntValue(exm));
  RequireNotNegative(start, u"ARRAYREMOVEの第２引数");
  RequireNotNegative(count, u"ARRAYREMOVEの第３引数");
  if (count != 0) exm.VEvaluator->RemoveArray(array, start, count);
}

void DoArraySort(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpArraySortArgument>(line);
  const FixedVariableTerm array = FixArray1D(exm, *argument.VarToken, u"ARRAYRESORT");
  const int start = EvaluateBound(exm, *argument.Num1, u"ARRAYSORTの第３引数");
  const int count = argument.Num2 ? EvaluateBound(exm, *argument.Num2, u"ARRAYSORTの第４引数") : kTheRest;
  // An explicit count of 0 sorts nothing, while an omitted count sorts from `start` to the end.
  if (count != 0) exm.VEvaluator->SortArray(array, argument.Order, start, count);
}

void DoArrayCopy(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpCopyArrayArgument>(line);
  // Both names are evaluated before either is looked up; then the source is checked before the
  // destination, so its error is the one reported if both are bad.
  const Text source_name = argument.VarName1->GetStrValue(exm);
  const Text destination_name = argument.VarName2->GetStrValue(exm);
  VariableToken& source = FindCopyOperand(source_name, ArrayCopyOperand::Source);
  VariableToken& destination = FindCopyOperand(destination_name, ArrayCopyOperand::Destination);
  if (source.Dimension() != destination.Dimension()) {
    ThrowCodeVE(u"ARRAYCOPY命令の２つの配列変数の次元数が一致していません");
  }
  // Element types must agree as well as dimensions, since text and integers are not converted into
  // each other here.
  if (source.IsString() != destination.IsString()) ThrowCodeVE(kArrayCopyTypeMismatch);
  exm.VEvaluator->CopyArray(source, destination);
}

}  // namespace vokuna
