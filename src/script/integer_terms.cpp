// The terms of the operators on integers.

#include "script/condition.h"
#include "script/integer_operators.h"
#include "script/operator_method_manager.h"
#include "script/operator_terms.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

class UnaryTerm : public IOperandTerm {
 public:
  // A changed operand may allow a better term, so the term is built again by the manager. A
  // constant operand is folded at once: in -(2+3) the operand becomes 5 and the result is the
  // constant -5.
  TermPtr Restructure(ExpressionMediator& exm) final {
    TermPtr operand = operand_->Restructure(exm);
    // A constant operand goes on even if it is unchanged, because the term can still be folded.
    if (operand == operand_ && !operand->AsConstant()) return TermPtr(this);
    const TermPtr term = is_postfix_ ? OperatorMethodManager::ReduceUnaryAfterTerm(op_, operand)
                                     : OperatorMethodManager::ReduceUnaryTerm(op_, operand);
    return operand->AsConstant() ? term->GetValue(exm) : term;
  }

 protected:
  UnaryTerm(OperatorCode op, TermPtr operand, bool is_postfix)
      : IOperandTerm(OperandType::Integer), is_postfix_(is_postfix), op_(op), operand_(std::move(operand)) {}

  const bool is_postfix_;
  const OperatorCode op_;
  const TermPtr operand_;
};

template <OperatorCode kOp>
class PrefixTerm final : public UnaryTerm {
 public:
  // Reads from operand_, which the base has already set. The parameter has been moved from by
  // then.
  explicit PrefixTerm(TermPtr operand) : UnaryTerm(kOp, std::move(operand), false), read_(*operand_) {}

  Int GetIntValue(ExpressionMediator& exm) const override {
    const Int value = read_(exm);
    // The smallest Int has no positive counterpart, so a plain minus would overflow on it, which
    // C++ leaves undefined.
    if constexpr (kOp == OperatorCode::Minus) return WrappingNegate(value);
    if constexpr (kOp == OperatorCode::Not) return value == 0;
    // Reached only for BitNot, as the other two operators have returned.
    return ~value;
  }

  // "!x" used as a test becomes the opposite test of x, with no 0 or 1 computed in between.
  Condition AsCondition() const override {
    return kOp == OperatorCode::Not ? operand_->AsCondition().Negated() : Condition(*this);
  }

  // These operators change nothing themselves, so the operand alone decides.
  bool IsInert() const override { return operand_->IsInert(); }

 private:
  const IntOperand read_;
};

// The operand must be a variable, because the constructor dereferences AsVariable() without a
// test.
class StepTerm final : public UnaryTerm {
 public:
  StepTerm(OperatorCode op, TermPtr variable, bool is_postfix)
      : UnaryTerm(op, std::move(variable), is_postfix),
        variable_(*operand_->AsVariable()),
        step_(op == OperatorCode::Increment ? 1 : -1) {}

  Int GetIntValue(ExpressionMediator& exm) const override {
    const Int value = variable_.PlusValue(step_, exm);
    // PlusValue gives the value after the step, so a postfix operator takes the step back. With X
    // at 5, X++ stores 6 and gives 6 - 1 = 5, and X-- stores 4 and gives 4 + 1 = 5. The
    // subtraction wraps to undo a step that went past the end of the range.
    return is_postfix_ ? WrappingSubtract(value, step_) : value;
  }

 private:
  const VariableTerm& variable_;
  const Int step_;
};

// Operator and operand shapes are template arguments, so evaluation need not choose between them
// at run time. The base holds the operand terms that the readers may point into.
template <OperatorCode kOp, typename Left, typename Right>
class ShapedBinaryTerm final : public BinaryTerm<IOperandTerm> {
 public:
  ShapedBinaryTerm(TermPtr&& left, TermPtr&& right, Left read_left, Right read_right)
      : BinaryTerm(kOp, std::move(left), std::move(right), OperandType::Integer),
        read_left_(read_left),
        read_right_(read_right) {}

  Int GetIntValue(ExpressionMediator& exm) const override {
    // MakeShaped picks this shape for Div and Mod alone, with a divisor of at least 2, so no test
    // for zero is needed. Signs follow C++: -7 / 2 gives -3 and -7 % 2 gives -1.
    if constexpr (std::is_same_v<Right, ConstantDivisor>) {
      const Int dividend = read_left_(exm);
      return kOp == OperatorCode::Div ? read_right_.Divide(dividend) : read_right_.Remainder(dividend);
    } else {
      return ApplyOperator(kOp, read_left_, read_right_, exm);
    }
  }

