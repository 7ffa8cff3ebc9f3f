/*
 * Gives built-in functions their shared argument checks and folding, and keeps them in a table
 * that owns them by name. A function's Signature decides which calls are accepted, and its Folding
 * decides whether its own rule or the base class treats the arguments.
 */
#include "functions/function_table.h"

namespace vokuna::BuiltIns {

bool FoldAllBut(size_t position, ExpressionMediator& exm, TermList& arguments) {
  bool all_constant = true;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // An argument left out is null; it is skipped and does not stop the others from counting as
    // constant.
    if (i == position || !arguments[i]) continue;
    arguments[i] = arguments[i]->Restructure(exm);
    all_constant = all_constant && arguments[i]->AsConstant();
  }
  return all_constant;
}

BuiltInFunction::BuiltInFunction(OperandType return_type, Folding folding, Signature signature)
    : FunctionMethod(return_type, signature.fixed_types.value_or(std::vector<OperandType>()), folding.may_fold,
                     folding.rule != nullptr),
      folding_(folding),
      signature_(std::move(signature)) {}

std::optional<Text> BuiltInFunction::CheckArgumentType(TextView name, const TermList& arguments) const {
  // Fixed types go first, so a signature's own check may rely on them having passed.
  if (signature_.fixed_types) {
    if (auto problem = FunctionMethod::CheckArgumentType(name, arguments)) return problem;
  }
  return signature_.check ? signature_.check(name, arguments) : std::nullopt;
}

bool BuiltInFunction::UniqueRestructure(ExpressionMediator& exm, TermList& arguments) const {
  return folding_.rule ? folding_.rule(exm, arguments) : FunctionMethod::UniqueRestructure(exm, arguments);
}

const FunctionMethod* FunctionTable::Find(TextView name) const {
  const auto found = methods_.find(name);
  return found != methods_.end() ? found->second.get() : nullptr;
}

void FunctionTable::Insert(TextView name, std::unique_ptr<FunctionMethod> method) {
  // Named before the move, because the table holds its methods as const.
  method->SetMethodName(name);
  methods_.emplace(name, std::move(method));
}

}  // namespace vokuna::BuiltIns
