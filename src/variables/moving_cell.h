#pragma once

#include <optional>

#include "variables/array_ref.h"

namespace vokuna {

class IOperandTerm;
class UserDefinedVariableToken;

// Element 0 of a DYNAMIC or REF integer variable, which is how a function's single integers are written. It reads like
// a pointer to a fixed cell, but follows the variable from call to call.
class MovingCell {
 public:
  // None for any other term.
  static std::optional<MovingCell> Of(const IOperandTerm& term);

  // No array is empty, so only its absence needs a check. That is a script error.
  Int& operator*() const {
    Int* const cell = array_->Data<Int>();
    if (!cell) FailWithoutArray(*token_);
    return *cell;
  }
  // The cell, or null where the error is left to the caller.
  Int* Peek() const { return array_->Data<Int>(); }
  // The variable's view of its array.
  const ArrayRef& Place() const { return *array_; }

 private:
  explicit MovingCell(const UserDefinedVariableToken& token);

  [[noreturn, gnu::cold]] static void FailWithoutArray(const UserDefinedVariableToken& token);

  const ArrayRef* array_;
  const UserDefinedVariableToken* token_;
};

}  // namespace vokuna
