#pragma once

#include <array>
#include <span>

#include "platform/types.h"
#include "script/term.h"
#include "variables/variable_token.h"

namespace vokuna {

class FixedVariableTerm;

// A variable with its indices, as an operand or as the target of an assignment. Every operation evaluates the indices
// from the left and only then looks for the cell, because an index may call a function that deletes characters.
class VariableTerm : public IOperandTerm {
 public:
  // At most three integer terms, one for each index of the variable.
  VariableTerm(VariableToken& token, std::span<const TermPtr> arguments);

  VariableToken& Identifier() const { return token_; }

  Int GetIntValue(ExpressionMediator& exm) const override;
  Text GetStrValue(ExpressionMediator& exm) const final;
  void AppendStrValue(ExpressionMediator& exm, Text& out) const override;
  TextView ViewStrValue(ExpressionMediator& exm, Text& scratch) const override;

  // Folds the indices in place and checks the constant ones. The result is a constant for a constant variable, and
  // otherwise a variable term that reads and writes faster than this one: use it for assignments too.
  TermPtr Restructure(ExpressionMediator& exm) override;
  Int* FixedCell() const override;
  bool IsInert() const final;

  virtual void SetValue(Int value, ExpressionMediator& exm) const;
  void SetValue(Text value, ExpressionMediator& exm) const { ExchangeValue(value, exm); }
  // These store consecutive elements, from the one that the indices select.
  void SetValue(std::span<const Int> values, ExpressionMediator& exm) const;
  void SetValue(std::span<const Text> values, ExpressionMediator& exm) const;
  // Evaluates the value, which has the variable's type, before the indices.
  virtual void SetValue(const IOperandTerm& value, ExpressionMediator& exm) const;
  // Returns the new value.
  virtual Int PlusValue(Int value, ExpressionMediator& exm) const;
  // Stores the text and leaves `value` as some other text, whose buffer the caller can use again.
  virtual void ExchangeValue(Text& value, ExpressionMediator& exm) const;
  // The cell of an integer variable that is not computed. It is good until a term that is not inert is evaluated.
  virtual Int& IntCell(ExpressionMediator& exm) const;

  virtual Indices EvaluateIndices(ExpressionMediator& exm) const;
  // Evaluates index `position` (0 to 2) alone. One that the variable does not have is 0.
  virtual Int GetElementInt(int position, ExpressionMediator& exm) const;
  // The same element with its indices evaluated once.
  FixedVariableTerm GetFixedVariableTerm(ExpressionMediator& exm) const;

  // Whether this is a VariableNoArgTerm.
  virtual bool LacksIndices() const { return false; }
  bool isAllConst() const;
  // Whether every index is a constant or a plain variable, so that evaluating them twice is as good as once.
  bool HasPlainIndices() const;
  // The indices that are constants; the others are given as 0.
  virtual Indices ConstantIndices() const;
  Int getEl1forArg() const { return ConstantIndices()[0]; }
  // Whether both terms name one variable under the same constant indices.
  bool checkSameTerm(const VariableTerm& other) const;
  // The name with its constant indices, for a message; empty when an index is not constant.
  Text GetFullString() const;

  int GetLength() const { return token_.GetLength(); }
  int GetLength(Int dimension) const { return token_.GetLength(dimension); }
  // 0 for a scalar.
  int GetLastLength() const;

 private:
  std::span<const TermPtr> Arguments() const { return {arguments_.data(), argument_count_}; }

  const uint8_t argument_count_;
  VariableToken& token_;
  std::array<TermPtr, 3> arguments_;
};

// A variable term whose indices are numbers. Bulk operations take their variable in this form, and since they do not
// fold it, they may keep it on the stack.
class FixedVariableTerm : public VariableTerm {
 public:
  explicit FixedVariableTerm(VariableToken& token, const Indices& indices = {})
      : VariableTerm(token, {}), indices_(indices) {}

  const Indices& GetIndices() const { return indices_; }
  Int Index1() const { return indices_[0]; }
  Int Index2() const { return indices_[1]; }
  Int Index3() const { return indices_[2]; }

  void IsArrayRangeValid(Int index1, Int index2, TextView func_name, Int i1, Int i2) const {
    Identifier().IsArrayRangeValid(indices_, index1, index2, func_name, i1, i2);
  }

  TermPtr Restructure(ExpressionMediator& exm) final;
  Indices EvaluateIndices(ExpressionMediator&) const final { return indices_; }
  Int GetElementInt(int position, ExpressionMediator&) const final { return indices_.at(position); }
  Indices ConstantIndices() const final { return indices_; }

 private:
  Indices indices_;
};

// A variable written without the indices that it needs. It serves where a whole variable is meant; whatever needs an
// element raises a script error.
class VariableNoArgTerm final : public VariableTerm {
 public:
  explicit VariableNoArgTerm(VariableToken& token) : VariableTerm(token, {}) {}

  using VariableTerm::SetValue;
  void SetValue(const IOperandTerm&, ExpressionMediator&) const override { Refuse(); }
  TermPtr Restructure(ExpressionMediator&) override { return TermPtr(this); }
  Indices EvaluateIndices(ExpressionMediator&) const override { Refuse(); }
  Int GetElementInt(int, ExpressionMediator&) const override { Refuse(); }
  bool LacksIndices() const override { return true; }

 private:
  [[noreturn]] void Refuse() const;
};

}  // namespace vokuna
