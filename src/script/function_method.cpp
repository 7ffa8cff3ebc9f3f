/*
 * Supplies the default behavior of built-in functions and the term that calls one.
 * CheckArgumentType is meant to pass before a FunctionMethodTerm is built, since evaluation hands
 * the arguments on unchecked. The term keeps the arguments and forwards every evaluation to the
 * shared method object. Folding goes through Restructure, which lets the method decide whether the
 * call can become a constant.
 */
#include "script/function_method.h"

#include <algorithm>

#include "app/errors.h"
#include "app/resources.h"

namespace vokuna {

void ThrowWrongResultType() { throw ExeVE(u"戻り値の型が違う or 未実装"); }

std::optional<Text> CheckTypes(TextView name, const TermList& arguments, const std::vector<OperandType>& types) {
  // Compares only positions that both lists have: with two types and three arguments the third
  // goes unchecked. The count is the caller's concern.
  for (size_t i = 0; i < std::min(arguments.size(), types.size()); ++i) {
    // Messages count arguments from 1.
    const Int number = static_cast<Int>(i) + 1;
    if (!arguments[i]) return Resources::SyntaxErrMesMethodDefaultArgumentNotNullable0(name, number);
    if (arguments[i]->GetOperandType() != types[i]) {
      return Resources::SyntaxErrMesMethodDefaultArgumentType0(name, number);
    }
  }
  return std::nullopt;
}

FunctionMethod::FunctionMethod(OperandType return_type, std::vector<OperandType> argument_types, bool can_restructure,
                               bool has_unique_restructure)
    : return_type_(return_type),
      can_restructure_(can_restructure),
      has_unique_restructure_(has_unique_restructure),
      argument_types_(std::move(argument_types)) {}

std::optional<Text> FunctionMethod::CheckArgumentType(TextView name, const TermList& arguments) const {
  // With the counts equal, CheckTypes covers every argument.
  if (arguments.size() != argument_types_.size()) return Resources::SyntaxErrMesMethodDefaultArgumentNum0(name);
  return CheckTypes(name, arguments, argument_types_);
}

// Reached when a function is asked for an integer but does not override this; the text version
// below works the same way.
Int FunctionMethod::GetIntValue(ExpressionMediator&, const TermList&) const { ThrowWrongResultType(); }

Text FunctionMethod::GetStrValue(ExpressionMediator&, const TermList&) const { ThrowWrongResultType(); }

CountedPtr<SingleTerm> FunctionMethod::GetReturnValue(ExpressionMediator& exm, const TermList& arguments) const {
  // Relies on the declared return type: a function must override the getter that matches it, or
  // this throws.
  return return_type_ == OperandType::Integer ? MakeConstant(GetIntValue(exm, arguments))
                                              : MakeConstant(GetStrValue(exm, arguments));
}

// A function that sets has_unique_restructure must override this, because Restructure then calls
// it instead of RestructureAll.
bool FunctionMethod::UniqueRestructure(ExpressionMediator&, TermList&) const { throw ExeVE(u"未実装？"); }

FunctionMethodTerm::FunctionMethodTerm(const FunctionMethod& method, TermList arguments)
    : IOperandTerm(method.ReturnType()), method_(method), arguments_(std::move(arguments)) {}

Int FunctionMethodTerm::GetIntValue(ExpressionMediator& exm) const { return method_.GetIntValue(exm, arguments_); }

Text FunctionMethodTerm::GetStrValue(ExpressionMediator& exm) const { return method_.GetStrValue(exm, arguments_); }

TermPtr FunctionMethodTerm::Restructure(ExpressionMediator& exm) {
  // Computed before CanRestructure is asked, so the arguments are folded even when the call itself
  // has to stay.
  const bool is_constant =
      method_.HasUniqueRestructure() ? method_.UniqueRestructure(exm, arguments_) : RestructureAll(arguments_, exm);
  // With constant arguments and a method that allows it, the call is evaluated now and its value
  // replaces the term.
  if (is_constant && method_.CanRestructure()) return GetValue(exm);
  return TermPtr(this);
}

// A function that the common rule may fold computes from its arguments and does nothing else.
bool FunctionMethodTerm::IsInert() const {
  // A method with its own folding rule is never counted as inert, even if all its arguments are.
  return method_.CanRestructure() && !method_.HasUniqueRestructure() && AreInert(arguments_);
}

}  // namespace vokuna
