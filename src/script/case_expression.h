#pragma once

#include "platform/text.h"
#include "script/operator_code.h"
#include "script/term.h"

namespace vokuna {

enum class CaseExpressionType { Normal = 1, To, Is };

// One condition of a CASE line: "value", "low TO high" or "IS operator value".
class CaseExpression {
 public:
  explicit CaseExpression(TermPtr value);
  CaseExpression(TermPtr low, TermPtr high);
  CaseExpression(OperatorCode op, TermPtr value);

  CaseExpressionType CaseType() const { return type_; }
  OperatorCode Operator() const { return operator_; }
  const TermPtr& LeftTerm() const { return left_; }
  const TermPtr& RightTerm() const { return right_; }
  OperandType GetOperandType() const { return left_->GetOperandType(); }

  // Folds the terms.
  void Reduce(ExpressionMediator& exm);

  // Whether the value meets the condition. A text must be one that evaluating the terms cannot change.
  bool GetBool(Int value, ExpressionMediator& exm) const {
    return is_constant_ ? low_ <= value && value <= high_ : Test(value, exm);
  }
  bool GetBool(TextView value, ExpressionMediator& exm) const {
    return is_constant_ && type_ == CaseExpressionType::Normal ? SameText(value, left_->AsConstant()->Str())
                                                               : Test(value, exm);
  }

  // Whether the condition is a constant value or range, so that testing it evaluates nothing.
  bool IsConstant() const { return is_constant_; }

  // For diagnostics. A term that is not a constant shows as "...".
  Text ToString() const;

 private:
  bool Test(Int value, ExpressionMediator& exm) const;
  bool Test(TextView value, ExpressionMediator& exm) const;

  CaseExpressionType type_;
  OperatorCode operator_ = OperatorCode::Null;
  TermPtr left_;
  TermPtr right_;

  // Nearly every condition folds to constants, which are tested without a call.
  bool is_constant_ = false;
  Int low_ = 0;
  Int high_ = 0;
};

}  // namespace vokuna
