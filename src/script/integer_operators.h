#pragma once

#include <bit>

#include "app/errors.h"
#include "platform/arithmetic.h"
#include "script/operand_shape.h"
#include "script/operator_code.h"

namespace vokuna {

// A constant divisor of 2 or more. Multiplying by its reciprocal takes a fraction of the time of a division
// instruction, and gives the same quotient for every dividend.
class ConstantDivisor {
 public:
  static constexpr Int kSmallest = 2;

  explicit ConstantDivisor(Int divisor)
      : divisor_(divisor),
        shift_(63 - std::countl_zero(Unsigned(divisor - 1))),
        reciprocal_(static_cast<Int>((Int128{1} << (64 + shift_)) / divisor + 1)) {}

  Int Divide(Int dividend) const {
    // The reciprocal lies between 2^63 and 2^64, so as an Int it is 2^64 too small; adding the dividend makes that
    // good.
    const Int high = static_cast<Int>((Int128{reciprocal_} * dividend) >> 64) + dividend;
    return (high >> shift_) + (dividend < 0);
  }
  Int Remainder(Int dividend) const { return dividend - Divide(dividend) * divisor_; }

 private:
  Int divisor_;
  int shift_;
  Int reciprocal_;
};

// The meaning of the binary operators on integers. It takes operands, not values, because the operator decides which
// of them are evaluated and in which order. Where `op` is a constant, all but its own case compiles away.
template <typename Left, typename Right>
[[gnu::always_inline]] inline Int ApplyOperator(OperatorCode op, const Left& left, const Right& right,
                                                ExpressionMediator& exm) {
  using enum OperatorCode;

  // The right operand comes first, so a zero divisor is reported before the left side has any effect.
  if (op == Div || op == Mod) {
    const Int divisor = right(exm);
    if (divisor == 0) ThrowCodeVE(u"0による除算が行なわれました");
    return op == Div ? WrappingDivide(left(exm), divisor) : WrappingRemainder(left(exm), divisor);
  }

  const Int a = left(exm);
  if (op == And || op == Nand) return (a != 0 && right(exm) != 0) == (op == And);
  if (op == Or || op == Nor) return (a != 0 || right(exm) != 0) == (op == Or);

  const Int b = right(exm);
  // clang-format off
  switch (op) {
    case Plus:         return WrappingAdd(a, b);
    case Minus:        return WrappingSubtract(a, b);
    case Mult:         return WrappingMultiply(a, b);
    case Equal:        return a == b;
    case NotEqual:     return a != b;
    case Greater:      return a > b;
    case Less:         return a < b;
    case GreaterEqual: return a >= b;
    case LessEqual:    return a <= b;
    case Xor:          return (a != 0) != (b != 0);
    case BitAnd:       return a & b;
    case BitOr:        return a | b;
    case BitXor:       return a ^ b;
    case LeftShift:    return WrappingShiftLeft(a, b);
    case RightShift:   return WrappingShiftRight(a, b);
    default:           return 0;
  }
  // clang-format on
}

}  // namespace vokuna
