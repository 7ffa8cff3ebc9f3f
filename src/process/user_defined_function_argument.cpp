#include "process/user_defined_function_argument.h"

#include <array>

#include "loader/logical_line.h"
#include "variables/user_defined_token.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// The values of a call live on the native stack, because an argument can reach the same call site again. Only a call
// with more arguments than this allocates.
constexpr size_t kInlineArguments = 8;

bool IsReference(const VariableTerm& parameter) { return parameter.Identifier().IsReference(); }

}  // namespace

// An argument on its way into a parameter, whose type tells which part is used.
struct UserDefinedFunctionArgument::AnyValue {
  Int integer;
  Text text;
  ArrayRef array;
};

inline void UserDefinedFunctionArgument::Binding::Evaluate(Int& value, ExpressionMediator& exm) const {
  value = integer(exm);
}

void UserDefinedFunctionArgument::Binding::Evaluate(AnyValue& value, ExpressionMediator& exm) const {
  if (IsReference(*parameter)) {
    value.array = term->AsVariable()->Identifier().GetArray();
  } else if (parameter->IsString()) {
    value.text = term->GetStrValue(exm);
  } else {
    Evaluate(value.integer, exm);
  }
}

inline void UserDefinedFunctionArgument::Binding::Store(Int value, ExpressionMediator& exm) const {
  if (parameter_cell != nullptr) {
    *parameter_cell = value;
  } else {
    parameter->SetValue(value, exm);
  }
}

void UserDefinedFunctionArgument::Binding::Store(AnyValue& value, ExpressionMediator& exm) const {
  if (IsReference(*parameter)) {
    static_cast<ReferenceToken&>(parameter->Identifier()).SetRef(value.array);
  } else if (parameter->IsString()) {
    parameter->ExchangeValue(value.text, exm);
  } else {
    Store(value.integer, exm);
  }
}

void UserDefinedFunctionArgument::Bind(const VariableTerm& parameter, TermPtr term) {
  const bool is_integer = parameter.IsInteger() && !IsReference(parameter);
  only_integers_ = only_integers_ && is_integer;
  bindings_.push_back({IntOperand(*term), is_integer ? parameter.FixedCell() : nullptr, &parameter, std::move(term)});
}

UserDefinedFunctionArgument& UserDefinedFunctionArgument::Restructure(ExpressionMediator& exm) {
  for (Binding& binding : bindings_) {
    TermPtr folded = binding.term->Restructure(exm);
    if (IsReference(*binding.parameter)) continue;
    binding.integer = IntOperand(*folded);
    binding.term = std::move(folded);
  }
  return *this;
}

void UserDefinedFunctionArgument::PassTo(FunctionLabelLine& callee, ExpressionMediator& exm) const {
  if (!only_integers_ || bindings_.size() > kInlineArguments) return PassAnyValues(callee, exm);
  std::array<Int, kInlineArguments> values;
  PassThrough(values.data(), callee, exm);
}

void UserDefinedFunctionArgument::PassAnyValues(FunctionLabelLine& callee, ExpressionMediator& exm) const {
  if (bindings_.size() <= kInlineArguments) {
    std::array<AnyValue, kInlineArguments> values;
    PassThrough(values.data(), callee, exm);
  } else {
    std::vector<AnyValue> values(bindings_.size());
    PassThrough(values.data(), callee, exm);
  }
}

template <typename Value>
void UserDefinedFunctionArgument::PassThrough(Value* values, FunctionLabelLine& callee, ExpressionMediator& exm) const {
  Value* value = values;
  for (const Binding& binding : bindings_) binding.Evaluate(*value++, exm);

  const bool has_instances = callee.hasPrivDynamicVar();
  if (has_instances) callee.In();
  try {
    value = values;
    for (const Binding& binding : bindings_) binding.Store(*value++, exm);
  } catch (...) {
    if (has_instances) callee.Out();
    throw;
  }
}

}  // namespace vokuna
