#pragma once

#include <vector>

#include "script/term.h"

namespace vokuna {

class FunctionLabelLine;
class VariableTerm;

// The arguments of one call site, matched with the parameters that the callee declares.
class UserDefinedFunctionArgument {
 public:
  // No arguments: what the game flow and CALLEVENT pass.
  UserDefinedFunctionArgument() = default;
  // `terms` has an entry for each parameter of the callee, null where nothing is passed.
  UserDefinedFunctionArgument(const TermList& terms, const FunctionLabelLine& callee);

  // Folds the terms. One that is passed by reference stays the variable that was written.
  UserDefinedFunctionArgument& Restructure(ExpressionMediator& exm);

  // Evaluates every term, then enters the callee's private variables, then stores the values in its parameters: a term
  // that names one of the callee's own variables reads the caller's value. When this raises, nothing stays entered.
  void PassTo(FunctionLabelLine& callee, ExpressionMediator& exm) const;

 private:
  enum class Passing : uint8_t { Integer, String, Reference };

  struct Binding {
    TermPtr term;
    const VariableTerm* parameter;
    Passing passing;
  };

  std::vector<Binding> bindings_;
};

}  // namespace vokuna
