/*
 * Recognises terms that mean element 0 of a non-static VAR or REF, and keeps the address of the
 * token's array view, not of a cell, so the token must outlive the MovingCell.
 */
#include "variables/moving_cell.h"

#include "variables/user_defined_token.h"
#include "variables/variable_term.h"

namespace vokuna {

MovingCell::MovingCell(const UserDefinedVariableToken& token) : array_(&token.Current()), token_(&token) {}

std::optional<MovingCell> MovingCell::Of(const IOperandTerm& term) {
  const VariableTerm* variable = term.AsVariable();
  if (!variable) return std::nullopt;
  const VariableCode code = variable->Identifier().Code();
  if (code != VariableCode::VAR && code != VariableCode::REF) return std::nullopt;

  // The check of the code must come first, as this cast is unchecked.
  const auto& token = static_cast<const UserDefinedVariableToken&>(variable->Identifier());
  const bool is_first = variable->isAllConst() && variable->ConstantIndices() == Indices{};
  if (token.IsStatic() || !is_first || variable->LacksIndices()) return std::nullopt;
  return MovingCell(token);
}

void MovingCell::FailWithoutArray(const UserDefinedVariableToken& token) { token.FailWithoutArray(); }

}  // namespace vokuna
