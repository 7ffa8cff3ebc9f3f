#pragma once

#include <cstdint>
#include <optional>

#include "platform/arithmetic.h"
#include "script/operand_shape.h"
#include "script/operator_code.h"

namespace vokuna {

// An integer term as a truth value. A test for zero, a test of bits and a comparison with a constant all ask whether
// some bits of one value lie in a range, so a single test without a call serves them all. The range may wrap around,
// and is never empty or complete. A condition does not own its term.
class Condition {
 public:
  // Holds when the subject has any bit of the mask.
  explicit Condition(const IOperandTerm& subject, Int mask = ~Int{0}) : Condition(subject, mask, 1, -1) {}

  // Holds when `subject op constant` is not 0. None for an operation that is no test of a range.
  static std::optional<Condition> Of(const IOperandTerm& subject, OperatorCode op, Int constant);

  Condition Negated() const;

  bool operator()(ExpressionMediator& exm) const { return Unsigned(subject_(exm) & mask_) - first_ <= width_; }

 private:
  Condition(const IOperandTerm& subject, Int mask, Int first, Int last)
      : subject_(subject), mask_(mask), first_(Unsigned(first)), width_(Unsigned(last) - first_) {}

  PlainIntOperand subject_;
  Int mask_;
  uint64_t first_;
  uint64_t width_;
};

}  // namespace vokuna
