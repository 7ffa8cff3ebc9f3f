/*
 * Reduces an expression while it is being read, using operator priorities. Whether an operand is
 * held decides how the next operator is taken: as a prefix without one, as a postfix or infix with
 * one. An infix operator moves the operand to the waiting stack, and ReduceAll combines what still
 * waits from the top down.
 */
#include "script/term_stack.h"

#include "app/errors.h"
#include "script/operator_method_manager.h"

namespace vokuna {
namespace {

[[noreturn]] void ThrowMalformed() { ThrowCodeVE(u"式が異常です"); }

// "+", "-" and "~" let a postfix operator go first, so -A++ negates the increment. The other prefixes refuse one.
bool YieldsToPostfix(OperatorCode prefix) {
  return prefix == OperatorCode::Plus || prefix == OperatorCode::Minus || prefix == OperatorCode::BitNot;
}

}  // namespace

void TermStack::Add(TermPtr operand) {
  if (operand_) ThrowMalformed();
  operand_ = std::move(operand);
  // A prefix that refuses a postfix is applied at once and remembered, so that ++A++ is rejected
  // when the second operator arrives.
  has_before_ = prefix_ != OperatorCode::Null && !YieldsToPostfix(prefix_);
  has_after_ = false;
  if (has_before_) ApplyPrefix();
}

void TermStack::Add(OperatorCode op) {
  if (!operand_) {
    // Only one prefix can be pending, so a second one in a row is malformed.
    if (prefix_ != OperatorCode::Null || !OperatorManager::IsUnary(op)) ThrowMalformed();
    prefix_ = op;
  } else if (OperatorManager::IsUnaryAfter(op)) {
    AddPostfix(op);
  } else if (OperatorManager::IsBinary(op) || OperatorManager::IsTernary(op)) {
    AddInfix(op);
  } else {
    ThrowMalformed();
  }
}

TermPtr TermStack::ReduceAll() {
  // An operator without its right side is an error, but with nothing added at all the steps below
  // do nothing and null is returned.
  if (!operand_ && (waiting_count_ > 0 || prefix_ != OperatorCode::Null)) ThrowMalformed();
  ApplyPrefix();
  while (waiting_count_ > 0) ApplyLastWaiting();
  return std::move(operand_);
}

void TermStack::AddPostfix(OperatorCode op) {
  if (has_after_) ThrowCodeVE(u"後置の単項演算子が複数存在しています");
  if (has_before_) ThrowCodeVE(u"インクリメント・デクリメントを前置・後置両方同時に使うことはできません");
  // The postfix takes the bare operand, and a pending prefix is applied to the result afterwards.
  operand_ = OperatorMethodManager::ReduceUnaryAfterTerm(op, std::move(operand_));
  has_after_ = true;
  ApplyPrefix();
}

void TermStack::AddInfix(OperatorCode op) {
  using OperatorManager::GetPriority;
  // The prefix binds tighter than any infix operator. Then waiting operators of equal or higher
  // priority are applied: in 1*2+3 the product is built when + arrives, while in 1+2*3 the + keeps
  // waiting.
  ApplyPrefix();
  while (waiting_count_ > 0 && GetPriority(waiting_[waiting_count_ - 1].op) >= GetPriority(op)) ApplyLastWaiting();
  // Emptying the operand makes the stack expect a new one next.
  waiting_[waiting_count_++] = {std::exchange(operand_, nullptr), op};
}

void TermStack::ApplyPrefix() {
  if (prefix_ == OperatorCode::Null) return;
  operand_ = OperatorMethodManager::ReduceUnaryTerm(std::exchange(prefix_, OperatorCode::Null), std::move(operand_));
}

void TermStack::ApplyLastWaiting() {
  Waiting& last = waiting_[--waiting_count_];
  if (!OperatorManager::IsTernary(last.op)) {
    operand_ = OperatorMethodManager::ReduceBinaryTerm(last.op, std::move(last.left), std::move(operand_));
    return;
  }
  // A conditional occupies two entries: for C ? L # R, the condition C waits below L, and R is the
  // current operand. With no entry below, one of the halves is missing.
  if (waiting_count_ == 0) ThrowCodeVE(u"式の数が不足しています");
  TermPtr& condition = waiting_[--waiting_count_].left;
  operand_ = OperatorMethodManager::ReduceTernaryTerm(std::move(condition), std::move(last.left), std::move(operand_));
}

}  // namespace vokuna
