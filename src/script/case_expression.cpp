/*
 * Tests a value against one case, which is a single value, a range from low to high, or an
 * operator with an operand. Reduce folds the operands and, except for an operator case, records
 * constant ones as bounds. The two Test overloads evaluate the terms on each call, one for
 * integers and one for texts. An operand that does not fit the operator goes through
 * TestThroughTerm instead.
 */
#include "script/case_expression.h"

#include "platform/text.h"
#include "script/function_method.h"
#include "script/integer_operators.h"
#include "script/operator_method_manager.h"
#include "script/operator_terms.h"

namespace vokuna {
namespace {

// The definition of "IS": the operator's own term on the value. Only operands that do not fit the operator come this
// way, so that they fail as they would in an expression, and only when they are tested.
bool TestThroughTerm(OperatorCode op, TermPtr value, TermPtr operand, ExpressionMediator& exm) {
  const TermPtr term = OperatorMethodManager::ReduceBinaryTerm(op, std::move(value), std::move(operand));
  if (!term->IsInteger()) ThrowWrongResultType();
  return term->GetIntValue(exm) != 0;
}

Text Show(const IOperandTerm& term) { return term.AsConstant() ? term.AsConstant()->ToString() : u"..."; }

}  // namespace

CaseExpression::CaseExpression(TermPtr value) : type_(CaseExpressionType::Normal), left_(std::move(value)) {}

CaseExpression::CaseExpression(TermPtr low, TermPtr high)
    : type_(CaseExpressionType::To), left_(std::move(low)), right_(std::move(high)) {}

CaseExpression::CaseExpression(OperatorCode op, TermPtr value)
    : type_(CaseExpressionType::Is), operator_(op), left_(std::move(value)) {}

void CaseExpression::Reduce(ExpressionMediator& exm) {
  left_ = left_->Restructure(exm);
  if (right_) right_ = right_->Restructure(exm);

  const SingleTerm* low = left_->AsConstant();
  // A single value is its own upper bound: 5 is kept as 5 and 5, and 5 To 9 as 5 and 9.
  const SingleTerm* high = right_ ? right_->AsConstant() : low;
  is_constant_ = type_ != CaseExpressionType::Is && low && high;
  if (is_constant_) {
    low_ = low->Int();
    high_ = high->Int();
  }
}

bool CaseExpression::Test(Int value, ExpressionMediator& exm) const {
  if (type_ == CaseExpressionType::Normal) return left_->GetIntValue(exm) == value;
  // Both ends belong to the range. For 3 To 7, a value of 2 fails at the low end and the high term
  // is not evaluated.
  if (type_ == CaseExpressionType::To) return left_->GetIntValue(exm) <= value && value <= right_->GetIntValue(exm);
  if (!left_->IsInteger()) return TestThroughTerm(operator_, MakeConstant(value), left_, exm);
  // The tested value is the left operand: Is > 5 with 8 asks whether 8 > 5.
  return ApplyOperator(operator_, ConstantOperand{value}, AnyOperand{left_.get()}, exm) != 0;
}

bool CaseExpression::Test(TextView value, ExpressionMediator& exm) const {
  Text scratch;
  if (type_ == CaseExpressionType::Normal) return left_->ViewStrValue(exm, scratch) == value;
  if (type_ == CaseExpressionType::To) {
    // Both ends may share scratch, because the first comparison is finished before the second text
    // is fetched.
    return left_->ViewStrValue(exm, scratch) <= value && value <= right_->ViewStrValue(exm, scratch);
  }
  if (!left_->IsString() || !OperatorManager::IsComparison(operator_)) {
    return TestThroughTerm(operator_, MakeConstant(Text(value)), left_, exm);
  }
  return CompareTexts(operator_, value, left_->ViewStrValue(exm, scratch));
}

Text CaseExpression::ToString() const {
  if (type_ == CaseExpressionType::Is) return Concat(u"Is ", OperatorManager::NameOf(operator_), u' ', Show(*left_));
  // Only a range has right_, so its presence decides the form.
  return right_ ? Concat(Show(*left_), u" To ", Show(*right_)) : Show(*left_);
}

}  // namespace vokuna
