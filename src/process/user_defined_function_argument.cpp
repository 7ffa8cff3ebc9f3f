/*
 * Carries the arguments of a call site into the callee's parameters. Bind adds one binding for
 * each argument and picks the routine for the present number and types; Restructure may later swap
 * the terms for folded ones. On a call with several arguments, that routine runs PassThrough,
 * which evaluates the values into storage local to the call, enters the callee's private variables
 * and stores the values. Up to eight values are kept in an array of fixed size, more in a vector.
 */
#include "process/user_defined_function_argument.h"

#include <array>
#include <utility>

#include "loader/logical_line.h"
#include "script/expression_mediator.h"
#include "variables/user_defined_token.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// Only a call with more arguments than this allocates room for their values.
constexpr size_t kMaxFew = 8;

}  // namespace

inline void UserDefinedFunctionArgument::Binding::Evaluate(AnyValue& value, ExpressionMediator& exm) const {
  if (passing == Passing::Reference) {
    value.emplace<ArrayRef>(AsArray(term->AsVariable()->Identifier())->Storage());
  } else if (passing == Passing::String) {
    term->AppendStrValue(exm, *value.emplace<Text*>(&exm.Buffers.Take()));
  } else {
    value = integer(exm);
  }
}

void UserDefinedFunctionArgument::Binding::SetParameter(Int value, ExpressionMediator& exm) const {
  parameter->SetValue(value, exm);
}

// The bare throw passes on the exception being handled, so this may be called only from a catch
// block.
void UserDefinedFunctionArgument::LeaveAndRethrow(FunctionLabelLine& callee) {
  callee.Out();
  throw;
}

inline void UserDefinedFunctionArgument::Binding::Store(AnyValue& value, ExpressionMediator& exm) const {
  if (const ArrayRef* array = std::get_if<ArrayRef>(&value)) {
    static_cast<ReferenceToken&>(parameter->Identifier()).SetRef(*array);
  } else if (Text** text = std::get_if<Text*>(&value)) {
    parameter->ExchangeValue(**text, exm);
  } else {
    Store(std::get<Int>(value), exm);
  }
}

void UserDefinedFunctionArgument::Bind(const FunctionLabelLine& callee, const VariableTerm& parameter, TermPtr term) {
  const Passing passing = parameter.Identifier().IsReference() ? Passing::Reference
                          : parameter.IsString()               ? Passing::String
                                                               : Passing::Integer;
  const bool is_integer = passing == Passing::Integer;
  only_integers_ = only_integers_ && is_integer;
  const std::optional<MovingCell> moving_cell = MovingCell::Of(parameter);
  const int slot = is_integer && moving_cell ? callee.SlotOf(moving_cell->Place()) : -1;
  // The braces are evaluated from left to right, so IntOperand reads the term before it is moved
  // from; the order of Binding's members matters here.
  bindings_.push_back({IntOperand(*term), is_integer ? parameter.FixedCell() : nullptr, moving_cell, slot, &parameter,
                       std::move(term), passing});
  pass_ = ChoosePass();
  one_integer_ = only_integers_ && bindings_.size() == 1;
}

UserDefinedFunctionArgument& UserDefinedFunctionArgument::Restructure(ExpressionMediator& exm) {
  for (Binding& binding : bindings_) {
    TermPtr folded = binding.term->Restructure(exm);
    if (binding.passing == Passing::Reference) continue;
    // Made anew from the folded term, because the old operand was built from the term that is let
    // go next.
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
  // With A = 1 and B = 2, a recursive call that passes B, A has 2 and 1 in hand before either
  // parameter is written. Storing A at once would give 2 and 2.
  for (size_t i = 0; i < count; ++i) bindings[i].Evaluate(values[i], exm);

  if (callee.hasPrivDynamicVar()) callee.In();
  try {
#pragma GCC unroll 4
    for (size_t i = 0; i < count; ++i) bindings[i].Store(values[i], exm);
  } catch (...) {
    LeaveAndRethrow(callee);
  }
}

void UserDefinedFunctionArgument::PassNothing(FunctionLabelLine& callee, ExpressionMediator&) const {
  if (callee.hasPrivDynamicVar()) callee.In();
}

template <size_t kCount>
void UserDefinedFunctionArgument::PassIntegers(FunctionLabelLine& callee, ExpressionMediator& exm) const {
  std::array<Int, kCount> values;
  PassThrough(values, callee, exm);
}

template <size_t kCount>
void UserDefinedFunctionArgument::PassFew(FunctionLabelLine& callee, ExpressionMediator& exm) const {
  // Declared before the values, so it ends after them and their text pointers hold until the last
  // one is stored.
  const TextBuffers::Scope texts(exm.Buffers);
  std::array<AnyValue, kCount> values;
  PassThrough(values, callee, exm);
}

void UserDefinedFunctionArgument::PassMany(FunctionLabelLine& callee, ExpressionMediator& exm) const {
  const TextBuffers::Scope texts(exm.Buffers);
  std::vector<AnyValue> values(bindings_.size());
  PassThrough(values, callee, exm);
}

UserDefinedFunctionArgument::Pass UserDefinedFunctionArgument::ChoosePass() const {
  if (bindings_.size() > kMaxFew) return &UserDefinedFunctionArgument::PassMany;
  const auto choose = [this]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    constexpr Pass kIntegers[] = {&UserDefinedFunctionArgument::PassIntegers<kIndex + 1>...};
    constexpr Pass kAnyValues[] = {&UserDefinedFunctionArgument::PassFew<kIndex + 1>...};
    // Entry 0 serves one argument: three integers take PassIntegers<3>, three with a string among
    // them PassFew<3>. An empty bindings_ would wrap the index, so Bind adds its binding before it
    // chooses.
    return (only_integers_ ? kIntegers : kAnyValues)[bindings_.size() - 1];
  };
  return choose(std::make_index_sequence<kMaxFew>());
}

}  // namespace vokuna
