#pragma once

#include <span>

#include "script/expression_mediator.h"
#include "script/function_method.h"
#include "script/term.h"

namespace vokuna::BuiltIns {

// One running call of a built-in function. Nothing is evaluated until the function asks for it, so each function
// decides the order of its arguments and which of them it needs. Positions count from 0, and the arguments have passed
// the function's check.
class Call {
 public:
  Call(const FunctionMethod& method, ExpressionMediator& exm, const TermList& arguments)
      : method_(method), exm_(exm), arguments_(arguments) {}

  const Text& Name() const { return method_.Name(); }
  ExpressionMediator& Context() const { return exm_; }
  VariableEvaluator& Evaluator() const { return *exm_.VEvaluator; }
  VokunaConsole& Console() const { return *exm_.Console; }

  size_t Count() const { return arguments_.size(); }
  // False both beyond the end of the list and for an empty slot within it.
  bool Has(size_t position) const { return position < Count() && arguments_[position] != nullptr; }
  bool IsString(size_t position) const { return arguments_[position]->IsString(); }
  const VariableTerm& Variable(size_t position) const { return *arguments_[position]->AsVariable(); }

  Int Integer(size_t position) const { return arguments_[position]->GetIntValue(exm_); }
  Int IntegerOr(size_t position, Int fallback) const { return Has(position) ? Integer(position) : fallback; }
  bool Flag(size_t position) const { return IntegerOr(position, 0) != 0; }

  Text String(size_t position) const { return arguments_[position]->GetStrValue(exm_); }
  Text StringOr(size_t position, TextView fallback) const { return Has(position) ? String(position) : Text(fallback); }

  // A string argument that stays valid while the arguments behind it are evaluated. A variable is copied into
  // `scratch` only when one of those might change it.
  TextView View(size_t position, Text& scratch) const {
    const IOperandTerm& term = *arguments_[position];
    if (term.AsConstant() || AreInert(std::span(arguments_).subspan(position + 1)))
      return term.ViewStrValue(exm_, scratch);
    return scratch = term.GetStrValue(exm_);
  }

 private:
  const FunctionMethod& method_;
  ExpressionMediator& exm_;
  const TermList& arguments_;
};

}  // namespace vokuna::BuiltIns
