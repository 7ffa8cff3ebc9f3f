/*
 * Calls script functions through references whose target may change between evaluations. The term
 * keeps the reference and unbound arguments; Run looks up the target and binds the arguments to it
 * anew each time.
 */
#include "script/user_defined_ref_method.h"

#include <algorithm>

#include "app/errors.h"
#include "loader/logical_line.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "variables/variable_term.h"

namespace vokuna {

bool UserDefinedRefMethod::MatchType(const CalledFunction& call) const {
  const FunctionLabelLine& function = *call.TopLabel;
  const auto matches = [](const Parameter& parameter, const CountedPtr<VariableTerm>& declared) {
    const VariableToken& token = declared->Identifier();
    // Only a reference parameter counts with its array's dimension. One taken by value gives 0,
    // even if its variable is an element of a two-dimensional array.
    return parameter == Parameter{token.VariableType(), token.IsReference() ? token.Dimension() : 0};
  };
  return !function.IsError() && function.MethodType == RetType &&
         std::equal(ArgTypeList.begin(), ArgTypeList.end(), function.Arg.begin(), function.Arg.end(), matches);
}

TermPtr UserDefinedRefMethodTerm::Restructure(ExpressionMediator& exm) {
  for (size_t i = 0; i < arguments_.size(); ++i) {
    TermPtr& argument = arguments_[i];
    if (!argument) continue;
    TermPtr folded = argument->Restructure(exm);
    // An argument passed by reference must stay the variable itself, so its folded form is
    // dropped.
    const bool by_reference = i < reference_.ArgTypeList.size() && reference_.ArgTypeList[i].Dimension > 0;
    if (!by_reference) argument = std::move(folded);
  }
  return TermPtr(this);
}

MethodValue& UserDefinedRefMethodTerm::Run(ExpressionMediator& exm) const {
  if (!reference_.Target()) ThrowCodeVE(u"何も参照していない関数参照", reference_.Name, u"を呼び出しました");
  // A copy, so that pointing the reference elsewhere while the function runs leaves this call
  // intact.
  const CalledFunction call = *reference_.Target();
  return exm.Process->GetValue(call, BindArguments(call, arguments_));
}

TextView UserDefinedRefMethodNoArgTerm::GetRefName() const {
  return reference_.Target() ? TextView(reference_.Target()->FunctionName()) : TextView();
}

MethodValue& UserDefinedRefMethodNoArgTerm::Run(ExpressionMediator&) const {
  ThrowCodeVE(u"引数のない関数参照", reference_.Name, u"を呼び出しました");
}

}  // namespace vokuna
