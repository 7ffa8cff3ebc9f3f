#pragma once

#include <utility>

#include "loader/logical_line.h"
#include "process/arguments/argument.h"

namespace vokuna {

// The record of a line that has been parsed. Its kind follows from the line's row of the instruction table.
template <typename Record>
const Record& ArgumentOf(const InstructionLine& line) {
  return static_cast<const Record&>(*line.Argument);
}

// The value of a line whose argument is one expression or text.
inline Int IntArgument(ExpressionMediator& exm, const InstructionLine& line) {
  const auto& argument = ArgumentOf<ExpressionArgument>(line);
  return argument.IsConst ? argument.ConstInt : argument.Term->GetIntValue(exm);
}

inline Text StrArgument(ExpressionMediator& exm, const InstructionLine& line) {
  const auto& argument = ArgumentOf<ExpressionArgument>(line);
  return argument.IsConst ? Text(argument.ConstStr) : argument.Term->GetStrValue(exm);
}

// The same without a copy, for a caller that is done with the text before any variable changes.
inline TextView ViewStrArgument(ExpressionMediator& exm, const InstructionLine& line, Text& scratch) {
  const auto& argument = ArgumentOf<ExpressionArgument>(line);
  return argument.IsConst ? argument.ConstStr : argument.Term->ViewStrValue(exm, scratch);
}

// The values of a line whose argument is two integers, evaluated from the left.
inline std::pair<Int, Int> IntArguments(ExpressionMediator& exm, const InstructionLine& line) {
  const auto& argument = ArgumentOf<SpSwapCharaArgument>(line);
  const Int x = argument.X->GetIntValue(exm);
  return {x, argument.Y->GetIntValue(exm)};
}

// Hands the term's value, an integer or a text, to `use`.
template <typename Use>
void WithValue(ExpressionMediator& exm, const IOperandTerm& term, Use use) {
  if (term.IsString()) {
    use(term.GetStrValue(exm));
  } else {
    use(term.GetIntValue(exm));
  }
}

}  // namespace vokuna