  // Splits "X + 3" into X and 3, and "X - 3" into X and -3. Otherwise the result is null and
  // offset is left untouched, also for a constant on the left.
  const IOperandTerm* AsOffset(Int& offset) const override {
    if constexpr (std::is_same_v<Right, ConstantOperand> && (kOp == OperatorCode::Plus || kOp == OperatorCode::Minus)) {
      offset = kOp == OperatorCode::Plus ? read_right_.value : WrappingNegate(read_right_.value);
      return left_.get();
    }
    return nullptr;
  }

 private:
  const Left read_left_;
  const Right read_right_;
};

template <OperatorCode kOp, typename Left, typename Right>
TermPtr MakeWithShapes(TermPtr& left, TermPtr& right, Left read_left, Right read_right) {
  // Moving the pointers leaves the terms where they are, so readers made from them earlier still
  // fit.
  return MakeCounted<ShapedBinaryTerm<kOp, Left, Right>>(std::move(left), std::move(right), read_left, read_right);
}

// A constant on the left is rare. Reading it as a cell costs next to nothing and saves a quarter of the classes.
template <OperatorCode kOp, typename Right>
TermPtr MakeWithRightShape(TermPtr& left, TermPtr& right, Right read_right) {
  const auto make = [&](auto read_left) { return MakeWithShapes<kOp>(left, right, read_left, read_right); };
  // Tries the direct readers first. AnyOperand takes whatever is left and goes through the term
  // itself.
  if (const Int* cell = ReadableCell(*left)) return make(CellOperand<const Int*>{cell});
  if (const auto cell = MovingCell::Of(*left)) return make(CellOperand<MovingCell>{*cell});
  return make(AnyOperand{left.get()});
}

constexpr bool IsLogical(OperatorCode op) {
  using enum OperatorCode;
  return op == And || op == Or || op == Xor || op == Nand || op == Nor;
}

// The constraint makes this overload win for logical operators. They need only the truth of each
// side, so both are read as conditions.
template <OperatorCode kOp>
requires(IsLogical(kOp)) TermPtr MakeShaped(TermPtr& left, TermPtr& right) {
  return MakeWithShapes<kOp>(left, right, left->AsCondition(), right->AsCondition());
}

template <OperatorCode kOp>
TermPtr MakeShaped(TermPtr& left, TermPtr& right) {
  if constexpr (kOp == OperatorCode::Div || kOp == OperatorCode::Mod) {
    const SingleTerm* divisor = right->AsConstant();
    // Zero must reach ApplyOperator, which reports it when the term runs. One is excluded because
    // ConstantDivisor would get a shift of -1 from it, and negative divisors also take the general
    // path.
    if (divisor && divisor->Int() >= ConstantDivisor::kSmallest) {
      return MakeWithRightShape<kOp>(left, right, ConstantDivisor(divisor->Int()));
    }
  }
  return VisitOperand(*right, [&](auto read_right) { return MakeWithRightShape<kOp>(left, right, read_right); });
}

// Turns the code, known only now, into the template argument that it equals.
template <OperatorCode... kOps>
TermPtr MakeOneOf(OperatorCode op, TermPtr& left, TermPtr& right) {
  // At most one code matches, and only that match moves left and right. The result is null for a
  // code outside the list.
  TermPtr term;
  ((op == kOps ? void(term = MakeShaped<kOps>(left, right)) : void()), ...);
  return term;
}

}  // namespace

// Unary plus adds no term of its own. Null means that the code is not one of these four operators.
TermPtr MakeIntegerUnaryTerm(OperatorCode op, TermPtr operand) {
  switch (op) {
    case OperatorCode::Plus:
      return operand;
    case OperatorCode::Minus:
      return MakeCounted<PrefixTerm<OperatorCode::Minus>>(std::move(operand));
    case OperatorCode::Not:
      return MakeCounted<PrefixTerm<OperatorCode::Not>>(std::move(operand));
    case OperatorCode::BitNot:
      return MakeCounted<PrefixTerm<OperatorCode::BitNot>>(std::move(operand));
    default:
      return nullptr;
  }
}

TermPtr MakeStepTerm(OperatorCode op, TermPtr variable, bool is_postfix) {
  return MakeCounted<StepTerm>(op, std::move(variable), is_postfix);
}

TermPtr MakeIntegerBinaryTerm(OperatorCode op, TermPtr left, TermPtr right) {
  using enum OperatorCode;
  // The list has to cover what ApplyOperator handles. An operator added there but not here yields
  // a null term.
  return MakeOneOf<Plus, Minus, Mult, Div, Mod, Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual, And, Or, Xor,
                   Nand, Nor, BitAnd, BitOr, BitXor, LeftShift, RightShift>(op, left, right);
}

}  // namespace vokuna
