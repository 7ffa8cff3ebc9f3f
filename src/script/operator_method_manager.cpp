/*
 * Chooses the term for an operator from the types of its operands, and raises an error that names
 * the types and the operator when no term fits. The Reduce functions take ownership of the
 * operands and pass them on to the Make functions, whose null result means that the operator does
 * not exist for those types. Folding comes back the same way: a BinaryTerm whose operands changed
 * is bound anew through ReduceBinaryTerm. The conditional term is defined here and rebuilds
 * itself.
 */
#include "script/operator_method_manager.h"

#include <array>

#include "app/errors.h"
#include "script/condition.h"
#include "script/operator_terms.h"
#include "variables/variable_term.h"
#include "variables/variable_token.h"

namespace vokuna {
namespace {

// condition ? a # b, of either type. Only the chosen branch is evaluated, though both are folded.
class ConditionalTerm final : public IOperandTerm {
 public:
  using Operands = std::array<TermPtr, 3>;

  // The order of initialisation matters: the base reads the type before the array is moved away,
  // and `holds_` is built from `operands_`, which is declared before it. Either branch could
  // supply the type, since ReduceTernaryTerm lets only equal ones through.
  explicit ConditionalTerm(Operands operands)
      : IOperandTerm(operands.back()->GetOperandType()),
        operands_(std::move(operands)),
        holds_(operands_[0]->AsCondition()) {}

  Int GetIntValue(ExpressionMediator& exm) const override { return Choose(exm).GetIntValue(exm); }
  Text GetStrValue(ExpressionMediator& exm) const override { return Choose(exm).GetStrValue(exm); }
  void AppendStrValue(ExpressionMediator& exm, Text& out) const override { Choose(exm).AppendStrValue(exm, out); }
  TextView ViewStrValue(ExpressionMediator& exm, Text& scratch) const override {
    return Choose(exm).ViewStrValue(exm, scratch);
  }

  // An unchanged term returns itself. Otherwise a new one is made, so that its condition is
  // derived from the folded operand. With three constants the result is a value: 1 ? 2 # 3 becomes
  // 2.
  TermPtr Restructure(ExpressionMediator& exm) override {
    Operands folded = operands_;
    const bool is_constant = RestructureAll(folded, exm);
    TermPtr term = folded == operands_ ? TermPtr(this) : MakeCounted<ConditionalTerm>(std::move(folded));
    if (is_constant) return term->GetValue(exm);
    return term;
  }

  bool IsInert() const override { return AreInert(operands_); }

 private:
  // The single place where the condition is tested, once for each read of the term.
  const IOperandTerm& Choose(ExpressionMediator& exm) const { return holds_(exm) ? *operands_[1] : *operands_[2]; }

  const Operands operands_;
  const Condition holds_;
};

TextView TypeName(OperandType type) { return type == OperandType::Integer ? u"数値型" : u"文字列型"; }

TermPtr BindUnary(OperatorCode op, TermPtr operand, bool is_postfix) {
  // Kept for the error below, because `operand` may have been moved away by then.
  const OperandType type = operand->GetOperandType();
  if (op == OperatorCode::Increment || op == OperatorCode::Decrement) {
    const VariableTerm* variable = operand->AsVariable();
    if (!variable) ThrowCodeVE(u"変数以外をインクリメントすることはできません");
    if (variable->Identifier().IsConst()) ThrowCodeVE(u"変更できない変数をインクリメントすることはできません");
    // A text variable passes both checks above but has no step term, so it falls through to the
    // general error.
    if (type == OperandType::Integer) return MakeStepTerm(op, std::move(operand), is_postfix);
  } else if (type == OperandType::Integer && !is_postfix) {
    if (TermPtr term = MakeIntegerUnaryTerm(op, std::move(operand))) return term;
  }
  ThrowCodeVE(TypeName(type), is_postfix ? u"に後置単項演算子'" : u"に単項演算子'",
              OperatorManager::ToOperatorString(op), u"'は適用できません");
}

}  // namespace

// The term was specialised on the shape of its old operands, so changed ones need a new binding
// and cannot just be stored.
template <typename Base>
TermPtr BinaryTerm<Base>::Restructure(ExpressionMediator& exm) {
  TermPtr left = left_->Restructure(exm);
  TermPtr right = right_->Restructure(exm);
  // Must be determined before the operands are moved into the new term.
  const bool is_constant = left->AsConstant() && right->AsConstant();
  TermPtr term = left == left_ && right == right_
                     ? TermPtr(this)
                     : OperatorMethodManager::ReduceBinaryTerm(op_, std::move(left), std::move(right));
  if (is_constant) return term->GetValue(exm);
  return term;
}

// An integer compared with a constant can be tested directly, without first computing 0 or 1. The
// left side needs its own type check, because a text times a count also has an integer constant on
// its right.
template <typename Base>
Condition BinaryTerm<Base>::AsCondition() const {
  const SingleTerm* constant = right_->AsConstant();
  if (constant && left_->IsInteger() && constant->IsInteger()) {
    if (const auto condition = Condition::Of(*left_, op_, constant->Int())) return *condition;
  }
  return Condition(*this);
}

// The member templates are defined only in this file, so each base that the header declares extern
// needs its instantiation here.
template class BinaryTerm<IOperandTerm>;
template class BinaryTerm<TextBuilderTerm>;

namespace OperatorMethodManager {

TermPtr ReduceUnaryTerm(OperatorCode op, TermPtr operand) { return BindUnary(op, std::move(operand), false); }

TermPtr ReduceUnaryAfterTerm(OperatorCode op, TermPtr operand) { return BindUnary(op, std::move(operand), true); }

TermPtr ReduceBinaryTerm(OperatorCode op, TermPtr left, TermPtr right) {
  // Both types are read before any move, as the error at the end still needs them.
  const OperandType left_type = left->GetOperandType();
  const OperandType right_type = right->GetOperandType();
  TermPtr term;
  // Operands of different types have one operator in common, the multiplication that repeats a
  // text: "ab" * 3 and 3 * "ab" both go this way.
  if (left_type != right_type) {
    if (op == OperatorCode::Mult) term = MakeRepetitionTerm(std::move(left), std::move(right));
  } else if (left_type == OperandType::Integer) {
    term = MakeIntegerBinaryTerm(op, std::move(left), std::move(right));
  } else {
    term = MakeStringBinaryTerm(op, std::move(left), std::move(right));
  }
  if (term) return term;
  ThrowCodeVE(TypeName(left_type), u"と", TypeName(right_type), u"の演算に二項演算子'",
              OperatorManager::ToOperatorString(op), u"'は適用できません");
}

// The array order, condition first and then the true branch, is what ConditionalTerm::Choose
// relies on.
TermPtr ReduceTernaryTerm(TermPtr condition, TermPtr if_true, TermPtr if_false) {
  if (!condition->IsInteger() || if_true->GetOperandType() != if_false->GetOperandType()) {
    ThrowCodeVE(u"三項演算子の使用法が不正です");
  }
  return MakeCounted<ConditionalTerm>(
      ConditionalTerm::Operands{std::move(condition), std::move(if_true), std::move(if_false)});
}

}  // namespace OperatorMethodManager
}  // namespace vokuna
