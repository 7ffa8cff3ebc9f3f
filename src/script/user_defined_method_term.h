#pragma once

#include "process/called_function.h"
#include "script/term.h"

namespace vokuna {

struct MethodValue;

// A term whose value comes from running a script function to its end, anew at each evaluation. A function that returns
// no value gives 0 or the empty text.
class SuperUserDefinedMethodTerm : public IOperandTerm {
 public:
  Int GetIntValue(ExpressionMediator& exm) const override;
  Text GetStrValue(ExpressionMediator& exm) const override;
  void AppendStrValue(ExpressionMediator& exm, Text& out) const override;

 protected:
  using IOperandTerm::IOperandTerm;

  virtual MethodValue& Run(ExpressionMediator& exm) const = 0;
};

// The call of a function marked #FUNCTION or #FUNCTIONS. It is never folded into a constant.
class UserDefinedMethodTerm final : public SuperUserDefinedMethodTerm {
 public:
  // Throws CodeVE when the arguments do not fit the function.
  UserDefinedMethodTerm(FunctionLabelLine& function, const TermList& arguments);

  Int GetIntValue(ExpressionMediator& exm) const override;
  TermPtr Restructure(ExpressionMediator& exm) override;

 private:
  MethodValue& Run(ExpressionMediator& exm) const override;

  const CalledFunction call_;
  UserDefinedFunctionArgument arguments_;
};

}  // namespace vokuna
