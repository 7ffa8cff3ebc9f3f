#pragma once

#include "script/operator_code.h"
#include "script/term.h"

// The terms of operators. Each is specialised on the shape of its operands when it is made, so it never changes them:
// folding binds the operator again to the folded operands.
namespace vokuna {

// An operator with two operands. `Base` is the kind of term that its result needs.
template <typename Base>
class BinaryTerm : public Base {
 public:
  TermPtr Restructure(ExpressionMediator& exm) final;
  Condition AsCondition() const final;
  bool IsInert() const final { return left_->IsInert() && right_->IsInert(); }

 protected:
  template <typename... BaseArguments>
  BinaryTerm(OperatorCode op, TermPtr&& left, TermPtr&& right, BaseArguments... base)
      : Base(base...), op_(op), left_(std::move(left)), right_(std::move(right)) {}

  const OperatorCode op_;
  const TermPtr left_;
  const TermPtr right_;
};

extern template class BinaryTerm<IOperandTerm>;
extern template class BinaryTerm<TextBuilderTerm>;

// These take operands of the right types, and give null for an operator that those types do not have.
TermPtr MakeIntegerUnaryTerm(OperatorCode op, TermPtr operand);
TermPtr MakeIntegerBinaryTerm(OperatorCode op, TermPtr left, TermPtr right);
TermPtr MakeStringBinaryTerm(OperatorCode op, TermPtr left, TermPtr right);

// "++" or "--" on an integer variable that can be written.
TermPtr MakeStepTerm(OperatorCode op, TermPtr variable, bool is_postfix);

// A text times a count, in either order.
TermPtr MakeRepetitionTerm(TermPtr left, TermPtr right);

// Whether the comparison `op` holds between two texts, by their code units.
bool CompareTexts(OperatorCode op, TextView left, TextView right);

}  // namespace vokuna
