/*
 * Turns comparisons into ranges: Of picks the bounds for an operator and Negated swaps a range for
 * its complement, both relying on unsigned wraparound.
 */
#include "script/condition.h"

#include <limits>

namespace vokuna {

std::optional<Condition> Condition::Of(const IOperandTerm& subject, OperatorCode op, Int constant) {
  using enum OperatorCode;
  constexpr Int kLowest = std::numeric_limits<Int>::min();
  constexpr Int kHighest = std::numeric_limits<Int>::max();
  // At the extremes, constant + 1 or constant - 1 could overflow, and LessEqual or GreaterEqual
  // could cover every value.
  if (constant == kLowest || constant == kHighest) return std::nullopt;

  const auto between = [&](Int first, Int last) { return Condition(subject, ~Int{0}, first, last); };
  // clang-format off
  switch (op) {
    case Equal:        return between(constant, constant);
    // For 5 this runs from 6 round to 4, so 5 alone fails.
    case NotEqual:     return between(constant + 1, constant - 1);
    case Less:         return between(kLowest, constant - 1);
    case LessEqual:    return between(kLowest, constant);
    case Greater:      return between(constant + 1, kHighest);
    case GreaterEqual: return between(constant, kHighest);
    case BitAnd:       return Condition(subject, constant);
    default:           return std::nullopt;
  }
  // clang-format on
}

Condition Condition::Negated() const {
  Condition rest = *this;
  // The range 5 to 5 has width 0; its complement starts at 6 with width 4 - 6, which wraps.
  rest.first_ = first_ + width_ + 1;
  rest.width_ = (first_ - 1) - rest.first_;
  return rest;
}

}  // namespace vokuna
