#include "script/user_defined_method_term.h"

#include "app/errors.h"
#include "app/limits.h"
#include "loader/logical_line.h"
#include "process/process.h"
#include "script/expression_mediator.h"

namespace vokuna {

Int SuperUserDefinedMethodTerm::GetIntValue(ExpressionMediator& exm) const { return Run(exm).Int; }

Text SuperUserDefinedMethodTerm::GetStrValue(ExpressionMediator& exm) const { return std::move(Run(exm).Str); }

void SuperUserDefinedMethodTerm::AppendStrValue(ExpressionMediator& exm, Text& out) const { out += Run(exm).Str; }

UserDefinedMethodTerm::UserDefinedMethodTerm(FunctionLabelLine& function, const TermList& arguments)
    : SuperUserDefinedMethodTerm(function.MethodType),
      call_(CalledFunction::CreateCalledFunctionMethod(function)),
      arguments_(BindArguments(call_, arguments)) {}

TermPtr UserDefinedMethodTerm::Restructure(ExpressionMediator& exm) {
  arguments_.Restructure(exm);
  return TermPtr(this);
}

namespace {

[[gnu::cold, gnu::noinline]] MethodValue& RunAtNewDepth(ExpressionMediator& exm, const CalledFunction& call,
                                                        const UserDefinedFunctionArgument& arguments) {
  if (LargeStackThread::IsStackLow()) NestingGuard::ThrowTooDeep();
  return exm.Process->GetValue(call, arguments);
}

}  // namespace

// Most calls go no deeper than the stack has been before, and only compare on their way into the function.
MethodValue& UserDefinedMethodTerm::Run(ExpressionMediator& exm) const {
  if (LargeStackThread::IsDeeperThanNoted()) [[unlikely]] {
    return RunAtNewDepth(exm, call_, arguments_);
  }
  return exm.Process->GetValue(call_, arguments_);
}

// The same as Run, but the function hands its integer straight back to this caller.
Int UserDefinedMethodTerm::GetIntValue(ExpressionMediator& exm) const {
  if (LargeStackThread::IsDeeperThanNoted()) [[unlikely]] {
    return RunAtNewDepth(exm, call_, arguments_).Int;
  }
  return exm.Process->GetIntValue(call_, arguments_);
}

}  // namespace vokuna
