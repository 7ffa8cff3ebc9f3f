/*
 * Computes integers and strings and stores them for the script: bit changes, products, powers,
 * swaps, text lengths, character codes, the time and two settings. Handlers whose line names a
 * destination write through the variable in its argument record; the others put their answer in
 * the evaluator's result variables. The three bit handlers share one loop and differ in the
 * operation they pass to it.
 */
#include "process/instructions/variable_instructions.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "app/config.h"
#include "app/errors.h"
#include "app/text_width.h"
#include "functions/powers.h"
#include "platform/arithmetic.h"
#include "platform/clock.h"
#include "process/instructions/line_argument.h"
#include "script/expression_mediator.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// The variable is read and written anew for each bit, so a later bit number can depend on an earlier change.
template <typename Change>
void ChangeBits(ExpressionMediator& exm, const InstructionLine& line, Change change) {
  const auto& argument = ArgumentOf<BitArgument>(line);
  for (const TermPtr& term : argument.Term) {
    const Int bit = term->GetIntValue(exm);
    // A refused bit number stops the line, but changes already made stay: with the bits 1 and 64,
    // bit 1 is written before the throw.
    if (!IsIndexOf(bit, kIntBits)) ThrowCodeVE(u"第2引数がビットのレンジ(0から63)を超えています");
    const Int value = argument.VariableDest->GetIntValue(exm);
    // Bit 3 gives the mask 8. Bit 63 is the sign bit, which the wrapping shift has to reach as
    // well.
    argument.VariableDest->SetValue(change(value, WrappingShiftLeft(1, bit)), exm);
  }
}

// A product beyond the 64-bit range stops at the nearest limit, as the exact one does.
Int RoughProduct(Int value, double factor) {
  // A double carries 53 significant bits, so large values lose their low digits: 9007199254740993
  // becomes 9007199254740992 even with a factor of 1.
  const double product = static_cast<double>(value) * factor;
  // The range is tested first because casting a double that does not fit is undefined in C++. The
  // cast drops the fraction towards zero, so -7 times 0.5 gives -3.
  if (FitsInt(product)) return static_cast<Int>(product);
  // NaN is not below 0, so without this line it would come out as kMaxInt.
  if (std::isnan(product)) return 0;
  return product < 0 ? kMinInt : kMaxInt;
}

}  // namespace

void DoSetBit(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  ChangeBits(exm, line, std::bit_or<Int>());
}

void DoClearBit(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  // Clearing bit 2 of 13 (binary 1101) uses the mask 4 and leaves 9 (binary 1001).
  ChangeBits(exm, line, [](Int value, Int mask) { return value & ~mask; });
}

void DoInvertBit(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  // Naming the same bit twice in one line restores it, since the second change reads what the
  // first wrote.
  ChangeBits(exm, line, std::bit_xor<Int>());
}

void DoTimes(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpTimesArgument>(line);
  const Int value = argument.VariableDest->GetIntValue(exm);
  // The setting chooses between the double factor and the decimal one, both of which the argument
  // record holds.
  const Int product = Config::TimesNotRigorousCalculation ? RoughProduct(value, argument.DoubleValue)
                                                          : argument.DecimalValue.Times(value);
  argument.VariableDest->SetValue(product, exm);
}

void DoPower(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpPowerArgument>(line);
  const Int base = argument.X->GetIntValue(exm);
  const Int exponent = argument.Y->GetIntValue(exm);
  // Base and exponent are both read before the write, so the destination may also appear in either
  // of them.
  argument.VariableDest->SetValue(CheckedPower(base, exponent), exm);
}

// Both elements are chosen before either is written, since one may be an index of the other.
void DoSwap(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpSwapVarArgument>(line);
  if (argument.SwapsCells) {
    Int& cell = argument.var1->IntCell(exm);
    return std::swap(cell, argument.var2->IntCell(exm));
  }

  VariableToken& first = argument.var1->Identifier();
  VariableToken& second = argument.var2->Identifier();
  const Indices in_first = argument.var1->EvaluateIndices(exm);
  const Indices in_second = argument.var2->EvaluateIndices(exm);
  // This comes after the indices, so functions called in them have run even when the types differ.
  if (first.IsString() != second.IsString()) ThrowCodeVE(u"入れ替える変数の型が異なります");

  if (first.IsInteger()) {
    const Int held = first.GetIntValue(exm, in_first);
    first.SetValue(second.GetIntValue(exm, in_second), in_first);
    second.SetValue(held, in_second);
  } else {
    // The old text is held because the next line overwrites it. It is moved into the second
    // variable, as nothing reads it afterwards.
    Text held = first.GetStrValue(exm, in_first);
    first.SetValue(second.GetStrValue(exm, in_second), in_first);
    second.SetValue(std::move(held), in_second);
  }
}

void DoStrLen(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  Text scratch;
  exm.VEvaluator->SetRESULT(LangManager::GetStrlenLang(ViewStrArgument(exm, line, scratch)));
}

void DoStrLenU(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  Text scratch;
  // Counts 16-bit units, so a character outside the basic plane counts as 2.
  exm.VEvaluator->SetRESULT(std::ssize(ViewStrArgument(exm, line, scratch)));
}

void DoEncodeToUni(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const Text text = StrArgument(exm, line);
  // One element of the array is left over: with 1000 elements, the longest text allowed has 999
  // units.
  const Int room = std::ssize(exm.VEvaluator->RESULT_ARRAY()) - 1;
  if (std::ssize(text) > room) {
    ThrowCodeVE(u"ENCODETOUNIの引数が長すぎます（現在", text.size(), u"文字。最大", room, u"文字まで）");
  }

  // Every unit has to begin a code point, which the second half of a surrogate pair does not.
  std::vector<int32_t> codes;
  for (const Char unit : text) {
    if (IsSurrogate(unit)) {
      ThrowCodeVE(u"ENCODETOUNIの引数に基本多言語面にない文字が含まれています");
    }
    codes.push_back(unit);
  }
  // The codes are stored only after the whole text has passed, so a refused character leaves the
  // results untouched.
  exm.VEvaluator->SetEncodingResult(codes);
}

void DoGetTime(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  // One reading serves both results, so the number and the text describe the same moment.
  const LocalTime now = LocalTime::Now();
  exm.VEvaluator->SetRESULT(now.ToNumber());
  exm.VEvaluator->SetRESULTS(now.ToText());
}

void DoPrintCPerLine(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  ArgumentOf<SpGetIntArgument>(line).VarToken->SetValue(Config::PrintCPerLine, exm);
}

void DoSaveNos(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  ArgumentOf<SpGetIntArgument>(line).VarToken->SetValue(Config::SaveDataNos, exm);
}

}  // namespace vokuna
