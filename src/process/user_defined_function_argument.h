#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "loader/logical_line.h"
#include "script/operand_shape.h"
#include "script/term.h"

namespace vokuna {

class FunctionLabelLine;
class VariableTerm;

// The arguments of one call site, matched with the parameters that the callee declares.
class UserDefinedFunctionArgument {
 public:
  // No arguments: what the game flow and CALLEVENT pass.
  UserDefinedFunctionArgument() = default;

  // Passes the term, which must suit it, to the next parameter of `callee`. The parameter must outlive this.
  void Bind(const FunctionLabelLine& callee, const VariableTerm& parameter, TermPtr term);
  void Reserve(size_t count) { bindings_.reserve(count); }

  // Folds the terms. One that is passed by reference stays the variable that was written.
  UserDefinedFunctionArgument& Restructure(ExpressionMediator& exm);

  // Evaluates every term, then enters the callee's private variables, then stores the values in its parameters: a term
  // that names one of the callee's own variables reads the caller's value. When this raises, nothing stays entered.
  [[gnu::always_inline]] void PassTo(FunctionLabelLine& callee, ExpressionMediator& exm) const {
    if (one_integer_) [[likely]] {
      PassOneInteger(callee, exm);
    } else {
      (this->*pass_)(callee, exm);
    }
  }

 private:
  // An argument on its way into a parameter.
  using AnyValue = std::variant<Int, Text*, ArrayRef>;
  enum class Passing : uint8_t { Integer, String, Reference };

  // One term and the parameter that it goes to.
  struct Binding {
    void Evaluate(Int& value, ExpressionMediator& exm) const;
    void Evaluate(AnyValue& value, ExpressionMediator& exm) const;
    void Store(Int value, ExpressionMediator& exm) const;
    void Store(AnyValue& value, ExpressionMediator& exm) const;
    void SetParameter(Int value, ExpressionMediator& exm) const;

    IntOperand integer;                     // Reads `term` when that is an integer passed by value.
    Int* parameter_cell;                    // Null unless the parameter is an integer at a fixed address.
    std::optional<MovingCell> moving_cell;  // The parameter, if it is a DYNAMIC integer.
    int slot;                               // Its index in the callee's frame of single integers, or -1.
    const VariableTerm* parameter;
    TermPtr term;
    Passing passing;
  };

  using Pass = void (UserDefinedFunctionArgument::*)(FunctionLabelLine&, ExpressionMediator&) const;

  // Most calls pass one integer, and do that inline in the call.
  [[gnu::always_inline]] void PassOneInteger(FunctionLabelLine& callee, ExpressionMediator& exm) const;
  [[noreturn, gnu::cold]] static void LeaveAndRethrow(FunctionLabelLine& callee);

  Pass ChoosePass() const;
  template <size_t kCount>
  void PassIntegers(FunctionLabelLine& callee, ExpressionMediator& exm) const;
  template <size_t kCount>
  void PassFew(FunctionLabelLine& callee, ExpressionMediator& exm) const;
  void PassMany(FunctionLabelLine& callee, ExpressionMediator& exm) const;
  void PassNothing(FunctionLabelLine& callee, ExpressionMediator& exm) const;
  template <typename Values>
  void PassThrough(Values& values, FunctionLabelLine& callee, ExpressionMediator& exm) const;

  std::vector<Binding> bindings_;
  bool only_integers_ = true;
  bool one_integer_ = false;
  // The code for this number and these types of arguments.
  Pass pass_ = &UserDefinedFunctionArgument::PassNothing;
};

[[gnu::always_inline]] inline void UserDefinedFunctionArgument::Binding::Evaluate(Int& value,
                                                                                  ExpressionMediator& exm) const {
  value = integer(exm);
}

inline void UserDefinedFunctionArgument::Binding::Store(Int value, ExpressionMediator& exm) const {
  if (parameter_cell != nullptr) {
    *parameter_cell = value;
  } else if (moving_cell) {
    **moving_cell = value;
  } else {
    SetParameter(value, exm);
  }
}

inline void UserDefinedFunctionArgument::PassOneInteger(FunctionLabelLine& callee, ExpressionMediator& exm) const {
  const Binding& binding = bindings_.front();
  Int value;
  binding.Evaluate(value, exm);
  Int* const frame = callee.hasPrivDynamicVar() ? callee.In() : nullptr;
  if (binding.slot >= 0) {
    frame[binding.slot] = value;
    return;
  }
  try {
    binding.Store(value, exm);
  } catch (...) {
    LeaveAndRethrow(callee);
  }
}

}  // namespace vokuna
