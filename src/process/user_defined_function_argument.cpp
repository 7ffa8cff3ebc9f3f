#include "process/user_defined_function_argument.h"

#include <array>
#include <utility>

#include "loader/logical_line.h"
#include "variables/user_defined_token.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// Only a call with more arguments than this allocates room for their values.
constexpr size_t kMaxFew = 8;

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
  pass_ = ChoosePass();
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

// The values belong to one call and not to its site, which an argument can reach again.
template <typename Values>
[[gnu::always_inline]] inline void UserDefinedFunctionArgument::PassThrough(Values& values, FunctionLabelLine& callee,
                                                                            ExpressionMediator& exm) const {
  const Binding* const bindings = bindings_.data();
  const size_t count = values.size();
#pragma GCC unroll 4
  for (size_t i = 0; i < count; ++i) bindings[i].Evaluate(values[i], exm);

  if (callee.hasPrivDynamicVar()) callee.In();
  try {
#pragma GCC unroll 4
    for (size_t i = 0; i < count; ++i) bindings[i].Store(values[i], exm);
  } catch (...) {
    callee.Out();
    throw;
  }
}

void UserDefinedFunctionArgument::PassNothing(FunctionLabelLine& callee, ExpressionMediator&) const {
  if (callee.hasPrivDynamicVar()) callee.In();
}

template <typename Value, size_t kCount>
void UserDefinedFunctionArgument::PassFew(FunctionLabelLine& callee, ExpressionMediator& exm) const {
  std::array<Value, kCount> values;
  PassThrough(values, callee, exm);
}

void UserDefinedFunctionArgument::PassMany(FunctionLabelLine& callee, ExpressionMediator& exm) const {
  std::vector<AnyValue> values(bindings_.size());
  PassThrough(values, callee, exm);
}

UserDefinedFunctionArgument::Pass UserDefinedFunctionArgument::ChoosePass() const {
  if (bindings_.size() > kMaxFew) return &UserDefinedFunctionArgument::PassMany;
  const auto choose = [this]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    constexpr Pass kIntegers[] = {&UserDefinedFunctionArgument::PassFew<Int, kIndex + 1>...};
    constexpr Pass kAnyValues[] = {&UserDefinedFunctionArgument::PassFew<AnyValue, kIndex + 1>...};
    return (only_integers_ ? kIntegers : kAnyValues)[bindings_.size() - 1];
  };
  return choose(std::make_index_sequence<kMaxFew>());
}

}  // namespace vokuna
